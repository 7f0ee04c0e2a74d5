// The game speed, help-text and supervisor windows on the simulated clock.
#include <gtest/gtest.h>

#include "Gui/cvi3gamespeedwindow.h"
#include "Gui/cvi3helptextwindow.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mpalarm.h"
#include "Gui/cvi3supervisor.h"
#include "Gui/frontcontroller.h"
#include "gfx/vvideotexture.h"
#include "gfx/vbitmap.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"

namespace {

class SmallWindowsTest : public IngameTest {
 protected:
  std::string Icon(CVi3GameSpeedWindow* w) {
    VBitmap* b = w->GetIcon()->GetBitmap();
    return b != nullptr ? Narrow(b->GetName()) : "";
  }
};

TEST_F(SmallWindowsTest, TheSpeedWindowFadesBetweenSpeedsAndClosesAtSpeedOne) {
  CVi3GameSpeedWindow* speed = ingame::GameSpeedWindow();
  ASSERT_NE(speed, nullptr);
  EXPECT_FALSE(speed->IsVisible());
  cvar::z4_gamespeed().SetFloat(2.0f);
  speed->Refresh();
  EXPECT_TRUE(speed->IsVisible());
  EXPECT_NE(Icon(speed).find("speed1.dds"), std::string::npos) << Icon(speed);
  EXPECT_FLOAT_EQ(speed->GetCloseTimer(), 0.0f);
  // The navigator's buttons follow.
  EXPECT_TRUE(ingame::Navigator()->GetSpeedButton(2)->IsChecked());
  Frames(10);
  // 2 to 1: fades out over 0.1 s, then in with speed0.dds, and out by itself after 10 s.
  cvar::z4_gamespeed().SetFloat(1.0f);
  speed->Refresh();
  EXPECT_FALSE(speed->IsVisible());
  Frames(6);
  EXPECT_TRUE(speed->IsVisible());
  EXPECT_NE(Icon(speed).find("speed0.dds"), std::string::npos) << Icon(speed);
  Frames(495);  // 9.9 s
  EXPECT_TRUE(speed->IsVisible());
  Frames(10);
  EXPECT_FALSE(speed->IsVisible());
  // Below 1 closes it; an unchanged level does nothing.
  cvar::z4_gamespeed().SetFloat(3.0f);
  speed->Refresh();
  Frames(10);
  ASSERT_TRUE(speed->IsVisible());
  speed->Refresh();
  EXPECT_TRUE(speed->IsVisible());
  cvar::z4_gamespeed().SetFloat(0.001f);
  speed->ShowSpeed();
  EXPECT_FALSE(speed->IsVisible());
}

TEST_F(SmallWindowsTest, TheHelpTextWindowShowsClosesAndSwapsTexts) {
  CVi3HelptextWindow* help = ingame::HelptextWindow();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->GetText(), nullptr);
  help->ShowHelpText(BLWString(u"ID_HELP_ONE"), 0.0f);
  EXPECT_TRUE(help->IsVisible());
  EXPECT_EQ(Narrow(help->GetText()->GetTextID()), "ID_HELP_ONE");
  EXPECT_FLOAT_EQ(help->GetCloseTime(), 0.0f);
  Frames(100);
  EXPECT_TRUE(help->IsVisible());
  // A second text: out, then in with it.
  help->ShowHelpText(BLWString(u"ID_HELP_TWO"), 0.0f);
  EXPECT_FALSE(help->IsVisible());
  Frames(30);
  EXPECT_TRUE(help->IsVisible());
  EXPECT_EQ(Narrow(help->GetText()->GetTextID()), "ID_HELP_TWO");
  // The same text again leaves the window hidden.
  Frames(30);
  help->ShowHelpText(BLWString(u"ID_HELP_TWO"), 0.0f);
  Frames(30);
  EXPECT_FALSE(help->IsVisible());
  // A time of the game closes it.
  help->ShowHelpText(BLWString(u"ID_HELP_THREE"), 2.0f);
  Frames(30);
  ASSERT_TRUE(help->IsVisible());
  for (int i = 0; i < 30; ++i) gGame->GetClock().Step(0.05f, 0.0f);
  Frame();
  EXPECT_TRUE(help->IsVisible());
  for (int i = 0; i < 15; ++i) gGame->GetClock().Step(0.05f, 0.0f);
  Frame();
  EXPECT_FALSE(help->IsVisible());
}

TEST_F(SmallWindowsTest, TheSupervisorSlidesInAndOutWithoutAVideo) {
  CVi3Supervisor* supervisor = ingame::Supervisor();
  ASSERT_NE(supervisor, nullptr);
  EXPECT_FALSE(supervisor->IsVisible());
  EXPECT_FLOAT_EQ(supervisor->GetX(), 1024.0f);
  EXPECT_FALSE(supervisor->HasVideo());
  supervisor->ShowAnimated();
  EXPECT_TRUE(supervisor->HasVideo());  // a transition runs
  Frame();
  // No video stored: the next update slides it out again.
  Frames(40);
  EXPECT_FALSE(supervisor->IsVisible());
  EXPECT_FLOAT_EQ(supervisor->GetX(), 1024.0f);
  EXPECT_FALSE(supervisor->HasVideo());
}

// In a multiplayer game the supervisor window takes the alarm window's place at once and leaves
// it at once while the alarm window is up again; alone it slides.
TEST_F(SmallWindowsTest, InAMultiplayerGameTheSupervisorTakesTheAlarmWindowsPlaceWithoutSliding) {
  CVi3Supervisor* supervisor = ingame::Supervisor();
  CVi3MPAlarm* alarm = ingame::MPAlarm();
  ASSERT_NE(supervisor, nullptr);
  ASSERT_NE(alarm, nullptr);
  gGame->SetGameMode(1);
  alarm->ShowAnimated();
  alarm->FinishShow();
  ASSERT_TRUE(alarm->IsVisible());
  supervisor->ShowAnimated();
  EXPECT_TRUE(supervisor->IsVisible());
  EXPECT_FALSE(supervisor->IsAnimating());
  EXPECT_FLOAT_EQ(supervisor->GetX(), 808.0f);
  EXPECT_FALSE(alarm->IsVisible());
  // The alarm window up again: the supervisor window goes at once.
  alarm->ShowAnimated();
  alarm->FinishShow();
  supervisor->HideAnimated();
  EXPECT_FALSE(supervisor->IsVisible());
  EXPECT_FALSE(supervisor->IsAnimating());
  EXPECT_FLOAT_EQ(supervisor->GetX(), 1024.0f);
  // Without the alarm window it slides in.
  alarm->FinishHide();
  supervisor->ShowAnimated();
  EXPECT_TRUE(supervisor->IsAnimating());
  supervisor->FinishHide();
  gGame->SetGameMode(0);
}

// The main menu pauses the supervisor's video while it is open and lets it run again on closing
// while the in-game page is hidden.
TEST_F(SmallWindowsTest, TheMainMenuPausesTheSupervisorsVideo) {
  CVi3Supervisor* supervisor = ingame::Supervisor();
  ASSERT_NE(supervisor, nullptr);
  ASSERT_TRUE(CreateMainMenu());
  VVideoTexture video;
  supervisor->ShowVideo(&video);
  ASSERT_TRUE(supervisor->HasVideo());
  HideIngameGui();
  gMainMenu->OpenAndShow();
  EXPECT_TRUE(video.IsPaused());
  gMainMenu->Close();
  EXPECT_FALSE(video.IsPaused());
  ResumeIngameGui();
  supervisor->StopVideo();
  DestroyMainMenu();
}

}  // namespace
