#include "Screenshot.h"

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "PlayScene.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

namespace sandbox {

namespace {

// What the window shows right now, world and interface, as a top-down picture.
engine::Image ReadWindow(engine::Window& window) {
  engine::Image img;
  int w = window.drawableWidth(), h = window.drawableHeight();
  std::vector<uint8_t> rows;
  window.device().BindTarget(0);
  if (w <= 0 || h <= 0 || !window.device().ReadPixels(0, 0, w, h, rows)) return img;
  img.width = w;
  img.height = h;
  img.rgba.resize(rows.size());
  size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(&rows[static_cast<size_t>(h - 1 - y) * stride], stride,
                &img.rgba[static_cast<size_t>(y) * stride]);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the window has no see-through parts
  return img;
}

// Builds the play scene into a window: the interface drawn over the world after every frame,
// window events to the interface and the input.
void SetUpWindowedPlay(engine::Window& window, engine::UiRenderer& interface, engine::Scene& scene) {
  scene.MakeActive();
  auto& ui = scene.System<engine::UiSystem>();
  if (interface.Init(window.sdlWindow(), window.glContext(), window.isGles() ? "#version 300 es" : "#version 330 core"))
    ui.SetFont(&interface);
  ui.SetScreenSize({static_cast<float>(window.drawableWidth()), static_cast<float>(window.drawableHeight())});
  BuildPlayScene(scene);
  SetInterfaceDensity(scene, window.pixelScale());
  engine::ConnectInput(window);
  window.AddEventListener([&](const SDL_Event& e) {
    interface.ProcessEvent(e);
    engine::UiRenderer::Forward(e, ui, window.sdlWindow());
  });
  window.AddOverlay([&] { DrawInterface(window, interface, ui); });
}

}  // namespace

void DrawInterface(engine::Window& window, engine::UiRenderer& interface, engine::UiSystem& ui) {
  ui.SetScreenSize({static_cast<float>(window.drawableWidth()), static_cast<float>(window.drawableHeight())});
  interface.NewFrame();
  interface.Draw(ui);
  interface.Render();
}

namespace {
// The window a scenario runs in, for its screenshot command; none in headless runs.
struct ScriptWindow {
  engine::Window* window = nullptr;
  engine::UiRenderer* interface = nullptr;
};
ScriptWindow& scriptWindow() {
  static ScriptWindow w;
  return w;
}

// "screenshot NAME.png": the view, interface included, written into the working folder under
// a plain file name (a script cannot write elsewhere).
bool CmdScreenshot(engine::Scenario& s, engine::ScenarioLine& line, std::string& error) {
  std::string name;
  if (!line.Word(name, "a file name", error)) return false;
  ScriptWindow& w = scriptWindow();
  if (!w.window) return error = "screenshots need a window: run the script with --window", false;
  std::string safe = engine::Files::SafeFileName(name);
  if (safe != name) return error = "'" + name + "' is not a plain file name (try '" + safe + "')", false;
  auto* ui = s.scene().FindSystem<engine::UiSystem>();
  if (ui) DrawInterface(*w.window, *w.interface, *ui);
  engine::Image shot = ReadWindow(*w.window);
  std::filesystem::path file = engine::Files::WorkingFolder() / safe;
  if (shot.empty()) return error = "could not read the window", false;
  if (!shot.SavePng(file, &error)) return false;
  s.out() << "screenshot " << file.string() << "\n";
  return true;
}
}  // namespace

void RegisterScreenshotCommand() { engine::Scenario::AddCommand("screenshot", CmdScreenshot); }

int RunScriptInWindow(const std::filesystem::path& script) {
  engine::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  std::string error;
  auto window = engine::Window::Create(options, &error);
  if (!window) {
    std::cerr << "sandbox: cannot open a window for the script: " << error << "\n";
    return 1;
  }
  engine::UiRenderer interface;
  engine::Scene scene("Play");
  SetUpWindowedPlay(*window, interface, scene);
  scriptWindow() = {window.get(), &interface};
  int code;
  {
    engine::Scenario scenario(scene, std::cout, std::cerr);
    code = scenario.RunFile(script);
  }
  scriptWindow() = {};
  return code;
}

std::optional<int> RunWindowedStart(int argc, char** argv) {
  std::string file;
  int frames = 1;
  bool screenshot = false;
  int own = 0;  // arguments that are not the data or content folder's
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--data-dir") {
      if (i + 1 >= argc || !*argv[i + 1]) return std::nullopt;  // the caller explains
      engine::Files::SetDataFolder(argv[++i]);
      continue;
    }
    if (a == "--content-dir") {  // the caller has set the content folder
      if (i + 1 >= argc) return std::nullopt;
      ++i;
      continue;
    }
    ++own;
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
  if (own > 0 && !screenshot) {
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
  int code = 0;
  {
    engine::UiRenderer interface;
    engine::Scene scene("Play");
    SetUpWindowedPlay(*window, interface, scene);

    engine::LoopOptions loop;
    engine::Image shot;
    if (screenshot) {
      loop.maxFrames = frames;
      loop.afterFrame = [&](int frame) {
        if (frame == frames) shot = ReadWindow(*window);
        return true;
      };
    }
    engine::RunWindowed(scene, *window, loop);
    if (screenshot) {
      if (shot.empty()) {
        error = "could not read the window";
      } else if (shot.SavePng(file, &error)) {
        engine::Log::Info("Screenshot written to " + file);
      } else {
        shot = {};
      }
      if (shot.empty()) {
        std::cerr << "sandbox: " << error << "\n";
        code = 1;
      }
    }
  }
  return code;
}

}  // namespace sandbox
