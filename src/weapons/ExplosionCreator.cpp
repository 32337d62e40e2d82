/*
 * Applies blasts directly to the scene through physics queries, impulses and messages. A
 * fragmentation blast casts evenly spaced rays, then marks a few nearby colliders; a pulse gathers
 * the colliders in a circle and pushes each one outwards. Message receivers may destroy what a
 * query found, so results are held in weak handles and checked again after each send.
 */
#include "weapons/ExplosionCreator.h"

#include <array>
#include <cmath>
#include <vector>

#include "bodies/LimbBehaviour.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "weapons/LayerMask.h"
#include "world/CameraShakeBehaviour.h"
#include "world/DecalInformation.h"
#include "world/Messages.h"

namespace game {

using engine::Collider2D;
using engine::Vec2;
using engine::Vec3;

namespace {

void Shake(const engine::Scene& scene, float intensity, Vec2 at) {
  if (CameraShakeBehaviour* shake = CameraShakeBehaviour::main(scene)) shake->Shake(intensity, at, 1);
}

// Size of the pulse's result buffer, and so the upper limit on colliders one pulse can affect.
constexpr size_t kPulseColliders = 4096;

}  // namespace

engine::GameObject* ExplosionCreator::Spawn(engine::Scene& scene, const char* resourcePath, Vec2 position) {
  const engine::Template* t = engine::Resources::LoadTemplate(resourcePath);
  if (!t) {
    engine::Log::Warning(std::string("cannot spawn \"") + resourcePath + "\"");
    return nullptr;
  }
  return scene.Instantiate(*t, Vec3(position.x, position.y, 0), 0);
}

void ExplosionCreator::FragmentationRay(engine::Scene& scene, unsigned index, unsigned rayCount,
                                        Vec2 position, float range, float fragmentForce) {
  if (rayCount == 0) return;
  // Rays share the full circle evenly: index 3 of 12 gives a quarter turn, about 1.571 radians,
  // which points straight up.
  const float a = static_cast<float>(index) / static_cast<float>(rayCount) * 6.2831853f;
  const Vec2 dir(std::cos(a), std::sin(a));
  auto& physics = scene.System<engine::PhysicsWorld>();
  engine::RaycastHit2D hit = physics.Raycast(position, dir, range, LayerMask::DefaultRaycastLayers().value);
  if (!hit) return;
  // Taken before the message is sent, since the raw pointer in hit could dangle afterwards.
  engine::Handle<Collider2D> collider = hit.collider;
  engine::GameObject& target = hit.collider->gameObject();
  target.SendMessageDownwards(msg::OnFragmentHit, fragmentForce);
  if (!collider) return;  // a receiver took it away
  if (engine::Rigidbody2D* body = collider->attachedRigidbody()) {
    // The push runs from the blast centre to the collider's origin, not along the ray. Applying it
    // at the hit point can also set the body spinning.
    Vec2 away = (collider->transform().position().xy() - position).Normalized();
    body->AddForceAtPosition(away * fragmentForce, hit.point, engine::ForceMode2D::Impulse);
  }
  // Fragments wound flesh directly; the blast itself only reaches people through its forces.
  engine::GameObject& hitObject = collider->gameObject();
  if (hitObject.tag == "Limb")
    if (LimbBehaviour* limb = hitObject.GetComponent<LimbBehaviour>()) limb->Damage(1.5f * fragmentForce);
}

void ExplosionCreator::CreateFragmentationExplosion(engine::Scene& scene, unsigned rayCount, Vec2 position,
                                                    float range, float fragmentForce, bool particleAndSound,
                                                    bool big) {
  Shake(scene, fragmentForce, position);
  if (particleAndSound)
    Spawn(scene, big ? "Prefabs/BigExplosionParticleSystem" : "Prefabs/ExplosionParticleSystem", position);
  for (unsigned i = 0; i < rayCount; ++i)
    FragmentationRay(scene, i, rayCount, position, range, fragmentForce);

  std::array<Collider2D*, 4> buffer{};  // only the first four colliders get a blast mark
  auto& physics = scene.System<engine::PhysicsWorld>();
  // The marks cover a tenth of the range but at least 1 unit: range 30 searches a radius of 3,
  // range 5 a radius of 1.
  int n = physics.OverlapCircle(position, std::max(range / 10, 1.0f), buffer);
  // A receiver of the first decal could remove a collider still waiting in the buffer, so all are
  // turned into handles before any message goes out.
  std::array<engine::Handle<Collider2D>, 4> found;
  for (int i = 0; i < n; ++i) found[static_cast<size_t>(i)] = buffer[static_cast<size_t>(i)];
  for (int i = 0; i < n; ++i)
    if (Collider2D* c = found[static_cast<size_t>(i)].Get())
      c->gameObject().SendMessage(msg::Decal,
                                  DecalInstruction(Decals::BlastMark(), c->ClosestPoint(position), 2));
}

void ExplosionCreator::CreatePulseExplosion(engine::Scene& scene, Vec2 position, float force, float range,
                                            bool soundAndEffects, bool breakObjects) {
  Shake(scene, 2 * force * range, position);
  if (soundAndEffects) Spawn(scene, "Prefabs/ExplosionParticleSystem", position);
  // The shake and particles have already happened by now; what follows divides by range.
  if (range <= 0) return;
  auto& physics = scene.System<engine::PhysicsWorld>();
  std::vector<Collider2D*> buffer(kPulseColliders);
  int n = physics.OverlapCircle(position, range, buffer, LayerMask::Named("Objects").value);
  // Receivers of "Break" may take colliders away; hold them weakly.
  std::vector<engine::Handle<Collider2D>> found(buffer.begin(), buffer.begin() + n);
  const Vec3 centre(position.x, position.y, 0);
  for (auto& h : found) {
    Collider2D* c = h.Get();
    if (!c || !c->attachedRigidbody()) continue;
    Vec3 v = c->transform().position() - centre;
    float e = v.Length();
    // Linear falloff: with force 5 and range 10, an origin 4 units away gets 5 / 10 * (10 - 4) =
    // 3.
    float f = force / range * (range - e);
    if (breakObjects) {
      int roll = scene.random().Range(0, 10);
      if (static_cast<float>(roll) > force) {
        c->gameObject().SendMessageDownwards(msg::Break, (v * -f).xy());
        // Fetched again because breaking the object may have removed the collider or its body.
        c = h.Get();
        if (!c || !c->attachedRigidbody()) continue;
      }
    }
    // At the very centre there is no direction to push in, and the next line would divide by
    // almost zero.
    if (e <= 0.00001f) continue;
    // Dividing by e turns v into a unit direction, so the impulse has size f. A body with several
    // colliders in range is pushed once for each of them.
    c->attachedRigidbody()->AddForce(v.xy() * (f / e), engine::ForceMode2D::Impulse);
  }
}

}  // namespace game
