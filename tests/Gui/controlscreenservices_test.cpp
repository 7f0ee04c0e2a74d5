// The screens behind the player's keys: the menu key's list, the base window's pages, the
// navigator's calls, and the in-game windows' save blocks through a save and a load.
#include "Gui/controlscreenservices.h"

#include <gtest/gtest.h>

#include <vector>

#include "Game/controlscreens.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3credits.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3optionsmenu.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/radar.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/Gui/ingamefixture.h"
#include "ui/uistatictext.h"
#include "world/escene.h"

namespace {

// Gives each test the filled services twice: as a member, whose window block calls the save tests
// use directly, and installed, so that the functions in controlscreens reach the real in-game
// windows. The installed set is swapped for a default-constructed one before the in-game fixture
// goes down, so no later test inherits it.
class ControlScreenServicesTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the services would be filled for a game that did not come up.
    if (HasFatalFailure()) return;
    // Filling comes before installing: the global set receives what the member holds at that
    // moment.
    FillControlScreenServices(services);
    SetControlScreenServices(services);
  }
  void TearDown() override {
    // A test that stopped at an ASSERT can leave one of these menus open. They close first, while
    // the services and the in-game windows are still up. The casts give the braced list one
    // element type, which the loop needs.
    for (UITransitionDialog* menu : {static_cast<UITransitionDialog*>(&GetOptionsMenu()),
                                     static_cast<UITransitionDialog*>(&GetCreditsScreen())})
      if (menu->IsOpen()) menu->Close();
    SetControlScreenServices(ControlScreenServices());
    IngameTest::TearDown();
  }
  // Runs frames until the window's slide has ended. The cap of 100 frames, two seconds at 50
  // frames a second, ends the loop for a window that never stops, and the test's next check then
  // fails instead of hanging.
  void Settle(CVi3BaseWindow* base) {
    for (int i = 0; i < 100 && base->IsMoving(); ++i) Frame();
  }
  // The six windows' blocks, each in its own archive, as the game block keeps them.
  struct Blocks {
    // The index is the window number that the services' read and write calls take, 0 to 5.
    MemoryArchive window[6];
  };
  void WriteAll(Blocks& blocks) {
    // ASSERT needs a function returning void and leaves this helper alone: the calling test
    // records the failure, with the window's number, and runs on.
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
  // Checked before any call to SetTutorialUsable, so this is the state a mission starts with.
  EXPECT_TRUE(controlscreens::ObjectivesLocked());
  // Unlocking goes first because the window is locked at this point: both passes then change the
  // flag, once to open and once back to locked.
  for (bool usable : {true, false}) {
    SCOPED_TRACE(usable);
    objectives->SetTutorialUsable(usable);
    // The lock is the inverse of the flag: with usable true, ObjectivesLocked must answer false.
    EXPECT_EQ(controlscreens::ObjectivesLocked(), !usable);
    ASSERT_NE(base->GetPageTab(CVi3BaseWindow::kObjectives), nullptr);
    EXPECT_EQ(base->GetPageTab(CVi3BaseWindow::kObjectives)->IsTutorialEnabled(), usable);
    EXPECT_EQ(base->GetOpenButton()->IsTutorialEnabled(), usable);
    EXPECT_EQ(base->GetCloseButton()->IsTutorialEnabled(), usable);
  }
}

TEST_F(ControlScreenServicesTest, TheMenuKeyClosesOnlyTheFirstOpenMenuOfItsList) {
  // With no menu open there is nothing to close, and the answer false says so.
  EXPECT_FALSE(controlscreens::CloseFirstOpenMenu());
  // The credits open first on purpose: opening order and list order then differ, and the test can
  // tell which of them decides.
  GetCreditsScreen().OpenAndShow();
  GetOptionsMenu().OpenAndShow();
  ASSERT_TRUE(GetOptionsMenu().IsOpen());
  ASSERT_TRUE(GetCreditsScreen().IsOpen());
  // The options come before the credits in the list, whichever opened first.
  EXPECT_TRUE(controlscreens::CloseFirstOpenMenu());
  EXPECT_FALSE(GetOptionsMenu().IsOpen());
  EXPECT_TRUE(GetCreditsScreen().IsOpen());
  // One call closes one menu, so the credits need a second call, and a third finds nothing.
  EXPECT_TRUE(controlscreens::CloseFirstOpenMenu());
  EXPECT_FALSE(GetCreditsScreen().IsOpen());
  EXPECT_FALSE(controlscreens::CloseFirstOpenMenu());
}

