/*
 * Stores each finished race as text and turns that text back into race data. Once a frame RunLog
 * looks for the scene's RaceRecorder and, when the player has finished, has Write snapshot the
 * mission, serialise the race with SaveRunData and add it to the store. If the rival is still
 * racing then, the same run is replaced once the rival finishes too. LoadRunData is the inverse
 * and reads through Reader, whose first failure stops all later reads. The JSON keys and the order
 * of values in the shift rows are a contract between the two directions, so both must change
 * together.
 */
#include "race/analysis/run_log.h"

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/clock/date_time.h"
#include "platform/clock/time_span.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "profile/mission_manager.h"
#include "race/analysis/race_recorder.h"

namespace zr::analysis {
namespace {

using nlohmann::json;

// A new race scene gets its recorder at build time, or in its first frames.
constexpr int kLookFrames = 10;

json Vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// Reader::Car reads these same keys and requires every one, so a key renamed or added on one side
// only makes loading fail.
json Car(const CarSetup& c) {
  return {{"gears", c.GearSpeed},
          {"brake", c.BrakePower},
          {"rate", c.RMP_Multiplier},
          {"early", c.Early_multiplier},
          {"perfect", c.Perfect_multiplier},
          {"late", c.late_multiplier},
          {"nos", c.Nos_Multiplier},
          {"nosLevel", c.NosLevel},
          {"nosSpeed", c.NosSpeed},
          {"start", Vec(c.start)},
          {"forward", Vec(c.forward)},
          {"finish", c.finishDistance},
          {"length", c.length}};
}

// Reading never throws: a field of the wrong kind fails the whole load.
struct Reader {
  // Goes false at the first failure and is not set back, so one test at the end covers a whole
  // chain of reads.
  bool ok = true;
  std::string missing;

