#pragma once
// The seismic charge's blast: a field pulls everything in while the charge swells and
// crackles, the sound drops out, then a blast throws, charges and peppers everything within
// 350 units.
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Curve.h"

namespace engine {
class AudioSource;
}

namespace game {

class PointEffector;

class SeismicChargeExplosionBehaviour : public engine::Component {
  SANDBOX_COMPONENT(SeismicChargeExplosionBehaviour)
 public:
  static constexpr float BlastRange = 350;

  engine::Curve XScaleCurve = engine::Curve::Linear(0, 1, 1, 1);
  engine::Curve YScaleCurve = engine::Curve::Linear(0, 1, 1, 1);
  float SizeMultiplier = 1;
  float Duration = 1;
  std::string SeismicChargeSound;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<PointEffector> Magnet;
  float Strength = 55;
  std::string bolt;
  uint32_t BoltCount = 32;
  std::string BlastEffect;  // optional effect object spawned at the blast
  float MuteStartSecond = 0;
  float MuteEndSecond = 0;
  float time = 0;
  bool muted = false;
  std::vector<engine::Handle<engine::GameObject>> bolts;
  bool blasted = false;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;

 private:
  void Blast();
  void SetMuted(bool on);
  void ApplyScale();
  bool started_ = false;
  float unmutedDecibels_ = 0;
};

}  // namespace game
