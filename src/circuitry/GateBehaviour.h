#pragma once
// A gate: passes signals only while its charge is at least its threshold. It does so through
// its object's propagation delay (0.1 s while open, held back while shut); the bar shows the
// charge and the cursor the threshold.
#include <string>

#include "platform/ComponentClass.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

class GateBehaviour : public engine::Component {
  SANDBOX_COMPONENT(GateBehaviour)
 public:
  static constexpr float PixelSize = 1.0f / 35.0f;
  static constexpr float Step = 25;

  engine::Handle<engine::SpriteRenderer> PowerLevelBar;
  engine::Handle<engine::SpriteRenderer> PassthroughLight;
  engine::Handle<engine::SpriteRenderer> Cursor;
  engine::Handle<PhysicalBehaviour> phys;
  bool Passthrough = false;
  float CursorMaxDistance = 1;
  std::string Tick;
  float MaxPower = 100;
  float Threshold = 50;
  engine::Vec3 barSize{};
  engine::Vec3 barStartPos{};
  engine::Vec3 cursorStartPos{};

  void SetThreshold(float value);
  // Rounds to the nearest sprite pixel, halves to the even one.
  static float Snap(float v);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
};

}  // namespace game
