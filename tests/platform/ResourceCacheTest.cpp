/*
 * Checks what the cache remembers and what it logs. A counting loader stands behind each cache, so
 * the load count shows when the cache answered from memory, while the captured log shows whether a
 * miss was reported or handed to the caller. Clearing must forget both hits and misses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/ResourceCache.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

// A loader over a pretend folder: paths in `present` exist; every call is counted.
struct Shelf {
  std::set<std::string> present;
  int loads = 0;
  // The returned function keeps a pointer to this Shelf, so the Shelf must outlive every cache
  // built on it.
  ResourceCache<std::string>::Loader Loader() {
    return [this](std::string_view path, std::string& error) -> std::shared_ptr<std::string> {
      ++loads;
      if (present.count(std::string(path))) return std::make_shared<std::string>(path);
      error = "no '" + std::string(path) + "'";
      return nullptr;
    };
  }
};

TEST(ResourceCache, LoadsEachPathOnceAndTellsOfAMissOnce) {
  Shelf shelf{{"a"}};
  ResourceCache<std::string> cache(shelf.Loader(), {.missLevel = LogLevel::Warning});
  LogCapture log;

  auto a = cache.Get("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(cache.Get("a"), a);
  EXPECT_EQ(shelf.loads, 1);

  for (int i = 0; i < 3; ++i) EXPECT_EQ(cache.Get("gone"), nullptr);
  // One load for "a" and one for the first "gone"; the other two requests add none.
  EXPECT_EQ(shelf.loads, 2) << "a miss is remembered, not looked for again";
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
  EXPECT_EQ(log.lines[0].text, "no 'gone'");

  // A caller that asks for the reason gets it every time and adds its own context; nothing more
  // is logged.
  for (int i = 0; i < 2; ++i) {
    std::string error;
    EXPECT_EQ(cache.Get("gone", &error), nullptr);
    EXPECT_EQ(error, "no 'gone'");
  }
  EXPECT_EQ(log.lines.size(), 1u);
  // A hit leaves the caller's error string as it was.
  std::string error = "untouched";
  EXPECT_NE(cache.Get("a", &error), nullptr);
  EXPECT_EQ(error, "untouched");
}

TEST(ResourceCache, AMissToldToItsCallerIsStillLoggedOnceForOneThatDidNotAsk) {
  Shelf shelf;
  ResourceCache<std::string> cache(shelf.Loader());
  LogCapture log;
  std::string error;
  // Handing the reason to the caller does not use up the one log line; the next plain Get still
  // writes it.
  cache.Get("gone", &error);
  EXPECT_TRUE(log.Empty());
  cache.Get("gone");
  cache.Get("gone");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(ResourceCache, ClearAllForgetsHitsAndMissesOfEveryCache) {
  Shelf shelf{{"a"}};
  ResourceCache<std::string> first(shelf.Loader());
  ResourceCache<std::string> kept(shelf.Loader(), {.keepAliveOnClear = true});
  LogCapture log;
  // Only a weak pointer is kept here, so whether it expires depends on the cache alone.
  std::weak_ptr<std::string> dropped = first.Get("a");
  std::weak_ptr<std::string> held = kept.Get("a");
  EXPECT_EQ(first.Get("late"), nullptr);
  shelf.present.insert("late");  // the file turns up, or a new content folder has it

  ResourceCacheBase::ClearAll();
  EXPECT_EQ(first.size(), 0u);
  EXPECT_EQ(kept.size(), 0u);
  EXPECT_TRUE(dropped.expired());
  EXPECT_FALSE(held.expired()) << "something may still point at it";
  EXPECT_NE(first.Get("late"), nullptr);
  // The old string is still alive, so a new one cannot share its address and the comparison is
  // sound.
  EXPECT_NE(kept.Get("a"), held.lock()) << "a fresh load after the clear";

  EXPECT_EQ(first.Get("gone"), nullptr);
  first.Clear();
  EXPECT_EQ(first.Get("gone"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 3) << "late, then gone before and after the clear";
}

}  // namespace
