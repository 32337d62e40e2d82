#pragma once
// The allocator behind Object::operator new: blocks in size classes of 16 bytes up to 4 KB,
// each class keeping the blocks given back (most recent first); fresh blocks are cut one after
// another from large chunks, which are never handed back. Not thread-safe.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class ObjectPool {
 public:
  static constexpr size_t kGrain = 16, kLargest = 4096, kChunk = 256 * 1024;
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool() {  // only for pools that die before their blocks: the objects' own never does
    for (std::byte* c : chunks_) ::operator delete(c, std::align_val_t(64));
  }
  void* Allocate(size_t bytes) {
    const size_t cls = Class(bytes);
    if (FreeBlock* f = free_[cls]) {
      free_[cls] = f->next;
      return f;
    }
    const size_t size = cls * kGrain;
    if (static_cast<size_t>(end_ - cursor_) < size) {
      cursor_ = static_cast<std::byte*>(::operator new(kChunk, std::align_val_t(64)));
      end_ = cursor_ + kChunk;
      chunks_.push_back(cursor_);
    }
    void* p = cursor_;
    cursor_ += size;
    return p;
  }
  void Release(void* p, size_t bytes) {
    const size_t cls = Class(bytes);
    auto* f = static_cast<FreeBlock*>(p);
    f->next = free_[cls];
    free_[cls] = f;
  }
  static bool Pooled(size_t bytes) { return bytes > 0 && bytes <= kLargest; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static size_t Class(size_t bytes) { return (bytes + kGrain - 1) / kGrain; }
  FreeBlock* free_[kLargest / kGrain + 1] = {};
  std::byte* cursor_ = nullptr;
  std::byte* end_ = nullptr;
  std::vector<std::byte*> chunks_;
};

}  // namespace engine
