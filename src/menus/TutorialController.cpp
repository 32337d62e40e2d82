/*
 * Steps through a fixed list of lessons and plays each one's sheet of frames as a loop. Restart,
 * Next and Previous move currentClip_, call Show and then set the buttons and arrows. Show writes
 * the texts, cuts the sheet into textures and rewinds; after that OnFrame feeds unscaled time to
 * Play, which calls ShowFrame when a new frame is due. The UI pointers may be null, so each is
 * checked before use.
 */
#include "menus/TutorialController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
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
  // ClipCount has to grow with this list: Next stops by that count, extra entries fail to compile,
  // and missing ones become blank lessons at the end.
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
      {"Undo", "Changed your mind? Ctrl+Z (or the arrow at the top right) takes back what you last did, one step at "
               "a time; Ctrl+Y or Ctrl+Shift+Z brings it back. Ctrl+C and Ctrl+V copy and paste the selection.",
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

// With six lessons the last index is 5: a call at 5 does nothing, and a step from 4 to 5 disables
// the button. The previous button is enabled on every step because lesson 0 had disabled it.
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

// An empty sheet gives no frames, which ShowFrame later turns into a hidden player.
std::vector<engine::Image> TutorialController::CutSheet(const engine::Image& sheet) {
  std::vector<engine::Image> out;
  if (sheet.empty()) return out;
  if (sheet.width < FrameWidth || sheet.height < FrameHeight) {
    out.push_back(sheet);
    return out;
  }
  const size_t row = static_cast<size_t>(FrameWidth) * 4;
  // A 500 by 300 sheet gives four frames, at left 0 and 240 and top 0 and 135; the remaining 20
  // columns and 30 rows are dropped.
  for (int top = 0; top + FrameHeight <= sheet.height; top += FrameHeight)
    for (int left = 0; left + FrameWidth <= sheet.width; left += FrameWidth) {
      engine::Image f{FrameWidth, FrameHeight, std::vector<uint8_t>(row * FrameHeight)};
      // Copied row by row, 240 * 4 = 960 bytes each, since a row of the sheet can be wider than a
      // row of the frame.
      for (int y = 0; y < FrameHeight; ++y) std::memcpy(&f.rgba[y * row], sheet.PixelBytes(left, top + y), row);
      out.push_back(std::move(f));
    }
  return out;
}

void TutorialController::Show() {
  const TutorialClip& clip = Clips()[static_cast<size_t>(currentClip_)];
  if (tutoNumber) tutoNumber->text = std::to_string(currentClip_ + 1);
  if (caption) caption->text = "<b>" + clip.title + "</b>\n" + clip.text;
  // frame_ must go back to 0 along with the old frames: ShowFrame uses it as an index without a
  // range check, and the next clip may have fewer.
  frames_.clear();
  frame_ = 0;
  clock_ = 0;
  if (!player) return;
  // Read straight from the file, not through the texture cache: the sheet is dropped as soon as
  // it is cut, and the frames go with the next clip.
  engine::Image sheet;
  std::string why;
  if (auto file = engine::Resources::Resolve(clip.picture, ".png")) {
    if (!engine::Image::LoadPng(*file, sheet, &why))
      engine::Log::Warning("Tutorial clip " + clip.picture + " is unreadable: " + why);
  }
  for (engine::Image& f : CutSheet(sheet))
    frames_.push_back(std::make_shared<engine::Texture>(std::move(f), true, clip.picture));
  ShowFrame();
}

void TutorialController::ShowFrame() {
  if (!player) return;
  // A clip without its frames shows the caption alone.
  const engine::Texture* t = frames_.empty() ? nullptr : frames_[static_cast<size_t>(frame_)].get();
  // The player gets only the device id and size; frames_ keeps the texture itself alive while it
  // is shown.
  player->texture = t ? engine::UiTexture{t->DeviceId(), t->width(), t->height()} : engine::UiTexture{};
  player->visible = t != nullptr;
}

// A frame lasts 0.125 s. If the clock reaches 0.35, two frames are due and 0.1 is carried over, so
// slow frames skip ahead without losing time; with four frames, frame 3 then wraps to 1. A still
// never advances, and the negated test also turns away NaN.
void TutorialController::Play(float seconds) {
  if (frames_.size() < 2 || !(seconds > 0)) return;
  clock_ += seconds;
  const float step = 1.0f / FramesPerSecond;
  if (clock_ < step) return;
  int advance = static_cast<int>(std::floor(clock_ / step));
  clock_ -= static_cast<float>(advance) * step;
  frame_ = (frame_ + advance) % static_cast<int>(frames_.size());
  ShowFrame();
}

void TutorialController::OnFrame() { Play(time().unscaledDeltaTime); }

}  // namespace game
