// The race screen: the rev meter, the gas pedal, shift and nitrous controls, the progress bars,
// the race timer and the countdown.
#include <cmath>
#include <string>

#include "assets/sounds.h"
#include "assets/sprites.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "presentation/anim_speed.h"
#include "presentation/fill_needle.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"
#include "race/analysis/replay_driver.h"
#include "race/cars/enemy_meter_script.h"
#include "race/cars/nos_button.h"
#include "race/finish/race_timer.h"
#include "race/meter/gear_effect.h"
#include "race/meter/meter_script.h"
#include "race/meter/shift_gear.h"
#include "race/meter/zone_cue.h"
#include "race/start/gas_pedal.h"
#include "scenes/race/race_parts.h"
#include "scenes/race/race_rig.h"
#include "scenes/ui_build.h"

namespace zr::racescene {
namespace {

namespace colors = build::colors;

// One set of zone marks: a shape on each zone just outside the dial and its label beyond it, so
// a zone reads by shape and word as well as by colour.
struct ZoneMarks {
  float bounds[4];        // early, perfect, late, end of the late zone (fills)
  float labelRadius;      // units from the dial's centre
  bool leftward[3];       // the label runs left from its point, clear of its neighbour
};

void AddZoneMarks(RaceRig& rig, GameObject& zone, const ZoneMarks& marks) {
  Scene& s = *rig.scene;
  const char* shapes[] = {"cue_triangle", "cue_circle", "cue_square"};
  const char* labels[] = {"race.cue.early", "race.cue.perfect", "race.cue.late"};
  const glm::vec4 tints[] = {colors::kEarly, colors::kPerfect, colors::kLate};
  constexpr float kShapeRadius = 168.0f;  // just outside the dial's 155
  constexpr glm::vec2 kLabelSize{96.0f, 28.0f};
  for (int i = 0; i < 3; ++i) {
    const float mid = 0.5f * (marks.bounds[i] + marks.bounds[i + 1]);
    const float rad = glm::radians(assetgen::dial::FillAngle(mid));
    const glm::vec2 dir{std::cos(rad), std::sin(rad)};
    const std::string tag = std::to_string(i);
    auto& shape = build::Widget(s, zone, "ZoneShape_" + tag, {{0.5f, 0.5f}, dir * kShapeRadius, {24.0f, 24.0f}});
    build::Sprite(shape, shapes[i], tints[i]);
    // Every zone lies right of the dial's top, so words run rightwards from their point; a narrow
    // zone's words run leftwards instead, clear of its neighbour's.
    const bool left = marks.leftward[i];
    const glm::vec2 at = dir * marks.labelRadius + glm::vec2(kLabelSize.x * (left ? -0.5f : 0.5f), 0.0f);
    const TextAlign align = left ? TextAlign::MiddleRight : TextAlign::MiddleLeft;
    // A drop shadow keeps the words legible over lit cars and signs.
    build::Text(s, zone, "ZoneLabelShade_" + tag, {{0.5f, 0.5f}, at + glm::vec2(2.0f, -2.0f), kLabelSize},
                rig.Text(labels[i]), 22.0f, glm::vec4(0.0f, 0.0f, 0.0f, 0.85f), align);
    build::Text(s, zone, "ZoneLabel_" + tag, {{0.5f, 0.5f}, at, kLabelSize}, rig.Text(labels[i]), 22.0f, tints[i],
                align);
  }
}

void AddZoneCues(RaceRig& rig, GameObject& launchZone, GameObject& endZone) {
  AddZoneMarks(rig, launchZone,
               {{MeterScript::kStartEarly, MeterScript::kStartPerfect, MeterScript::kStartLate,
                 MeterScript::kStartLimiter},
                198.0f, {true, false, false}});
  AddZoneMarks(rig, endZone,
               {{MeterScript::kRaceEarly, MeterScript::kRacePerfect, MeterScript::kRaceLate, MeterScript::kRaceStop},
                192.0f, {false, false, false}});

  auto& cueObject = rig.scene->CreateObject("ZoneCue", rig.meterPanel);
  auto& cue = cueObject.AddComponent<ZoneCue>();
  cue.myMeter = rig.meter;
  cue.GasFill = rig.meter->GasFill;
  cue.ToneSource = &cueObject.AddComponent<AudioSource>();
  cue.Tone = sounds::ZoneTone();
  // An effect like any other: the effects switch silences it (1 on, anything else off).
  PrefStore& prefs = rig.scene->engine().prefs();
  cue.ToneSource->mute = prefs.HasKey(keys::isFX) && prefs.GetInt(keys::isFX) != 1;
}

void BuildMeter(RaceRig& rig, bool zoneCues) {
  Scene& s = *rig.scene;
  rig.meterPanel = &build::Widget(s, *rig.hud, "MeterPanel", {{0.5f, 0.0f}, {0.0f, 4.0f}, {310.0f, 310.0f}});
  GameObject& panel = *rig.meterPanel;
  auto& dial = build::Fill(s, panel, "Dial");
  build::Sprite(dial, "dial", glm::vec4(1.0f));

  auto& m = panel.AddComponent<MeterScript>();
  rig.meter = &m;
  m.FillColors = {colors::kEarly, colors::kPerfect, colors::kLate};

  auto& fill = build::Fill(s, panel, "GasFill", 28.0f);
  UISprite& gas = build::Sprite(fill, "dial_fill", glm::vec4(0.35f, 0.4f, 0.6f, 1.0f));
  gas.fillMethod = FillMethod::Radial360;
  gas.fillOrigin = FillOrigin::Bottom;
  gas.fillClockwise = true;
  gas.SetFillAmount(MeterScript::kRestFill);
  m.GasFill = &gas;

  // The meter turns its needle transform by the needle angle; the needle a player sees stands at
  // the fill's edge, where the zone colour ends.
  auto& needle = build::Widget(s, panel, "Needle", {{0.5f, 0.5f}, {0, 0}, {10, 10}});
  m.Needle = &needle.transform();
  auto& shown = build::Widget(s, panel, "NeedleShown", {{0.5f, 0.5f}, {0, 0}, {10, 10}});
  shown.AddComponent<FillNeedle>().fill = &gas;
  auto& needleArm = build::Widget(s, shown, "NeedleArm", {{0.5f, 0.5f}, {-70.0f, 0.0f}, {140.0f, 10.0f}});
  build::Sprite(needleArm, "needle", colors::kWhite);

  auto& gear = build::Text(s, panel, "GearLabel", {{0.5f, 0.5f}, {0, -6}, {110, 80}}, rig.Text("race.gear.neutral"),
                           72.0f, colors::kWhite);
  m.GearLabel = gear.GetComponent<UILabel>();

  const char* messages[] = {"race.shift.early", "race.shift.perfect", "race.shift.late"};
  const glm::vec4 tints[] = {colors::kEarly, colors::kPerfect, colors::kLate};
  for (int i = 0; i < 3; ++i) {
    auto& msg = build::Text(s, *rig.hud, std::string("ShiftUI_") + std::to_string(i),
                            {{0.5f, 0.5f}, {0, 205}, {700, 90}}, rig.Text(messages[i]), 64.0f, tints[i]);
    msg.GetComponent<UILabel>()->italic = true;
    AddAnimation(msg, {clips::PanelPop("Pop")}, true);
    msg.SetActive(false);
    m.ShiftUI[static_cast<size_t>(i)] = &msg;
  }

  auto& topGlow = build::Widget(s, panel, "Top_Glow", {{0.5f, 1.0f}, {0, -10}, {220, 60}});
  m.Top_Glow = &build::Sprite(topGlow, "glow", colors::kEarly);
  topGlow.SetActive(false);
  auto& centerGlow = build::Fill(s, panel, "Center_Glow", 60.0f);
  m.Center_Glow = &build::Sprite(centerGlow, "glow", colors::kPerfect);
  centerGlow.SetActive(false);
  auto& glowLine = build::Widget(s, panel, "Glow_Line", {{0.5f, 0.0f}, {0, 40}, {260, 12}});
  m.Glow_Line = &build::Sprite(glowLine, "glow_line", colors::kPerfect);
  glowLine.SetActive(false);
  auto& lamp = build::Widget(s, panel, "HandbrakeGlow", {{0.5f, 0.5f}, {0, -80}, {60, 60}});
  build::Sprite(lamp, "lamp", colors::kLate);
  lamp.SetActive(false);
  m.HandbrakeGlow = &lamp;
  for (int i = 0; i < 3; ++i) {
    auto& dot = build::Widget(s, panel, "Dot", {{0.5f, 0.0f}, {-40.0f + 40.0f * i, 70.0f}, {22, 22}});
    m.Dots[static_cast<size_t>(i)] = &build::Sprite(dot, "dot", colors::kEarly);
  }
  auto& launchZone = build::Fill(s, panel, "Launch_Zone");
  build::Sprite(launchZone, "zone_launch", glm::vec4(1.0f));
  m.Launch_Zone = &launchZone;
  auto& endZone = build::Fill(s, panel, "End_Zone");
  build::Sprite(endZone, "zone_race", glm::vec4(1.0f));
  m.End_Zone = &endZone;
  if (zoneCues) AddZoneCues(rig, launchZone, endZone);
  endZone.SetActive(false);
}

void BuildControls(RaceRig& rig, bool leftHanded) {
  Scene& s = *rig.scene;
  GameObject& hud = *rig.hud;
  // The left-handed layout puts each control where its mirror image was.
  auto side = [leftHanded](build::Place p) {
    if (leftHanded) {
      p.anchor.x = 1.0f - p.anchor.x;
      p.position.x = -p.position.x;
    }
    return p;
  };

  // The gas pedal: held during the countdown.
  rig.pedalPanel = &build::Widget(s, hud, "GasPedalPanel", side({{1.0f, 0.0f}, {-40.0f, 30.0f}, {210.0f, 260.0f}}));
  GameObject& pedal = *rig.pedalPanel;
  build::Sprite(pedal, "pedal", colors::kWhite).raycastTarget = true;
  pedal.AddComponent<UIButton>().control = "GasPedal";
  build::Text(s, pedal, "PedalHint", {{0.5f, 1.0f}, {0, 34}, {300, 40}}, rig.Text("race.pedal.hint"), 26.0f,
              colors::kCyan);
  auto& gp = pedal.AddComponent<GasPedal>();
  gp.myMeter = rig.meter;
  AddAnimation(pedal, {clips::PanelPop("PedalIn", 0.3f)});
  auto& pedalAnim = pedal.AddComponent<AnimSpeed>();
  pedalAnim.Anim = "PedalIn";
  pedalAnim.Speed = 1.0f;
  pedal.SetActive(false);

  // Shift: bottom right (left-handed: left) once the cars are off.
  UIButton& shift = build::Button(s, hud, "ShiftButton", side({{1.0f, 0.0f}, {-40.0f, 40.0f}, {230.0f, 200.0f}}),
                                  rig.Text("race.shift.button"), colors::kPink, "Shift");
  rig.gearButton = &shift.gameObject();
  auto& sg = rig.gearButton->AddComponent<ZR_ShiftGear>();
  sg.currentGear = 1;
  sg.MaxGears = 5;
  sg.shiftDelay = 0.3f;
  sg.myMeter = rig.meter;
  auto& ge = rig.gearButton->AddComponent<GearEffect>();
  ge.CamTarget = &rig.camTarget->transform();
  ge.anims = {"CamJolt"};
  rig.gearButton->SetActive(false);
  rig.meter->GearButton = rig.gearButton;

  // Nitrous: bottom left (left-handed: right), a gauge that drains while it burns.
  UIButton& nos = build::Button(s, hud, "NosButton", side({{0.0f, 0.0f}, {40.0f, 40.0f}, {200.0f, 200.0f}}), "",
                                colors::kViolet, "Nitrous");
  rig.nosButton = &nos.gameObject();
  GameObject& nb = *rig.nosButton;
  auto& gauge = build::Fill(s, nb, "Fillbar", 16.0f);
  UISprite& bar = build::Sprite(gauge, "dial_fill", colors::kCyan);
  bar.fillMethod = FillMethod::Radial360;
  bar.fillOrigin = FillOrigin::Bottom;
  auto& icon = build::Widget(s, nb, "Icon", {{0.5f, 0.5f}, {0, 18}, {90, 90}});
  build::Sprite(icon, "icon_nitrous", colors::kWhite);
  auto& amount = build::Text(s, nb, "NosAmount", {{0.5f, 0.0f}, {0, 28}, {180, 40}}, rig.Text("race.nitrous.full"),
                             30.0f, colors::kWhite);
  auto& rays = build::Fill(s, nb, "Rays", -30.0f);
  build::Sprite(rays, "rays", glm::vec4(0.4f, 0.8f, 1.0f, 0.8f));
  rays.SetActive(false);
  auto& nosNeedle = build::Widget(s, nb, "NosNeedle", {{0.5f, 0.5f}, {0, 0}, {8, 8}});
  AddAnimation(nb, {clips::NosClick()});
  nb.AddComponent<AudioSource>();
  auto& nosc = nb.AddComponent<ZR_NosButton>();
  nosc.Fillbar = &bar;
  nosc.Rays = &rays;
  nosc.Needle = &nosNeedle.transform();
  // A full gauge (0.85) drains to 0.09 in 1.6 s: 120 degrees at 75 degrees a second.
  nosc.NeedleRotation = 120.0f;
  nosc.needleSpeed = 75.0f;
  nosc.fill_diff = 0.76f / 120.0f;
  nosc.myMeter = rig.meter;
  nosc.NosAudio = sounds::Nitrous();
  nosc.NosAmount = amount.GetComponent<UILabel>();
  nosc.PlayerActivator = rig.playerActivator;
  rig.nos = &nosc;
  nb.SetActive(false);
  rig.meter->NOS_Button = rig.nosButton;
  rig.meter->NosButton = &nosc;

  // Progress: both cars' share of the strip.
  rig.progressPanel = &build::Widget(s, hud, "ProgressPanel", {{0.5f, 1.0f}, {0.0f, -70.0f}, {640.0f, 60.0f}});
  auto bar2 = [&](const char* name, float y, glm::vec4 tint, const std::string& label) {
    auto& back = build::Widget(s, *rig.progressPanel, std::string(name) + "Back", {{0.5f, 0.5f}, {0, y}, {560, 18}});
    build::Sprite(back, "bar_bg", glm::vec4(1, 1, 1, 0.25f));
    auto& fillObject = build::Fill(s, back, name, 2.0f);
    UISprite& f = build::Sprite(fillObject, "bar_fill", tint);
    f.fillMethod = FillMethod::Horizontal;
    f.fillOrigin = FillOrigin::Left;
    f.SetFillAmount(0.0f);
    build::Text(s, back, std::string(name) + "Tag", {{0.0f, 0.5f}, {-104, 0}, {90, 24}}, label, 20.0f, tint,
                TextAlign::MiddleRight);
    return &f;
  };
  rig.playerFill = bar2("PlayerFill", 14.0f, colors::kCyan, rig.Text("race.progress.player"));
  rig.enemyFill = bar2("EnemyFill", -14.0f, colors::kPink, rig.Text("race.progress.rival"));
  rig.progressPanel->SetActive(false);

  rig.timerPanel = &build::Widget(s, hud, "TimerPanel", {{0.5f, 1.0f}, {0.0f, -16.0f}, {260.0f, 50.0f}});
  build::Sprite(*rig.timerPanel, "panel", colors::kShade);
  auto& timerLabel = build::Fill(s, *rig.timerPanel, "TimerLabel");
  build::Label(timerLabel, saved::kEmptyClockText, 38.0f, colors::kWhite);
  auto& rt = rig.timerPanel->AddComponent<RaceTimer>();
  rt.myTimerLabel = timerLabel.GetComponent<UILabel>();
  rig.timer = &rt;
  rig.timerPanel->SetActive(false);

  // The opponent's own meter drives its shifts; nobody looks at it.
  auto& enemyMeter = s.CreateObject("EnemyMeter");
  auto& enemyFill = enemyMeter.AddComponent<UISprite>();
  enemyFill.SetFillAmount(EnemyMeterScript::kRestFill);
  enemyFill.alpha = 0.0f;
  auto& enemyNeedle = s.CreateObject("EnemyNeedle", &enemyMeter);
  auto& em = enemyMeter.AddComponent<EnemyMeterScript>();
  em.GasFill = &enemyFill;
  em.Needle = &enemyNeedle.transform();
  em.carActivator = rig.enemyActivator;
  rig.enemyMeter = &em;
  rig.enemyGasFill = &enemyFill;
}

}  // namespace

void BuildHud(RaceRig& rig) {
  rig.hud = &build::Canvas(*rig.scene, "RaceHUD", 10);
  PrefStore& prefs = rig.scene->engine().prefs();
  BuildMeter(rig, saved::ReadInt(prefs, keys::ZoneCuesSetting, 0) != 0);
  // The meter sits on the centre line, so only the controls beside it change sides.
  BuildControls(rig, saved::ReadInt(prefs, keys::LeftHandedSetting, 0) != 0);
}

void BuildReplay(RaceRig& rig) {
  if (MissionManager::ReplayRunId == 0) return;
  Scene& s = *rig.scene;
  s.CreateObject("ReplayDriver").AddComponent<analysis::ReplayDriver>();
  // Above the race screen and the summary alike, for the whole replay.
  GameObject& canvas = build::Canvas(s, "ReplayHUD", 40);
  // Under the timed-reward strip, clear of the race controls and of the summary's cards.
  auto& mark = build::Text(s, canvas, "ReplayMark", {{1.0f, 1.0f}, {-64, -84}, {320, 56}}, rig.Text("race.replay"), 40.0f,
                           colors::kPink, TextAlign::MiddleRight);
  mark.GetComponent<UILabel>()->italic = true;
}

void BuildCountdown(RaceRig& rig) {
  // Index 0 is the start signal.
  const char* names[] = {"Count_GO!", "Count_1", "Count_2", "Count_3"};
  const char* texts[] = {"race.countdown.go", "race.countdown.1", "race.countdown.2", "race.countdown.3"};
  for (int i = 0; i < 4; ++i) {
    auto& label = build::Text(*rig.scene, *rig.hud, names[i], {{0.5f, 0.5f}, {0, 80}, {400, 200}}, rig.Text(texts[i]),
                              i == 0 ? 170.0f : 190.0f, i == 0 ? colors::kPerfect : colors::kWhite);
    label.GetComponent<UILabel>()->italic = true;
    AddAnimation(label, {clips::PanelPop("Pop", 0.3f)}, true);
    label.SetActive(false);
    rig.countdownLabels.push_back(&label);
  }
}

}  // namespace zr::racescene
