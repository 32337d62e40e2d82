#pragma once
// Snapshots of spawned objects: capture turns live objects into ObjectState records (every
// component's members through the class member lists, references between captured objects by
// identity); rebuild makes them afresh from their catalog templates at a new place, mirrored or
// not, restores the members and links the references again. Saving, the clipboard, undo and the
// thumbnails all use these records, so they live in memory and cost little to make.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Value.h"
#include "world/SerialisableIdentity.h"

namespace engine {
class Component;
class ComponentClass;
class GameObject;
class Scene;
struct MemberInfo;
}  // namespace engine

namespace game {

struct CatalogData;

struct TransformPrototype {
  engine::Vec2 RelativePosition{};
  engine::Vec3 LocalScale{1, 1, 1};
  float RelativeRotation = 0;
  bool operator==(const TransformPrototype&) const = default;
};

struct ComponentReferenceLink {
  UniqueId UniqueIdentity;
  // The class of the component referred to; null when the member referred to the object itself.
  const engine::ComponentClass* ComponentType = nullptr;
};

// One captured component. Members are kept by their entry in the class's member list (the
// name is the entry's), so a rebuild sets them without looking names up again.
struct ComponentPrototype {
  bool Enabled = true;
  const engine::ComponentClass* Type = nullptr;
  std::vector<std::pair<const engine::MemberInfo*, engine::Value>> storedFields;
  std::vector<std::pair<const engine::MemberInfo*, ComponentReferenceLink>> storedReferenceFields;

  // Captures a live component's members at once.
  static ComponentPrototype From(const engine::Component& component);
  // Sets the members on a component of the same class; failures are logged, the rest goes on.
  bool InjectIntoComponent(engine::Component& target, std::string& error) const;
  struct IdentityPool;
  void LinkReferencesToComponent(engine::Component& target, const IdentityPool& pool) const;
};

class ObjectState {
 public:
  std::string SpawnableAssetName;
  TransformPrototype Root;
  std::vector<std::pair<std::string, TransformPrototype>> Children;  // by hierarchy path, in order
  std::vector<ComponentPrototype> RootComponentData;
  std::vector<std::pair<std::string, std::vector<ComponentPrototype>>> ChildComponentData;

  const std::vector<ComponentPrototype>* ChildComponents(const std::string& path) const;

  // Whether a component is taken into snapshots: the game's own classes, less the markers and
  // helpers that every spawn adds anyway.
  static bool IsComponentToSerialise(const engine::Component& component);
  static bool IsClassToSerialise(const engine::ComponentClass& cls);
};

// Identities of one rebuild, looked up by id.
struct ComponentPrototype::IdentityPool {
  std::vector<std::pair<UniqueId, engine::GameObject*>> entries;  // sorted by id
  void Add(const UniqueId& id, engine::GameObject& object);
  void Sort();
  engine::GameObject* Find(const UniqueId& id) const;
};

struct ObjectStateConverter {
  // Captures each distinct root among the objects (roots or parts) once, relative to the origin.
  // Fails (false, error naming the path) when an object has two parts with one hierarchy path.
  static bool Convert(const std::vector<engine::GameObject*>& objects, engine::Vec2 newOrigin,
                      std::vector<std::shared_ptr<const ObjectState>>& out, std::string& error);
  // Rebuilds the states around the origin, mirrored left to right when flipped. The created
  // roots come back in the order of the states. A state whose catalog asset is missing fails the
  // rebuild (error) after the others before it were made; those stay in the world.
  static bool Convert(engine::Scene& scene, const CatalogData& catalog,
                      const std::vector<std::shared_ptr<const ObjectState>>& states, engine::Vec2 newOrigin,
                      bool flipped, std::vector<engine::GameObject*>& created, std::string& error);
};

using ObjectStates = std::vector<std::shared_ptr<const ObjectState>>;

}  // namespace game
