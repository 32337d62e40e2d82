/*
 * Turns the command line into one run of the program and its exit code. RunApp strips the debug
 * flag, settles the content folder, then offers the arguments to the soak and to the windowed
 * start; each of these stages returns an exit code to end the run, or an empty optional to pass it
 * on. What is left is parsed here and run as a scenario script, in a hidden window or with none. A
 * bad command line gives 2, a missing default content folder gives 1.
 */
#include "App.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MenuScene.h"
#include "menus/VideoSettingsInitBehaviour.h"
#include "Monkey.h"
#include "PlayScene.h"
#include "Screenshot.h"
#include "Spinner.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "world/Global.h"

namespace sandbox {

namespace {
// Goes to stderr with a usage error and to stdout for --help. The defaults it quotes, Game and
// 1280x720, are repeated from the variables in RunApp, so change both together.
constexpr const char* kUsage =
    "usage: sandbox [--debug-log] [--data-dir DIR] [--content-dir DIR] [--headless | --window]\n"
    "               [--script FILE [--scene Menu|Game] [--size WxH]]\n"
    "               [--screenshot FILE [--frames N] [--scene Menu|Game] [--map NAME] [--size WxH]]\n"
    "               [--time-startup]\n"
    "  --debug-log      also log the lines that only help while developing\n"
    "  --data-dir DIR   keep preferences and saved contraptions in DIR\n"
    "  --content-dir DIR  read the game's content from DIR (by default ../share/sandbox/content\n"
    "                   beside the program)\n"
    "  --headless       run without a window\n"
    "  --window         run the script in a hidden window, so its screenshot commands work\n"
    "  --script FILE    run a scenario script (docs/scenarios.md)\n"
    "  --screenshot FILE  draw N frames (--frames, default 1) in a window, write the view as PNG\n"
    "  --scene NAME     the scene a script or screenshot runs on: Menu (the title) or Game\n"
    "                   (the default)\n"
    "  --map NAME       the map the game scene of a screenshot starts on\n"
    "  --size WxH       the window's size in points for a screenshot or a --window script\n"
    "                   (default 1280x720)\n"
    "  --time-startup   print the milliseconds from the start to the title's first frame and\n"
    "                   from choosing Flat to its first frame, then exit\n"
    "With no arguments the game opens its window on the title.\n";

// The content folder: the one --content-dir names, else the one beside the program. Returns an
// exit code when there is none to run on.
std::optional<int> UseContentFolder(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The scan ends at the first option it knows. Help ends it before any check for content, so a
  // missing folder does not stand in the way of the usage text.
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help" || a == "-h") return std::nullopt;
    if (a != "--content-dir") continue;
    if (i + 1 >= argc || !*argv[i + 1]) {
      std::cerr << "sandbox: --content-dir needs a value\n" << kUsage;
      return 2;
    }
    // Normalising keeps a trailing slash, which leaves the last path element empty; taking the
    // parent then drops only the slash. An error from absolute stays in ec and is tested before
    // is_directory can overwrite it.
    std::error_code ec;
    fs::path dir = fs::absolute(argv[i + 1], ec).lexically_normal();
    if (!dir.has_filename()) dir = dir.parent_path();  // "x/content/" as "x/content": scenarios/ is beside it
    if (ec || !fs::is_directory(dir, ec)) {
      std::cerr << "sandbox: --content-dir " << argv[i + 1] << ": not a folder\n";
      return 2;
    }
    engine::Resources::SetContentRoot(dir);
    return std::nullopt;
  }
  // Reached only without --content-dir. The program's own path is read just to name the expected
  // folder in the message.
  if (engine::Resources::ContentRoot().empty()) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::cerr << "sandbox: no content folder at " << engine::Resources::ContentRootBeside(exe).string()
              << "; name one with --content-dir DIR\n";
    return 1;
  }
  return std::nullopt;
}
}  // namespace

// RunApp calls this before it builds a scene. BuildMenuScene calls RegisterPlaySceneClasses again,
// so that registration has to stand being repeated.
void RegisterAppClasses() {
  Spinner::StaticClass();
  RegisterPlaySceneClasses();
}

