#pragma once
// Screen settings for game code: window mode, size, refresh rate, vertical sync and
// multisampling, applied to the main window when there is one. Without a window (tests,
// headless runs) the last request is kept, so what was asked can still be read back, and a
// window opened later starts with it.
#include <string>
#include <vector>

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, Windowed };

struct Resolution {
  int width = 0, height = 0, refreshRate = 0;
};

struct DisplaySettings {
  int width = 0, height = 0;  // 0: leave the size as it is
  FullScreenMode mode = FullScreenMode::FullScreenWindow;
  int refreshRate = 60;
  bool vsync = false;
  int samples = 4;  // multisampling: 0, 2, 4 or 8
  bool operator==(const DisplaySettings&) const = default;
};

class Display {
 public:
  // The main display's own size (1920 x 1080 when no display can be asked).
  static Resolution Native();
  // The modes the main display offers, as the system lists them (empty without a display).
  static std::vector<Resolution> Supported();
  // Applies everything but the samples at once (nothing when nothing changed since the last
  // call); the samples take effect on the next window
  // (a GL context cannot change its own).
  static void Apply(const DisplaySettings& settings);
  static void SetVsync(bool on);
  static void SetSamples(int samples);
  // The engine under the game and its libraries' versions, for the version text.
  static std::string EngineText();
  // While fixed, Apply only records: screenshots, scripts and tests size their own window. Fixed
  // until the game's own start says otherwise.
  static void SetWindowFixed(bool fixed);
  // The settings last asked for.
  static const DisplaySettings& Requested();
};

}  // namespace engine