  // Returns null for every key once a read has failed, so callers can run on without checks and
  // missing keeps the first key that failed. The pointer leads into the parsed document and is
  // good only while that lives.
  const json* At(const json& o, const char* key) {
    if (!ok) return nullptr;
    const json* v = o.is_object() && o.contains(key) ? &o[key] : nullptr;
    if (!v) {
      ok = false;
      missing = key;
    }
    return v;
  }
  template <class T>
  void Number(const json& o, const char* key, T* out) {
    const json* v = At(o, key);
    if (!v) return;
    if (v->is_number()) {
      *out = static_cast<T>(v->get<double>());
      // A whole number is read again directly, so that it does not pass through a double. A
      // fraction in an integer field keeps the truncated value: 2.7 gives 2.
      if constexpr (std::is_integral_v<T>) *out = v->is_number_integer() ? v->get<T>() : *out;
    } else {
      ok = false;
      missing = key;
    }
  }
  void Bool(const json& o, const char* key, bool* out) {
    const json* v = At(o, key);
    if (v && v->is_boolean()) {
      *out = v->get<bool>();
    } else if (v) {
      ok = false;
      missing = key;
    }
  }
  template <class T>
  void List(const json& o, const char* key, std::vector<T>* out) {
    const json* v = At(o, key);
    if (!v) return;
    if (!v->is_array()) {
      ok = false;
      missing = key;
      return;
    }
    out->clear();
    // Elements are checked one at a time, so a failure can leave out partly filled. LoadRunData
    // reads into locals and drops them on failure, so its caller does not see that.
    for (const json& e : *v) {
      if (!e.is_number()) {
        ok = false;
        missing = key;
        return;
      }
      out->push_back(static_cast<T>(e.get<double>()));
    }
  }
  void String(const json& o, const char* key, std::string* out) {
    const json* v = At(o, key);
    if (v && v->is_string()) {
      *out = v->get<std::string>();
    } else if (v) {
      ok = false;
      missing = key;
    }
  }
  void Vec3(const json& o, const char* key, glm::vec3* out) {
    std::vector<float> v;
    List(o, key, &v);
    // Without this return, a failure before this read would leave v empty, and the size test would
    // put this key in place of the first one that failed.
    if (!ok) return;
    if (v.size() != 3) {
      ok = false;
      missing = key;
      return;
    }
    *out = {v[0], v[1], v[2]};
  }
  // Goes through an int so that the range is checked before the cast; a number outside the enum is
  // refused and out keeps its value.
  void Judge(const json& o, const char* key, Judgement* out) {
    int j = 0;
    Number(o, key, &j);
    if (ok && (j < 0 || j > static_cast<int>(Judgement::Late))) {
      ok = false;
      missing = key;
    }
    if (ok) *out = static_cast<Judgement>(j);
  }
  void Car(const json& o, CarSetup* c) {
    List(o, "gears", &c->GearSpeed);
    Number(o, "brake", &c->BrakePower);
    Number(o, "rate", &c->RMP_Multiplier);
    Number(o, "early", &c->Early_multiplier);
    Number(o, "perfect", &c->Perfect_multiplier);
    Number(o, "late", &c->late_multiplier);
    List(o, "nos", &c->Nos_Multiplier);
    Number(o, "nosLevel", &c->NosLevel);
    Number(o, "nosSpeed", &c->NosSpeed);
    Vec3(o, "start", &c->start);
    Vec3(o, "forward", &c->forward);
    Number(o, "finish", &c->finishDistance);
    Number(o, "length", &c->length);
  }
};

// LoadRunData accepts exactly this number. A new optional block can do without a change here if,
// like scene and mission, it is read only when present.
constexpr int kDataVersion = 1;

json Mission(const RunMission& m) {
  return {{"scene", m.scene},
          {"playerLevel", m.PlayerLevel},
          {"season", m.SelectedSeason},
          {"playerIndex", m.PlayerIndex},
          {"playerCar", m.PlayerCarName},
          {"playerCategory", m.PlayerCarCategory},
          {"playerScore", m.PlayerCarScore},
          {"enemyIndex", m.EnemyIndex},
          {"enemyCar", m.EnemyCarName},
          {"enemyCategory", m.EnemyCarCategory},
          {"enemyScore", m.EnemyCarScore},
          {"win", m.isWin},
          {"nitroStage", m.NitroStage},
          {"vinylReward", m.VinylReward},
          {"raceReward", m.RaceReward},
          {"raceType", m.RaceType},
          {"avatar", m.OponentAvtar},
          {"opponentType", m.OponentType},
          {"bossId", m.BossID},
          {"currentOpponent", m.CurrentOponent},
          {"goldReward", m.GoldReward},
          {"goldRace", m.isGoldReward},
          {"bestTime", m.isBestTime}};
}

// Every key is required once a mission block exists: a block with one field missing fails the
// whole recording rather than counting as an unknown mission.
void ReadMission(Reader& r, const json& o, RunMission* m) {
  r.String(o, "scene", &m->scene);
  r.Number(o, "playerLevel", &m->PlayerLevel);
  r.Number(o, "season", &m->SelectedSeason);
  r.Number(o, "playerIndex", &m->PlayerIndex);
  r.String(o, "playerCar", &m->PlayerCarName);
  r.String(o, "playerCategory", &m->PlayerCarCategory);
  r.Number(o, "playerScore", &m->PlayerCarScore);
  r.Number(o, "enemyIndex", &m->EnemyIndex);
  r.String(o, "enemyCar", &m->EnemyCarName);
  r.String(o, "enemyCategory", &m->EnemyCarCategory);
  r.Number(o, "enemyScore", &m->EnemyCarScore);
  r.Bool(o, "win", &m->isWin);
  r.Number(o, "nitroStage", &m->NitroStage);
  r.Number(o, "vinylReward", &m->VinylReward);
  r.Number(o, "raceReward", &m->RaceReward);
  r.String(o, "raceType", &m->RaceType);
  r.String(o, "avatar", &m->OponentAvtar);
  r.String(o, "opponentType", &m->OponentType);
  r.Number(o, "bossId", &m->BossID);
  r.Number(o, "currentOpponent", &m->CurrentOponent);
  r.Number(o, "goldReward", &m->GoldReward);
  r.Bool(o, "goldRace", &m->isGoldReward);
  r.Bool(o, "bestTime", &m->isBestTime);
  m->known = r.ok;
}

}  // namespace

// The reverse of the copying in PrepareReplay. A field added to the mission record has to be added
// here, in RunMission, in Mission and ReadMission, and there, or a replay runs without it.
RunMission MissionNow(const std::string& scene) {
  using M = MissionManager;
  RunMission m;
  m.known = true;
  m.scene = scene;
  m.PlayerLevel = M::PlayerLevel;
  m.SelectedSeason = M::SelectedSeason;
  m.PlayerIndex = M::PlayerIndex;
  m.PlayerCarName = M::PlayerCarName;
  m.PlayerCarCategory = M::PlayerCarCategory;
  m.PlayerCarScore = M::PlayerCarScore;
  m.EnemyIndex = M::EnemyIndex;
  m.EnemyCarName = M::EnemyCarName;
  m.EnemyCarCategory = M::EnemyCarCategory;
  m.EnemyCarScore = M::EnemyCarScore;
  m.isWin = M::isWin;
  m.NitroStage = M::NitroStage;
  m.VinylReward = M::VinylReward;
  m.RaceReward = M::RaceReward;
  m.RaceType = M::RaceType;
  m.OponentAvtar = M::OponentAvtar;
  m.OponentType = M::OponentType;
  m.BossID = M::BossID;
  m.CurrentOponent = M::CurrentOponent;
  m.GoldReward = M::GoldReward;
  m.isGoldReward = M::isGoldReward;
  m.isBestTime = M::isBestTime;
  return m;
}

std::string SaveRunData(const RaceSetup& setup, const DecisionScript& script, const RunMission* mission) {
  // Starts as an explicit array so that a race without shifts is stored as [] and not as null.
  json rivalShifts = json::array();
  for (const OpponentShift& s : setup.rival.shifts) rivalShifts.push_back({s.step, static_cast<int>(s.quality)});
  json shifts = json::array();
  // Each shift is a row of five values read back by position. The frames count from the previous
  // shift, not from the signal: ReplayDriver adds them up, so 60 and then 45 mean frames 60 and
  // 105.
  for (const ShiftDecision& s : script.shifts)
    shifts.push_back({s.frames, static_cast<int>(s.judgement), s.perfectFrom, s.perfectTo, s.afterSteps});
  json out = {
      {"version", kDataVersion},
      {"player", Car(setup.player)},
      {"rival",
       {{"car", Car(setup.rival.car)},
        {"win", setup.rival.isWin},
        {"easy", setup.rival.isEasy},
        {"medium", setup.rival.isMedium},
        {"boss", setup.rival.isBoss},
        {"launch", static_cast<int>(setup.rival.launch)},
        {"shifts", rivalShifts}}},
      {"steps", setup.stepPattern},
      {"script",
       {{"fill", script.launchFill},
        {"launch", static_cast<int>(script.launch)},
        {"shifts", shifts},
        {"nosAfterShift", script.nitrousAfterShift},
        {"nosFrames", script.nitrousFrames},
        {"nosAfterSteps", script.nitrousAfterSteps}}},
      {"scene",
       {{"phase", setup.scene.fixedPhase}, {"pedal", setup.scene.pedal}, {"pauses", setup.scene.pauses}}}};
  // An unknown mission is left out instead of being stored with default values, so that loading it
  // again still gives known as false.
  if (mission && mission->known) out["mission"] = Mission(*mission);
  return out.dump();
}

// The outputs are written only at the very end. On failure error is set and setup, script and
// mission keep what they held; on success error is left alone.
bool LoadRunData(std::string_view text, RaceSetup* setup, DecisionScript* script, std::string* error,
                 RunMission* mission) {
  // The last argument turns exceptions off: bad text comes back as a discarded value, which the
  // next test catches.
  const json in = json::parse(text.begin(), text.end(), nullptr, false);
  if (in.is_discarded() || !in.is_object()) {
    *error = "the recording is not JSON";
    return false;
  }
  Reader r;
  int version = 0;
  r.Number(in, "version", &version);
  // A missing or non-numeric version is not reported here. It has already failed the reader, so
  // the later reads do nothing and the error at the end names "version".
  if (r.ok && version != kDataVersion) {
    *error = "the recording is of version " + std::to_string(version);
    return false;
  }
  RaceSetup s;
  DecisionScript d;
  if (const json* p = r.At(in, "player")) r.Car(*p, &s.player);
  if (const json* rv = r.At(in, "rival")) {
    if (const json* c = r.At(*rv, "car")) r.Car(*c, &s.rival.car);
    r.Bool(*rv, "win", &s.rival.isWin);
    r.Bool(*rv, "easy", &s.rival.isEasy);
    r.Bool(*rv, "medium", &s.rival.isMedium);
    r.Bool(*rv, "boss", &s.rival.isBoss);
    r.Judge(*rv, "launch", &s.rival.launch);
    if (const json* list = r.At(*rv, "shifts"); list && list->is_array()) {
      for (const json& e : *list) {
        OpponentShift shift;
        // The kind of each element is checked before get, which throws on a value of the wrong
        // type. The quality must also lie within the enum before it is cast.
        if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer() || !e[1].is_number_integer() ||
            e[1].get<int>() < 0 || e[1].get<int>() > static_cast<int>(Judgement::Late)) {
          r.ok = false;
          r.missing = "rival shifts";
          break;
        }
        shift.step = e[0].get<int>();
        shift.quality = static_cast<Judgement>(e[1].get<int>());
        s.rival.shifts.push_back(shift);
      }
    }
  }
  std::vector<int> steps;
  r.List(in, "steps", &steps);
  // stepPattern has a fixed size, so a list of another length is refused rather than cut short or
  // padded.
  if (r.ok && steps.size() != s.stepPattern.size()) {
    r.ok = false;
    r.missing = "steps";
  }
  for (size_t i = 0; r.ok && i < steps.size(); ++i) s.stepPattern[i] = steps[i];
  if (const json* sc = r.At(in, "script")) {
    r.Number(*sc, "fill", &d.launchFill);
    r.Judge(*sc, "launch", &d.launch);
    r.Number(*sc, "nosAfterShift", &d.nitrousAfterShift);
    r.Number(*sc, "nosFrames", &d.nitrousFrames);
    r.Bool(*sc, "nosAfterSteps", &d.nitrousAfterSteps);
    if (const json* list = r.At(*sc, "shifts"); list && list->is_array()) {
      for (const json& e : *list) {
        // Same order as SaveRunData writes: frames, judgement, perfectFrom, perfectTo, afterSteps.
        // The length test comes first because the indexing relies on it.
        if (!e.is_array() || e.size() != 5 || !e[0].is_number_integer() || !e[1].is_number_integer() ||
            !e[2].is_number_integer() || !e[3].is_number_integer() || !e[4].is_boolean() || e[1].get<int>() < 0 ||
            e[1].get<int>() > static_cast<int>(Judgement::Late)) {
          r.ok = false;
          r.missing = "shifts";
          break;
        }
        d.shifts.push_back({e[0].get<int>(), static_cast<Judgement>(e[1].get<int>()), e[2].get<int>(),
                            e[3].get<int>(), e[4].get<bool>()});
      }
    }
  }
  // Kept since replays came; older recordings go without.
  if (r.ok && in.contains("scene")) {
    // The block may be absent as a whole, but once present it needs all three of its fields.
    const json& sc = in["scene"];
    r.Number(sc, "phase", &s.scene.fixedPhase);
    r.List(sc, "pedal", &s.scene.pedal);
    r.List(sc, "pauses", &s.scene.pauses);
  }
  RunMission m;
  // Without a mission block m stays unknown, which PrepareReplay takes as its cue to rebuild the
  // mission from the run's row.
  if (r.ok && in.contains("mission")) ReadMission(r, in["mission"], &m);
  if (!r.ok) {
    *error = "the recording's \"" + r.missing + "\" is missing or malformed";
    return false;
  }
  if (mission) *mission = std::move(m);
  *setup = std::move(s);
  *script = std::move(d);
  return true;
}

