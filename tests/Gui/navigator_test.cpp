// The navigator: mission texts, pause and speeds with the pause page, departments and their
// browsers, groups, the multiplayer turn, sliding; the in-game page and the popup menu.
#include "Gui/cvi3navigator.h"

#include <gtest/gtest.h>

#include "Gui/cvi3actions.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/cvi3popupmenu.h"
#include "Gui/uivi3blinktext.h"
#include "Gui/uivi3page.h"
#include "app/registrations/gameregistrations.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"

namespace {

// The navigator takes its browser query as a class-wide hook, and the lambdas given to it capture
// nothing, so the unit counts they read must be static.
class NavigatorTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    // A failed ASSERT in the base only leaves the base's SetUp, so without this check the code
    // below would go on with a half-made interface.
    if (HasFatalFailure()) return;
    navigator = ingame::Navigator();
    ASSERT_NE(navigator, nullptr);
    ASSERT_TRUE(navigator->IsLoaded());
  }
  // The difficulty, the counts and the query outlive the fixture object. They are put back here so
  // that a later test in the same process does not start with them.
  void TearDown() override {
    cvar::z4_difficulty().SetInt(0);
    sUnits[0] = sUnits[1] = sUnits[2] = sUnits[3] = 0;
    CVi3Navigator::SetBrowserQuery(CVi3Navigator::BrowserQuery());
    IngameTest::TearDown();
  }
  // Makes the four browsers and answers the navigator's questions about them from sUnits. The
  // buttons do not follow a changed count by themselves, so a test that sets counts calls
  // RefreshDepartmentButtons afterwards.
  void UseBrowsers() {
    MakeBrowsers();
    CVi3Navigator::BrowserQuery query;
    // The navigator asks with a browser pointer, which is matched back to its department number. A
    // browser that is none of the four counts as empty.
    query.unitCount = [](UITransitionDialog* browser) {
      for (int d = 0; d < 4; ++d)
        if (CVi3Navigator::Browser(d) == browser) return sUnits[d];
      return 0;
    };
    // Only department 2 ever reports a new unit, so it is the one button expected to blink.
    query.hasNewUnit = [](UITransitionDialog* browser) { return browser == CVi3Navigator::Browser(2); };
    CVi3Navigator::SetBrowserQuery(query);
  }
  std::string Text(UIStaticText* text) { return Narrow(text->GetText()); }

  CVi3Navigator* navigator = nullptr;
  static int sUnits[4];
};

int NavigatorTest::sUnits[4] = {};

TEST_F(NavigatorTest, TheInGameSetIsMadeInItsOrder) {
  // A reference to the live set, not a copy: the null checks at the end see what DestroyIngameGui
  // did to the pointers.
  IngameWindows& w = GetIngameWindows();
  ASSERT_NE(ingame::Page(), nullptr);
  EXPECT_STREQ(ingame::Page()->GetTypeName(), "UIVi3Page");
  EXPECT_TRUE(ingame::Page()->IsOpen());
  ASSERT_NE(ingame::PopupMenu(), nullptr);
  EXPECT_TRUE(ingame::PopupMenu()->IsLoaded());
  // The popup menu and the pause page are made together with the rest but sleep until they are
  // shown.
  EXPECT_TRUE(ingame::PopupMenu()->IsSleeping());
  EXPECT_TRUE(navigator->IsVisible());
  EXPECT_FLOAT_EQ(navigator->GetY(), 396.0f);
  ASSERT_NE(ingame::CommandPanel(), nullptr);
  EXPECT_TRUE(ingame::CommandPanel()->IsOpen());
  ASSERT_NE(ingame::PausePage(), nullptr);
  EXPECT_TRUE(ingame::PausePage()->IsOpen());
  EXPECT_TRUE(ingame::PausePage()->IsSleeping());
  EXPECT_STREQ(ingame::PausePage()->GetTypeName(), "UIModalDialog");
  // The command panel found its row in the navigator's layout.
  EXPECT_NE(ingame::CommandPanel()->GetCommandButton(49), nullptr);
  EXPECT_NE(ingame::CommandPanel()->GetEquipmentButton(9), nullptr);
  EXPECT_TRUE(navigator->GetCountdownBackground()->IsSleeping());
  EXPECT_EQ(w.page, ingame::Page());
  // A layout error does not stop the loading, it only shows up in the console. One of these
  // phrases is enough to fail, and the whole output is then printed.
  EXPECT_FALSE(console.Mentions("Unknown attribute") || console.Mentions("Invalid node") || console.Mentions("failed"))
      << console.All();
  DestroyIngameGui();
  EXPECT_EQ(w.page, nullptr);
  EXPECT_EQ(w.navigator, nullptr);
  EXPECT_EQ(w.commandPanel, nullptr);
  EXPECT_EQ(w.popupMenu, nullptr);
  EXPECT_EQ(w.pausePage, nullptr);
}

