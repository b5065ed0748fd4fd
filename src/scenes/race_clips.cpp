/*
 * Builds animation clips from keys written in code. A camera shot is a list of times, positions
 * and points to look at, which PoseClip and AddPoseCurves turn into position and angle curves with
 * the help of Aim; the other clips set their few curves directly. A curve finds its target by a
 * path below the animated object, where "" is the object itself, and by a property name, so
 * renaming a child such as "Body" or "Pivot" breaks the clips that use it. Several camera clips
 * start on the pose where another ends, so their keys must be changed in pairs.
 */
#include "scenes/race_clips.h"

#include <cmath>

#include <glm/glm.hpp>

namespace zr::clips {
namespace {

// lookAt is a point in the same space as position, not a direction. Shots are listed in rising
// time, since the last one's t becomes the clip's length.
struct Shot {
  float t;
  glm::vec3 position;
  glm::vec3 lookAt;
};

// Euler angles (degrees) that turn +z toward `dir`: pitch about x, then yaw about y.
glm::vec2 Aim(glm::vec3 dir) {
  // The arguments are x then z because yaw 0 faces +z: a direction of (1, 0, 0) gives 90.
  float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  // Negated because a positive turn about x dips the nose: (0, −1, 1) looks down and gives +45.
  float pitch = -glm::degrees(std::atan2(dir.y, flat));
  return {pitch, yaw};
}

void AddPoseCurves(AnimationClip& clip, const char* path, const std::vector<Shot>& shots) {
  AnimationCurve px, py, pz, ex, ey;
  float lastYaw = 0.0f;
  for (size_t i = 0; i < shots.size(); ++i) {
    const Shot& s = shots[i];
    glm::vec2 aim = Aim(s.lookAt - s.position);
    // Keep yaw continuous so a sweep never spins the long way round.
    if (i > 0) {
      while (aim.y - lastYaw > 180.0f) aim.y -= 360.0f;
      while (aim.y - lastYaw < -180.0f) aim.y += 360.0f;
    }
    // Keeps the unwrapped yaw, so each shot is compared with the angle really keyed before it.
    // After 170, a raw −170 becomes 190: a turn of 20 degrees, not 340.
    lastYaw = aim.y;
    px.AddKey({s.t, s.position.x});
    py.AddKey({s.t, s.position.y});
    pz.AddKey({s.t, s.position.z});
    ex.AddKey({s.t, aim.x});
    ey.AddKey({s.t, aim.y});
  }
  clip.SetCurve(path, CurveTarget::Transform, "localPosition.x", px);
  clip.SetCurve(path, CurveTarget::Transform, "localPosition.y", py);
  clip.SetCurve(path, CurveTarget::Transform, "localPosition.z", pz);
  clip.SetCurve(path, CurveTarget::Transform, "localEulerAngles.x", ex);
  clip.SetCurve(path, CurveTarget::Transform, "localEulerAngles.y", ey);
  // Roll is keyed at 0 as well, so a pose clip also levels a camera that was tilted.
  clip.SetCurve(path, CurveTarget::Transform, "localEulerAngles.z", AnimationCurve::Constant(0, shots.back().t, 0));
}

// Needs at least one shot, as the length is read from the last.
Clip PoseClip(const char* name, WrapMode wrap, const std::vector<Shot>& shots) {
  Clip c = AnimationClip::Create(name, shots.back().t, wrap);
  AddPoseCurves(*c, "", shots);
  return c;
}

// The player's lane at about body height; kBoth lies midway between the two lanes.
constexpr glm::vec3 kPlayer{-1.8f, 0.7f, 0.0f};
constexpr glm::vec3 kBoth{0.0f, 0.7f, 0.5f};

}  // namespace

// Played at a quarter speed: one slow low sweep across both noses.
Clip CutSceneCam1() {
  // Between the second and third shots the raw yaw jumps from about 171 to −144. AddPoseCurves
  // keys it as 216, so the camera carries on for 45 degrees and does not whip back through 315.
  return PoseClip("CutSceneCam1", WrapMode::ClampForever,
                  {{0.0f, {-7.5f, 0.9f, 9.0f}, kBoth}, {0.4f, {-1.5f, 1.2f, 10.5f}, kBoth}, {0.75f, {5.5f, 1.6f, 8.0f}, kBoth}});
}

// At half speed: along the player's flank, wheel height.
Clip CutSceneCam2() {
  return PoseClip("CutSceneCam2", WrapMode::ClampForever,
                  {{0.0f, {-5.0f, 0.5f, -3.0f}, kPlayer + glm::vec3(0, 0, 1.5f)},
                   {0.6f, {-4.6f, 0.8f, 2.5f}, kPlayer + glm::vec3(0, 0, -1.0f)}});
}

// At half speed: rising behind both cars to the start view.
Clip CutSceneCam3() {
  return PoseClip("CutSceneCam3", WrapMode::ClampForever,
                  {{0.0f, {0.0f, 0.8f, -10.0f}, {0, 0.8f, 6}}, {0.6f, {-0.9f, 2.2f, -7.8f}, {0, 0.9f, 8}}});
}

Clip RaceCamIdle() {
  // Starts on the last pose of CutSceneCam3, so the intro flows into the idle drift; PingPong then
  // returns along the same path without a cut.
  return PoseClip("RaceCamIdle", WrapMode::PingPong,
                  {{0.0f, {-0.9f, 2.2f, -7.8f}, {0, 0.9f, 8}}, {2.0f, {-1.1f, 2.35f, -7.6f}, {0, 0.9f, 8}}});
}

// A short punch of the field of view at each countdown label.
Clip CamStartFOV() {
  Clip c = AnimationClip::Create("CamStartFOV", 0.5f);
  c->SetCurve("", CurveTarget::Animatable, "fieldOfView", AnimationCurve{{0.0f, 60.0f}, {0.15f, 54.0f}, {0.5f, 60.0f}});
  return c;
}

// Chase views, in the pivot's space (the pivot rides with the player car).
Clip CamLookAt() {
  return PoseClip("CamLookAt", WrapMode::Once, {{0.0f, {0.0f, 2.6f, -7.0f}, {0, 0.8f, 6}}, {0.6f, {0.0f, 2.2f, -6.5f}, {0, 0.8f, 6}}});
}

Clip CamToCar() {
  // Begins where CamLookAt ends and ends where CamOnEnemy begins, so the three chain without a
  // jump.
  return PoseClip("CamToCar", WrapMode::Once, {{0.0f, {0.0f, 2.2f, -6.5f}, {0, 0.8f, 6}}, {1.0f, {0.6f, 2.1f, -6.4f}, {0.3f, 0.1f, 7}}});
}

// Swings out toward the opponent's lane when it leads; played backwards to swing back.
Clip CamOnEnemy() {
  return PoseClip("CamOnEnemy", WrapMode::Once,
                  {{0.0f, {0.6f, 2.1f, -6.4f}, {0.3f, 0.1f, 7}}, {1.0f, {2.4f, 2.1f, -5.6f}, {3.6f, 0.3f, 6}}});
}

Clip CamJolt() {
  Clip c = AnimationClip::Create("CamJolt", 0.45f);
  // Starts and ends at 0, so repeated shifts leave no offset behind.
  c->SetCurve("Pivot", CurveTarget::Transform, "localPosition.z",
              AnimationCurve{{0.0f, 0.0f}, {0.08f, -0.45f}, {0.45f, 0.0f}});
  return c;
}

Clip PivotSway() {
  Clip c = AnimationClip::Create("PivotSway", 3.0f, WrapMode::PingPong);
  c->SetCurve("", CurveTarget::Transform, "localEulerAngles.z", AnimationCurve{{0.0f, -0.6f}, {3.0f, 0.6f}});
  return c;
}

// The nose lifts as the engine revs.
Clip CarStart() {
  Clip c = AnimationClip::Create("CarStart", 1.0f);
  // Negative pitch lifts the nose. The last key is −2.2, so this clip does not level the body
  // itself; CarShift ends at 0.
  c->SetCurve("Body", CurveTarget::Transform, "localEulerAngles.x", AnimationCurve{{0.0f, 0.0f}, {1.0f, -2.2f}});
  return c;
}

Clip CarShift() {
  Clip c = AnimationClip::Create("CarShift", 0.6f);
  c->SetCurve("Body", CurveTarget::Transform, "localEulerAngles.x",
              AnimationCurve{{0.0f, 0.0f}, {0.12f, 1.4f}, {0.3f, -1.8f}, {0.6f, 0.0f}});
  return c;
}

Clip CarBrake() {
  Clip c = AnimationClip::Create("CarBrake", 1.0f);
  c->SetCurve("Body", CurveTarget::Transform, "localEulerAngles.x", AnimationCurve{{0.0f, 0.0f}, {0.3f, 2.5f}, {1.0f, 0.8f}});
  return c;
}

Clip WheelRotate() {
  Clip c = AnimationClip::Create("WheelRotate", 1.0f, WrapMode::Loop);
  // 360 is the same angle as 0, so the loop has no visible seam. The keys are linear to keep the
  // spin even, one turn a second at normal speed.
  c->SetCurve("", CurveTarget::Transform, "localEulerAngles.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 360.0f));
  return c;
}

Clip PanelPop(const char* name, float seconds) {
  Clip c = AnimationClip::Create(name, seconds);
  // The keys scale with the length: at 0.25 seconds the panel overshoots to 1.08 at 0.175 and
  // settles at 0.25, while alpha is already full at 0.15. The length must be above zero or the
  // keys fall together.
  AnimationCurve s{{0.0f, 0.0f}, {seconds * 0.7f, 1.08f}, {seconds, 1.0f}};
  c->SetCurve("", CurveTarget::Transform, "localScale.x", s);
  c->SetCurve("", CurveTarget::Transform, "localScale.y", s);
  c->SetCurve("", CurveTarget::Animatable, "alpha", AnimationCurve::Linear(0.0f, 0.0f, seconds * 0.6f, 1.0f));
  return c;
}

Clip NosClick() {
  Clip c = AnimationClip::Create("NosClick", 0.3f);
  AnimationCurve s{{0.0f, 1.0f}, {0.1f, 0.85f}, {0.3f, 1.0f}};
  c->SetCurve("", CurveTarget::Transform, "localScale.x", s);
  c->SetCurve("", CurveTarget::Transform, "localScale.y", s);
  return c;
}

Clip CopEffect() {
  // The clip's own name is "Effect", so it is played by that name and not by the function's.
  Clip c = AnimationClip::Create("Effect", 1.2f);
  c->SetCurve("", CurveTarget::Transform, "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 1.2f, 360.0f));
  return c;
}

}  // namespace zr::clips
