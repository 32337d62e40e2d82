#pragma once
// What the engine knows of a component class: its name, its members in declaration order (one
// list for templates, snapshots, dumps and inspectors), its message handlers indexed by message
// id, the actions it offers to menus, the engine events it takes, and a factory. The registry of
// classes by name is also the whitelist for loading files.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/MemberTraits.h"
#include "platform/Message.h"

namespace engine {

class GameObject;

enum MemberFlag : uint32_t {
  kMemberNone = 0,
  kMemberSkip = 1,           // never captured, never set from data
  kMemberNonSerialised = 2,  // internal state: dumped, not written into snapshots
  kMemberObsolete = 4,       // still accepted from old data, not written
};

struct MemberInfo {
  std::string name;
  uint32_t flags = 0;
  const char* typeName = "";
  std::function<Value(const Component&)> get;
  std::function<bool(Component&, const Value&, std::string&)> set;
  // References to objects or components. Resolved by the caller (template paths, snapshot
  // identities); get and set above are empty for them.
  bool isReference = false;
  bool isReferenceList = false;
  std::function<std::vector<Object*>(const Component&)> getRefs;
  std::function<void(Component&, const std::vector<Object*>&)> setRefs;
  // Picks the referenced thing on an object: the object itself or its component of the type.
  std::function<Object*(GameObject&)> pick;
};

// A handler for one kind of engine event (the physics layer's contact, trigger and joint
// events, for one): the kind's record type names it, and its index picks a bit of the class's
// event mask, so the engine hands an event only to the classes that took its kind.
using EventCall = std::function<void(Component&, void*)>;
constexpr int kMaxEventKinds = 32;

struct MessageHandler {
  bool takesArgument = false;
  std::function<void(Component&, const MessageArg&)> call;
  std::string owner;  // class name, for error texts
};

// Something a class offers to do to one of its instances, declared with the class so that a
// menu can list it for any instance without the instance building anything. Actions of one
// identity on several objects are one entry.
struct ActionInfo {
  std::string identity;
  std::function<std::string(const Component&)> label;  // asked while shown: may carry a live value
  std::string description;
  std::string labelWhenSeveral;                     // the label of an entry standing for several objects
  std::string icon;                                 // a sprite name; empty for none
  std::function<bool(const Component&)> condition;  // empty: always offered
  std::function<void(Component&)> run;
};

class ComponentClass;
template <class T>
ComponentClass BuildComponentClass(const char* name);

class ComponentClass {
 public:
  const std::string& name() const { return name_; }
  const ComponentClass* base() const { return base_; }
  const std::vector<MemberInfo>& members() const { return members_; }
  const MemberInfo* FindMember(std::string_view name) const;
  const std::vector<ActionInfo>& actions() const { return actions_; }
  const MessageHandler* FindHandler(MessageId id) const {
    return id.value() < handlers_.size() ? handlers_[id.value()] : nullptr;
  }
  // Engine events this class takes (see On in ClassBuilder): one bit per kind's index.
  uint32_t eventMask() const { return eventMask_; }
  const EventCall* FindEvent(int index) const {
    return (eventMask_ >> index) & 1u ? &events_[static_cast<size_t>(index)] : nullptr;
  }
  bool IsA(const ComponentClass& other) const;
  bool CanCreate() const { return static_cast<bool>(factory_); }
  // The frame hooks (Component::Hook bits) no class down to this one overrides, for instances
  // of exactly this class: the scene never lists them for those hooks.
  uint16_t hooksNotOverridden() const { return hooksNotOverridden_; }
  bool IsClassOf(const Component& c) const { return type_ && typeid(c) == *type_; }
  std::unique_ptr<Component> Create() const { return factory_ ? factory_() : nullptr; }