TEST_F(ControlScreenServicesTest, TheBaseWindowShowsAPageAndClosesToNone) {
  CVi3BaseWindow* base = ingame::BaseWindow();
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(controlscreens::BaseWindowExists());
  // -1 stands for no page while the window is closed.
  EXPECT_EQ(controlscreens::BaseWindowPage(), -1);
  controlscreens::ShowBaseWindowPage(CVi3BaseWindow::kObjectives);
  // Opening slides the window, so the page is read once the slide is over.
  Settle(base);
  EXPECT_EQ(controlscreens::BaseWindowPage(), CVi3BaseWindow::kObjectives);
  // Pages outside the window's six change nothing.
  for (int page : {0, 7, -1}) {
    // 0 and 7 lie just outside the pages 1 to 6, and -1 is the value BaseWindowPage returns for
    // none. With the objectives showing, a wrongly accepted number would change the page read
    // next.
    controlscreens::ShowBaseWindowPage(page);
    EXPECT_EQ(controlscreens::BaseWindowPage(), CVi3BaseWindow::kObjectives) << page;
  }
  controlscreens::CloseBaseWindow();
  // The state becomes kCollapsed at the end of the slide, so the frames have to run before it is
  // compared.
  Settle(base);
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kCollapsed);
  EXPECT_EQ(controlscreens::BaseWindowPage(), -1);
}

TEST_F(ControlScreenServicesTest, TheNavigatorsPauseAndTheHeadlessAnswersAreNotUsed) {
  // Clears the headless record first, so that the zero checked below cannot hide a count from an
  // earlier test.
  controlscreens::ResetHeadless();
  controlscreens::NavigatorPause();
  // The pause must arrive at the game itself. Together with the headless counter staying 0 this
  // shows that the installed service took the call.
  EXPECT_TRUE(gGame->IsPaused());
  EXPECT_EQ(controlscreens::Headless().navigatorPauses, 0);
  // Takes back the pause this test caused before the remaining questions are asked.
  gGame->Resume();
  // With nothing opened, the context menu, the transport menu and the notice each have to answer
  // no, and the point 10, 10 belongs to no menu.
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
  // Hides the navigator at once, without a transition, so the block is written with a settled
  // shown flag.
  navigator->FinishHide();
  // Taken after the text was added and before the ticker is cleared, so it is the counter that
  // belongs to the saved entries.
  const int nextId = ticker->GetNextId();
  Blocks saved;
  WriteAll(saved);

  // Another state in between, as a running game would have it before the load.
  ticker->Clear();
  // Page and navigator are moved away from the saved state too. Otherwise the checks after the
  // load would pass even if a block restored nothing.
  base->ResetWindow();
  navigator->FinishShow();
  ASSERT_TRUE(ticker->GetEntries().empty());
  // EXPECT rather than ASSERT, so a refused block does not keep the remaining windows from being
  // read and reported.
  for (int w = 0; w < 6; ++w) EXPECT_TRUE(services.readWindowBlock(w, saved.window[w])) << w;
  Settle(base);
  // Must stop the test on failure, because the next line reads entry 0.
  ASSERT_EQ(ticker->GetEntries().size(), 1u);
  EXPECT_EQ(ticker->GetEntries()[0]->mText, BLWString(u"Fire in the old mill"));
  EXPECT_EQ(ticker->GetNextId(), nextId);
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kBriefing);
  EXPECT_FALSE(navigator->IsVisible());
}

// What a window's block holds, as the windows show it.
struct WindowFields {
  bool baseTicker = false;
  int basePage = 0, baseState = 0;
  float baseY = 0.0f;
  bool infoShown = false, navigatorShown = false, radarShown = false;
  bool slotSet[3] = {};
  // The second index picks the vector of a slot: 0 position, 1 orientation, 2 the extra vector
  // that the comparison reports as rotation.
  VisVector_cl slot[3][3];
  std::vector<ObjectiveEntry> objectives;
  bool frozen = false, scrolling = false;
  int tickerState = 0, nextId = 0;
  float speed = 0.0f, textX = 0.0f, textY = 0.0f;
  BLWString text;
  // Holds copies, while the ticker's own list holds pointers, so the snapshot keeps its entries
  // when the ticker is cleared later.
  std::vector<TickerEntry> entries;
};

