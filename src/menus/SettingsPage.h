#pragma once
// The settings page, the same in the menu and in the game: sound volumes, camera speeds, the
// window and picture, and the physics. Every control is bound to one preference; video options
// are applied as soon as they are chosen.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
class UiElement;
}  // namespace engine

namespace game {

class VideoSettingsInitBehaviour;

// The preference keys the page binds (the video keys are VideoSettingsInitBehaviour's).
struct SettingsKeys {
  static constexpr const char* CameraMove = "camMoveSpeed";
  static constexpr const char* CameraZoom = "camSpeed";
  static constexpr const char* Collision = "collision";
};

// The distinct resolutions of the display, largest first, "W" + "x" + "H" each.
std::vector<std::string> ResolutionWords();

// Builds the page's controls into `view` (a panel that fills the page) and its components under
// `page` (the page's object, inactive while it is built so every control starts fully set up).
// `video` applies the display options (one is made on the page when null); `onBack` is what the
// back button does.
void BuildSettingsPage(engine::Scene& scene, engine::GameObject& page, engine::UiElement& view,
                       VideoSettingsInitBehaviour* video, std::function<void()> onBack);

}  // namespace game
