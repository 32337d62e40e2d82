#include "menus/TutorialController.h"

#include "platform/Resources.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(TutorialController)
void TutorialController::Describe(engine::ClassBuilder<TutorialController>& c) {
  c.MemberVia<int>(
      "currentClip", [](const TutorialController& t) { return t.currentClip_; },
      [](TutorialController& t) -> int& { return t.currentClip_; }, engine::kMemberNonSerialised);
}

const std::array<TutorialClip, TutorialController::ClipCount>& TutorialController::Clips() {
  static const std::array<TutorialClip, ClipCount> clips{{
      {"Drag", "Press on a thing and move: it follows your finger. Drag empty space to look around; pinch or scroll to zoom.",
       "Sprites/Tutorial/Drag"},
      {"Catalog", "Pick a category on the left, then drag an item out of the list into the world.",
       "Sprites/Tutorial/Catalog"},
      {"Context menu", "Double tap a thing (or right click it) for what it can do: freeze, delete, activate and more.",
       "Sprites/Tutorial/ContextMenu"},
      {"Wiring", "Choose a wire tool in the tool bar, press on one thing and release on another to join them.",
       "Sprites/Tutorial/Wiring"},
      {"Save", "Select what you built, open the menu and save it as a contraption: it joins the catalog.",
       "Sprites/Tutorial/Save"},
      {"Undo", "Changed your mind? Undo takes back what you last made, one step at a time.",
       "Sprites/Tutorial/Undo"},
  }};
  return clips;
}

namespace {
void SetAlpha(engine::UiImage* arrow, float alpha) {
  if (arrow) arrow->colour = {1, 1, 1, alpha};
}
}  // namespace

void TutorialController::Restart() {
  currentClip_ = 0;
  Show();
  if (previewButton) previewButton->interactable = false;
  SetAlpha(previewArrow, DimAlpha);
  if (nextButton) nextButton->interactable = true;
  SetAlpha(nextArrow, 1);
}

void TutorialController::Next() {
  if (currentClip_ > ClipCount - 2) return;
  ++currentClip_;
  Show();
  if (previewButton) previewButton->interactable = true;
  SetAlpha(previewArrow, 1);
  if (currentClip_ == ClipCount - 1) {
    if (nextButton) nextButton->interactable = false;
    SetAlpha(nextArrow, DimAlpha);
  }
}

void TutorialController::Previous() {
  if (currentClip_ < 1) return;
  --currentClip_;
  Show();
  if (nextButton) nextButton->interactable = true;
  SetAlpha(nextArrow, 1);
  if (currentClip_ == 0) {
    if (previewButton) previewButton->interactable = false;
    SetAlpha(previewArrow, DimAlpha);
  }
}

void TutorialController::Show() {
  const TutorialClip& clip = Clips()[static_cast<size_t>(currentClip_)];
  if (tutoNumber) tutoNumber->text = std::to_string(currentClip_ + 1);
  if (caption) caption->text = "<b>" + clip.title + "</b>\n" + clip.text;
  if (player) {
    // A clip without its picture yet shows the caption alone.
    auto t = engine::Resources::Resolve(clip.picture, ".png") ? engine::Texture::Load(clip.picture) : nullptr;
    player->texture = t ? engine::UiTexture{t->DeviceId(), t->width(), t->height()} : engine::UiTexture{};
    player->visible = t != nullptr;
  }
}

}  // namespace game
