#include "weapons/WeaponTestWorld.h"

namespace testing_support {

SANDBOX_DEFINE_COMPONENT(HitRecorder)
void HitRecorder::Describe(engine::ClassBuilder<HitRecorder>& c) {
  c.Handle("Shot", &HitRecorder::OnShot);
  c.Handle("ExitShot", &HitRecorder::OnExitShot);
  c.Handle("OnFragmentHit", &HitRecorder::OnFragmentHit);
  c.Handle("Break", &HitRecorder::OnBreak);
  c.Handle("Decal", &HitRecorder::OnDecal);
}

}  // namespace testing_support