// Picks ids in two passes: the first finds the bests over all runs, the second walks the oldest
// runs and drops those that are no best. Bests are kept on top of the last keep runs, so more than
// keep may remain.
std::vector<int64_t> RunsToPrune(const std::map<int64_t, RunRecord>& runs, size_t keep) {
  if (runs.size() <= keep) return {};
  // The fastest finish of each car and each season; ids grow, so the first seen wins a tie.
  std::map<std::string, const RunRecord*> carBest;
  std::map<int, const RunRecord*> seasonBest;
  for (const auto& [id, run] : runs) {
    // Written as a negated test so that a NaN finish is skipped as well as zero and negative ones.
    if (!(run.finish > 0.0)) continue;
    // A reference to the map's own slot, so assigning to car below updates the best. A car seen
    // for the first time gets a null slot.
    const RunRecord*& car = carBest[run.car];
    if (!car || run.finish < car->finish) car = &run;
    const RunRecord*& season = seasonBest[run.season];
    if (!season || run.finish < season->finish) season = &run;
  }
  std::vector<int64_t> drop;
  // Cannot wrap, since the early return has dealt with sizes up to keep. With 5 runs and keep at 2
  // this is 3, so the three lowest ids are looked at; if the second of them is a car's best, only
  // the first and third are dropped.
  size_t older = runs.size() - keep;
  for (const auto& [id, run] : runs) {
    // Counts each run looked at, dropped or not, so a best that is kept does not push a newer run
    // out.
    if (older-- == 0) break;
    // Compares addresses, which works because both maps point at the records inside runs. A car
    // with no finished run has a null entry here and matches nothing.
    if (carBest[run.car] == &run || (run.finish > 0.0 && seasonBest[run.season] == &run)) continue;
    drop.push_back(id);
  }
  return drop;
}

