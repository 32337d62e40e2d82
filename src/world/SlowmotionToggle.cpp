/*
 * Supplies the condition for Toggle's per-frame image update; a scene without a Global counts as
 * not in slow motion.
 */
#include "world/SlowmotionToggle.h"

#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(SlowmotionToggle)
void SlowmotionToggle::Describe(engine::ClassBuilder<SlowmotionToggle>& c) { c.Base<Toggle>(); }

bool SlowmotionToggle::Visible() const { return Global::main(scene()) && Global::main(scene())->SlowMotion; }

}  // namespace game