TEST_F(NavigatorTest, MoneyTimeAndCounterTexts) {
  // Thousands are parted by dots and ",-" follows the number: 999 has no dot, 1000 is the first
  // with one, and the minus of -500 does not count as a digit.
  struct Case {
    int money;
    const char* text;
  } const money[] = {{1234567, "1.234.567,-"}, {-500, "-500,-"}, {0, "0,-"}, {999, "999,-"}, {1000, "1.000,-"}};
  for (const Case& c : money) {
    mission->SetMoney(c.money);
    navigator->RefreshTexts();
    EXPECT_EQ(Text(navigator->GetBudgetText()), c.text) << c.money;
  }
  // 20 ticks make a second and 1200 a minute, always rounded down: 19 ticks are still 00:00.
  // Minutes do not roll over into hours, so 100 * 1200 ticks give 100:00.
  struct Time {
    int ticks;
    const char* text;
  } const times[] = {{61 * 1200 + 3 * 20, "61:03"}, {0, "00:00"}, {19, "00:00"}, {20, "00:01"}, {1199, "00:59"},
                     {1200, "01:00"}, {100 * 1200, "100:00"}};
  for (const Time& t : times) EXPECT_EQ(Narrow(CVi3Navigator::FormatMissionTime(t.ticks)), t.text) << t.ticks;
  // The game's step counter, every frame.
  for (int i = 0; i < 60 * 20 + 3 * 20; ++i) gGame->GetClock().Step(0.05f, 0.0f);
  // The loop made 60 * 20 + 3 * 20 = 1260 steps, which are 63 seconds. The frame brings them into
  // the text as 01:03.
  Frame();
  EXPECT_EQ(Text(navigator->GetTimeText()), "01:03");
  // Free play other than the campaign's shows the world clock.
  gGame->SetFreeplay(true, 0);
  // Element 0 is shown as the hour and element 1 as the minute, both padded to two digits.
  gScene->mTime[0] = 7;
  gScene->mTime[1] = 5;
  Frame();
  EXPECT_EQ(Text(navigator->GetTimeText()), "07:05");
  // With 2 as the second argument the same free play shows the mission time again, still at 01:03
  // because the clock was not stepped in between.
  gGame->SetFreeplay(true, 2);
  Frame();
  EXPECT_EQ(Text(navigator->GetTimeText()), "01:03");
  // The game holds only the name of the counter to show, the mission holds its value. Both must be
  // set before a number appears.
  gGame->SetNavigatorCounter("Survivors");
  mission->SetCounter(BLString("Survivors"), 12);
  Frame();
  EXPECT_EQ(Text(navigator->GetCounterText()), "12");
  // A name the mission does not know shows 0 and does not leave the old 12 standing.
  gGame->SetNavigatorCounter("unknown");
  Frame();
  EXPECT_EQ(Text(navigator->GetCounterText()), "0");
}

TEST_F(NavigatorTest, PauseButtonPausesAndSpeedTwoResumes) {
  ClickOn("btnSpeed0");
  EXPECT_TRUE(gGame->IsPaused());
  // A pause sets the speed to 0.001 and not to 0, so a comparison with zero would not recognise
  // it.
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 0.001f);
  EXPECT_TRUE(navigator->GetSpeedButton(0)->IsChecked());
  // The four speed buttons behave as one group: checking one unchecks the others.
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(navigator->GetSpeedButton(i)->IsChecked()) << i;
  CVi3PausePage* pause = ingame::PausePage();
  EXPECT_FALSE(pause->IsSleeping());
  // The hint sleeps in this game; the client match in the next test is the case that wakes it.
  EXPECT_TRUE(pause->GetClickHint()->IsSleeping());
  // Speed 2 resumes first, then sets the speed.
  navigator->SetSpeed(2);
  EXPECT_FALSE(gGame->IsPaused());
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 2.0f);
  EXPECT_TRUE(navigator->GetSpeedButton(2)->IsChecked());
  EXPECT_FALSE(navigator->GetSpeedButton(0)->IsChecked());
  EXPECT_TRUE(pause->IsSleeping());
  // The button's number is the speed itself: 3 sets 3.0 and checks button 3.
  navigator->SetSpeed(3);
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 3.0f);
  EXPECT_TRUE(navigator->GetSpeedButton(3)->IsChecked());
}

