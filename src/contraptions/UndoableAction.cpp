/*
 * Implements the entries of the undo history: creations, pastes and loads, freezes and deletions.
 * Taking objects away first captures their state, then destroys them; bringing them back rebuilds
 * them from that state and frees it. Entries do not hold plain pointers but shared tracking
 * records, one per root object or component, found through a scene system. When an object is
 * rebuilt its record is pointed at the new one, so other entries that share the record follow it
 * too. Capture must come before destruction, and roots must be rebuilt before the wires that refer
 * to them.
 */
#include "contraptions/UndoableAction.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "contraptions/DeregisterBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "physics/Utils.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "tools/FreezeBehaviour.h"
#include "wires/WireBehaviour.h"
#include "world/Messages.h"
#include "world/NotificationControllerBehaviour.h"

namespace game {

using engine::Component;
using engine::GameObject;
using engine::Log;

// ---- tracked references -------------------------------------------------------------------------

namespace {

// Finds the existing record for an address, so that entries about the same object share it. The
// weak pointers leave ownership with the entries: once no entry holds a record, it expires.
struct TrackedObjects : engine::SceneSystem {
  explicit TrackedObjects(engine::Scene&) {}
  std::unordered_map<const GameObject*, std::weak_ptr<TrackedObject>> roots;
  std::unordered_map<const Component*, std::weak_ptr<TrackedComponent>> parts;
  size_t insertions = 0;

