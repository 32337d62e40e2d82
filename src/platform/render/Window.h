#pragma once
// The SDL window with its GL context. Engine-only header: the interface and sound layers take
// the raw SDL window, GL context and events from here; game code never includes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

class GraphicsDevice;

struct WindowOptions {
  std::string title = "Sandbox";
  int width = 1280, height = 720;  // in window points
  bool resizable = true;
  bool highDpi = true;
  bool hidden = false;
  bool vsync = true;
  int samples = 0;  // multisampling of the window's picture; 0 for none
  // Opened full screen: 1 exclusive, 2 in a borderless window the size of the display; 0 not.
  // Opening in the mode wanted, rather than switching after, also works with no window manager.
  int fullScreen = 0;
  // A shown window is made smaller where the display's usable area is smaller.
  bool fitDisplay = true;
};

// The size a window of `want` points opens at on a display whose usable area is `usable`: each
// side as asked where it fits, else nineteen twentieths of the room.
struct WindowSize {
  int width, height;
};
WindowSize FitWindowToDisplay(WindowSize want, WindowSize usable);

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;
  using ListenerId = int;

  // Null (error filled) when SDL video or a GL 3.3 core / GLES 3.0 context cannot be had.
  static std::unique_ptr<Window> Create(const WindowOptions& options = {}, std::string* error = nullptr);
  // The newest live window, or null.
  static Window* Main();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }
  bool isGles() const { return gles_; }
  GraphicsDevice& device() const { return *device_; }

  int width() const;   // points
  int height() const;
  int drawableWidth() const;  // pixels (larger than points on high-DPI screens)
  int drawableHeight() const;
  float pixelScale() const;

  // Drains SDL's queue and hands every event to the listeners in the order they were added.
  // Returns false once the window was asked to close.
  bool PollEvents();
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  void Present();
  void SetVsync(bool on);

  ListenerId AddEventListener(EventListener listener);
  void RemoveEventListener(ListenerId id);
  // Drawn after the world and before the picture is shown (the interface goes here).
  ListenerId AddOverlay(std::function<void()> draw);
  void RemoveOverlay(ListenerId id);
  void DrawOverlays();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool quit_ = false;
  std::unique_ptr<GraphicsDevice> device_;
  ListenerId nextId_ = 1;
  std::vector<std::pair<ListenerId, EventListener>> listeners_;
  std::vector<std::pair<ListenerId, std::function<void()>>> overlays_;
};

}  // namespace engine
