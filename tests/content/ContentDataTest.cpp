// The data files that game code reads by name: materials and catalog assets must have every
// key with the right type, and every resource they name must resolve the way the game resolves
// it. Stale generated files are caught separately by `spritegen --check` and `soundgen --check`.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, /*allow_exceptions=*/false);
}

std::vector<fs::path> JsonFiles(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".json") out.push_back(e.path());
  return out;
}

bool IsUnit(const Json& v) { return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1; }
bool IsNumber(const Json& v) { return v.is_number(); }
bool IsBool(const Json& v) { return v.is_boolean(); }
bool IsText(const Json& v) { return v.is_string(); }
bool IsTextList(const Json& v) {
  if (!v.is_array() || v.empty()) return false;
  for (const auto& e : v)
    if (!e.is_string()) return false;
  return true;
}
bool IsPhysicMaterial(const Json& v) {
  return v.is_object() && v.size() == 2 && v.contains("friction") && v["friction"].is_number() &&
         v.contains("bounciness") && IsUnit(v["bounciness"]);
}

}  // namespace

TEST(Materials, EveryFileHasEveryFieldInOrderWithItsType) {
  const std::vector<std::pair<std::string, std::function<bool(const Json&)>>> fields = {
      {"PhysicMaterial", IsPhysicMaterial},
      {"Sharp", IsBool},
      {"SharpForceThresholdMultiplier", IsNumber},
      {"SharpAxes", [](const Json& v) { return v.is_array(); }},
      {"Softness", IsUnit},
      {"Brittleness", IsUnit},
      {"Buoyancy", IsNumber},
      {"Flammability", IsUnit},
      {"MagneticAttractionIntensity", IsNumber},
      {"Conducting", IsBool},
      {"BurningTemperatureThreshold", IsNumber},
      {"HeatTransferSpeedMultiplier", [](const Json& v) { return v.is_number() && v.get<double>() > 0; }},
      {"Burnrate", IsNumber},
      {"SoftImpact", IsTextList},
      {"HardImpact", IsTextList},
      {"ImpactIntensityMutliplier", IsNumber},
      {"HitVolumeMultiplier", IsNumber},
      {"SlidingLoop", IsText},
      {"StabSound", IsTextList},
      {"ShotImpact", IsText},
  };
  const auto files = JsonFiles(engine::Resources::ContentRoot() / "Materials");
  std::set<std::string> names;
  for (const auto& f : files) names.insert(f.stem().string());
  for (const char* required : {"Wood", "Metal", "Steel", "Concrete", "Stone", "Brick", "Glass", "Plastic",
                               "Rubber", "Cloth", "Flesh", "Bone", "AndroidPlating", "Cardboard"})
    EXPECT_TRUE(names.count(required)) << "no material " << required;

  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const Json m = ReadJson(file);
    ASSERT_TRUE(m.is_object());
    ASSERT_EQ(m.size(), fields.size());
    size_t i = 0;
    for (auto it = m.begin(); it != m.end(); ++it, ++i) {
      EXPECT_EQ(it.key(), fields[i].first) << "field " << i;
      if (it.key() == fields[i].first) {
        EXPECT_TRUE(fields[i].second(it.value())) << it.key() << " = " << it.value();
      }
    }
  }
}

TEST(Materials, SoundsResolveAndBurningValuesAgree) {
  for (const auto& file : JsonFiles(engine::Resources::ContentRoot() / "Materials")) {
    SCOPED_TRACE(file.filename().string());
    const Json m = ReadJson(file);
    ASSERT_TRUE(m.is_object());
    std::vector<std::string> clips = {m.value("SlidingLoop", "")};
    for (const char* list : {"SoftImpact", "HardImpact", "StabSound"})
      for (const auto& c : m.value(list, Json::array())) clips.push_back(c.get<std::string>());
    for (const auto& clip : clips) EXPECT_TRUE(engine::Resources::Resolve(clip, ".wav")) << clip;
    EXPECT_EQ(m.value("ShotImpact", "").rfind("Prefabs/Effects/", 0), 0u);

    // A material that can catch fire must also burn down and ignite below the never-burns
    // default; one that cannot must not pretend to.
    const double flammability = m.value("Flammability", 0.0), burnrate = m.value("Burnrate", 0.0);
    const double threshold = m.value("BurningTemperatureThreshold", 5000.0);
    if (flammability > 0) {
      EXPECT_GT(burnrate, 0);
      EXPECT_LT(threshold, 1000);
    } else {
      EXPECT_EQ(burnrate, 0);
    }
    // Only conductors are worth a magnet's pull in this set.
    if (m.value("MagneticAttractionIntensity", 0.0) > 0) {
      EXPECT_TRUE(m.value("Conducting", false));
    }
  }
}

