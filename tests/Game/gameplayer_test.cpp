// The player slots: statistics and levels under free play's scoring, the
// report, the player list and the players' neighbourhood.
#include "Game/gameplayer.h"

#include <gtest/gtest.h>

#include "Game/freeplayservices.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/narrow.h"

namespace {

// Every statistic weighs 10; leaving level n needs 10 n + 10 points.
int Weight(int) { return 10; }
double Threshold(int level) { return 10.0 * level + 10.0; }

// Scoring comes in by pointer, and a null one stands for play outside free play: the call returns
// false before it counts or scores, so both the statistic and the score stay 0.
TEST(GamePlayer, NothingCountsWithoutFreePlay) {
  GamePlayer player;
  EXPECT_FALSE(player.AddCommandStatistic(ECS_TREAT, nullptr, nullptr));
  EXPECT_EQ(player.GetStatistic(ECS_TREAT), 0);
  EXPECT_EQ(player.GetScore(), 0.0);
}

TEST(GamePlayer, OneLevelAtMostPerStatistic) {
  GamePlayer::Scoring scoring;
  // Weight 25 puts the scores at 25, 50 and 75. The thresholds are 25 on level 0 and 30 on later
  // levels, so the first score ties, the second passes both and the third passes 30.
  scoring.weight = [](int) { return 25; };
  scoring.threshold = [](int level) { return level == 0 ? 25.0 : 30.0; };
  GamePlayer player;
  bool up = false;
  // 25 equals the first threshold: the level stays.
  player.AddCommandStatistic(ECS_EXTINGUISH, &scoring, &up);
  EXPECT_FALSE(up);
  EXPECT_EQ(player.GetLevel(), 0);
  // 50 passes both thresholds, but one level comes per statistic.
  player.AddCommandStatistic(ECS_EXTINGUISH, &scoring, &up);
  EXPECT_TRUE(up);
  EXPECT_EQ(player.GetLevel(), 1);
  // A different statistic adds to the same score: 75 is above the 30 of level 1, so the level
  // still owed from the last call arrives now, while the two counts stay apart.
  player.AddCommandStatistic(ECS_COOL, &scoring, &up);
  EXPECT_EQ(player.GetLevel(), 2);
  EXPECT_EQ(player.GetStatistic(ECS_EXTINGUISH), 2);
  EXPECT_EQ(player.GetStatistic(ECS_COOL), 1);
  EXPECT_DOUBLE_EQ(player.GetScore(), 75.0);
}

// A threshold of 0 lets each scored statistic raise the level, so 21 of the 30 calls reach the
// cap. The other nine still count and score, which gives 30 times 10 points. The null last
// argument shows that a caller need not ask about the level.
TEST(GamePlayer, TwentyOneLevelsAtMostWhileTheScoreGoesOn) {
  GamePlayer::Scoring scoring;
  scoring.weight = Weight;
  scoring.threshold = [](int) { return 0.0; };
  GamePlayer player;
  for (int i = 0; i < 30; ++i) player.AddCommandStatistic(ECS_AGILITY, &scoring, nullptr);
  EXPECT_EQ(player.GetLevel(), 21);
  EXPECT_EQ(player.GetStatistic(ECS_AGILITY), 30);
  EXPECT_DOUBLE_EQ(player.GetScore(), 300.0);
}

TEST(GamePlayer, ClearingTheSlotClearsNameScoreAndStatistics) {
  GamePlayer::Scoring scoring;
  scoring.weight = Weight;
  scoring.threshold = Threshold;
  GamePlayer player;
  player.SetOccupied(true);
  player.SetName(BLWString(u"Ann"));
  player.SetReady();
  player.AddCommandStatistic(ECS_REPAIR, &scoring, nullptr);
  // Giving up the slot does the whole wipe. Name, readiness, score and statistic were all set
  // above, so a field left behind would carry over to the slot's next player and fail here.
  player.SetOccupied(false);
  EXPECT_FALSE(player.IsOccupied());
  EXPECT_TRUE(player.GetName().IsEmpty());
  EXPECT_FALSE(player.IsReady());
  EXPECT_EQ(player.GetScore(), 0.0);
  EXPECT_EQ(player.GetStatistic(ECS_REPAIR), 0);
}

class GamePlayersTest : public GameFixture {
 protected:
  void TearDown() override {
    // The services are global and would outlive the test, so empty ones replace them before the
    // base fixture cleans up.
    SetFreeplayServices(FreeplayServices());
    GameFixture::TearDown();
  }
  void Occupy(int slot, const char16_t* name) {
    gGame->GetPlayer(slot).SetOccupied(true);
    gGame->SetPlayerName(slot, BLWString(name));
  }
};

TEST_F(GamePlayersTest, TheGameCountsStatisticsOnlyInFreePlay) {
  FreeplayServices freeplay;
  freeplay.scoreWeight = Weight;
  freeplay.levelThreshold = Threshold;
  SetFreeplayServices(freeplay);
  gGame->AddCommandStatistic(0, ECS_TREAT);
  // The services are already set here, so it is the game's free play flag that holds the count at
  // 0. The two calls after SetFreeplay score 10 and 20; 10 only ties the first threshold, 20
  // passes it, hence level 1.
  EXPECT_EQ(gGame->GetPlayer(0).GetStatistic(ECS_TREAT), 0);
  gGame->SetFreeplay(true, 0);
  gGame->AddCommandStatistic(0, ECS_TREAT);
  gGame->AddCommandStatistic(0, ECS_TREAT);
  EXPECT_EQ(gGame->GetPlayer(0).GetStatistic(ECS_TREAT), 2);
  EXPECT_EQ(gGame->GetPlayer(0).GetLevel(), 1);
  gGame->AddCommandStatistic(7, ECS_TREAT);  // no such player: refused
  EXPECT_TRUE(console.Mentions("There is no player slot 7"));
}

TEST_F(GamePlayersTest, TheReportListsEveryStatistic) {
  Occupy(0, u"Host");
  Occupy(2, u"Guest");
  VI3::Game::ShowScoresCommand(BLString(""));
  EXPECT_TRUE(console.Printed("Player: Host"));
  EXPECT_TRUE(console.Printed("Player: Guest"));
  EXPECT_TRUE(console.Printed("Score: 0 Stars: 0"));
  EXPECT_TRUE(console.Printed("ECS_AGILITY 0"));
  EXPECT_TRUE(console.Printed("ECS_CIVIL_DESTROYED 0"));
  // Without a game the command still succeeds.
  delete gGame;
  // The command is static and has no game handed to it, so the pointer must be null after the
  // delete or a freed game could be read.
  gGame = nullptr;
  EXPECT_TRUE(VI3::Game::ShowScoresCommand(BLString("")));
}

TEST_F(GamePlayersTest, PlayerListAndReadiness) {
  gGame->SetPlayerName(0, BLWString(u"Host"));
  EXPECT_EQ(Narrow(gGame->GetPlayerList(false)), "Host");
  Occupy(1, u"");
  Occupy(3, u"Cleo");
  EXPECT_EQ(Narrow(gGame->GetPlayerList(false)), "Host, Cleo") << "a client without a name is left out";
  const BLWString highlighted = gGame->GetPlayerList(true);
  // The highlight encloses the name: the mark at index 0, the four letters of "Host" at 1 to 4,
  // the closing character at 5.
  EXPECT_EQ(highlighted[0], u'\u00a7');
  EXPECT_EQ(highlighted[5], char16_t(27));
  EXPECT_EQ(gGame->GetNumPlayers(), 2);
  EXPECT_FALSE(gGame->AllPlayersReady()) << "slot 1 has no name";
  gGame->SetPlayerName(1, BLWString(u"Bob"));
  gGame->SetPlayerReady(1);
  EXPECT_FALSE(gGame->AllPlayersReady());
  // Slot 0 is not set ready in this test, yet readiness turns true once slots 1 and 3 have both a
  // name and their flag.
  gGame->SetPlayerReady(3);
  EXPECT_TRUE(gGame->AllPlayersReady());
  EXPECT_TRUE(gGame->IsPlayerNameTaken(BLWString(u"Bob")));
  EXPECT_FALSE(gGame->IsPlayerNameTaken(BLWString(u"bob"))) << "names are compared exactly";
  EXPECT_EQ(gGame->NextOccupiedPlayer(1), 3);
  // The search wraps past the last slot and skips slot 0, which got a name here but no Occupy.
  // With no slot occupied, as after the reset below, it returns the slot it was given.
  EXPECT_EQ(gGame->NextOccupiedPlayer(3), 1);
  gGame->ResetPlayers();
  EXPECT_EQ(gGame->NextOccupiedPlayer(2), 2);
}

TEST_F(GamePlayersTest, NearAPlayerMeansWithinFourThousandInXAndY) {
  Occupy(1, u"Ann");
  gGame->SetPlayerViewPosition(1, VisVector_cl(1000.0f, 1000.0f, 0.0f));
  // Both axes differ by exactly 4000, which still counts, and the height of 900 is ignored. The
  // straight distance is about 5657, so the area is a square and not a circle. One unit more in x,
  // 5001, is outside.
  EXPECT_TRUE(gGame->IsNearAnyPlayer(VisVector_cl(5000.0f, -3000.0f, 900.0f)));
  EXPECT_FALSE(gGame->IsNearAnyPlayer(VisVector_cl(5001.0f, 1000.0f, 0.0f)));
  EXPECT_TRUE(gGame->IsPlayerViewPositionRecent(1));
  Advance(1000);
  EXPECT_FALSE(gGame->IsPlayerViewPositionRecent(1));
}

}  // namespace
