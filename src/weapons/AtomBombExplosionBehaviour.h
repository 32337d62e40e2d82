#pragma once
// The atom bomb's blast: sets the whole world alight at once, then a ring grows outwards and
// throws and breaks whatever its edge passes.
#include <unordered_set>

#include "platform/ComponentClass.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class TimedRemovalBehaviour;

class AtomBombExplosionBehaviour : public engine::Component {
  SANDBOX_COMPONENT(AtomBombExplosionBehaviour)
 public:
  engine::Handle<engine::CircleCollider2D> ShockwaveCollider;
  engine::Handle<TimedRemovalBehaviour> Removal;
  engine::Handle<engine::SpriteRenderer> ShockwaveRenderer;
  float ShockwaveStrength = 50000;
  float InverseSquareLawMultiplier = 0.5f;
  float lastRadius = 0;  // squared

  // Half the width of the ring as drawn, in world units.
  float RingRadius() const;

  void OnEnable() override;
  void OnAfterFrame() override;
  void OnTriggerBegin(engine::Collider2D& other);  // taken in Describe

 private:
  bool burnt_ = false;
  std::unordered_set<uint64_t> struck_;  // a body is thrown once, however often the ring is rebuilt
};

}  // namespace game
