#pragma once
// The allocator behind Object::operator new: blocks in size classes of 16 bytes up to 4 KB,
// each class keeping the blocks given back (most recent first); fresh blocks are cut one after
// another from large chunks, which are never handed back, and a block of a cache line or more
// starts on a line. Not thread-safe.
//
// A chunk is 2 MB on a 2 MB boundary, and on Linux the kernel is asked to back it with one huge
// page: a crowd's objects are read all over every frame, and with small pages the walk through
// them costs as much in address translation as in the reads themselves.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace engine {

class ObjectPool {
 public:
  static constexpr size_t kGrain = 16, kLargest = 4096, kChunk = 2 * 1024 * 1024, kLine = 64;
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool() {  // only for pools that die before their blocks: the objects' own never does
    for (std::byte* c : chunks_) FreeChunk(c);
  }
  void* Allocate(size_t bytes) {
    const size_t cls = Class(bytes);
    if (FreeBlock* f = free_[cls]) {
      free_[cls] = f->next;
      freeBytes_ -= cls * kGrain;
      return f;
    }
    const size_t size = cls * kGrain;
    // A block of a line or more starts on a line, so that an object's header (what the frame
    // loop checks before each hook) is one read. Chunks start on a line themselves.
    size_t pad = size >= kLine ? (kLine - reinterpret_cast<uintptr_t>(cursor_) % kLine) % kLine : 0;
    if (static_cast<size_t>(end_ - cursor_) < pad + size) {
      cursor_ = NewChunk();
      end_ = cursor_ + kChunk;
      chunks_.push_back(cursor_);
      pad = 0;
    }
    cursor_ += pad;
    void* p = cursor_;
    cursor_ += size;
    return p;
  }
  void Release(void* p, size_t bytes) {
    const size_t cls = Class(bytes);
    auto* f = static_cast<FreeBlock*>(p);
    f->next = free_[cls];
    free_[cls] = f;
    freeBytes_ += cls * kGrain;
  }
  static bool Pooled(size_t bytes) { return bytes > 0 && bytes <= kLargest; }
  // In blocks handed out, whether in use or kept for reuse: all but the current chunk's rest.
  size_t BytesCut() const { return chunks_.size() * kChunk - static_cast<size_t>(end_ - cursor_); }
  // In blocks in use now, with the padding cut before them (blocks given back do not count).
  size_t BytesInUse() const { return BytesCut() - freeBytes_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static size_t Class(size_t bytes) { return (bytes + kGrain - 1) / kGrain; }
  static std::byte* NewChunk() {
#ifdef __linux__
    // Twice the size, then the ends trimmed off, leaves a chunk on a chunk boundary.
    void* raw = mmap(nullptr, 2 * kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kChunk - 1) & ~static_cast<uintptr_t>(kChunk - 1);
    if (aligned > start) munmap(raw, aligned - start);
    if (start + 2 * kChunk > aligned + kChunk)
      munmap(reinterpret_cast<void*>(aligned + kChunk), start + 2 * kChunk - (aligned + kChunk));
    madvise(reinterpret_cast<void*>(aligned), kChunk, MADV_HUGEPAGE);  // a hint: refused is fine
    return reinterpret_cast<std::byte*>(aligned);
#else
    return static_cast<std::byte*>(::operator new(kChunk, std::align_val_t(64)));
#endif
  }
  static void FreeChunk(std::byte* c) {
#ifdef __linux__
    munmap(c, kChunk);
#else
    ::operator delete(c, std::align_val_t(64));
#endif
  }
  FreeBlock* free_[kLargest / kGrain + 1] = {};
  std::byte* cursor_ = nullptr;
  std::byte* end_ = nullptr;
  std::vector<std::byte*> chunks_;
  size_t freeBytes_ = 0;  // in blocks given back and kept for reuse
};

}  // namespace engine
