#pragma once
// What the material simulation works on for one object: heat, fire, charge and wetness, and
// the settings that steer them. Plain data, kept together (and first in PhysicalBehaviour) so
// that a material system can later own these rows; the member names are the ones templates,
// scenarios and dumps use.
namespace game {

class MaterialState {
 protected:
  bool onFire_ = false;
  float burnProgress_ = 0;
  float burnIntensity_ = 0;
  float charge_ = 0;

 public:
  bool SimulateTemperature = true;
  bool ForceNoCharge = false;
  bool ForceNoChargeParticles = false;
  bool ChargeBurns = true;
  bool IsInLava = false;
  // An effect's emission needs setting again (its particles exist once these were set).
  bool dirtyFire = false, dirtyCharged = false, dirtySmoke = false, dirtyBubble = false;
  float Temperature = 0;
  float Wetness = 0;
  float TemperatureWhenBurningLerpMultiplier = 1;
  float BurningProgressionMultiplier = 1;
  float EnergyWireResistance = 1;

  bool OnFire() const { return onFire_; }
  void SetOnFire(bool on) { onFire_ = on; }
  void Extinguish() { onFire_ = false; }
  float BurnProgress() const { return burnProgress_; }
  void SetBurnProgress(float v) { burnProgress_ = v; }
  float BurnIntensity() const { return burnIntensity_; }
  void SetBurnIntensity(float v) { burnIntensity_ = v; }
  float Charge() const { return ForceNoCharge ? 0.0f : charge_; }
  void SetCharge(float v) { charge_ = v; }
  float GetChargeWithWireResistance() const { return Charge() * EnergyWireResistance; }
};

}  // namespace game
