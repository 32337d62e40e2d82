/*
 * Turns live spawned objects into plain records and builds new objects from them. Capture gives
 * the objects fresh identities, then walks each root's parts and stores their placement and their
 * components' members, with references kept as identities. Rebuild instantiates the catalog
 * template, restores placement and members for all objects, and only then links the references
 * through a pool of the new objects' identities. Both directions share the class's member list, so
 * a record holds pointers into it and no member names.
 */
#include "contraptions/ObjectState.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "catalog/SpawnableAsset.h"
#include "physics/Utils.h"
#include "platform/ComponentClass.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "world/AudioSourceTimeScaleBehaviour.h"
#include "world/Messages.h"

namespace game {

using engine::Component;
using engine::ComponentClass;
using engine::GameObject;
using engine::Log;
using engine::MemberInfo;
using engine::Value;
using engine::Vec2;
using engine::Vec3;

namespace {

// The engine's own components come from the template; these of ours are added by every spawn
// or belong to the scene, so a snapshot never carries them either.
constexpr const char* kNeverCaptured[] = {"Rigidbody2D",
                                          "Collider2D",
                                          "Joint2D",
                                          "Renderer",
                                          "SpriteMask",
                                          "ParticleSystem",
                                          "AudioSource",
                                          "AudioListener",
                                          "Camera",
                                          "AudioSourceTimeScaleBehaviour",
                                          "DeregisterBehaviour",
                                          "ContextMenuOptionComponent",
                                          "DecalControllerBehaviour",
                                          "TexturePackApplier",
                                          "SerialiseInstructions"};

// IsA makes each name exclude its derived classes as well, so "Collider2D" covers every collider
// type. A name that is not registered is passed over.
bool DecideCapture(const ComponentClass& cls) {
  for (const char* name : kNeverCaptured)
    if (const ComponentClass* excluded = engine::ComponentRegistry::Find(name);
        excluded && cls.IsA(*excluded))
      return false;
  return cls.CanCreate();  // a rebuild must be able to add it
}

bool Captures(const ComponentClass& cls) {
  // Everything runs on the main thread; classes live for the whole run.
  static std::unordered_map<const ComponentClass*, bool> decided;
  // The answer is worked out once per exact class and kept, so the excluded classes must be
  // registered before the first query; a later registration does not change a decision already
  // made.
  auto it = decided.find(&cls);
  if (it == decided.end()) it = decided.emplace(&cls, DecideCapture(cls)).first;
  return it->second;
}

// Any one of these flags is enough to leave a member out of a capture.
constexpr uint32_t kNotCaptured =
    engine::kMemberSkip | engine::kMemberNonSerialised | engine::kMemberObsolete;

bool IdLess(const UniqueId& a, const UniqueId& b) { return a.bytes < b.bytes; }

// fmod keeps the sign of its input, hence the correction: 725 gives 5, and -30 gives 330.
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

std::string Describe(const Component& c) { return c.gameObject().Path() + " (" + c.GetClass().name() + ")"; }

// Matches prototypes to the object's components in order: the first unused component of the
// prototype's exact class, or (when adding) a new one.
template <class Fn>
void Match(GameObject& target, const std::vector<ComponentPrototype>& prototypes, bool addMissing, Fn&& fn) {
  // Each component can be matched once. With two prototypes of one class, the first takes the
  // first such component and the second takes the next, so captured order decides which data goes
  // where.
  std::vector<const Component*> used;
  used.reserve(prototypes.size());
  for (const ComponentPrototype& p : prototypes) {
    if (!p.Type) continue;
    Component* match = nullptr;
    for (const auto& c : target.components()) {
      if (&c->GetClass() != p.Type || c->IsBeingDestroyed()) continue;
      if (std::find(used.begin(), used.end(), c.get()) != used.end()) continue;
      match = c.get();
      break;
    }
    // Adding happens after the search loop has ended, so the component list does not change while
    // it is walked.
    if (!match && addMissing) match = target.AddComponent(*p.Type);
    if (!match) continue;
    fn(p, *match);
    used.push_back(match);
  }
}

void Reconstruct(GameObject& target, const std::vector<ComponentPrototype>& prototypes) {
  Match(target, prototypes, true, [](const ComponentPrototype& p, Component& c) {
    std::string error;
    if (!p.InjectIntoComponent(c, error)) Log::Warning(error);
  });
}

// Repeats the matching of Reconstruct without adding anything. Components added there are found
// again in the same order, so references land on the component that received the same prototype's
// fields.
void LinkReferencesFrom(GameObject& target, const std::vector<ComponentPrototype>& prototypes,
                        const ComponentPrototype::IdentityPool& pool) {
  Match(target, prototypes, false,
        [&](const ComponentPrototype& p, Component& c) { p.LinkReferencesToComponent(c, pool); });
}

void PackComponents(const GameObject& o, std::vector<ComponentPrototype>& out) {
  for (const auto& c : o.components())
    if (!c->IsBeingDestroyed() && Captures(c->GetClass())) out.push_back(ComponentPrototype::From(*c));
}

// The state of one spawned root relative to the origin.
bool GetCurrentState(SerialiseInstructions& si, Vec2 origin, ObjectState& state, std::string& error) {
  // Prepare has to run before RelevantTransforms is read below.
  si.Prepare();
  GameObject& root = si.gameObject();
  // Parts are stored in the root's own space, whatever their depth in the hierarchy, so position,
  // rotation and scale of the root are all taken out.
  const engine::Affine2 toRoot = root.transform().WorldMatrix().Inverse();
  const float rootRotation = root.transform().rotation();
  std::vector<GameObject*> parts;
  parts.reserve(si.RelevantTransforms.size());
  std::unordered_set<std::string> paths;
  for (const auto& handle : si.RelevantTransforms) {
    GameObject* part = handle.Get();
    if (!part || part->IsBeingDestroyed()) continue;  // gone since the object started: passed over
    std::string path = Utils::GetHierarchyPath(part->transform());
    // The path is the key by which a rebuild finds the part, so two parts with one path could not
    // be told apart and the whole capture fails.
    if (!paths.insert(path).second) {
      error = path + " duplicate found";
      return false;
    }
    const engine::Transform& t = part->transform();
    // The scale is the part's local one, while rotation is relative to the root: a part at 50
    // degrees under a root at 20 stores 30.
    state.Children.emplace_back(
        std::move(path),
        TransformPrototype{toRoot.Point(t.position().xy()), t.localScale(), t.rotation() - rootRotation});
    // Pushed together with the entry in Children, so index i means the same part in both lists
    // even when parts were passed over.
    parts.push_back(part);
  }
  const engine::Transform& rt = root.transform();
  // The root's offset is a plain world difference, not turned or scaled: a root at (7, 2) with the
  // origin at (5, 5) stores (2, -3).
  state.Root = {rt.position().xy() - origin, rt.localScale(), Wrap360(rt.rotation())};
  state.SpawnableAssetName = si.OriginalSpawnableAsset;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::vector<ComponentPrototype> list;
    PackComponents(*parts[i], list);
    // Parts with nothing to capture get no entry, for which ChildComponents returns null.
    if (!list.empty()) state.ChildComponentData.emplace_back(state.Children[i].first, std::move(list));
  }
  PackComponents(root, state.RootComponentData);
  return true;
}

GameObject* CreateNew(engine::Scene& scene, const CatalogData& catalog, const ObjectState& state, Vec2 at,
                      bool flipped, std::string& error) {
  const SpawnableAsset* asset = catalog.FindItem(state.SpawnableAssetName);
  if (!asset) {
    error = "SpawnableAsset " + state.SpawnableAssetName + "not found";
    return nullptr;
  }
  const engine::Template* tmpl = asset->PrefabTemplate();
  if (!tmpl) {
    error = "SpawnableAsset " + state.SpawnableAssetName + " has no usable template";
    return nullptr;
  }
  // Mirroring negates the offset and the angle. A root 3 to the right of the origin at 30 degrees,
  // rebuilt flipped at x = 10, stands at x = 7 with -30 degrees. Depth comes from the template, as
  // it is not captured.
  const float x = flipped ? -state.Root.RelativePosition.x : state.Root.RelativePosition.x;
  const float rotation = flipped ? -state.Root.RelativeRotation : state.Root.RelativeRotation;
  GameObject* root = scene.Instantiate(
      *tmpl, Vec3(at.x + x, at.y + state.Root.RelativePosition.y, tmpl->root.position.z), rotation);
  if (!root) {
    error = "SpawnableAsset " + state.SpawnableAssetName + " could not be made";
    return nullptr;
  }
  engine::Transform& rt = root->transform();
  // The root's scale must be set before the parts are placed, because TransformPoint applies it. A
  // part stored at x = 1 under a root scaled by 2 belongs 2 units away; with the template's scale
  // of 1 it would end up 1 unit away.
  rt.SetLocalScale(state.Root.LocalScale);
  for (const auto& [path, placement] : state.Children) {
    GameObject* part = root->FindChild(path);
    // A part the template no longer has is skipped together with its component data; the rest is
    // still built.
    if (!part) {
      Log::Warning("Copied transform child not found: " + path);
      continue;
    }
    engine::Transform& t = part->transform();
    const Vec2 world = rt.TransformPoint(placement.RelativePosition);
    t.SetPosition(Vec3(world.x, world.y, t.position().z));
    t.SetRotation(placement.RelativeRotation + rt.rotation());
    t.SetLocalScale(placement.LocalScale);
    if (const auto* prototypes = state.ChildComponents(path)) Reconstruct(*part, *prototypes);
  }
  Reconstruct(*root, state.RootComponentData);
  // These two are on the never-captured list, so a snapshot cannot bring them back; they are added
  // only where the template lacks them.
  if (!root->GetComponent<TexturePackApplier>()) root->AddComponent<TexturePackApplier>();
  if (!root->GetComponent<AudioSourceTimeScaleBehaviour>())
    root->AddComponent<AudioSourceTimeScaleBehaviour>();
  // The asset name lets the rebuilt object be captured again in turn, since a root without
  // SerialiseInstructions is passed over by the capture.
  root->AddComponent<SerialiseInstructions>()->OriginalSpawnableAsset = asset->name;
  root->name = tmpl->root.name;
  CatalogBehaviour::SpawnedObjects(scene).emplace_back(root);
  return root;
}

}  // namespace

