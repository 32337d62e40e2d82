#pragma once
// A rod: a distance joint that keeps its exact length, drawn as one straight segment.
#include "wires/DistanceJointWireBehaviour.h"

namespace game {

class RigidWireBehaviour : public DistanceJointWireBehaviour {
  SANDBOX_COMPONENT(RigidWireBehaviour)
 public:
  int GetVertexCount() const override { return 1; }
  const char* DefaultMaterialName() const override { return "RigidWire"; }
};

}  // namespace game
