/*
 * Makes 16-bit clips from sound files or raw samples and uploads them to OpenAL when a buffer is
 * first asked for. Load goes through a path cache whose loader decodes with LoadFile; LoadFile and
 * FromFloats both end in FromSamples, which checks the shape and builds the clip. The samples stay
 * in the clip after the upload, so a new buffer can be made after the device was reopened. A
 * stored buffer id means something only together with the device generation it was made under.
 */
#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/ResourceCache.h"
#include "platform/Resources.h"
#include "platform/audio/AudioDevice.h"

namespace engine {
namespace {

// A guard against hostile or broken files claiming absurd lengths (about 25 min of stereo).
constexpr sf_count_t kMaxSamples = sf_count_t{1} << 27;

// The first extension that resolves decides: a .wav that fails to decode is reported with its own
// reason, and the .ogg beside it is not tried.
ResourceCache<const AudioClip>& Cache() {
  static ResourceCache<const AudioClip> cache(
      [](std::string_view path, std::string& error) -> std::shared_ptr<const AudioClip> {
        std::shared_ptr<const AudioClip> clip;
        std::string why = "no sound '" + std::string(path) + "' under " + Resources::ContentRoot().string();
        for (const char* ext : {".wav", ".ogg"}) {
          if (auto file = Resources::Resolve(path, ext)) {
            clip = AudioClip::LoadFile(*file, &why);
            break;
          }
        }
        if (!clip) error = "Sound: " + why;
        return clip;
      });
  return cache;
}

}  // namespace

// An id from an earlier device went with that device, and the same number may now name another
// clip's buffer, so it is deleted only under its own generation.
AudioClip::~AudioClip() {
  if (buffer_ && bufferGeneration_ == AudioDevice::generation() && AudioDevice::isOpen()) {
    ALuint b = buffer_;
    alDeleteBuffers(1, &b);
  }
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int sampleRate) {
  // The channel test comes first and keeps the remainder from dividing by zero. Five samples in
  // stereo are refused; no samples at all pass and give a clip of length 0.
  if ((channels != 1 && channels != 2) || sampleRate <= 0 ||
      samples.size() % static_cast<size_t>(channels) != 0)
    return nullptr;
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->sampleRate_ = sampleRate;
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, const std::vector<float>& samples,
                                                 int channels, int sampleRate) {
  std::vector<int16_t> s(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // NaN and infinities become silence rather than full scale. 0.25 gives 8191.75, stored as
    // 8192, and -1 gives -32767.
    float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    s[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
  }
  return FromSamples(std::move(name), std::move(s), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<AudioClip> {
    if (error) *error = file.string() + ": " + why;
    return nullptr;
  };
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) return fail(sf_strerror(nullptr));
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> guard(f, sf_close);
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) return fail("bad header");
  // Dividing the limit avoids overflow in frames * channels, which the next line can then multiply
  // freely. Stereo may have up to 67108864 frames.
  if (info.frames > kMaxSamples / info.channels) return fail("too long");
  std::vector<int16_t> raw(static_cast<size_t>(info.frames * info.channels));
  sf_count_t got = sf_readf_short(f, raw.data(), info.frames);
  if (got < 0) return fail(sf_strerror(f));
  // The header's frame count is a claim; a file cut short yields fewer frames, and the unread tail
  // is dropped here.
  raw.resize(static_cast<size_t>(got * info.channels));
  // More than two channels: mix down to mono, which is what positional playback wants anyway.
  int channels = info.channels;
  // Averages each frame: four channels holding 100, 200, 300 and 400 become 250. The sum is an int
  // because it can exceed 16 bits.
  if (channels > 2) {
    std::vector<int16_t> mono(static_cast<size_t>(got));
    for (sf_count_t i = 0; i < got; ++i) {
      int sum = 0;
      for (int c = 0; c < channels; ++c) sum += raw[static_cast<size_t>(i * channels + c)];
      mono[static_cast<size_t>(i)] = static_cast<int16_t>(sum / channels);
    }
    raw = std::move(mono);
    channels = 1;
  }
  return FromSamples(file.stem().string(), std::move(raw), channels, info.samplerate);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
  // "Impacts/Thud" and "Audio/Impacts/Thud" are one sound.
  if (resourcePath.starts_with("Audio/")) return Cache().Get(resourcePath);
  return Cache().Get("Audio/" + std::string(resourcePath));
}

void AudioClip::ClearCache() { Cache().Clear(); }

uint32_t AudioClip::buffer() const {
  if (!AudioDevice::isOpen()) return 0;
  if (buffer_ && bufferGeneration_ == AudioDevice::generation()) return buffer_;
  ALuint b = 0;
  // Clears an error left by earlier calls, which would otherwise be taken for a failure of the
  // next one.
  alGetError();
  alGenBuffers(1, &b);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(b, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
               static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), sampleRate_);
  if (alGetError() != AL_NO_ERROR) {
    // buffer_ is not set yet, so the id would be lost if not deleted here. The next call starts
    // over.
    alDeleteBuffers(1, &b);
    return 0;
  }
  buffer_ = b;
  bufferGeneration_ = AudioDevice::generation();
  return buffer_;
}

}  // namespace engine
