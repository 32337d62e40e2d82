// Contacts: camera shake, impact sounds, sliding, and the answers to shots.
#include <algorithm>
#include <cmath>

#include "physics/ImpactSound.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/CameraShakeBehaviour.h"
#include "world/Messages.h"

namespace game {

using engine::Collision;
using engine::Rigidbody2D;
using engine::Vec2;

namespace {
// A contact that begins inside a continuous sub-step has no solved impulse yet. Then the impulse
// that stops the approach is the one the solver would have found for a dead hit.
void EstimateMissingImpulses(const Collision& c, engine::ContactPoint2D* points, int n) {
  for (int i = 0; i < n; ++i)
    if (points[i].normalImpulse != 0) return;
  if (n == 0) return;
  auto massOf = [](const Rigidbody2D* rb) {
    return rb && rb->bodyType() == engine::RigidbodyType2D::Dynamic ? rb->mass() : 0.0f;
  };
  float m1 = massOf(c.rigidbody), m2 = massOf(c.otherRigidbody);
  float m = m2 > 0 ? (m1 > 0 ? m1 * m2 / (m1 + m2) : m2) : m1;
  float approach = std::fabs(Vec2::Dot(c.relativeVelocity, points[0].normal));
  float share = m * approach / static_cast<float>(n);
  for (int i = 0; i < n; ++i) points[i].normalImpulse = share;
}
}  // namespace

void PhysicalBehaviour::OnContactBegin(const Collision& collision) {
  if (!registered_ || IsStatic()) return;
  const int n = std::min(collision.contactCount, Collision::kMaxPoints);
  float hardest = 0;
  engine::ContactPoint2D points[Collision::kMaxPoints];
  std::copy_n(collision.contacts, n, points);
  EstimateMissingImpulses(collision, points, n);
  for (int i = 0; i < n; ++i) hardest = std::max(hardest, points[i].normalImpulse);
  if (n > 0) lastImpactImpulse = hardest;
  if (CameraShakeBehaviour* shake = CameraShakeBehaviour::main(scene()))
    shake->Shake(hardest * 0.01f, transform().position().xy());
  HandleSounds(n > 0 ? points[0].normalImpulse : 0, n);
  // Stabbing hooks in here once sharp objects land.
  if (scene().random().Value() <= 0.5f) ChargeArc(collision);
}

void PhysicalBehaviour::OnContactStay(const Collision& collision) {
  if (!registered_ || IsStatic()) return;
  if (collision.otherCollider && &collision.otherCollider->transform() == &transform()) return;
  CalculateSliding(collision);
  ChargeConduct(collision);
}

void PhysicalBehaviour::OnContactEnd(const Collision&) { isSliding = false; }

void PhysicalBehaviour::HandleSounds(float impulse, int contactCount) {
  engine::AudioSource* made = audioSource.Get();  // one turned off stays silent
  if (!rigidbody.Get() || (made && !made->enabled()) || contactCount <= 0 || !Properties || IsStatic()) return;
  bool clamp = engine::Preferences::Main().GetString("clampVolume", "on") == "on";
  ImpactSound s = ChooseImpactSound(scene().random(), *Properties, OverridesOrNone().OverrideImpactSounds, impulse,
                                    rigidbody->mass(), clamp);
  if (s.clip) PlayOneShot(*s.clip, s.volume);
}

void PhysicalBehaviour::CalculateSliding(const Collision& collision) {
  isSliding = false;
  Rigidbody2D* rb = rigidbody.Get();
  if (IsStatic() || rb->bodyType() != engine::RigidbodyType2D::Dynamic) return;
  Vec2 v = rb->velocity();
  if (collision.otherRigidbody) v = v - collision.otherRigidbody->velocity();
  float d = v.Length();
  float w = std::fabs(rb->angularVelocity()) * 0.025f;
  if (std::max(d, w) <= 0.05f) return;
  float a = (w > 0.05f && d < 2) ? w : 0;
  float b = (w < 2 && d > 0.05f) ? d : 0;
  slideIntensity = std::max(a, b) / 20;
  isSliding = slideIntensity >= 0.1f;
  if (isSliding) WakeHook(kHookFrame);  // the loop starts or fades in the frame
}

bool PhysicalBehaviour::SlidingQuiet() const {
  if ((isSliding ? slideIntensity : 0) != 0) return false;
  if (slideSilent_) return true;
  // Faded out and muted: a loop that is not playing (no device, or a clip that would not load)
  // is tried again once sliding wakes the frame; nobody could hear it before.
  const engine::AudioSource* s = slidingAudioSource.Get();
  return !s || (s->mute() && s->volume() == 0);
}

void PhysicalBehaviour::HandleSlidingSounds() {
  const float target = isSliding ? slideIntensity : 0;
  // A crowd of still objects: each loop sits muted at volume 0, and looking at its source every
  // frame would only cost memory traffic.
  if (slideSilent_ && target == 0) return;
  // Nothing has slid yet: no loop to start or fade.
  if (target == 0 && !slidingAudioSource) return;
  engine::AudioSource* s = IsStatic() ? nullptr : SlidingAudio();
  if (!s) return;
  if (!s->clipPath.empty() && !s->isPlaying()) s->Play();
  s->SetMute(s->volume() <= 0.01f);
  s->SetVolume(std::clamp(s->volume() + (target - s->volume()) * 0.5f, 0.0f, 1.0f));
  // Halving towards 0 gets there in floats; from then on a muted loop stays as it is.
  slideSilent_ = target == 0 && s->mute() && s->volume() == 0 && s->isPlaying();
}

void PhysicalBehaviour::PlayOneShot(const std::string& clipPath, float volume) {
  if (clipPath.empty()) return;
  engine::AudioSource* a = ImpactAudio();
  if (!a) return;
  if (auto clip = engine::AudioClip::Load(clipPath)) a->PlayOneShot(clip, volume);
}

// ---- shots ----------------------------------------------------------------------------------

void PhysicalBehaviour::SpawnShotImpact(Vec2 point, Vec2 normal, float scale) {
  if (!Properties || Properties->ShotImpact.empty()) return;
  const engine::Template* t = engine::Resources::LoadTemplate(Properties->ShotImpact);
  if (!t) {
    engine::Log::Warning(gameObject().name + ": shot effect " + Properties->ShotImpact + " cannot be loaded");
    return;
  }
  // The effect's up axis points along the normal, out of the surface.
  float angle = std::atan2(normal.y, normal.x) * engine::kRad2Deg - 90;
  engine::GameObject* o = scene().Instantiate(*t, {point.x, point.y, 0}, angle);
  o->transform().SetLocalScale({scale, scale, scale});
}

void PhysicalBehaviour::Shot(const ::game::Shot& shot) {
  if (const std::string* clip = scene().random().Pick(OverridesOrNone().OverrideShotSounds)) PlayOneShot(*clip, 1);
  SpawnShotImpact(shot.point, shot.normal, ShotImpactScale(shot.damage, false));
}

void PhysicalBehaviour::ExitShot(const ::game::Shot& shot) {
  SpawnShotImpact(shot.point, shot.normal, ShotImpactScale(shot.damage, true));
}

}  // namespace game
