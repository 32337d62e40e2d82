#pragma once
// Decoded sound: 16-bit samples, interleaved when stereo. Loaded by resource path
// ("Impacts/Metal1" or "Audio/Impacts/Metal1" names content/Audio/Impacts/Metal1.wav, or .ogg)
// and shared. Positional playback wants mono clips: OpenAL places only mono sounds.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Cached by path. Null when missing or unreadable, with an error logged the first time.
  static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
  // Any file libsndfile reads (WAV, OGG, FLAC...). Null with the reason in error.
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
  // Null when channels is not 1 or 2, the rate is not positive or samples do not fill frames.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                int sampleRate);
  // Samples in -1..1 (values beyond are clipped).
  static std::shared_ptr<AudioClip> FromFloats(std::string name, const std::vector<float>& samples,
                                               int channels, int sampleRate);
  static void ClearCache();

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  const std::vector<int16_t>& samples() const { return samples_; }

  // The OpenAL buffer on the current device, made on first use; 0 without a device.
  uint32_t buffer() const;

 private:
  AudioClip() = default;
  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::vector<int16_t> samples_;
  mutable uint32_t buffer_ = 0;
  mutable uint32_t bufferGeneration_ = 0;
};

}  // namespace engine
