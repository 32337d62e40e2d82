#pragma once
// One node of a person's blood network: its amount of blood and its flow. The heart's node
// pumps; flow runs down the tree of nodes it pushes to and drains from nodes nothing feeds, so
// a stopped heart or a cut limb loses its flow. Wounds give a node a bleeding rate that drains
// its blood, faster under high flow, and blood evens out between neighbouring limbs.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ComponentClass.h"

namespace engine {
class Joint2D;
}  // namespace engine

namespace game {

class BleedingParticleBehaviour;
class LimbBehaviour;
class PersonBehaviour;
class PhysicalBehaviour;
class SkinMaterialHandler;
struct Shot;
struct Stabbing;

class CirculationBehaviour : public engine::Component {
  SANDBOX_COMPONENT(CirculationBehaviour)
 public:
  static constexpr uint8_t MaximumBleedingPoints = 8;

  // What each step reads of this node and of its neighbours comes first: with the base, two
  // cache lines hold all of it but the list of nodes it pushes to.
  float BloodAmount = 1;
  engine::Handle<LimbBehaviour> Limb;
  float BloodFlow = 1;
  float BleedingRate = 0;
  bool IsPump = false;
  bool IsDisconnected = false;
  bool WasInitiallyPumping = false;

 private:
  bool disintegrated_ = false;  // our limb's physical object fell apart (told by its event)
  // The diffusion neighbours' nodes, taken from the limb's ConnectedLimbs; not known when some
  // neighbour has no node or there are more than fit here (then the limbs are read each step).
  bool neighboursKnown_ = false;
  uint8_t neighbourCount_ = 0;
  uint32_t neighboursVersion_ = 0;
  std::array<engine::Handle<CirculationBehaviour>, 4> neighbours_{};
  // The same nodes looked up, good while the scene has freed no component since.
  std::array<CirculationBehaviour*, 4> neighbourNodes_{};
  uint64_t neighbourNodesFreedAt_ = 0;
  bool neighbourNodesKnown_ = false;

 public:
  std::vector<engine::Handle<CirculationBehaviour>> PushesTo;
  engine::Handle<CirculationBehaviour> Source;
  std::vector<engine::Handle<engine::GameObject>> BleedingParticles;
  float BloodLossRateMultiplier = 1;
  uint8_t BleedingPointCount = 0;
  uint16_t StabWoundCount = 0;
  uint16_t GunshotWoundCount = 0;

  bool HasCirculation() const { return BloodFlow > 0.01f && BloodAmount > 0.01f; }
  bool IsConnectedToMainBody() const { return BloodFlow > 0.5f; }

  void Disintegrate();
  void HealBleeding();
  void CreateBleedingParticle(engine::Vec2 worldPoint, engine::Vec2 direction);
  void Cut(engine::Vec2 point, engine::Vec2 direction);

  void OnShot(Shot shot);
  void OnExitShot(Shot shot);
  void OnStabbed(Stabbing stab);

  // One step with the limb, its physical object and its skin already looked up, and the scene's
  // clock and count of freed components (the person's pass).
  void Step(LimbBehaviour* limb, PhysicalBehaviour* phys, const SkinMaterialHandler* skin,
            const engine::Time& clock, uint64_t componentsFreed);
  bool SteppedThisStep() const;  // while a person takes us over, a step may come round twice
  bool SteppedAt(double fixedTime) const { return steppedAt_ == fixedTime; }

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;
  void OnJointBroken(engine::Joint2D& joint);  // taken in Describe

 private:
  LimbBehaviour* FindLimb();
  PersonBehaviour* FindPerson();
  // The person's bleeding template, spawned at a world point as a child of parent.
  engine::GameObject* SpawnSpray(engine::Vec2 at, engine::Vec2 up, engine::GameObject& parent);
  void NoteStump();
  void MakeStumpSpray();
  bool IsAndroid() const;

  void Disconnect();  // cut off from the flow; the parent's stump starts to spray

  bool NeighboursHold(const LimbBehaviour& limb) const;  // as last found
  bool RefreshNeighbours(const LimbBehaviour& limb);     // false: read the limbs this step

  double steppedAt_ = -1;  // the physics clock at the last step
  bool stumpMade_ = false;
  engine::Handle<BleedingParticleBehaviour> stumpSpray_;  // on the parent, across our joint
  engine::Handle<engine::GameObject> stumpParent_;        // empty: no stump to make
  engine::Vec2 stumpAt_{}, stumpUp_{};                    // in the parent's space
  uint32_t disintegrationSub_ = 0;
};

}  // namespace game
