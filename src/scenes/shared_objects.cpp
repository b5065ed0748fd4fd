/*
 * Adds the sound, ad, timed reward and save warning objects to a scene. Each builder creates its
 * objects first and then wires them into the component that runs them, so that component finds its
 * parts through its fields and not by searching. Popups, menus and notices are built complete but
 * inactive, and showing one means activating it. Button handlers are tied to the reward timer
 * here, while the timer's own logic decides what they do.
 */
#include "scenes/shared_objects.h"

#include "ads/add_manager.h"
#include "assets/sounds.h"
#include "economy/reward_timer.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "presentation/audio_manager.h"
#include "presentation/new_anim_speed.h"
#include "scenes/race_clips.h"
#include "scenes/save_warning.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
// Measured from the top edge the notices are anchored to, so negative is down. They all share this
// spot.
constexpr float kNoticeY = -175.0f;

void BuildAudio(Scene& s) {
  auto& announce = s.CreateObject("RaceNowAudio");
  announce.AddComponent<AudioSource>().clip = sounds::GoBeep();

  auto& audio = s.CreateObject("AudioManager");
  // Effects and music get a source each, so the music's loop and volume settings do not touch the
  // effects.
  auto& fx = s.CreateObject("Fx", &audio);
  auto& fxSource = fx.AddComponent<AudioSource>();
  auto& music = s.CreateObject("Music", &audio);
  auto& musicSource = music.AddComponent<AudioSource>();
  musicSource.clip = sounds::Music();
  musicSource.loop = true;
  musicSource.volume = 0.45f;
  auto& manager = audio.AddComponent<AudioManager>();
  manager.Fx = &fxSource;
  manager.Music = &musicSource;
  // In effect order: car equipped, car bought, click, go race, prompt, reward, back.
  manager.FxClips = {sounds::Coins(), sounds::Win(), sounds::Click(), sounds::GoBeep(),
                     sounds::Beep(),  sounds::Coins(), sounds::Click()};
}

// A notice that pops in and plays itself out, just below the menus' top bar so it hides no balance.
GameObject& Notice(Scene& s, GameObject& parent, const char* name, const char* text, float y) {
  auto& n = build::Panel(s, parent, name, {{0.5f, 1.0f}, {0, y}, {720, 60}}, colors::kViolet);
  // Panel makes its sprite catch touches; this undoes it, so a notice never blocks the buttons
  // beneath while it shows.
  n.GetComponent<UISprite>()->raycastTarget = false;
  build::Text(s, n, "Text", {{0.5f, 0.5f}, {0, 0}, {690, 48}}, text, 28.0f, colors::kWhite);
  auto& anim = n.AddComponent<Animation>();
  // Playback is left to NewAnimSpeed below. Its Anim must equal the name given to PanelPop, as
  // that is how the clip is found.
  anim.playAutomatically = false;
  anim.AddClip(clips::PanelPop("NoticePop", 0.3f));
  auto& a = n.AddComponent<NewAnimSpeed>();
  a.Anim = "NoticePop";
  a.RevSpeed = 1.5f;
  n.SetActive(false);
  return n;
}

