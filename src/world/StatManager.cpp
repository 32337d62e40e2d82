/*
 * Counts statistics in two in-memory maps keyed by APIName, one for ints and one for floats, so
 * one stat can hold a separate value in each. Reads and increments check the shared attempts
 * counter first and touch the maps only while it is below MaxAttempts.
 */
#include "world/StatManager.h"

#include <limits>
#include <map>

namespace game {

const Stat Stat::UNIQUE_SPAWN_COUNT{"UNIQUE_SPAWN_COUNT"};
const Stat Stat::BODY_COUNT{"BODY_COUNT"};
const Stat Stat::RAGDOLL_AIR_TIME{"RAGDOLL_AIR_TIME"};
const Stat Stat::TOTAL_SPAWNED_ITEMS{"TOTAL_SPAWNED_ITEMS"};

int StatManager::attempts = 0;

namespace {
std::map<std::string, int>& ints() {
  static std::map<std::string, int> m;
  return m;
}
std::map<std::string, float>& floats() {
  static std::map<std::string, float> m;
  return m;
}
bool GaveUp() { return StatManager::attempts >= StatManager::MaxAttempts; }
}  // namespace

int StatManager::GetInt(const Stat& stat) {
  if (GaveUp()) return -1;
  // try_emplace keeps a value already there; the first read of a stat inserts 0.
  return ints().try_emplace(stat.APIName, 0).first->second;
}

float StatManager::GetFloat(const Stat& stat) {
  if (GaveUp()) return std::numeric_limits<float>::quiet_NaN();
  return floats().try_emplace(stat.APIName, 0.0f).first->second;
}

void StatManager::SetInt(const Stat&, int) {}
void StatManager::SetFloat(const Stat&, float) {}

void StatManager::IncrementInteger(const Stat& stat, int by) {
  if (GaveUp()) return;
  ints()[stat.APIName] = GetInt(stat) + by;
}

void StatManager::IncrementFloat(const Stat& stat, float by) {
  if (GaveUp()) return;
  floats()[stat.APIName] = GetFloat(stat) + by;
}

void StatManager::Reset() {
  ints().clear();
  floats().clear();
  // Without this, reads would keep giving -1 or not-a-number after the maps are emptied.
  attempts = 0;
}

}  // namespace game
