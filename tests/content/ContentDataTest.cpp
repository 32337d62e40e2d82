// The data files that game code reads by name: materials and catalog assets must have every
// key with the right type, and every resource they name must resolve the way the game resolves
// it. Stale generated files are caught separately by `spritegen --check` and `soundgen --check`.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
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

// A missing or malformed file does not throw; it gives a discarded value that is not an object.
// Callers therefore test is_object or contains before they read keys. The ordered type keeps keys
// as they stand in the file, which the field order check depends on.
Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Looks only at the folder itself, not below it, and in no fixed order, so the tests must not rely
// on which file comes first. A folder that does not exist throws.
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
// An empty list is refused as well, so each sound list must name at least one clip.
bool IsTextList(const Json& v) {
  if (!v.is_array() || v.empty()) return false;
  for (const auto& e : v)
    if (!e.is_string()) return false;
  return true;
}
// The size check turns away extra keys. Each contains has to come before its lookup, because
// indexing a constant JSON object by a missing key is undefined.
bool IsPhysicMaterial(const Json& v) {
  return v.is_object() && v.size() == 2 && v.contains("friction") && v["friction"].is_number() &&
         v.contains("bounciness") && IsUnit(v["bounciness"]);
}

}  // namespace

TEST(Materials, EveryFileHasEveryFieldInOrderWithItsType) {
  // The order here is the order required in the files, so a new field must be put in the same
  // place in both.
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
    // Has to stop the test for this file, since the loop below uses the position of each key as an
    // index into the table.
    ASSERT_EQ(m.size(), fields.size());
    size_t i = 0;
    for (auto it = m.begin(); it != m.end(); ++it, ++i) {
      EXPECT_EQ(it.key(), fields[i].first) << "field " << i;
      // With a key out of place, the check at this position belongs to another field and would
      // only add a misleading second failure.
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
    // The single loop name and the three lists are gathered first, so one check covers them all.
    std::vector<std::string> clips = {m.value("SlidingLoop", "")};
    for (const char* list : {"SoftImpact", "HardImpact", "StabSound"})
      for (const auto& c : m.value(list, Json::array())) clips.push_back(c.get<std::string>());
    for (const auto& clip : clips) EXPECT_TRUE(engine::Resources::Resolve(clip, ".wav")) << clip;
    // An rfind that starts at 0 can match only at the beginning, so this tests the prefix alone.
    EXPECT_EQ(m.value("ShotImpact", "").rfind("Prefabs/Effects/", 0), 0u);

    // A material that can catch fire must also burn down and ignite below the never-burns
    // default; one that cannot must not pretend to.
    const double flammability = m.value("Flammability", 0.0), burnrate = m.value("Burnrate", 0.0);
    // The fallback of 5000 makes a flammable material without a threshold fail the check below
    // 1000, just as a missing burn rate falls back to 0 and fails.
    const double threshold = m.value("BurningTemperatureThreshold", 5000.0);
    if (flammability > 0) {
      EXPECT_GT(burnrate, 0);
      EXPECT_LT(threshold, 1000);
    } else {
      EXPECT_EQ(burnrate, 0);
    }
    // Only conductors are worth a magnet's pull in this set.
    if (m.value("MagneticAttractionIntensity", 0.0) > 0) {
      // Holds in one direction only: a conductor may well have no magnetic pull.
      EXPECT_TRUE(m.value("Conducting", false));
    }
  }
}

TEST(Catalog, AssetsNameExistingSpritesAndCategories) {
  const fs::path root = engine::Resources::ContentRoot();
  const Json data = ReadJson(root / "Catalog" / "CatalogData.json");
  ASSERT_TRUE(data.contains("Categories") && data["Categories"].is_array());
  // Serves twice: a failed insert reveals a duplicate, and later the set tells whether the
  // category an asset names exists.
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
    // Asserted, because everything below reads these keys as strings without checking again.
    for (const char* key : {"Name", "Category", "Prefab", "ViewSprite", "Description"})
      ASSERT_TRUE(e.contains(key) && e[key].is_string()) << key;
    EXPECT_TRUE(names.insert(e["Name"].get<std::string>()).second) << "two assets named " << e["Name"];
    EXPECT_TRUE(categoryNames.count(e["Category"].get<std::string>()));
    const std::string prefab = e["Prefab"].get<std::string>();
    EXPECT_EQ(prefab.rfind("Prefabs/", 0), 0u) << prefab;
    // The asset file and its prefab must share a name: a prefab "Prefabs/Props/Crate" has to be
    // named by a file called Crate.json. Prefab paths carry no extension, so the last part is
    // compared as it is.
    EXPECT_EQ(fs::path(prefab).filename().string(), file.stem().string()) << prefab;
    EXPECT_TRUE(engine::Resources::Resolve(prefab, ".json")) << prefab;
    EXPECT_TRUE(engine::Resources::Resolve(e["ViewSprite"].get<std::string>(), ".png")) << e["ViewSprite"];
  }
}

