#pragma once
// A sound emitter on an object: one main clip (Play/Stop, optionally looping) plus any number of
// fire-and-forget one-shots, all placed at the object and mixed through a mixer group.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
  SANDBOX_COMPONENT(AudioSource)

  std::string clipPath;               // resource path of the main clip, loaded on demand
  std::string outputAudioMixerGroup;  // empty: Master
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0;  // 0 flat, 1 positional
  float minDistance = 1;
  float maxDistance = 500;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool on);

  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip();

  void Play();
  // Plays the main clip from this many seconds in (wrapped to its length).
  void PlayFrom(float seconds);
  void Stop();  // the main clip; one-shots run out by themselves
  void StopAll();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  // A main clip that cannot be heard (muted, at volume 0, or refused a voice by a full pool)
  // plays on without a voice and takes one when it can be heard and one is free.
  bool isPlaying() const;
  bool isVirtual() const { return virtual_; }
  // Seconds into the main clip; 0 when it is not playing.
  float time() const;
  int playingOneShots() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  AudioSystem* system() const;
  AudioSystem* existingSystem() const;  // without making one
  // Systems live as long as their scene, so the first one found is kept: sources ask often.
  mutable AudioSystem* system_ = nullptr;
  friend class AudioSystem;
  bool Audible() const { return !mute_ && volume_ > 0; }
  void MayBeHeard();  // a voiceless clip that can now be heard asks for a voice

  std::shared_ptr<const AudioClip> clip_;
  std::string loadedPath_;
  uint64_t mainVoice_ = 0;
  float volume_ = 1;
  bool mute_ = false;
  bool virtual_ = false;        // the main clip plays without a voice
  bool virtualListed_ = false;  // heard and waiting in the system's list for a voice
  double virtualStart_ = 0;     // system clock when the voiceless clip was at its start
};

class AudioListener : public Component {
  SANDBOX_COMPONENT(AudioListener)
  void OnEnable() override;
  void OnDisable() override;
};

void RegisterAudioClasses();

}  // namespace engine
