// The base window: its slides on UI time, pages and tabs by kind of game, the score rows, the
// ticker's line, the tips page and its save block.
#include "Gui/cvi3basewindow.h"

#include <gtest/gtest.h>

#include "Game/ecampaign.h"
#include "Gui/cvi3briefingmap.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3tipsscroller.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/uivi3scrolltext.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"

namespace {

class BaseWindowTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    base = ingame::BaseWindow();
    ASSERT_NE(base, nullptr);
    // Checked here because the tests read the ticker's box through the window; after a fatal
    // failure in SetUp the test body does not run.
    ASSERT_NE(base->GetTickerBox(), nullptr);
  }
  void TearDown() override {
    // The difficulty is a global variable that the test of the tabs changes, so it is set back to
    // 1 after each test, even one that ended early.
    cvar::z4_difficulty().SetInt(1);
    IngameTest::TearDown();
  }
  // Runs frames until the slide ends (at most two seconds of UI time).
  void Settle() {
    // A frame is 0.02 s, so the limit of 100 frames keeps a slide that never ends from hanging the
    // test.
    for (int i = 0; i < 100 && base->IsMoving(); ++i) Frame();
    ASSERT_FALSE(base->IsMoving());
  }
  // A missing element counts as not shown, so a check for hidden passes for it too.
  bool Shown(UIElement* e) const { return e != nullptr && !e->IsSleeping(); }

  CVi3BaseWindow* base = nullptr;
};

TEST_F(BaseWindowTest, LoadsCollapsedAndSlidesOpenInAFifthOfASecond) {
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kCollapsed);
  EXPECT_FLOAT_EQ(base->GetY(), CVi3BaseWindow::kCollapsedY);
  for (int page = 1; page <= 6; ++page) EXPECT_FALSE(Shown(base->GetPageBox(page))) << page;
  for (int t = 0; t < CVi3BaseWindow::kTabs; ++t) EXPECT_TRUE(base->GetTab(t)->IsDisabled()) << t;
  // The page, its box and the buttons change at once, while the window itself only begins to
  // slide. That is why they are checked before any frame has run.
  base->ShowPage(CVi3BaseWindow::kObjectives);
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kObjectives);
  EXPECT_TRUE(Shown(base->GetPageBox(CVi3BaseWindow::kObjectives)));
  EXPECT_TRUE(ingame::Objectives()->IsListShown());
  EXPECT_FALSE(Shown(base->GetOpenButton()));
  EXPECT_TRUE(Shown(base->GetCloseButton()));
  // 0.2 s at 0.02 s a frame: halfway after five frames, there after ten.
  Frames(5);
  EXPECT_TRUE(base->IsMoving());
  EXPECT_NEAR(base->GetY(), CVi3BaseWindow::kCollapsedY / 2.0f, 1.0f);
  int frames = 0;
  while (base->IsMoving() && frames < 100) {
    Frame();
    ++frames;
  }
  // Ten frames of 0.02 s make 0.2 s and five have already run, so five remain. The sixth allows
  // for rounding in the summed time.
  EXPECT_LE(frames, 6);
  EXPECT_FLOAT_EQ(base->GetY(), CVi3BaseWindow::kOpenY);
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kObjectives);
  // The briefing page shares the box and shows the briefing.
  base->ShowPage(CVi3BaseWindow::kBriefing);
  EXPECT_TRUE(ingame::Objectives()->IsBriefingShown());
  // The window is already open, so changing the page must not start another slide.
  EXPECT_FALSE(base->IsMoving());
}

