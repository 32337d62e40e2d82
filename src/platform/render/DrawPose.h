#pragma once
// Where an object should be drawn this frame when that is not where its transform is: a body
// between two physics steps, for instance. A component implements this next to Component;
// renderers on its object and below it draw with the whole subtree moved to the given pose.
#include <cstddef>

#include "platform/Math.h"

namespace engine {

class DrawPoseProvider {
 public:
  DrawPoseProvider() { ++live_; }
  DrawPoseProvider(const DrawPoseProvider&) { ++live_; }
  DrawPoseProvider& operator=(const DrawPoseProvider&) = default;
  virtual ~DrawPoseProvider() { --live_; }
  // How many exist: while there are none, a renderer draws where its transform is without
  // looking through its object and those above it.
  static size_t live() { return live_; }
  // World position and z rotation (degrees) of the provider's own object for drawing. Returning
  // false means "draw where the transform is".
  virtual bool GetDrawPose(Vec2& position, float& rotation) const = 0;

 private:
  static inline size_t live_ = 0;
};

}  // namespace engine
