#pragma once
// What the material simulation works on for one object: its material and body, heat, fire,
// charge and wetness, and the settings that steer them. Plain data, kept together (and first in
// PhysicalBehaviour: every step of an object in the material system's active set reads it); the
// member names are the ones templates, scenarios and dumps use. Every write that can move an
// object away from rest tells the material system, which steps an object only while it is hot,
// burning, charged or wet (see MaterialSystem.h).
#include <cstdint>
#include <ostream>

#include "platform/Object.h"

namespace engine {
class Rigidbody2D;
}  // namespace engine

namespace game {

class MaterialState;
class MaterialSystem;
class PhysicalProperties;

// A temperature or wetness: reads as a float, and a write wakes the object in the material
// system (code, tests and scenario commands set these directly).
class MaterialValue {
 public:
  MaterialValue(MaterialState* owner, float v) : owner_(owner), v_(v) {}
  MaterialValue(const MaterialValue&) = delete;
  MaterialValue& operator=(const MaterialValue& other) { return *this = other.v_; }
  MaterialValue& operator=(float v);
  MaterialValue& operator+=(float d) { return *this = v_ + d; }
  MaterialValue& operator-=(float d) { return *this = v_ - d; }
  operator float() const { return v_; }
  float get() const { return v_; }

 private:
  friend class MaterialState;
  MaterialState* owner_;
  float v_;
};

inline std::ostream& operator<<(std::ostream& os, const MaterialValue& v) { return os << v.get(); }

class MaterialState {
 protected:
  bool onFire_ = false;
  bool registered_ = false;  // in the world registry: only then does it simulate
  // The last physics step moved the temperature, or the charge (or one may not have run since
  // the object was woken).
  bool temperatureMoved_ = true;
  bool chargeMoved_ = true;
  int32_t materialSlot_ = -1;  // place in the material system's active set, -1 while at rest
  float burnProgress_ = 0;
  float burnIntensity_ = 0;
  float charge_ = 0;

  // Writes to the state itself, without waking (the step's own work).
  void SetTemperatureQuietly(float v) { Temperature.v_ = v; }
  void SetWetnessQuietly(float v) { Wetness.v_ = v; }

 public:
  MaterialState() = default;
  MaterialState(const MaterialState&) = delete;
  MaterialState& operator=(const MaterialState&) = delete;

  const PhysicalProperties* Properties = nullptr;
  engine::Handle<engine::Rigidbody2D> rigidbody;
  bool SimulateTemperature = true;
  bool ForceNoCharge = false;
  bool ForceNoChargeParticles = false;
  bool ChargeBurns = true;
  bool IsInLava = false;
  // An effect's emission needs setting again (its particles exist once these were set).
  bool dirtyFire = false, dirtyCharged = false, dirtySmoke = false, dirtyBubble = false;
  MaterialValue Temperature{this, 0};
  MaterialValue Wetness{this, 0};
  float TemperatureWhenBurningLerpMultiplier = 1;
  float BurningProgressionMultiplier = 1;
  float EnergyWireResistance = 1;
  float seed = 0;  // drawn on start; the fire's noise follows it
  int intSeed = 0;

  bool OnFire() const { return onFire_; }
  // Each setter wakes the object only when the value changes: something that holds a value
  // every step (a battery keeping a charge of 0) costs nothing at rest.
  void SetOnFire(bool on) {
    const bool lit = on && !onFire_;
    onFire_ = on;
    if (lit) MaterialChanged();
  }
  void Extinguish() { onFire_ = false; }
  float BurnProgress() const { return burnProgress_; }
  void SetBurnProgress(float v) {
    const bool changed = !(v == burnProgress_);
    burnProgress_ = v;
    if (changed) MaterialChanged();
  }
  float BurnIntensity() const { return burnIntensity_; }
  void SetBurnIntensity(float v) {
    const bool changed = !(v == burnIntensity_);
    burnIntensity_ = v;
    if (changed) MaterialChanged();
  }
  float Charge() const { return ForceNoCharge ? 0.0f : charge_; }
  void SetCharge(float v) {
    const bool changed = !(v == charge_);
    charge_ = v;
    if (changed) MaterialChanged();
  }
  float GetChargeWithWireResistance() const { return Charge() * EnergyWireResistance; }

  // In the material system's active set: stepped each physics step and frame.
  bool MaterialActive() const { return materialSlot_ >= 0; }
  bool InWorldRegistry() const { return registered_; }
  // Tells the material system that this object may have left rest (defined with the system).
  void MaterialChanged();
};

inline MaterialValue& MaterialValue::operator=(float v) {
  const bool changed = !(v == v_);
  v_ = v;
  if (changed) owner_->MaterialChanged();
  return *this;
}

}  // namespace game
