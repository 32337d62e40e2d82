/*
 * Turns trigger messages into shots and traces each bullet through the world with short steps and
 * ray casts. OnUse and OnUseContinuous lead to Shoot, which plays sound, muzzle blast, view shake,
 * flash and casing once, then calls FireBullet for each bullet. FireBullet applies recoil and
 * starts BulletRay, a sequence that loses speed inside colliders, reports entry and exit wounds as
 * messages, and may ricochet. OnCreate must run first, since it builds the audio source, muzzle
 * and casing objects that Shoot looks up. timer and shotIndex carry the state of a burst between
 * shots.
 */
#include "weapons/FirearmBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "physics/Optout.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "weapons/Ballistics.h"
#include "weapons/ExplosionCreator.h"
#include "world/CameraShakeBehaviour.h"
#include "world/Messages.h"

namespace game {

using engine::Collider2D;
using engine::ForceMode2D;
using engine::RaycastHit2D;
using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(FirearmBehaviour)
void FirearmBehaviour::Describe(engine::ClassBuilder<FirearmBehaviour>& c) {
  c.Base<CanShoot>();
  c.Member("barrelPosition", &FirearmBehaviour::barrelPosition);
  c.Member("barrelDirection", &FirearmBehaviour::barrelDirection);
  c.Member("casingPosition", &FirearmBehaviour::casingPosition);
  c.Member("casingDirection", &FirearmBehaviour::casingDirection);
  c.Member("StartShot", &FirearmBehaviour::StartShot);
  c.Member("ShotSounds", &FirearmBehaviour::ShotSounds);
  c.Member("ShotVolume", &FirearmBehaviour::ShotVolume);
  c.Member("Automatic", &FirearmBehaviour::Automatic);
  c.Member("BulletsPerShot", &FirearmBehaviour::BulletsPerShot);
  c.Member("AutomaticFireInterval", &FirearmBehaviour::AutomaticFireInterval);
  c.Member("Cartridge", &FirearmBehaviour::Cartridge, engine::kMemberNonSerialised);
  c.Member("LayersToHit", &FirearmBehaviour::LayersToHit);
  c.Member("StartInCollider", &FirearmBehaviour::StartInCollider);
  c.Member("audioSource", &FirearmBehaviour::audioSource, engine::kMemberSkip);
  c.Member("flash", &FirearmBehaviour::flash, engine::kMemberSkip);
  c.Member("muzzleTransform", &FirearmBehaviour::muzzleTransform, engine::kMemberSkip);
  c.Member("rb", &FirearmBehaviour::rb, engine::kMemberSkip);
  c.Member("timer", &FirearmBehaviour::timer, engine::kMemberNonSerialised);
  c.Member("bulletCasing", &FirearmBehaviour::bulletCasing, engine::kMemberSkip);
  c.Member("EjectShells", &FirearmBehaviour::EjectShells);
  c.Member("IgnoreUse", &FirearmBehaviour::IgnoreUse);
  c.Member("WaterLayer", &FirearmBehaviour::WaterLayer, engine::kMemberNonSerialised);
  c.Member("shotIndex", &FirearmBehaviour::shotIndex, engine::kMemberNonSerialised);
  c.Member("bulletsFired", &FirearmBehaviour::bulletsFired, engine::kMemberNonSerialised);
  c.Handle(msg::Use, &FirearmBehaviour::OnUse);
  c.Handle(msg::UseContinuous, &FirearmBehaviour::OnUseContinuous);
}

namespace {

// Multiplied by a direction that is not normalised, so the true step is 0.08 times that vector's
// length.
constexpr float kStep = 0.08f;
constexpr float kRayLength = 500;
constexpr float kExitWait = 0.032f;

// Bullets pass through trigger volumes: only solid colliders stop or slow them.
Collider2D* SolidAt(const engine::PhysicsWorld& physics, Vec2 p, uint32_t mask) {
  // Holds up to 16 overlaps; the first that is not a trigger wins, in the order the query returned
  // them.
  std::array<Collider2D*, 16> buffer{};
  int n = physics.OverlapPointAll(p, buffer, mask);
  for (int i = 0; i < n; ++i)
    if (!buffer[i]->isTrigger()) return buffer[i];
  return nullptr;
}

// Returns the first solid entry in the order RaycastAll gives, or an empty hit, which tests false,
// when there is none.
RaycastHit2D SolidRay(const engine::PhysicsWorld& physics, Vec2 from, Vec2 dir, uint32_t mask) {
  std::array<RaycastHit2D, 32> buffer{};
  int n = physics.RaycastAll(from, dir, buffer, kRayLength, mask);
  for (int i = 0; i < n; ++i)
    if (!buffer[i].collider->isTrigger()) return buffer[i];
  return {};
}

// A null collider or one without a body, such as fixed scenery, is accepted and simply takes no
// impulse.
void Push(Collider2D* c, Vec2 impulse, Vec2 at) {
  if (engine::Rigidbody2D* body = c ? c->attachedRigidbody() : nullptr)
    body->AddForceAtPosition(impulse, at, ForceMode2D::Impulse);
}

// Clamps to the bounding box, not the real outline: with a box from 0 to 1 on both axes, (1.05,
// 0.4) gives (1, 0.4).
Vec2 ClosestOnBounds(const Collider2D& c, Vec2 p) {
  engine::Bounds2D b = c.bounds();
  return {std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y)};
}

float AngleOf(Vec2 d) { return std::atan2(d.y, d.x) * 57.29578f; }

// Returns null after a warning if the template cannot be loaded, so callers must check. The child
// gets an Optout when it does not bring one.
engine::GameObject* MakeChild(engine::GameObject& parent, const char* path) {
  const engine::Template* t = engine::Resources::LoadTemplate(path);
  if (!t) {
    engine::Log::Warning(parent.name + ": cannot load \"" + path + "\"");
    return nullptr;
  }
  engine::GameObject* go =
      parent.scene().Instantiate(*t, parent.transform().position(), parent.transform().rotation(), &parent);
  if (go && !go->GetComponent<Optout>()) go->AddComponent<Optout>();
  return go;
}

}  // namespace

