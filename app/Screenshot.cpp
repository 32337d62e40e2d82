#include "Screenshot.h"

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "DemoScene.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace sandbox {

std::optional<int> RunWindowedStart(int argc, char** argv) {
  std::string file;
  int frames = 1;
  bool screenshot = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--screenshot" || a == "--frames") {
      if (i + 1 >= argc || !*argv[i + 1]) {
        std::cerr << "sandbox: " << a << " needs a value\n";
        return 2;
      }
      std::string_view v = argv[++i];
      if (a == "--screenshot") {
        file = v;
        screenshot = true;
      } else {
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), frames);
        if (ec != std::errc() || end != v.data() + v.size() || frames < 1) {
          std::cerr << "sandbox: --frames needs a whole number of at least 1\n";
          return 2;
        }
      }
    } else {
      return std::nullopt;  // someone else's option
    }
  }
  if (argc > 1 && !screenshot) {
    std::cerr << "sandbox: --frames goes with --screenshot FILE\n";
    return 2;
  }

  engine::WindowOptions options;
  options.hidden = screenshot;
  options.vsync = !screenshot;
  std::string error;
  auto window = engine::Window::Create(options, &error);
  if (!window) {
    if (!screenshot) return std::nullopt;
    std::cerr << "sandbox: cannot take a screenshot: " << error << "\n";
    return 1;
  }
  engine::Scene scene("Demo");
  scene.MakeActive();
  BuildDemoScene(scene);
  engine::ConnectInput(*window);
  scene.System<engine::Input>();

  engine::LoopOptions loop;
  if (screenshot) loop.maxFrames = frames;
  engine::RunWindowed(scene, *window, loop);
  if (!screenshot) return 0;
  if (!engine::WriteScreenshot(scene, file, &error)) {
    std::cerr << "sandbox: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace sandbox