// Collects the state through the windows' getters instead of from the blocks' bytes. Comparing two
// snapshots therefore shows whether a load reached the windows themselves. It expects the windows
// to exist and does not check the pointers.
WindowFields ReadFields() {
  WindowFields f;
  CVi3BaseWindow* base = ingame::BaseWindow();
  f.baseTicker = base->IsTickerActive();
  f.basePage = base->GetPage();
  f.baseState = base->GetState();
  f.baseY = base->GetY();
  f.infoShown = dynamic_cast<UITransitionDialog*>(GetIngameWindows().infoBar)->IsVisible();
  f.navigatorShown = ingame::Navigator()->IsVisible();
  VI3Interface::Radar* radar = ingame::Radar();
  f.radarShown = radar->IsVisible();
  // The vectors are fetched for unset slots too; ExpectSameFields skips those, so their content
  // does not matter.
  for (int i = 0; i < 3; ++i) {
    f.slotSet[i] = radar->IsSlotSet(i);
    f.slot[i][0] = radar->GetSlotPosition(i);
    f.slot[i][1] = radar->GetSlotOrientation(i);
    f.slot[i][2] = radar->GetSlotExtra(i);
  }
  for (const ObjectiveEntry& e : ingame::Objectives()->GetEntries()) f.objectives.push_back(e);
  CVi3MessageTicker* ticker = ingame::MessageTicker();
  f.frozen = ticker->IsFrozen();
  f.scrolling = ticker->IsScrolling();
  f.tickerState = ticker->GetState();
  f.nextId = ticker->GetNextId();
  f.speed = ticker->GetSpeed();
  f.textX = ticker->GetText()->GetX();
  f.textY = ticker->GetText()->GetY();
  f.text = ticker->GetText()->GetText();
  for (const TickerEntry* e : ticker->GetEntries()) f.entries.push_back(*e);
  return f;
}

// Compares exactly, without a tolerance: a saved float has to come back as the same value, not a
// near one.
void ExpectSameVector(const VisVector_cl& a, const VisVector_cl& b, const char* what) {
  EXPECT_EQ(a.x, b.x) << what;
  EXPECT_EQ(a.y, b.y) << what;
  EXPECT_EQ(a.z, b.z) << what;
}

void ExpectSameFields(const WindowFields& a, const WindowFields& b) {
  EXPECT_EQ(a.baseTicker, b.baseTicker);
  EXPECT_EQ(a.basePage, b.basePage);
  EXPECT_EQ(a.baseState, b.baseState);
  EXPECT_EQ(a.baseY, b.baseY);
  EXPECT_EQ(a.infoShown, b.infoShown);
  EXPECT_EQ(a.navigatorShown, b.navigatorShown);
  EXPECT_EQ(a.radarShown, b.radarShown);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.slotSet[i], b.slotSet[i]);
    // An unset slot has no camera to compare. Its flag was checked just above, so a slot that is
    // set on one side alone is still reported.
    if (!a.slotSet[i]) continue;
    ExpectSameVector(a.slot[i][0], b.slot[i][0], "a camera slot's position");
    ExpectSameVector(a.slot[i][1], b.slot[i][1], "a camera slot's orientation");
    ExpectSameVector(a.slot[i][2], b.slot[i][2], "a camera slot's rotation");
  }
  // Guards the loop, which counts over the first list and indexes the second. A failure here
  // leaves this helper, so the ticker's fields are then not compared.
  ASSERT_EQ(a.objectives.size(), b.objectives.size());
  for (size_t i = 0; i < a.objectives.size(); ++i) {
    const ObjectiveEntry &x = a.objectives[i], &y = b.objectives[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(x.textId, y.textId);
    EXPECT_EQ(x.hour, y.hour);
    EXPECT_EQ(x.minute, y.minute);
    EXPECT_EQ(x.third, y.third);
    EXPECT_EQ(x.time, y.time);
    ExpectSameVector(x.position, y.position, "an objective's position");
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.state, y.state);
    EXPECT_EQ(x.score, y.score);
  }
  EXPECT_EQ(a.frozen, b.frozen);
  EXPECT_EQ(a.scrolling, b.scrolling);
  EXPECT_EQ(a.tickerState, b.tickerState);
  EXPECT_EQ(a.nextId, b.nextId);
  EXPECT_EQ(a.speed, b.speed);
  EXPECT_EQ(a.textX, b.textX);
  EXPECT_EQ(a.textY, b.textY);
  EXPECT_EQ(a.text, b.text);
  ASSERT_EQ(a.entries.size(), b.entries.size());
  for (size_t i = 0; i < a.entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.entries[i].mText, b.entries[i].mText);
    EXPECT_EQ(a.entries[i].mWidth, b.entries[i].mWidth);
    EXPECT_EQ(a.entries[i].mShown, b.entries[i].mShown);
    EXPECT_EQ(a.entries[i].mContinuation, b.entries[i].mContinuation);
    EXPECT_EQ(a.entries[i].mId, b.entries[i].mId);
  }
}

