#pragma once
// Where an object should be drawn this frame when that is not where its transform is: a body
// between two physics steps, for instance. A component implements this next to Component;
// renderers on its object and below it draw with the whole subtree moved to the given pose.
#include "platform/Math.h"

namespace engine {

class DrawPoseProvider {
 public:
  virtual ~DrawPoseProvider() = default;
  // World position and z rotation (degrees) of the provider's own object for drawing. Returning
  // false means "draw where the transform is".
  virtual bool GetDrawPose(Vec2& position, float& rotation) const = 0;
};

}  // namespace engine
