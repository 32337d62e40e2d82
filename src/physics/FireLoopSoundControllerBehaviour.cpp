/*
 * Plays fire noise through a grid of looping sources instead of one per fire. A fire calls
 * FuzzySetVolumeAt, which finds the nearest cell, creates its chunk if needed and raises that
 * chunk's volume. The chunk's OnFrame lowers the volume again, so a cell stays audible only while
 * calls keep coming. Once quiet, the chunk stops and deactivates its object until the next call
 * wakes it.
 */
#include "physics/FireLoopSoundControllerBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "world/AudioSourceTimeScaleBehaviour.h"

namespace game {

using engine::Vec3;

SANDBOX_DEFINE_COMPONENT(FireLoopChunkBehaviour)
void FireLoopChunkBehaviour::Describe(engine::ClassBuilder<FireLoopChunkBehaviour>& c) {
  c.Member("Range", &FireLoopChunkBehaviour::Range);
  c.Member("QuietDownSpeedMultiplier", &FireLoopChunkBehaviour::QuietDownSpeedMultiplier);
  c.Member("RandomStart", &FireLoopChunkBehaviour::RandomStart, engine::kMemberNonSerialised);
  c.Member("Dirty", &FireLoopChunkBehaviour::dirty_, engine::kMemberNonSerialised);
}

void FireLoopChunkBehaviour::OnCreate() { RandomStart = scene().random().Value(); }

// Wakes a sleeping chunk, building its source the first time. Range is copied into the source only
// then, so it must be set before the first call.
void FireLoopChunkBehaviour::FuzzySetVolume(float volume, float weight) {
  if (!dirty_) {
    if (!AudioSource) {
      auto* s = gameObject().AddComponent<engine::AudioSource>();
      s->clipPath = "Audio/fire_loop";
      s->minDistance = 1;
      s->maxDistance = Range;
      s->playOnAwake = false;
      s->loop = true;
      s->spatialBlend = 1;
      AudioSource = s;
      gameObject().AddComponent<AudioSourceTimeScaleBehaviour>();
    }
    dirty_ = true;
    gameObject().SetActive(true);
  }
  engine::AudioSource* s = AudioSource.Get();
  if (!s) return;
  // Moves a fraction of the gap: from 0.2 towards 0.8 with weight 0.5 gives 0.5. Requests below
  // the current volume are ignored, and OnFrame does the lowering.
  if (volume >= s->volume()) s->SetVolume(s->volume() + (volume - s->volume()) * std::clamp(weight, 0.0f, 1.0f));
  if (!s->isPlaying()) {
    const auto& clip = s->clip();
    s->PlayFrom(clip ? RandomStart * clip->length() : 0);
  }
}

void FireLoopChunkBehaviour::OnFrame() {
  if (!dirty_) return;
  engine::AudioSource* s = AudioSource.Get();
  // At a multiplier of 1, an unfed chunk falls from full volume to the 0.05 cut-off in about a
  // second.
  if (s && s->volume() > 0.05f) {
    s->SetVolume(s->volume() - time().smoothDeltaTime * QuietDownSpeedMultiplier);
    return;
  }
  if (s) s->Stop();
  // Must be cleared along with deactivating, since FuzzySetVolume reactivates the object only when
  // dirty_ is false.
  dirty_ = false;
  gameObject().SetActive(false);
}

SANDBOX_DEFINE_COMPONENT(FireLoopSoundControllerBehaviour)
void FireLoopSoundControllerBehaviour::Describe(engine::ClassBuilder<FireLoopSoundControllerBehaviour>& c) {
  using F = FireLoopSoundControllerBehaviour;
  c.Member("ChunkSize", &F::ChunkSize);
  c.Member("BoundsCentre", &F::BoundsCentre);
  c.Member("BoundsExtents", &F::BoundsExtents);
  c.Member("Origin", &F::Origin, engine::kMemberNonSerialised);
}

void FireLoopSoundControllerBehaviour::OnStart() { GenerateGrid(); }

// Removes the old chunks and works out size_ and Origin afresh. Changes to ChunkSize or the bounds
// need another call, as the cell count and Origin are computed only here.
void FireLoopSoundControllerBehaviour::GenerateGrid() {
  for (auto& h : FireChunks)
    if (FireLoopChunkBehaviour* c = h.Get()) scene().Destroy(&c->gameObject());
  float cell = ChunkSize > 0 ? ChunkSize : 5;
  // At least one cell per axis, so even empty bounds give a usable grid. The defaults give 120 / 5
  // = 24 by 60 / 5 = 12 cells. The handles start empty and chunks are made on demand.
  size_.x = std::max(1, static_cast<int>(std::ceil(2 * BoundsExtents.x / cell)));
  size_.y = std::max(1, static_cast<int>(std::ceil(2 * BoundsExtents.y / cell)));
  Origin = {BoundsCentre.x - BoundsExtents.x, BoundsCentre.y - BoundsExtents.y, 0};
  FireChunks.assign(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y), {});
}

