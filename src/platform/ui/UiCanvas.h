#pragma once
// The root of one widget tree: scales reference units to the screen, lays the tree out, routes
// pointer, wheel, text and key input to the right element and answers the interface ray cast.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiElement.h"

namespace engine {

enum class UiScaleMode {
  ConstantPixelSize,     // one unit is scaleFactor pixels
  ScaleWithScreenSize,   // units follow the screen against the reference resolution
  ConstantPhysicalSize,  // one unit is a fixed length on the glass, from the screen's DPI
};

struct UiRaycastHit {
  UiElement* element = nullptr;
  int layer = 0;
  std::string tag;
  explicit operator bool() const { return element != nullptr; }
};

class UiCanvas {
 public:
  explicit UiCanvas(std::string name = "Canvas");
  ~UiCanvas();
  UiCanvas(const UiCanvas&) = delete;
  UiCanvas& operator=(const UiCanvas&) = delete;

  std::string name;
  int sortOrder = 0;  // higher canvases are on top
  UiScaleMode scaleMode = UiScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  float scaleFactor = 1;
  // Surface pixels per unit never go below this, however small the screen: the smallest text
  // stays readable (the layout then has fewer units to fill).
  float minimumScale = 0;
  float screenDpi = 96;
  float referenceDpi = 96;
  float dragThreshold = 8;  // canvas units a press travels before it becomes a drag
  UiTheme theme;

  UiElement& root() { return *root_; }
  template <class T, class... Args>
  T* Add(Args&&... args) {
    return root_->Add<T>(std::forward<Args>(args)...);
  }

  // The drawable surface in pixels.
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 screenSize() const { return screen_; }
  float scale() const;  // surface pixels per canvas unit
  Vec2 ScreenToCanvas(Vec2 pixels) const { return pixels / scale(); }
  Vec2 canvasSize() const { return screen_ / scale(); }

  void SetFont(const UiFont* font) { font_ = font; }
  const UiFont& font() const { return font_ ? *font_ : ApproxFont::Instance(); }

  // Frees destroyed elements and lays the tree out. Update also ticks widgets.
  void Layout();
  void Update(float unscaledDt);
  void Paint(UiPainter& painter);

  // Input, in surface pixels.
  void Pointer(const PointerInput& input);
  void Wheel(Vec2 position, Vec2 delta);
  void TextInput(std::string_view utf8);
  void Key(UiKey key);
  // Lets go of every pointer (focus lost, canvas hidden) without clicks.
  void CancelPointers();

  // The topmost visible raycast target under a surface point.
  UiRaycastHit Raycast(Vec2 pixels);
  UiElement* focused() const { return focused_; }
  void SetFocus(UiElement* element);

 private:
  struct PointerState {
    Vec2 position{};
    Vec2 pressPosition{};
    std::vector<UiElement*> hover;  // the hit element and its ancestors
    UiElement* press = nullptr;
    UiElement* dragTarget = nullptr;
    bool down = false;
    bool dragging = false;
    bool clickable = false;
    bool isTouch = false;
    int button = 0;
  };
  UiElement* HitAt(Vec2 canvasPoint) const;
  void UpdateHover(int id, PointerState& s, UiElement* hit, const UiPointerEventData& e);
  UiPointerEventData Data(int id, const PointerState& s, Vec2 delta) const;
  void Sweep();

  std::unique_ptr<UiElement> root_;
  std::map<int, PointerState> pointers_;
  UiElement* focused_ = nullptr;
  const UiFont* font_ = nullptr;
  Vec2 screen_{1280, 720};
};

}  // namespace engine
