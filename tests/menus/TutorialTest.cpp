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

}  // namespace
