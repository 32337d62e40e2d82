#pragma once
// The statistics the simulation reports to (spawned items, bodies, air time). There is no
// remote store behind it: values live in memory for the program run and start at 0.
#include <string>

namespace game {

struct Stat {
  std::string APIName;
  bool operator==(const Stat& o) const { return APIName == o.APIName; }

  static const Stat UNIQUE_SPAWN_COUNT;
  static const Stat BODY_COUNT;
  static const Stat RAGDOLL_AIR_TIME;
  static const Stat TOTAL_SPAWNED_ITEMS;
};

class StatManager {
 public:
  static constexpr int MaxAttempts = 64;
  // Failed attempts to reach a store; at MaxAttempts reads give -1 or not-a-number and
  // increments do nothing.
  static int attempts;

  static int GetInt(const Stat& stat);
  static float GetFloat(const Stat& stat);
  // Setting is left to a store; the memory caches only count.
  static void SetInt(const Stat& stat, int value);
  static void SetFloat(const Stat& stat, float value);
  static void IncrementInteger(const Stat& stat, int by);
  static void IncrementFloat(const Stat& stat, float by);
  // Forgets every value (tests; a new run).
  static void Reset();
};

}  // namespace game
