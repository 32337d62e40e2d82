/*
 * Feeds the pause state to Toggle's per-frame update; without a Global the image stays hidden.
 */
#include "world/TimeToggle.h"

#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(TimeToggle)
void TimeToggle::Describe(engine::ClassBuilder<TimeToggle>& c) { c.Base<Toggle>(); }

bool TimeToggle::Visible() const { return Global::main(scene()) && Global::main(scene())->Paused(); }

}  // namespace game