// ---- records ------------------------------------------------------------------------------------

ComponentPrototype ComponentPrototype::From(const Component& component) {
  ComponentPrototype p;
  p.Enabled = component.enabled();
  p.Type = &component.GetClass();
  const auto& members = p.Type->members();
  p.storedFields.reserve(members.size());
  for (const MemberInfo& m : members) {
    if (m.flags & kNotCaptured) continue;
    // The guard sits inside the loop, so a getter that throws costs only its own member.
    try {
      if (m.isReference) {
        if (m.isReferenceList || !m.getRefs) continue;  // lists of references are not kept
        std::vector<engine::Object*> refs = m.getRefs(component);
        engine::Object* o = refs.empty() ? nullptr : refs.front();
        if (!o) continue;
        const ComponentClass* type = nullptr;
        // A reference may point to an object or to a component. Both are reduced to the owning
        // object, because identities belong to objects; a null type records that the object itself
        // was meant.
        auto* go = dynamic_cast<GameObject*>(o);
        if (!go) {
          auto* c = dynamic_cast<Component*>(o);
          if (!c || c->IsBeingDestroyed()) continue;
          go = &c->gameObject();
          type = &c->GetClass();
        }
        if (go->IsBeingDestroyed()) continue;
        // A target without an identity cannot be found again, so the reference is left out and the
        // rebuilt member keeps what the template gave it.
        if (auto* id = go->GetComponent<SerialisableIdentity>())
          p.storedReferenceFields.emplace_back(&m, ComponentReferenceLink{id->UniqueIdentity, type});
        continue;
      }
      // Only what can be read and written back, of a plain type (no assets, no references).
      if (!m.get || !m.set || !Utils::IsSerialisableType(m.typeName)) continue;
      Value v = m.get(component);
      if (!v.IsNull()) p.storedFields.emplace_back(&m, std::move(v));
    } catch (const std::exception& e) {
      Log::Warning(std::string(e.what()));
    }
  }
  // Snapshots are kept (the clipboard, the undo history): hold only what was stored.
  p.storedFields.shrink_to_fit();
  return p;
}

