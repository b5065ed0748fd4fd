// The engine: scenes, the frame loop in its fixed order, time, routines, lookups and services.
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/store/pref_store.h"

namespace zr {


// A subsystem the engine owns (animation, widgets, triggers, audio...): created on first use
// with `Engine::Get<T>()`, it hooks itself into the frame phases it needs.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

enum class FramePhase {
  BeginFrame,   // before anything: clocks, device events
  Input,        // 1: input state and widget dispatch
  FixedStep,    // 3: after each fixed step's FixedUpdate (trigger overlaps)
  Animate,      // 6: animations advance and apply
  Render,       // 8
  EndFrame,     // 10: after the scene switch, before the store commit
};
inline constexpr size_t kFramePhaseCount = static_cast<size_t>(FramePhase::EndFrame) + 1;

struct EngineOptions {
  uint64_t seed = 1;
  std::unique_ptr<PrefStore> prefs;  // in-memory when null
  double frameSeconds = 1.0 / 60.0;  // length of a headless frame
  int asyncLoadFrames = 6;           // frames an asynchronous load spreads over
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  PrefStore& prefs() { return *prefs_; }

  // --- frames
  void Step();  // one headless frame
  void Step(double unscaledSeconds);
  void RunFrames(int frames);
  void RunFor(double gameSeconds);
  // Runs headless frames until `done` holds or `maxSeconds` of unscaled time pass; true if it held.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  double frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double s) { frameSeconds_ = s; }
  // The game time not yet taken by a fixed step: which frames the coming steps fall in. A replay
  // puts back the phase its race had, so its frames and steps interleave as the race's did.
  double fixedPhase() const { return fixedAccumulator_; }
  void SetFixedPhase(double seconds) {
    fixedAccumulator_ = seconds;
    time_.fixedTime = time_.time - seconds;
  }

  // --- app state
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Unloads everything and makes the saved state durable; the destructor calls it too.
  void Shutdown();

  // --- scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Names of the registered scenes, sorted.
  std::vector<std::string> RegisteredScenes() const;
  // Takes effect between frames (step 9); an unknown name is logged and changes nothing.
  void LoadScene(std::string_view name);
  std::shared_ptr<const AsyncLoad> LoadSceneAsync(std::string_view name);
  // The asynchronous load under way, or null.
  std::shared_ptr<const AsyncLoad> pendingLoad() const { return asyncLoad_; }
  // Loads at once, outside any frame: for start-up and tests.
  bool LoadSceneNow(std::string_view name);
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() const { return *persistent_; }
  int sceneLoadCount() const { return sceneLoads_; }
  void DontDestroyOnLoad(GameObject& object);
  // The object and its children leave at the end of the frame.
  void Destroy(GameObject& object);

  // --- lookups over every loaded scene in creation order. Find and FindWithTag prefer an active
  // object and fall back to an inactive one: a scene holds every car model tagged "Player", and
  // the one that counts is the one its activator switched on.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
      if (found || (!includeInactive && !o.activeInHierarchy())) return;
      found = o.GetComponent<T>();
    });
    return found;
  }
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // --- services
  template <class S> S& Get() {
    if (S* s = TryGet<S>()) return *s;
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    const size_t slot = ServiceSlot<S>();
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = made.get();
    services_.push_back(std::move(made));
    return ref;
  }
  // An index per service type, the same for every engine of the process: a lookup is one load,
  // where comparing type names cost a string compare per service (a good part of a headless frame).
  template <class S> S* TryGet() const {
    const size_t slot = ServiceSlot<S>();
    return slot < bySlot_.size() ? static_cast<S*>(bySlot_[slot]) : nullptr;
  }
  // The id lets a hook's owner take it away again (RemoveHook); ids are never reused.
  uint64_t AddHook(FramePhase phase, std::function<void()> hook);
  // Safe from inside a running hook; an unknown id does nothing.
  void RemoveHook(uint64_t id);
  size_t hookCount() const;

  // --- for components
  uint64_t StartRoutine(Component& owner, Routine routine);
  void StopRoutine(Component& owner, uint64_t id);
  void StopRoutines(Component& owner);
  size_t runningRoutines() const;
  // How many components each frame's Update, FixedUpdate and LateUpdate walks visit.
  struct PhaseVisits {
    size_t update = 0, fixedUpdate = 0, lateUpdate = 0;
  };
  PhaseVisits phaseVisits() const { return {updates_.size(), fixedUpdates_.size(), lateUpdates_.size()}; }

 private:
  friend class GameObject;
  friend class Scene;
  friend struct WaitForSeconds;
  friend struct WaitForSecondsRealtime;
  friend struct NextFrame;
  friend struct NextFixedStep;

  GameObject* FindFirst(const std::function<bool(const GameObject&)>& match) const;
  void RunHooks(FramePhase phase);
  void RunPendingStarts();
  void FixedSteps();
  void ResumeRoutines(bool fixedStep);
  void Resume(RoutineRecord& r);
  void PruneRoutines();
  void SwitchSceneIfRequested();
  void PerformLoad(const std::string& name);
  void FreeDestroyed();
  void Register(Component& c);
  void QueueStart(Component& c) { pendingStarts_.push_back(&c); }

  Time time_;
  Random random_;
  std::unique_ptr<PrefStore> prefs_;
  double frameSeconds_;
  int asyncLoadFrames_;
  double fixedAccumulator_ = 0.0;

  std::map<std::string, SceneBuilder, std::less<>> registry_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string requestedScene_;
  std::shared_ptr<AsyncLoad> asyncLoad_;
  int asyncFramesDone_ = 0;
  int sceneLoads_ = 0;
  bool destroyPending_ = false;

  // Per callback, the awoken components whose type overrides it, in the order they woke: each
  // phase visits the same components in the same order as a walk over all of them would.
  std::vector<Component*> updates_;
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> pauseListeners_;
  std::vector<Component*> pendingStarts_;
  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  uint64_t nextRoutineId_ = 1;
  bool routinesEnded_ = false;  // some routine finished or was stopped since the last prune
  uint64_t nextSerial_ = 1;

  template <class S> static size_t ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
  }
  static size_t NextServiceSlot();
  std::vector<std::unique_ptr<EngineService>> services_;  // in the order they were made
  std::vector<EngineService*> bySlot_;                    // by ServiceSlot; null for none
  // A deque: a hook may add hooks while its phase runs without moving the running one. A hook
  // removed while hooks run is marked (id 0) there and dropped once no phase is running.
  struct Hook {
    uint64_t id = 0;
    std::function<void()> fn;
  };
  std::array<std::deque<Hook>, kFramePhaseCount> hooks_;
  uint64_t nextHookId_ = 1;
  int runningHooks_ = 0;
  bool hooksRemoved_ = false;

  bool paused_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace zr