TEST_F(NavigatorTest, PausePageClickResumesExceptOnAClient) {
  navigator->PauseGame();
  CVi3PausePage* pause = ingame::PausePage();
  ASSERT_FALSE(pause->IsSleeping());
  // The world stays visible below difficulty 2.
  Frame();
  EXPECT_TRUE(pause->GetPitchBlack()->IsSleeping());
  // The black cover is decided anew in each frame, so a difficulty changed during the pause takes
  // effect with the next Frame.
  cvar::z4_difficulty().SetInt(2);
  Frame();
  EXPECT_FALSE(pause->GetPitchBlack()->IsSleeping());
  cvar::z4_difficulty().SetInt(0);
  Click(500, 200);
  EXPECT_FALSE(gGame->IsPaused());
  EXPECT_TRUE(pause->IsSleeping());
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);

  gGame->SetGameMode(VI3::Game::kClientMatch);
  gGame->Pause(false);
  // The pause was set on the game and not through the navigator, so the page is brought up by hand
  // for the click to land on it.
  pause->Show();
  EXPECT_FALSE(pause->GetClickHint()->IsSleeping());
  // The same click that resumed the game above must now change nothing: the game stays paused and
  // the page stays awake.
  Click(500, 200);
  EXPECT_TRUE(gGame->IsPaused());
  EXPECT_FALSE(pause->IsSleeping());
}

TEST_F(NavigatorTest, AClientsSpeedButtonsDoNothingAndFreePlayDisablesThem) {
  gGame->SetGameMode(VI3::Game::kClientMatch);
  // On a client both the pause (0) and a real speed (3) are ignored, and the speed variable stays
  // at 1.0.
  navigator->SetSpeed(0);
  EXPECT_FALSE(gGame->IsPaused());
  navigator->SetSpeed(3);
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);
  navigator->SetFreeplayTooltips();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(navigator->GetSpeedButton(i)->IsDisabled()) << i;
  // The tooltip is compared as a string id, so the result does not depend on the language.
  EXPECT_EQ(Narrow(navigator->GetCountdownButton()->GetTooltip()), "ID_TOOLTIP_SCORE_FREEPLAY");
  EXPECT_FALSE(navigator->GetCountdownBackground()->IsSleeping());
  // A host keeps its pause button.
  gGame->SetGameMode(VI3::Game::kHostMatch);
  // The game mode is read during the call, so after a change of mode the tooltips have to be set
  // again to update the buttons.
  navigator->SetFreeplayTooltips();
  EXPECT_FALSE(navigator->GetSpeedButton(0)->IsDisabled());
  EXPECT_TRUE(navigator->GetSpeedButton(1)->IsDisabled());
  // A multiplayer game checks the pause button only while paused.
  navigator->RefreshSpeedButtons();
  EXPECT_FALSE(navigator->GetSpeedButton(1)->IsChecked());
  gGame->Pause(true);
  navigator->RefreshSpeedButtons();
  EXPECT_TRUE(navigator->GetSpeedButton(0)->IsChecked());
  gGame->Resume();
  // Undoes all that the free-play call did: it enables all four buttons, changes the tooltips and
  // puts the countdown background back to sleep, though the mode is still that of a host.
  navigator->SetCampaignTooltips();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(navigator->GetSpeedButton(i)->IsDisabled()) << i;
  EXPECT_EQ(Narrow(navigator->GetTimeOfDayButton()->GetTooltip()), "ID_TOOLTIP_TIME_CAMPAIGN");
  EXPECT_TRUE(navigator->GetCountdownBackground()->IsSleeping());
}

