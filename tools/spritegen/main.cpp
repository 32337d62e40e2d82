// spritegen: paints the game's sprites from recipes in tools/sprites/*.json.
//   spritegen --all              regenerate every sprite into content/Sprites
//   spritegen NAME...            regenerate only the named recipes
//   spritegen --check            regenerate in memory and compare with the committed files
//   spritegen --sheet out.png    write a contact sheet of every sprite (or of the named ones)
// --tools DIR and --content DIR point at other folders than the source tree's own.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/Json.h"
#include "spritegen/Canvas.h"
#include "spritegen/Recipe.h"
#include "spritegen/Sheet.h"

namespace fs = std::filesystem;
using namespace spritegen;

namespace {

// What a regeneration with another libm may change: every channel by a rounding step or two,
// and a few edge pixels by one or two of their 16 samples flipping sides. A changed recipe
// moves far more than that.
constexpr int kTolerance = 2, kEdgeTolerance = 40;
constexpr double kEdgePixelShare = 0.002;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Usage() {
  std::cerr
      << "usage: spritegen [--tools DIR] [--content DIR] (--all | --check | --sheet OUT.png | NAME...)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path toolsDir = SANDBOX_TOOLS_DIR, contentDir = SANDBOX_CONTENT_DIR;
  std::string mode, sheetFile;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--tools" || a == "--content" || a == "--sheet") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--tools")
        toolsDir = v;
      else if (a == "--content")
        contentDir = v;
      else
        mode = "sheet", sheetFile = v;
    } else if (a == "--all" || a == "--check") {
      mode = a.substr(2);
    } else if (!a.empty() && a[0] != '-') {
      names.push_back(a);
    } else {
      return Usage();
    }
  }
  if (mode.empty() && !names.empty()) mode = "some";
  if (mode.empty()) return Usage();

  const fs::path recipeDir = toolsDir / "sprites";
  Palette palette;
  std::string error;
  if (!palette.Load(recipeDir / "palette.json", error)) {
    std::cerr << "spritegen: " << error << "\n";
    return 1;
  }

  int failures = 0, written = 0, checked = 0;
  std::vector<SheetEntry> sheet;
  for (const auto& file : tools::ListRecipes(recipeDir, {"palette"})) {
    Recipe recipe;
    if (!LoadRecipe(file, recipe, error)) {
      std::cerr << "spritegen: " << error << "\n";
      ++failures;
      continue;
    }
    if ((mode == "some" || (mode == "sheet" && !names.empty())) &&
        std::find(names.begin(), names.end(), recipe.name) == names.end())
      continue;
    std::vector<uint8_t> rgba;
    if (!Render(recipe, palette, rgba, error)) {
      std::cerr << "spritegen: " << error << "\n";
      ++failures;
      continue;
    }
    const fs::path png = contentDir / "Sprites" / (recipe.Path() + ".png");
    const fs::path meta = contentDir / "Sprites" / (recipe.Path() + ".json");
    if (mode == "all" || mode == "some") {
      if (!WritePng(png, recipe.width, recipe.height, rgba)) {
        std::cerr << "spritegen: cannot write " << png << "\n";
        ++failures;
        continue;
      }
      std::error_code ec;
      if (recipe.HasDefaultMeta()) {
        fs::remove(meta, ec);
      } else {
        std::ofstream(meta, std::ios::binary) << recipe.MetaText();
      }
      ++written;
    } else if (mode == "check") {
      int w = 0, h = 0;
      std::vector<uint8_t> committed;
      if (!ReadPng(png, w, h, committed)) {
        std::cerr << "missing or unreadable: " << png << "\n";
        ++failures;
        continue;
      }
      if (w != recipe.width || h != recipe.height) {
        std::cerr << "size differs from its recipe: " << png << "\n";
        ++failures;
        continue;
      }
      int worst = 0;
      size_t edgy = 0;
      for (size_t i = 0; i < rgba.size(); ++i) {
        const int diff = std::abs(int(rgba[i]) - int(committed[i]));
        worst = std::max(worst, diff);
        edgy += diff > kTolerance ? 1 : 0;
      }
      const bool fewEdges = double(edgy) <= std::max(4.0, kEdgePixelShare * double(rgba.size()));
      if (worst > kEdgeTolerance || (worst > kTolerance && !fewEdges)) {
        std::cerr << "stale (differs by up to " << worst << "): " << png << "\n";
        ++failures;
      }
      const bool hasMeta = fs::exists(meta);
      if (recipe.HasDefaultMeta() ? hasMeta : (!hasMeta || ReadFile(meta) != recipe.MetaText())) {
        std::cerr << "side file out of date: " << meta << "\n";
        ++failures;
      }
      ++checked;
    } else {
      sheet.push_back({recipe.name, recipe.width, recipe.height, std::move(rgba)});
    }
  }

  if (written + checked + int(sheet.size()) == 0) {
    // A check that looked at nothing must not pass.
    std::cerr << "spritegen: no recipes matched in " << recipeDir << "\n";
    ++failures;
  }
  if (mode == "sheet") {
    int w = 0, h = 0;
    const auto img = ComposeSheet(sheet, w, h);
    if (!WritePng(sheetFile, w, h, img)) {
      std::cerr << "spritegen: cannot write " << sheetFile << "\n";
      return 1;
    }
    std::cout << "sheet of " << sheet.size() << " sprites: " << sheetFile << "\n";
  } else if (mode == "check") {
    std::cout << checked << " sprites checked, " << failures << " problems\n";
  } else {
    std::cout << written << " sprites written, " << failures << " problems\n";
  }
  return failures == 0 ? 0 : 1;
}
