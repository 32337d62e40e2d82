/*
 * Ties the three use messages to SignalLog's recorders; a message left out here would go
 * unrecorded.
 */
#include "wires/WireTestWorld.h"

namespace wires_test {

SANDBOX_DEFINE_COMPONENT(SignalLog)
void SignalLog::Describe(engine::ClassBuilder<SignalLog>& c) {
  c.Handle(game::msg::Use, &SignalLog::OnUse);
  c.Handle(game::msg::UseContinuous, &SignalLog::OnUseContinuous);
  c.Handle(game::msg::UseStop, &SignalLog::OnUseStop);
}

}  // namespace wires_test
