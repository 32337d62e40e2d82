#pragma once
// An object of the scene: name, tag, layer, active flag, parent and ordered children, its
// transform and its components in order. Objects are made and destroyed through the Scene.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Message.h"
#include "platform/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  // First, in the object's first cache line: what physics reads and writes of every moving
  // body's object each step (the parent and the transform's version and local pose).
  GameObject* parent_ = nullptr;
  Transform transform_;

 public:
  ~GameObject() override;

  std::string name;
  std::string tag;
  int layer = 0;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool IsBeingDestroyed() const { return destroying_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject& root();
  // Hierarchy path from the root ("Body/UpperArm"); the root's own path is its name.
  std::string Path() const;
  GameObject* FindChild(std::string_view path);  // "A/B/C", relative to this object

  // Components, in the order they sit on the object.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = c.get();
    Attach(std::move(c), T::StaticClass());
    return raw;
  }
  Component* AddComponent(const ComponentClass& cls);
  // Room for this many components in all, for a builder that knows how many are coming.
  void ReserveComponents(size_t count) { components_.reserve(count); }

  // The engine event kinds some component here takes (ComponentClass::eventMask bits), so the
  // physics layer can pass over an object without looking at each component.
  uint32_t EventsWanted() const {
    if (!eventsKnown_) GatherEventListeners();
    return eventsWanted_;
  }
  // The components that take one of them, in the order they sit on the object, each with the
  // kinds its class takes.
  struct EventListener {
    Handle<Component> component;
    uint32_t kinds = 0;
  };
  const std::vector<EventListener>& EventListeners() const {
    if (!eventsKnown_) GatherEventListeners();
    return eventListeners_;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() {
    for (GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Object messages. Inactive objects receive nothing. A send without the record reaches only
  // the handlers that take none; a send with one must carry the message's own record type.
  template <class A>
  void SendMessage(const Message<A>& m, Receiver rule = Receiver::Optional) {
    if (rule == Receiver::Optional && !m.id().handledAnywhere()) return;  // nobody could hear it
    Send(m.id(), MessageArg{}, rule);
  }
  template <class A>
  void SendMessage(const Message<A>& m, const std::type_identity_t<A>& arg,
                   Receiver rule = Receiver::Optional) {
    if (rule == Receiver::Optional && !m.id().handledAnywhere()) return;
    Send(m.id(), MessageArg::Of<A>(arg, typeid(A).name()), rule);
  }
  template <class A>
  void SendMessageDownwards(const Message<A>& m, Receiver rule = Receiver::Optional) {
    SendDown(m.id(), MessageArg{}, rule);
  }
  template <class A>
  void SendMessageDownwards(const Message<A>& m, const std::type_identity_t<A>& arg,
                            Receiver rule = Receiver::Optional) {
    SendDown(m.id(), MessageArg::Of<A>(arg, typeid(A).name()), rule);
  }
  template <class A>
  void SendMessageUpwards(const Message<A>& m, Receiver rule = Receiver::Optional) {
    SendUp(m.id(), MessageArg{}, rule);
  }
  template <class A>
  void SendMessageUpwards(const Message<A>& m, const std::type_identity_t<A>& arg,
                          Receiver rule = Receiver::Optional) {
    SendUp(m.id(), MessageArg::Of<A>(arg, typeid(A).name()), rule);
  }
  // Untyped: for script text, whose records the handlers convert or skip.
  void Send(MessageId id, const MessageArg& arg, Receiver rule);
  void SendDown(MessageId id, const MessageArg& arg, Receiver rule);
  void SendUp(MessageId id, const MessageArg& arg, Receiver rule);

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> c, const ComponentClass& cls);
  int Deliver(MessageId id, const MessageArg& arg);  // returns handlers run
  int DeliverDown(MessageId id, const MessageArg& arg);
  void UpdateActiveInHierarchy(bool parentActive);
  void SetParentInternal(GameObject* parent, int index);
  void GatherEventListeners() const;

  // Packed without holes: a crowd has tens of objects a person.
  Scene& scene_;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<EventListener> eventListeners_;
  uint32_t sceneIndex_ = 0;
  mutable uint32_t eventsWanted_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool live_ = false;  // creation hooks may run (off while a template is being assembled)
  mutable bool eventsKnown_ = false;
};

}  // namespace engine
