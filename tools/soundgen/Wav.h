#pragma once
// Mono 16-bit PCM WAV files through libsndfile.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

bool WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples);
// False when the file is missing, unreadable, or not mono at kSampleRate.
bool ReadWav(const std::filesystem::path& file, std::vector<int16_t>& samples);

}  // namespace soundgen
