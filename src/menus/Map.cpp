/*
 * Turns a map's parsed data into a checked Map, and a Map into scene objects. The readers of
 * optional keys share one contract: an absent key keeps the default already in the output, a bad
 * value fills error and returns false, and chained calls stop at the first failure. FromValue
 * applies them to the whole value, Load finds a map by name and keeps the outcome in a static
 * cache, and All goes through Load for each listed path. Instantiate only reads the Map, which its
 * callers share, and leaves the drawing of pieces to Paint.
 */
#include "menus/Map.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "menus/MapConfig.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Value.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "screen/CameraControlBehaviour.h"

namespace game {

namespace {

// Both ends of the range are allowed: with -360 to 360, 360 passes and 360.5 is refused. out is
// written only after the checks, so a refused value leaves it as it was.
bool Number(const engine::Value& o, std::string_view key, float& out, std::string& error, float lo, float hi) {
  const engine::Value* v = o.Find(key);
  if (!v) return true;
  if (!v->IsNumber()) return error = std::string(key) + " is not a number", false;
  double d = v->AsDouble();
  if (!std::isfinite(d) || d < lo || d > hi)
    return error = std::string(key) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi), false;
  out = static_cast<float>(d);
  return true;
}

bool Text(const engine::Value& o, std::string_view key, std::string& out, std::string& error) {
  const engine::Value* v = o.Find(key);
  if (!v) return true;
  if (!v->IsString()) return error = std::string(key) + " is not a text", false;
  out = v->AsString();
  return true;
}

bool Pair(const engine::Value& o, std::string_view key, engine::Vec2& out, std::string& error, float limit) {
  const engine::Value* v = o.Find(key);
  if (!v) return true;
  if (!v->IsArray() || v->Size() != 2) return error = std::string(key) + " is not two numbers", false;
  // Both numbers are collected here before out is touched, so a bad second one cannot leave half a
  // pair behind. The limit applies to each axis: with 20000, [-20000, 5] passes and [0, 20001]
  // does not.
  float xy[2];
  for (int i = 0; i < 2; ++i) {
    const engine::Value& n = v->AsArray()[static_cast<size_t>(i)];
    if (!n.IsNumber() || !std::isfinite(n.AsDouble()) || std::abs(n.AsDouble()) > limit)
      return error = std::string(key) + " is not two numbers within " + std::to_string(limit), false;
    xy[i] = static_cast<float>(n.AsDouble());
  }
  out = {xy[0], xy[1]};
  return true;
}

bool Colour(const engine::Value& o, std::string_view key, engine::Color& out, std::string& error) {
  const engine::Value* v = o.Find(key);
  if (!v) return true;
  if (!v->IsArray() || (v->Size() != 3 && v->Size() != 4))
    return error = std::string(key) + " is not a colour (3 or 4 numbers 0 to 1)", false;
  // Alpha starts at 1, so a colour of three numbers comes out opaque.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v->Size(); ++i) {
    const engine::Value& n = v->AsArray()[i];
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!n.IsNumber() || !(n.AsDouble() >= 0 && n.AsDouble() <= 1))
      return error = std::string(key) + " is not a colour (3 or 4 numbers 0 to 1)", false;
    c[i] = static_cast<float>(n.AsDouble());
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// Resource paths from a map file stay inside the content folder's own kinds of asset.
bool AssetPath(const std::string& path, std::string_view prefix, std::string_view key, std::string& error) {
  // An empty path passes because these keys are optional. rfind from position 0 can match only at
  // the start, which makes this a prefix test.
  if (path.empty() || path.rfind(prefix, 0) == 0) return true;
  return error = std::string(key) + " must name something in " + std::string(prefix), false;
}

bool Piece(const engine::Value& v, MapPiece& p, bool ground, std::string& error) {
  if (!v.IsObject()) return error = "a piece is not an object", false;
  const float lim = Map::kMaxCoordinate;
  if (!Text(v, "name", p.name, error) || !Pair(v, "centre", p.centre, error, lim) ||
      !Pair(v, "size", p.size, error, lim) || !Number(v, "angle", p.angle, error, -360, 360) ||
      !Text(v, "tile", p.tile, error) || !Colour(v, "colour", p.colour, error) ||
      !AssetPath(p.tile, "Sprites/", "tile", error))
    return false;
  // Paint treats a piece differently as soon as deep holds a value, so it is set only when the key
  // is there.
  if (v.Find("deep")) {
    engine::Color deep;
    if (!Colour(v, "deep", deep, error)) return false;
    p.deep = deep;
  }
  // Read as a float to share Number's checks, then cut toward zero: 2.9 gives 2 and -1.5 gives -1.
  float order = 0;
  if (!Number(v, "order", order, error, -100, 100)) return false;
  p.order = static_cast<int>(order);
  // Pair lets zero and negative numbers through, but Paint derives tile counts and scales from the
  // size and the ground's collider takes it directly.
  if (!(p.size.x > 0 && p.size.y > 0)) return error = "a piece's size must be above 0", false;
  if (ground) {
    p.material = "Concrete";
    if (!Text(v, "material", p.material, error)) return false;
    // Instantiate puts this name into a Materials/ path, so a name that SafeFileName would change
    // is refused instead of being swapped for another.
    if (engine::Files::SafeFileName(p.material, "") != p.material)
      return error = "material '" + p.material + "' is not a plain name", false;
  } else {
    p.layer = "Background";
    if (!Text(v, "layer", p.layer, error)) return false;
  }
  if (p.name.empty()) p.name = ground ? "Ground" : "Scenery";
  return true;
}

bool Pieces(const engine::Value& o, std::string_view key, std::vector<MapPiece>& out, bool ground,
            std::string& error) {
  const engine::Value* v = o.Find(key);
  if (!v) return true;
  if (!v->IsArray()) return error = std::string(key) + " is not a list", false;
  if (v->Size() > Map::kMaxPieces)
    return error = std::string(key) + " has more than " + std::to_string(Map::kMaxPieces) + " pieces", false;
  for (const engine::Value& e : v->AsArray()) {
    MapPiece p;
    // Each level puts its own key in front of the reason: an angle of 400 in a ground piece ends
    // as "ground: angle is outside -360.000000 to 360.000000".
    if (!Piece(e, p, ground, error)) return error = std::string(key) + ": " + error, false;
    out.push_back(std::move(p));
  }
  return true;
}

}  // namespace

