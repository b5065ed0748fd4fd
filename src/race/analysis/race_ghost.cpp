/*
 * Shows the player's best earlier run as a second car in the race. Start picks the run, simulates
 * it again from its saved setup and decisions, and keeps the resulting samples as the trace. It
 * then dresses the model like the player's car and puts it on the line. From the signal on,
 * LateUpdate looks up the distance for the elapsed time, places the model there and fades it as it
 * drops behind the player. A null player_ means there is no ghost this race.
 */
#include "race/analysis/race_ghost.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"
#include "race/analysis/race_simulator.h"
#include "race/analysis/run_log.h"
#include "race/cars/drag_car_controller.h"

namespace zr::analysis {
namespace {

// Enough race time for any finish and the stop after it.
constexpr float kMaxSeconds = 90.0f;

const MeshRenderer* MeshOf(const GameObject* o) { return o ? o->GetComponent<MeshRenderer>() : nullptr; }

// Copies the mesh but not the materials, so the ghost keeps its own look. With no source the mesh
// is cleared, which leaves nothing of an earlier shape.
void TakeMesh(MeshRenderer* ghost, const MeshRenderer* from) {
  if (!ghost) return;
  ghost->meshName = from ? from->meshName : std::string();
  ghost->mesh = from ? from->mesh : nullptr;
}

// Notes each material once with its starting alpha, even when several renderers share it; Fade
// scales from these values.
void TakeShell(MeshRenderer* r, std::vector<std::pair<Material*, float>>& out) {
  if (!r) return;
  for (const auto& m : r->materials) {
    if (!m) continue;
    bool known = false;
    for (const auto& [material, alpha] : out) known = known || material == m.get();
    if (!known) out.emplace_back(m.get(), m->GetColor("_Color").a);
  }
}

}  // namespace

const RunRecord* BestRun(const std::map<int64_t, RunRecord>& runs, std::string_view car, int season) {
  const RunRecord* best = nullptr;
  for (const auto& [id, run] : runs) {
    // Written as a negation so that a NaN finish is passed over along with zero and negative ones.
    if (run.car != car || run.season != season || !(run.finish > 0.0)) continue;
    // The strict comparison keeps the lower id on a tie, as the map runs in id order. The result
    // points into `runs` and lasts only as long as that entry.
    if (!best || run.finish < best->finish) best = &run;
  }
  return best;
}

// Needs samples in time order. Times outside the trace hold its first or last distance, so the
// ghost stays where its run ended.
float DistanceAt(const std::vector<CarSample>& samples, float t) {
  if (samples.empty()) return 0.0f;
  if (t <= samples.front().t) return samples.front().distance;
  if (t >= samples.back().t) return samples.back().distance;
  // The two returns above guarantee a sample on either side of t, so stepping back one is valid
  // here.
  const auto after =
      std::upper_bound(samples.begin(), samples.end(), t, [](float v, const CarSample& s) { return v < s.t; });
  const CarSample& b = *after;
  const CarSample& a = *(after - 1);
  const float span = b.t - a.t;
  // Between 10 m at 1.0 s and 20 m at 1.5 s, t = 1.25 is halfway and gives 15 m.
  return span > 0.0f ? a.distance + (b.distance - a.distance) * ((t - a.t) / span) : b.distance;
}

void RaceGhost::Start() {
  if (!Model) {
    Log::Warn("RaceGhost on '", gameObject().name(), "': no model to show");
    return;
  }
  // Hidden before the checks, so that each early return below leaves no ghost on the track.
  Model->SetActive(false);
  // A replay is the run itself, and the tutorial stops for its lessons.
  if (MissionManager::ReplayRunId != 0 || MissionManager::RaceType == RaceTypes::FirstRun) return;
  if (saved::ReadInt(engine().prefs(), keys::GhostSetting, 1) == 0) return;
  GameObject* car = engine().FindWithTag("Player");
  ZR_DragCarController* player = car && car->activeInHierarchy() ? car->GetComponent<ZR_DragCarController>() : nullptr;
  if (!player) return;
  const RunRecord* best =
      BestRun(engine().prefs().runs(), MissionManager::PlayerCarName, MissionManager::SelectedSeason);
  if (!best || !Follow(*best)) return;

  runId_ = best->id;
  // Set only after the run has been simulated successfully, because LateUpdate takes it as the
  // sign that there is a ghost to move.
  player_ = player;
  start_ = car->transform().position();
  forward_ = car->transform().forward();
  // Must come before Place, which reads the wheel radii gathered here.
  DressAs(*car);
  for (MeshRenderer* r : Wheels) TakeShell(r, shells_);
  TakeShell(Body, shells_);
  TakeShell(Glass, shells_);
  Model->transform().SetRotation(car->transform().rotation());
  Model->SetActive(true);
  Place(0.0f);
}

bool RaceGhost::Follow(const RunRecord& run) {
  RaceSetup setup;
  DecisionScript script;
  std::string error;
  if (!LoadRunData(run.data, &setup, &script, &error)) {
    Log::Warn("RaceGhost: run ", run.id, " cannot be read (", error, "); no ghost this race");
    return false;
  }
  RaceSimulator simulator;
  const RunTrace& again = simulator.Run(setup, script, kMaxSeconds, true);
  if (!PlayerFinish(again)) {
    Log::Warn("RaceGhost: run ", run.id, " does not reach the finish when run again; no ghost this race");
    return false;
  }
  // The simulator ends with this call, so the samples are kept in the member for the frames to
  // come.
  trace_ = again.player;
  return true;
}

void RaceGhost::DressAs(const GameObject& car) {
  const GameObject* body = car.FindChild("Anim/Body");
  TakeMesh(Body, MeshOf(body));
  if (Body && body) {
    Body->transform().localPosition = body->transform().localPosition;
    Body->transform().localRotation = body->transform().localRotation;
  }
  TakeMesh(Glass, MeshOf(body ? body->FindChild("Glass") : nullptr));

  std::vector<const GameObject*> wheels;
  for (const GameObject* child : car.children())
    if (child->name() == "Wheel") wheels.push_back(child);
  // Kept the same length as Wheels, because Place uses one index for both. A radius left at 0
  // marks a wheel that is not turned.
  wheelRadius_.assign(Wheels.size(), 0.0f);
  for (size_t i = 0; i < Wheels.size(); ++i) {
    MeshRenderer* ghost = Wheels[i];
    if (!ghost) continue;
    // Wheels pair up by position in the child list; a ghost wheel beyond the car's last one loses
    // its mesh.
    const GameObject* wheel = i < wheels.size() ? wheels[i] : nullptr;
    TakeMesh(ghost, MeshOf(wheel));
    if (!wheel) continue;
    ghost->transform().localPosition = wheel->transform().localPosition;
    // A wheel's centre stands its radius above the road.
    wheelRadius_[i] = wheel->transform().localPosition.y;
  }
}

void RaceGhost::LateUpdate() {
  if (!player_) return;
  if (!launched_) {
    // On the line until the signal sets the player's car rolling.
    if (!player_->move) return;
    launched_ = true;
    signalTime_ = time().time;
  }
  const float distance = DistanceAt(trace_, static_cast<float>(time().time - signalTime_));
  Place(distance);
  if (FadeBehind > 0.0f) {
    // Distance along the start direction, so moving sideways does not count. The gap is negative
    // when the ghost is behind.
    const float gap = distance - glm::dot(player_->transform().position() - start_, forward_);
    // With FadeBehind at 10, a ghost 4 m behind gets 0.6, one 10 m or more behind gets 0, and one
    // level or ahead gets 1.
    Fade(std::clamp(1.0f + gap / FadeBehind, 0.0f, 1.0f));
  }
}

void RaceGhost::Fade(float fade) {
  // The clamp gives exactly 0 or 1 at its ends, so the materials are left alone while the ghost
  // stays there.
  if (fade == fade_) return;
  fade_ = fade;
  for (const auto& [material, alpha] : shells_) {
    glm::vec4 c = material->GetColor("_Color");
    // Scaled from the noted alpha, not the current one; otherwise the fades would multiply up
    // frame after frame.
    c.a = alpha * fade;
    material->SetColor("_Color", c);
  }
  const bool visible = fade > 0.0f;
  for (MeshRenderer* r : Wheels)
    if (r) r->visible = visible;
  if (Body) Body->visible = visible;
  if (Glass) Glass->visible = visible;
}

void RaceGhost::Place(float distance) {
  // Measured from the start each time, so no error builds up over the frames.
  Model->transform().SetPosition(start_ + forward_ * distance);
  for (size_t i = 0; i < Wheels.size(); ++i) {
    if (!Wheels[i] || !(wheelRadius_[i] > 0.0f)) continue;
    // Rolling, the way the real wheels' clip turns them.
    const float turns = distance / (wheelRadius_[i] * glm::two_pi<float>());
    // Only the part turn matters: a 0.3 m wheel covers about 1.885 m per turn, so 4.71 m is 2.5
    // turns and shows as 180 degrees.
    Wheels[i]->transform().SetLocalEulerAngles({(turns - std::floor(turns)) * 360.0f, 0.0f, 0.0f});
  }
}

}  // namespace zr::analysis