TEST_F(BaseWindowTest, TheButtonCollapsesToTheTickerLineOnlyWhileTheTickerHasALine) {
  struct Case {
    bool tickerActive;
    int state;
    float y;
    bool tickerBox;
  } const cases[] = {{false, CVi3BaseWindow::kCollapsed, CVi3BaseWindow::kCollapsedY, false},
                     {true, CVi3BaseWindow::kTicker, CVi3BaseWindow::kTickerY, true}};
  for (const Case& c : cases) {
    base->ShowPage(CVi3BaseWindow::kBriefing);
    Settle();
    // Set while the window stands open, so the flag decides only where the close button sends it:
    // to the ticker's line or all the way down.
    base->SetTickerActive(c.tickerActive);
    base->OnEvent(UIEvent(UIE_RELEASED, base->GetCloseButton()));
    Settle();
    EXPECT_EQ(base->GetState(), c.state);
    EXPECT_FLOAT_EQ(base->GetY(), c.y);
    EXPECT_EQ(Shown(base->GetTickerBox()), c.tickerBox);
    EXPECT_TRUE(Shown(base->GetOpenButton()));
    EXPECT_FALSE(Shown(base->GetCloseButton()));
    EXPECT_FALSE(Shown(base->GetPageBox(CVi3BaseWindow::kBriefing)));
    // Pressed again while not open: the default page (a campaign mission: the briefing).
    base->OnEvent(UIEvent(UIE_RELEASED, base->GetOpenButton()));
    EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kBriefing);
    Settle();
    EXPECT_EQ(base->GetState(), CVi3BaseWindow::kOpen);
    // Puts the window back without a slide, so the second case opens from the collapsed state just
    // like the first.
    base->SetCollapsedImmediately(true);
  }
}

TEST_F(BaseWindowTest, TheDefaultPageFollowsTheKindOfGame) {
  base->OpenDefaultPage();
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kBriefing);
  CVi3BaseWindow::SetFreeplayControllerQuery([] { return true; });
  base->OpenDefaultPage();
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kMap);
  // The query from above still answers true, so this also shows that free play comes before it:
  // the page is the objectives, not the map.
  gGame->SetFreeplay(true, 0);
  base->OpenDefaultPage();
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kObjectives);
  gGame->SetFreeplay(false, 0);
  // Free play is off again but the query still answers true, so the objectives page comes from the
  // tutorial mode alone, which also goes before the query.
  ui->EnableTutorialMode();
  base->OpenDefaultPage();
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kObjectives);
  ui->DisableTutorialMode();
  // The query is set on the class, not on this window, so it would stay in force for later tests
  // if it were not taken off.
  CVi3BaseWindow::SetFreeplayControllerQuery(nullptr);
}

TEST_F(BaseWindowTest, TabsFollowTheKindOfGameAndTheDifficulty) {
  using W = CVi3BaseWindow;
  // The pages are listed in tab order, and the used tabs close up from the left. A transport
  // mission has no map, so its tips move from the fourth tab to the third. The difficulty takes
  // the tips away only in a mission; both kinds of free play keep them at 2.
  struct Case {
    const char* what;
    int difficulty;
    bool transevac;
    int kind;  // 0 mission, 1 free play, 2 campaign free play
    std::vector<int> pages;
  } const cases[] = {
      {"a mission", 1, false, 0, {W::kBriefing, W::kObjectives, W::kMap, W::kTips}},
      {"a hard mission", 2, false, 0, {W::kBriefing, W::kObjectives, W::kMap}},
      {"a transport mission", 1, true, 0, {W::kBriefing, W::kObjectives, W::kTips}},
      {"free play", 2, false, 1, {W::kObjectives, W::kTips}},
      {"campaign free play", 2, false, 2, {W::kObjectives, W::kQuests, W::kMap, W::kTips}},
  };
  ECampaign* campaign = ECampaign::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cvar::z4_difficulty().SetInt(c.difficulty);
    // The campaign hands out its entry as const, and the test has to mark it as a transport
    // mission. The old value is kept and put back at the end of each pass, so the mark does not
    // reach the next case.
    ECampaignMission* entry = const_cast<ECampaignMission*>(campaign->GetCurrentEntry());
    bool saved = false;
    if (entry != nullptr) {
      saved = entry->transevac;
      entry->transevac = c.transevac;
    }
    if (c.transevac && entry == nullptr) continue;  // no campaign entry to mark
    if (c.kind == 0) base->SetMissionTabs();
    if (c.kind == 1) base->SetFreeplayTabs();
    if (c.kind == 2) base->SetCampaignFreeplayTabs();
    for (int t = 0; t < W::kTabs; ++t) {
      const bool used = t < static_cast<int>(c.pages.size());
      EXPECT_EQ(Shown(base->GetTab(t)), used) << t;
      if (used) {
        EXPECT_EQ(base->GetPageTab(c.pages[t]), base->GetTab(t)) << t;
        EXPECT_FALSE(base->GetTab(t)->IsDisabled());
      }
    }
    if (c.kind == 2) {
      // Setting these tabs also opens a page, the quests.
      EXPECT_EQ(base->GetPage(), W::kQuests);
    }
    if (entry != nullptr) entry->transevac = saved;
  }
  // A page without a tab opens all the same, no tab checked.
  base->SetFreeplayTabs();
  base->ShowPage(W::kObjectives);
  EXPECT_TRUE(base->GetPageTab(W::kObjectives)->IsChecked());
  base->ShowPage(W::kMap);
  EXPECT_EQ(base->GetPage(), W::kMap);
  EXPECT_TRUE(Shown(base->GetPageBox(W::kMap)));
  // The map has no tab in free play, so the check mark stays on the tab of the last page that had
  // one.
  EXPECT_TRUE(base->GetPageTab(W::kObjectives)->IsChecked());
  // Pressing a tab opens its page and checks only it.
  base->OnEvent(UIEvent(UIE_PRESSED, base->GetPageTab(W::kTips)));
  EXPECT_EQ(base->GetPage(), W::kTips);
  EXPECT_TRUE(base->GetPageTab(W::kTips)->IsChecked());
  EXPECT_FALSE(base->GetPageTab(W::kObjectives)->IsChecked());
}

