// The multiplayer alarm window: the two views, a window the player opened himself kept open, the
// countdown of the turn (kept while the time is reset upwards until the window shows anew) and
// the players' list with the holder in red and unused rows hidden.
#include "Gui/cvi3mpalarm.h"

#include <gtest/gtest.h>

#include "Game/mpscreens.h"
#include "Game/screenservices.h"
#include "Gui/mpscreenservices.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"

namespace {

class MPAlarmTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    saved = GetScreenServices();
    ScreenServices services = saved;
    FillMultiplayerScreenServices(services);
    SetScreenServices(services);
  }
  void TearDown() override {
    SetScreenServices(saved);
    IngameTest::TearDown();
  }
  ScreenServices saved;
  CVi3MPAlarm* Alarm() { return ingame::MPAlarm(); }
  void Press(const char* id) { Alarm()->OnEvent(UIButtonEvent(Alarm()->FindElementById(id)->AsElement(), 0)); }
  bool Sleeping(const char* id) { return Alarm()->FindElementById(id)->AsElement()->IsSleeping(); }
};

TEST_F(MPAlarmTest, TheViewsSwitchAndAWindowOpenedByThePlayerStaysOpen) {
  CVi3MPAlarm* alarm = Alarm();
  ASSERT_NE(alarm, nullptr);
  EXPECT_FALSE(alarm->IsVisible());
  EXPECT_FALSE(alarm->IsAlarmView());
  screens::ShowMPAlarm(60.0f);
  EXPECT_TRUE(alarm->IsAlarmView());
  EXPECT_TRUE(screens::IsMPAlarmShown());
  Frames(15);
  EXPECT_TRUE(alarm->IsVisible());
  EXPECT_FALSE(Sleeping("boxMPAlarm"));
  EXPECT_TRUE(Sleeping("boxMP"));
  EXPECT_FALSE(Sleeping("btnClose"));
  screens::HideMPAlarm();
  EXPECT_FALSE(alarm->IsAlarmView());
  EXPECT_FALSE(alarm->IsVisible());
  EXPECT_TRUE(Sleeping("boxMPAlarm"));
  EXPECT_FALSE(Sleeping("boxMP"));
  // Opened by the player: the turn passing on leaves it open.
  Press("btnOpen");
  EXPECT_TRUE(alarm->IsPinnedOpen());
  screens::ShowMPAlarm(60.0f);
  screens::HideMPAlarm();
  Frames(15);
  EXPECT_TRUE(alarm->IsVisible());
  Press("btnClose");
  EXPECT_FALSE(alarm->IsPinnedOpen());
  EXPECT_FALSE(alarm->IsVisible());
}

TEST_F(MPAlarmTest, TheCountdownShowsTheTurnsTimeLeft) {
  CVi3MPAlarm* alarm = Alarm();
  ASSERT_NE(alarm, nullptr);
  gGame->SetGameMode(VI3::Game::kHostMatch);
  gGame->GetPlayer(0).SetOccupied(true);
  gGame->SetActivePlayer(0);
  alarm->ShowAlarm();
  Frames(15);
  EXPECT_EQ(Narrow(alarm->GetCountdown()->GetText()), "01m : 00s");
  gGame->UpdateTurn();
  Frames(250);  // 5 s
  gGame->UpdateTurn();
  Frame();
  EXPECT_EQ(Narrow(alarm->GetCountdown()->GetText()), "00m : 55s");
  // Reset upwards: the text keeps its value until the window shows anew.
  gGame->SetActivePlayer(0);
  Frames(5);
  EXPECT_EQ(Narrow(alarm->GetCountdown()->GetText()), "00m : 55s");
  alarm->ShowAnimated();
  Frame();
  EXPECT_EQ(Narrow(alarm->GetCountdown()->GetText()), "01m : 00s");
}

TEST_F(MPAlarmTest, ThePlayersListShowsTheHolderInRedAndHidesUnusedRows) {
  CVi3MPAlarm* alarm = Alarm();
  ASSERT_NE(alarm, nullptr);
  const char16_t* names[3] = {u"Anna", u"Ben", u"Cleo"};
  for (int i = 0; i < 3; ++i) {
    gGame->GetPlayer(i).SetOccupied(true);
    gGame->GetPlayer(i).SetName(BLWString(names[i]));
  }
  gGame->SetActivePlayer(1);
  Press("btnOpen");
  Frames(60);
  EXPECT_EQ(Narrow(alarm->GetPlayerText(0)->GetText()), "Anna");
  EXPECT_EQ(Narrow(alarm->GetPlayerText(1)->GetText()), "Ben");
  EXPECT_TRUE(alarm->GetPlayerText(1)->GetColour() == Colour(static_cast<uint8_t>(255), 0, 0, 255));
  EXPECT_TRUE(alarm->GetPlayerText(0)->GetColour() == Colour(static_cast<uint8_t>(255), 255, 255, 255));
  EXPECT_FALSE(alarm->GetPlayerText(2)->IsSleeping());
  EXPECT_TRUE(alarm->GetPlayerText(3)->IsSleeping());
}

}  // namespace