  // Entries of objects that went and that no entry of the history remembers any more.
  void Prune() {
    // Sweeps on every 256th new record only, since each sweep walks both maps.
    if (++insertions % 256) return;
    // A record that now points elsewhere, as after Retrack, leaves its old address behind as a
    // key; that key is dropped here while the record lives on under the new address.
    std::erase_if(roots, [](const auto& e) {
      auto t = e.second.lock();
      return !t || t->object.Get() != e.first;
    });
    std::erase_if(parts, [](const auto& e) {
      auto t = e.second.lock();
      return !t || t->component.Get() != e.first;
    });
  }
};

// An object marked for destruction counts as gone although its pointer still works, so it is
// neither captured nor destroyed twice.
bool Gone(const GameObject* o) { return !o || o->IsBeingDestroyed(); }

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

engine::Vec2 kHere{0, 0};  // states are captured and rebuilt in place: positions are absolute

// Captures the live roots among the tracked ones; stateOf names the tracked entry of each state.
bool CaptureRoots(const std::vector<TrackedRoot>& tracked, ObjectStates& states, std::vector<size_t>& stateOf,
                  std::vector<GameObject*>& live) {
  states.clear();
  stateOf.clear();
  live.clear();
  std::vector<size_t> liveIndex;
  for (size_t i = 0; i < tracked.size(); ++i)
    if (GameObject* o = tracked[i] ? tracked[i]->object.Get() : nullptr; !Gone(o)) {
      live.push_back(o);
      liveIndex.push_back(i);
    }
  // Nothing alive is not a failure: the states simply stay empty.
  if (live.empty()) return true;
  std::string error;
  if (!ObjectStateConverter::Convert(live, kHere, states, error)) {
    Log::Warning("The history could not keep what it took back: " + error);
    // Empty states after a failed conversion make CanRedo false for creations and pastes. The live
    // list stays filled, so a caller can still destroy those objects.
    states.clear();
    return false;
  }
  // One state per live root that has a spawn record, in the order of the roots.
  size_t s = 0;
  // Roots without SerialiseInstructions yield no state and must be skipped to keep the pairs
  // aligned. With tracked roots 0, 1 and 2, where 1 is gone and 0 has no such component, the one
  // state belongs to index 2 and stateOf is {2}.
  for (size_t k = 0; k < live.size() && s < states.size(); ++k)
    if (live[k]->GetComponent<SerialiseInstructions>()) {
      stateOf.push_back(liveIndex[k]);
      ++s;
    }
  // A mismatch would tie rebuilt objects to the wrong records, so the whole capture is given up
  // instead.
  if (stateOf.size() != states.size()) {
    Log::Warning("The history lost track of what it took back");
    states.clear();
    stateOf.clear();
    return false;
  }
  return true;
}

// Rebuilds captured states in place and points the tracked references at what was made.
void RebuildRoots(engine::Scene& scene, const std::vector<TrackedRoot>& tracked, const ObjectStates& states,
                  const std::vector<size_t>& stateOf, std::vector<GameObject*>& made) {
  made.clear();
  CatalogBehaviour* catalog = CatalogBehaviour::Main(scene);
  // With made left empty, the callers that redo a creation or paste keep their states.
  if (!catalog || states.empty()) return;
  std::string error;
  if (!ObjectStateConverter::Convert(scene, catalog->Catalog, states, kHere, false, made, error))
    Log::Error("Bringing back objects: " + error);
  // made, states and stateOf run in parallel: object i came from state i and belongs to tracked
  // entry stateOf[i]. A null object leaves its record as it was.
  for (size_t i = 0; i < made.size() && i < stateOf.size(); ++i)
    if (made[i] && stateOf[i] < tracked.size()) Retrack(scene, tracked[stateOf[i]], *made[i]);
}

// Drops captured states and the memory they held.
void Release(ObjectStates& states, std::vector<size_t>* stateOf = nullptr) {
  // Swapping with a temporary really frees the buffer. A clear would keep the capacity, which
  // HeldBytesOf counts against the history's byte cap.
  ObjectStates().swap(states);
  if (stateOf) std::vector<size_t>().swap(*stateOf);
}

// Short strings are taken to live inside the string object and cost nothing extra. A capacity of
// 15 counts 0, a capacity of 31 counts 32 with the terminator.
size_t StringBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

// Counts only memory outside the value itself, since the containing array or object already counts
// the value's own size through its capacity. Nested values are added by recursion.
size_t ValueBytes(const engine::Value& v) {
  size_t n = 0;
  if (v.IsString()) n += StringBytes(v.AsString());
  if (v.IsArray()) {
    n += v.AsArray().capacity() * sizeof(engine::Value);
    for (const auto& e : v.AsArray()) n += ValueBytes(e);
  }
  if (v.IsObject()) {
    n += v.AsObject().capacity() * sizeof(std::pair<std::string, engine::Value>);
    for (const auto& [k, e] : v.AsObject()) n += StringBytes(k) + ValueBytes(e);
  }
  return n;
}

size_t PrototypeBytes(const ComponentPrototype& p) {
  size_t n = p.storedFields.capacity() * sizeof(p.storedFields[0]) +
             p.storedReferenceFields.capacity() * sizeof(p.storedReferenceFields[0]);
  for (const auto& [m, v] : p.storedFields) n += ValueBytes(v);
  return n;
}

// The capacity term covers the prototypes themselves; PrototypeBytes adds what each one holds
// outside.
size_t PrototypesBytes(const std::vector<ComponentPrototype>& list) {
  size_t n = list.capacity() * sizeof(ComponentPrototype);
  for (const auto& p : list) n += PrototypeBytes(p);
  return n;
}

void ShowEachName(engine::Scene& scene, const std::vector<std::string>& names, const std::string& tail) {
  std::vector<std::string> shown;
  for (const std::string& name : names) {
    // Ten objects with the same name give one notification, not ten.
    if (std::find(shown.begin(), shown.end(), name) != shown.end()) continue;
    shown.push_back(name);
    NotificationControllerBehaviour::Show(scene, "<b>" + Upper(name) + "</b> " + tail);
  }
}

}  // namespace

// An empty path means the root itself; otherwise the part is looked up by path at each call, so
// the reference still works after the root has been rebuilt as a new object.
GameObject* ObjectRef::Resolve() const {
  GameObject* o = root ? root->object.Get() : nullptr;
  if (Gone(o) || path.empty()) return Gone(o) ? nullptr : o;
  GameObject* part = o->FindChild(path);
  return Gone(part) ? nullptr : part;
}

// Unlike Resolve, this also returns an object that is being destroyed, which IsRelatedTo needs.
GameObject* ObjectRef::Peek() const {
  GameObject* o = root ? root->object.Get() : nullptr;
  return o && !path.empty() ? o->FindChild(path) : o;
}

TrackedRoot TrackRoot(engine::Scene& scene, GameObject& root) {
  auto& t = scene.System<TrackedObjects>();
  // The address alone is not enough, as a new object may reuse that of a destroyed one. The record
  // counts only if it still points at this very object.
  if (auto it = t.roots.find(&root); it != t.roots.end())
    if (auto known = it->second.lock(); known && known->object.Get() == &root) return known;
  auto made = std::make_shared<TrackedObject>();
  made->object = &root;
  t.Prune();
  t.roots[&root] = made;
  return made;
}

ObjectRef Track(engine::Scene& scene, GameObject& object) {
  GameObject& root = object.root();
  // Only the root gets a record; a part is remembered as that record plus its path below the root.
  return {TrackRoot(scene, root), &object == &root ? std::string() : Utils::GetHierarchyPath(object.transform())};
}

TrackedPart TrackComponent(engine::Scene& scene, Component& component) {
  auto& t = scene.System<TrackedObjects>();
  if (auto it = t.parts.find(&component); it != t.parts.end())
    if (auto known = it->second.lock(); known && known->component.Get() == &component) return known;
  auto made = std::make_shared<TrackedComponent>();
  made->component = &component;
  t.Prune();
  t.parts[&component] = made;
  return made;
}

void Retrack(engine::Scene& scene, const TrackedRoot& tracked, GameObject& root) {
  if (!tracked) return;
  // Changing the shared record in place is what carries every entry that holds it over to the
  // rebuilt object. The map entry then lets later TrackRoot calls find the same record.
  tracked->object = &root;
  scene.System<TrackedObjects>().roots[&root] = tracked;
}

void Retrack(engine::Scene& scene, const TrackedPart& tracked, Component& component) {
  if (!tracked) return;
  tracked->component = &component;
  scene.System<TrackedObjects>().parts[&component] = tracked;
}

// An estimate built from capacities rather than sizes, because reserved memory is held as well.
// Null states add only their pointer.
size_t HeldBytesOf(const ObjectStates& states) {
  size_t n = states.capacity() * sizeof(states[0]);
  for (const auto& s : states) {
    if (!s) continue;
    n += sizeof(ObjectState) + 16 + StringBytes(s->SpawnableAssetName);  // 16: the shared count
    n += s->Children.capacity() * sizeof(s->Children[0]);
    for (const auto& [path, t] : s->Children) n += StringBytes(path);
    n += PrototypesBytes(s->RootComponentData);
    n += s->ChildComponentData.capacity() * sizeof(s->ChildComponentData[0]);
    for (const auto& [path, list] : s->ChildComponentData) n += StringBytes(path) + PrototypesBytes(list);
  }
  return n;
}

// ---- a wire, kept while it is taken back --------------------------------------------------------

struct CapturedWire {
  ObjectRef host;
  ObjectRef other;  // no root: a wire to a point in the world
  TrackedPart tracked;
  ComponentPrototype members;

