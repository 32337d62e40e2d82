/*
 * Turns play and stop calls into requests to the scene's AudioSystem and keeps the outcome for the
 * main clip: a voice id in mainVoice_, or virtual_ when it runs on without one. The system writes
 * the same fields later, when it grants a waiting clip a voice or takes a silent loop's away.
 * One-shots leave no id here, so they are found by their owner.
 */
#include "platform/audio/AudioSource.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(AudioSource)

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.Member("clip", &AudioSource::clipPath);
  c.Member("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
  c.Member("volume", &AudioSource::volume_);
  c.Member("pitch", &AudioSource::pitch);
  c.Member("mute", &AudioSource::mute_);
  c.Member("loop", &AudioSource::loop);
  c.Member("playOnAwake", &AudioSource::playOnAwake);
  c.Member("spatialBlend", &AudioSource::spatialBlend);
  c.Member("minDistance", &AudioSource::minDistance);
  c.Member("maxDistance", &AudioSource::maxDistance);
}

// A source being destroyed only looks the system up, so teardown does not create one; callers
// check for null.
AudioSystem* AudioSource::system() const {
  if (!system_)
    system_ = IsBeingDestroyed() ? scene().FindSystem<AudioSystem>() : &scene().System<AudioSystem>();
  return system_;
}

AudioSystem* AudioSource::existingSystem() const {
  if (!system_) system_ = scene().FindSystem<AudioSystem>();
  return system_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  loadedPath_ = clipPath;  // a clip set by code wins over the path until the path changes
}

const std::shared_ptr<const AudioClip>& AudioSource::clip() {
  if (clipPath != loadedPath_) {
    // Set before loading, so a path is tried once and not again on each call.
    loadedPath_ = clipPath;
    clip_ = clipPath.empty() ? nullptr : AudioClip::Load(clipPath);
  }
  return clip_;
}

void AudioSource::SetVolume(float v) {
  volume_ = v;
  // A silent voiceless clip is not in the waiting list, so turning audible must put it there.
  if (virtual_ && Audible()) MayBeHeard();
}

void AudioSource::SetMute(bool on) {
  mute_ = on;
  if (virtual_ && Audible()) MayBeHeard();
}

void AudioSource::MayBeHeard() {
  if (AudioSystem* s = existingSystem()) s->WaitForVoice(*this);
}

void AudioSource::Play() { PlayFrom(0); }

void AudioSource::PlayFrom(float seconds) {
  AudioSystem* s = system();
  if (!s) return;
  // Freed before the new start, so a full pool can hand this very voice back.
  if (mainVoice_) s->StopVoice(mainVoice_);
  mainVoice_ = 0;
  virtual_ = false;
  const auto& c = clip();
  if (!c) return;
  if (Audible()) mainVoice_ = s->StartVoice(*this, c, false, 1, seconds);
  if (!mainVoice_) s->PlayVirtual(*this, seconds);
}

void AudioSource::Stop() {
  if (AudioSystem* s = system(); s && mainVoice_) s->StopVoice(mainVoice_);
  mainVoice_ = 0;
  // An entry left in the waiting list is dropped by the system's next update once this flag is
  // clear.
  virtual_ = false;
}

void AudioSource::StopAll() {
  if (AudioSystem* s = system()) s->StopVoicesOf(*this, true);
  mainVoice_ = 0;
  virtual_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  if (AudioSystem* s = system()) s->StartVoice(*this, std::move(clip), true, volumeScale);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = existingSystem();
  if (virtual_) return s && s->VirtualPlaying(*this);
  // mainVoice_ may outlive its voice; ids are not reused, so a stale one is simply not found.
  return s && mainVoice_ && s->IsVoicePlaying(mainVoice_);
}

float AudioSource::time() const {
  AudioSystem* s = existingSystem();
  if (!s) return 0.0f;
  if (virtual_) return s->VirtualTime(*this);
  return mainVoice_ ? s->VoiceTime(mainVoice_) : 0.0f;
}

int AudioSource::playingOneShots() const {
  AudioSystem* s = existingSystem();
  return s ? s->OneShotsOf(*this) : 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip()) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroyed() { StopAll(); }

SANDBOX_DEFINE_COMPONENT(AudioListener)

void AudioListener::Describe(ClassBuilder<AudioListener>&) {}

void AudioListener::OnEnable() { scene().System<AudioSystem>().SetListener(this); }

void AudioListener::OnDisable() {
  // Looks up without creating a system, and ClearListener leaves a newer listener in place.
  if (auto* s = scene().FindSystem<AudioSystem>()) s->ClearListener(this);
}

void RegisterAudioClasses() {
  AudioSource::StaticClass();
  AudioListener::StaticClass();
}

}  // namespace engine
