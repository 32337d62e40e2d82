/*
 * Holds the program's one OpenAL device and context in a single static state. Open shuts what was
 * there, tries real hardware, then a loopback device that nobody hears, and settles on None when
 * neither opens. Close raises the generation when there was something to shut, which is how clips
 * notice that their buffer ids are stale. Hardware plays on its own clock, while the silent device
 * moves on only as far as Advance renders it.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace engine {
namespace {

struct DeviceState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  AudioDeviceKind kind = AudioDeviceKind::None;
  std::string name;
  // Starts above the 0 that a clip without a buffer carries.
  uint32_t generation = 1;
  int sampleRate = 44100;
  // Stays true after Close and after a failed Open, so EnsureOpen neither reopens a device closed
  // on purpose nor retries a missing one.
  bool everOpened = false;
  // Time owed to the silent device, in frames; between calls to Advance less than one frame
  // remains.
  double pendingFrames = 0;
  std::vector<int16_t> scratch;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

DeviceState& state() {
  static DeviceState s;
  return s;
}

// On failure the context is null again and the device is left for the caller to close. The
// distance model belongs to the current context, so it is set after the switch.
bool MakeContext(DeviceState& s, const ALCint* attrs) {
  s.context = alcCreateContext(s.device, attrs);
  if (!s.context || !alcMakeContextCurrent(s.context)) {
    if (s.context) alcDestroyContext(s.context);
    s.context = nullptr;
    return false;
  }
  // Gains are ours (see AudioMath.h): OpenAL only places sounds for panning.
  alDistanceModel(AL_NONE);
  return true;
}

bool OpenHardware(DeviceState& s, const std::string& deviceName) {
  s.device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!s.device) return false;
  if (!MakeContext(s, nullptr)) {
    alcCloseDevice(s.device);
    s.device = nullptr;
    return false;
  }
  const ALCchar* n = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
  s.name = n ? n : "sound device";
  ALCint rate = 0;
  alcGetIntegerv(s.device, ALC_FREQUENCY, 1, &rate);
  // No rate was requested, so the device's own replaces the one from the options; if it reports
  // none, that one stands.
  if (rate > 0) s.sampleRate = rate;
  s.kind = AudioDeviceKind::Hardware;
  return true;
}

// A loopback device needs no back end at all, so it still opens after the default device
// failed (OpenAL Soft picks its back ends once per process and never retries).
bool OpenSilent(DeviceState& s, int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  // Extension functions are looked up at run time, as the library may lack them.
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  s.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !s.render) return false;
  s.device = open(nullptr);
  if (!s.device) return false;
  // Pairs of name and value, ended by 0. The format must match the scratch buffer in Advance, two
  // 16-bit samples per frame; change both together.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_SHORT_SOFT,
                          ALC_FREQUENCY,
                          sampleRate,
                          0};
  if (!MakeContext(s, attrs)) {
    alcCloseDevice(s.device);
    s.device = nullptr;
    return false;
  }
  s.sampleRate = sampleRate;
  s.name = "silent";
  s.kind = AudioDeviceKind::Silent;
  return true;
}

}  // namespace

AudioDeviceKind AudioDevice::Open(const AudioDeviceOptions& options) {
  // Runs before the new device opens, so that buffers of the old one are already out of date by
  // then.
  Close();
  DeviceState& s = state();
  s.everOpened = true;
  s.sampleRate = std::clamp(options.sampleRate, 8000, 192000);
  if (!options.forceSilent && OpenHardware(s, options.deviceName)) {
    Log::Info("Sound: playing on " + s.name);
    return s.kind;
  }
  if (!options.forceSilent)
    Log::Warning("Sound: no sound device" +
                 (options.deviceName.empty() ? std::string() : " '" + options.deviceName + "'") +
                 "; continuing silently");
  if (options.allowSilent && OpenSilent(s, s.sampleRate)) return s.kind;
  s.kind = AudioDeviceKind::None;
  s.name = "none";
  Log::Warning("Sound: no silent device either; sound calls do nothing");
  return s.kind;
}

void AudioDevice::EnsureOpen() {
  if (!state().everOpened) Open();
}

void AudioDevice::Close() {
  DeviceState& s = state();
  if (s.context) {
    // The order matters: a context should not be current when destroyed, and should be gone before
    // its device closes.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
  }
  if (s.device) alcCloseDevice(s.device);
  // Taken before the kind is reset below. Closing when nothing is open leaves the generation
  // alone, so the very first Open runs under 1.
  bool had = s.device != nullptr || s.kind != AudioDeviceKind::None;
  s.context = nullptr;
  s.device = nullptr;
  s.kind = AudioDeviceKind::None;
  s.name.clear();
  s.render = nullptr;
  s.pendingFrames = 0;
  if (had) ++s.generation;
}

AudioDeviceKind AudioDevice::kind() { return state().kind; }
const std::string& AudioDevice::name() { return state().name; }
uint32_t AudioDevice::generation() { return state().generation; }
int AudioDevice::sampleRate() { return state().sampleRate; }

void AudioDevice::Advance(double seconds) {
  DeviceState& s = state();
  // Written as !(seconds > 0) so that NaN is turned away along with zero and negative times.
  if (s.kind != AudioDeviceKind::Silent || !s.render || !(seconds > 0)) return;
  // A long stall (a breakpoint, a loading hitch) should not cost seconds of mixing.
  s.pendingFrames += std::min(seconds, 0.5) * s.sampleRate;
  // Whole frames are rendered and the fraction is carried over: 0.0125 s at 44100 Hz is 551.25
  // frames, so 551 now and 0.25 kept. Dropping it would let silent playback fall behind.
  int frames = static_cast<int>(s.pendingFrames);
  if (frames <= 0) return;
  s.pendingFrames -= frames;
  s.scratch.resize(static_cast<size_t>(frames) * 2);
  // The samples are discarded; rendering them is what moves the playing sources forward.
  s.render(s.device, s.scratch.data(), frames);
}

}  // namespace engine