// Every field the windows' blocks hold is back after a load over another state: the base window's
// ticker flag and page (open at 0, ticker line at -447, collapsed at -499), the info bar's, the
// navigator's and the radar's shown flags, the radar's camera slots, the objectives' entries and
// the ticker's running state; written again, each block has the bytes it had.
TEST_F(ControlScreenServicesTest, EveryFieldOfTheWindowsBlocksIsBackAfterALoad) {
  CVi3BaseWindow* base = ingame::BaseWindow();
  CVi3MessageTicker* ticker = ingame::MessageTicker();
  CVi3Objectives* objectives = ingame::Objectives();
  VI3Interface::Radar* radar = ingame::Radar();
  UITransitionDialog* info = dynamic_cast<UITransitionDialog*>(GetIngameWindows().infoBar);
  CVi3Navigator* navigator = ingame::Navigator();
  // One check for the whole set, because the cases below use these pointers without asking again.
  ASSERT_TRUE(base && ticker && objectives && radar && info && navigator);
  ASSERT_NE(ticker->GetText(), nullptr);
  // Each case gives the page, the two flags and the state and height they must lead to. Page 0
  // means no page: the ticker flag then decides between the ticker line and the fully collapsed
  // window.
  const struct {
    int page;
    bool tickerActive, windowsShown;
    int state;
    float y;
  } cases[] = {
      {CVi3BaseWindow::kObjectives, true, true, CVi3BaseWindow::kOpen, 0.0f},
      {CVi3BaseWindow::kMap, false, false, CVi3BaseWindow::kOpen, 0.0f},
      {0, true, false, CVi3BaseWindow::kTicker, -447.0f},
      {0, false, true, CVi3BaseWindow::kCollapsed, -499.0f},
  };
  for (const auto& c : cases) {
    // Packs page and ticker flag into one number for the failure message: the third case reads 1,
    // the fourth 0.
    SCOPED_TRACE(c.page * 10 + c.tickerActive);
    // The saved state.
    ticker->Clear();
    // The scene's clock is set before the first objective and its second value moved from 35 to 41
    // before the next, so the two are added at different times.
    gScene->mTime[0] = 14;
    gScene->mTime[1] = 35;
    gScene->mTime[2] = 2;
    // Reading a block that holds just the number 0 empties the objectives. Without it the entries
    // of the previous case would stay, and the count of two checked below would fail.
    MemoryArchive noEntries;
    noEntries.Write(0);
    ASSERT_TRUE(objectives->Read(noEntries));
    objectives->AddEntry(BLWString(u"ID_FIRE_IN_THE_MILL"), VisVector_cl(10.0f, 20.0f, 30.0f), 7);
    gScene->mTime[1] = 41;
    objectives->AddEntry(BLWString(u"ID_CAR_CRASH"), VisVector_cl(-5.5f, 6.25f, 0.0f), 9);
    // Changes state and score of entry 7 and leaves entry 9 alone, so the two entries differ in
    // these fields as well.
    objectives->SetEntryState(7, true, 250);
    ticker->AddText(BLWString(u"Fire in the old mill"), 1.0f, 0.5f, 0.0f);
    ticker->AddText(BLWString(u"The ambulance is on its way"), 1.0f, 1.0f, 1.0f);
    // Runs before the freeze, so the ticker gets 0.1 s of normal running before its state is
    // taken.
    for (int i = 0; i < 5; ++i) Frame();
    ticker->SetSpeed(80.0f);
    ticker->SetFrozen(true);
    base->ResetWindow();
    base->SetTickerActive(c.tickerActive);
    // A page is opened with its slide and has to settle, because the height is compared exactly.
    // Without a page the window jumps straight to its collapsed place.
    if (c.page != 0) {
      base->ShowPage(c.page);
      Settle(base);
    } else {
      base->SetCollapsedImmediately(false);
    }
    if (c.windowsShown) {
      info->FinishShow();
      navigator->FinishShow();
      radar->FinishShow();
    } else {
      info->FinishHide();
      navigator->FinishHide();
      radar->FinishHide();
    }
    // Slots 0 and 2 are set and 1 is empty. The state in between empties 0 and sets 1, so the load
    // has to fill one slot and clear another.
    radar->ClearPosition(1);
    radar->SetCameraSlot(0, VisVector_cl(100.0f, 200.0f, 300.0f), VisVector_cl(0.0f, 45.0f, 0.0f),
                         VisVector_cl(1.0f, 2.0f, 3.0f));
    radar->SetCameraSlot(2, VisVector_cl(-7.0f, 8.5f, 900.0f), VisVector_cl(10.0f, 20.0f, 30.0f),
                         VisVector_cl(0.5f, 0.25f, 0.125f));
    // Taken after the last change and before the blocks are written, so snapshot and blocks
    // describe the same moment.
    const WindowFields saved = ReadFields();
    // Confirms that the setup reached the intended case; otherwise a load could match a state that
    // was never the one under test.
    ASSERT_EQ(saved.baseState, c.state);
    ASSERT_EQ(saved.baseY, c.y);
    ASSERT_EQ(saved.objectives.size(), 2u);
    ASSERT_GE(saved.entries.size(), 2u);
    Blocks blocks;
    WriteAll(blocks);
    std::vector<uint8_t> bytes[6];
    // Copies the bytes out, so the load works from plain data and the same bytes serve for the
    // comparison at the end.
    for (int w = 0; w < 6; ++w) bytes[w] = blocks.window[w].GetBytes();

    // Another state, as the running game has it before the load.
    ticker->Clear();
    ticker->SetFrozen(false);
    ticker->SetSpeed(10.0f);
    ticker->AddText(BLWString(u"Something else"), 1.0f, 1.0f, 1.0f);
    objectives->AddEntry(BLWString(u"ID_OTHER"), VisVector_cl(1.0f, 1.0f, 1.0f), 30);
    base->ResetWindow();
    // The flag is the opposite of the saved one, as are the shown flags of the three windows
    // below, so a block that skipped them would be noticed.
    base->SetTickerActive(!c.tickerActive);
    // No Settle follows, so the load meets a window that was just told to slide. That gives the
    // later check for movement its meaning.
    base->ShowPage(CVi3BaseWindow::kTips);
    for (UITransitionDialog* window : {info, static_cast<UITransitionDialog*>(navigator),
                                       static_cast<UITransitionDialog*>(radar)})
      if (c.windowsShown) window->FinishHide();
      else window->FinishShow();
    radar->ClearPosition(0);
    radar->SetCameraSlot(1, VisVector_cl(5.0f, 5.0f, 5.0f), VisVector_cl(), VisVector_cl());

    for (int w = 0; w < 6; ++w) {
      MemoryArchive in;
      // SetData takes the length in bits, hence the factor: 10 bytes are passed as 80.
      in.SetData(bytes[w].data(), static_cast<int>(bytes[w].size()) * 8);
      ASSERT_TRUE(services.readWindowBlock(w, in)) << w;
    }
    // A load shows each window at once: no slide is running.
    EXPECT_FALSE(base->IsMoving());
    ExpectSameFields(ReadFields(), saved);
    // Writing once more also covers what ReadFields does not collect: a value lost in the load
    // would change the bytes.
    Blocks again;
    WriteAll(again);
    for (int w = 0; w < 6; ++w) EXPECT_EQ(again.window[w].GetBytes(), bytes[w]) << "window block " << w;
  }
}

TEST_F(ControlScreenServicesTest, ACutWindowBlockIsRefused) {
  Blocks saved;
  WriteAll(saved);
  for (int w = 0; w < 6; ++w) {
    MemoryArchive empty;
    // An archive without data must give false for each window, not a load of default values.
    EXPECT_FALSE(services.readWindowBlock(w, empty)) << w;
  }
  MemoryArchive outside;
  // The valid numbers are 0 to 5, so 6 is the first beyond them and -1 the first below; both must
  // be refused before they pick a window.
  EXPECT_FALSE(services.writeWindowBlock(6, outside));
  EXPECT_FALSE(services.readWindowBlock(-1, outside));
}

}  // namespace