bool ComponentPrototype::InjectIntoComponent(Component& target, std::string& error) const {
  // The member entries belong to one exact class, so even a derived class is refused.
  if (&target.GetClass() != Type) {
    error = "Cannot map objects of different types\nattempt to map " +
            (Type ? Type->name() : std::string("nothing")) + " onto " + target.GetClass().name();
    return false;
  }
  target.SetEnabled(Enabled);
  std::string why;
  for (const auto& [member, value] : storedFields) {
    // Null values are not written, which leaves the member as the template made it.
    if (!member || !member->set || (member->flags & engine::kMemberSkip) || value.IsNull()) continue;
    why.clear();
    bool ok = false;
    try {
      ok = member->set(target, value, why);
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (!ok) Log::Warning("Cannot set field " + member->name + " on " + Type->name() + ": " + why);
  }
  return true;
}

void ComponentPrototype::LinkReferencesToComponent(Component& target, const IdentityPool& pool) const {
  for (const auto& [member, link] : storedReferenceFields) {
    // Needs a sorted pool holding all objects of the rebuild. When the identity is not among them,
    // as for a reference to something outside the capture, the member is left untouched and a
    // warning is logged.
    if (!member || !member->setRefs || !member->pick) continue;
    GameObject* owner = pool.Find(link.UniqueIdentity);
    if (!owner) {
      Log::Warning(member->name + " at " + Describe(target) + "\nNo object with identity " +
                   link.UniqueIdentity.ToString() + " found");
      continue;
    }
    if (engine::Object* picked = member->pick(*owner)) member->setRefs(target, {picked});
  }
}

void ComponentPrototype::IdentityPool::Add(const UniqueId& id, GameObject& object) {
  entries.emplace_back(id, &object);
}

void ComponentPrototype::IdentityPool::Sort() {
  // The first identity added wins among equal ones.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return IdLess(a.first, b.first); });
}

// A binary search, so Sort must have run after the last Add. lower_bound stops at the first of
// several equal ids, and the comparison afterwards rejects a mere neighbour; an unknown id gives
// null.
GameObject* ComponentPrototype::IdentityPool::Find(const UniqueId& id) const {
  auto it = std::lower_bound(entries.begin(), entries.end(), id,
                             [](const auto& e, const UniqueId& key) { return IdLess(e.first, key); });
  return it != entries.end() && it->first == id ? it->second : nullptr;
}

const std::vector<ComponentPrototype>* ObjectState::ChildComponents(const std::string& path) const {
  for (const auto& [p, list] : ChildComponentData)
    if (p == path) return &list;
  return nullptr;
}

bool ObjectState::IsComponentToSerialise(const Component& component) {
  return Captures(component.GetClass());
}
bool ObjectState::IsClassToSerialise(const ComponentClass& cls) { return Captures(cls); }

// ---- capture and rebuild ------------------------------------------------------------------------

bool ObjectStateConverter::Convert(const std::vector<GameObject*>& objects, Vec2 newOrigin, ObjectStates& out,
                                   std::string& error) {
  out.clear();
  // Ids are renewed on all objects before the first one is captured. References store the target's
  // id as it is at that moment, so renewing object by object would leave earlier records pointing
  // at ids that no longer exist.
  for (GameObject* o : objects)
    if (o && !o->IsBeingDestroyed())
      for (SerialisableIdentity* id : o->GetComponentsInChildren<SerialisableIdentity>()) id->Regenerate();
  std::vector<const GameObject*> handled;
  for (GameObject* o : objects) {
    if (!o || o->IsBeingDestroyed()) continue;
    o->SendMessageDownwards(msg::OnBeforeSerialise);
    GameObject& root = o->root();
    // Several selected parts of one object lead to the same root, which is captured only the first
    // time.
    if (std::find(handled.begin(), handled.end(), &root) != handled.end()) continue;
    handled.push_back(&root);
    auto* si = root.GetComponent<SerialiseInstructions>();
    if (!si) continue;
    auto state = std::make_shared<ObjectState>();
    if (!GetCurrentState(*si, newOrigin, *state, error)) {
      // No partial snapshot is handed out: one failing object empties the result.
      out.clear();
      return false;
    }
    out.push_back(std::move(state));
  }
  return true;
}

bool ObjectStateConverter::Convert(engine::Scene& scene, const CatalogData& catalog,
                                   const ObjectStates& states, Vec2 newOrigin, bool flipped,
                                   std::vector<GameObject*>& created, std::string& error) {
  created.clear();
  // Every asset is looked up first: a snapshot naming one this game lacks builds nothing at all,
  // rather than half of itself.
  for (const auto& state : states)
    if (state && !catalog.FindItem(state->SpawnableAssetName)) {
      error = "SpawnableAsset " + state->SpawnableAssetName + "not found";
      return false;
    }
  // Runs parallel to created. Null states are skipped, so an index into created does not have to
  // fit the list of states.
  std::vector<const ObjectState*> made;
  bool ok = true;
  for (const auto& state : states) {
    if (!state) continue;
    GameObject* o = CreateNew(scene, catalog, *state, newOrigin, flipped, error);
    if (!o) {
      // Objects made before the failure stay in created and are still linked and notified below,
      // so the caller gets them back along with false.
      ok = false;
      break;
    }
    // Done after CreateNew, which places the parts under the unmirrored scale. Negating x on the
    // root then mirrors all its parts at once; a scale of 2 becomes -2.
    if (flipped) {
      Vec3 s = o->transform().localScale();
      o->transform().SetLocalScale({-s.x, s.y, s.z});
    }
    created.push_back(o);
    made.push_back(state.get());
  }
  ComponentPrototype::IdentityPool pool;
  // Only objects of this rebuild enter the pool, so a second paste of the same snapshot links to
  // its own copies and not to those of the first.
  for (GameObject* o : created)
    for (SerialisableIdentity* id : o->GetComponentsInChildren<SerialisableIdentity>())
      pool.Add(id->UniqueIdentity, id->gameObject());
  pool.Sort();
  // A second pass is needed because a reference may lead to an object that comes later in the
  // list.
  for (size_t i = 0; i < created.size(); ++i) {
    GameObject& root = *created[i];
    const ObjectState& state = *made[i];
    for (const auto& [path, prototypes] : state.ChildComponentData) {
      GameObject* part = root.FindChild(path);
      if (!part) {
        Log::Warning("Copied transform child not found: " + path);
        continue;
      }
      LinkReferencesFrom(*part, prototypes, pool);
    }
    LinkReferencesFrom(root, state.RootComponentData, pool);
  }
  // Sent last, when every object has its members and references, and with the whole list of
  // created roots.
  for (GameObject* o : created) o->SendMessageDownwards(msg::OnAfterDeserialise, created);
  return ok;
}

}  // namespace game
