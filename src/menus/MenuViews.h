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

// A page `width` wide in the middle of the screen, as tall as the screen less a margin, so it
// fits a phone held sideways as well as a desktop window (the pages scroll or spread inside).
void FitPage(engine::UiElement& page, float width, float margin = 20);
// A page's title at its top left and its Back button at its top right, into `view`.
void BuildPageHeader(engine::UiElement& view, const std::string& title, std::function<void()> onBack);
// The tutorial's picture, caption, number and its previous and next buttons, into `view`.
void BuildTutorialView(engine::UiElement& view, TutorialController& tutorial, std::function<void()> onBack);
// A title over a bar that fills from the left, and its percentage.
void BuildLoadingView(engine::UiElement& view, LoadingBarBehaviour& bar, const std::string& title);

}  // namespace game
