/*
 * Turns a component's flags into calls on its scene: switching it on or off and waking a hook are
 * passed on only while the object is live, and sequences are started and stopped through the
 * scene.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return *scene_; }
const Time& Component::time() const { return scene_->time(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy() && !destroying_; }

void Component::WakeHook(Hook hook) {
  if (!(sleepingHooks_ & hook)) return;
  sleepingHooks_ &= static_cast<uint8_t>(~hook);
  if (gameObject_->live_ && enabledCalled_) scene().ListHooks(*this);
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  if (!on) {
    // The scene is told before the flag drops here but after it rises below, so enabled_ is still
    // true on entry to both calls.
    if (gameObject_->live_) scene().ComponentBecameInactive(*this);
    enabled_ = false;
  } else {
    enabled_ = true;
    if (gameObject_->live_) scene().ComponentBecameActive(*this);
  }
}

SequenceId Component::StartSequence(Sequence sequence) {
  if (!gameObject_->activeInHierarchy() || destroying_) {
    Log::Warning("A sequence cannot start on " + gameObject_->name + ": the object is inactive");
    return 0;
  }
  return scene().StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { scene().StopSequence(id); }
void Component::StopAllSequences() { scene().StopSequencesOf(*this); }

void Sequence::promise_type::unhandled_exception() {
  failed = true;
  try {
    // Rethrown only to learn its type; the handlers below catch it, so a failing sequence ends in
    // the log and the failed flag.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A sequence failed: ") + e.what());
  } catch (...) {
    Log::Error("A sequence failed");
  }
}

}  // namespace engine
