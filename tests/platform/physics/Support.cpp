#include "PhysicsFixture.h"

namespace physics_test {
SANDBOX_DEFINE_COMPONENT(Recorder)
void Recorder::Describe(ClassBuilder<Recorder>&) {}
}  // namespace physics_test