TEST(Sprites, EveryFolderTheGameNamesHasItsPictures) {
  const fs::path root = engine::Resources::ContentRoot();
  // Each number is a minimum, so adding pictures does not break the test while losing some does.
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
    // Asks for four channels whatever the file holds, so the pixel arithmetic below also fits
    // pictures stored without alpha.
    unsigned char* px = stbi_load((root / (name + ".png")).string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << name;
    int opaque = 0, coloured = 0;
    for (int i = 0; i < w * h; ++i) {
      // Mostly transparent pixels are left out, as soft edges may have any colour underneath.
      if (px[i * 4 + 3] < 128) continue;
      ++opaque;
      // One channel below 200 is enough: (255, 180, 180) already counts as coloured.
      if (px[i * 4] < 200 || px[i * 4 + 1] < 200 || px[i * 4 + 2] < 200) ++coloured;
    }
    stbi_image_free(px);
    // More than a twentieth must be opaque, over 204 pixels of a 64 by 64 picture; otherwise an
    // empty picture would pass the colour check.
    EXPECT_GT(opaque, w * h / 20) << name;
    EXPECT_EQ(coloured, 0) << name;
  }
}

namespace {

// What a sprite covers, in world units about its pivot: its opaque pixels' bounds, and whether
// they make a disc (filling the circle inscribed in those bounds and nothing outside it).
struct SpriteShape {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool round = false;
};

// Finds the bounds of the opaque pixels, compares them with a circle drawn inside, then converts
// them to world units. Returns false for a picture that cannot be loaded or has no opaque pixel,
// and leaves the result untouched then.
bool MeasureSprite(const std::string& name, SpriteShape& out) {
  const fs::path root = engine::Resources::ContentRoot();
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load((root / (name + ".png")).string().c_str(), &w, &h, &n, 4);
  if (!px) return false;
  // Used when the picture has no settings file beside it, or when that file leaves a value out.
  float ppu = 64, pivotX = 0.5f, pivotY = 0.5f;
  if (Json meta = ReadJson(root / (name + ".json")); meta.is_object()) {
    ppu = meta.value("pixelsPerUnit", ppu);
    if (meta.contains("pivot")) pivotX = meta["pivot"][0], pivotY = meta["pivot"][1];
  }
  auto opaque = [&](int x, int y) { return px[(y * w + x) * 4 + 3] >= 128; };
  // The bounds start inside out so that the first opaque pixel sets all four. If none is found, x1
  // is still -1, which is the test for an empty picture.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (opaque(x, y))
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  if (x1 < 0) {
    stbi_image_free(px);
    return false;
  }
  // The + 1 counts the full width of the last pixel: columns 2 to 5 span 2 to 6, so the centre is
  // 4 and the radius 2.
  float cx = (x0 + x1 + 1) / 2.0f, cy = (y0 + y1 + 1) / 2.0f, r = std::min(x1 - x0 + 1, y1 - y0 + 1) / 2.0f;
  int inside = 0, insideOpaque = 0, outsideOpaque = 0, opaqueCount = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      bool in = dx * dx + dy * dy <= r * r;
      bool o = opaque(x, y);
      inside += in;
      insideOpaque += in && o;
      outsideOpaque += !in && o;
      opaqueCount += o;
    }
  stbi_image_free(px);
  // A filled square covers its circle completely, but about 21% of its pixels lie in the corners
  // outside, far above the 3% allowed. A ring fails the other half, because its middle is empty.
  out.round = insideOpaque > 0.85f * inside && outsideOpaque < 0.03f * opaqueCount;
  // Image rows run down; world y runs up.
  out.minX = (x0 - pivotX * w) / ppu;
  out.maxX = (x1 + 1 - pivotX * w) / ppu;
  // The lowest opaque row is y1, so it gives the bottom. In a 64 pixel picture with a centred
  // pivot and 64 pixels a unit, y1 = 63 gives (0 - 32) / 64 = -0.5.
  out.minY = ((h - 1 - y1) - pivotY * h) / ppu;
  out.maxY = ((h - y0) - pivotY * h) / ppu;
  return true;
}

