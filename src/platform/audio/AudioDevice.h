#pragma once
// The one sound device of the process. Opening never fails: the default (or named) device first,
// then a silent device that mixes into nothing, and if even that is missing a "none" device under
// which every playback call is a harmless no-op.
#include <cstdint>
#include <string>

namespace engine {

enum class AudioDeviceKind { None, Hardware, Silent };

struct AudioDeviceOptions {
  std::string deviceName;    // empty: the system default
  bool forceSilent = false;  // headless runs: skip the hardware
  bool allowSilent = true;   // off only to exercise the "none" path
  int sampleRate = 44100;
};

class AudioDevice {
 public:
  // Closes any open device first. Returns what was opened.
  static AudioDeviceKind Open(const AudioDeviceOptions& options = {});
  static void EnsureOpen();
  static void Close();

  static AudioDeviceKind kind();
  static bool isOpen() { return kind() != AudioDeviceKind::None; }
  static const std::string& name();
  // Bumped whenever the device changes: buffer and source ids from an older one are void.
  static uint32_t generation();
  // The silent device plays at the pace it is rendered; this renders (and drops) that much audio
  // so sounds start and finish in step with the game.
  static void Advance(double seconds);
  static int sampleRate();
};

}  // namespace engine
