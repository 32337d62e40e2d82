#include "platform/render/Window.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/Log.h"
#include "platform/render/GraphicsDevice.h"

namespace engine {
namespace {
Window*& mainWindow() {
  static Window* w = nullptr;
  return w;
}
int& liveWindows() {
  static int n = 0;
  return n;
}
}  // namespace

Window* Window::Main() { return mainWindow(); }

WindowSize FitWindowToDisplay(WindowSize want, WindowSize usable) {
  if (want.width <= 0 || want.height <= 0 || usable.width <= 0 || usable.height <= 0) return want;
  // Each side on its own: a short wide screen keeps its width (the tool bar runs across it).
  auto side = [](int w, int room) { return w <= room ? w : std::max(1, room * 19 / 20); };
  return {side(want.width, usable.width), side(want.height, usable.height)};
}

std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    Log::Error(why);
    return nullptr;
  };
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("No video: ") + SDL_GetError());
  // Loaded once for the whole run: SDL would unload the GL driver with the last window, and the
  // driver's own bookkeeping would be lost with it (and reloaded for the next window).
  static bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)glLoaded;

  WindowSize size{o.width, o.height};
  SDL_Rect usable;
  if (o.fitDisplay && !o.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    size = FitWindowToDisplay(size, {usable.w, usable.h});

  // Full screen at the display's size from the start: with no window manager to grow it, a
  // smaller window would stay smaller than the picture SDL draws for it.
  SDL_DisplayMode desktop;
  if (o.fullScreen != 0 && SDL_GetDesktopDisplayMode(0, &desktop) == 0) size = {desktop.w, desktop.h};

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (o.fullScreen == 1) flags |= SDL_WINDOW_FULLSCREEN;
  if (o.fullScreen == 2) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  std::unique_ptr<Window> w(new Window());
  // Desktop core profile first, then GLES 3.0 (phones, some embedded drivers).
  // Each with the multisampling asked for first, then without it (not every driver has it).
  for (int attempt = 0; attempt < 4 && !w->context_; ++attempt) {
    bool gles = attempt >= 2;
    int samples = attempt % 2 == 0 ? o.samples : 0;
    if (attempt % 2 == 1 && o.samples <= 0) continue;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (w->window_) SDL_DestroyWindow(w->window_);
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
    if (!w->window_) continue;
    w->context_ = SDL_GL_CreateContext(w->window_);
    w->gles_ = gles;
  }
  if (!w->window_) return fail(std::string("Cannot open a window: ") + SDL_GetError());
  if (!w->context_) {
    std::string why = std::string("No OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    return fail(why);
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->SetVsync(o.vsync);
  w->device_ = CreateGlDevice(w->gles_);
  Graphics::SetDevice(w->device_.get());
  mainWindow() = w.get();
  ++liveWindows();
  Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  if (Graphics::Device().generation() == (device_ ? device_->generation() : 0)) Graphics::SetDevice(nullptr);
  device_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (mainWindow() == this) mainWindow() = nullptr;
  // SDL video stays up: shutting it down unloads the GL driver, and the next window would pay
  // for loading it again.
  --liveWindows();
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}
int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}
int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}
int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}
float Window::pixelScale() const {
  int w = width();
  return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

bool Window::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
         e.window.windowID == SDL_GetWindowID(window_)))
      quit_ = true;
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(e);
  }
  return !quit_;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::SetVsync(bool on) {
  // Adaptive first, plain vsync when the driver has none; off is always allowed.
  if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!on) SDL_GL_SetSwapInterval(0);
}

Window::ListenerId Window::AddEventListener(EventListener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}
void Window::RemoveEventListener(ListenerId id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}
Window::ListenerId Window::AddOverlay(std::function<void()> draw) {
  overlays_.emplace_back(nextId_, std::move(draw));
  return nextId_++;
}
void Window::RemoveOverlay(ListenerId id) {
  std::erase_if(overlays_, [id](auto& p) { return p.first == id; });
}
void Window::DrawOverlays() {
  auto overlays = overlays_;
  for (auto& [id, fn] : overlays) fn();
}

}  // namespace engine
