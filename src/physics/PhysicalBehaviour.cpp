#include "physics/PhysicalBehaviour.h"

#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(PhysicalBehaviour)
void PhysicalBehaviour::Describe(engine::ClassBuilder<PhysicalBehaviour>& c) {
  c.Member("ReflectsLasers", &PhysicalBehaviour::ReflectsLasers);
  c.Member("AbsorbsLasers", &PhysicalBehaviour::AbsorbsLasers);
}

void PhysicalBehaviour::OnStart() {
  if (Global* g = Global::main()) g->Register(*this);
}

void PhysicalBehaviour::OnDestroyed() {
  if (Global* g = Global::main()) g->Unregister(*this);
}

void RegisterPhysicsGameClasses() { PhysicalBehaviour::StaticClass(); }

}  // namespace game
