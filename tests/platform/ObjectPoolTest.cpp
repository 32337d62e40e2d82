#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/ObjectPool.h"

using engine::ObjectPool;

TEST(ObjectPool, PacksBlocksInOrderAndReusesOnlyTheSameClass) {
  ObjectPool pool;
  // Fresh blocks follow one another, each rounded up to the 16-byte class; one of a cache line
  // or more starts on a line, a smaller one packs in right behind.
  auto* a = static_cast<std::byte*>(pool.Allocate(200));
  auto* b = static_cast<std::byte*>(pool.Allocate(248));
  auto* c = static_cast<std::byte*>(pool.Allocate(17));
  auto* d = static_cast<std::byte*>(pool.Allocate(20));
  EXPECT_EQ(b - a, 256);  // 208, up to the next line
  EXPECT_EQ(c - b, 256);
  EXPECT_EQ(d - c, 32);
  for (auto* p : {a, b}) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % ObjectPool::kLine, 0u);
  for (auto* p : {c, d}) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);

  // A block given back goes to the next request of its class, not to another class.
  pool.Release(b, 248);
  auto* other = static_cast<std::byte*>(pool.Allocate(200));
  EXPECT_NE(other, b);
  EXPECT_EQ(pool.Allocate(250), b);  // 250 rounds to the same 256-byte class
  EXPECT_NE(pool.Allocate(248), b);  // and it is handed out once

  // In use: what is handed out and not given back, padding included; what is kept for reuse
  // is not.
  const size_t used = pool.BytesInUse();
  EXPECT_EQ(used, pool.BytesCut());
  pool.Release(d, 20);
  pool.Release(c, 17);
  EXPECT_EQ(pool.BytesInUse(), used - 64);
  pool.Allocate(30);
  EXPECT_EQ(pool.BytesInUse(), used - 32);

  EXPECT_TRUE(ObjectPool::Pooled(4096));
  EXPECT_FALSE(ObjectPool::Pooled(4097));
  EXPECT_FALSE(ObjectPool::Pooled(0));
}

TEST(ObjectPool, BlocksNeverOverlapAcrossChunks) {
  ObjectPool pool;
  // Enough to need several chunks; every block is filled with its own number and checked after.
  std::vector<std::pair<unsigned char*, size_t>> blocks;
  for (size_t i = 0; pool.BytesCut() < 3 * ObjectPool::kChunk; ++i) {
    size_t size = 16 + (i * 37) % 1500;
    auto* p = static_cast<unsigned char*>(pool.Allocate(size));
    std::memset(p, static_cast<int>(i & 0xff), size);
    blocks.emplace_back(p, size);
    if (i % 3 == 0) {  // give some back and take them again, as objects come and go
      pool.Release(blocks.back().first, size);
      blocks.pop_back();
    }
  }
#ifdef __linux__
  // Chunks sit on chunk boundaries, so that each can be one huge page.
  std::set<uintptr_t> chunks;
  for (auto [p, size] : blocks)
    chunks.insert(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{ObjectPool::kChunk} - 1));
  EXPECT_GE(chunks.size(), 3u);
  for (auto [p, size] : blocks) {
    uintptr_t base = reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{ObjectPool::kChunk} - 1);
    EXPECT_LE(reinterpret_cast<uintptr_t>(p) + size, base + ObjectPool::kChunk)
        << "a block runs off its chunk";
  }
#endif
  std::set<unsigned char*> starts;
  for (size_t k = 0; k < blocks.size(); ++k) {
    auto [p, size] = blocks[k];
    EXPECT_TRUE(starts.insert(p).second);
    unsigned char expect = p[0];
    for (size_t j = 0; j < size; ++j) ASSERT_EQ(p[j], expect) << "block " << k << " was overwritten";
  }
}
