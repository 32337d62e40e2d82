#pragma once
// The windowed loop: events, one scene frame of real time, the overlays, present. Engine-only.
#include <functional>

namespace engine {

class Scene;
class Window;

struct LoopOptions {
  int maxFrames = 0;  // 0 runs until the window closes
  // Called after each frame is drawn and before it is shown; return false to stop.
  std::function<bool(int frame)> afterFrame;
};

// Returns the number of frames run.
int RunWindowed(Scene& scene, Window& window, const LoopOptions& options = {});

}  // namespace engine
