/*
 * Builds the splash scene and the loading scene. Both start from the shared objects, a camera that
 * clears to a flat dark colour and one canvas, then give a driving component on an object of its
 * own the widgets it works on. PreLoader receives the two hidden rollers and their sounds. In the
 * loading scene, Loading holds the title label while LoadProgressBar copies the engine's pending
 * load into the bar on every update.
 */
#include "scenes/front_scenes.h"

#include "assets/sounds.h"
#include "menus/loading.h"
#include "menus/pre_loader.h"
#include "menus/tips_loader.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "presentation/anim_speed.h"
#include "scenes/race_clips.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;

// The loader's bar follows the background load.
class LoadProgressBar : public Component {
 public:
  UISprite* bar = nullptr;

 protected:
  void Update() override {
    // While no load is pending the bar keeps its last fill, which is the zero set in
    // BuildLoaderScene until a first progress value arrives.
    if (auto load = engine().pendingLoad(); load && bar) bar->SetFillAmount(load->progress);
  }
};

// Builds one half of the title and leaves it inactive. The clip is set to play by itself, so
// activating the roller is meant to be enough to start it. The halves are 560 wide and centred at
// -290 and 290, so they cover -570 to -10 and 10 to 570, with a gap of 20 between them.
GameObject& Roller(Scene& s, GameObject& canvas, const char* name, float x, glm::vec4 tint, const char* text) {
  auto& roller = build::Widget(s, canvas, name, {{0.5f, 0.5f}, {x, 0}, {560, 200}});
  build::Sprite(roller, "roller", tint);
  auto& label = build::Text(s, roller, "Word", {{0.5f, 0.5f}, {0, 0}, {540, 160}}, text, 120.0f, colors::kWhite);
  label.GetComponent<UILabel>()->italic = true;
  auto& anim = roller.AddComponent<Animation>();
  anim.AddClip(clips::PanelPop("RollIn", 0.35f));
  anim.playAutomatically = true;
  roller.SetActive(false);
  return roller;
}

GameObject& FlatCamera(Scene& s) {
  auto& cam = s.CreateObject("Menu_Cam");
  auto& c = cam.AddComponent<Camera>();
  c.clearFlags = CameraClearFlags::SolidColor;
  c.clearColor = {0.03f, 0.02f, 0.09f, 1.0f};
  return cam;
}

}  // namespace

void BuildSplashScene(Scene& s) {
  BuildSharedObjects(s);
  FlatCamera(s);
  GameObject& canvas = build::Canvas(s, "SplashCanvas", 0);
  build::Sprite(build::Fill(s, canvas, "Backdrop"), "backdrop", glm::vec4(1.0f));
  auto& left = Roller(s, canvas, "LeftRoller", -290.0f, colors::kPink, "ZARVEK");
  auto& right = Roller(s, canvas, "RightRoller", 290.0f, colors::kCyan, "DRAG");
  build::Text(s, canvas, "Tagline", {{0.5f, 0.0f}, {0, 60}, {900, 40}}, "TIME YOUR SHIFTS. OWN THE NIGHT.", 30.0f, colors::kDim);

  auto& intro = s.CreateObject("PreLoader");
  // The audio source goes on first, so it is already on the object when PreLoader joins it.
  intro.AddComponent<AudioSource>();
  auto& p = intro.AddComponent<PreLoader>();
  p.LeftRoller = &left;
  p.RightRoller = &right;
  p.LeftAnim = 0.9f;
  p.rightAnim = 0.4f;
  p.Swish1 = sounds::Swish();
  p.Swish2 = sounds::Swish();
}

void BuildLoaderScene(Scene& s) {
  BuildSharedObjects(s);
  FlatCamera(s);
  GameObject& canvas = build::Canvas(s, "LoaderCanvas", 0);
  build::Sprite(build::Fill(s, canvas, "Backdrop"), "backdrop", glm::vec4(1.0f));
  auto& title = build::Text(s, canvas, "Loading", {{0.5f, 0.5f}, {0, 90}, {800, 90}}, "LOADING", 72.0f, colors::kWhite);
  title.GetComponent<UILabel>()->italic = true;

  auto& tip = build::Text(s, canvas, "Tip", {{0.5f, 0.5f}, {0, -10}, {1000, 90}}, "", 30.0f, colors::kCyan);
  tip.GetComponent<UILabel>()->bold = false;
  // The list is assigned after AddComponent returns, so whatever the component does while it is
  // being added cannot see the tips yet.
  tip.AddComponent<TipsLoader>().Tips = {
      "TIP: Hold the needle in the green zone when the light turns green for a perfect start.",
      "TIP: A perfect shift makes your car pull far harder in the next gear.",
      "TIP: Nitrous is wasted while the car changes gear. Fire it after a good shift.",
      "TIP: Beat the tenth boss of a season to open the next one.",
      "TIP: Vinyls add bonus silver to every race you win.",
      "TIP: Perfect shifts pay 15 silver each, a perfect start 30, win or lose.",
      "TIP: Most-wanted criminals come back every day. Bust all three!",
  };

  auto& back = build::Widget(s, canvas, "BarBack", {{0.5f, 0.0f}, {0, 120}, {760, 24}});
  build::Sprite(back, "bar_bg", glm::vec4(1, 1, 1, 0.2f));
  auto& fill = build::Fill(s, back, "Bar", 3.0f);
  UISprite& bar = build::Sprite(fill, "bar_fill", colors::kPink);
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillOrigin = FillOrigin::Left;
  bar.SetFillAmount(0.0f);

  auto& loader = s.CreateObject("Loader");
  auto& l = loader.AddComponent<Loading>();
  l.loadingLabel = title.GetComponent<UILabel>();
  loader.AddComponent<LoadProgressBar>().bar = &bar;
}

}  // namespace zr
