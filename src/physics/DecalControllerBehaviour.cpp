/*
 * Turns decal messages into mark sprites on a surface. Decal filters the message by kind and
 * preference, has CreateContainer prepare a holder child if there is none yet, rejects spots too
 * close to an earlier mark, then sizes, places and draws the new one. The dirty flag means that a
 * holder has been prepared; Clear resets it together with the holder and the remembered positions,
 * so the next mark starts afresh. CreateContainer also picks the sorting layer and order that
 * later marks use.
 */
#include "physics/DecalControllerBehaviour.h"

#include <algorithm>
#include <string>

#include "physics/Optout.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(DecalControllerBehaviour)

void DecalControllerBehaviour::Describe(engine::ClassBuilder<DecalControllerBehaviour>& c) {
  using D = DecalControllerBehaviour;
  c.Member("decalHolder", &D::decalHolder, engine::kMemberSkip);
  c.Member("dirty", &D::dirty, engine::kMemberNonSerialised);
  c.Member("localDecalPositions", &D::localDecalPositions, engine::kMemberNonSerialised);
  c.Handle(msg::Decal, &D::Decal);
}

namespace {
bool DecalsOn() { return engine::Preferences::Main().GetString("decals", "on") == "on"; }

// Each folder is listed and loaded once, and an empty result is cached as well. The returned
// reference points into the cache vector, so use it before asking for another folder: adding an
// entry can move the others.
const std::vector<std::shared_ptr<engine::Sprite>>& SpritesIn(const std::string& folder) {
  static std::vector<std::pair<std::string, std::vector<std::shared_ptr<engine::Sprite>>>> cache;
  for (auto& [name, sprites] : cache)
    if (name == folder) return sprites;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const std::string& name : engine::Resources::List(folder, ".png"))
    if (auto s = engine::Sprite::Load(name)) sprites.push_back(std::move(s));
  cache.emplace_back(folder, std::move(sprites));
  return cache.back().second;
}
}  // namespace

bool DecalControllerBehaviour::CanCarryMarks(const engine::GameObject& object) {
  return !object.GetComponent<engine::SpriteRenderer>() && object.GetComponent<engine::Collider2D>();
}

void DecalControllerBehaviour::CreateContainer() {
  const std::string name = DecalInfo.Path + " container";
  engine::GameObject* holder = nullptr;
  // A holder that already exists under this name is reused, not doubled.
  for (engine::GameObject* child : gameObject().children())
    if (child->name == name) holder = child;
  if (!holder) holder = scene().CreateObject(name, &gameObject());
  holder->transform().SetLocalPosition({0, 0, 0});
  holder->transform().SetLocalRotation(0);
  holder->transform().SetLocalScale({1, 1, 1});
  // Optout on the holder is what lets the tile scan below, here and in controllers of other kinds,
  // recognise marks and skip them. Without it, each kind would stack itself above the last.
  if (!holder->GetComponent<Optout>()) holder->AddComponent<Optout>();
  // Just above the topmost of the surface's own tiles.
  std::vector<engine::SpriteRenderer*> tiles;
  gameObject().GetComponentsInChildren(tiles);
  // Starting at -1 lets the first tile on layer 0 or higher win whatever its order, even a
  // negative one. The layer outranks the order: tiles at layer 1, order 5 and layer 2, order 3 put
  // the marks at layer 2, order 4.
  int bestLayer = -1, bestOrder = 0;
  for (engine::SpriteRenderer* r : tiles) {
    const engine::GameObject* parent = r->gameObject().parent();
    if (parent && parent->GetComponent<Optout>()) continue;  // marks of this or another kind
    const int layer = r->sortingLayerIndex();
    if (layer > bestLayer || (layer == bestLayer && r->sortingOrder > bestOrder)) {
      bestLayer = layer;
      bestOrder = r->sortingOrder;
      sortingLayer_ = r->sortingLayer;
    }
  }
  sortingOrder_ = bestLayer >= 0 ? bestOrder + 1 : 0;
  decalHolder = holder;
  dirty = true;
}

