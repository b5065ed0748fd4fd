/*
 * Builds a small garage scene: a title and notice, the profile's objects, the current car's name
 * and one button that starts a street race. BuildProfileObjects runs before the car label is made,
 * because the label takes its catalogue from the result. A click on the button asks LaunchRace for
 * a race and then either changes to the scene it names or shows its error and stays here.
 */
#include "scenes/garage_scene.h"

#include "cars/cars_manager.h"
#include "content/game_content.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/scene_flow.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;

// Starts a street race with the current car, the way the race menu will.
class QuickRaceButton : public Component {
 public:
  const GameContent* content = nullptr;
  UILabel* message = nullptr;

 protected:
  void Awake() override {
    // Subscribes to the button on the same object, so this component has to be added after the
    // button exists.
    if (auto* b = GetComponent<UIButton>()) b->onClick += [this] { Go(); };
  }

 private:
  void Go() {
    RaceLaunch launch = LaunchRace(engine(), *content, "street", std::nullopt);
    if (!launch.ok) {
      // A refused launch leaves the player in this scene with the reason on screen and in the log.
      if (message) message->SetText(launch.error);
      Log::Warn(launch.error);
      return;
    }
    ChangeScene(engine(), launch.scene);
  }
};

// Names the catalogue's current car once the catalogue has read it.
class CurrentCarLabel : public Component {
 public:
  const CarsManager* catalogue = nullptr;
  std::string caption;

 protected:
  void OnEnable() override {
    // The caption and the name are joined without a separator, so any space between them must come
    // from the caption text.
    if (auto* label = GetComponent<UILabel>(); label && catalogue)
      label->SetText(caption + catalogue->C_CarName);
  }
};

}  // namespace

void BuildGarageScene(Scene& s, const GameContent& content) {
  BuildSharedObjects(s);
  auto& camera = s.CreateObject("Menu_Cam");
  (void)camera;
  GameObject& canvas = build::Canvas(s, "GarageCanvas", 0);
  build::Sprite(build::Fill(s, canvas, "Backdrop"), "backdrop", glm::vec4(1.0f));
  const ProfileObjects profile = BuildProfileObjects(s, content, canvas);
  auto& title = build::Text(s, canvas, "Title", {{0.5f, 1.0f}, {0, -150}, {1200, 100}},
                            content.texts.Get("garage.title"), 72.0f, colors::kPink);
  title.GetComponent<UILabel>()->italic = true;
  build::Text(s, canvas, "Notice", {{0.5f, 0.0f}, {0, 40}, {1100, 40}}, content.texts.Get("garage.notice"), 24.0f,
              colors::kDim);

  GameObject& car = build::Text(s, canvas, "CurrentCar", {{0.5f, 0.5f}, {0, 60}, {900, 60}}, "", 44.0f, colors::kCyan);
  auto& carLabel = car.AddComponent<CurrentCarLabel>();
  carLabel.catalogue = profile.catalogue;
  carLabel.caption = content.texts.Get("garage.your_car");
  auto& message = build::Text(s, canvas, "Message", {{0.5f, 0.5f}, {0, -170}, {1000, 40}}, "", 26.0f, colors::kLate);
  UIButton& race = build::Button(s, canvas, "QuickRace", {{0.5f, 0.5f}, {0, -80}, {380, 100}},
                                 content.texts.Get("garage.quick_race"), colors::kPink, "Shift");
  auto& quick = race.gameObject().AddComponent<QuickRaceButton>();
  // Only the address is kept and it is read at click time, so the content must outlive the scene.
  quick.content = &content;
  quick.message = message.GetComponent<UILabel>();
}

}  // namespace zr