// On false, m may already hold the members read before the failure, so the caller must discard it.
// Pieces, volumes and clips are appended, so m has to arrive with empty lists. The order of the
// tests decides which of several mistakes is reported.
bool Map::FromValue(const engine::Value& v, Map& m, std::string& error) {
  if (!v.IsObject()) return error = "a map is an object", false;
  if (!Text(v, "Description", m.Description, error) || !Text(v, "Thumbnail", m.Thumbnail, error) ||
      !AssetPath(m.Thumbnail, "Sprites/", "Thumbnail", error) || !Colour(v, "sky", m.sky, error) ||
      !Text(v, "backdrop", m.backdrop, error) || !AssetPath(m.backdrop, "Sprites/", "backdrop", error) ||
      !Colour(v, "backdropColour", m.backdropColour, error) ||
      !Number(v, "backdropWidth", m.backdropWidth, error, 1, 1000) ||
      !Pair(v, "boundsCentre", m.boundsCentre, error, kMaxCoordinate) ||
      !Pair(v, "boundsExtents", m.boundsExtents, error, kMaxCoordinate) ||
      !Pieces(v, "ground", m.ground, true, error) || !Pieces(v, "scenery", m.scenery, false, error) ||
      !Number(v, "WindStrength", m.WindStrength, error, 0, 100))
    return false;
  if (const engine::Value* vols = v.Find("volumes")) {
    if (!vols->IsArray() || vols->Size() > kMaxVolumes)
      return error = "volumes is not a list of at most " + std::to_string(kMaxVolumes), false;
    for (const engine::Value& e : vols->AsArray()) {
      MapVolume vol;
      // An entry that is not an object stops at the first test with error still empty, and so gets
      // its own wording; the readers supply a reason for the other failures.
      if (!e.IsObject() || !Text(e, "kind", vol.kind, error) || !Pair(e, "centre", vol.centre, error, kMaxCoordinate) ||
          !Pair(e, "size", vol.size, error, kMaxCoordinate))
        return error = "volumes: " + (error.empty() ? std::string("a volume is not an object") : error), false;
      // This makes kind the one required key of a volume: when absent it stays empty and is
      // refused here.
      if (vol.kind != "Water" && vol.kind != "Lava") return error = "volumes: kind is Water or Lava", false;
      m.volumes.push_back(vol);
    }
  }
  if (const engine::Value* c = v.Find("MapConfig")) {
    if (!c->IsObject()) return error = "MapConfig is not an object", false;
    if (!Pair(*c, "Gravity", m.Gravity, error, 1000) ||
        !Number(*c, "GravityStrengthMultiplier", m.GravityStrengthMultiplier, error, -100, 100))
      return error = "MapConfig: " + error, false;
    if (const engine::Value* o = c->Find("OverrideAmbientSounds")) {
      if (!o->IsBool()) return error = "MapConfig: OverrideAmbientSounds is not true or false", false;
      m.OverrideAmbientSounds = o->AsBool();
    }
    if (const engine::Value* a = c->Find("Ambience")) {
      if (!a->IsObject() || !Number(*a, "Chance", m.AmbienceChance, error, 0, 100))
        return error = "MapConfig: Ambience: " + error, false;
      if (const engine::Value* clips = a->Find("Clips")) {
        if (!clips->IsArray() || clips->Size() > kMaxClips)
          return error = "MapConfig: Ambience: Clips is not a list of at most " + std::to_string(kMaxClips), false;
        for (const engine::Value& clip : clips->AsArray()) {
          if (!clip.IsString() || clip.AsString().rfind("Audio/", 0) != 0)
            return error = "MapConfig: Ambience: a clip must name something in Audio/", false;
          m.AmbienceClips.push_back(clip.AsString());
        }
      }
    }
  }
  return true;
}

