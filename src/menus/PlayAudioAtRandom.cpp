/*
 * Starts sounds at random moments on the AudioSource beside it. Each frame passes a chance test,
 * then needs an idle source, then a clip.
 */
#include "menus/PlayAudioAtRandom.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(PlayAudioAtRandom)
void PlayAudioAtRandom::Describe(engine::ClassBuilder<PlayAudioAtRandom>& c) {
  c.Member("ChancePerSecond", &PlayAudioAtRandom::ChancePerSecond);
  c.Member("PickRandomClip", &PlayAudioAtRandom::PickRandomClip);
  c.Member("Clips", &PlayAudioAtRandom::Clips);
  c.Member("plays", &PlayAudioAtRandom::plays, engine::kMemberNonSerialised);
}

void PlayAudioAtRandom::OnFrame() {
  // Scaling by the frame time keeps the rate independent of frame rate: 0.5 per second at 60
  // frames gives about 0.0083 per frame.
  if (scene().random().Value() > ChancePerSecond * time().deltaTime) return;
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source || source->isPlaying()) return;
  if (PickRandomClip && !Clips.empty()) {
    // Should the draw land on the upper bound, the clamp below keeps it in range: with 3 clips, 3
    // becomes 2.
    size_t i = static_cast<size_t>(scene().random().Range(0.0f, static_cast<float>(Clips.size())));
    source->SetClip(engine::AudioClip::Load(Clips[std::min(i, Clips.size() - 1)]));
  }
  // With random picking off or no Clips, the source's own clip is used, if it has one.
  if (!source->clip()) return;
  source->Play();
  ++plays;
}

}  // namespace game