TEST_F(BaseWindowTest, ScoresRefreshOnceASecondOnTheirPageOnly) {
  // The occupied slots 0 and 2 are not neighbours, so the rows must close the gap: slot 2 appears
  // in row 1, and rows 2 and 3 stay hidden.
  for (int i : {0, 2}) gGame->GetPlayer(i).SetOccupied(true);
  gGame->GetPlayer(0).SetName(BLWString(u"Anna"));
  gGame->GetPlayer(2).SetName(BLWString(u"Bert"));
  base->ShowPage(CVi3BaseWindow::kScores);
  Frame();
  EXPECT_TRUE(Shown(base->GetScoreRow(0)));
  EXPECT_TRUE(Shown(base->GetScoreRow(1)));
  EXPECT_FALSE(Shown(base->GetScoreRow(2)));
  EXPECT_FALSE(Shown(base->GetScoreRow(3)));
  // Equal scores keep the slot order.
  EXPECT_EQ(Narrow(base->GetScoreName(0)->GetText()), "Anna");
  EXPECT_EQ(Narrow(base->GetScoreName(1)->GetText()), "Bert");
  // A search from the end limited to position 0 finds only a match at the start, so this checks
  // that the text begins with a score of 0.
  EXPECT_EQ(Narrow(base->GetScoreText(0)->GetText()).rfind("0 ", 0), 0u) << Narrow(base->GetScoreText(0)->GetText());
  // Renamed: not shown before a second has passed.
  gGame->GetPlayer(0).SetName(BLWString(u"Carl"));
  // These 40 frames are 0.8 s, too short for a refresh. The 15 below bring it to 1.1 s, past the
  // full second.
  Frames(40);
  EXPECT_EQ(Narrow(base->GetScoreName(0)->GetText()), "Anna");
  Frames(15);
  EXPECT_EQ(Narrow(base->GetScoreName(0)->GetText()), "Carl");
  // Another page: no refresh.
  base->ShowPage(CVi3BaseWindow::kTips);
  gGame->GetPlayer(0).SetName(BLWString(u"Dora"));
  // At 1.2 s this is long enough for a refresh, so the old name shows that the scores rest while
  // another page is open.
  Frames(60);
  EXPECT_EQ(Narrow(base->GetScoreName(0)->GetText()), "Carl");
  for (int i : {0, 2}) gGame->GetPlayer(i).SetOccupied(false);
}