// The first braking sample marks the finish, so an unfinished race gives no value. RunLog stores
// nothing until this returns one.
std::optional<float> PlayerFinish(const RunTrace& trace) {
  for (const CarSample& s : trace.player)
    if (s.braking) return s.t;
  return std::nullopt;
}

void RunLog::Awake() {
  // The hooks hold a handle instead of this, so a call that comes when the component is gone finds
  // null and does nothing.
  auto self = handle<RunLog>();
  // Before the frame's commit, so the run lands in the same transaction as the frame's keys.
  engine().AddHook(FramePhase::EndFrame, [self] {
    if (RunLog* log = self.get()) log->OnFrameEnd();
  });
  // Said once the run is in the store's file (or memory), not when it is handed over.
  engine().AddHook(FramePhase::BeginFrame, [self] {
    RunLog* log = self.get();
    if (!log || log->unsaved_ == 0 || log->engine().prefs().HasPendingChanges()) return;
    Log::Info("Run ", log->unsaved_, " recorded");
    log->unsaved_ = 0;
  });
}

void RunLog::OnFrameEnd() {
  // The count starts at -1 here, so the first frame also takes this branch unless the engine's
  // count is itself -1. It drops the last scene's recorder and opens a new search window.
  if (engine().sceneLoadCount() != sceneLoads_) {
    sceneLoads_ = engine().sceneLoadCount();
    recorder_.reset();
    lookFrames_ = kLookFrames;
    written_ = false;
    // A race scene starts without a run of its own, recorded or not.
    if (engine().Find("MeterPanel")) lastRunId_ = 0;
  }
  // The search is limited to the first frames of a scene, so scenes without a recorder do not pay
  // for a lookup on every frame.
  if (!recorder_ && lookFrames_ > 0) {
    --lookFrames_;
    if (RaceRecorder* r = engine().FindObjectOfType<RaceRecorder>()) {
      recorder_ = r->handle<RaceRecorder>();
      written_ = false;
      lastRunId_ = 0;
    }
  }
  RaceRecorder* r = recorder_.get();
  // The tutorial race stops for its lessons, which its decisions do not hold: a re-run of it
  // would not be the race.
  if (!r || written_ || !r->launched() || MissionManager::RaceType == RaceTypes::FirstRun) return;
  // A replay is a run already kept.
  if (MissionManager::ReplayRunId != 0) return;
  // Kept as soon as the player is past the line, and completed with the rival's last shifts
  // once it is too: a player who leaves first still has the run.
  const RunTrace& t = r->trace();
  // Braking in the rival's last sample means that it too has crossed the line, so its list of
  // shifts is final.
  const bool complete = !t.rival.empty() && t.rival.back().braking;
  // A first version is already stored, and there is nothing to add until the rival is done.
  if (lastRunId_ > 0 && !complete) return;
  if (!PlayerFinish(t)) return;
  // Stays false after a write made while the rival is still racing, which lets one more write
  // through. If both cars are already past the line, a single write does it all.
  written_ = complete;
  Write(*r);
}