int RunApp(int argc, char** argv) {
  // --debug-log goes with any start, so it is taken out before the starts read their arguments.
  std::vector<char*> args(argv, argv + argc);
  // erase_if removes every copy of the flag and returns how many there were, so it may stand
  // anywhere and be repeated.
  if (std::erase_if(args, [](const char* a) { return std::string_view(a) == "--debug-log"; }) > 0)
    engine::Log::SetDebugEnabled(true);
  argc = static_cast<int>(args.size());
  // The null goes in after argc is taken, so argv[argc] is null as in main but is not counted. The
  // push may move the array, so data() is read after it.
  args.push_back(nullptr);
  argv = args.data();

  // The content first: the window's start and the soak need it as much as a script.
  if (auto code = UseContentFolder(argc, argv)) return *code;

  // --monkey is the soak (Monkey.h); a plain start and --screenshot open a window; everything
  // else is the headless runner's.
  if (auto code = RunMonkeyFromArgs(argc, argv)) return *code;
  if (auto code = RunWindowedStart(argc, argv)) return *code;

  std::optional<std::filesystem::path> dataDir, script;
  std::string sceneName = "Game";
  int width = 1280, height = 720;
  bool headless = false, window = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument as the option's value and steps past it. At the end of the line it
    // returns null and leaves i alone.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--headless") {
      headless = true;
    } else if (a == "--window") {
      window = true;
    } else if (a == "--content-dir") {
      ++i;  // taken above
    } else if (a == "--scene") {
      const char* v = value();
      // A name that passes here is one BuildSceneNamed knows, which is why its result is not
      // tested below.
      if (!v || (std::string_view(v) != "Menu" && std::string_view(v) != "Game")) {
        std::cerr << "sandbox: --scene is Menu or Game\n" << kUsage;
        return 2;
      }
      sceneName = v;
    } else if (a == "--size") {
      const char* v = value();
      auto r = v ? game::VideoSettingsInitBehaviour::ParseResolution(v) : std::nullopt;
      // A missing value and malformed text both arrive as an empty result and share one message.
      // The bounds are inclusive: 320x240 is taken, 319x240 is refused.
      if (!r || r->width < 320 || r->height < 240) {
        std::cerr << "sandbox: --size is WIDTHxHEIGHT, at least 320x240\n" << kUsage;
        return 2;
      }
      width = r->width;
      height = r->height;
    } else if (a == "--data-dir" || a == "--script") {
      const char* v = value();
      if (!v || !*v) {
        std::cerr << "sandbox: " << a << " needs a value\n" << kUsage;
        return 2;
      }
      (a == "--data-dir" ? dataDir : script) = v;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "sandbox: unknown argument '" << a << "'\n" << kUsage;
      return 2;
    }
  }

  if (dataDir) engine::Files::SetDataFolder(*dataDir);
  RegisterAppClasses();
  RegisterScreenshotCommand();
  // Tested after the loop, so the order of the flags does not matter.
  if (window && headless) {
    std::cerr << "sandbox: --window and --headless exclude each other\n" << kUsage;
    return 2;
  }
  if (window && !script) {
    std::cerr << "sandbox: --window goes with --script FILE\n" << kUsage;
    return 2;
  }
  if (window) {
    int code = RunScriptInWindow(*script, sceneName, width, height);
    // Saved whatever code the script ended with.
    engine::Preferences::Main().Save();
    return code;
  }

  // With the content root at /x/content, the default script is /x/scenarios/sample.txt.
  if (!script) {
    // No window could open: show what the engine does with the sample scenario instead.
    script = engine::Resources::ContentRoot().parent_path() / "scenarios" / "sample.txt";
  }

  int code;
  {
    // The scene object is called "Play" where the option and BuildSceneNamed say "Game". The
    // enclosing block destroys the scenario, then the scene it works on, before the preferences
    // are saved, so a setting changed during teardown is still written.
    engine::Scene scene(sceneName == "Menu" ? "Menu" : "Play");
    scene.MakeActive();
    BuildSceneNamed(scene, sceneName.c_str());
    engine::Scenario scenario(scene, std::cout, std::cerr);
    code = scenario.RunFile(*script);
  }
  engine::Preferences::Main().Save();
  return code;
}

}  // namespace sandbox