TEST_F(BaseWindowTest, AScheduledPageOpensAfterItsDelay) {
  base->SchedulePage(CVi3BaseWindow::kObjectives, 3.0f);
  EXPECT_EQ(base->GetScheduledPage(), CVi3BaseWindow::kObjectives);
  // Its reference time is minus the delay: the first update opens it.
  Frame();
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kObjectives);
  Settle();
  // Collapsed again, it opens once the delay has passed.
  base->Collapse(true);
  Settle();
  // The delay is 3 s. The slide and these 100 frames take about 2.2 s, so the page must still be
  // closed; 60 more frames add 1.2 s and pass the delay. Opening the page once did not use up its
  // schedule.
  Frames(100);
  EXPECT_NE(base->GetPage(), CVi3BaseWindow::kObjectives);
  Frames(60);
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kObjectives);
}

TEST_F(BaseWindowTest, AnOpenVehicleInfoWindowLeavesFirst) {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  ASSERT_NE(info, nullptr);
  info->FinishShow();
  info->Show();
  ASSERT_TRUE(info->IsVisible());
  // The page is noted at once, but the slide is held back until the vehicle window has gone.
  base->ShowPage(CVi3BaseWindow::kObjectives);
  EXPECT_TRUE(base->IsWaitingForVehicleInfo());
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kObjectives);
  EXPECT_FALSE(base->IsMoving());
  // All three conditions must be settled, so a frame between the end of the wait and the start of
  // the slide does not end the loop early. The limit is 200 frames, or 4 s.
  for (int i = 0; i < 200 && (base->IsWaitingForVehicleInfo() || base->IsMoving() || base->GetState() != 2); ++i) Frame();
  EXPECT_FALSE(info->IsVisible());
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kOpen);
  EXPECT_FLOAT_EQ(base->GetY(), CVi3BaseWindow::kOpenY);
}

TEST_F(BaseWindowTest, TheTickerSlidesTheWindowToItsLineAndBack) {
  CVi3MessageTicker* ticker = ingame::MessageTicker();
  ASSERT_NE(ticker, nullptr);
  ASSERT_NE(ticker->GetText(), nullptr);
  ticker->AddText(BLWString(u"NEWS"), 1, 1, 1);
  Frame();
  EXPECT_TRUE(base->IsTickerActive());
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kTicker);
  Settle();
  EXPECT_FLOAT_EQ(base->GetY(), CVi3BaseWindow::kTickerY);
  EXPECT_TRUE(Shown(base->GetTickerBox()));
  // The line has to run through before the ticker ends, so up to 3000 frames, a minute of UI time,
  // are allowed.
  for (int i = 0; i < 3000 && base->IsTickerActive(); ++i) Frame();
  EXPECT_FALSE(base->IsTickerActive());
  Settle();
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kCollapsed);
  EXPECT_FALSE(Shown(base->GetTickerBox()));
}

TEST_F(BaseWindowTest, TheStateRoundTripsAndADamagedBlockLeavesItCollapsed) {
  base->ShowPage(CVi3BaseWindow::kTips);
  Settle();
  // The window is open while the ticker is active, so the block has to bring back the flag and the
  // page independently: the state must come back open, not at the ticker's line.
  base->SetTickerActive(true);
  MemoryArchive saved;
  base->WriteState(saved);
  // Clears the window first, so that the values checked below can come only from the block.
  base->ResetWindow();
  ASSERT_TRUE(base->ReadState(saved)) << console.All();
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kOpen);
  EXPECT_FLOAT_EQ(base->GetY(), CVi3BaseWindow::kOpenY);
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kTips);
  EXPECT_TRUE(base->IsTickerActive());
  EXPECT_TRUE(Shown(base->GetPageBox(CVi3BaseWindow::kTips)));
  // A block is the ticker flag followed by the page, and the state and height follow from the two.
  // Page 0 means no page, so the flag chooses between the ticker's line and collapsed; page 6, the
  // last one, means open.
  struct Case {
    bool ticker;
    int page;
    int state;
    float y;
  } const good[] = {{true, 0, CVi3BaseWindow::kTicker, CVi3BaseWindow::kTickerY},
                    {false, 0, CVi3BaseWindow::kCollapsed, CVi3BaseWindow::kCollapsedY},
                    {false, 6, CVi3BaseWindow::kOpen, CVi3BaseWindow::kOpenY}};
  for (const Case& c : good) {
    MemoryArchive a;
    a.Write(c.ticker);
    a.Write(c.page);
    ASSERT_TRUE(base->ReadState(a));
    EXPECT_EQ(base->GetState(), c.state);
    EXPECT_FLOAT_EQ(base->GetY(), c.y);
    EXPECT_EQ(base->GetPage(), c.page);
  }
  // Tries the first number past the last page, a negative one and a large one. Each must be
  // refused with a message.
  for (int page : {7, -1, 1000000}) {
    MemoryArchive a;
    a.Write(true);
    a.Write(page);
    console.printed.clear();
    EXPECT_FALSE(base->ReadState(a));
    EXPECT_TRUE(console.Mentions("the page")) << console.All();
    EXPECT_EQ(base->GetState(), CVi3BaseWindow::kCollapsed);
    EXPECT_FLOAT_EQ(base->GetY(), CVi3BaseWindow::kCollapsedY);
    // The flag in the block was true and came before the bad page, so a refused block must not
    // leave it half applied.
    EXPECT_FALSE(base->IsTickerActive());
  }
  MemoryArchive cut;
  // The block ends after the flag, so the page can't be read at all, which must be reported and
  // end collapsed as well.
  cut.Write(true);
  console.printed.clear();
  EXPECT_FALSE(base->ReadState(cut));
  EXPECT_TRUE(console.Mentions("base window")) << console.All();
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kCollapsed);
}

