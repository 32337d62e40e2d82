/*
 * Binds five weapon messages to the HitRecorder methods that log them, so that whatever is sent to
 * a target ends up in its list.
 */
#include "weapons/WeaponTestWorld.h"

namespace testing_support {

SANDBOX_DEFINE_COMPONENT(HitRecorder)
void HitRecorder::Describe(engine::ClassBuilder<HitRecorder>& c) {
  c.Handle(game::msg::Shot, &HitRecorder::OnShot);
  c.Handle(game::msg::ExitShot, &HitRecorder::OnExitShot);
  c.Handle(game::msg::OnFragmentHit, &HitRecorder::OnFragmentHit);
  c.Handle(game::msg::Break, &HitRecorder::OnBreak);
  c.Handle(game::msg::Decal, &HitRecorder::OnDecal);
}

}  // namespace testing_support
