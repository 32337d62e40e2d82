#include "Screenshot.h"

#include <chrono>
#include <charconv>
#include <functional>
#include <memory>
#include <iostream>
#include <string>
#include <string_view>

#include "MenuScene.h"
#include "PlayScene.h"
#include "menus/Map.h"
#include "menus/MapLoaderBehaviour.h"
#include "menus/VideoSettingsInitBehaviour.h"
#include "platform/Preferences.h"
#include "platform/SceneLoader.h"
#include "platform/render/Display.h"
#include "world/Advertisements.h"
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

// The interface of whichever scene is running gets the window's events and is drawn over it.
void ConnectWindow(engine::Window& window, engine::UiRenderer& interface) {
  if (interface.Init(window.sdlWindow(), window.glContext(), window.isGles() ? "#version 300 es" : "#version 330 core"))
    engine::Log::Debug("Interface renderer ready");
  engine::ConnectInput(window);
  window.AddEventListener([&](const SDL_Event& e) {
    interface.ProcessEvent(e);
    if (engine::Scene* s = engine::Scene::Active())
      if (auto* ui = s->FindSystem<engine::UiSystem>()) engine::UiRenderer::Forward(e, *ui, window.sdlWindow());
  });
  window.AddOverlay([&] {
    if (engine::Scene* s = engine::Scene::Active())
      if (auto* ui = s->FindSystem<engine::UiSystem>()) DrawInterface(window, interface, *ui);
  });
}

// Builds the named scene into the window (the interface's font and screen size first, so the
// scene lays itself out for the window it is in).
bool BuildWindowedScene(engine::Window& window, engine::UiRenderer& interface, engine::Scene& scene,
                        const std::string& name) {
  scene.MakeActive();
  auto& ui = scene.System<engine::UiSystem>();
  ui.SetFont(&interface);
  ui.SetScreenSize({static_cast<float>(window.drawableWidth()), static_cast<float>(window.drawableHeight())});
  if (!BuildSceneNamed(scene, name.c_str())) return false;
  SetInterfaceDensity(scene, window.pixelScale());
  return true;
}

// Runs scenes in the window until it closes, the quit button is pressed or afterFrame says
// stop, switching scene whenever one asks for another. Returns the frames run.
int RunScenes(engine::Window& window, engine::UiRenderer& interface, const std::string& first,
              const std::function<bool(engine::Scene&, int frame)>& afterFrame, int maxFrames = 0) {
  using Clock = std::chrono::steady_clock;
  auto scene = std::make_unique<engine::Scene>(first);
  if (!BuildWindowedScene(window, interface, *scene, first)) return 0;
  int frame = 0;
  Clock::time_point last = Clock::now();
  bool firstFrame = true;
  engine::SceneLoader::ClearQuit();
  while (window.PollEvents()) {
    Clock::time_point now = Clock::now();
    // The first frame has no previous one; give it a nominal step so time starts moving.
    double dt = firstFrame ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count();
    firstFrame = false;
    last = now;
    scene->Tick(dt);
    window.DrawOverlays();
    ++frame;
    bool go = !afterFrame || afterFrame(*scene, frame);
    window.Present();
    if (!go || engine::SceneLoader::quitRequested() || (maxFrames > 0 && frame >= maxFrames)) break;
    if (engine::SceneLoader::pending()) {
      std::string name = engine::SceneLoader::Take();
      auto next = std::make_unique<engine::Scene>(name);
      if (BuildWindowedScene(window, interface, *next, name)) {
        scene = std::move(next);  // the old scene ends here, with everything in it
        scene->MakeActive();
        game::Advertisements::ShowInterstitial();
        firstFrame = true;
      } else {
        engine::Log::Error("No scene called " + name);
        scene->MakeActive();
      }
    }
  }
  engine::SceneLoader::ClearQuit();
  return frame;
}

}  // namespace

