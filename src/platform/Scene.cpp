/*
 * Owns a tree of game objects and moves it forward one Tick at a time, calling component hooks,
 * systems and coroutine sequences in a fixed order. A component passes from OnCreate to OnEnable
 * to the hook lists and the start queue, and RunHook calls it only once it has started. Code run
 * by a hook may create or destroy objects, so the passes hold handles, take a count up front or
 * leave null slots instead of erasing. Clean-up happens at set points: ResumeSequences sweeps
 * ended sequences, while the end of Tick flushes deferred destruction and then compacts dirty hook
 * lists. The componentsFreed_ counter ties these together by telling RunHook when stored component
 * addresses may no longer be used directly.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace engine {

namespace {
constexpr size_t kHookListSlack = 64;  // entries a hook list may keep spare however few it holds

// Returned by reference so callers can assign it. It is null until a scene is made, and again once
// the active scene is destroyed; an older scene is not put back by itself.
Scene*& activeScene() {
  static Scene* s = nullptr;
  return s;
}
}  // namespace

// One started sequence and the sequences it is waiting on. It has no destructor to free the
// coroutine frames, so DestroyFrames must run before it is dropped with frames still on the stack.
struct Scene::Running {
  SequenceId id = 0;
  Handle<Component> owner;
  std::vector<Sequence::Handle> stack;  // the innermost nested sequence is on top
  // Set while Advance is resuming a frame. A stop request that arrives then only sets
  // stopRequested, because a coroutine frame must not be destroyed while it is running.
  bool executing = false;
  bool stopRequested = false;

  // Frees from the innermost frame outwards, the way nested calls unwind. Calling it on an empty
  // stack does nothing.
  void DestroyFrames() {
    while (!stack.empty()) {
      stack.back().destroy();
      stack.pop_back();
    }
  }
};

Scene::Scene(std::string name) : name_(std::move(name)) { MakeActive(); }

// Objects go first because DestroyNow still reports each one to the systems and stops sequences
// through sequences_. DestroyNow unlinks the root it is given, which is what shortens roots_ on
// each turn of the loop.
Scene::~Scene() {
  tearingDown_ = true;
  while (!roots_.empty()) DestroyNow(roots_.back());
  for (auto& r : sequences_)
    if (r) r->DestroyFrames();
  sequences_.clear();
  systems_.clear();
  if (activeScene() == this) activeScene() = nullptr;
}

Scene* Scene::Active() { return activeScene(); }
void Scene::MakeActive() { activeScene() = this; }

void Scene::Register(GameObject* go) {
  // The index of the slot the object is about to fill. DestroyNow relies on it to remove the
  // object without a search.
  go->sceneIndex_ = static_cast<uint32_t>(objects_.size());
  objects_.emplace_back(go);
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto* go = new GameObject(*this, std::move(name));
  Register(go);
  go->live_ = true;
  go->SetParentInternal(parent, -1);
  return go;
}

// Splits at the first slash: "a/b/c" looks for root "a" and asks it for child "b/c". The first
// root with a matching name decides the result, so a later root of the same name is not tried even
// when the child is not found.
GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_)
    if (r->name == first) return slash == std::string_view::npos ? r : r->FindChild(path.substr(slash + 1));
  return nullptr;
}

// ---- component lifecycle ------------------------------------------------------------------

void Scene::ComponentAttached(Component& c) {
  if (c.gameObject().activeInHierarchy()) ComponentBecameActive(c);
}

// Runs whatever activation steps the component has not had yet, so a repeated call does no harm:
// created_ lets OnCreate run once, enabledCalled_ pairs each OnEnable with one OnDisable.
void Scene::ComponentBecameActive(Component& c) {
  GameObject& go = c.gameObject();
  if (!go.activeInHierarchy() || c.destroying_) return;
  Handle<Component> self(&c);
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
    // The handle is tested first because the object may have gone along with the component, and
    // then go must not be read.
    if (!self || !go.activeInHierarchy()) return;  // it deactivated or destroyed itself
  }
  if (!c.enabled_ || c.enabledCalled_) return;
  c.enabledCalled_ = true;
  c.OnEnable();
  if (!self) return;
  ListHooks(c);
  if (!c.started_) QueueStart(c);
}

// The hookListed_ bit prevents double entries. A component disabled and enabled again before the
// lists are compacted still has its old entry, so it is not added twice and does not run twice per
// frame.
void Scene::ListHooks(Component& c) {
  const uint16_t skip = c.unusedHooks_ | c.sleepingHooks_;
  auto list = [&](HookList& l, uint8_t bit) {
    if (!(c.hookListed_ & bit) && !(skip & bit)) {
      c.hookListed_ |= bit;
      l.entries.push_back({&c, Handle<Component>(&c)});
    }
  };
  list(physicsHooks_, Component::kHookPhysicsStep);
  list(frameHooks_, Component::kHookFrame);
  list(afterFrameHooks_, Component::kHookAfterFrame);
  list(drawHooks_, Component::kHookBeforeDraw);
}

void Scene::ComponentBecameInactive(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    hooksDirty_ = true;  // it leaves the hook lists until it is enabled again
    c.OnDisable();
  }
  // A disabled component keeps its sequences; a deactivated object loses them.
  if (!c.gameObject().activeInHierarchy()) StopSequencesOf(c);
}

// The flag keeps a component to one entry in the queue however often it is enabled before its
// start runs.
void Scene::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.emplace_back(&c);
}

// Each batch is moved out first, since OnStart may queue more components and grow pendingStart_.
// The outer loop goes on until the queue is empty, so those also start in this call.
void Scene::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& h : batch) {
      Component* c = h.Get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when it wakes
      c->started_ = true;
      c->OnStart();
    }
  }
}

// Marks the whole tree live and gathers its components before running any hook, parents ahead of
// children. Handles are gathered because one component's OnCreate or OnEnable may destroy another
// that is still to come.
void Scene::MakeLive(GameObject& root) {
  std::vector<GameObject*> order;
  auto collect = [&](auto& self, GameObject* go) -> void {
    go->live_ = true;
    order.push_back(go);
    for (GameObject* c : go->children_) self(self, c);
  };
  collect(collect, &root);
  std::vector<Handle<Component>> comps;
  for (GameObject* go : order)
    for (auto& c : go->components_) comps.emplace_back(c.get());
  for (auto& h : comps)
    if (Component* c = h.Get()) ComponentBecameActive(*c);
}

// ---- the loop ------------------------------------------------------------------------------

template <class Fn>
void Scene::RunHook(HookList& list, uint8_t bit, Fn&& fn) {
  // Entries are reached by index on each turn, since a hook may enable components and make the
  // vector reallocate. Nothing is erased here; stale entries are skipped and hooksDirty_ leaves
  // them to CompactHookLists.
  std::vector<HookEntry>& entries = list.entries;
  const size_t n = entries.size();  // components listed during the hook wait for their start
  constexpr size_t kAhead = 4;      // components sit all over the heap: ask for them early
  for (size_t i = 0; i < n; ++i) {
    // Checked again each time round: a hook may free components (DestroyImmediate).
    const bool trusted = list.cleanAt == componentsFreed_;
    if (i + kAhead < n) {
      const HookEntry& ahead = entries[i + kAhead];
      if (Component* next = trusted ? ahead.component : ahead.handle.Get()) __builtin_prefetch(next);
    }
    Component* c = trusted ? entries[i].component : entries[i].handle.Get();
    if (!c) {
      hooksDirty_ = true;
      continue;
    }
    // enabledCalled_ is cleared whenever it or its object stops being active and enabled.
    if (!c->started_ || !c->enabledCalled_ || c->destroying_) continue;
    if ((c->unusedHooks_ | c->sleepingHooks_) & bit) {
      hooksDirty_ = true;
      continue;
    }
    fn(c);
    // The hook itself may have set its unused or sleeping bit, so the entry can go at the end of
    // this frame.
    if ((c->unusedHooks_ | c->sleepingHooks_) & bit) hooksDirty_ = true;
  }
}

// Must not run while RunHook is walking a list, as erasing shifts the entries; Tick calls it after
// the last hook. The remaining entries keep their order.
void Scene::CompactHookLists() {
  auto compact = [this](HookList& l, uint8_t bit) {
    std::erase_if(l.entries, [bit](const HookEntry& e) {
      Component* c = e.handle.Get();
      if (!c) return true;
      if (!((c->unusedHooks_ | c->sleepingHooks_) & bit) && c->enabledCalled_ && !c->destroying_)
        return false;
      // Clearing the bit lets ListHooks add the component again when it wakes or is enabled.
      c->hookListed_ &= static_cast<uint8_t>(~bit);
      return true;
    });
    // A crowd that fell asleep or went leaves a list a fraction of what it once held: give the
    // rest back (the quarter keeps a list that swings up and down from copying every frame).
    if (l.entries.capacity() > kHookListSlack && l.entries.size() < l.entries.capacity() / 4)
      l.entries.shrink_to_fit();
    // Every entry left was just found alive through its handle, so RunHook may use the plain
    // addresses until componentsFreed_ moves again.
    l.cleanAt = componentsFreed_;
  };
  compact(physicsHooks_, Component::kHookPhysicsStep);
  compact(frameHooks_, Component::kHookFrame);
  compact(afterFrameHooks_, Component::kHookAfterFrame);
  compact(drawHooks_, Component::kHookBeforeDraw);
  hooksDirty_ = false;
}

size_t Scene::hookEntriesHeld() const {
  return physicsHooks_.entries.capacity() + frameHooks_.entries.capacity() +
         afterFrameHooks_.entries.capacity() + drawHooks_.entries.capacity();
}

void Scene::Tick(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  Time& t = time_;
  t.realtimeSinceStartup += realSeconds;
  // Only game time is capped. With realSeconds 1.0, maximumDeltaTime 0.1 and timeScale 0.5,
  // realtimeSinceStartup gains 1.0, unscaledTime 0.1 and time 0.05.
  float unscaled = static_cast<float>(std::min<double>(realSeconds, t.maximumDeltaTime));
  float dt = unscaled * t.timeScale;
  t.unscaledDeltaTime = unscaled;
  t.unscaledTime += unscaled;
  t.deltaTime = dt;
  t.smoothDeltaTime = t.frameCount == 0 ? dt : t.smoothDeltaTime * 0.8f + dt * 0.2f;
  t.time += dt;
  t.timeSinceLevelLoad += dt;

  // Systems are walked by index here and below because System<S>() may append to systems_ during a
  // call, which would invalidate iterators.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
  RunPendingStarts();

  // A fixed step of zero or less turns physics off; without this test the loop below would not
  // end. With a step of 0.02 and dt 0.05 from an empty accumulator, two steps run, 0.01 is left
  // over and interpolation becomes 0.5.
  if (t.fixedDeltaTime > 0) {
    accumulator_ += dt;
    // A hair of slack so 0.02 s frames do not skip a step to rounding.
    while (accumulator_ + 1e-7 >= t.fixedDeltaTime) {
      t.inPhysicsStep = true;
      // Hooks and sequences that read deltaTime during a step see the fixed step; the frame's own
      // value is put back after the loop.
      t.deltaTime = t.fixedDeltaTime;
      RunHook(physicsHooks_, Component::kHookPhysicsStep, [](Component* c) { c->OnPhysicsStep(); });
      for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(t.fixedDeltaTime);
      ResumeSequences(WaitKind::PhysicsStep);
      accumulator_ -= t.fixedDeltaTime;
      t.fixedTime += t.fixedDeltaTime;
      t.inPhysicsStep = false;
    }
    // The slack can let the last step take slightly more than was there, leaving a tiny negative
    // remainder.
    if (accumulator_ < 0) accumulator_ = 0;
    t.deltaTime = dt;
    t.interpolation = static_cast<float>(std::clamp(accumulator_ / t.fixedDeltaTime, 0.0, 1.0));
  }

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeFrame();
  RunHook(frameHooks_, Component::kHookFrame, [](Component* c) { c->OnFrame(); });
  ResumeSequences(WaitKind::NextFrame);
  RunHook(afterFrameHooks_, Component::kHookAfterFrame, [](Component* c) { c->OnAfterFrame(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFrame();
  RunHook(drawHooks_, Component::kHookBeforeDraw, [](Component* c) { c->OnBeforeDraw(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw();
  ResumeSequences(WaitKind::EndOfFrame);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
  FlushDestroyed();
  // Comes after FlushDestroyed, which dirties the lists itself, so the next frame starts with
  // lists free of dead entries.
  if (hooksDirty_) CompactHookLists();
  ++t.frameCount;
}

void Scene::RunFrames(int frames, double realSecondsPerFrame) {
  for (int i = 0; i < frames; ++i) Tick(realSecondsPerFrame);
}

void Scene::RunSeconds(double seconds, double realSecondsPerFrame) {
  // Rounds up to whole frames: 0.05 s at 0.02 s per frame gives 3. The small subtraction keeps a
  // quotient a hair above a whole number, such as 60, from costing an extra frame.
  int frames = static_cast<int>(std::ceil(seconds / realSecondsPerFrame - 1e-9));
  RunFrames(frames, realSecondsPerFrame);
}

// ---- sequences -----------------------------------------------------------------------------

SequenceId Scene::StartSequence(Component& owner, Sequence sequence) {
  // Ids start at 1, so 0 means nothing was started, and passing it to StopSequence matches
  // nothing.
  if (!sequence.valid()) return 0;
  auto r = std::make_unique<Running>();
  r->id = nextSequence_++;
  r->owner = &owner;
  r->stack.push_back(sequence.Release());
  // The Running object stays at this address even if the sequence starts others and sequences_
  // reallocates.
  Running* raw = r.get();
  sequences_.push_back(std::move(r));
  SequenceId id = raw->id;
  // Like a direct call, a sequence runs at once up to its first wait.
  if (!Advance(*raw)) {
    // The slot is emptied, not erased, because ResumeSequences may be walking sequences_ by index
    // further up the call stack. The id is still returned for a sequence that has already
    // finished.
    for (auto& s : sequences_)
      if (s.get() == raw) s.reset();
  }
  return id;
}

// Resumes the innermost frame until the sequence reaches a real wait, ends or is stopped. Returns
// false once all frames are destroyed, and the caller must then drop the Running.
bool Scene::Advance(Running& r) {
  r.executing = true;
  bool alive = true;
  while (true) {
    if (r.stopRequested) {
      alive = false;
      break;
    }
    Sequence::Handle top = r.stack.back();
    top.resume();
    if (r.stopRequested) {
      alive = false;
      break;
    }
    if (top.done()) {
      top.destroy();
      r.stack.pop_back();
      if (r.stack.empty()) {
        alive = false;
        break;
      }
      r.stack.back().promise().wait = WaitKind::None;
      continue;  // the outer sequence goes on at once
    }
    auto& p = top.promise();
    if (p.wait == WaitKind::Child) {
      // The child's frame now belongs to this stack, and the next turn of the loop runs it at
      // once. The parent resumes when the child is done and popped.
      r.stack.push_back(p.child);
      p.child = {};
      continue;
    }
    // The delay becomes a deadline when the wait begins: 2 seconds asked for at time 10 gives
    // wakeAt 12. Seconds follows scaled time and stands still at timeScale 0, while RealSeconds
    // keeps running.
    if (p.wait == WaitKind::Seconds) p.wakeAt = time_.time + p.duration;
    if (p.wait == WaitKind::RealSeconds) p.wakeAt = time_.realtimeSinceStartup + p.duration;
    if (p.wait == WaitKind::None) continue;
    break;
  }
  r.executing = false;
  if (!alive) r.DestroyFrames();
  return alive;
}

void Scene::ResumeSequences(WaitKind phase) {
  // Sequences started during this pass lie beyond n and are first looked at in a later pass, so a
  // new one waiting for the next frame does not wake in the same frame.
  const size_t n = sequences_.size();
  bool removed = false;
  for (size_t i = 0; i < n; ++i) {
    Running* r = sequences_[i].get();
    if (!r) {
      removed = true;
      continue;
    }
    // A sequence does not outlive its owner: once the handle is dead, its frames are destroyed
    // without being resumed.
    if (r->stopRequested || !r->owner) {
      r->DestroyFrames();
      sequences_[i].reset();
      removed = true;
      continue;
    }
    const auto& p = r->stack.back().promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::NextFrame:
        ready = phase == WaitKind::NextFrame;
        break;
      case WaitKind::EndOfFrame:
        ready = phase == WaitKind::EndOfFrame;
        break;
      case WaitKind::PhysicsStep:
        ready = phase == WaitKind::PhysicsStep;
        break;
      case WaitKind::Seconds:
        ready = phase == WaitKind::NextFrame && time_.time + 1e-6 >= p.wakeAt;
        break;
      case WaitKind::RealSeconds:
        ready = phase == WaitKind::NextFrame && time_.realtimeSinceStartup + 1e-6 >= p.wakeAt;
        break;
      case WaitKind::Until:
        // The condition is evaluated only in the NextFrame pass, thus at most once per frame for
        // each wait. An empty condition counts as met.
        ready = phase == WaitKind::NextFrame && (!p.until || p.until());
        break;
      default:
        ready = true;
        break;
    }
    if (!ready) continue;
    if (!Advance(*r)) {
      sequences_[i].reset();
      removed = true;
    }
  }
  // Erasing waits until the walk is over, so the indices stay valid while sequences end or stop
  // one another.
  if (removed) std::erase_if(sequences_, [](const std::unique_ptr<Running>& r) { return !r; });
}

// A sequence that stops itself, or is stopped by code it calls, is only marked; Advance destroys
// its frames when control comes back. Others are destroyed here, leaving a null slot for
// ResumeSequences to sweep.
void Scene::StopSequence(SequenceId id) {
  for (auto& r : sequences_) {
    if (!r || r->id != id) continue;
    r->stopRequested = true;
    if (!r->executing) {
      r->DestroyFrames();
      r.reset();
    }
  }
}

void Scene::StopSequencesOf(const Component& owner) {
  for (auto& r : sequences_) {
    if (!r || r->owner.Get() != &owner) continue;
    r->stopRequested = true;
    if (!r->executing) {
      r->DestroyFrames();
      r.reset();
    }
  }
}

size_t Scene::runningSequences() const {
  size_t n = 0;
  for (auto& r : sequences_)
    if (r && !r->stopRequested) ++n;
  return n;
}

// ---- destruction ---------------------------------------------------------------------------

void Scene::Destroy(GameObject* go) {
  if (!go || go->destroying_) return;
  pendingDestroyObjects_.emplace_back(go);
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroying_) return;
  pendingDestroyComponents_.emplace_back(c);
}

void Scene::DestroyImmediate(GameObject* go) {
  if (go) DestroyNow(go);
}

void Scene::DestroyImmediate(Component* c) {
  if (c) DestroyComponentNow(c);
}

void Scene::FlushDestroyed() {
  // OnDisable and OnDestroyed may ask for more destruction, so this repeats until both queues are
  // empty. Each queue is moved out before it is walked, as those hooks may add to it.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& h : comps)
      if (Component* c = h.Get()) DestroyComponentNow(c);
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (auto& h : objs)
      if (GameObject* go = h.Get()) DestroyNow(go);
  }
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  Handle<Component> h(c);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  c->destroying_ = true;
  StopSequencesOf(*c);
  if (c->created_) c->OnDestroyed();
  // OnDestroyed may have led to the component being freed already; c is read again below.
  if (!h) return;
  auto& list = c->gameObject_->components_;
  c->gameObject_->eventsKnown_ = false;
  // Must move before the component is freed: a RunHook under way then stops using plain addresses
  // and goes through the handles.
  ++componentsFreed_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Taken out of the list before it is freed, so the component's destructor runs when the
    // object's list no longer contains it.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
  }
  hooksDirty_ = true;
}

// Works in passes over the whole tree: mark everything, disable everything, run the destroyed
// hooks, then free. Each OnDisable or OnDestroyed thus finds the other objects of the tree still
// allocated.
void Scene::DestroyNow(GameObject* go) {
  if (go->destroying_) return;
  std::vector<GameObject*> tree;
  auto collect = [&](auto& self, GameObject* o) -> void {
    // Marking the subtree first makes requests from the hooks to destroy any of these objects
    // again return early.
    o->destroying_ = true;
    tree.push_back(o);
    for (GameObject* c : o->children_) self(self, c);
  };
  collect(collect, go);
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      c->destroying_ = true;
      StopSequencesOf(*c);
      if (c->created_) c->OnDestroyed();
    }
    for (auto& s : systems_) s->ObjectDestroyed(*o);
  }
  Unlink(go);
  ++componentsFreed_;
  // Children go before their parents so nothing points upwards at a freed object.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    // Components are freed while their object still exists, so their destructors run before the
    // object's own memory goes.
    o->components_.clear();
    size_t index = o->sceneIndex_;
    // Fills the gap with the last object instead of shifting the rest. Removing index 1 of 5 moves
    // the object at 4 into slot 1 and sets its sceneIndex_ to 1, so the order of objects_ is not
    // kept.
    if (index + 1 != objects_.size()) {
      std::swap(objects_[index], objects_.back());
      objects_[index]->sceneIndex_ = static_cast<uint32_t>(index);
    }
    objects_.pop_back();  // deletes o
  }
  hooksDirty_ = true;
}

// Detaches only the top of the tree; its descendants stay linked to it. Siblings or roots keep
// their order.
void Scene::Unlink(GameObject* go) {
  auto& list = go->parent_ ? go->parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), go), list.end());
  go->parent_ = nullptr;
}

}  // namespace engine