void RunLog::Write(const RaceRecorder& recorder) {
  RunRecord run;
  const DateTime now = WallClock::Shared().UtcNow();
  run.time = (now.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
  run.seed = seed;
  run.car = MissionManager::PlayerCarName;
  run.opponent = MissionManager::EnemyCarName;
  run.raceType = MissionManager::RaceType;
  run.won = MissionManager::isRaceWon;
  // OnFrameEnd calls this only once a finish exists. The fallback of 0 is the value RunsToPrune
  // treats as no finish.
  run.finish = PlayerFinish(recorder.trace()).value_or(0.0f);
  run.season = MissionManager::SelectedSeason;
  // Taken on the first write only. The second write reuses mission_, so changes to the mission
  // record between the two do not reach the stored mission.
  if (lastRunId_ == 0) {
    const Scene* scene = engine().activeScene();
    mission_ = MissionNow(scene ? scene->name() : std::string());
  }
  run.data = SaveRunData(recorder.setup(), recorder.script(), &mission_);
  PrefStore& prefs = engine().prefs();
  // Second write of the same race: the full record replaces the first under its old id, so the
  // race does not appear twice. The number of runs stays the same, so no pruning is needed.
  if (lastRunId_ > 0) {
    run.id = lastRunId_;
    prefs.ReplaceRun(std::move(run));
    return;
  }
  // lastRunId_ makes the next write a replacement; unsaved_ makes the BeginFrame hook log the run
  // once the store has no pending changes.
  lastRunId_ = unsaved_ = prefs.AddRun(std::move(run));
  // The ids are collected into a vector before the loop starts, so deleting runs does not disturb
  // the walk over the store's map.
  for (int64_t id : RunsToPrune(prefs.runs())) prefs.DeleteRun(id);
}

}  // namespace zr::analysis