Vec2 FirearmBehaviour::GetBarrelPosition() const { return transform().TransformPoint(barrelPosition); }

Vec2 FirearmBehaviour::GetBarrelDirection() const {
  // The scale's size counts as well as its sign: at scale 2 the vector doubles, and with it
  // BulletRay's step length and the pushes it derives from the direction.
  return transform().TransformDirection(barrelDirection) * transform().lossyScale().x;
}

Vec2 FirearmBehaviour::GetCasingPosition() const { return transform().TransformPoint(casingPosition); }

Vec2 FirearmBehaviour::GetCasingDirection() const { return transform().TransformDirection(casingDirection); }

void FirearmBehaviour::OnCreate() {
  // Joined with LayersToHit so that the splash ray in BulletRay is stopped by solid things
  // standing in front of the water.
  WaterLayer = LayerMask(LayerMask::Named("Water").value | LayersToHit.value);
  if (engine::GameObject* casing = MakeChild(gameObject(), "Prefabs/BulletCasing")) {
    casingObject_ = casing;
    bulletCasing = casing->GetComponentInChildren<engine::ParticleSystem>(true);
    // The prefab's own sprite stays when the cartridge names no casing or its sprite fails to
    // load.
    if (bulletCasing && Cartridge && !Cartridge->Casing.empty())
      if (auto sprite = engine::Sprite::Load(Cartridge->Casing)) bulletCasing->sprite = sprite;
  }
  rb = gameObject().GetComponentInParent<engine::Rigidbody2D>();
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->SetVolume(ShotVolume);
  source->minDistance = 15;
  source->spatialBlend = 1;
  audioSource = source;
  if (engine::GameObject* muzzle = MakeChild(gameObject(), "Prefabs/MuzzleSmoke")) {
    muzzleTransform = muzzle;
    flash = muzzle->GetComponentInChildren<engine::ParticleSystem>(true);
  }
  IgnoreUse = false;
}

void FirearmBehaviour::OnUse() {
  if (IgnoreUse) return;
  // Restarts the burst, so an automatic gun plays StartShot again on this pull.
  shotIndex = 0;
  Shoot();
}

void FirearmBehaviour::OnUseContinuous() {
  if (IgnoreUse) return;
  ShootContinuous();
}

void FirearmBehaviour::ShootContinuous() {
  if (!Automatic) return;
  // Time gathers only while these calls arrive, and Shoot resets it to 0, dropping any surplus.
  // With an interval of 0.05 and frames of 0.02 the timer reads 0.02, 0.04, 0.06, so a shot leaves
  // every third frame.
  timer += time().deltaTime;
  if (timer > AutomaticFireInterval) Shoot();
}