// Positions are stored in local space so they follow the object, but compared in world space, so
// IgnoreRadius is a world distance whatever the object's scale.
bool DecalControllerBehaviour::IsNearOtherDecal(Vec2 localPosition) const {
  Vec2 world = transform().TransformPoint(localPosition);
  return std::any_of(localDecalPositions.begin(), localDecalPositions.end(), [&](Vec2 p) {
    return Vec2::Distance(transform().TransformPoint(p), world) < DecalInfo.IgnoreRadius;
  });
}

void DecalControllerBehaviour::Decal(const DecalInstruction& instruction) {
  if (!(instruction.type() == DecalInfo) || !DecalsOn()) return;
  if (!dirty) CreateContainer();
  engine::GameObject* holder = decalHolder.Get();
  // Reached when dirty is still set but the holder has been destroyed by something other than
  // Clear.
  if (!holder) {
    engine::Log::Warning("Attempt to paint decal onto clean decal controller");
    return;
  }
  const auto& sprites = SpritesIn(DecalInfo.Path);
  if (sprites.empty()) return;
  Vec2 local = transform().InverseTransformPoint(instruction.globalPosition());
  if (IsNearOtherDecal(local)) return;

  auto& random = scene().random();
  const std::shared_ptr<engine::Sprite>& sprite =
      sprites[static_cast<size_t>(random.Range(0, static_cast<int>(sprites.size())))];
  const float size = instruction.size() * random.Range(1.0f, 1.2f);
  // Kept inside the surface: a mark at its edge is squashed flat against it, seen edge on as
  // the floor's face is, and moved in until the whole mark is on it.
  Vec2 at = instruction.globalPosition();
  Vec2 extent{size, size};
  if (auto* collider = gameObject().GetComponent<engine::Collider2D>()) {
    engine::Bounds2D b = collider->bounds();
    constexpr float kEdgeOn = 0.45f;
    // Only one axis is squashed, with top and bottom tested first, so a corner counts as floor or
    // ceiling. On a surface from y = 0 to 10, a mark of size 1 at y = 9.8 is past 9.5: its height
    // becomes 0.45 and its centre moves to 9.775.
    if (at.y > b.max.y - size * 0.5f || at.y < b.min.y + size * 0.5f)
      extent.y *= kEdgeOn;
    else if (at.x > b.max.x - size * 0.5f || at.x < b.min.x + size * 0.5f)
      extent.x *= kEdgeOn;
    // Clamped only where the surface is larger than the mark; otherwise the lower bound would
    // exceed the upper, which std::clamp does not allow.
    if (b.max.x - b.min.x > extent.x)
      at.x = std::clamp(at.x, b.min.x + extent.x * 0.5f, b.max.x - extent.x * 0.5f);
    if (b.max.y - b.min.y > extent.y)
      at.y = std::clamp(at.y, b.min.y + extent.y * 0.5f, b.max.y - extent.y * 0.5f);
  }
  engine::GameObject* mark =
      scene().CreateObject("decal " + std::to_string(random.Range(0, 1 << 30)), holder);
  mark->transform().SetPosition(at);
  mark->transform().SetLocalRotation(0);
  const Vec2 parentScale = holder->transform().lossyScale().xy();
  const Vec2 spriteSize = sprite->size();
  // Divides out the sprite's own size and the inherited scale, so the mark gets its world size:
  // extent 1, sprite width 0.5 and parent scale 2 give 1. A parent scale of 0 is taken as 1 to
  // avoid dividing by zero.
  mark->transform().SetLocalScale({extent.x / spriteSize.x / (parentScale.x != 0 ? parentScale.x : 1),
                                   extent.y / spriteSize.y / (parentScale.y != 0 ? parentScale.y : 1), 1});
  auto* r = mark->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->color = DecalInfo.Color;
  r->sortingLayer = sortingLayer_;
  r->sortingOrder = sortingOrder_;
  // Stores the requested position, not the one moved inside the surface, because IsNearOtherDecal
  // is given requested positions too.
  localDecalPositions.push_back(local);
}

void DecalControllerBehaviour::Clear() {
  localDecalPositions.clear();
  if (engine::GameObject* holder = decalHolder.Get(); holder && dirty) scene().Destroy(holder);
  decalHolder = nullptr;
  dirty = false;
}

}  // namespace game
