/*
 * Moves a whole sound between a sample vector and a file, using one libsndfile transfer each way.
 * With one channel a frame is one sample, so comparing the returned count with the vector size
 * catches a short transfer.
 */
#include "soundgen/Wav.h"

#include <sndfile.h>

namespace soundgen {

bool WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples) {
  std::error_code ec;
  // The error code form does not throw; sf_open then decides the result.
  std::filesystem::create_directories(file.parent_path(), ec);
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const sf_count_t n = sf_write_short(f, samples.data(), sf_count_t(samples.size()));
  sf_close(f);
  return n == sf_count_t(samples.size());
}

bool ReadWav(const std::filesystem::path& file, std::vector<int16_t>& samples) {
  SF_INFO info{};
  SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
  if (!f) return false;
  bool ok = info.channels == 1 && info.samplerate == kSampleRate;
  if (ok) {
    samples.resize(size_t(info.frames));
    ok = sf_read_short(f, samples.data(), info.frames) == info.frames;
  }
  sf_close(f);
  return ok;
}

}  // namespace soundgen
