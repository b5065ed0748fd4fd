// A translucent ghost of the player's fastest run with the current car in the current season,
// driving the player's lane: the recorded run is run again on the race's own motion code, and the
// ghost is placed each frame from that motion by the time since the start signal. It only watches:
// no collider, no sound, nothing drawn from the game's random generator.
#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/store/pref_store.h"
#include "race/analysis/race_run.h"

namespace zr {
class GameObject;
class Material;
class MeshRenderer;
class ZR_DragCarController;
}  // namespace zr

namespace zr::analysis {

// The fastest finished run of `car` in `season` (the earlier on a tie); null when there is none.
const RunRecord* BestRun(const std::map<int64_t, RunRecord>& runs, std::string_view car, int season);

// The distance at `t`, between the two steps around it; the first and last steps' outside them.
float DistanceAt(const std::vector<CarSample>& samples, float t);

class RaceGhost : public Component {
 public:
  // Shown only while there is a run to follow; takes the player car's meshes at the start.
  GameObject* Model = nullptr;
  MeshRenderer* Body = nullptr;
  MeshRenderer* Glass = nullptr;
  std::vector<MeshRenderer*> Wheels;
  // Metres behind the player's car over which the ghost fades out, so that one the player has
  // beaten does not hang between the chase camera and the car; 0: it never fades.
  float FadeBehind = 0.0f;

  bool shown() const { return player_ != nullptr; }
  int64_t runId() const { return runId_; }
  // The followed run's motion, the player's side of its re-run.
  const std::vector<CarSample>& trace() const { return trace_; }
  // How much of its own translucency the ghost shows now: 1 level or ahead, 0 faded out.
  float fade() const { return fade_; }
  // Where the ghost started and the way it drives.
  glm::vec3 start() const { return start_; }
  glm::vec3 forward() const { return forward_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool Follow(const RunRecord& run);
  void DressAs(const GameObject& car);
  void Place(float distance);
  void Fade(float fade);

  ZR_DragCarController* player_ = nullptr;  // null: no ghost this race
  std::vector<CarSample> trace_;
  int64_t runId_ = 0;
  glm::vec3 start_{0.0f}, forward_{0.0f, 0.0f, 1.0f};
  std::vector<float> wheelRadius_;
  std::vector<std::pair<Material*, float>> shells_;  // each material the ghost wears, its own alpha
  float fade_ = 1.0f;
  bool launched_ = false;
  double signalTime_ = 0.0;
};

}  // namespace zr::analysis
