/*
 * Checks a paged tutorial: stepping between clips, cutting a sheet picture into frames, and
 * playing those frames by elapsed time. The fixture hands plain widgets to a TutorialController
 * and calls Restart; the tests then drive the controller directly and read the outcome back from
 * the widgets' text, colour, interactable flag and texture. Cutting is tested apart from the
 * fixture, through the static CutSheet and images built in memory.
 */
#include <gtest/gtest.h>

#include "menus/TutorialController.h"
#include "platform/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace engine;
using namespace game;

namespace {

struct Tutorial : ::testing::Test {
  Scene scene;
  UiButton next, previous;
  UiImage nextArrow, previousArrow, player;
  UiText number, caption;
  TutorialController* t = nullptr;
  // The widgets belong to the fixture and are wired in by pointer. Restart comes last, so the
  // first clip is shown only once there are widgets to show it on.
  void SetUp() override {
    t = scene.CreateObject("Tutorial")->AddComponent<TutorialController>();
    t->nextButton = &next;
    t->previewButton = &previous;
    t->nextArrow = &nextArrow;
    t->previewArrow = &previousArrow;
    t->tutoNumber = &number;
    t->caption = &caption;
    t->player = &player;
    t->Restart();
  }
};

TEST_F(Tutorial, StartsAtTheFirstClipWithPreviousDimmed) {
  EXPECT_EQ(t->currentClip(), 0);
  EXPECT_EQ(number.text, "1");
  EXPECT_FALSE(previous.interactable);
  EXPECT_FLOAT_EQ(previousArrow.colour.a, TutorialController::DimAlpha);
  EXPECT_TRUE(next.interactable);
  EXPECT_NE(caption.text.find(TutorialController::Clips()[0].title), std::string::npos);
  t->Previous();  // nothing before the first
  EXPECT_EQ(t->currentClip(), 0);
  EXPECT_EQ(number.text, "1");
}

TEST_F(Tutorial, NextSixTimesStopsAtTheLastClip) {
  for (int press = 1; press <= 6; ++press) {
    t->Next();
    // Clips count from 0 while the label counts from 1, so the fifth and sixth presses both expect
    // clip 5 and label "6".
    int expected = std::min(press, 5);
    EXPECT_EQ(t->currentClip(), expected) << press;
    EXPECT_EQ(number.text, std::to_string(expected + 1)) << press;
    EXPECT_TRUE(previous.interactable);
    EXPECT_FLOAT_EQ(previousArrow.colour.a, 1);
  }
  EXPECT_FALSE(next.interactable);
  EXPECT_FLOAT_EQ(nextArrow.colour.a, TutorialController::DimAlpha);
  EXPECT_NE(caption.text.find(TutorialController::Clips()[5].title), std::string::npos);
}

TEST_F(Tutorial, PreviousFromTheEndComesBackAndReenablesNext) {
  for (int i = 0; i < 5; ++i) t->Next();
  // One step back from clip 5 gives clip 4, labelled 5, and must also undo the dimming of the Next
  // side.
  t->Previous();
  EXPECT_EQ(t->currentClip(), 4);
  EXPECT_EQ(number.text, "5");
  EXPECT_TRUE(next.interactable);
  EXPECT_FLOAT_EQ(nextArrow.colour.a, 1);
  for (int i = 0; i < 4; ++i) t->Previous();
  EXPECT_EQ(t->currentClip(), 0);
  EXPECT_FALSE(previous.interactable);
  EXPECT_FLOAT_EQ(previousArrow.colour.a, TutorialController::DimAlpha);
  t->Restart();  // showing the page again starts over
  EXPECT_EQ(number.text, "1");
}

TEST(TutorialSheet, CutsFramesLeftToRightThenDown) {
  const int fw = TutorialController::FrameWidth, fh = TutorialController::FrameHeight;
  // Two by two cells, each its own grey, and a strip too narrow for a third column.
  Image sheet{2 * fw + 20, 2 * fh + 7, {}};
  sheet.rgba.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      uint8_t* p = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
      // Cells are numbered in reading order: x = fw, y = 0 gives 1 and x = 0, y = fh gives 2. The
      // spare 20 columns and 7 rows get 9, a grey of 180 that no frame may contain.
      int cell = x >= 2 * fw || y >= 2 * fh ? 9 : (y / fh) * 2 + x / fw;
      p[0] = p[1] = p[2] = static_cast<uint8_t>(cell * 20);
      p[3] = 255;
    }
  std::vector<Image> frames = TutorialController::CutSheet(sheet);
  ASSERT_EQ(frames.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(frames[i].width, fw);
    ASSERT_EQ(frames[i].height, fh);
    // Opposite corners catch a cut that is off by even one pixel, since it would read a
    // neighbouring cell's grey.
    for (auto [x, y] : {std::pair{0, 0}, {fw - 1, fh - 1}, {fw / 2, fh / 3}})
      EXPECT_EQ(frames[i].PixelBytes(x, y)[0], i * 20) << "frame " << i << " at " << x << "," << y;
  }

  // Narrower than one frame, so there is no whole cell to cut: the picture must come back
  // unchanged as a single frame. An empty image gives no frames at all.
  Image still{fw / 2, fh, std::vector<uint8_t>(static_cast<size_t>(fw / 2) * fh * 4, 7)};
  frames = TutorialController::CutSheet(still);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rgba, still.rgba);
  EXPECT_TRUE(TutorialController::CutSheet(Image{}).empty());
}

TEST_F(Tutorial, EveryClipIsAMovingClip) {
  for (int clip = 0; clip < TutorialController::ClipCount; ++clip) {
    // Checked before Next, so the clip that Restart put up is covered too.
    EXPECT_EQ(t->frameCount(), 16) << TutorialController::Clips()[clip].picture;
    EXPECT_TRUE(player.visible);
    t->Next();
  }
}

TEST_F(Tutorial, PlaysOnItsOwnClockAndLoops) {
  ASSERT_GT(t->frameCount(), 2);
  const int n = t->frameCount();
  const float step = 1.0f / TutorialController::FramesPerSecond;
  struct Case {
    float seconds;
    int frame;
  };
  // The cases run in order on one controller, each starting from the time the last one left. 0.8 +
  // 0.3 steps make 1.1, so frame 1 with a tenth carried over, and three more make 4.1, frame 4.
  // That tenth also keeps the whole-step cases off a frame boundary, where float rounding could
  // tip them.
  const Case cases[] = {
      {step * 0.8f, 0},               // not yet a whole frame
      {step * 0.3f, 1},               // the rest carries over
      {step * 3, 4},                  // a long frame skips ahead
      {-1, 4},                        // time running backwards changes nothing
      {step * static_cast<float>(n), 4},  // a whole loop comes back to the same frame
      {step * static_cast<float>(n - 4), 0},  // and the end wraps to the start
  };
  for (const Case& c : cases) {
    UiTexture before = player.texture;
    int was = t->frame();
    t->Play(c.seconds);
    EXPECT_EQ(t->frame(), c.frame) << c.seconds;
    EXPECT_EQ(player.texture.id != before.id, c.frame != was) << "the picture follows the frame, " << c.seconds;
  }
  // The last case ended on frame 0, so play must move on first or the reset by Next would not
  // show.
  t->Play(step * 2);
  t->Next();
  EXPECT_EQ(t->frame(), 0) << "a new clip starts at its first frame";
}

}  // namespace
