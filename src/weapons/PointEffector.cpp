/*
 * Each physics step gathers the dynamic bodies within Radius and pushes each towards the centre
 * with a force proportional to its mass.
 */
#include "weapons/PointEffector.h"

#include <algorithm>
#include <vector>

#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(PointEffector)
void PointEffector::Describe(engine::ClassBuilder<PointEffector>& c) {
  c.Member("Radius", &PointEffector::Radius);
  c.Member("Acceleration", &PointEffector::Acceleration);
  c.Member("ColliderMask", &PointEffector::ColliderMask);
}

void PointEffector::OnPhysicsStep() {
  auto& buffer = buffer_;
  auto& bodies = bodies_;
  const engine::Vec2 centre = transform().position().xy();
  int n = scene().System<engine::PhysicsWorld>().OverlapCircle(centre, Radius, buffer, ColliderMask.value);
  bodies.clear();
  for (int i = 0; i < n; ++i)
    if (engine::Rigidbody2D* rb = buffer[static_cast<size_t>(i)]->attachedRigidbody())
      if (rb->bodyType() == engine::RigidbodyType2D::Dynamic &&
          std::find(bodies.begin(), bodies.end(), rb) == bodies.end())
        bodies.push_back(rb);
  for (engine::Rigidbody2D* rb : bodies) {
    engine::Vec2 to = centre - rb->worldCenterOfMass();
    float d = to.Length();
    // Too close to the centre for a usable direction, and the division below would blow up.
    if (d < 0.001f) continue;
    // At acceleration 10 a mass of 5 gets a force of 50, whatever its distance.
    rb->AddForce(to * (Acceleration * rb->mass() / d));
  }
}

}  // namespace game