void DrawInterface(engine::Window& window, engine::UiRenderer& interface, engine::UiSystem& ui) {
  ui.SetScreenSize({static_cast<float>(window.drawableWidth()), static_cast<float>(window.drawableHeight())});
  interface.NewFrame(&ui);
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

std::chrono::steady_clock::time_point& ProgramStart() {
  static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}

void RegisterScreenshotCommand() { engine::Scenario::AddCommand("screenshot", CmdScreenshot); }

int RunScriptInWindow(const std::filesystem::path& script, const std::string& sceneName, int width, int height) {
  engine::WindowOptions options;
  options.hidden = true;
  options.width = width;
  options.height = height;
  options.vsync = false;
  std::string error;
  auto window = engine::Window::Create(options, &error);
  if (!window) {
    std::cerr << "sandbox: cannot open a window for the script: " << error << "\n";
    return 1;
  }
  engine::Display::SetWindowFixed(true);  // the script's pictures keep the window's size
  engine::UiRenderer interface;
  ConnectWindow(*window, interface);
  engine::Scene scene(sceneName == "Menu" ? "Menu" : "Play");
  if (!BuildWindowedScene(*window, interface, scene, sceneName)) {
    std::cerr << "sandbox: no scene called " << sceneName << " (Menu or Game)\n";
    return 2;
  }
  scriptWindow() = {window.get(), &interface};
  int code;
  {
    engine::Scenario scenario(scene, std::cout, std::cerr);
    code = scenario.RunFile(script);
  }
  scriptWindow() = {};
  return code;
}

namespace {
// --time-startup: from the start of the program to the first drawn frame of the title, then
// from choosing "Flat" to the first drawn frame of the game on it, in milliseconds.
int TimeStartup(engine::Window& window, engine::UiRenderer& interface) {
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  Clock::time_point asked{};
  double toMenu = -1, toMap = -1;
  auto after = [&](engine::Scene& scene, int) {
    std::vector<uint8_t> pixel;  // reading back waits until the frame is drawn, not only queued
    window.device().ReadPixels(0, 0, 1, 1, pixel);
    if (toMenu < 0) {
      toMenu = ms(Clock::now() - ProgramStart());
      game::MapLoaderBehaviour::CurrentMap = game::Map::Load("Flat");
      engine::SceneLoader::LoadAsync("Game");
      asked = Clock::now();
      return true;
    }
    if (scene.name() == "Game") {
      toMap = ms(Clock::now() - asked);
      return false;
    }
    return true;
  };
  RunScenes(window, interface, "Menu", after, 600);
  if (toMenu < 0 || toMap < 0) {
    std::cerr << "sandbox: the timing did not reach the map\n";
    return 1;
  }
  std::cout << "cold start to the first menu frame: " << toMenu << " ms\n"
            << "menu to the first Flat frame: " << toMap << " ms\n";
  return 0;
}
}  // namespace

std::optional<int> RunWindowedStart(int argc, char** argv) {
  std::string file, sceneName, mapName;
  engine::WindowSize size{1280, 720};
  int frames = 1;
  bool screenshot = false, timeStartup = false;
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
    if (a == "--time-startup") {
      timeStartup = true;
      continue;
    }
    ++own;
    if (a == "--screenshot" || a == "--frames" || a == "--scene" || a == "--map" || a == "--size") {
      if (i + 1 >= argc || !*argv[i + 1]) {
        std::cerr << "sandbox: " << a << " needs a value\n";
        return 2;
      }
      std::string_view v = argv[++i];
      if (a == "--screenshot") {
        file = v;
        screenshot = true;
      } else if (a == "--scene") {
        sceneName = v;
      } else if (a == "--map") {
        mapName = v;
      } else if (a == "--size") {
        auto r = game::VideoSettingsInitBehaviour::ParseResolution(std::string(v));
        if (!r || r->width < 320 || r->height < 240) {
          std::cerr << "sandbox: --size is WIDTHxHEIGHT, at least 320x240\n";
          return 2;
        }
        size = {r->width, r->height};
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
    std::cerr << "sandbox: --frames, --scene, --map and --size go with --screenshot FILE\n";
    return 2;
  }
  if (timeStartup && screenshot) {
    std::cerr << "sandbox: --time-startup goes alone\n";
    return 2;
  }
  if (!sceneName.empty() && sceneName != "Menu" && sceneName != "Game") {
    std::cerr << "sandbox: --scene is Menu or Game\n";
    return 2;
  }
  if (!mapName.empty()) {
    auto map = game::Map::Load(mapName);
    if (!map) {
      std::cerr << "sandbox: no map called " << mapName << "\n";
      return 2;
    }
    game::MapLoaderBehaviour::CurrentMap = map;
  }
  // Screenshots show the play scene unless told otherwise; the game opens on the title.
  if (sceneName.empty()) sceneName = screenshot ? "Game" : "Menu";

  engine::WindowOptions options;
  options.hidden = screenshot || timeStartup;
  options.width = size.width;
  options.height = size.height;
  options.vsync = !screenshot && !timeStartup;
  if (!screenshot && !timeStartup) {
    // The window opens as the settings want it; the scene's first frame applies the rest.
    engine::Preferences& prefs = engine::Preferences::Main();
    options.samples = game::VideoSettingsInitBehaviour::Samples(prefs.GetString("antiAliasing", "4x")).value_or(4);
    switch (game::VideoSettingsInitBehaviour::WindowMode(prefs.GetString("windowMode", "borderless"))) {
      case engine::FullScreenMode::ExclusiveFullScreen: options.fullScreen = 1; break;
      case engine::FullScreenMode::FullScreenWindow: options.fullScreen = 2; break;
      case engine::FullScreenMode::Windowed: options.fullScreen = 0; break;
    }
  }
  std::string error;
  auto window = engine::Window::Create(options, &error);
  if (!window) {
    if (!screenshot && !timeStartup) return std::nullopt;
    std::cerr << "sandbox: cannot open a window: " << error << "\n";
    return 1;
  }
  // Screenshots and timings keep the window as opened; the game follows the settings.
  engine::Display::SetWindowFixed(screenshot || timeStartup);
  SetDiskLogEnabled(!screenshot && !timeStartup);
  int code = 0;
  {
    engine::UiRenderer interface;
    ConnectWindow(*window, interface);
    if (timeStartup) return TimeStartup(*window, interface);
    engine::Image shot;
    std::function<bool(engine::Scene&, int)> after;
    if (screenshot)
      after = [&](engine::Scene&, int frame) {
        if (frame == frames) shot = ReadWindow(*window);
        return frame < frames;
      };
    RunScenes(*window, interface, sceneName, after);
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
  engine::Preferences::Main().Save();
  return code;
}

}  // namespace sandbox