TEST_F(BaseWindowTest, TheTipsScrollbarShowsOnlyForALongText) {
  CVi3TipsScroller* tips = ingame::TipsScroller();
  ASSERT_NE(tips, nullptr);
  ASSERT_NE(tips->GetText(), nullptr);
  ASSERT_NE(tips->GetScrollbar(), nullptr);
  EXPECT_TRUE(tips->GetScrollbar()->IsSleeping());
  tips->SetTips("SHORT_TIP_ID");
  EXPECT_TRUE(tips->GetScrollbar()->IsSleeping());
  ASSERT_EQ(tips->GetText()->GetLines().size(), 1u);
  // An unknown id shows the id itself.
  EXPECT_EQ(Narrow(tips->GetText()->GetLines()[0]->GetText()), "SHORT_TIP_ID");
  std::string longText;
  // No text exists under this id either, so it is shown as it stands: 1200 words of 9 characters,
  // 10800 in all, more than the box can hold.
  for (int i = 0; i < 1200; ++i) longText += "LONGWORD ";
  tips->SetTips(longText.c_str());
  EXPECT_TRUE(tips->GetText()->CanScroll()) << tips->GetText()->GetContentHeight();
  EXPECT_FALSE(tips->GetScrollbar()->IsSleeping());
  // After the long text, a single blank must send the scrollbar to sleep again and still leave one
  // line.
  tips->SetTips(" ");
  EXPECT_TRUE(tips->GetScrollbar()->IsSleeping());
  EXPECT_EQ(tips->GetText()->GetLines().size(), 1u);
}

}  // namespace

namespace {

TEST_F(BaseWindowTest, ThePrepareOperationsSetTheTabsAndTheMap) {
  // Opens a page first, so the call below has something to close. It must collapse the window at
  // once, as no frame runs before the checks.
  base->ShowPage(CVi3BaseWindow::kObjectives);
  PrepareIngameGuiForFreeplay();
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kCollapsed);
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kNoPage);
  EXPECT_NE(base->GetPageTab(CVi3BaseWindow::kObjectives), nullptr);
  // A page without a tab in the current kind of game gives null, which is how the two sets of tabs
  // are told apart here.
  EXPECT_EQ(base->GetPageTab(CVi3BaseWindow::kBriefing), nullptr);
  EXPECT_TRUE(ingame::BriefingMap()->IsHidden());
  // Called straight after the free play setup, so it must undo what that left: the briefing gets
  // its tab and the briefing map is shown again.
  PrepareIngameGuiForMission();
  EXPECT_NE(base->GetPageTab(CVi3BaseWindow::kBriefing), nullptr);
  EXPECT_FALSE(ingame::BriefingMap()->IsHidden());
}

}  // namespace
