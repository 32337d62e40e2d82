#pragma once
// The tutorial page: six short lessons stepped through with next and previous. The page starts
// at the first lesson each time it is shown; each end disables its own button and dims its arrow.
#include <array>
#include <string>

#include "platform/ComponentClass.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

struct TutorialClip {
  std::string title, text;
  std::string picture;  // sprite resource path; the clip's still until the clips are recorded
};

class TutorialController : public engine::Component {
  SANDBOX_COMPONENT(TutorialController)
 public:
  static constexpr int ClipCount = 6;
  static constexpr float DimAlpha = 100.0f / 255.0f;
  static const std::array<TutorialClip, ClipCount>& Clips();

  engine::UiImage* player = nullptr;  // shows the clip
  engine::UiText* caption = nullptr;
  engine::UiButton* nextButton = nullptr;
  engine::UiButton* previewButton = nullptr;  // "previous"
  engine::UiImage* nextArrow = nullptr;
  engine::UiImage* previewArrow = nullptr;
  engine::UiText* tutoNumber = nullptr;

  void OnEnable() override { Restart(); }
  // What showing the page does: back to the first clip.
  void Restart();
  void Next();
  void Previous();
  int currentClip() const { return currentClip_; }

 private:
  void Show();
  int currentClip_ = 0;
};

}  // namespace game
