// The free-play menu (endless at every opening, the start of the chosen kind, a layout without
// the ranking) and the download's progress callback (the bar, a download without a size,
// Escape, the interface answers).
#include "Gui/cvi3freeplaymenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/downloadprogresscallback.h"
#include "Gui/frontcontroller.h"
#include "tests/Gui/guifixture.h"
#include "ui/uibox.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uitogglebutton.h"

namespace {

// The kinds passed to the start function, in order of the calls. It stands outside the fixture
// because FakeStart is a plain function without access to one.
std::vector<int> sStarted;
void FakeStart(int kind) { sStarted.push_back(kind); }

// Replaces the start of a game with FakeStart, so Ok leaves a number in sStarted and no game
// begins. The main menu is created for every test because Ok has to close it too.
class FreeplayMenuTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    sStarted.clear();
    CVi3FreeplayMenu::SetStartFunction(FakeStart);
    ASSERT_TRUE(CreateMainMenu());
  }
  void TearDown() override {
    // A test that failed halfway may leave the menu open, so it is closed before the start
    // function and the GUI go.
    if (GetFreeplayMenu().IsOpen()) GetFreeplayMenu().Close();
    CVi3FreeplayMenu::SetStartFunction(nullptr);
    GuiTest::TearDown();
  }
  // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
  // returns a reference. On failure the console text is printed with it.
  CVi3FreeplayMenu& OpenMenu() {
    CVi3FreeplayMenu& menu = GetFreeplayMenu();
    menu.OpenAndShow();
    EXPECT_TRUE(menu.IsOpen()) << console.All();
    return menu;
  }
  // Looks the button up by its id at every press, so no pointer is kept over a closing and
  // reopening of the menu.
  void Press(CVi3FreeplayMenu& menu, const char* id) { menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>(id), 0)); }
};

// The choice is not remembered: the challenge is selected before Cancel, yet the second opening
// starts with endless. Exactly one of the two boxes is awake at a time, and leaving the menu
// starts nothing.
TEST_F(FreeplayMenuTest, EveryOpeningStartsWithEndlessAndTheBoxesFollowTheChoice) {
  CVi3FreeplayMenu& menu = OpenMenu();
  EXPECT_TRUE(menu.IsEndlessSelected());
  EXPECT_FALSE(menu.IsChallengeSelected());
  EXPECT_FALSE(Find<UIBox>("boxNeverending")->IsSleeping());
  EXPECT_TRUE(Find<UIBox>("boxChallenge")->IsSleeping());
  menu.OnEvent(UIButtonEvent(Find<UIToggleButton>("btnSelectChallenge"), 0));
  EXPECT_TRUE(menu.IsChallengeSelected());
  EXPECT_FALSE(menu.IsEndlessSelected());
  EXPECT_TRUE(Find<UIBox>("boxNeverending")->IsSleeping());
  EXPECT_FALSE(Find<UIBox>("boxChallenge")->IsSleeping());
  Press(menu, "btnCancel");
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(sStarted.empty());
  CVi3FreeplayMenu& again = OpenMenu();
  EXPECT_TRUE(again.IsEndlessSelected());
  again.CloseWindow();
  EXPECT_FALSE(again.IsOpen());
}

// Endless is passed on as kind 0 and the challenge as kind 1.
TEST_F(FreeplayMenuTest, OkStartsTheChosenKindAndClosesTheMenus) {
  struct Case {
    bool challenge;
    int kind;
  } const cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    // Ok closes the main menu as well, so it is opened anew for each case; otherwise the second
    // round would prove nothing about it.
    gMainMenu->OpenAndShow();
    CVi3FreeplayMenu& menu = OpenMenu();
    if (c.challenge) menu.SelectChallenge();
    Press(menu, "btnOk");
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_FALSE(gMainMenu->IsOpen());
    ASSERT_FALSE(sStarted.empty());
    EXPECT_EQ(sStarted.back(), c.kind);
  }
  // Two starts for two presses show that one Ok does not start a game twice.
  EXPECT_EQ(sStarted.size(), 2u);
}

using DownloadProgressTest = GuiTest;