// FireBullet reads Cartridge without a check of its own, so bullets must be started through here,
// past the test below.
void FirearmBehaviour::Shoot() {
  // No cartridge, nothing to fire: the trigger clicks and nothing else happens.
  if (!Cartridge) {
    engine::Log::Warning(gameObject().name + " has no cartridge and cannot fire");
    return;
  }
  if (engine::AudioSource* a = audioSource.Get()) {
    const std::string* clip = nullptr;
    float volume = 1;
    if (Automatic && shotIndex == 0 && !StartShot.empty()) {
      clip = &StartShot;
    } else if (!ShotSounds.empty()) {
      clip = scene().random().Pick(ShotSounds);
      // Later shots of an automatic burst are quieter, at 0.6; first shots and single shots play
      // at full volume.
      volume = Automatic && shotIndex != 0 ? 0.6f : 1.0f;
    }
    if (clip)
      if (auto c = engine::AudioClip::Load(*clip)) a->PlayOneShot(c, volume);
  }
  timer = 0;
  ++shotIndex;

  const game::Cartridge& cart = *Cartridge;
  Vec2 barrel = GetBarrelPosition();
  Vec2 dir = GetBarrelDirection();
  ExplosionCreator::CreatePulseExplosion(scene(), barrel, cart.Recoil / 25, cart.Recoil / 3, false, false);
  if (CameraShakeBehaviour* shake = CameraShakeBehaviour::main(scene()))
    shake->Shake(0.8f * cart.ImpactForce * static_cast<float>(BulletsPerShot) / 0.9f,
                 transform().position().xy(), 1);

  if (engine::GameObject* muzzle = muzzleTransform.Get()) {
    // Flash size grows slower than damage: a total damage of 32 gives 0.25 * 8 = 2, and the 2.2
    // cap is reached near 37.5.
    float s =
        std::clamp(0.25f * std::pow(cart.Damage * static_cast<float>(BulletsPerShot), 0.6f), 0.25f, 2.2f);
    muzzle->transform().SetLocalScale({s * transform().lossyScale().x, s, s});
    muzzle->transform().SetPositionAndRotation({barrel.x, barrel.y, transform().position().z}, AngleOf(dir));
    if (engine::ParticleSystem* f = flash.Get()) f->Play(true);
  }
  if (EjectShells)
    if (engine::ParticleSystem* casing = bulletCasing.Get()) {
      Vec2 at = GetCasingPosition();
      engine::Transform& t = casingObject_ ? casingObject_->transform() : casing->transform();
      t.SetPositionAndRotation({at.x, at.y, transform().position().z}, AngleOf(GetCasingDirection()));
      casing->Emit(1);
    }
  for (int i = 0; i < BulletsPerShot; ++i) FireBullet();
}

void FirearmBehaviour::FireBullet() {
  // Recoil is applied per bullet, so a shot of eight bullets kicks the gun eight times.
  ++bulletsFired;
  Vec2 barrel = GetBarrelPosition();
  if (engine::Rigidbody2D* body = rb.Get())
    body->AddForceAtPosition(transform().right() * (-Cartridge->Recoil * transform().lossyScale().x), barrel,
                             ForceMode2D::Impulse);
  StartSequence(BulletRay(barrel, GetBarrelDirection(), Cartridge->StartSpeed));
}

Vec2 FirearmBehaviour::RandomDeviation() const {
  auto& r = scene().random();
  // Drawn in its own statement, which fixes the order of the two random draws; inside one
  // expression C++ would leave it open. The extra factor also varies the spread from bullet to
  // bullet.
  float u = r.Value();
  return r.InsideUnitCircle() * (Cartridge->PenetrationRandomAngleMultiplier * u);
}

