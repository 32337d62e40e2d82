/*
 * Keeps an object's place in the scene tree, its active state, its components and the delivery of
 * messages to them. Parent pointers and child lists describe one tree, with parentless objects in
 * the scene's roots, so SetParentInternal changes both sides together. The effective active flag
 * is cached per object: SetActive and re-parenting push changes down through
 * UpdateActiveInHierarchy, and the send functions read it to pass over inactive objects. Attach
 * links a component to its object, scene and class before listing it, because Deliver looks up
 * handlers through that class.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : transform_(*this), name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

// Takes one path segment per turn; an empty path gives this object. A segment starting with '#' is
// a child index, so "Body/#2" is the third child of Body, and a bare "#" is the first. Among
// children of the same name the first in order wins.
GameObject* GameObject::FindChild(std::string_view path) {
  GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* next = nullptr;
    if (!part.empty() && part[0] == '#') {
      size_t index = 0;
      for (char ch : part.substr(1)) {
        if (ch < '0' || ch > '9') return nullptr;
        index = index * 10 + static_cast<size_t>(ch - '0');
      }
      if (index < cur->children_.size()) next = cur->children_[index];
    } else {
      for (GameObject* c : cur->children_)
        if (c->name == part) {
          next = c;
          break;
        }
    }
    cur = next;
  }
  return cur;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Descendants depend on this object only through this flag, so when it stays the same nothing
  // below can change either.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // While the object is not live the flags still follow the tree, but the scene is not told.
  if (live_) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (now)
        scene_.ComponentBecameActive(*c);
      else
        scene_.ComponentBecameInactive(*c);
    }
  }
  for (GameObject* child : children_) child->UpdateActiveInHierarchy(now);
}

void GameObject::GatherEventListeners() const {
  uint32_t wanted = 0;
  eventListeners_.clear();
  for (auto& c : components_) {
    const uint32_t mine = c->GetClass().eventMask();
    // Masks are combined by OR: components taking 1 and 4 give 5, while each list entry keeps its
    // own mask.
    if (c->IsBeingDestroyed() || !mine) continue;
    wanted |= mine;
    eventListeners_.push_back({c.get(), mine});
  }
  eventsWanted_ = wanted;
  eventsKnown_ = true;
}

void GameObject::SetParentInternal(GameObject* newParent, int index) {
  // The walk starts at the new parent itself, so an object cannot become its own parent either. A
  // null parent skips it and makes the object a root.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("Cannot make " + name + " a child of its own descendant " + newParent->name);
      return;
    }
  const uint32_t version = transform_.version();
  auto& oldList = parent_ ? parent_->children_ : scene_.roots_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = newParent;
  auto& newList = parent_ ? parent_->children_ : scene_.roots_;
  // The index counts siblings after this object was taken out: with A, B, C, moving A to 1 gives
  // B, A, C. A negative or too large index appends.
  if (index < 0 || static_cast<size_t>(index) > newList.size())
    newList.push_back(this);
  else
    newList.insert(newList.begin() + index, this);
  transform_.Rebase(version);
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

Component* GameObject::AddComponent(const ComponentClass& cls) {
  auto c = cls.Create();
  if (!c) {
    Log::Error("Component class " + cls.name() + " cannot be created");
    return nullptr;
  }
  Component* raw = c.get();
  Attach(std::move(c), cls);
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, const ComponentClass& cls) {
  c->gameObject_ = this;
  c->scene_ = &scene_;
  c->class_ = &cls;
  // Hooks the class leaves alone are known now, so the scene does not list them only to find
  // out on the first call (a subclass without a class record of its own may override them).
  if (cls.IsClassOf(*c)) c->unusedHooks_ |= cls.hooksNotOverridden();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Makes the next event query rebuild its mask and list with the new component.
  eventsKnown_ = false;
  if (live_) scene_.ComponentAttached(*raw);
}

int GameObject::Deliver(MessageId id, const MessageArg& arg) {
  int handled = 0;
  // Index loop: a handler may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    const MessageHandler* h = c->class_->FindHandler(id);
    if (!h) continue;
    if (h->takesArgument) {
      if (arg.empty()) continue;  // sent without argument: only parameterless handlers hear it
    }
    // Counted before the call, so a handler that ignores the record still counts as a receiver.
    ++handled;
    h->call(*c, arg);
    if (!activeInHierarchy_) break;  // a handler deactivated us; the rest hear nothing
  }
  return handled;
}

void GameObject::Send(MessageId id, const MessageArg& arg, Receiver rule) {
  // An inactive object counts as having no receiver, so Required logs an error for it.
  int handled = activeInHierarchy_ && id.handledAnywhere() ? Deliver(id, arg) : 0;
  if (handled == 0 && rule == Receiver::Required)
    Log::Error("Message \"" + id.name() + "\" sent to " + name + " has no receiver");
}

int GameObject::DeliverDown(MessageId id, const MessageArg& arg) {
  if (!activeInHierarchy_) return 0;
  Handle<GameObject> self(this);
  int handled = Deliver(id, arg);
  // Copy: handlers may re-parent or destroy children while the message travels.
  std::vector<Handle<GameObject>> kids(children_.begin(), children_.end());
  // A child moved elsewhere by a handler is still visited, but once this object is gone the
  // remaining children are not.
  for (auto& k : kids)
    if (GameObject* child = k.Get(); child && self) handled += child->DeliverDown(id, arg);
  return handled;
}

void GameObject::SendDown(MessageId id, const MessageArg& arg, Receiver rule) {
  int handled = id.handledAnywhere() ? DeliverDown(id, arg) : 0;
  if (handled == 0 && rule == Receiver::Required)
    Log::Error("Message \"" + id.name() + "\" sent down from " + name + " has no receiver");
}

void GameObject::SendUp(MessageId id, const MessageArg& arg, Receiver rule) {
  int handled = 0;
  for (Handle<GameObject> o(this); o && id.handledAnywhere();) {
    GameObject* cur = o.Get();
    // The parent is taken before delivery, so a handler that re-parents this object does not
    // change the next stop. Inactive objects are skipped without ending the climb.
    Handle<GameObject> next(cur->parent_);
    if (cur->activeInHierarchy_) handled += cur->Deliver(id, arg);
    o = next;
  }
  if (handled == 0 && rule == Receiver::Required)
    Log::Error("Message \"" + id.name() + "\" sent up from " + name + " has no receiver");
}

}  // namespace engine
