#pragma once
// Pages shared by the title and the game: the tutorial and the loading bar.
#include <functional>
#include <string>

namespace engine {
class UiElement;
}

namespace game {

class LoadingBarBehaviour;
class TutorialController;

// The tutorial's picture, caption, number and its previous and next buttons, into `view`.
void BuildTutorialView(engine::UiElement& view, TutorialController& tutorial, std::function<void()> onBack);
// A title over a bar that fills from the left, and its percentage.
void BuildLoadingView(engine::UiElement& view, LoadingBarBehaviour& bar, const std::string& title);

}  // namespace game
