#pragma once
// Draws widget trees through Dear ImGui's SDL2 and OpenGL3 back ends (draw lists and fonts only;
// the tree does its own layout and hit testing). Platform-only: the window and GL context belong
// to whoever made them and are handed in. Also the real font metrics for text layout.
#include <memory>

#include "platform/ui/UiPainter.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class UiCanvas;
class UiSystem;

class UiRenderer : public UiFont {
 public:
  UiRenderer();
  ~UiRenderer() override;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // glslVersion as the GL context wants it ("#version 330 core" on desktops, "#version 300 es"
  // on phones). Fonts come from content/Fonts; without them ImGui's built-in font stands in.
  bool Init(SDL_Window* window, void* glContext, const char* glslVersion = "#version 330 core");
  void Shutdown();
  bool initialised() const { return initialised_; }
  bool ProcessEvent(const SDL_Event& event);
  // Begins a frame. Given the interface it is about to draw, it first bakes the text sizes that
  // interface shows when the screen's size has changed, so even the first frame at a size is sharp.
  void NewFrame(UiSystem* ui = nullptr);
  // The pixel size of the glyphs text of that style and size is drawn from now.
  float GlyphPixels(const TextStyle& style, float pixels) const;
  void Draw(UiCanvas& canvas);
  void Draw(UiSystem& ui);
  void Render();

  float Measure(std::string_view text, const TextStyle& style) const override;
  float LineHeight(float size) const override;

  // Translates SDL input into the tree's own pointer, wheel, text and key input, in drawable
  // pixels. True when the interface took it (a press over a widget, typing into a field).
  static bool Forward(const SDL_Event& event, UiSystem& ui, SDL_Window* window);

  struct Impl;  // ImGui state, kept out of this header

 private:
  std::unique_ptr<Impl> impl_;
  bool initialised_ = false;
};

}  // namespace engine