  static std::unique_ptr<CapturedWire> Of(WireBehaviour& wire) {
    engine::Scene& scene = wire.scene();
    wire.Build();  // a wire drawn this frame records its joint now
    auto c = std::make_unique<CapturedWire>();
    // Both ends are tracked by reference, so the wire can be put back even if its objects were
    // themselves removed and rebuilt in between.
    c->host = Track(scene, wire.gameObject());
    if (PhysicalBehaviour* o = wire.otherPhysicalBehaviour.Get()) c->other = Track(scene, o->gameObject());
    c->tracked = TrackComponent(scene, wire);
    c->members = ComponentPrototype::From(wire);
    return c;
  }

  // A wire to a point in the world needs only its host; a wire between two objects needs both to
  // be alive.
  bool CanRestore() const { return host.Resolve() && (!other.root || other.Resolve()); }

  WireBehaviour* Restore(engine::Scene& scene) const {
    GameObject* on = host.Resolve();
    GameObject* to = other.root ? other.Resolve() : nullptr;
    // Checked before the component is added, so a missing end does not leave a half-made wire on
    // the host.
    if (!on || (other.root && !to) || !members.Type) return nullptr;
    auto* wire = dynamic_cast<WireBehaviour*>(on->AddComponent(*members.Type));
    if (!wire) return nullptr;
    std::string error;
    if (!members.InjectIntoComponent(*wire, error)) Log::Warning(error);
    // Set after the stored members are injected, so the end found through tracking wins over
    // whatever they held.
    wire->otherPhysicalBehaviour = to ? to->GetComponent<PhysicalBehaviour>() : nullptr;
    // Other entries that track this wire now follow the new component.
    Retrack(scene, tracked, *wire);
    return wire;  // it builds its joint and line again when it starts
  }