// Visits an object before its children, depth first, and builds a path such as "Crate/Lid" so that
// a failure names the exact part.
void EachTemplateObject(const Json& o, const std::string& path,
                        const std::function<void(const Json&, const std::string&)>& f) {
  f(o, path);
  if (o.contains("children"))
    for (const Json& c : o["children"])
      EachTemplateObject(c, path + "/" + c.value("name", std::string("?")), f);
}

}  // namespace

// Things roll or lie flat as they look: a round picture has a circle collider, no collider
// sticks out of its picture (a thing would float or hover), and a prop's collider is its outline.
// Weapons collide with their body only (barrel and frame, not a grip or a fuse).
TEST(Templates, CollidersMatchTheirSprites) {
  const fs::path root = engine::Resources::ContentRoot() / "Prefabs";
  // Many objects are skipped below; counting those compared keeps the test from passing without
  // having compared much.
  int checked = 0;
  for (const char* folder : {"Props", "Weapons"})
    for (const fs::path& file : JsonFiles(root / folder)) {
      Json t = ReadJson(file);
      ASSERT_TRUE(t.is_object()) << file;
      EachTemplateObject(t, file.stem().string(), [&](const Json& o, const std::string& where) {
        // A return in this callback, also one from a failed assertion, ends only the current
        // object. Its children and the other files are still visited.
        if (!o.contains("components")) return;
        const Json* sprite = nullptr;
        std::vector<const Json*> colliders;
        for (const Json& c : o["components"]) {
          std::string type = c.value("type", std::string());
          if (type == "SpriteRenderer" && c.contains("sprite")) sprite = &c;
          // Triggers do not hold anything up, so they may be larger than the picture.
          if (type.find("Collider2D") != std::string::npos && !c.value("isTrigger", false))
            colliders.push_back(&c);
        }
        // With several colliders no single one has to match the picture, so only objects with
        // exactly one are compared.
        if (!sprite || colliders.size() != 1) return;
        SpriteShape s;
        ASSERT_TRUE(MeasureSprite((*sprite)["sprite"].get<std::string>(), s)) << where;
        const Json& c = *colliders[0];
        std::string type = c["type"].get<std::string>();
        float ox = 0, oy = 0;
        if (c.contains("offset")) ox = c["offset"][0], oy = c["offset"][1];
        // Half the width and height about the offset, so that circles and boxes share the edge
        // checks below.
        float hx = 0, hy = 0;
        if (type == "CircleCollider2D") {
          hx = hy = c.value("radius", 0.5f);
        } else if (c.contains("size")) {
          hx = c["size"][0].get<float>() / 2, hy = c["size"][1].get<float>() / 2;
        } else {
          return;  // polygons and edges follow their own outline
        }
        if (s.round) {
          EXPECT_EQ(type, "CircleCollider2D") << where << " looks round";
        }
        const float tolerance = 3.0f / 64;  // three pixels of the art
        EXPECT_GE(ox - hx, s.minX - tolerance) << where << " sticks out left";
        EXPECT_LE(ox + hx, s.maxX + tolerance) << where << " sticks out right";
        EXPECT_GE(oy - hy, s.minY - tolerance) << where << " sticks out below";
        EXPECT_LE(oy + hy, s.maxY + tolerance) << where << " sticks out above";
        // A weapon's collider may be smaller than its picture, a prop's may not. With a picture
        // starting at -0.5 and a collider at -0.3, the check for sticking out passes, but the 0.2
        // gap exceeds the tolerance of about 0.047 and fails a prop.
        if (std::string(folder) == "Props") {
          EXPECT_NEAR(ox - hx, s.minX, tolerance) << where << " left";
          EXPECT_NEAR(ox + hx, s.maxX, tolerance) << where << " right";
          EXPECT_NEAR(oy - hy, s.minY, tolerance) << where << " bottom";
          EXPECT_NEAR(oy + hy, s.maxY, tolerance) << where << " top";
        }
        ++checked;
      });
    }
  EXPECT_GE(checked, 30);
}
