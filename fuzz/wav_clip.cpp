// The jukebox plays the player's own sound files: any bytes must load or fail cleanly.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fuzz_clip_" + std::to_string(getpid()) + ".wav");
  static bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  std::string error;
  auto clip = engine::AudioClip::LoadFile(file, &error);
  if (clip && clip->frames() < 0) __builtin_trap();
  return 0;
}