// Null results are cached like good ones, so a missing or refused map is reported once and not
// read again until the content root changes. Clearing the cache does not invalidate maps already
// handed out, since callers share ownership.
std::shared_ptr<const Map> Map::Load(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const Map>, std::less<>> cache;
  static uint64_t root = 0;
  // A new content folder (tests) is another set of maps.
  uint64_t now = std::hash<std::string>{}(engine::Resources::ContentRoot().string());
  if (now != root) cache.clear(), root = now;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const Map> result;
  if (engine::Files::SafeFileName(name, "") != name) {
    engine::Log::Warning("Map '" + std::string(name) + "' is not a plain name");
  } else {
    std::string error;
    auto map = engine::ReadJsonAsset<Map>(std::string(kFolder) + "/" + std::string(name), "Map", error);
    if (map) {
      // The name comes from the file, not from its contents, because FromValue reads no name for
      // the map.
      map->name = std::string(name);
      result = map;
    } else {
      engine::Log::Warning(error);
    }
  }
  cache.emplace(std::string(name), result);
  return result;
}

std::vector<std::shared_ptr<const Map>> Map::All() {
  std::vector<std::shared_ptr<const Map>> out;
  for (const std::string& path : engine::Resources::List(kFolder, ".json"))  // "Maps/Flat"
    if (auto m = Load(std::filesystem::path(path).filename().string())) out.push_back(m);
  return out;
}

