/*
 * Lets a wind's strength and heading wander with Perlin noise each frame; Push returns its signed
 * part along yaw 0, so full strength at 0 degrees and the reverse at 180.
 */
#include "menus/WindControllerBehaviour.h"

#include "platform/Perlin.h"
#include "platform/Time.h"
#include <cmath>

namespace game {

SANDBOX_DEFINE_COMPONENT(WindControllerBehaviour)
void WindControllerBehaviour::Describe(engine::ClassBuilder<WindControllerBehaviour>& c) {
  c.Member("BaseStrength", &WindControllerBehaviour::BaseStrength);
  c.Member("windMain", &WindControllerBehaviour::windMain, engine::kMemberNonSerialised);
  c.Member("yaw", &WindControllerBehaviour::yaw, engine::kMemberNonSerialised);
}

void WindControllerBehaviour::OnFrame() {
  float s = 0.05f * static_cast<float>(time().time);
  windMain = BaseStrength * engine::Perlin::Noise(s, 5253.294f);
  // Noise of 0.75 turns the heading by (1.5 - 1) * 0.5 = 0.25 degrees this frame; 0.5 leaves it
  // unchanged.
  float turn = (2 * engine::Perlin::Noise(-57.1532f, -s) - 1) * 0.5f;
  yaw = std::fmod(yaw + turn, 360.0f);
}

float WindControllerBehaviour::Push() const { return windMain * std::cos(yaw * 3.14159265f / 180); }

}  // namespace game