TEST(Catalog, AssetsNameExistingSpritesAndCategories) {
  const fs::path root = engine::Resources::ContentRoot();
  const Json data = ReadJson(root / "Catalog" / "CatalogData.json");
  ASSERT_TRUE(data.contains("Categories") && data["Categories"].is_array());
  std::set<std::string> categoryNames;
  for (const auto& c : data["Categories"]) {
    ASSERT_TRUE(c.contains("Name") && c["Name"].is_string());
    EXPECT_TRUE(categoryNames.insert(c["Name"].get<std::string>()).second) << "duplicate " << c["Name"];
    EXPECT_TRUE(c.contains("Description") && c["Description"].is_string());
    EXPECT_TRUE(engine::Resources::Resolve(c.value("Icon", ""), ".png")) << c["Name"];
  }
  ASSERT_TRUE(data.contains("LocalCategory") && data["LocalCategory"].is_string());
  EXPECT_TRUE(categoryNames.count(data["LocalCategory"].get<std::string>())) << "saved contraptions need a category";

  const auto entries = JsonFiles(root / "SpawnableAssets");
  EXPECT_GE(entries.size(), 26u);
  std::set<std::string> names;
  for (const auto& file : entries) {
    SCOPED_TRACE(file.filename().string());
    const Json e = ReadJson(file);
    ASSERT_TRUE(e.is_object());
    for (const char* key : {"Name", "Category", "Prefab", "ViewSprite", "Description"})
      ASSERT_TRUE(e.contains(key) && e[key].is_string()) << key;
    EXPECT_TRUE(names.insert(e["Name"].get<std::string>()).second) << "two assets named " << e["Name"];
    EXPECT_TRUE(categoryNames.count(e["Category"].get<std::string>()));
    // Each category keeps its templates in its own folder, one per asset, named as the asset file.
    EXPECT_EQ(e["Prefab"].get<std::string>(), "Prefabs/" + e["Category"].get<std::string>() + "/" + file.stem().string());
    EXPECT_TRUE(engine::Resources::Resolve(e["Prefab"].get<std::string>(), ".json")) << e["Prefab"];
    EXPECT_TRUE(engine::Resources::Resolve(e["ViewSprite"].get<std::string>(), ".png")) << e["ViewSprite"];
  }
}

TEST(Sprites, EveryFolderTheGameNamesHasItsPictures) {
  const fs::path root = engine::Resources::ContentRoot();
  const std::vector<std::pair<std::string, size_t>> folders = {
      {"Sprites/Props", 26},           {"Sprites/Categories", 11}, {"Sprites/Maps", 3},
      {"Sprites/Effects", 6},          {"Sprites/UI", 20},         {"Sprites/Decals/Blood", 4},
      {"Sprites/Decals/BlastMark", 2},
  };
  for (const auto& [folder, least] : folders)
    EXPECT_GE(engine::Resources::List(folder, ".png").size(), least) << folder;
  // Decals are tinted by their mark's colour, so blood is drawn white.
  for (const auto& name : engine::Resources::List("Sprites/Decals/Blood", ".png")) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load((root / (name + ".png")).string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << name;
    int opaque = 0, coloured = 0;
    for (int i = 0; i < w * h; ++i) {
      if (px[i * 4 + 3] < 128) continue;
      ++opaque;
      if (px[i * 4] < 200 || px[i * 4 + 1] < 200 || px[i * 4 + 2] < 200) ++coloured;
    }
    stbi_image_free(px);
    EXPECT_GT(opaque, w * h / 20) << name;
    EXPECT_EQ(coloured, 0) << name;
  }
}
