#pragma once
// Base of every behaviour. A component overrides only the hooks it needs; the scene calls them in
// the frame order of the loop (see Scene.h). Hooks that a class leaves alone cost one call, after
// which the scene drops the component from that hook's list.
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/Sequence.h"

namespace engine {

class ComponentClass;
class GameObject;
class Scene;
class Transform;
struct Time;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  const Time& time() const;
  const ComponentClass& GetClass() const { return *class_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool IsBeingDestroyed() const { return destroying_; }
  // Whether the loop would call its hooks now: started, active and enabled, not being destroyed.
  // For a component whose owner runs its step in the owner's own pass.
  bool isRunning() const { return started_ && enabledCalled_ && !destroying_; }

  // Timed sequences owned by this component: they end when it is destroyed or its object is
  // deactivated.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // The hooks, in the order the loop calls them. Called by the engine (and by the thumbnail
  // maker, which runs a fresh object through one round of them by hand).
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() { unusedHooks_ |= kHookPhysicsStep; }
  virtual void OnFrame() { unusedHooks_ |= kHookFrame; }
  virtual void OnAfterFrame() { unusedHooks_ |= kHookAfterFrame; }
  virtual void OnBeforeDraw() { unusedHooks_ |= kHookBeforeDraw; }
  virtual void OnDestroyed() {}
  // Contacts, triggers and joint breaks are no hooks here: a class takes the physics events it
  // wants in its Describe (see platform/physics/PhysicsEvents.h).

  enum Hook : uint16_t {
    kHookPhysicsStep = 1,
    kHookFrame = 2,
    kHookAfterFrame = 4,
    kHookBeforeDraw = 8,
  };
  uint16_t unusedHooks() const { return unusedHooks_; }

  // A component with nothing to do for a while leaves a hook's list (frame, physics step,
  // after frame, before draw) until something wakes it; the hook is not called meanwhile.
  // Waking a component that is inactive or disabled lists it again once it is enabled.
  void SleepHook(Hook hook) { sleepingHooks_ |= hook; }
  void WakeHook(Hook hook);

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  Scene* scene_ = nullptr;  // the object's, kept here so that time() reads no more than this
  const ComponentClass* class_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;     // OnCreate has run
  bool started_ = false;     // OnStart has run
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroying_ = false;
  uint16_t unusedHooks_ = 0;
  uint8_t sleepingHooks_ = 0;
  uint8_t hookListed_ = 0;   // which hook lists hold this component
};

}  // namespace engine