void BuildRewardSystem(Scene& s) {
  // Order 40 keeps the reward screens beneath the save warning, which uses 90.
  GameObject& root = build::Canvas(s, RewardTimer::kObjectName, 40);
  auto& timer = root.AddComponent<RewardTimer>();

  // The strip along the bottom of the race screen: the cycle's countdown.
  auto& bottom = build::Panel(s, root, "BottomBase", {{1.0f, 1.0f}, {-20, -20}, {300, 36}}, colors::kShade);
  bottom.GetComponent<UISprite>()->raycastTarget = false;
  auto& bottomLabel = build::Text(s, bottom, "BottomTimer", {{0.5f, 0.5f}, {0, 0}, {280, 30}}, "00:00:00", 24.0f,
                                  colors::kGold);
  bottom.SetActive(false);
  timer.BottomBase = bottom.handle();
  timer.BottomTimer = bottomLabel.GetComponent<UILabel>()->handle<UILabel>();

  // The reward menu: the cycle's three tasks and the claim.
  auto& menu = build::Panel(s, root, "RewardMenu", {{0.5f, 0.5f}, {0, 0}, {640, 420}}, colors::kNavy);
  auto& title = build::Text(s, menu, "Title", {{0.5f, 1.0f}, {0, -40}, {600, 60}}, "TIMED REWARD", 44.0f, colors::kCyan);
  title.GetComponent<UILabel>()->italic = true;
  auto& timerBase = build::Widget(s, menu, "TimerBase", {{0.5f, 1.0f}, {0, -100}, {600, 50}});
  auto& menuLabel = build::Label(timerBase, "00:00:00", 40.0f, colors::kWhite);
  const char* tasks[] = {"Wait for the timer", "Win a ranking race", "Win a street race", "Watch two videos"};
  // Row i sits at −160 − 44i, so the rows are at −160, −204, −248 and −292. Icons are pushed in
  // the same order as the captions, so DoneIcons[i] belongs to tasks[i]; reordering the captions
  // alone would tick the wrong row.
  for (int i = 0; i < 4; ++i) {
    auto& row = build::Widget(s, menu, "Task", {{0.5f, 1.0f}, {0, -160.0f - 44.0f * i}, {520, 40}});
    build::Text(s, row, "Caption", {{0.0f, 0.5f}, {50, 0}, {440, 40}}, tasks[i], 28.0f, colors::kWhite, TextAlign::MiddleLeft);
    auto& icon = build::Widget(s, row, "Done", {{0.0f, 0.5f}, {0, 0}, {36, 36}});
    timer.DoneIcons.push_back(build::Sprite(icon, "tick", colors::kPerfect).handle<UISprite>());
    // Hides only the tick; its caption is a sibling and stays visible.
    icon.SetActive(false);
  }
  // The 3000 here and in the popup, like the 15 minutes in a notice below, is plain text and not
  // read from the timer. A change to the reward has to be repeated in these strings.
  UIButton& claim = build::Button(s, menu, "ClaimButton", {{0.5f, 0.0f}, {-130, 30}, {240, 70}}, "CLAIM 3000", colors::kPink);
  // timer is itself a reference to the component, so the captured reference still points at the
  // component after this function returns. It is valid for as long as the component lives.
  claim.onClick += [&timer] { timer.ClaimReward(); };
  claim.gameObject().SetActive(false);
  UIButton& close = build::Button(s, menu, "Close", {{0.5f, 0.0f}, {130, 30}, {200, 70}}, "CLOSE", colors::kViolet);
  // Hiding the menu alone is not enough: the timer's blocker is a separate step, so anything else
  // that closes this menu needs both.
  close.onClick += [&timer, &menu] {
    timer.HideBlocker();
    menu.SetActive(false);
  };
  menu.SetActive(false);
  timer.RewardMenu = menu.handle();
  timer.TimerBase = timerBase.handle();
  timer.RewardMenuTextLabel = menuLabel.handle<UILabel>();
  timer.ClaimButton = claim.gameObject().handle();

  // Far larger than the 1280×720 canvas, so the shade covers the whole screen, and being a Panel
  // it stops touches from reaching the menus under it.
  auto& claimMenu = build::Panel(s, root, "ClaimMenu", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, colors::kShade);
  auto& popup = build::Panel(s, claimMenu, "ClaimMenuPopup", {{0.5f, 0.5f}, {0, 0}, {520, 260}}, colors::kViolet);
  build::Text(s, popup, "Text", {{0.5f, 1.0f}, {0, -70}, {480, 80}}, "3000 SILVER COLLECTED!", 36.0f, colors::kGold);
  UIButton& again = build::Button(s, popup, "Again", {{0.5f, 0.0f}, {0, 30}, {260, 70}}, "NEXT CYCLE", colors::kPink);
  again.onClick += [&timer] { timer.ActivateReward(); };
  // The animation sits on the popup and not on ClaimMenu, so the box pops while the shade around
  // it keeps its size. Parent gives the popup's NewAnimSpeed that shade.
  auto& popAnim = popup.AddComponent<Animation>();
  popAnim.playAutomatically = false;
  popAnim.AddClip(clips::PanelPop("NoticePop", 0.3f));
  auto& popSpeed = popup.AddComponent<NewAnimSpeed>();
  popSpeed.Anim = "NoticePop";
  popSpeed.HasParentOff = true;
  popSpeed.Parent = &claimMenu;
  popSpeed.StartSelfOff = true;
  claimMenu.SetActive(false);
  timer.ClaimMenu = claimMenu.handle();
  timer.ClaimMenuPopup = popup.handle();

  // The notices start inactive, so the timer holds a handle to each in order to show the one it
  // needs.
  timer.ActivatedNotify = Notice(s, root, "ActivatedNotify", "Timed reward started: 15 minutes", kNoticeY).handle();
  timer.TaskCompleted = Notice(s, root, "TaskCompleted", "Timer task complete", kNoticeY).handle();
  timer.VideoAdsCompleted = Notice(s, root, "VideoAdsCompleted", "Video task complete", kNoticeY).handle();
  timer.RankingCompleted = Notice(s, root, "RankingCompleted", "Ranking task complete", kNoticeY).handle();
  timer.StreetRaceCompleted = Notice(s, root, "StreetRaceCompleted", "Street race task complete", kNoticeY).handle();
  timer.ReadyToClaim = Notice(s, root, "ReadyToClaim", "Reward ready to claim!", kNoticeY).handle();
}

}  // namespace

void BuildSharedObjects(Scene& s) {
  BuildAudio(s);
  s.CreateObject("AdManager").AddComponent<AddManager>();
  BuildRewardSystem(s);
  BuildSaveWarning(s);
}

}  // namespace zr
