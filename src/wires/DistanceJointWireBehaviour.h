#pragma once
// A wire held by a distance joint: a rope that may slacken (and sags when it does), or a rod
// of fixed length.
#include <vector>

#include "wires/WireBehaviour.h"

namespace engine {
class DistanceJoint2D;
}

namespace game {

class DistanceJointWireBehaviour : public WireBehaviour {
  SANDBOX_COMPONENT(DistanceJointWireBehaviour)
 public:
  engine::Handle<engine::DistanceJoint2D> typedJoint;
  float currentDistance = 1;
  bool currentMaxDistanceOnly = true;

  engine::Joint2D* joint() const override;
  // The sag of a rope between two points, n segments: how far below the straight line point
  // i hangs is the slack times ParabolaFunction(i / n) times half the joint's length.
  virtual void CalculateParabola(engine::Vec2 pointA, engine::Vec2 pointB, int vertexCount,
                                 std::vector<engine::Vec3>& out) const;
  static float ParabolaFunction(float x) { return 4 * x - 4 * x * x; }

 protected:
  void RecordJoint() override;
  bool RebuildJoint() override;
  void UpdatePoints() override;
};

}  // namespace game