// The bar gets the received part of the total: 50 of 200 gives 0.25. With a total of 0 there is no
// such part, so the bar keeps its value and the download goes on.
TEST_F(DownloadProgressTest, TheBarFollowsTheDownloadAndEscapeCancels) {
  ASSERT_TRUE(CreateMainMenu());
  gLoadingScreen->ShowForMission(-1, 0);
  DownloadProgressCallback callback;
  EXPECT_EQ(callback.OnProgress(50, 200, 0, u""), DownloadProgressCallback::kOk);
  EXPECT_NEAR(gLoadingScreen->GetLastProgress(), 0.25f, 1e-6f);
  // Without a total size the bar stays.
  EXPECT_EQ(callback.OnProgress(500, 0, 0, u""), DownloadProgressCallback::kOk);
  EXPECT_NEAR(gLoadingScreen->GetLastProgress(), 0.25f, 1e-6f);
  InjectVirtualKey(27, true);
  // The frame lets the injected key reach the input state before the callback asks for it.
  Frame();
  EXPECT_EQ(callback.OnProgress(100, 200, 0, u""), DownloadProgressCallback::kAbort);
  // 100 of 200 would have been 0.5, so the cancelling call leaves the bar untouched.
  EXPECT_NEAR(gLoadingScreen->GetLastProgress(), 0.25f, 1e-6f);
  InjectVirtualKey(27, false);
  Frame();
  // The abort is not remembered: once the key is released, the same callback accepts progress
  // again.
  EXPECT_EQ(callback.OnProgress(200, 200, 0, u""), DownloadProgressCallback::kOk);
  EXPECT_NEAR(gLoadingScreen->GetLastProgress(), 1.0f, 1e-6f);
  gLoadingScreen->Close();
}

// Needs no GUI, so it is a plain TEST. The count starts at 1, and only a successful QueryInterface
// raises it; a refused one also clears the caller's pointer. The object lives on the stack and is
// still used after its count has reached 0, so Release must not delete it.
TEST(DownloadProgressCallbackInterface, CountsAnswersAndDropsData) {
  DownloadProgressCallback callback;
  EXPECT_EQ(callback.GetRefCount(), 1u);
  DownloadProgressCallback* object = nullptr;
  EXPECT_EQ(callback.QueryInterface(DownloadProgressCallback::kStatusCallbackInterface, &object),
            DownloadProgressCallback::kOk);
  EXPECT_EQ(object, &callback);
  EXPECT_EQ(callback.GetRefCount(), 2u);
  EXPECT_EQ(callback.QueryInterface(DownloadProgressCallback::kOtherInterface, &object),
            DownloadProgressCallback::kNoInterface);
  EXPECT_EQ(object, nullptr);
  // A refused query also has to cope with a null result pointer.
  EXPECT_EQ(callback.QueryInterface(DownloadProgressCallback::kUnknownInterface, nullptr),
            DownloadProgressCallback::kNoInterface);
  EXPECT_EQ(callback.Release(), 1u);
  EXPECT_EQ(callback.Release(), 0u);
  EXPECT_EQ(callback.GetPriority(), DownloadProgressCallback::kNotImplemented);
  EXPECT_EQ(callback.OnStartBinding(), DownloadProgressCallback::kOk);
  // Without a stream nothing is read; with one, every byte is read and the read's result kept.
  EXPECT_EQ(callback.OnDataAvailable(0, 10, nullptr), DownloadProgressCallback::kOk);
  // Adds up the sizes of all reads, so the test holds however the 3000000 bytes are divided into
  // pieces.
  uint32_t read = 0;
  EXPECT_EQ(callback.OnDataAvailable(0, 3000000,
                                     [&](void*, uint32_t size) {
                                       read += size;
                                       return DownloadProgressCallback::kOk;
                                     }),
            DownloadProgressCallback::kOk);
  EXPECT_EQ(read, 3000000u);
  // The reader's 1 comes back unchanged instead of being turned into kOk.
  EXPECT_EQ(callback.OnDataAvailable(0, 5, [](void*, uint32_t) { return int32_t{1}; }), 1);
}

}  // namespace