 private:
  template <class T>
  friend class ClassBuilder;
  template <class T>
  friend ComponentClass BuildComponentClass(const char* name);
  std::string name_;
  const ComponentClass* base_ = nullptr;
  std::vector<MemberInfo> members_;
  std::vector<const MessageHandler*> handlers_;  // by message id; null where none
  std::vector<std::unique_ptr<MessageHandler>> ownedHandlers_;
  std::vector<ActionInfo> actions_;  // in declaration order, the base's first
  std::vector<EventCall> events_;    // by kind index; empty where not taken
  uint32_t eventMask_ = 0;
  uint16_t hooksNotOverridden_ = 0;
  const std::type_info* type_ = nullptr;
  std::function<std::unique_ptr<Component>()> factory_;
};

// The registry of component classes by name.
class ComponentRegistry {
 public:
  static void Register(const ComponentClass& cls);
  static const ComponentClass* Find(std::string_view name);
  static std::vector<const ComponentClass*> All();
};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
  using Target = T;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ComponentClass& cls) : cls_(cls) {}

  // Inherits the base class's members and handlers; call first.
  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const ComponentClass& b = B::StaticClass();
    cls_.base_ = &b;
    cls_.members_ = b.members_;
    cls_.handlers_ = b.handlers_;
    cls_.actions_ = b.actions_;
    cls_.events_ = b.events_;
    cls_.eventMask_ = b.eventMask_;
    return *this;
  }

  // Takes an engine event kind (a record type with an Arg and an index, such as the physics
  // layer's ContactBegin). A derived class taking a kind again replaces its base's handler.
  template <class Kind>
  ClassBuilder& On(void (T::*fn)(typename Kind::Arg&)) {
    static_assert(Kind::kIndex >= 0 && Kind::kIndex < kMaxEventKinds);
    using Arg = typename Kind::Arg;
    const auto index = static_cast<size_t>(Kind::kIndex);
    if (cls_.events_.size() <= index) cls_.events_.resize(index + 1);
    cls_.events_[index] = [fn](Component& c, void* arg) {
      (static_cast<T&>(c).*fn)(*static_cast<Arg*>(arg));
    };
    cls_.eventMask_ |= 1u << Kind::kIndex;
    return *this;
  }

  template <class M>
  ClassBuilder& Member(std::string name, M T::*field, uint32_t flags = kMemberNone) {
    MemberInfo info;
    info.name = std::move(name);
    info.flags = flags;
    if constexpr (IsHandle<M>::value) {
      using Target = typename IsHandle<M>::Target;
      info.isReference = true;
      info.typeName = "reference";
      info.getRefs = [field](const Component& c) {
        return std::vector<Object*>{static_cast<const T&>(c).*field ? static_cast<Object*>((static_cast<const T&>(c).*field).Get()) : nullptr};
      };
      info.setRefs = [field](Component& c, const std::vector<Object*>& v) {
        static_cast<T&>(c).*field = v.empty() ? nullptr : dynamic_cast<Target*>(v[0]);
      };
      info.pick = Picker<Target>();
    } else if constexpr (IsHandleVector<M>::value) {
      using Target = typename IsHandle<typename M::value_type>::Target;
      info.isReference = info.isReferenceList = true;
      info.typeName = "reference list";
      info.getRefs = [field](const Component& c) {
        std::vector<Object*> out;
        for (auto& h : static_cast<const T&>(c).*field) out.push_back(h.Get());
        return out;
      };
      info.setRefs = [field](Component& c, const std::vector<Object*>& v) {
        auto& list = static_cast<T&>(c).*field;
        list.clear();
        for (Object* o : v) list.push_back(dynamic_cast<Target*>(o));
      };
      info.pick = Picker<Target>();
    } else {
      info.typeName = MemberTraits<M>::Name();
      info.get = [field](const Component& c) { return MemberTraits<M>::Write(static_cast<const T&>(c).*field); };
      info.set = [field](Component& c, const Value& v, std::string& error) {
        return MemberTraits<M>::Read(v, static_cast<T&>(c).*field, error);
      };
    }
    return AddMember(std::move(info));
  }

  // A field of a struct member, listed flat under its own name: a joint keeps its motor's
  // settings together, while templates name each of them.
  template <class S, class M>
  ClassBuilder& Member(std::string name, S T::*outer, M S::*inner, uint32_t flags = kMemberNone) {
    static_assert(!IsHandle<M>::value && !IsHandleVector<M>::value, "references are listed directly");
    MemberInfo info;
    info.name = std::move(name);
    info.flags = flags;
    info.typeName = MemberTraits<M>::Name();
    info.get = [outer, inner](const Component& c) {
      return MemberTraits<M>::Write(static_cast<const T&>(c).*outer.*inner);
    };
    info.set = [outer, inner](Component& c, const Value& v, std::string& error) {
      return MemberTraits<M>::Read(v, static_cast<T&>(c).*outer.*inner, error);
    };
    return AddMember(std::move(info));
  }

  // A member declared in a base that is not a component (a plain part the class is made of).
  template <class M, class B>
  ClassBuilder& Member(std::string name, M B::*field, uint32_t flags = kMemberNone) {
    static_assert(std::is_base_of_v<B, T>);
    return Member(std::move(name), static_cast<M T::*>(field), flags);
  }

  // The half of a member read through get(const T&) -> M; its set is the caller's.
  template <class M, class Get>
  static MemberInfo ReadThrough(std::string name, Get get, uint32_t flags) {
    MemberInfo info;
    info.name = std::move(name);
    info.flags = flags;
    info.typeName = MemberTraits<M>::Name();
    info.get = [get](const Component& c) { return MemberTraits<M>::Write(get(static_cast<const T&>(c))); };
    return info;
  }

  // A member kept where no field of the class reaches it directly, such as a part made when
  // first needed: get reads it (a default while there is none), set hands out the place to
  // write. A value read from data that equals what get gives is not written, so loading
  // defaults makes no part.
  template <class M, class Get, class Set>
  ClassBuilder& MemberVia(std::string name, Get get, Set set, uint32_t flags = kMemberNone) {
    MemberInfo info = ReadThrough<M>(std::move(name), get, flags);
    info.set = [get, set](Component& c, const Value& v, std::string& error) {
      M value = get(static_cast<const T&>(c));
      if (!MemberTraits<M>::Read(v, value, error)) return false;
      if (!(value == get(static_cast<const T&>(c)))) set(static_cast<T&>(c)) = std::move(value);
      return true;
    };
    return AddMember(std::move(info));
  }

  // A member read and written through functions of the class, for state that lives elsewhere (a
  // physics body): what is set takes effect at once and what is read is live. `get` is called as
  // get(const T&) -> M and `set` as set(T&, M).
  template <class M, class Get, class Set>
  ClassBuilder& Property(std::string name, Get get, Set set, uint32_t flags = kMemberNone) {
    MemberInfo info = ReadThrough<M>(std::move(name), get, flags);
    info.set = [get, set](Component& c, const Value& v, std::string& error) {
      M value = get(static_cast<const T&>(c));
      if (!MemberTraits<M>::Read(v, value, error)) return false;
      set(static_cast<T&>(c), value);
      return true;
    };
    return AddMember(std::move(info));
  }

  // A handler that ignores the message's record (or a message that has none).
  template <class A>
  ClassBuilder& Handle(const Message<A>& message, void (T::*fn)()) {
    auto h = std::make_unique<MessageHandler>();
    h->takesArgument = false;
    h->call = [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); };
    return Add(message.id(), std::move(h));
  }

  // A handler of the message's record, taken by value or by const reference. Any other
  // parameter type does not match this overload, so the registration fails to build.
  template <class A, class P>
    requires(!std::is_void_v<A> && std::is_same_v<std::remove_cvref_t<P>, A>)
  ClassBuilder& Handle(const Message<A>& message, void (T::*fn)(P)) {
    using Arg = A;
    auto h = std::make_unique<MessageHandler>();
    h->takesArgument = true;
    std::string where = cls_.name_ + "." + message.name();
    // Typed sends always carry an Arg; the conversions are for script text, which arrives as
    // plain numbers and vectors.
    h->call = [fn, where](Component& c, const MessageArg& arg) {
      if (arg.type == KeyOf<Arg>()) {
        Arg copy = *static_cast<const Arg*>(arg.data);
        (static_cast<T&>(c).*fn)(copy);
        return;
      }
      if constexpr (std::is_same_v<Arg, Vec2>) {
        if (arg.type == KeyOf<Vec3>()) {
          (static_cast<T&>(c).*fn)(static_cast<const Vec3*>(arg.data)->xy());
          return;
        }
      }
      if constexpr (std::is_floating_point_v<Arg>) {
        if (arg.type == KeyOf<int>()) { (static_cast<T&>(c).*fn)(static_cast<Arg>(*static_cast<const int*>(arg.data))); return; }
        if (arg.type == KeyOf<float>()) { (static_cast<T&>(c).*fn)(static_cast<Arg>(*static_cast<const float*>(arg.data))); return; }
        if (arg.type == KeyOf<double>()) { (static_cast<T&>(c).*fn)(static_cast<Arg>(*static_cast<const double*>(arg.data))); return; }
      }
      Log::Warning(where + " was sent a " + arg.typeName + " it cannot take; skipped");
    };
    return Add(message.id(), std::move(h));
  }

  // An action as declared in Describe, with designated fields:
  //   c.Action({.identity = "next", .label = "Next", .description = "Shows the next one", .run = &T::Next});
  // The label is text or a function of the instance; labelWhenSeveral defaults to the description.
  struct ActionLabel {
    std::function<std::string(const T&)> get;
    ActionLabel(const char* text) : get([t = std::string(text)](const T&) { return t; }) {}
    ActionLabel(std::string text) : get([t = std::move(text)](const T&) { return t; }) {}
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<std::string, F&, const T&>>>
    ActionLabel(F f) : get(std::move(f)) {}
  };
  struct ActionDecl {
    std::string identity;
    ActionLabel label;
    std::string description;
    std::string labelWhenSeveral;
    std::string icon;
    std::function<bool(const T&)> condition;
    std::function<void(T&)> run;
  };

  ClassBuilder& Action(ActionDecl a) {
    ActionInfo info;
    info.identity = std::move(a.identity);
    info.label = [get = std::move(a.label.get)](const Component& c) { return get(static_cast<const T&>(c)); };
    info.labelWhenSeveral = a.labelWhenSeveral.empty() ? a.description : std::move(a.labelWhenSeveral);
    info.description = std::move(a.description);
    info.icon = std::move(a.icon);
    if (a.condition)
      info.condition = [f = std::move(a.condition)](const Component& c) {
        return f(static_cast<const T&>(c));
      };
    if (a.run) info.run = [f = std::move(a.run)](Component& c) { f(static_cast<T&>(c)); };
    ReplaceOrAppend(cls_.actions_, std::move(info), &ActionInfo::identity);
    return *this;
  }

  ComponentClass& cls() { return cls_; }

 private:
  template <class X>
  struct IsHandleVector : std::false_type {};
  template <class X>
  struct IsHandleVector<std::vector<engine::Handle<X>>> : std::true_type {};

  template <class Target>
  static std::function<Object*(GameObject&)> Picker();

  // A derived class that redeclares a base member or action replaces it where it stands.
  template <class Item>
  static void ReplaceOrAppend(std::vector<Item>& list, Item item, std::string Item::*key) {
    for (auto& existing : list)
      if (existing.*key == item.*key) {
        existing = std::move(item);
        return;
      }
    list.push_back(std::move(item));
  }

  ClassBuilder& AddMember(MemberInfo info) {
    ReplaceOrAppend(cls_.members_, std::move(info), &MemberInfo::name);
    return *this;
  }

  ClassBuilder& Add(MessageId id, std::unique_ptr<MessageHandler> h) {
    h->owner = cls_.name_;
    // A key not yet made (a class described during static start-up, before its messages)
    // would file the handler under "no message": stop rather than never call it.
    if (!id.valid()) {
      std::fprintf(stderr, "%s: a handler registered with a message not declared yet\n", cls_.name_.c_str());
      std::abort();
    }
    if (cls_.handlers_.size() <= id.value()) cls_.handlers_.resize(id.value() + 1, nullptr);
    cls_.handlers_[id.value()] = h.get();
    id.MarkHandled();
    cls_.ownedHandlers_.push_back(std::move(h));
    return *this;
  }

  ComponentClass& cls_;

  template <class X>
  friend ComponentClass BuildComponentClass(const char* name);
};

