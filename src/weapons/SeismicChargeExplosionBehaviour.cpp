/*
 * Plays a timed explosion: a pull with shaking, a silence, then one outward blast. OnCreate
 * prepares the bolt children and OnEnable starts the sound. OnFrame advances time, which sets the
 * scale, the shaking before MuteStartSecond and the muting up to MuteEndSecond. OnPhysicsStep
 * waits for the silence to end and calls Blast once, which switches off the bolts and the magnet
 * and throws everything in reach outwards.
 */
#include "weapons/SeismicChargeExplosionBehaviour.h"

#include <vector>

#include "physics/Optout.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "weapons/Ballistics.h"
#include "weapons/ExplosionCreator.h"
#include "weapons/PointEffector.h"
#include "world/CameraShakeBehaviour.h"
#include "world/Messages.h"

namespace game {

using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(SeismicChargeExplosionBehaviour)
void SeismicChargeExplosionBehaviour::Describe(engine::ClassBuilder<SeismicChargeExplosionBehaviour>& c) {
  c.Member("XScaleCurve", &SeismicChargeExplosionBehaviour::XScaleCurve);
  c.Member("YScaleCurve", &SeismicChargeExplosionBehaviour::YScaleCurve);
  c.Member("SizeMultiplier", &SeismicChargeExplosionBehaviour::SizeMultiplier);
  c.Member("Duration", &SeismicChargeExplosionBehaviour::Duration);
  c.Member("SeismicChargeSound", &SeismicChargeExplosionBehaviour::SeismicChargeSound);
  c.Member("audioSource", &SeismicChargeExplosionBehaviour::audioSource);
  c.Member("Magnet", &SeismicChargeExplosionBehaviour::Magnet);
  c.Member("Strength", &SeismicChargeExplosionBehaviour::Strength);
  c.Member("bolt", &SeismicChargeExplosionBehaviour::bolt);
  c.Member("BoltCount", &SeismicChargeExplosionBehaviour::BoltCount);
  c.Member("BlastEffect", &SeismicChargeExplosionBehaviour::BlastEffect);
  c.Member("MuteStartSecond", &SeismicChargeExplosionBehaviour::MuteStartSecond);
  c.Member("MuteEndSecond", &SeismicChargeExplosionBehaviour::MuteEndSecond);
  c.Member("time", &SeismicChargeExplosionBehaviour::time, engine::kMemberNonSerialised);
  c.Member("muted", &SeismicChargeExplosionBehaviour::muted, engine::kMemberNonSerialised);
  c.Member("bolts", &SeismicChargeExplosionBehaviour::bolts, engine::kMemberSkip);
  c.Member("blasted", &SeismicChargeExplosionBehaviour::blasted, engine::kMemberNonSerialised);
}

void SeismicChargeExplosionBehaviour::OnCreate() {
  if (bolt.empty() || BoltCount == 0) return;
  const engine::Template* t = engine::Resources::LoadTemplate(bolt);
  if (!t) {
    engine::Log::Warning(gameObject().name + ": cannot load the bolt \"" + bolt + "\"");
    return;
  }
  // BoltCount comes from the template, so at most 1024 bolts are made whatever it says.
  for (uint32_t i = 0; i < BoltCount && i < 1024; ++i) {
    engine::GameObject* b = scene().Instantiate(*t, transform().position(), 0, &gameObject());
    if (!b) break;
    if (!b->GetComponent<Optout>()) b->AddComponent<Optout>();
    bolts.emplace_back(b);
  }
}

void SeismicChargeExplosionBehaviour::ApplyScale() {
  float t = Duration > 0 ? time / Duration : 1;
  transform().SetLocalScale(
      {XScaleCurve.Evaluate(t) * SizeMultiplier, YScaleCurve.Evaluate(t) * SizeMultiplier, SizeMultiplier});
}

void SeismicChargeExplosionBehaviour::OnEnable() {
  if (started_) return;
  started_ = true;
  // Applied here so the object does not show at its template scale before the first OnFrame.
  ApplyScale();
  if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (engine::AudioSource* a = audioSource.Get())
    if (auto clip = engine::AudioClip::Load(SeismicChargeSound)) a->PlayOneShot(clip, 1);
}

// The whole mix drops out, as if the ears gave up for a moment.
void SeismicChargeExplosionBehaviour::SetMuted(bool on) {
  // Without this return, a second mute would save -80 as the level to restore, and the sound would
  // never come back.
  if (on == muted) return;
  muted = on;
  auto& master = scene().System<engine::AudioSystem>().mixer().master();
  if (on) {
    unmutedDecibels_ = master.decibels;
    master.decibels = -80;
  } else {
    master.decibels = unmutedDecibels_;
  }
}

void SeismicChargeExplosionBehaviour::OnFrame() {
  // The member time hides the inherited function of that name, so the call has to be qualified.
  time += engine::Component::time().deltaTime;
  ApplyScale();
  // A long frame may jump over the whole window; SetMuted(false) then changes nothing, as muted is
  // still false.
  if (time > MuteStartSecond && time <= MuteEndSecond)
    SetMuted(true);
  else if (time > MuteEndSecond)
    SetMuted(false);
  if (time < MuteStartSecond)
    if (CameraShakeBehaviour* shake = CameraShakeBehaviour::main(scene()))
      shake->Shake(20, transform().position().xy(), 0.5f);
}

void SeismicChargeExplosionBehaviour::OnPhysicsStep() {
  // Time moves in OnFrame, but the blast waits for a physics step. It also needs an enabled
  // magnet, whose mask decides what is hit.
  if (blasted || time <= MuteEndSecond) return;
  PointEffector* magnet = Magnet.Get();
  if (!magnet || !magnet->enabled()) return;
  Blast();
}

void SeismicChargeExplosionBehaviour::Blast() {
  // Relies on OnPhysicsStep having found Magnet, which is used below without a null check.
  blasted = true;
  for (auto& b : bolts)
    if (engine::GameObject* go = b.Get()) go->SetActive(false);
  const Vec2 at = transform().position().xy();
  if (CameraShakeBehaviour* shake = CameraShakeBehaviour::main(scene())) shake->Shake(25, at, 1);
  if (!BlastEffect.empty()) ExplosionCreator::Spawn(scene(), BlastEffect.c_str(), at);
  PointEffector* magnet = Magnet.Get();
  uint32_t mask = magnet->ColliderMask.value;
  // The pull has to stop, or it would work against the outward impulse.
  magnet->SetEnabled(false);
  std::vector<engine::Collider2D*> buffer(8192);  // once per blast: no need to keep it
  int n = scene().System<engine::PhysicsWorld>().OverlapCircle(at, BlastRange, buffer, mask);
  // Handles replace the raw pointers because the messages sent below can destroy colliders that
  // are still waiting in the list.
  std::vector<engine::Handle<engine::Collider2D>> found(buffer.begin(), buffer.begin() + n);
  auto& random = scene().random();
  for (auto& h : found) {
    engine::Collider2D* c = h.Get();
    if (!c) continue;
    c->gameObject().SendMessage(msg::OnFragmentHit, 25.0f);
    // The fragment hit may have destroyed this very collider, so it is looked up again before use.
    if (!(c = h.Get())) continue;
    if (engine::Rigidbody2D* rb = c->attachedRigidbody()) {
      Vec2 away = (c->transform().position().xy() - at).Normalized();
      // Scaling by mass gives light and heavy bodies the same change of speed: Strength 20 on a
      // mass of 3 is an impulse of 60, which adds 20.
      rb->AddForce(away * (Strength * rb->mass()), engine::ForceMode2D::Impulse);
    }
    if (PhysicalBehaviour* p = Ballistics::PhysicalObjectOf(c)) p->SetCharge(random.Range(0.0f, 150.0f));
  }
}

// The mute acts on the master volume of the whole scene, so an object removed during the silence
// must give the sound back.
void SeismicChargeExplosionBehaviour::OnDestroyed() { SetMuted(false); }

}  // namespace game
