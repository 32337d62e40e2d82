// soundgen: synthesises the game's sounds from recipes in tools/sounds/*.json.
//   soundgen --all         regenerate every sound into content/Audio
//   soundgen NAME...       regenerate only the named recipes (file names without .json)
//   soundgen --check       regenerate in memory and compare with the committed files
// --tools DIR and --content DIR point at other folders than the source tree's own.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/Json.h"
#include "soundgen/Synth.h"
#include "soundgen/Wav.h"

namespace fs = std::filesystem;
using namespace soundgen;

int main(int argc, char** argv) {
  fs::path toolsDir = SANDBOX_TOOLS_DIR, contentDir = SANDBOX_CONTENT_DIR;
  std::string mode;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--tools" || a == "--content") && i + 1 < argc) {
      (a == "--tools" ? toolsDir : contentDir) = argv[++i];
    } else if (a == "--all" || a == "--check") {
      mode = a.substr(2);
    } else if (!a.empty() && a[0] != '-') {
      names.push_back(a);
      if (mode.empty()) mode = "some";
    } else {
      mode.clear();
      break;
    }
  }
  if (mode.empty()) {
    std::cerr << "usage: soundgen [--tools DIR] [--content DIR] (--all | --check | NAME...)\n";
    return 2;
  }

  int failures = 0, done = 0;
  size_t bytes = 0;
  for (const auto& file : tools::ListRecipes(toolsDir / "sounds")) {
    const std::string stem = file.stem().string();
    if (mode == "some" && std::find(names.begin(), names.end(), stem) == names.end()) continue;
    nlohmann::json j;
    std::string error;
    SoundRecipe recipe;
    if (!tools::ReadJsonFile(file, j, error) || !ParseSoundRecipe(stem, j, recipe, error)) {
      std::cerr << "soundgen: " << error << "\n";
      ++failures;
      continue;
    }
    const auto outputs = recipe.OutputNames();
    for (size_t v = 0; v < outputs.size(); ++v) {
      std::vector<int16_t> samples;
      if (!Synthesise(recipe, int(v), samples, error)) {
        std::cerr << "soundgen: " << error << "\n";
        ++failures;
        continue;
      }
      const fs::path wav = contentDir / "Audio" / recipe.folder / (outputs[v] + ".wav");
      if (mode == "check") {
        std::vector<int16_t> committed;
        if (!ReadWav(wav, committed)) {
          std::cerr << "missing or unreadable: " << wav << "\n";
          ++failures;
          continue;
        }
        int worst = committed.size() == samples.size() ? 0 : 65536;
        for (size_t i = 0; i < samples.size() && worst < 65536; ++i)
          worst = std::max(worst, std::abs(int(samples[i]) - int(committed[i])));
        // A sample or two of rounding is allowed for a different libm; more is a stale file.
        if (worst > 2) {
          std::cerr << "stale: " << wav << "\n";
          ++failures;
        }
      } else if (!WriteWav(wav, samples)) {
        std::cerr << "soundgen: cannot write " << wav << "\n";
        ++failures;
        continue;
      }
      bytes += samples.size() * 2 + 44;
      ++done;
    }
  }
  if (done == 0) {
    // A check that looked at nothing must not pass.
    std::cerr << "soundgen: no recipes matched in " << toolsDir / "sounds"
              << "\n";
    ++failures;
  }
  std::cout << done << " sounds " << (mode == "check" ? "checked" : "written") << " (" << bytes / 1024
            << " KiB), " << failures << " problems\n";
  return failures == 0 ? 0 : 1;
}
