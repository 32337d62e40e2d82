/*
 * Builds page contents in code and wires them to their controllers. Each builder adds elements to
 * a view it is given, then stores pointers to them in the controller and calls it once to set the
 * initial state. Positions grow rightwards and downwards, and where an element's anchors span a
 * range, its size is added to that span, so negative sizes act as margins.
 */
#include "menus/MenuViews.h"

#include <utility>

#include "menus/LoadingBarBehaviour.h"
#include "menus/TutorialController.h"
#include "platform/Object.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTheme.h"

namespace game {

namespace {
// A texture that fails to load gives an empty UiTexture, so the caller needs no check.
engine::UiTexture Glyph(const char* path) {
  auto t = engine::Texture::Load(path);
  return t ? engine::UiTexture{t->DeviceId(), t->width(), t->height()} : engine::UiTexture{};
}
}  // namespace

// The height is the parent's less both margins: with a margin of 20 in a parent 700 high, the page
// starts at 20 and is 700 - 40 = 660 high. The width stays fixed because both horizontal anchors
// are 0.5.
void FitPage(engine::UiElement& page, float width, float margin) {
  page.anchorMin = {0.5f, 0};
  page.anchorMax = {0.5f, 1};
  page.pivot = {0.5f, 0};
  page.position = {0, margin};
  page.size = {width, -2 * margin};
}

void BuildPageHeader(engine::UiElement& view, const std::string& title, std::function<void()> onBack) {
  auto* text = view.Add<engine::UiText>("<b>" + title + "</b>");
  text->fontSize = 28;
  text->SetRect({24, 14}, {400, 40});
  auto* back = view.Add<engine::UiButton>("Back");
  back->name = "Back";
  back->SetAnchored({1, 0}, {-20, 12}, {120, 46});
  // The callback is copied into the listener, so it outlives this call. It may be empty, and
  // calling an empty std::function would throw.
  back->onClick.AddListener([onBack] {
    if (onBack) onBack();
  });
}

void BuildTutorialView(engine::UiElement& view, TutorialController& tutorial, std::function<void()> onBack) {
  // onBack is moved from here and must not be used further down.
  BuildPageHeader(view, "How to play", std::move(onBack));

  // The clip on the left, its words on the right; the arrows and the number under both.
  auto* frame = view.Add<engine::UiPanel>();
  frame->name = "Clip";
  frame->raycastTarget = false;
  // As tall as a wide clip at this width needs: a box down to the arrows drew black bands above
  // and below it.
  frame->colour = engine::UiTheme::Default().field;
  frame->anchorMin = {0, 0};
  frame->anchorMax = {0.5f, 0};
  frame->position = {24, 70};
  // The width is half the view less 30, so 370 in a view 800 wide; the height is a fixed 196.
  frame->size = {-30, 196};
  auto* picture = frame->Add<engine::UiImage>();
  picture->name = "Picture";
  picture->colour = {1, 1, 1, 1};
  picture->Stretch(6, 6, 6, 6);
  auto* caption = view.Add<engine::UiText>();
  caption->name = "Caption";
  caption->fontSize = 21;
  caption->anchorMin = {0.5f, 0};
  caption->anchorMax = {1, 1};
  caption->position = {12, 76};
  // Both sizes are reductions: in a view of 800 by 600 the caption gets 400 - 36 = 364 by 600 -
  // 160 = 440.
  caption->size = {-36, -160};

  auto* bar = view.Add<engine::UiElement>();
  bar->raycastTarget = false;
  bar->anchorMin = {0.5f, 1};
  bar->anchorMax = {0.5f, 1};
  bar->pivot = {0.5f, 1};
  bar->position = {0, -16};
  // Three slots of 110 make up the 330: the previous button at 0, the number at 110 and the next
  // button at 220.
  bar->size = {330, 56};
  auto arrowButton = [&](const char* name, const char* glyph, float x) {
    auto* b = bar->Add<engine::UiButton>();
    b->name = name;
    b->SetRect({x, 0}, {110, 56});
    auto* arrow = b->Add<engine::UiImage>();
    arrow->texture = Glyph(glyph);
    // Lets a press on the arrow reach the button beneath it.
    arrow->raycastTarget = false;
    arrow->SetAnchored({0.5f, 0.5f}, {0, 0}, {34, 34});
    // The slot's position decides the direction: 0 goes back, 220 goes forward. Moving the
    // previous button off 0 would make it go forward too.
    b->onClick.AddListener([h = engine::Handle<TutorialController>(&tutorial), next = x > 0] {
      if (TutorialController* t = h.Get()) next ? t->Next() : t->Previous();
    });
    return std::pair{b, arrow};
  };
  auto [prev, prevArrow] = arrowButton("Previous", "Sprites/UI/ArrowLeft", 0);
  auto [next, nextArrow] = arrowButton("Next", "Sprites/UI/ArrowRight", 220);
  auto* number = bar->Add<engine::UiText>("1");
  number->fontSize = 24;
  number->align = engine::TextAlign::Center;
  number->valign = engine::TextVAlign::Middle;
  number->SetRect({110, 0}, {110, 56});

  // The elements are handed over before Restart, so the tutorial begins with all of them in place.
  tutorial.player = picture;
  tutorial.caption = caption;
  tutorial.previewButton = prev;
  tutorial.previewArrow = prevArrow;
  tutorial.nextButton = next;
  tutorial.nextArrow = nextArrow;
  tutorial.tutoNumber = number;
  tutorial.Restart();
}

void BuildLoadingView(engine::UiElement& view, LoadingBarBehaviour& loading, const std::string& title) {
  auto* text = view.Add<engine::UiText>("<b>" + title + "</b>");
  text->name = "Title";
  text->fontSize = 24;
  text->SetRect({24, 16}, {360, 36});
  auto* percent = view.Add<engine::UiText>("0%");
  percent->name = "Percent";
  percent->fontSize = 22;
  percent->align = engine::TextAlign::Right;
  percent->SetAnchored({1, 0}, {-24, 16}, {100, 36});
  auto* track = view.Add<engine::UiPanel>();
  track->raycastTarget = false;
  track->border = false;
  track->colour = engine::UiTheme::Default().track;
  track->cornerRadius = 8;
  track->Stretch(24, 66, 24, 0);
  // Replaces the stretched height with a fixed 28 along the top. The -48 keeps 24 free on each
  // side.
  track->anchorMin = {0, 0};
  track->anchorMax = {1, 0};
  track->size = {-48, 28};
  auto* fill = track->Add<engine::UiPanel>();
  fill->name = "Bar";
  fill->raycastTarget = false;
  fill->border = false;
  fill->colour = engine::UiTheme::Default().accent;
  fill->cornerRadius = 8;
  // 472 is the track's width in a view 520 wide (520 - 48). It appears again as fullWidth below,
  // so the two must change together.
  fill->SetRect({0, 0}, {472, 28});
  loading.bar = fill;
  loading.text = percent;
  loading.fullWidth = 472;
  // Comes last, as the bar, text and full width have to be set first.
  loading.SetProgress(0);
}

}  // namespace game
