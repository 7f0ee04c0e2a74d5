// The screens behind the player's keys: the menu key's list, the base window's pages, the
// navigator's calls, and the in-game windows' save blocks through a save and a load.
#include "Gui/controlscreenservices.h"

#include <gtest/gtest.h>

#include "Game/controlscreens.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3credits.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3optionsmenu.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/Gui/ingamefixture.h"

namespace {

class ControlScreenServicesTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    FillControlScreenServices(services);
    SetControlScreenServices(services);
  }
  void TearDown() override {
    for (UITransitionDialog* menu : {static_cast<UITransitionDialog*>(&GetOptionsMenu()),
                                     static_cast<UITransitionDialog*>(&GetCreditsScreen())})
      if (menu->IsOpen()) menu->Close();
    SetControlScreenServices(ControlScreenServices());
    IngameTest::TearDown();
  }
  void Settle(CVi3BaseWindow* base) {
    for (int i = 0; i < 100 && base->IsMoving(); ++i) Frame();
  }
  // The six windows' blocks, each in its own archive, as the game block keeps them.
  struct Blocks {
    MemoryArchive window[6];
  };
  void WriteAll(Blocks& blocks) {
    for (int w = 0; w < 6; ++w) ASSERT_TRUE(services.writeWindowBlock(w, blocks.window[w])) << w;
  }

  ControlScreenServices services;
};

// The Tab key's objectives lock of tutorial mode: locked until a script unlocks the window, whose
// tab and open and close buttons then answer the mouse in tutorial mode.
TEST_F(ControlScreenServicesTest, TheObjectivesStayLockedUntilAScriptUnlocksThem) {
  CVi3Objectives* objectives = ingame::Objectives();
  CVi3BaseWindow* base = ingame::BaseWindow();
  ASSERT_NE(objectives, nullptr);
  ASSERT_NE(base, nullptr);
  base->SetMissionTabs();
  EXPECT_TRUE(controlscreens::ObjectivesLocked());
  for (bool usable : {true, false}) {
    SCOPED_TRACE(usable);
    objectives->SetTutorialUsable(usable);
    EXPECT_EQ(controlscreens::ObjectivesLocked(), !usable);
    ASSERT_NE(base->GetPageTab(CVi3BaseWindow::kObjectives), nullptr);
    EXPECT_EQ(base->GetPageTab(CVi3BaseWindow::kObjectives)->IsTutorialEnabled(), usable);
    EXPECT_EQ(base->GetOpenButton()->IsTutorialEnabled(), usable);
    EXPECT_EQ(base->GetCloseButton()->IsTutorialEnabled(), usable);
  }
}

TEST_F(ControlScreenServicesTest, TheMenuKeyClosesOnlyTheFirstOpenMenuOfItsList) {
  EXPECT_FALSE(controlscreens::CloseFirstOpenMenu());
  GetCreditsScreen().OpenAndShow();
  GetOptionsMenu().OpenAndShow();
  ASSERT_TRUE(GetOptionsMenu().IsOpen());
  ASSERT_TRUE(GetCreditsScreen().IsOpen());
  // The options come before the credits in the list, whichever opened first.
  EXPECT_TRUE(controlscreens::CloseFirstOpenMenu());
  EXPECT_FALSE(GetOptionsMenu().IsOpen());
  EXPECT_TRUE(GetCreditsScreen().IsOpen());
  EXPECT_TRUE(controlscreens::CloseFirstOpenMenu());
  EXPECT_FALSE(GetCreditsScreen().IsOpen());
  EXPECT_FALSE(controlscreens::CloseFirstOpenMenu());
}

TEST_F(ControlScreenServicesTest, TheBaseWindowShowsAPageAndClosesToNone) {
  CVi3BaseWindow* base = ingame::BaseWindow();
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(controlscreens::BaseWindowExists());
  EXPECT_EQ(controlscreens::BaseWindowPage(), -1);
  controlscreens::ShowBaseWindowPage(CVi3BaseWindow::kObjectives);
  Settle(base);
  EXPECT_EQ(controlscreens::BaseWindowPage(), CVi3BaseWindow::kObjectives);
  // Pages outside the window's six change nothing.
  for (int page : {0, 7, -1}) {
    controlscreens::ShowBaseWindowPage(page);
    EXPECT_EQ(controlscreens::BaseWindowPage(), CVi3BaseWindow::kObjectives) << page;
  }
  controlscreens::CloseBaseWindow();
  Settle(base);
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kCollapsed);
  EXPECT_EQ(controlscreens::BaseWindowPage(), -1);
}

TEST_F(ControlScreenServicesTest, TheNavigatorsPauseAndTheHeadlessAnswersAreNotUsed) {
  controlscreens::ResetHeadless();
  controlscreens::NavigatorPause();
  EXPECT_TRUE(gGame->IsPaused());
  EXPECT_EQ(controlscreens::Headless().navigatorPauses, 0);
  gGame->Resume();
  EXPECT_FALSE(controlscreens::IsContextMenuOpen());
  EXPECT_FALSE(controlscreens::ContextMenuContains(10.0f, 10.0f));
  EXPECT_FALSE(controlscreens::IsTransportMenuShown());
  EXPECT_FALSE(controlscreens::IsNoticeShown());
}

TEST_F(ControlScreenServicesTest, TheWindowsKeepTheirStateThroughASaveAndALoad) {
  CVi3BaseWindow* base = ingame::BaseWindow();
  CVi3MessageTicker* ticker = ingame::MessageTicker();
  CVi3Navigator* navigator = ingame::Navigator();
  ASSERT_NE(base, nullptr);
  ASSERT_NE(ticker, nullptr);
  ASSERT_NE(navigator, nullptr);
  ticker->AddText(BLWString(u"Fire in the old mill"), 1.0f, 0.5f, 0.0f);
  base->ShowPage(CVi3BaseWindow::kBriefing);
  Settle(base);
  navigator->FinishHide();
  const int nextId = ticker->GetNextId();
  Blocks saved;
  WriteAll(saved);

  // Another state in between, as a running game would have it before the load.
  ticker->Clear();
  base->ResetWindow();
  navigator->FinishShow();
  ASSERT_TRUE(ticker->GetEntries().empty());
  for (int w = 0; w < 6; ++w) EXPECT_TRUE(services.readWindowBlock(w, saved.window[w])) << w;
  Settle(base);
  ASSERT_EQ(ticker->GetEntries().size(), 1u);
  EXPECT_EQ(ticker->GetEntries()[0]->mText, BLWString(u"Fire in the old mill"));
  EXPECT_EQ(ticker->GetNextId(), nextId);
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kBriefing);
  EXPECT_FALSE(navigator->IsVisible());
}

TEST_F(ControlScreenServicesTest, ACutWindowBlockIsRefused) {
  Blocks saved;
  WriteAll(saved);
  for (int w = 0; w < 6; ++w) {
    MemoryArchive empty;
    EXPECT_FALSE(services.readWindowBlock(w, empty)) << w;
  }
  MemoryArchive outside;
  EXPECT_FALSE(services.writeWindowBlock(6, outside));
  EXPECT_FALSE(services.readWindowBlock(-1, outside));
}

}  // namespace
