#pragma once
// The world object of a play scene: the registry of physical objects and its chunk index, the
// time scale (pause and slow motion, eased), the pointer, the interface lock and the limb status
// switch. Reached everywhere through Global::main().
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace game {

class PhysicalBehaviour;

struct ChunkKey {
  int x = 0, y = 0;
  bool operator==(const ChunkKey&) const = default;
};
struct ChunkKeyHash {
  size_t operator()(const ChunkKey& k) const {
    return std::hash<int64_t>()((static_cast<int64_t>(k.x) << 32) ^ static_cast<uint32_t>(k.y));
  }
};

class Global : public engine::Component {
  SANDBOX_COMPONENT(Global)
 public:
  static constexpr float MetricMultiplier = 0.82397f;  // metres per world unit
  static constexpr float ChunkSize = 5.0f;

  static Global* main();
  static engine::Vec2 MouseDelta;

  // Registry. Entries may outlive their objects for a moment: readers skip empty handles.
  std::vector<engine::Handle<PhysicalBehaviour>> PhysicalObjectsInWorld;
  std::unordered_map<const engine::Transform*, engine::Handle<PhysicalBehaviour>> PhysicalObjectsInWorldByTransform;
  void Register(PhysicalBehaviour& p);
  void Unregister(PhysicalBehaviour& p);
  PhysicalBehaviour* FindByTransform(const engine::Transform& t) const;

  // Chunks of 5 x 5 units, rebuilt at most once a frame on first demand.
  static ChunkKey GetChunkOf(const engine::Transform& t);
  static ChunkKey GetChunkOf(engine::Vec2 worldPosition);
  void UpdatePhysicalBehaviourChunks();
  const std::vector<PhysicalBehaviour*>& GetPhysicsObjectsNear(const PhysicalBehaviour& me);
  bool chunksUpToDate = false;

  // Time.
  float timeScaleTarget = 1;
  bool pausedMenu = false;
  bool Paused() const { return paused_; }
  void SetPaused(bool on);
  bool SlowMotion = false;
  void TogglePaused();
  void ToggleSlowmotion();
  void TimeStatusClicked() { TogglePaused(); }
  void SlowmotionClicked() { ToggleSlowmotion(); }
  bool GetPausedMenu() const { return pausedMenu; }

  // Interface lock.
  int ActiveUiBlockers = 0;
  static bool ActiveUiBlock();
  void AddUiBlocker() { ++ActiveUiBlockers; }
  void RemoveUiBlocker() { --ActiveUiBlockers; }  // no floor, on purpose

  // Limb status switch.
  bool ShowLimbStatus = false;
  engine::Event<Global, bool> LimbStatusToggled;
  void ToggleLimbStatus();
  void LimbStatusClicked() { ToggleLimbStatus(); }

  // Pointer, in world coordinates.
  engine::Vec3 mousePosLocal{};
  engine::Vec3 oldMousePos{};
  engine::Vec3 MousePosition() const { return mousePosLocal; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  bool paused_ = false;
  std::unordered_map<ChunkKey, std::vector<PhysicalBehaviour*>, ChunkKeyHash> physicalBehaviourChunks;
};

void RegisterWorldClasses();

}  // namespace game
