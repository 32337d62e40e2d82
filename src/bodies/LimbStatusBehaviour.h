#pragma once
// A limb's marker for the limb status display: a bar of health and blood flow that floats over
// the limb, or a dead sign. It lives at the top of the scene, following the limb, so that the
// limb's own rotation and scale never bend it.
#include <memory>

#include "platform/ComponentClass.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class LimbBehaviour;

class LimbStatusBehaviour : public engine::Component {
  SANDBOX_COMPONENT(LimbStatusBehaviour)
 public:
  engine::Handle<LimbBehaviour> limb;
  float BarMaxWidth = 9;
  std::shared_ptr<engine::Sprite> BarSprite;
  std::shared_ptr<engine::Sprite> DeadSprite;
  engine::Handle<engine::SpriteRenderer> Icon;  // shows BarSprite or DeadSprite
  engine::Handle<engine::SpriteRenderer> Bar;
  bool hiddenForGood = false;

  void SetLimb(LimbBehaviour* l);
  bool Visible() const;

  // Follows the limb and shows its state; the limb calls it each frame, so the thousands of
  // markers of a crowded scene cost no frame hook of their own.
  void Refresh();

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Show(bool on);
  uint32_t disintegrationSub_ = 0;
  bool shown_ = true;  // so that the first Show(false) goes through
};

}  // namespace game
