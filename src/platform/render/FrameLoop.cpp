#include "platform/render/FrameLoop.h"

#include <SDL.h>

#include "platform/Scene.h"
#include "platform/render/Window.h"

namespace engine {

int RunWindowed(Scene& scene, Window& window, const LoopOptions& options) {
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  int frame = 0;
  bool first = true;
  while (window.PollEvents()) {
    Uint64 now = SDL_GetPerformanceCounter();
    // The first frame has no previous one; give it a nominal step so time starts moving.
    double dt = first ? 1.0 / 60.0 : static_cast<double>(now - last) / static_cast<double>(freq);
    first = false;
    last = now;
    scene.Tick(dt);
    window.DrawOverlays();
    ++frame;
    bool go = !options.afterFrame || options.afterFrame(frame);
    window.Present();
    if (!go || (options.maxFrames > 0 && frame >= options.maxFrames)) break;
  }
  return frame;
}

}  // namespace engine