TEST_F(NavigatorTest, DepartmentButtonsOpenOneBrowserAndCloseItAgain) {
  UseBrowsers();
  sUnits[0] = 2;
  sUnits[1] = 1;
  // Department 3 keeps its count of 0, which is what disables its button below.
  sUnits[2] = 3;
  navigator->RefreshDepartmentButtons();
  EXPECT_FALSE(navigator->GetDepartmentButton(0)->IsDisabled());
  EXPECT_TRUE(navigator->GetDepartmentButton(3)->IsDisabled());
  // The ambulance lists a new unit: its button blinks.
  EXPECT_TRUE(navigator->GetDepartmentButton(2)->IsBlinking());
  EXPECT_FALSE(navigator->GetDepartmentButton(0)->IsBlinking());

  ClickOn("btnFireDept");
  EXPECT_TRUE(CVi3Navigator::Browser(0)->IsVisible());
  ClickOn("btnAmbulance");
  EXPECT_TRUE(CVi3Navigator::Browser(2)->IsVisible());
  EXPECT_FALSE(CVi3Navigator::Browser(0)->IsVisible());
  // Opening the browser ends the blinking, although the query still reports a new unit for it.
  EXPECT_FALSE(navigator->GetDepartmentButton(2)->IsBlinking());
  // Pressing it again closes it: all four closed.
  ClickOn("btnAmbulance");
  for (int d = 0; d < 4; ++d) EXPECT_FALSE(CVi3Navigator::Browser(d)->IsVisible()) << d;
  // A department without units and the order mode do nothing.
  navigator->ToggleDepartment(3);
  EXPECT_FALSE(CVi3Navigator::Browser(3)->IsVisible());
  gGame->SetOrderTargetMode(true);
  // Department 0 has two units, so only the order mode can be what keeps its browser closed.
  navigator->ToggleDepartment(0);
  EXPECT_FALSE(CVi3Navigator::Browser(0)->IsVisible());
  gGame->SetOrderTargetMode(false);

  // The browser's own opening and closing check and uncheck the button.
  navigator->OnBrowserOpened(CVi3Navigator::Browser(1));
  // Browser 1 was not really opened. The button follows the callback alone, not the visibility of
  // the browser.
  EXPECT_TRUE(navigator->GetDepartmentButton(1)->IsChecked());
  navigator->OnBrowserClosed(CVi3Navigator::Browser(1));
  EXPECT_FALSE(navigator->GetDepartmentButton(1)->IsChecked());
  navigator->EnableDepartments(false);
  for (int d = 0; d < 4; ++d) {
    EXPECT_TRUE(navigator->GetDepartmentButton(d)->IsDisabled()) << d;
    EXPECT_FALSE(navigator->GetDepartmentButton(d)->IsChecked()) << d;
  }
  navigator->EnableDepartments(true);
  // Enabling does not look at the unit counts: department 3 is empty and its button still comes
  // on.
  EXPECT_FALSE(navigator->GetDepartmentButton(3)->IsDisabled());
}

TEST_F(NavigatorTest, AFakeTurnDisablesTheDepartmentsAndHidesTheBrowsers) {
  UseBrowsers();
  sUnits[0] = 1;
  // The interface's own browsers were empty when it was made: the buttons follow the new query.
  navigator->RefreshDepartmentButtons();
  navigator->ToggleDepartment(0);
  // The browser has to be open here, or the check that the turn hides it would pass for nothing.
  ASSERT_TRUE(CVi3Navigator::Browser(0)->IsVisible());
  gGame->SetGameMode(VI3::Game::kHostMatch);
  gGame->SetFreeplay(true, 0);
  // Only the answer changes, no call tells the navigator about it. It asks again in the next
  // frame.
  ingame::SetMayOrderQuery([] { return false; });
  Frame();
  EXPECT_FALSE(CVi3Navigator::Browser(0)->IsVisible());
  for (int d = 0; d < 4; ++d) EXPECT_TRUE(navigator->GetDepartmentButton(d)->IsDisabled()) << d;
  ingame::SetMayOrderQuery([] { return true; });
  Frame();
  for (int d = 0; d < 4; ++d) EXPECT_FALSE(navigator->GetDepartmentButton(d)->IsDisabled()) << d;
  // Not in a single-player game.
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
  ingame::SetMayOrderQuery([] { return false; });
  Frame();
  // The query still says no, but in a single-player game its answer has no effect on the buttons.
  EXPECT_FALSE(navigator->GetDepartmentButton(0)->IsDisabled());
}

