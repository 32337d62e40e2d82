#pragma once
// A scene owns every object in it and runs the loop. One frame (Tick) is:
//   0. the systems' frame start (input);
//   1. before-first-frame hooks of components added since the last frame;
//   2. zero or more physics steps at the fixed step of scaled time: physics-step hooks, the
//      systems' physics (bodies, contacts, joints), then sequences waiting for a step;
//   3. frame: systems' input, frame hooks, then sequences waiting for a frame or for time;
//   4. after-frame hooks; 5. before-draw hooks, then the systems draw;
//   6. end of frame: sequences waiting for it, then deferred destruction.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/TypeKey.h"

namespace engine {

struct Template;

// Engine services attached to a scene (physics world, renderer, input, sound).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // At the very start of a frame, before its physics steps (input is read here, so the steps
  // see this frame's pointer).
  virtual void BeginFrame() {}
  virtual void BeforeFrame() {}
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void AfterFrame() {}
  virtual void Draw() {}
  virtual void EndOfFrame() {}
  // Called for every object that is about to go, while it is still whole.
  virtual void ObjectDestroyed(GameObject&) {}
};

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game is playing; the newest scene unless set otherwise.
  static Scene* Active();
  void MakeActive();

  const std::string& name() const { return name_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds a template's object tree; creation hooks run once the whole tree exists.
  GameObject* Instantiate(const Template& tmpl, Vec3 position, float rotation, GameObject* parent = nullptr);
  GameObject* Instantiate(const Template& tmpl) ;
  // Clones a live object (its members through the member lists) the same way.
  GameObject* Instantiate(GameObject& original, Vec3 position, float rotation, GameObject* parent = nullptr);

  // Deferred to the end of the frame. Immediate destruction runs the destroyed hooks now.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);

  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }
  GameObject* Find(std::string_view name) const;  // a root by name, or a path
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* r : roots_) r->GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // One frame of the loop, given the real time since the last one.
  void Tick(double realSeconds);
  void RunFrames(int frames, double realSecondsPerFrame = 1.0 / 60.0);
  void RunSeconds(double seconds, double realSecondsPerFrame = 1.0 / 60.0);

  // Systems are made on first use and live as long as the scene.
  template <class S>
  S& System() {
    for (auto& s : systems_)
      if (auto* typed = dynamic_cast<S*>(s.get())) return *typed;
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    for (auto& s : systems_)
      if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
    return nullptr;
  }

  // Services: what the game would otherwise reach through a process-wide "main" instance (the
  // world registry, the selection, the camera controller) is found by type through the scene.
  // The newest one added is the one found; when it goes, the newest of those still here is.
  // A service that is an Object reads as gone once destroyed, even before it is removed.
  template <class T>
  void AddService(T& service) {
    ServiceEntry e{KeyOf<T>(), &service, {}};
    if constexpr (std::is_base_of_v<Object, T>) e.owner = Handle<Object>(&service);
    services_.push_back(e);
  }
  template <class T>
  void RemoveService(const T& service) {
    for (auto it = services_.rbegin(); it != services_.rend(); ++it)
      if (it->key == KeyOf<T>() && it->service == &service) {
        services_.erase(std::next(it).base());
        return;
      }
  }
  template <class T>
  T* Service() const {
    for (auto it = services_.rbegin(); it != services_.rend(); ++it)
      if (it->key == KeyOf<T>() && !it->owner.Expired()) return static_cast<T*>(it->service);
    return nullptr;
  }

  // Moves on before any component is freed: pointers to components looked up while it reads
  // the same still hold.
  uint64_t componentsFreed() const { return componentsFreed_; }

  // The scene's random stream, seeded once: whatever plays out in this scene draws from it, so
  // the same script with the same seed replays bit for bit.
  Random& random() { return random_; }

  // Room the frame hook lists hold, in entries, spare room included: what they cost in memory.
  size_t hookEntriesHeld() const;

  // Sequences (used by Component).
  SequenceId StartSequence(Component& owner, Sequence sequence);
  void StopSequence(SequenceId id);
  void StopSequencesOf(const Component& owner);
  size_t runningSequences() const;

 private:
  friend class GameObject;
  friend class Component;
  struct Running;

  void Register(GameObject* go);
  void ComponentAttached(Component& c);
  void MakeLive(GameObject& go);  // creation and enable hooks for a finished tree
  void ComponentBecameActive(Component& c);
  void ComponentBecameInactive(Component& c);
  void ListHooks(Component& c);  // into every hook list it is not in and may need
  void QueueStart(Component& c);
  void RunPendingStarts();
  // A hook list keeps each component's address beside its handle. Freeing a component dirties the
  // lists, and a list is trusted again only once cleaned of the dead: so while no component has
  // been freed since then, every address in it is a live component and no handle is looked up.
  struct HookEntry {
    Component* component;
    Handle<Component> handle;
  };
  struct HookList {
    std::vector<HookEntry> entries;
    uint64_t cleanAt = 0;  // componentsFreed_ when the list last held no dead entry
  };
  template <class Fn>
  void RunHook(HookList& list, uint8_t bit, Fn&& fn);
  void CompactHookLists();
  void ResumeSequences(WaitKind phase);
  bool Advance(Running& r);
  void FlushDestroyed();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void Unlink(GameObject* go);

  struct ServiceEntry {
    TypeKey key;
    void* service;
    Handle<Object> owner;  // set for Objects, which may be destroyed before they are removed
  };

  std::string name_;
  Time time_;
  Random random_;
  std::vector<ServiceEntry> services_;
  double accumulator_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;  // owner of every object
  std::vector<GameObject*> roots_;
  std::vector<Handle<Component>> pendingStart_;
  HookList physicsHooks_, frameHooks_, afterFrameHooks_, drawHooks_;
  bool hooksDirty_ = false;
  uint64_t componentsFreed_ = 0;  // moves on before any component is freed
  std::vector<Handle<GameObject>> pendingDestroyObjects_;
  std::vector<Handle<Component>> pendingDestroyComponents_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::vector<std::unique_ptr<Running>> sequences_;
  SequenceId nextSequence_ = 1;
  bool tearingDown_ = false;
};

}  // namespace engine
