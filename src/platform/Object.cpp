/*
 * Gives each Object a slot in a shared table and memory from a pool or the heap. The constructor
 * reuses a freed slot or appends one, and the destructor returns it. Both advance the slot's
 * generation, which is what makes handles to an earlier occupant miss.
 */
#include "platform/Object.h"

#include "platform/ObjectPool.h"

#include <cassert>
#include <cstddef>
#include <new>

namespace engine {
namespace {
using Slot = Object::Slot;
struct Slots {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  std::vector<uint32_t> free;
  uint64_t nextId = 1;
  uint64_t live = 0;
};
Slots& slots() {
  static Slots s;
  return s;
}
}  // namespace

Object::Object() {
  Slots& s = slots();
  if (!s.free.empty()) {
    slot_ = s.free.back();
    s.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(s.slots.size());
    s.slots.push_back({});
    // Appending may move the storage, so the pointer and count that Resolve reads are refreshed
    // here; reusing a slot changes neither.
    slotTable_ = s.slots.data();
    slotCount_ = static_cast<uint32_t>(s.slots.size());
  }
  Slot& slot = s.slots[slot_];
  // A fresh slot has generation 1 for its first object, 2 once that dies and 3 for the next. Zero
  // is skipped on wrap-around because a Handle reads it as never set.
  if (++slot.generation == 0) slot.generation = 1;
  generation_ = slot.generation;
  slot.target = this;
  instanceId_ = s.nextId++;
  ++s.live;
}

Object::~Object() {
  Slots& s = slots();
  Slot& slot = s.slots[slot_];
  slot.target = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // old handles now miss
  s.free.push_back(slot_);
  --s.live;
}

uint64_t Object::LiveCount() { return slots().live; }

// ---- the pool ---------------------------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
#define SANDBOX_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANDBOX_PLAIN_HEAP 1
#endif
#endif

#ifndef SANDBOX_PLAIN_HEAP
namespace {
ObjectPool& pool() {
  static ObjectPool* p = new ObjectPool;  // outlives every static that might still delete objects
  return *p;
}
}  // namespace
#endif

void* Object::operator new(size_t bytes) {
#ifdef SANDBOX_PLAIN_HEAP
  return ::operator new(bytes);
#else
  return ObjectPool::Pooled(bytes) ? pool().Allocate(bytes) : ::operator new(bytes);
#endif
}

void Object::operator delete(void* p, size_t bytes) noexcept {
  if (!p) return;
#ifdef SANDBOX_PLAIN_HEAP
  ::operator delete(p, bytes);
#else
  // The size alone picks pool or heap, so it must equal the one given to operator new; the virtual
  // destructor ensures that when deleting through a base pointer.
  if (ObjectPool::Pooled(bytes)) pool().Release(p, bytes);
  else ::operator delete(p, bytes);
#endif
}

size_t Object::PooledBytes() {
#ifdef SANDBOX_PLAIN_HEAP
  return 0;
#else
  return pool().BytesInUse();
#endif
}

}  // namespace engine
