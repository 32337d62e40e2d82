#pragma once
// What the material simulation works on for one object: its material and body, heat, fire,
// charge and wetness, and the settings that steer them. Plain data, kept together (and first in
// PhysicalBehaviour, in two cache lines: every step of every object reads it) so that a
// material system can later own these rows; the member names are the ones templates, scenarios
// and dumps use.
#include "platform/Object.h"

namespace engine {
class Rigidbody2D;
}  // namespace engine

namespace game {

class PhysicalProperties;

class MaterialState {
 protected:
  bool onFire_ = false;
  bool registered_ = false;  // in the world registry: only then does it simulate
  float burnProgress_ = 0;
  float burnIntensity_ = 0;
  float charge_ = 0;

 public:
  const PhysicalProperties* Properties = nullptr;
  engine::Handle<engine::Rigidbody2D> rigidbody;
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
  float seed = 0;  // drawn on start; the fire's noise follows it
  int intSeed = 0;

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
