#pragma once
// The tutorial page: six short lessons stepped through with next and previous. The page starts
// at the first lesson each time it is shown; each end disables its own button and dims its arrow.
// Each lesson is a short clip the game rendered of itself (tools/tutorial/make_clips.py): one
// sheet of frames, left to right and top to bottom, played in a loop on the page's own clock,
// so it moves while the game behind the pause menu stands still.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/render/Image.h"

namespace engine {
class Texture;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

struct TutorialClip {
  std::string title, text;
  std::string picture;  // resource path of the clip's sheet of frames
};

class TutorialController : public engine::Component {
  SANDBOX_COMPONENT(TutorialController)
 public:
  static constexpr int ClipCount = 6;
  static constexpr float DimAlpha = 100.0f / 255.0f;
  // One frame of a clip's sheet, and how fast the frames follow each other.
  static constexpr int FrameWidth = 240, FrameHeight = 135;
  static constexpr float FramesPerSecond = 8;
  static const std::array<TutorialClip, ClipCount>& Clips();

  engine::UiImage* player = nullptr;  // shows the clip
  engine::UiText* caption = nullptr;
  engine::UiButton* nextButton = nullptr;
  engine::UiButton* previewButton = nullptr;  // "previous"
  engine::UiImage* nextArrow = nullptr;
  engine::UiImage* previewArrow = nullptr;
  engine::UiText* tutoNumber = nullptr;

  void OnEnable() override { Restart(); }
  void OnFrame() override;
  // What showing the page does: back to the first clip.
  void Restart();
  void Next();
  void Previous();
  int currentClip() const { return currentClip_; }

  // Moves the clip on by that many seconds, wrapping at its end.
  void Play(float seconds);
  int frame() const { return frame_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }

  // The frames of a sheet, in playing order; cells cut off by the sheet's edge are left out. A
  // sheet smaller than one frame is a still: itself, once.
  static std::vector<engine::Image> CutSheet(const engine::Image& sheet);

 private:
  void Show();
  void ShowFrame();
  int currentClip_ = 0;
  std::vector<std::shared_ptr<engine::Texture>> frames_;  // the shown clip's only
  int frame_ = 0;
  float clock_ = 0;
};

}  // namespace game