  size_t Bytes() const { return sizeof(CapturedWire) + StringBytes(host.path) + StringBytes(other.path) + PrototypeBytes(members); }
};

// ---- the base -----------------------------------------------------------------------------------

void UndoableAction::Notify(const std::string& text) const { NotificationControllerBehaviour::Show(*scene_, text); }

// ---- a creation ---------------------------------------------------------------------------------

ObjectCreationAction::ObjectCreationAction(GameObject& object, std::string name)
    : UndoableAction(object.scene(), std::move(name)), object_(Track(object.scene(), object)) {}

ObjectCreationAction::ObjectCreationAction(GameObject& object) : ObjectCreationAction(object, object.name) {}

// With wire_ set, the methods below take their wire branch and object_ stays without a root.
ObjectCreationAction::ObjectCreationAction(WireBehaviour& wire, std::string name)
    : UndoableAction(wire.scene(), std::move(name)), wire_(TrackComponent(wire.scene(), wire)) {}

ObjectCreationAction::~ObjectCreationAction() = default;

engine::Object* ObjectCreationAction::RelevantObject() const {
  if (wire_) {
    // The component is looked up through its record each time, so it is the restored wire after a
    // redo.
    Component* c = wire_->component.Get();
    return c && !c->IsBeingDestroyed() ? c : nullptr;
  }
  return object_.Resolve();
}

std::vector<GameObject*> ObjectCreationAction::LiveObjects() const {
  if (wire_) return {};
  GameObject* o = object_.Resolve();
  return o ? std::vector<GameObject*>{o} : std::vector<GameObject*>{};
}

bool ObjectCreationAction::IsValid() const { return RelevantObject() != nullptr; }

bool ObjectCreationAction::CanRedo() const {
  // True only between an undo that captured the wire and the redo that uses the record up, and
  // only while the ends can be resolved.
  if (wire_) return wireRecord_ && wireRecord_->CanRestore();
  return !states_.empty();
}

bool ObjectCreationAction::IsRelatedTo(const engine::Object& o) const {
  // Asked while the object is being destroyed too.
  if (wire_) return wire_->component.Get() == &o;
  return object_.Peek() == &o;
}

size_t ObjectCreationAction::CountHeldBytes() const {
  return HeldBytesOf(states_) + (wireRecord_ ? wireRecord_->Bytes() : 0);
}

void ObjectCreationAction::Undo() {
  if (wire_) {
    if (auto* wire = dynamic_cast<WireBehaviour*>(RelevantObject())) {
      // Captured before Remove, while the wire's members and ends can still be read.
      wireRecord_ = CapturedWire::Of(*wire);
      wire->Remove();
    }
  } else if (GameObject* o = object_.Resolve()) {
    std::vector<size_t> stateOf;
    std::vector<GameObject*> live;
    CaptureRoots({object_.root}, states_, stateOf, live);
    DeregisterBehaviour::DestroyByHistory(*o);
  }
  HeldChanged();
  // The name stays in capitals from the first undo on, so Redo shows it without converting it
  // again.
  displayName = Upper(displayName);
  Notify("<b>" + displayName + "</b> removed");
}

void ObjectCreationAction::Redo() {
  if (wire_) {
    // The record is dropped only after a successful restore; otherwise it stays and CanRedo can
    // still be true.
    if (wireRecord_ && wireRecord_->Restore(scene())) wireRecord_.reset();
  } else {
    std::vector<GameObject*> made;
    // There is a single tracked root, so the single state maps to index 0.
    RebuildRoots(scene(), {object_.root}, states_, {0}, made);
    if (!made.empty()) Release(states_);
  }
  HeldChanged();
  Notify("<b>" + displayName + "</b> restored");
}

// ---- a paste, a load, a contraption -------------------------------------------------------------

PasteLoadAction::PasteLoadAction(engine::Scene& scene, std::string name, const std::vector<GameObject*>& created)
    : UndoableAction(scene, std::move(name)) {
  objects_.reserve(created.size());
  for (GameObject* o : created)
    if (o) objects_.push_back(TrackRoot(scene, o->root()));
}

std::vector<GameObject*> PasteLoadAction::RelevantObjects() const {
  std::vector<GameObject*> out;
  for (const auto& t : objects_)
    if (GameObject* o = t->object.Get(); !Gone(o)) out.push_back(o);
  return out;
}

bool PasteLoadAction::IsValid() const {
  // One surviving object is enough: if the player deleted two of three pasted objects, undo still
  // removes the third.
  return std::any_of(objects_.begin(), objects_.end(), [](const TrackedRoot& t) { return !Gone(t->object.Get()); });
}

bool PasteLoadAction::CanRedo() const { return !states_.empty(); }

bool PasteLoadAction::IsRelatedTo(const engine::Object& o) const {
  return std::any_of(objects_.begin(), objects_.end(), [&](const TrackedRoot& t) { return t->object.Get() == &o; });
}

size_t PasteLoadAction::CountHeldBytes() const {
  return HeldBytesOf(states_) + stateOf_.capacity() * sizeof(size_t) + objects_.capacity() * sizeof(TrackedRoot) +
         objects_.size() * (sizeof(TrackedObject) + 16);
}

void PasteLoadAction::Undo() {
  std::vector<GameObject*> live;
  CaptureRoots(objects_, states_, stateOf_, live);
  // Uses the list gathered by the capture, so objects that were already gone are passed over.
  for (GameObject* o : live) DeregisterBehaviour::DestroyByHistory(*o);
  HeldChanged();
  displayName = Upper(displayName);
  Notify("<b>" + displayName + "</b> removed");
}

void PasteLoadAction::Redo() {
  std::vector<GameObject*> made;
  RebuildRoots(scene(), objects_, states_, stateOf_, made);
  // stateOf_ is released together with states_, because its indexes mean nothing without them.
  if (!made.empty()) Release(states_, &stateOf_);
  HeldChanged();
  Notify("<b>" + displayName + "</b> restored");
}

// ---- freezing -----------------------------------------------------------------------------------

FreezeObjectAction::FreezeObjectAction(GameObject& object) : UndoableAction(object.scene(), object.name) {
  // Tracked by path and not just by root, since the frozen object may be a part of a larger one.
  objects_.push_back(Track(object.scene(), object));
}

FreezeObjectAction::FreezeObjectAction(engine::Scene& scene, const std::vector<GameObject*>& objects)
    : UndoableAction(scene, objects.empty() || !objects.front() ? std::string() : objects.front()->name) {
  for (GameObject* o : objects)
    if (o) objects_.push_back(Track(scene, *o));
}

std::vector<GameObject*> FreezeObjectAction::LiveObjects() const {
  std::vector<GameObject*> out;
  for (const ObjectRef& r : objects_)
    if (GameObject* o = r.Resolve()) out.push_back(o);
  return out;
}

bool FreezeObjectAction::IsValid() const {
  return std::any_of(objects_.begin(), objects_.end(), [](const ObjectRef& r) { return r.Resolve(); });
}

bool FreezeObjectAction::IsRelatedTo(const engine::Object& o) const {
  return std::any_of(objects_.begin(), objects_.end(), [&](const ObjectRef& r) { return r.Peek() == &o; });
}

// Flips each object according to what it carries now, not what it carried when the entry was made:
// one with a FreezeBehaviour loses it, one without gains it. Running it twice therefore returns to
// the start if nothing else intervened.
void FreezeObjectAction::Switch() {
  std::vector<std::string> shown;
  for (const ObjectRef& r : objects_) {
    GameObject* o = r.Resolve();
    if (!o || !o->GetComponent<PhysicalBehaviour>()) continue;
    std::string text;
    if (FreezeBehaviour* f = o->GetComponent<FreezeBehaviour>()) {
      scene().Destroy(f);
      text = "<b>" + o->name + "</b> unfrozen again";
    } else {
      o->AddComponent<FreezeBehaviour>();
      text = "<b>" + o->name + "</b> frozen again";
    }
    // Whole messages are compared, so two parts of the same name give one line when both froze,
    // but two when one froze and the other thawed.
    if (std::find(shown.begin(), shown.end(), text) == shown.end()) shown.push_back(text);
  }
  for (const std::string& text : shown) Notify(text);
}

// ---- a deletion ---------------------------------------------------------------------------------

DeleteObjectsAction::DeleteObjectsAction(engine::Scene& scene, const std::vector<GameObject*>& roots)
    : UndoableAction(scene, roots.empty() || !roots.front() ? std::string() : roots.front()->name) {
  for (GameObject* o : roots)
    if (o) objects_.push_back(TrackRoot(scene, *o));
  // Constructing the entry carries out the deletion. The roots must be tracked first, as Capture
  // reads objects_, and captured before Delete destroys them.
  Capture(roots);
  Delete(scene, roots);
}

DeleteObjectsAction::~DeleteObjectsAction() = default;

void DeleteObjectsAction::Capture(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> live;
  CaptureRoots(objects_, states_, stateOf_, live);
  // Wires that start on an object that stays and end on one that goes would go with it.
  wires_.clear();
  for (WireBehaviour* w : scene().FindObjectsOfType<WireBehaviour>()) {
    if (w->IsBeingDestroyed()) continue;
    PhysicalBehaviour* far = w->otherPhysicalBehaviour.Get();
    if (!far) continue;
    // Membership is tested by root, so a wire tied to a limb counts as tied to the whole object. A
    // wire whose own host is being deleted is not recorded here.
    auto in = [&](GameObject& o) { return std::find(roots.begin(), roots.end(), &o.root()) != roots.end(); };
    if (!in(w->gameObject()) && in(far->gameObject())) wires_.push_back(CapturedWire::Of(*w));
  }
  HeldChanged();
}

void DeleteObjectsAction::Delete(engine::Scene& scene, const std::vector<GameObject*>& roots) {
  std::vector<std::string> names;
  for (GameObject* root : roots) {
    if (Gone(root)) continue;
    // The name is copied before the root is destroyed, as the notifications come after the loop.
    names.push_back(root->name);
    // Each root hears it once, however many of its parts were selected.
    root->SendMessage(msg::OnUserDelete);
    DeregisterBehaviour::DestroyByHistory(*root);
  }
  ShowEachName(scene, names, "removed");
}

bool DeleteObjectsAction::CanRedo() const {
  // Redoing a deletion means deleting again, so it needs a living root, not captured states.
  return std::any_of(objects_.begin(), objects_.end(), [](const TrackedRoot& t) { return !Gone(t->object.Get()); });
}

bool DeleteObjectsAction::IsRelatedTo(const engine::Object& o) const {
  return std::any_of(objects_.begin(), objects_.end(), [&](const TrackedRoot& t) { return t->object.Get() == &o; });
}

std::vector<GameObject*> DeleteObjectsAction::LiveObjects() const {
  std::vector<GameObject*> out;
  for (const auto& t : objects_)
    if (GameObject* o = t->object.Get(); !Gone(o)) out.push_back(o);
  return out;
}

size_t DeleteObjectsAction::CountHeldBytes() const {
  size_t n = HeldBytesOf(states_) + stateOf_.capacity() * sizeof(size_t);
  // The captured wires count too, since they stay in memory until the deletion is undone.
  for (const auto& w : wires_) n += w->Bytes();
  return n;
}

void DeleteObjectsAction::Undo() {
  std::vector<GameObject*> made;
  RebuildRoots(scene(), objects_, states_, stateOf_, made);
  // The roots come back first: their records then point at the new objects, which lets each wire
  // resolve its far end. A wire whose host has gone since is skipped by Restore.
  for (const auto& w : wires_) w->Restore(scene());
  std::vector<std::string> names;
  for (GameObject* o : made) names.push_back(o->name);
  ShowEachName(scene(), names, "restored");
  // The objects exist again, so the captured copy is dropped; a redo takes a new one.
  Release(states_, &stateOf_);
  wires_.clear();
  HeldChanged();
}

void DeleteObjectsAction::Redo() {
  std::vector<GameObject*> roots;
  for (const auto& t : objects_)
    if (GameObject* o = t->object.Get(); !Gone(o)) roots.push_back(o);
  // Captures afresh, so changes made to the objects since the undo are what the next undo brings
  // back.
  Capture(roots);
  Delete(scene(), roots);
}

}  // namespace game
