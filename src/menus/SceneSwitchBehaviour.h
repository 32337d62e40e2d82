#pragma once
// Starts the scene SceneName: shows the "Loading" page, follows the progress on the loading bar
// each frame and, once the new scene is in, asks for the interstitial advertisement.
#include <string>

#include "platform/ComponentClass.h"
#include "platform/Sequence.h"

namespace game {

class LoadingBarBehaviour;

class SceneSwitchBehaviour : public engine::Component {
  SANDBOX_COMPONENT(SceneSwitchBehaviour)
 public:
  std::string SceneName = "Game";
  engine::Handle<LoadingBarBehaviour> loadingBar;  // found on creation when not set
  bool switching = false;

  void OnCreate() override;
  void Switch();

 private:
  engine::Sequence Follow();
};

}  // namespace game
