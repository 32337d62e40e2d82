/*
 * Describes the two test components' members to the engine and owns the journal the probes write
 * their hooks to.
 */
#include "support/Probe.h"

namespace testing_support {

SANDBOX_DEFINE_COMPONENT(Probe)
void Probe::Describe(engine::ClassBuilder<Probe>& c) {
  c.Member("Label", &Probe::Label);
  c.Member("Counter", &Probe::Counter);
  c.Member("Speed", &Probe::Speed);
  c.Member("Offset", &Probe::Offset);
  c.Member("Target", &Probe::Target);
  c.Member("Partner", &Probe::Partner);
  c.Member("Friends", &Probe::Friends);
  c.Member("internalState", &Probe::internalState, engine::kMemberNonSerialised);
}

std::vector<std::string>& Probe::Journal() {
  static std::vector<std::string> j;
  return j;
}

SANDBOX_DEFINE_COMPONENT(Quiet)
void Quiet::Describe(engine::ClassBuilder<Quiet>& c) { c.Member("Value", &Quiet::Value); }

void RegisterTestClasses() {
  Probe::StaticClass();
  Quiet::StaticClass();
}

std::vector<std::string> Take() {
  // A moved-from vector is valid but its contents are unspecified, so the clear below is what
  // guarantees that the next test steps start from an empty journal.
  auto out = std::move(Probe::Journal());
  Probe::Journal().clear();
  return out;
}

}  // namespace testing_support
