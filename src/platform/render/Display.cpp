/*
 * Keeps the last requested display settings and carries them over to the main window through SDL.
 * The record and the fixed flag are function-local statics shared by the setters and Apply. Apply
 * compares against the record, stores the new request, and touches the window when one exists and
 * is not fixed. The queries check that SDL's video part is running before they ask about displays.
 */
#include "platform/render/Display.h"

#include <SDL.h>

#include <string>

#include "platform/Log.h"
#include "platform/render/Window.h"

namespace engine {

namespace {
DisplaySettings& requested() {
  static DisplaySettings s;
  return s;
}
bool& fixedWindow() {
  static bool f = true;  // until the game's own start lets the settings move its window
  return f;
}
bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

Resolution Display::Native() {
  SDL_DisplayMode mode;
  if (VideoUp() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
    return {mode.w, mode.h, mode.refresh_rate};
  return {1920, 1080, 60};
}

std::vector<Resolution> Display::Supported() {
  std::vector<Resolution> out;
  if (!VideoUp()) return out;
  int n = SDL_GetNumDisplayModes(0);
  // On an error SDL returns a negative count, so the loop does not run and the list stays empty.
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) == 0) out.push_back({mode.w, mode.h, mode.refresh_rate});
  }
  return out;
}

void Display::SetVsync(bool on) {
  // Recorded even while the window is fixed. Apply compares with this same record, so the window
  // has to be told here.
  requested().vsync = on;
  if (Window* w = Window::Main(); w && !fixedWindow()) w->SetVsync(on);
}

void Display::SetWindowFixed(bool fixed) { fixedWindow() = fixed; }

void Display::SetSamples(int samples) { requested().samples = samples; }

void Display::Apply(const DisplaySettings& s) {
  static Window* appliedTo = nullptr;
  Window* w = Window::Main();
  // The window is compared too, so a different main window gets the settings even when they have
  // not changed.
  if (s == requested() && w == appliedTo) return;  // a slider sends many of the same
  requested() = s;
  appliedTo = w;
  if (!w || fixedWindow()) return;
  SDL_Window* win = w->sdlWindow();
  Uint32 flags = 0;
  if (s.mode == FullScreenMode::ExclusiveFullScreen) flags = SDL_WINDOW_FULLSCREEN;
  if (s.mode == FullScreenMode::FullScreenWindow) flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The display mode is chosen before the switch, because SDL uses it on entering exclusive full
  // screen. Without a close match the window keeps its earlier mode.
  if (s.mode == FullScreenMode::ExclusiveFullScreen && s.width > 0 && s.height > 0) {
    SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, s.width, s.height, s.refreshRate, nullptr}, got;
    if (SDL_GetClosestDisplayMode(0, &want, &got)) SDL_SetWindowDisplayMode(win, &got);
  }
  SDL_DisplayMode desktop;
  // SDL's desktop full-screen flag contains this bit, so the test skips windows in either kind of
  // full screen.
  if (s.mode == FullScreenMode::FullScreenWindow && !(SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN) &&
      SDL_GetDesktopDisplayMode(0, &desktop) == 0)
    SDL_SetWindowSize(win, desktop.w, desktop.h);  // the size first, for systems with no window manager
  if (SDL_SetWindowFullscreen(win, flags) != 0)
    Log::Warning(std::string("The window mode could not be changed: ") + SDL_GetError());
  // Runs after full screen is left. If either dimension is 0, both size and position stay as they
  // are.
  if (s.mode == FullScreenMode::Windowed && s.width > 0 && s.height > 0) {
    SDL_SetWindowSize(win, s.width, s.height);
    SDL_SetWindowPosition(win, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  w->SetVsync(s.vsync);
}

std::string Display::EngineText() {
  // Asks the SDL library in use at run time; the Box2D version is fixed text.
  SDL_version v;
  SDL_GetVersion(&v);
  return "Sandbox engine on SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
         std::to_string(v.patch) + " and Box2D 2.4";
}

const DisplaySettings& Display::Requested() { return requested(); }

}  // namespace engine
