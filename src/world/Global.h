#pragma once
// The world object of a play scene: the registry of physical objects and its chunk index, the
// time scale (pause and slow motion, eased), the pointer, the interface lock and the limb status
// switch. Found through the scene: Global::main(scene()).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {
class AudioSource;
class Scene;
class Camera;
class Material;
struct UiRaycastHit;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
class MixerControllerBehaviour;

// Something that can report the pointer hovering over it (the resize handles), for the
// interface lock.
class HoverFlag {
 public:
  virtual ~HoverFlag() = default;
  bool IsHovering = false;
};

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

  // The newest live one in the scene.
  static Global* main(const engine::Scene& scene);
  engine::Vec2 MouseDelta{};

  // Scene references, set in the scene's template.
  std::string SoundEffects = "Effects";  // mixer group names
  std::string Ambience = "Ambience";
  std::string UserInterface = "Interface";
  std::shared_ptr<engine::Material> SelectionOutlineMaterial;
  std::shared_ptr<engine::Material> FrozenOutlineMaterial;
  engine::Handle<engine::GameObject> PauseMenu;
  engine::Handle<MixerControllerBehaviour> MixerController;
  engine::Handle<engine::Component> ResizeHandles;  // a component that is also a HoverFlag
  engine::Handle<engine::Camera> camera;

  // Registry. Entries may outlive their objects for a moment: readers skip empty handles.
  // The world holds the lists; the functions that need the objects whole (registering, look-up,
  // chunks and the near query) are defined with them, in physics/WorldRegistry.cpp.
  std::vector<engine::Handle<PhysicalBehaviour>> PhysicalObjectsInWorld;
  std::unordered_map<const engine::Transform*, engine::Handle<PhysicalBehaviour>>
      PhysicalObjectsInWorldByTransform;
  void Register(PhysicalBehaviour& p);
  void Unregister(PhysicalBehaviour& p);
  PhysicalBehaviour* FindByTransform(const engine::Transform& t) const;
  // Raised as an object leaves the registry (the camera controller stops following it).
  engine::Event<Global, PhysicalBehaviour&> PhysicalObjectRemoved;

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
  // Interpolate while running; a paused world holds still without drifting between poses.
  static engine::RigidbodyInterpolation2D CurrentInterpolationMode(const engine::Scene& scene);
  bool SlowMotion = false;
  void TogglePaused();
  void ToggleSlowmotion();
  void TimeStatusClicked() { TogglePaused(); }
  void SlowmotionClicked() { ToggleSlowmotion(); }
  bool GetPausedMenu() const { return pausedMenu; }
  void SetPausedMenu(bool value, const std::string& page);
  void OpenPauseMenu();
  void ClosePauseMenu();

  // Sounds whose pitch follows the time scale.
  void AddAudioSource(engine::AudioSource& source, bool isAmbience);
  void UpdatePitch(float timeScale);
  size_t audioSourceCount() const { return audioSources.size(); }

  // Interface lock.
  int ActiveUiBlockers = 0;
  bool ActiveUiBlock() const { return ActiveUiBlockers > 0; }
  // Screen position of the pointer: the first touch, else the mouse (pixels from bottom left).
  engine::Vec3 TouchPosition() const;
  std::vector<engine::UiRaycastHit> GetEventSystemRaycastResults() const;
  bool IsPointerOverUIElement() const;
  bool UILock() const;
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
  engine::Vec3 CameraPosition();
  void SetCameraPosition(engine::Vec3 p);

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  engine::Camera* MainCamera();
  void StartPitchRoutine();

  bool paused_ = false;
  std::vector<engine::Handle<engine::AudioSource>> audioSources;
  uint64_t pitchRoutine_ = 0;
  engine::Vec3 lastFramePointer_{};
  std::unordered_map<ChunkKey, std::vector<PhysicalBehaviour*>, ChunkKeyHash> physicalBehaviourChunks;
};

void RegisterWorldClasses();
// The scenario commands for the world: pause, unpause, slowmotion on|off, timescale.
void RegisterWorldScenarioCommands();

}  // namespace game
