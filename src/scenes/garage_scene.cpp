#include "scenes/garage_scene.h"

#include "menus/race_launch.h"
#include "profile/scene_flow.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/saved_state.h"
#include "content/game_content.h"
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
    if (auto* b = GetComponent<UIButton>()) b->onClick += [this] { Go(); };
  }

 private:
  void Go() {
    RaceLaunch launch = LaunchRace(engine(), *content, "street", std::nullopt);
    if (!launch.ok) {
      if (message) message->SetText(launch.error);
      Log::Warn(launch.error);
      return;
    }
    ChangeScene(engine(), launch.scene);
  }
};

}  // namespace

void BuildGarageScene(Scene& s, const GameContent& content) {
  BuildSharedObjects(s);
  auto& camera = s.CreateObject("Menu_Cam");
  (void)camera;
  GameObject& canvas = build::Canvas(s, "GarageCanvas", 0);
  build::Sprite(build::Fill(s, canvas, "Backdrop"), "backdrop", glm::vec4(1.0f));
  auto& title = build::Text(s, canvas, "Title", {{0.5f, 1.0f}, {0, -90}, {1000, 110}}, "ZARVEK DRAG RACING", 84.0f, colors::kPink);
  title.GetComponent<UILabel>()->italic = true;
  build::Text(s, canvas, "Notice", {{0.5f, 0.0f}, {0, 40}, {1100, 40}},
              "The garage and menus are on their way. For now: quick street races with your current car.", 24.0f,
              colors::kDim);

  const int carId = saved::ReadInt(s.engine().prefs(), "Player_C_CarID", 0);
  std::string carName = carId >= 0 && carId < static_cast<int>(content.catalog.cars.size())
                            ? content.catalog.cars[static_cast<size_t>(carId)].myName
                            : std::string("?");
  build::Text(s, canvas, "CurrentCar", {{0.5f, 0.5f}, {0, 90}, {900, 60}}, "Your car: " + carName, 44.0f, colors::kCyan);
  build::Text(s, canvas, "Balance", {{0.5f, 0.5f}, {0, 30}, {900, 50}},
              "Silver " + std::to_string(s.engine().prefs().GetInt("Coins")) + "    Gold " +
                  std::to_string(s.engine().prefs().GetInt("Gold")),
              34.0f, colors::kGold);
  auto& message = build::Text(s, canvas, "Message", {{0.5f, 0.5f}, {0, -170}, {1000, 40}}, "", 26.0f, colors::kLate);
  UIButton& race = build::Button(s, canvas, "QuickRace", {{0.5f, 0.5f}, {0, -80}, {380, 100}}, "QUICK RACE", colors::kPink, "Shift");
  auto& quick = race.gameObject().AddComponent<QuickRaceButton>();
  quick.content = &content;
  quick.message = message.GetComponent<UILabel>();
}

}  // namespace zr
