#pragma once
// Applies the video and physics settings when a scene starts, and whenever a settings control
// asks again: multisampling, vertical sync, window mode and size, the solver's iterations and
// the collision detection of every physical object.
#include <optional>
#include <string>

#include "platform/ComponentClass.h"
#include "platform/render/Display.h"

namespace game {

class VideoSettingsInitBehaviour : public engine::Component {
  SANDBOX_COMPONENT(VideoSettingsInitBehaviour)
 public:
  std::string BloomKey = "bloom";
  std::string AAKey = "antiAliasing";
  std::string VSyncKey = "vsync";
  std::string WindowModeKey = "windowMode";
  std::string ResolutionKey = "resolution";
  std::string UIScaleKey = "uiScale";  // not read
  std::string PhysicsIterationsKey = "physicsIterations";
  // The bloom word last applied: "off", "fast" or "fancy" (the scene's renderer draws it).
  std::string bloom = "fancy";

  void OnStart() override { Sync(); }
  void Sync();

  // The pieces of Sync, for the settings page and tests.
  static std::optional<int> Samples(const std::string& word);  // nothing: leave as it is
  static engine::FullScreenMode WindowMode(const std::string& word);
  // "W" + "x" + "H" in decimal; nothing for any other word (the native size is used).
  static std::optional<engine::Resolution> ParseResolution(const std::string& word);
  static int Iterations(float value);  // nearest, halves to even, at least 1
};

}  // namespace game
