/*
 * Runs the game frame by frame. Step advances the clocks, then runs hooks, pending starts, fixed
 * steps, updates, routines and late updates in a fixed order. Freeing destroyed objects and
 * switching to a requested scene wait until after rendering, when that frame's component loops are
 * over. The callback lists and routines hold raw pointers to components owned by the scenes, so
 * FreeDestroyed purges them before the scenes free anything.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>

#include "platform/clock/wall_clock.h"
#include "platform/core/log.h"
#include "platform/store/pref_store.h"

namespace zr {
namespace {

// Sums of frame times drift by a few ulps; a wait due "now" must not slip a frame.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

// asyncLoadFrames is raised to at least 1 because the progress of an async load divides by it.
// Without a given pref store, prefs go to a MemoryPrefStore.
Engine::Engine(EngineOptions options)
    : random_(options.seed),
      prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefStore>()),
      frameSeconds_(options.frameSeconds),
      asyncLoadFrames_(std::max(1, options.asyncLoadFrames)),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
  persistent_->live_ = true;
  // The callback captures this engine, so the destructor has to take it back.
  Log::SetClock([this] { return time_.time; });
}

// Counts for the whole process, not per engine, so no two calls get the same slot, even from
// different threads.
size_t Engine::NextServiceSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

Engine::~Engine() {
  Shutdown();
  // Services may hold components' registrations; the scenes are gone, so drop them newest first.
  // Each leaves the lookup before it goes, so the rest cannot reach it from their destructors.
  while (!services_.empty()) {
    std::unique_ptr<EngineService> last = std::move(services_.back());
    services_.pop_back();
    std::replace(bySlot_.begin(), bySlot_.end(), last.get(), static_cast<EngineService*>(nullptr));
    last.reset();
  }
  Log::SetClock({});
}

// The flag is set first, so a Step or Shutdown called while unloading returns at once. Routines
// and lists go before the scenes whose components they point to, and prefs are flushed last so
// that values stored while unloading are included.
void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (active_) active_->Unload();
  persistent_->Unload();
  routines_.clear();
  updates_.clear();
  fixedUpdates_.clear();
  lateUpdates_.clear();
  pauseListeners_.clear();
  pendingStarts_.clear();
  active_.reset();
  // An empty scene takes the old one's place because ForEachObject uses persistent_ without a null
  // check.
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  prefs_->Flush();
}

// ---------------------------------------------------------------- frames

void Engine::Step() { Step(frameSeconds_); }

// dt is in real seconds. timeScale affects time, deltaTime and, through it, the fixed steps; at a
// scale of 0 scaled waits stand still while unscaled time, realtime and the wall clock go on.
void Engine::Step(double dt) {
  if (shutDown_) return;
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.deltaTime = static_cast<float>(dt * time_.timeScale);
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup += dt;
  time_.time += dt * time_.timeScale;
  WallClock::Shared().Advance(dt);

  RunHooks(FramePhase::BeginFrame);
  RunHooks(FramePhase::Input);
  RunPendingStarts();
  FixedSteps();

  // Index loops: a callback may wake components, which join the end of the lists.
  for (size_t i = 0; i < updates_.size(); ++i) {
    Component* c = updates_[i];
    // A component woken during this loop gets its Start in the next frame's pass, so started_
    // keeps Update from coming before Start.
    if (c->live_ && c->started_) c->Update();
  }
  // Waits other than NextFixedStep are served here, so a routine sees the results of this frame's
  // Update but runs before its LateUpdate.
  ResumeRoutines(false);
  RunHooks(FramePhase::Animate);
  for (size_t i = 0; i < lateUpdates_.size(); ++i) {
    Component* c = lateUpdates_[i];
    if (c->live_ && c->started_) c->LateUpdate();
  }
  RunHooks(FramePhase::Render);
  if (destroyPending_) FreeDestroyed();
  SwitchSceneIfRequested();
  RunHooks(FramePhase::EndFrame);
  PruneRoutines();
  prefs_->Commit();
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::RunFor(double gameSeconds) {
  // Ten frames of 0.1 s sum to 0.9999999999999999, so without the epsilon a run of 1 s from zero
  // would take an eleventh. Unscaled time is the measure, so timeScale does not change the number
  // of frames.
  double end = time_.unscaledTime + gameSeconds - kTimeEpsilon;
  while (time_.unscaledTime < end && !quitRequested_) Step();
}

// The condition is tested before the time limit, so one that already holds runs no frame, and one
// met by the very last frame still counts as success.
bool Engine::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  double end = time_.unscaledTime + maxSeconds;
  while (!done()) {
    if (time_.unscaledTime >= end || quitRequested_) return false;
    Step();
  }
  return true;
}

void Engine::RunHooks(FramePhase phase) {
  std::deque<Hook>& list = hooks_[static_cast<size_t>(phase)];
  if (list.empty()) return;
  ++runningHooks_;
  // hooks_ holds deques, so a hook that adds another does not move its own running function. One
  // added to the same phase is reached in this same pass.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].id != 0) list[i].fn();
  --runningHooks_;
  // Passes can nest when a hook runs a frame itself. Erasing waits for the outermost pass, as an
  // inner one would shift entries under the outer loop.
  if (runningHooks_ > 0 || !hooksRemoved_) return;
  hooksRemoved_ = false;
  for (auto& l : hooks_) std::erase_if(l, [](const Hook& h) { return h.id == 0; });
}

uint64_t Engine::AddHook(FramePhase phase, std::function<void()> hook) {
  const uint64_t id = nextHookId_++;
  hooks_[static_cast<size_t>(phase)].push_back({id, std::move(hook)});
  return id;
}

void Engine::RemoveHook(uint64_t id) {
  for (auto& list : hooks_) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->id != id) continue;
      if (runningHooks_ > 0) {
        it->id = 0;  // the hook may be the one running: its function must outlive the call
        hooksRemoved_ = true;
      } else {
        list.erase(it);
      }
      return;
    }
  }
}

size_t Engine::hookCount() const {
  size_t n = 0;
  for (const auto& list : hooks_)
    n += static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const Hook& h) { return h.id != 0; }));
  return n;
}

void Engine::RunPendingStarts() {
  // Starts may enable further components; those start in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    // Cleared even when the component turns out not to be live, so that it can be queued again
    // later.
    c->startQueued_ = false;
    if (c->destroyed_ || c->started_) continue;
    if (!c->live_) continue;  // queued again at its next OnEnable
    // Set before the call, so a second entry for this component, should its Start cause one, is
    // skipped.
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.clear();
}

void Engine::FixedSteps() {
  // With a fixed step of 0.02 s, a frame of 0.05 s runs two steps and keeps 0.01 s for the next
  // frame.
  fixedAccumulator_ += static_cast<double>(time_.deltaTime);
  const double step = time_.fixedDeltaTime;
  float frameDelta = time_.deltaTime;
  // The epsilon can leave the accumulator a hair below zero, which later frames make up. A step of
  // zero would never drain it, hence the second test.
  while (fixedAccumulator_ + kTimeEpsilon >= step && step > 0.0) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    // Code in a fixed step reads its step length from deltaTime; the frame's own value is put back
    // after each step.
    time_.deltaTime = time_.fixedDeltaTime;
    for (size_t i = 0; i < fixedUpdates_.size(); ++i) {
      Component* c = fixedUpdates_[i];
      if (c->live_ && c->started_) c->FixedUpdate();
    }
    RunHooks(FramePhase::FixedStep);
    ResumeRoutines(true);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

// Callbacks run in the order of registration. Duplicates are not checked for, so a component must
// be registered once or it is visited twice a frame.
void Engine::Register(Component& c) {
  if (c.callbacks_ & Component::kUpdate) updates_.push_back(&c);
  if (c.callbacks_ & Component::kFixedUpdate) fixedUpdates_.push_back(&c);
  if (c.callbacks_ & Component::kLateUpdate) lateUpdates_.push_back(&c);
  if (c.callbacks_ & Component::kApplicationPause) pauseListeners_.push_back(&c);
}

// ---------------------------------------------------------------- routines

uint64_t Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return 0;
  auto record = std::make_unique<RoutineRecord>();
  RoutineRecord& r = *record;
  r.id = nextRoutineId_++;
  r.owner = &owner;
  r.engine = this;
  r.root = std::move(routine);
  // The promise keeps this address, so the records are held by unique_ptr and stay put when the
  // vector grows.
  r.root.handle().promise().record = &r;
  r.current = r.root.handle();
  routines_.push_back(std::move(record));
  // The first stretch of the routine runs at once, before the caller has the id.
  Resume(r);
  return r.id;
}

void Engine::Resume(RoutineRecord& r) {
  r.wait = WaitKind::None;
  // While this is set PruneRoutines keeps the record, so a routine that stops itself does not have
  // its coroutine destroyed under it; it runs on to its next suspension.
  r.running = true;
  r.current.resume();
  r.running = false;
  if (r.finished) routinesEnded_ = true;
}

void Engine::ResumeRoutines(bool fixedStep) {
  const int64_t frame = time_.frameCount;
  // Index loop: resumed routines may start others, which wait for a later frame.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineRecord& r = *routines_[i];
    if (r.finished || r.stopped) continue;
    bool due = false;
    switch (r.wait) {
      case WaitKind::NextFixedStep: due = fixedStep; break;
      // The frame must be later than sinceFrame, for the timed waits below as well, so even a wait
      // of zero seconds is not served within that same frame.
      case WaitKind::NextFrame: due = !fixedStep && frame > r.sinceFrame; break;
      case WaitKind::ScaledSeconds:
        due = !fixedStep && frame > r.sinceFrame && time_.time + kTimeEpsilon >= r.until;
        break;
      case WaitKind::RealSeconds:
        due = !fixedStep && frame > r.sinceFrame && time_.realtimeSinceStartup + kTimeEpsilon >= r.until;
        break;
      case WaitKind::None: break;
    }
    if (due) Resume(*routines_[i]);
  }
  PruneRoutines();
}

void Engine::PruneRoutines() {
  if (!routinesEnded_) return;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) {
    return (r->finished || r->stopped) && !r->running;
  });
  // One that ended while running goes at a later prune.
  routinesEnded_ = std::any_of(routines_.begin(), routines_.end(),
                               [](const std::unique_ptr<RoutineRecord>& r) { return r->finished || r->stopped; });
}

// Both id and owner must match, so a component cannot stop another's routine. An unknown id does
// nothing.
void Engine::StopRoutine(Component& owner, uint64_t id) {
  for (auto& r : routines_)
    if (r->id == id && r->owner == &owner) r->stopped = routinesEnded_ = true;
  PruneRoutines();
}

void Engine::StopRoutines(Component& owner) {
  bool any = false;
  for (auto& r : routines_)
    if (r->owner == &owner && !r->stopped) r->stopped = any = true;
  if (any) {
    routinesEnded_ = true;
    PruneRoutines();
  }
}

size_t Engine::runningRoutines() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](auto& r) { return !r->finished && !r->stopped; }));
}

// ---------------------------------------------------------------- app state

void Engine::SetApplicationPaused(bool paused) {
  // A repeated report of the same state is dropped, so listeners hear only changes.
  if (paused_ == paused) return;
  paused_ = paused;
  for (size_t i = 0; i < pauseListeners_.size(); ++i) {
    Component* c = pauseListeners_[i];
    // Only live_ is tested, so a component can hear of a pause before its Start.
    if (c->live_) c->OnApplicationPause(paused);
  }
  // The phone may never resume us: make what we have durable now.
  if (paused) prefs_->Flush();
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) { registry_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return registry_.find(name) != registry_.end(); }

std::vector<std::string> Engine::RegisteredScenes() const {
  std::vector<std::string> names;
  for (const auto& entry : registry_) names.push_back(entry.first);
  return names;
}

void Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered; staying in '", active_ ? active_->name() : "", "'");
    return;
  }
  requestedScene_ = std::string(name);
  // The last request wins: this one drops a pending async load, as LoadSceneAsync drops a pending
  // LoadScene.
  asyncLoad_.reset();
}

std::shared_ptr<const AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
  auto load = std::make_shared<AsyncLoad>();
  load->sceneName = std::string(name);
  // An unknown name still yields a handle, not null, but queues no load and leaves an earlier
  // request standing.
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered; staying in '", active_ ? active_->name() : "", "'");
    return load;
  }
  asyncLoad_ = load;
  asyncFramesDone_ = 0;
  requestedScene_.clear();
  return load;
}

// Switches inside the call instead of late in the frame: the old scene and its objects are gone on
// return, so the caller must not keep pointers into it.
bool Engine::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered");
    return false;
  }
  PerformLoad(std::string(name));
  return true;
}

void Engine::SwitchSceneIfRequested() {
  if (!requestedScene_.empty()) {
    std::string name = std::move(requestedScene_);
    // A moved-from string has no promised content, so it is cleared explicitly. Doing this before
    // PerformLoad lets a scene request made by the builder stand for the next frame.
    requestedScene_.clear();
    PerformLoad(name);
    return;
  }
  if (!asyncLoad_) return;
  // Builders are quick; the load is spread over a few frames so loaders show their progress.
  std::shared_ptr<AsyncLoad> load = asyncLoad_;
  ++asyncFramesDone_;
  // Spread over 3 frames this reads 0.3, 0.6, 0.9. While allowSceneActivation is false the frame
  // count keeps growing and the cap holds progress at 0.9.
  load->progress = std::min(0.9f, 0.9f * static_cast<float>(asyncFramesDone_) / static_cast<float>(asyncLoadFrames_));
  if (asyncFramesDone_ < asyncLoadFrames_ || !load->allowSceneActivation) return;
  // Let go before the switch, so an async load begun by the new scene's builder is not wiped
  // afterwards; the local pointer keeps this one alive.
  asyncLoad_.reset();
  PerformLoad(load->sceneName);
  load->progress = 1.0f;
  load->isDone = true;
}

void Engine::PerformLoad(const std::string& name) {
  auto it = registry_.find(name);
  if (it == registry_.end()) return;
  if (active_) {
    active_->Unload();
    // The engine's lists must let go of the old components while these still exist, before the
    // reset below frees their scene.
    FreeDestroyed();
    active_.reset();
  }
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [](Component* c) { return c->destroyed_; }),
                       pendingStarts_.end());
  active_ = std::make_unique<Scene>(*this, name);
  ++sceneLoads_;
  Log::Info("scene '", name, "' loaded");
  // active_ already points to the new scene here, so lookups made by the builder search it.
  // Activation follows once the builder is done.
  it->second(*active_);
  active_->Activate();
}

// Works on the root, so passing a child moves its parents and siblings too. A tree that is already
// persistent is left alone.
void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = *object.root();
  Scene& from = root.scene();
  if (&from == persistent_.get()) return;
  // The whole tree moves, keeping creation order.
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    tree.push_back(&o);
    for (GameObject* c : o.children_) collect(*c);
  };
  collect(root);
  // Collecting parents first can break creation order: a parent with serial 5 and a child with
  // serial 3 are collected 5, 3 but must be adopted 3, 5.
  std::sort(tree.begin(), tree.end(), [](GameObject* a, GameObject* b) { return a->serial_ < b->serial_; });
  for (GameObject* o : tree) persistent_->Adopt(from.Release(o));
}

// Deactivates and detaches the object now and marks its whole subtree, which hides it from lookups
// at once. OnDestroy and the freeing wait for FreeDestroyed, so the callback that asked for this
// can finish on a valid object.
void Engine::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  if (object.parent_) {
    bool active = object.activeInHierarchy();
    if (active) object.DeactivateTree();
    std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
  } else {
    object.DeactivateTree();
  }
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyed_ = true;
    for (GameObject* c : o.children_) mark(*c);
  };
  mark(object);
  destroyPending_ = true;
}

// The order matters: OnDestroy first, while the objects are whole, then routines and lists, whose
// entries point to the components, and the objects themselves last.
void Engine::FreeDestroyed() {
  auto finish = [&](Scene& s) {
    // Index loop: an OnDestroy may build a first-activated object's children.
    for (size_t i = 0; i < s.objects_.size(); ++i) {
      GameObject* o = s.objects_[i].get();
      if (!o->destroyed_) continue;
      for (auto& c : o->components_) {
        // A component that never had its Awake gets no OnDestroy. The mark is set before the call,
        // so the callback is not delivered twice.
        if (c->awoken_ && !c->destroyed_) {
          c->destroyed_ = true;
          c->OnDestroy();
        }
        c->destroyed_ = true;
      }
    }
  };
  // Only the OnDestroy scan depends on the flag. The purging below runs regardless, since
  // PerformLoad also calls this right after an Unload.
  if (destroyPending_) {
    if (active_) finish(*active_);
    finish(*persistent_);
  }
  for (auto& r : routines_)
    if (r->owner->destroyed_) r->stopped = routinesEnded_ = true;
  PruneRoutines();
  auto gone = [](Component* c) { return c->destroyed_; };
  // The test reads each component, so it has to run before the scenes free them.
  std::erase_if(updates_, gone);
  std::erase_if(fixedUpdates_, gone);
  std::erase_if(lateUpdates_, gone);
  std::erase_if(pauseListeners_, gone);
  std::erase_if(pendingStarts_, [](Component* c) { return c->destroyed_; });
  if (active_) active_->FreeDestroyed();
  persistent_->FreeDestroyed();
  destroyPending_ = false;
}

// ---------------------------------------------------------------- lookups

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  // Index loops: `fn` may activate an object whose children are built then.
  for (size_t i = 0; i < persistent_->objects_.size(); ++i)
    if (!persistent_->objects_[i]->destroyed_) fn(*persistent_->objects_[i]);
  if (!active_) return;
  for (size_t i = 0; i < active_->objects_.size(); ++i)
    if (!active_->objects_[i]->destroyed_) fn(*active_->objects_[i]);
}

// An active match in either scene beats an inactive one, and the persistent scene is searched
// first. The first inactive match is the fallback, and null means there was none.
GameObject* Engine::FindFirst(const std::function<bool(const GameObject&)>& match) const {
  GameObject* inactive = nullptr;
  for (const Scene* scene : {persistent_.get(), active_.get()}) {
    if (!scene) continue;
    for (const auto& o : scene->objects_) {
      if (o->destroyed_ || !match(*o)) continue;
      if (o->activeInHierarchy()) return o.get();
      if (!inactive) inactive = o.get();
    }
  }
  return inactive;
}

GameObject* Engine::Find(std::string_view name) const {
  return FindFirst([&](const GameObject& o) { return o.name() == name; });
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  return FindFirst([&](const GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  // Inactive objects are included, since ForEachObject skips only destroyed ones; persistent
  // objects come first.
  ForEachObject([&](GameObject& o) {
    if (o.tag() == tag) out.push_back(&o);
  });
  return out;
}

}  // namespace zr
