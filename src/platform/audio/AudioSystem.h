#pragma once
// Sound of a scene: a pool of voices (OpenAL sources; there are only so many), handed to
// AudioSources as they play and taken back when the sound ends. Each frame it follows the
// sources and the listener, recomputing gains (mixer, distance, blend) and pans.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/audio/AudioMixer.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);
  ~AudioSystem() override;

  void AfterFrame() override;
  // One round of following and clean-up after dt real seconds (AfterFrame calls it).
  void Update(float dt);

  void SetVoiceLimit(int voices);
  int voiceLimit() const { return voiceLimit_; }
  int voicesInUse() const;

  AudioListener* listener() const;
  void SetListener(AudioListener* listener);
  void ClearListener(const AudioListener* listener);

  // Voice management for AudioSource. Ids are never reused; 0 means none.
  uint64_t StartVoice(AudioSource& owner, std::shared_ptr<const AudioClip> clip, bool oneShot,
                      float volumeScale, float startSeconds = 0);
  void StopVoice(uint64_t id);
  void StopVoicesOf(const AudioSource& owner, bool oneShotsToo);
  bool IsVoicePlaying(uint64_t id) const;
  float VoiceTime(uint64_t id) const;
  int OneShotsOf(const AudioSource& owner) const;
  // A main clip that plays on without a voice from this many seconds in. Update gives it one
  // once it can be heard and a voice is free, and takes a silent loop's voice back. Only clips
  // that can be heard wait in a list, so a crowd of muted loops costs nothing per frame.
  void PlayVirtual(AudioSource& owner, float startSeconds);
  void WaitForVoice(AudioSource& owner);
  bool VirtualPlaying(const AudioSource& owner) const;  // false once a voiceless clip ran out
  float VirtualTime(const AudioSource& owner) const;
  size_t clipsWaitingForVoice() const { return waiting_.size(); }

  // The groups this scene's sources play through: a scene's own, so a staging scene or a
  // muting blast in one scene leaves the others' levels alone.
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }

  // The gain a voice of this source gets now (mixer, distance, blend, mute).
  float GainFor(const AudioSource& source, float volumeScale) const;

 private:
  struct Voice {
    uint32_t al = 0;
    uint64_t id = 0;  // 0: free
    Handle<AudioSource> owner;
    std::shared_ptr<const AudioClip> clip;
    bool oneShot = false;
    float volumeScale = 1;
    double elapsed = 0;  // clip seconds played, kept by us for the device-less case
    uint64_t startOrder = 0;
  };
  Voice* Find(uint64_t id);
  const Voice* Find(uint64_t id) const;
  Voice* Acquire();
  Voice* Full();  // warns once that a sound was dropped
  void Apply(Voice& v);
  void Release(Voice& v);
  bool HasAl() const;
  void UpdateVirtual();
  double VirtualSeconds(const AudioSource& owner) const;  // into its clip, unwrapped

  Scene& scene_;
  AudioMixer mixer_;
  std::vector<Voice> voices_;
  uint32_t generation_ = 0;
  int voiceLimit_ = 32;
  uint64_t nextId_ = 1;
  Handle<AudioListener> listener_;
  bool warnedFull_ = false;
  size_t busyMain_ = 0;  // voices playing a main clip (never cut for another sound)
  std::vector<Handle<AudioSource>> waiting_;  // voiceless main clips that could be heard
  double clock_ = 0;  // real seconds of updates, for the voiceless clips' places
};

}  // namespace engine