GridCell FireLoopSoundControllerBehaviour::WorldToGrid(Vec3 position) const {
  float cell = ChunkSize > 0 ? ChunkSize : 5;
  // Halves go to the even neighbour, as everywhere in the grid code.
  auto axis = [cell](float p, float o, int n) {
    // Rounds to the nearest cell because chunks sit on the grid points themselves. With Origin.x =
    // -60 and cells of 5, x = -52.5 gives 1.5, so cell 2, and x = 60 gives 24, held to 23.
    float r = std::nearbyint((p - o) / cell);
    return static_cast<int>(std::clamp(r, 0.0f, static_cast<float>(std::max(n - 1, 0))));
  };
  return {axis(position.x, Origin.x, size_.x), axis(position.y, Origin.y, size_.y)};
}

FireLoopChunkBehaviour* FireLoopSoundControllerBehaviour::ChunkAt(GridCell c) const {
  if (c.x < 0 || c.y < 0 || c.x >= size_.x || c.y >= size_.y) return nullptr;
  // With 12 rows, cell (2, 3) is at 2 x 12 + 3 = 27. The result is also null for a cell whose
  // chunk has not been made.
  return FireChunks[static_cast<size_t>(c.x) * static_cast<size_t>(size_.y) + static_cast<size_t>(c.y)].Get();
}

// Does not look for an existing chunk and overwrites the cell's handle, so go through
// GetOrCreateChunkAt unless the cell is known to be empty.
FireLoopChunkBehaviour* FireLoopSoundControllerBehaviour::CreateChunkAt(int x, int y) {
  if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return nullptr;
  std::string name = "FIRE CHUNK [" + std::to_string(x) + "," + std::to_string(y) + "]";
  engine::GameObject* o = scene().CreateObject(name, &gameObject());
  o->transform().SetPosition(Origin +
                             Vec3{ChunkSize * static_cast<float>(x), ChunkSize * static_cast<float>(y), 0});
  auto* chunk = o->AddComponent<FireLoopChunkBehaviour>();
  chunk->Range = ChunkSize;
  // Stays inactive until FuzzySetVolume first wakes it.
  o->SetActive(false);
  FireChunks[static_cast<size_t>(x) * static_cast<size_t>(size_.y) + static_cast<size_t>(y)] = chunk;
  return chunk;
}

FireLoopChunkBehaviour* FireLoopSoundControllerBehaviour::GetOrCreateChunkAt(GridCell c) {
  if (FireLoopChunkBehaviour* existing = ChunkAt(c)) return existing;
  return CreateChunkAt(c.x, c.y);
}

void FireLoopSoundControllerBehaviour::FuzzySetVolumeAt(Vec3 position, float volume, float weight) {
  if (FireChunks.empty()) GenerateGrid();  // a fire before the first frame
  if (FireLoopChunkBehaviour* c = GetOrCreateChunkAt(WorldToGrid(position)))
    c->FuzzySetVolume(volume, weight);
}

}  // namespace game
