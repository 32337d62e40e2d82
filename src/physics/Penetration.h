#pragma once
// One stab: owned by the stabber's list and also listed in the victim's.
#include <vector>

#include "physics/SharpAxis.h"
#include "platform/Object.h"

namespace engine {
class Collider2D;
class SliderJoint2D;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

struct Penetration {
  engine::Handle<PhysicalBehaviour> Stabber;
  engine::Handle<PhysicalBehaviour> Victim;
  engine::Handle<engine::SliderJoint2D> Joint;
  float Duration = 0;
  SharpAxis Axis;
  std::vector<engine::Handle<engine::Collider2D>> RelevantColliders;
  engine::Vec2 CurrentConnectedAnchor{};
  bool Active = false;
};

}  // namespace game
