#pragma once
// One node of a person's blood network: its amount of blood and its flow. The heart's node
// pumps; flow runs down the tree of nodes it pushes to and drains from nodes nothing feeds, so
// a stopped heart or a cut limb loses its flow. Bleeding, blood diffusion and wound sprays are
// still to come.
#include <vector>

#include "platform/ComponentClass.h"

namespace game {

class LimbBehaviour;

class CirculationBehaviour : public engine::Component {
  SANDBOX_COMPONENT(CirculationBehaviour)
 public:
  engine::Handle<LimbBehaviour> Limb;
  engine::Handle<CirculationBehaviour> Source;
  std::vector<engine::Handle<CirculationBehaviour>> PushesTo;
  bool IsPump = false;
  bool IsDisconnected = false;
  bool WasInitiallyPumping = false;
  float BloodAmount = 1;
  float BloodFlow = 1;

  bool HasCirculation() const { return BloodFlow > 0.01f && BloodAmount > 0.01f; }
  bool IsConnectedToMainBody() const { return BloodFlow > 0.5f; }

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnJointBroken(engine::Joint2D& joint) override;
};

}  // namespace game