// A hook's member pointer still has Component's type when no class down to T overrides it.
template <class T>
constexpr uint16_t HooksNotOverridden() {
  using Hook = void (Component::*)();
  uint16_t bits = 0;
  if constexpr (std::is_same_v<decltype(&T::OnPhysicsStep), Hook>) bits |= Component::kHookPhysicsStep;
  if constexpr (std::is_same_v<decltype(&T::OnFrame), Hook>) bits |= Component::kHookFrame;
  if constexpr (std::is_same_v<decltype(&T::OnAfterFrame), Hook>) bits |= Component::kHookAfterFrame;
  if constexpr (std::is_same_v<decltype(&T::OnBeforeDraw), Hook>) bits |= Component::kHookBeforeDraw;
  return bits;
}

template <class T>
ComponentClass BuildComponentClass(const char* name) {
  ComponentClass cls;
  cls.name_ = name;
  cls.type_ = &typeid(T);
  cls.hooksNotOverridden_ = HooksNotOverridden<T>();
  if constexpr (!std::is_abstract_v<T>) {
    cls.factory_ = [] { return std::unique_ptr<Component>(new T()); };
  }
  ClassBuilder<T> builder(cls);
  T::Describe(builder);
  return cls;
}

}  // namespace engine

// In the class body: declares the class record and the member/handler list.
#define SANDBOX_COMPONENT(T)                                   \
 public:                                                       \
  static const ::engine::ComponentClass& StaticClass();        \
  static void Describe(::engine::ClassBuilder<T>& c);          \
                                                               \
 private:                                                      \
  friend class ::engine::ClassBuilder<T>;                      \
  template <class X>                                           \
  friend ::engine::ComponentClass engine::BuildComponentClass(const char*); \
                                                               \
 public:

// In the class's source file, next to Describe.
#define SANDBOX_DEFINE_COMPONENT(T)                                                  \
  const ::engine::ComponentClass& T::StaticClass() {                                 \
    static const ::engine::ComponentClass* cls = [] {                                \
      auto* c = new ::engine::ComponentClass(::engine::BuildComponentClass<T>(#T));  \
      ::engine::ComponentRegistry::Register(*c);                                     \
      return c;                                                                      \
    }();                                                                             \
    return *cls;                                                                     \
  }

#include "platform/GameObject.h"

namespace engine {
template <class T>
template <class Target>
std::function<Object*(GameObject&)> ClassBuilder<T>::Picker() {
  if constexpr (std::is_same_v<Target, GameObject>) {
    return [](GameObject& go) -> Object* { return &go; };
  } else {
    return [](GameObject& go) -> Object* { return go.GetComponent<Target>(); };
  }
}
}  // namespace engine
