/*
 * Runs a scene's sounds on a limited pool of voice slots that are reused, not removed. StartVoice
 * gets a slot from Acquire, fills it and has Apply set gain, pitch and position; Update then
 * follows the owners each frame, releases what has ended and lastly offers voices to the waiting
 * clips. Main clips without a voice exist only as a start time on clock_, from which their place
 * is computed when asked. OpenAL sources are touched only while generation_ matches the device's,
 * and otherwise voices are timed by their own elapsed count.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene) : scene_(scene) {
  AudioDevice::EnsureOpen();
  generation_ = AudioDevice::generation();
}

AudioSystem::~AudioSystem() {
  // After a device change the stored ids belong to the old device and must not be passed to
  // OpenAL.
  if (!HasAl()) return;
  for (Voice& v : voices_)
    if (v.al) {
      ALuint s = v.al;
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
      alDeleteSources(1, &s);
    }
}

bool AudioSystem::HasAl() const { return AudioDevice::isOpen() && generation_ == AudioDevice::generation(); }

// Bounds growth only: slots already made stay in use above a lowered limit.
void AudioSystem::SetVoiceLimit(int voices) { voiceLimit_ = std::clamp(voices, 1, 255); }

int AudioSystem::voicesInUse() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

AudioListener* AudioSystem::listener() const { return listener_.Get(); }
void AudioSystem::SetListener(AudioListener* l) { listener_ = l; }
void AudioSystem::ClearListener(const AudioListener* l) {
  if (listener_.Get() == l) listener_ = nullptr;
}

// Free slots have id 0, so without the extra test on id a search for 0 would return one of them.
AudioSystem::Voice* AudioSystem::Find(uint64_t id) {
  for (Voice& v : voices_)
    if (v.id == id && id) return &v;
  return nullptr;
}
const AudioSystem::Voice* AudioSystem::Find(uint64_t id) const {
  return const_cast<AudioSystem*>(this)->Find(id);
}

AudioSystem::Voice* AudioSystem::Acquire() {
  if (generation_ != AudioDevice::generation()) {
    // The device changed under us: its sources are gone, forget their ids.
    for (Voice& v : voices_) v.al = 0;
    generation_ = AudioDevice::generation();
  }
  // Every voice holds a main clip or a loop: nothing can be freed or cut, so give up at once
  // (sliding sounds of a crowd ask for a voice every frame).
  if (busyMain_ == voices_.size() && static_cast<int>(voices_.size()) >= voiceLimit_) return Full();
  for (Voice& v : voices_)
    if (!v.id) return &v;
  if (static_cast<int>(voices_.size()) < voiceLimit_) {
    Voice v;
    if (HasAl()) {
      ALuint s = 0;
      // Clears any earlier error, so the check below sees only the outcome of alGenSources.
      alGetError();
      alGenSources(1, &s);
      if (alGetError() == AL_NO_ERROR) {
        // Apply passes positions as offsets from the listener.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        v.al = s;
      } else {
        // If 20 sources exist and the 21st is refused, the limit becomes 20; the test below then
        // fails and the search for a one-shot to cut takes over.
        voiceLimit_ = static_cast<int>(voices_.size());  // the device has no more to give
      }
    }
    if (static_cast<int>(voices_.size()) < voiceLimit_ || !HasAl()) {
      // Growing the vector can move the slots, so a Voice pointer must not be kept across a call
      // to Acquire.
      voices_.push_back(v);
      return &voices_.back();
    }
  }
  // Full: the oldest one-shot makes room; loops and main clips are never cut for a one-shot.
  Voice* oldest = nullptr;
  for (Voice& v : voices_)
    if (v.oneShot && (!oldest || v.startOrder < oldest->startOrder)) oldest = &v;
  if (oldest) {
    Release(*oldest);
    return oldest;
  }
  return Full();
}

AudioSystem::Voice* AudioSystem::Full() {
  if (!warnedFull_) Log::Warning("Sound: every voice is busy with a playing clip; a sound was dropped");
  warnedFull_ = true;
  return nullptr;
}

uint64_t AudioSystem::StartVoice(AudioSource& owner, std::shared_ptr<const AudioClip> clip, bool oneShot,
                                 float volumeScale, float startSeconds) {
  if (!clip) return 0;
  Voice* v = Acquire();
  if (!v) return 0;
  v->id = nextId_++;
  v->startOrder = v->id;
  v->owner = &owner;
  v->clip = std::move(clip);
  v->oneShot = oneShot;
  // Paired with the decrement in Release; Acquire compares this count with the pool size to give
  // up early.
  if (!oneShot) ++busyMain_;
  v->volumeScale = volumeScale;
  float length = v->clip->length();
  // Wraps the start into the clip: 7.5 s into a 3 s clip starts at 1.5 s. Negative starts and
  // empty clips give 0.
  startSeconds = length > 0 && startSeconds > 0 ? std::fmod(startSeconds, length) : 0.0f;
  v->elapsed = startSeconds;
  if (v->al && HasAl()) {
    ALuint s = v->al;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(v->clip->buffer()));
    alSourcei(s, AL_LOOPING, !oneShot && owner.loop ? AL_TRUE : AL_FALSE);
    if (startSeconds > 0) alSourcef(s, AL_SEC_OFFSET, startSeconds);
    // Before the play call, so the sound does not begin with the gain and place left by the slot's
    // previous one.
    Apply(*v);
    alSourcePlay(s);
  }
  return v->id;
}

void AudioSystem::Release(Voice& v) {
  if (v.al && HasAl()) {
    alSourceStop(v.al);
    // OpenAL refuses to delete a buffer that is still attached to a source, so it is detached
    // before the clip reference goes. The source itself stays with the slot for the next sound.
    alSourcei(v.al, AL_BUFFER, 0);
  }
  // The id test keeps a second release of a free slot from lowering the count again.
  if (v.id && !v.oneShot) --busyMain_;
  v.id = 0;
  v.owner = nullptr;
  v.clip.reset();
}

void AudioSystem::StopVoice(uint64_t id) {
  if (Voice* v = Find(id)) Release(*v);
}

void AudioSystem::StopVoicesOf(const AudioSource& owner, bool oneShotsToo) {
  for (Voice& v : voices_)
    if (v.id && v.owner.Get() == &owner && (oneShotsToo || !v.oneShot)) Release(v);
}

bool AudioSystem::IsVoicePlaying(uint64_t id) const { return Find(id) != nullptr; }

float AudioSystem::VoiceTime(uint64_t id) const {
  const Voice* v = Find(id);
  if (!v) return 0;
  if (v->al && AudioDevice::isOpen() && generation_ == AudioDevice::generation()) {
    ALfloat t = 0;
    alGetSourcef(v->al, AL_SEC_OFFSET, &t);
    return t;
  }
  // Without the device the place comes from elapsed, which keeps growing over a loop's passes and
  // so is wrapped here.
  float len = v->clip->length();
  return len > 0 ? static_cast<float>(std::fmod(v->elapsed, len)) : 0.0f;
}

int AudioSystem::OneShotsOf(const AudioSource& owner) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.id && v.oneShot && v.owner.Get() == &owner;
  }));
}

float AudioSystem::GainFor(const AudioSource& s, float volumeScale) const {
  audio::SourceMix m;
  m.volume = s.volume();
  m.volumeScale = volumeScale;
  m.mute = s.mute();
  const AudioMixer& mixer = mixer_;
  // A group name that is not found gives null as well, and so plays through Master.
  m.groupGain =
      mixer.GroupGain(s.outputAudioMixerGroup.empty() ? nullptr : mixer.FindGroup(s.outputAudioMixerGroup));
  m.spatialBlend = s.spatialBlend;
  m.minDistance = s.minDistance;
  m.maxDistance = s.maxDistance;
  // With no listener the distance stays 0, which means no roll-off. With one at distance 4,
  // minDistance 1 and blend 0.5, the roll-off of 0.25 becomes a factor of 1 - 0.75 * 0.5 = 0.625.
  if (AudioListener* l = listener())
    m.distance = Vec2::Distance(s.transform().position().xy(), l->transform().position().xy());
  return audio::SourceGain(m);
}

void AudioSystem::Apply(Voice& v) {
  AudioSource* s = v.owner.Get();
  if (!s || !v.al || !HasAl()) return;
  alSourcef(v.al, AL_GAIN, GainFor(*s, v.volumeScale));
  alSourcef(v.al, AL_PITCH, std::clamp(s->pitch, 0.05f, 3.0f));
  // Set again each frame, so switching loop off on the source lets the current pass run out.
  if (!v.oneShot) alSourcei(v.al, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
  // Listener-relative placement, scaled by the blend so a flat sound sits in the middle. The
  // depth keeps sounds near the listener from jumping hard left or right.
  Vec2 rel{};
  if (AudioListener* l = listener()) rel = s->transform().position().xy() - l->transform().position().xy();
  float blend = std::clamp(s->spatialBlend, 0.0f, 1.0f);
  float depth = std::max(1.0f, s->minDistance);
  alSource3f(v.al, AL_POSITION, rel.x * blend, rel.y * blend, -depth);
}

void AudioSystem::PlayVirtual(AudioSource& owner, float startSeconds) {
  owner.virtual_ = true;
  // Dates the start back so that VirtualSeconds gives startSeconds now: at clock 10, 3 s in at
  // pitch 1.5 stores 8, and (10 - 8) * 1.5 is 3 again.
  owner.virtualStart_ = clock_ - std::max(0.0f, startSeconds) / std::clamp(owner.pitch, 0.05f, 3.0f);
  if (owner.Audible()) WaitForVoice(owner);
}

void AudioSystem::WaitForVoice(AudioSource& owner) {
  // The flag allows one entry per source; it must be cleared wherever an entry is dropped, or the
  // source could not be listed again.
  if (owner.virtualListed_) return;
  owner.virtualListed_ = true;
  waiting_.emplace_back(&owner);
}

bool AudioSystem::VirtualPlaying(const AudioSource& owner) const {
  if (!owner.virtual_) return false;
  if (owner.loop || !owner.clip_) return true;
  // Silent clips get no visit per frame, so their end is worked out from the clock on demand.
  return VirtualSeconds(owner) < owner.clip_->length();
}

double AudioSystem::VirtualSeconds(const AudioSource& owner) const {
  return (clock_ - owner.virtualStart_) * std::clamp(owner.pitch, 0.05f, 3.0f);
}

float AudioSystem::VirtualTime(const AudioSource& owner) const {
  const auto& clip = owner.clip_;
  float len = clip ? clip->length() : 0.0f;
  return len > 0 ? static_cast<float>(std::fmod(VirtualSeconds(owner), len)) : 0.0f;
}

void AudioSystem::UpdateVirtual() {
  // Returning true drops the entry. The list is being compacted meanwhile, so nothing called from
  // here may add to waiting_.
  std::erase_if(waiting_, [this](const Handle<AudioSource>& h) {
    AudioSource* s = h.Get();
    if (!s) return true;
    // Also catches sources that were stopped, or restarted with a voice, since they were listed.
    if (!s->virtual_ || s->IsBeingDestroyed() || !s->clip_ || !VirtualPlaying(*s)) {
      s->virtual_ = s->virtualListed_ = false;
      return true;
    }
    if (!s->Audible()) {  // silent again: it waits for SetMute or SetVolume, not in the list
      s->virtualListed_ = false;
      return true;
    }
    const double at = VirtualSeconds(*s);
    // Joins the clip where it would be by now; StartVoice wraps a loop's place. This may cut the
    // oldest one-shot, so 0 means there was none to cut either.
    uint64_t id = StartVoice(*s, s->clip_, false, 1, static_cast<float>(at));
    if (!id) return false;  // still no voice free
    s->mainVoice_ = id;
    s->virtual_ = s->virtualListed_ = false;
    return true;
  });
}

// Unscaled time keeps the clock at its pace whatever the game's time scale.
void AudioSystem::AfterFrame() { Update(scene_.time().unscaledDeltaTime); }

void AudioSystem::Update(float dt) {
  // The silent device mixes only to move its voices along: with none playing there is nothing to mix.
  if (std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; })) AudioDevice::Advance(dt);
  // Moves on even with no voice in use, because the voiceless clips are placed by it.
  clock_ += dt;
  bool al = HasAl();
  for (Voice& v : voices_) {
    if (!v.id) continue;
    AudioSource* s = v.owner.Get();
    // A sound does not outlast its source, one-shots included.
    if (!s || s->IsBeingDestroyed()) {
      Release(v);
      continue;
    }
    if (!v.oneShot && s->loop && !s->Audible()) {
      // A silent loop gives its voice back and plays on without one.
      const float len = v.clip->length();
      // Worked out before Release, which drops the clip.
      const float at = len > 0 ? static_cast<float>(std::fmod(v.elapsed, len)) : 0.0f;
      Release(v);
      s->mainVoice_ = 0;
      PlayVirtual(*s, at);
      continue;
    }
    bool looping = !v.oneShot && s->loop;
    // Counted with a device too, since a voice that loses its source midway goes on by this
    // number.
    v.elapsed += static_cast<double>(dt) * std::clamp(s->pitch, 0.05f, 3.0f);
    bool done;
    if (al && v.al) {
      // If the query fails the value stays AL_STOPPED, so the voice is freed rather than held for
      // good. A looping source does not stop by itself.
      ALint state = AL_STOPPED;
      alGetSourcei(v.al, AL_SOURCE_STATE, &state);
      done = state == AL_STOPPED || state == AL_INITIAL;
    } else {
      done = !looping && v.elapsed >= v.clip->length();
    }
    if (done) {
      Release(v);
      continue;
    }
    Apply(v);
  }
  // Kept after the loop: StartVoice may grow voices_, which would invalidate the loop's
  // references, and voices released above are free by now.
  if (!waiting_.empty()) UpdateVirtual();
}

}  // namespace engine
