#pragma once
// The interface of a scene: its canvases, stacked by sort order. Input goes to the topmost canvas
// with something under the pointer, and a pressed pointer stays with the canvas it pressed on.
// Widgets run on unscaled time, so menus work while the game is paused.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/UiCanvas.h"

namespace engine {

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  UiCanvas& AddCanvas(std::string name, int sortOrder = 0);
  void RemoveCanvas(UiCanvas* canvas);  // deferred: safe from a listener
  UiCanvas* FindCanvas(std::string_view name) const;
  std::vector<UiCanvas*> canvases() const;  // topmost first

  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screen_; }
  void SetScreenDpi(float dpi);
  void SetFont(const UiFont* font);

  void Pointer(const PointerInput& input);
  void Wheel(Vec2 position, Vec2 delta);
  void TextInput(std::string_view utf8);
  void Key(UiKey key);
  bool HasFocusedField() const;
  // A field has the keyboard, or had it for a key or text since the last frame ended: the key
  // that closed it (Escape, Enter) is no game shortcut either.
  bool KeyboardTaken() const { return keysTaken_ || HasFocusedField(); }

  // The interface ray cast at a surface point, over every canvas.
  UiRaycastHit Raycast(Vec2 pixels);
  bool IsPointerOverInterface(Vec2 pixels) { return static_cast<bool>(Raycast(pixels)); }

  void BeforeFrame() override;
  void EndOfFrame() override { keysTaken_ = false; }
  void Update(float unscaledDt);
  // Bottom canvas first.
  void Paint(UiPainter& painter);

 private:
  void Flush();
  Scene& scene_;
  std::vector<std::unique_ptr<UiCanvas>> canvases_;
  std::vector<UiCanvas*> doomed_;
  std::map<int, UiCanvas*> captured_;
  std::map<int, UiCanvas*> hovering_;
  Vec2 screen_{1280, 720};
  float dpi_ = 96;
  const UiFont* font_ = nullptr;
  bool keysTaken_ = false;
};

}  // namespace engine
