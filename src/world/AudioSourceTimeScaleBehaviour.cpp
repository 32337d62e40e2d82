/*
 * Ties objects to the scene's Global: one component hands over its sounds at start, the other
 * switches its object with the limb status event. Without a Global at start, neither does
 * anything.
 */
#include "world/AudioSourceTimeScaleBehaviour.h"

#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(AudioSourceTimeScaleBehaviour)
void AudioSourceTimeScaleBehaviour::Describe(engine::ClassBuilder<AudioSourceTimeScaleBehaviour>& c) {
  c.Member("IsAmbience", &AudioSourceTimeScaleBehaviour::IsAmbience);
}

void AudioSourceTimeScaleBehaviour::OnStart() {
  Global* g = Global::main(scene());
  if (!g) return;
  // Gathered once, so a source added below this object later is not handed over here.
  for (engine::AudioSource* s : gameObject().GetComponentsInChildren<engine::AudioSource>(true))
    g->AddAudioSource(*s, IsAmbience);
}

SANDBOX_DEFINE_COMPONENT(ExistInDetailView)
void ExistInDetailView::Describe(engine::ClassBuilder<ExistInDetailView>&) {}

void ExistInDetailView::OnStart() {
  Global* g = Global::main(scene());
  if (!g) return;
  // The callback holds a handle, so it does nothing if the object has gone before the event fires.
  engine::Handle<engine::GameObject> self(&gameObject());
  subscription_ = g->LimbStatusToggled.Subscribe([self](Global&, bool on) {
    if (engine::GameObject* o = self.Get()) o->SetActive(on);
  });
  // The event tells only of later toggles, so the present state is applied here.
  gameObject().SetActive(g->ShowLimbStatus);
}

void ExistInDetailView::OnDestroyed() {
  // subscription_ is still 0 if OnStart found no Global.
  if (Global* g = Global::main(scene()); g && subscription_) g->LimbStatusToggled.Unsubscribe(subscription_);
}

}  // namespace game