TEST_F(NavigatorTest, GroupButtonsStoreAndSelect) {
  EGenericObject* a = Unit("a", {});
  EGenericObject* b = Unit("b", {});
  // A checked store button makes the next group button store the selection, and that press
  // unchecks it again. Without it, a group button selects its group.
  ClickOn("btnGroup");
  ASSERT_TRUE(navigator->GetGroupStoreButton()->IsChecked());
  ClickOn("btnGroup2");
  EXPECT_FALSE(navigator->GetGroupStoreButton()->IsChecked());
  // The selection is emptied first, so that the two units found later can only come from the
  // stored group.
  gScene->Deselect(a);
  gScene->Deselect(b);
  ASSERT_EQ(gScene->GetSelection().GetCount(), 0);
  ClickOn("btnGroup2");
  EXPECT_EQ(gScene->GetSelection().GetCount(), 2);
  // The tooltip must end with the group's number: in a text of 7 characters " 3" has to be found
  // at 5.
  EXPECT_EQ(Narrow(navigator->GetGroupButton(3)->GetTooltip()).rfind(" 3"), Narrow(navigator->GetGroupButton(3)->GetTooltip()).size() - 2);
}

TEST_F(NavigatorTest, OpenAndCloseButtonsSlideTheNavigator) {
  EXPECT_TRUE(navigator->GetOpenButton()->IsSleeping());
  ClickOn("btnClose", 0, navigator);
  // IsVisible changes at the click, while the window itself still needs frames to slide.
  EXPECT_FALSE(navigator->IsVisible());
  Frames(20);
  // Closed it lies at 554 and open at 396, a way of 158 that 20 frames are enough for.
  EXPECT_FLOAT_EQ(navigator->GetY(), 554.0f);
  EXPECT_TRUE(navigator->GetCloseButton()->IsSleeping());
  EXPECT_FALSE(navigator->GetOpenButton()->IsSleeping());
  ClickOn("btnOpen", 0, navigator);
  Frames(20);
  EXPECT_FLOAT_EQ(navigator->GetY(), 396.0f);
  EXPECT_TRUE(navigator->IsVisible());
}

TEST_F(NavigatorTest, TutorialModeAndTheMainMenuKey) {
  navigator->SetTutorialMode(true);
  EXPECT_TRUE(ui->IsTutorialMode());
  navigator->SetTutorialMode(false);
  EXPECT_FALSE(ui->IsTutorialMode());
  // Without the main menu set the key does nothing.
  navigator->ToggleMainMenu();
}

TEST_F(NavigatorTest, PopupMenuCloseHidesAndPostsTheClosedEvent) {
  CVi3PopUpMenu* popup = ingame::PopupMenu();
  // The two paths are compared letter by letter, and they differ in the case of "icons" and
  // "Icons".
  EXPECT_EQ(Narrow(popup->GetDefaultCursor()), "base:UI/Game/icons/cursor/default.dds");
  EXPECT_EQ(Narrow(popup->GetReadyCursor()), "base:UI/Game/Icons/cursor/cursor_ready01.dds");
  // A tiny window that records the events it hears; the closed event is looked for in its list.
  uitest::Recording<UIDialog>* listener =
      Open<uitest::Recording<UIDialog>>("<dialog id=\"listener\" version=\"1\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>");
  // Never shown, still hidden and the event posted.
  popup->Close();
  EXPECT_TRUE(popup->IsSleeping());
  // With nothing heard, -1 is compared instead, so the test fails cleanly and does not read the
  // back of an empty list.
  EXPECT_EQ(listener->heard.size() > 0 ? listener->heard.back().type : -1, UIE_DIALOGCLOSED);
  popup->Show();
  // Show without any command leaves every button and its bitmap asleep, yet the menu counts as
  // open.
  for (int i = 0; i < CVi3PopUpMenu::kButtons; ++i) {
    EXPECT_TRUE(popup->GetButton(i)->IsSleeping()) << i;
    EXPECT_TRUE(popup->GetButtonBitmap(i)->IsSleeping()) << i;
  }
  popup->BlinkCommand("Extinguish", true);
  EXPECT_TRUE(console.Printed("?BlinkCommand: Command name not found"));
  EXPECT_TRUE(popup->IsOpen());
}

}  // namespace