namespace {

constexpr float kTileSize = 2;  // world units per ground tile
constexpr int kMaxTilesPerPiece = 4000;
// Ground pieces sit above every effect on the foreground layer; marks painted on them go above.
constexpr int kGroundSortingOrder = 100;

void Paint(engine::Scene& scene, engine::GameObject* parent, const MapPiece& p, const char* layer,
           const std::shared_ptr<engine::Sprite>& block) {
  // Tiles where the piece is small enough to tile; one stretched block otherwise.
  auto tile = p.tile.empty() ? nullptr : engine::Sprite::Load(p.tile);
  // Counts are rounded up so that a partial tile covers the remainder: a width of 5 needs 3 tiles.
  // The limit test below uses the full grid, before deep cuts the rows, so 200 by 80 units (100 x
  // 40 = 4000) is still tiled and anything larger becomes a block.
  int nx = static_cast<int>(std::ceil(p.size.x / kTileSize)), ny = static_cast<int>(std::ceil(p.size.y / kTileSize));
  if (tile && static_cast<long>(nx) * ny <= kMaxTilesPerPiece) {
    // ny above 1 means the piece is taller than one tile, so h below is positive. At a height of
    // 10, h is 8 and the block is centred at -1, covering -5 to 3; the single row left by ny = 1
    // covers 3 to 5.
    if (p.deep && ny > 1 && block) {
      engine::GameObject* go = scene.CreateObject("Deep", parent);
      float h = p.size.y - kTileSize;
      go->transform().SetLocalPosition({0, -p.size.y / 2 + h / 2, 0});
      go->transform().SetLocalScale({p.size.x / block->size().x, h / block->size().y, 1});
      auto* sr = go->AddComponent<engine::SpriteRenderer>();
      sr->sprite = block;
      sr->color = *p.deep;
      sr->sortingLayer = layer;
      sr->sortingOrder = p.order;
      ny = 1;
    }
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        engine::GameObject* go = scene.CreateObject("Tile", parent);
        // Local to the piece, so a slanted piece's tiles follow its slope.
        float sx = std::min(kTileSize, p.size.x - i * kTileSize), sy = std::min(kTileSize, p.size.y - j * kTileSize);
        // Tiles are laid from the top left corner, the last column and row scaled down to what
        // remains. For a width of 5 they are 2, 2 and 1 wide, centred at -1.5, 0.5 and 2.
        go->transform().SetLocalPosition({-p.size.x / 2 + i * kTileSize + sx / 2, p.size.y / 2 - j * kTileSize - sy / 2, 0});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = tile;
        go->transform().SetLocalScale({sx / tile->size().x, sy / tile->size().y, 1});
        // Rows get 1, 0.88, 0.76 and then 0.64 for the fourth and all below, so deep pieces do not
        // fade to black. Alpha is left alone.
        float shade = 1 - 0.12f * std::min(j, 3);  // darker the deeper it goes
        sr->color = {p.colour.r * shade, p.colour.g * shade, p.colour.b * shade, p.colour.a};
        sr->sortingLayer = layer;
        // The top row is drawn one step above the lower rows and above the deep block, which use
        // the piece's own order.
        sr->sortingOrder = p.order + (j == 0 ? 1 : 0);
      }
    return;
  }
  // Reached when no tile is named or loaded, or when there would be too many. Without the block
  // sprite nothing is drawn, though a ground piece keeps its collider.
  if (!block) return;
  engine::GameObject* go = scene.CreateObject("Block", parent);
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = block;
  // The stretch goes on this child, not on the piece, whose collider would otherwise be scaled a
  // second time.
  go->transform().SetLocalScale({p.size.x / block->size().x, p.size.y / block->size().y, 1});
  sr->color = p.colour;
  sr->sortingLayer = layer;
  sr->sortingOrder = p.order;
}

}  // namespace

