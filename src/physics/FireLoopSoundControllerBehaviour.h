#pragma once
// The fire noise, mixed per cell of a grid over the map: every fire in a cell keeps that cell's
// one looping sound up, and the cell fades once no fire feeds it.
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Math.h"

namespace engine {
class AudioSource;
}

namespace game {

struct GridCell {
  int x = 0, y = 0;
  bool operator==(const GridCell&) const = default;
};

class FireLoopChunkBehaviour : public engine::Component {
  SANDBOX_COMPONENT(FireLoopChunkBehaviour)
 public:
  engine::Handle<engine::AudioSource> AudioSource;  // made on first use
  float Range = 5;
  float QuietDownSpeedMultiplier = 1;
  float RandomStart = 0;  // where in the clip it starts, so neighbours do not play in step
  bool Dirty() const { return dirty_; }

  // Raises the volume part of the way (weight) towards volume; never lowers it.
  void FuzzySetVolume(float volume, float weight);

  void OnCreate() override;
  void OnFrame() override;

 private:
  bool dirty_ = false;
};

class FireLoopSoundControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(FireLoopSoundControllerBehaviour)
 public:
  float ChunkSize = 5;
  engine::Vec3 Origin{};
  // The area the grid covers (centre and half-extents), set by whoever builds the map.
  engine::Vec2 BoundsCentre{0, 0};
  engine::Vec2 BoundsExtents{60, 30};

  GridCell ChunkGridSize() const { return size_; }
  // Positions outside the bounds use the nearest edge cell.
  GridCell WorldToGrid(engine::Vec3 position) const;
  FireLoopChunkBehaviour* GetOrCreateChunkAt(GridCell cell);
  FireLoopChunkBehaviour* CreateChunkAt(int x, int y);
  FireLoopChunkBehaviour* ChunkAt(GridCell cell) const;
  void FuzzySetVolumeAt(engine::Vec3 position, float volume, float weight);
  void GenerateGrid();

  void OnStart() override;

 private:
  GridCell size_{};
  std::vector<engine::Handle<FireLoopChunkBehaviour>> FireChunks;  // x-major
};

}  // namespace game
