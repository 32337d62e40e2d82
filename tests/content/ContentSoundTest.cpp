// The committed sounds as the mixer will get them: mono 44.1 kHz, short, audible but not
// clipped, loops without a click at the seam, and variants that really differ.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace fs = std::filesystem;

namespace {

struct Clip {
  int rate = 0, channels = 0;
  std::vector<short> samples;
};

// Decodes a whole file to 16-bit samples, which libsndfile converts from whatever sample format is
// stored. Returns false when the file cannot be opened or yields fewer frames than its header
// announces.
bool Load(const fs::path& file, Clip& clip) {
  SF_INFO info{};
  SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
  if (!f) return false;
  clip.rate = info.samplerate;
  clip.channels = info.channels;
  // A frame holds one sample per channel, so 1000 stereo frames need room for 2000 shorts. The
  // read below counts in frames and would overrun a buffer sized by frames alone.
  clip.samples.resize(size_t(info.frames) * size_t(info.channels));
  const bool ok = sf_readf_short(f, clip.samples.data(), info.frames) == info.frames;
  sf_close(f);
  return ok;
}

}  // namespace

TEST(Sounds, EveryClipIsShortMonoAudibleAndUnclipped) {
  size_t count = 0;
  for (const auto& e : fs::recursive_directory_iterator(engine::Resources::ContentRoot() / "Audio")) {
    if (e.path().extension() != ".wav") continue;
    SCOPED_TRACE(e.path().string());
    Clip clip;
    ASSERT_TRUE(Load(e.path(), clip));
    EXPECT_EQ(clip.rate, 44100);
    EXPECT_EQ(clip.channels, 1);
    // The size counts samples, so this limit means 3.05 seconds only at the rate and channel count
    // checked above.
    EXPECT_LE(clip.samples.size(), size_t(44100 * 3.05));
    int peak = 0;
    for (short s : clip.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 32767 / 8) << "nearly silent";
    EXPECT_LT(peak, 32767) << "clipped";
    ++count;
  }
  // Without a minimum, an Audio folder with no .wav files would pass with nothing checked.
  EXPECT_GE(count, 100u);
}

TEST(Sounds, LoopsJoinWithoutAClick) {
  std::vector<std::string> loops = {"Audio/fire_loop"};
  for (const char* m :
       {"Wood", "Metal", "Glass", "Stone", "Plastic", "Rubber", "Flesh", "Cloth", "Cardboard"})
    loops.push_back(std::string("Audio/") + m + "/slide");
  for (const auto& name : loops) {
    SCOPED_TRACE(name);
    const auto file = engine::Resources::Resolve(name, ".wav");
    ASSERT_TRUE(file);
    Clip clip;
    ASSERT_TRUE(Load(*file, clip));
    // More than a second of sound also guarantees that the step list, front() and back() used
    // below are not empty.
    ASSERT_GT(clip.samples.size(), 44100u);
    // The wrap from the last sample to the first must look like any other step in the file:
    // no larger than the steps the sound takes anyway (its 99th percentile).
    std::vector<int> steps;
    for (size_t i = 1; i < clip.samples.size(); ++i)
      steps.push_back(std::abs(clip.samples[i] - clip.samples[i - 1]));
    // Puts the value of that rank in place without sorting the rest: 44101 samples give 44100
    // steps, and the one at index 43659 is taken.
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(clip.samples.back() - clip.samples.front()), typical);
  }
}

TEST(Sounds, VariantsOfOneSoundDiffer) {
  const fs::path audio = engine::Resources::ContentRoot() / "Audio";
  std::map<std::string, std::vector<fs::path>> families;
  for (const auto& e : fs::recursive_directory_iterator(audio)) {
    const std::string stem = e.path().stem().string();
    const auto us = stem.rfind('_');
    // Only an underscore followed by digits marks a variant: "hit_2" belongs to "hit", while
    // "fire_loop" is passed over.
    if (e.path().extension() != ".wav" || us == std::string::npos ||
        stem.find_first_not_of("0123456789", us + 1) != std::string::npos)
      continue;
    // The folder is part of the key, so equal stems in two material folders stay separate
    // families.
    families[(e.path().parent_path() / stem.substr(0, us)).string()].push_back(e.path());
  }
  EXPECT_GE(families.size(), 9u * 4u);
  for (const auto& [family, files] : families) {
    SCOPED_TRACE(family);
    ASSERT_GE(files.size(), 2u);
    Clip a, b;
    ASSERT_TRUE(Load(files[0], a) && Load(files[1], b));
    EXPECT_NE(a.samples, b.samples);
  }
}