engine::GameObject* Map::Instantiate(engine::Scene& scene, engine::GameObject* parent) const {
  engine::GameObject* root = scene.CreateObject(name, parent);
  auto block = engine::Sprite::Load("Sprites/Maps/Block");
  auto* bounds = root->AddComponent<BoundingBoxBehaviour>();
  bounds->BoundingBoxCenter = {boundsCentre.x, boundsCentre.y, 0};
  bounds->BoundingBoxExtents = {boundsExtents.x, boundsExtents.y, 0};
  bounds->Extend = 6;

  if (!backdrop.empty())
    if (auto art = engine::Sprite::Load(backdrop)) {
      float scale = backdropWidth / art->size().x;
      engine::Vec2 size = art->size() * scale;
      // The scaled art is backdropWidth wide, and the extents count as half the bounds. With the
      // defaults, 60 / 52 rounds up to 2, plus 1 makes 3, so seven copies run from -3 to 3. At 200
      // or more the loop's condition fails at once and no backdrop is made.
      int copies = static_cast<int>(std::ceil(boundsExtents.x / size.x)) + 1;
      for (int i = -copies; i <= copies && copies < 200; ++i) {
        engine::GameObject* go = scene.CreateObject("Background", root);
        // The height depends on the art alone, not on the bounds: the centre stands at 0.34 of its
        // height, which puts 16% of a centred sprite below y = 0.
        go->transform().SetPosition(engine::Vec2{boundsCentre.x + i * size.x, size.y * 0.5f - size.y * 0.16f});
        go->transform().SetLocalScale({scale, scale, 1});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = art;
        sr->color = backdropColour;
        // Every second copy is mirrored, so neighbouring copies meet at the same edge of the
        // picture and the seam matches.
        sr->flipX = (i & 1) != 0;
        sr->sortingLayer = "Background";
      }
    }

  for (const MapPiece& p : scenery) {
    engine::GameObject* go = scene.CreateObject(p.name, root);
    go->transform().SetPosition(p.centre);
    go->transform().SetRotation(p.angle);
    Paint(scene, go, p, p.layer.c_str(), block);
  }

  // A negative result for an unknown layer name would not be a usable index, so it becomes layer
  // 0.
  const int staticLayer = std::max(0, engine::Layers::NameToLayer("Static"));
  for (const MapPiece& p : ground) {
    engine::GameObject* go = scene.CreateObject(p.name, root);
    go->layer = staticLayer;
    go->transform().SetPosition(p.centre);
    go->transform().SetRotation(p.angle);
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(p.size);
    auto* physical = go->AddComponent<PhysicalBehaviour>();
    // A file may give an empty material, which overrides the default set in Piece, so the fallback
    // is needed here too.
    physical->Properties = PhysicalProperties::Load("Materials/" + (p.material.empty() ? "Concrete" : p.material));
    if (!physical->Properties) {
      engine::Log::Warning("Map " + name + ": no material '" + p.material + "', using Concrete");
      physical->Properties = PhysicalProperties::Load("Materials/Concrete");
    }
    physical->Deletable = false;  // the map stays, whatever the player selects
    // Drawn over the effects, as the default floor is, so flames and blasts stop at its surface.
    MapPiece over = p;
    // Raised on a copy because the Map is const and shared through the cache. Orders of -100 to
    // 100 from a file become 0 to 200, so even the lowest ground piece does not go below 0.
    over.order += kGroundSortingOrder;
    Paint(scene, go, over, "Foreground", block);
  }

  for (const MapVolume& v : volumes) {
    // Marks the region and shows it; the liquids fill it once they are in.
    engine::GameObject* go = scene.CreateObject(v.kind + " volume", root);
    go->transform().SetPosition(v.centre);
    // The object is placed even when the block sprite is missing; only its look depends on it.
    // Nothing here adds a collider.
    if (block) {
      auto* sr = go->AddComponent<engine::SpriteRenderer>();
      sr->sprite = block;
      go->transform().SetLocalScale({v.size.x / block->size().x, v.size.y / block->size().y, 1});
      sr->color = v.kind == "Lava" ? engine::Color{1.0f, 0.42f, 0.1f, 0.92f} : engine::Color{0.16f, 0.42f, 0.72f, 0.62f};
      sr->sortingLayer = "Foreground";
    }
  }

  // Placed on the root, so whoever holds the returned object can reach the map's settings from it.
  auto* config = root->AddComponent<MapConfig>();
  config->Gravity = Gravity;
  config->GravityStrengthMultiplier = GravityStrengthMultiplier;
  config->OverrideAmbientSounds = OverrideAmbientSounds;
  config->Ambience.Chance = AmbienceChance;
  config->Ambience.Clips = AmbienceClips;
  config->Sky = sky;
  config->WindStrength = WindStrength;
  return root;
}

}  // namespace game
