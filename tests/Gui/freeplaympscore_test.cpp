// The multiplayer score screen: the players ranked by score (50, 80, 80 in slots 0, 1, 2 give
// slots 1, 2, 0), their stars at 250 points a star, the background of the number of players,
// no stars while free play gives no points per star, and Continue on to the high scores.
#include "Gui/cvi3freeplaympscore.h"

#include <gtest/gtest.h>

#include "Gui/frontcontroller.h"
#include "gfx/vbitmap.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// At file scope so that the lambdas below can reach the counter and the score without a capture.
int sMPScoreContinued = 0;
int sMPScoreWeight = 0;

class FreeplayMPScoreTest : public IngameTest {
 protected:
  // A fatal failure in the base set-up returns from that function alone, so it is checked here
  // before the screen's functions are set.
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    sMPScoreContinued = 0;
    CVi3FreeplayMPScore::SetPointsPerStarFunction([] { return 250; });
    CVi3FreeplayMPScore::SetContinueFunction([] { ++sMPScoreContinued; });
  }
  // Both functions are set on the class, not on one screen, so they would stay in place for later
  // tests if they were not cleared here.
  void TearDown() override {
    CVi3FreeplayMPScore::SetPointsPerStarFunction(nullptr);
    CVi3FreeplayMPScore::SetContinueFunction(nullptr);
    IngameTest::TearDown();
  }
  // Fills a slot and books one statistic whose weight is the whole score. Each call overwrites
  // sMPScoreWeight, yet the tests expect a separate score for each player, so the weight has to be
  // read inside AddCommandStatistic, before the next call.
  void Player(int slot, const char16_t* name, double score) {
    gGame->GetPlayer(slot).SetOccupied(true);
    gGame->GetPlayer(slot).SetName(BLWString(name));
    // The score as free play's statistics give it.
    sMPScoreWeight = static_cast<int>(score);
    GamePlayer::Scoring scoring;
    scoring.weight = [](int) { return sMPScoreWeight; };
    gGame->GetPlayer(slot).AddCommandStatistic(0, &scoring, nullptr);
  }
  // Counts the stars that are awake in a row; an empty star pointer counts as not shown.
  int Stars(int row) {
    int shown = 0;
    for (UIStaticBitmap* star : GetFreeplayMPScore().GetRow(row).star)
      if (star != nullptr && !star->IsSleeping()) ++shown;
    return shown;
  }
};

TEST_F(FreeplayMPScoreTest, PlayersAreRankedByScoreWithTheirStars) {
  CVi3FreeplayMPScore& screen = GetFreeplayMPScore();
  ASSERT_TRUE(screen.IsOpen());
  EXPECT_TRUE(screen.IsSleeping());
  // At 250 points a star, 1250 gives exactly 5, 1199 gives 4 with 199 left over, and 50 gives
  // none.
  Player(0, u"Anna", 50);
  Player(1, u"Ben", 1250);
  Player(2, u"Cleo", 1199);
  screen.Show();
  EXPECT_FALSE(screen.IsSleeping());
  const char* names[3] = {"Ben", "Cleo", "Anna"};
  const int stars[3] = {5, 4, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Narrow(screen.GetRow(i).rank->GetText()), std::to_string(i + 1));
    EXPECT_EQ(Narrow(screen.GetRow(i).name->GetText()), names[i]);
    EXPECT_EQ(Stars(i), stars[i]) << names[i];
  }
  // The row's stars text holds the score itself, not the number of stars.
  EXPECT_EQ(Narrow(screen.GetRow(1).stars->GetText()), "1199");
  EXPECT_TRUE(screen.GetRow(3).box->IsSleeping());
  ASSERT_NE(screen.GetBackground()->GetBitmap(), nullptr);
  EXPECT_NE(Narrow(screen.GetBackground()->GetBitmap()->GetName()).find("background_mp_3.dds"), std::string::npos);
  screen.OnEvent(UIButtonEvent(screen.FindElementById("btnContinue"), 0));
  EXPECT_TRUE(screen.IsSleeping());
  EXPECT_EQ(sMPScoreContinued, 1);
}

TEST_F(FreeplayMPScoreTest, EqualScoresKeepTheLowerSlotFirstAndNoPointsPerStarGiveNoStars) {
  // Takes away the function that SetUp installed, so the screen has no points per star to divide
  // by.
  CVi3FreeplayMPScore::SetPointsPerStarFunction(nullptr);
  Player(0, u"Anna", 50);
  Player(1, u"Ben", 80);
  Player(2, u"Cleo", 80);
  CVi3FreeplayMPScore& screen = GetFreeplayMPScore();
  screen.Show();
  EXPECT_EQ(Narrow(screen.GetRow(0).name->GetText()), "Ben");
  EXPECT_EQ(Narrow(screen.GetRow(1).name->GetText()), "Cleo");
  EXPECT_EQ(Narrow(screen.GetRow(2).name->GetText()), "Anna");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Stars(i), 0);
  EXPECT_NE(console.All().find("points per star"), std::string::npos);
}

}  // namespace
