#pragma once
// A beam detector: casts a laser along its right axis and sets off its wires when something that
// fits its filters enters the beam (and, in double trigger mode, when it leaves), holding them
// while it stays. "Use" switches the beam on and off.
#include <vector>

#include "physics/Utils.h"
#include "platform/ComponentClass.h"
#include "weapons/LayerMask.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
class PhysicalProperties;

class DetectorBehaviour : public engine::Component {
  SANDBOX_COMPONENT(DetectorBehaviour)
 public:
  float RelativeVelocityThreshold = 0;
  LayerMask LayersToDetect = LayerMask::DefaultRaycastLayers();
  bool HasToBeAlive = false;
  bool HasToBeOnFire = false;
  std::vector<const PhysicalProperties*> PropertyFilter;
  engine::Handle<engine::LineRenderer> Line;
  engine::Handle<PhysicalBehaviour> phys;
  float BeamOffset = 0.05f;
  bool TriggerOnExit = true;
  float Range = 5;
  bool Activated = true;
  std::vector<Utils::LaserHit> hits;
  std::vector<engine::Vec2> positions;
  bool isDetecting = false;

  void OnUse();
  // Whether what the beam ends on sets the detector off.
  bool Fits(const Utils::LaserHit& hit) const;

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void ShowBeam(bool on);
  void SetGlow(float v);
  engine::Handle<engine::SpriteRenderer> sprite_;
};

}  // namespace game
