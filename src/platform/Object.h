#pragma once
// Base of everything the scene owns (objects and components) and the weak handles that point at
// them. A handle is an index and a generation into one slot table; it reads empty as soon as its
// target is destroyed, so holders never see a dangling pointer.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components come from a pool of their own, packed in the order they are made,
  // so the parts of one spawned thing sit together in memory and a frame's walk over thousands
  // of them streams rather than jumps. (Sanitizer builds use the plain heap, so that freed
  // objects are still caught.) Like the slot table, the pool belongs to the main thread.
  static void* operator new(size_t bytes);
  static void operator delete(void* p, size_t bytes) noexcept;
  // Bytes of the pool's blocks that hold live objects, with their line padding (0 in sanitizer
  // builds, whose objects are on the heap).
  static size_t PooledBytes();

  // A number unique for the life of the program; never reused.
  uint64_t InstanceId() const { return instanceId_; }
  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const { return generation_; }

  // Inline: game code resolves handles millions of times a second.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slotCount_) return nullptr;
    const Slot& e = slotTable_[slot];
    return e.generation == generation ? e.target : nullptr;
  }
  static uint64_t LiveCount();

  struct Slot {
    Object* target = nullptr;
    uint32_t generation = 0;
  };

 private:
  // The table's storage and size, kept in step with the owning vector in Object.cpp.
  static inline const Slot* slotTable_ = nullptr;
  static inline uint32_t slotCount_ = 0;

  uint32_t slot_;
  uint32_t generation_;
  uint64_t instanceId_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT: a handle is made from a pointer wherever one is stored
    if (target) {
      slot_ = static_cast<const Object*>(target)->SlotIndex();
      generation_ = static_cast<const Object*>(target)->SlotGeneration();
    }
  }
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return generation_ ? static_cast<T*>(Object::Resolve(slot_, generation_)) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(const T* p) const { return Get() == p; }
  // True when the handle was set and its target is gone: "skip entries that no longer exist".
  bool Expired() const { return generation_ != 0 && Get() == nullptr; }
  void Reset() { slot_ = generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 means "never set"
};

}  // namespace engine
