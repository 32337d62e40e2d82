#pragma once
// The entries of the undo history. Each can be taken back and brought back again: what it
// removes is captured first (object states, or a wire's members), so a redo makes it exactly
// as it was. Entries refer to objects through tracked references, which follow an object when a
// redo or a restored deletion makes it anew, so an older entry still finds the object it meant.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "contraptions/ObjectState.h"
#include "platform/Object.h"

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class WireBehaviour;
struct CapturedWire;

// One root object as the history knows it, across being removed and made again.
struct TrackedObject {
  engine::Handle<engine::GameObject> object;
};
using TrackedRoot = std::shared_ptr<TrackedObject>;

// One component (a wire) as the history knows it, across being removed and made again.
struct TrackedComponent {
  engine::Handle<engine::Component> component;
};
using TrackedPart = std::shared_ptr<TrackedComponent>;

// A root or one of its parts (by hierarchy path below the root).
struct ObjectRef {
  TrackedRoot root;
  std::string path;  // empty for the root itself
  engine::GameObject* Resolve() const;
  // The same, also while the object is being destroyed.
  engine::GameObject* Peek() const;
};

class UndoableAction {
 public:
  explicit UndoableAction(engine::Scene& scene, std::string name) : displayName(std::move(name)), scene_(&scene) {}
  virtual ~UndoableAction() = default;
  UndoableAction(const UndoableAction&) = delete;
  UndoableAction& operator=(const UndoableAction&) = delete;

  // Takes the action back; the caller has checked IsValid.
  virtual void Undo() = 0;
  // Brings back what Undo took; the caller has checked CanRedo.
  virtual void Redo() = 0;
  // Whether something the action made or changed is still there to take back.
  virtual bool IsValid() const = 0;
  // Whether what was taken back can be brought back.
  virtual bool CanRedo() const = 0;
  // Whether the action concerns that object or component.
  virtual bool IsRelatedTo(const engine::Object& o) const = 0;
  // Bytes of captured state the action holds now (what it keeps to bring things back); counted
  // again only after the action captured or let go of something.
  size_t HeldBytes() const {
    if (heldChanged_) held_ = CountHeldBytes(), heldChanged_ = false;
    return held_;
  }
  // The root objects of the entry that are in the world now (none for a wire).
  virtual std::vector<engine::GameObject*> LiveObjects() const { return {}; }

  std::string displayName;

 protected:
  engine::Scene& scene() const { return *scene_; }
  void Notify(const std::string& text) const;
  virtual size_t CountHeldBytes() const { return 0; }
  void HeldChanged() { heldChanged_ = true; }

 private:
  engine::Scene* scene_;
  mutable size_t held_ = 0;
  mutable bool heldChanged_ = true;
};

// A single item spawned from the catalog, or a wire a wire tool drew.
class ObjectCreationAction : public UndoableAction {
 public:
  ObjectCreationAction(engine::GameObject& object, std::string name);
  explicit ObjectCreationAction(engine::GameObject& object);
  ObjectCreationAction(WireBehaviour& wire, std::string name);
  ~ObjectCreationAction() override;

  void Undo() override;
  void Redo() override;
  bool IsValid() const override;
  bool CanRedo() const override;
  bool IsRelatedTo(const engine::Object& o) const override;

  // The spawned object, or the wire component, while it exists.
  engine::Object* RelevantObject() const;
  std::vector<engine::GameObject*> LiveObjects() const override;

 private:
  size_t CountHeldBytes() const override;
  ObjectRef object_;                    // a spawned object
  ObjectStates states_;                 // its state while taken back
  TrackedPart wire_;                    // a wire
  std::unique_ptr<CapturedWire> wireRecord_;  // the wire's members while taken back
};

// Everything one paste, one load or one contraption spawn made.
class PasteLoadAction : public UndoableAction {
 public:
  PasteLoadAction(engine::Scene& scene, std::string name, const std::vector<engine::GameObject*>& created);

  void Undo() override;
  void Redo() override;
  bool IsValid() const override;
  bool CanRedo() const override;
  bool IsRelatedTo(const engine::Object& o) const override;

  std::vector<engine::GameObject*> RelevantObjects() const;
  std::vector<engine::GameObject*> LiveObjects() const override { return RelevantObjects(); }

 private:
  size_t CountHeldBytes() const override;
  std::vector<TrackedRoot> objects_;
  ObjectStates states_;           // while taken back
  std::vector<size_t> stateOf_;   // which entry of objects_ each state was
};

// Freezing or thawing objects: each undo and redo switches the same objects over again.
class FreezeObjectAction : public UndoableAction {
 public:
  explicit FreezeObjectAction(engine::GameObject& object);
  FreezeObjectAction(engine::Scene& scene, const std::vector<engine::GameObject*>& objects);

  void Undo() override { Switch(); }
  void Redo() override { Switch(); }
  bool IsValid() const override;
  bool CanRedo() const override { return IsValid(); }
  bool IsRelatedTo(const engine::Object& o) const override;
  std::vector<engine::GameObject*> LiveObjects() const override;

 private:
  void Switch();
  std::vector<ObjectRef> objects_;
};

// What the player deleted (the context menu's delete, the Delete key): undo puts it back.
class DeleteObjectsAction : public UndoableAction {
 public:
  // Captures the roots and then deletes them as the player's delete does.
  DeleteObjectsAction(engine::Scene& scene, const std::vector<engine::GameObject*>& roots);
  ~DeleteObjectsAction() override;

  // Something was captured (objects spawned some other way cannot come back).
  bool Captured() const { return !states_.empty(); }
  // Deletes the roots: the message first, then the objects, then one notification per name.
  static void Delete(engine::Scene& scene, const std::vector<engine::GameObject*>& roots);

  void Undo() override;
  void Redo() override;
  bool IsValid() const override { return Captured(); }
  bool CanRedo() const override;
  bool IsRelatedTo(const engine::Object& o) const override;
  std::vector<engine::GameObject*> LiveObjects() const override;

 private:
  size_t CountHeldBytes() const override;
  void Capture(const std::vector<engine::GameObject*>& roots);
  std::vector<TrackedRoot> objects_;
  ObjectStates states_;          // while deleted
  std::vector<size_t> stateOf_;
  // Wires from objects that stayed to objects that went: they go with the deletion and come back
  // with the undo.
  std::vector<std::unique_ptr<CapturedWire>> wires_;
};

// The tracked reference of an object in a scene: the same one for as long as the object lives,
// and the one a redo moves on to the object made anew.
TrackedRoot TrackRoot(engine::Scene& scene, engine::GameObject& root);
ObjectRef Track(engine::Scene& scene, engine::GameObject& object);
TrackedPart TrackComponent(engine::Scene& scene, engine::Component& component);
// Points a tracked reference at a new object (a redo, a restored deletion).
void Retrack(engine::Scene& scene, const TrackedRoot& tracked, engine::GameObject& root);
void Retrack(engine::Scene& scene, const TrackedPart& tracked, engine::Component& component);

// Bytes a set of captured states holds in memory (estimated from the containers' sizes).
size_t HeldBytesOf(const ObjectStates& states);

}  // namespace game