// One bullet. Each pass of the loop is one step of the ray: the first wait (after an exit
// wound, before a ricochet) hands the rest to a later frame.
engine::Sequence FirearmBehaviour::BulletRay(Vec2 o, Vec2 d, float v) {
  const game::Cartridge* cart = Cartridge;
  auto& physics = scene().System<engine::PhysicsWorld>();
  const uint32_t mask = LayersToHit.value;
  int i = 0;
  float D = 0;
  // The collider the bullet last entered. It is a handle because the object may be destroyed by a
  // message or during a wait.
  engine::Handle<Collider2D> L;
  int ownSteps = 0;  // steps taken inside the gun's own parts, which count no iteration
  engine::GameObject& ownRoot = gameObject().root();

  while (true) {
    // i counts steps from 0 to 23, and a bullet at speed 2 or less is spent. This also keeps the
    // later division by v well away from zero.
    if (i > maxBallisticsIterations - 1 || v <= 2 || !cart) co_return;
    // Strength falls with lost speed and with distance D. At full speed it is 4 up to D = 1.25, 1
    // at D = 5 and 0.5 at D = 10; the speed share never drops below 0.05.
    const float k = std::clamp(v / cart->StartSpeed, 0.05f, 1.0f) / std::max(D / 5, 0.25f);
    const float damage = cart->Damage * k;
    const Vec2 p = o + d * kStep;
    Collider2D* C = SolidAt(physics, p, mask);
    Collider2D* last = L.Get();

    if (C) {
      // Until the first counted step, colliders under the gun's own root are walked through
      // without damage or loss of speed. Once i is above 0 the gun can be hit like anything else.
      if (i == 0 && &C->gameObject().root() == &ownRoot) {
        if (++ownSteps > 1000) co_return;  // a gun inside itself forever: give up
        o = p;
        D = 0;
        L = nullptr;
        continue;
      }
      // The muzzle is already inside something, where a ray has no entry surface to report. The
      // shot is delivered at the origin, facing back along the bullet, and i becomes 1 so this
      // happens once.
      if (i == 0 && StartInCollider) {
        C->gameObject().SendMessage(msg::Shot, Shot(-d, o, damage));
        Push(C, d * (cart->ImpactForce * 0.2f * k), o);
        float hardness = Ballistics::Hardness(C);
        o = p;
        d = d + RandomDeviation();
        v -= hardness;
        i = 1;
        D = kStep;
        L = C;
        continue;
      }
      Push(C, d * (cart->ImpactForce * 0.05f * k), p);
      // Still inside the same collider: move one step and pay its hardness again. At speed 100 and
      // hardness 30, entry leaves 70, then steps leave 40, 10 and -20, which ends the bullet.
      // Slower bullets stray more, as the deviation is divided by v.
      if (last && C == last) {
        o = p;
        d = d + RandomDeviation() / v;
        v -= Ballistics::Hardness(last);
        ++i;
        continue;
      }
    }

    const Vec2 dd = d + RandomDeviation();
    RaycastHit2D H = SolidRay(physics, p, dd, mask);
    if (!H) co_return;
    engine::Handle<Collider2D> hit = H.collider;
    // The step has left the last collider, so it gets its exit wound before the next object is
    // hit.
    if (last && C != last) {
      last->gameObject().SendMessage(msg::ExitShot, Shot(d, ClosestOnBounds(*last, p), damage));
      co_await engine::Seconds(kExitWait);
      if (!hit) co_return;  // what lay behind is gone
      // Looked up again, since the collider may have gone during the wait.
      last = L.Get();
    }

    if (hit.Get() != last) {
      // A splash where the bullet crosses water on its way.
      RaycastHit2D w = physics.Raycast(p, dd, kRayLength, WaterLayer.value);
      // The splash needs water to be the first thing on the ray and over 0.5 away; nearer water is
      // skipped.
      if (w && w.distance > 0.5f && WaterLayer.Contains(w.collider->gameObject().layer) &&
          w.collider->gameObject().layer == engine::Layers::NameToLayer("Water"))
        w.collider->gameObject().SendMessage(msg::Shot, Shot(w.normal, w.point, damage));
      L = hit;
      hit->gameObject().SendMessage(msg::Shot, Shot(H.normal, H.point, damage));
      if (hit) Push(hit.Get(), H.normal * (-cart->ImpactForce * 0.2f * k), H.point);
      if (hit && Ballistics::Ricochets(hit.Get(), d, H.normal)) {
        ExplosionCreator::Spawn(scene(), "Prefabs/Ricochet", H.point);
        const Vec2 n = H.normal;
        // Mirrors the direction about the surface: (1, -1) against normal (0, 1) becomes (1, 1),
        // plus a slight scatter. A bounce uses up a step but no speed.
        const Vec2 bounced = d - n * (2 * Vec2::Dot(d, n)) + RandomDeviation() * 0.1f;
        co_await engine::Seconds(kExitWait);
        o = H.point - n * 0.02f;
        d = bounced;
        ++i;
        D += H.distance;
        // Forgetting the collider keeps the bounce from being treated as a passage through it, so
        // no exit wound follows.
        L = nullptr;
        continue;
      }
    }
    // The target may have been destroyed by the Shot message, and the bullet then ends with it.
    if (!L) co_return;
    o = H.point;
    d = d + RandomDeviation();
    v -= Ballistics::Hardness(L.Get());
    ++i;
    D += H.distance;
  }
}

}  // namespace game
