// The voice calibration menu on a fake microphone: the states from Start through the held space
// key to the measurement and its end, letting go early and the restart, Cancel, and the bar's
// redraw rule.
#include "Gui/cvi3voicemenu.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Gui/frontcontroller.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

std::atomic<bool> sSpace{false};
std::atomic<bool> sRelease{false};
std::atomic<int> sPrepared{0};

// Measures until the test lets it end (success) or the space key goes up (failure), as the real
// one does.
bool FakeMeasure() {
  while (!sRelease && sSpace) std::this_thread::yield();
  return sRelease.load();
}
void FakePrepare() { ++sPrepared; }
bool FakeSpace() { return sSpace; }

class VoiceMenuTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    sSpace = false;
    sRelease = false;
    sPrepared = 0;
    CVi3VoiceMenu::SetHooks(FakePrepare, FakeMeasure, FakeSpace);
    ASSERT_TRUE(CreateMainMenu());
    menu = &GetVoiceMenu();
    // The menu lives as long as the process and stays open: an earlier test may have hidden it,
    // so it is opened and shown, as the options menu does.
    menu->Open(nullptr);
    menu->Show();
    ASSERT_TRUE(menu->IsOpen()) << console.All();
    ASSERT_FALSE(menu->IsSleeping());
  }
  void TearDown() override {
    sRelease = true;
    if (menu != nullptr && menu->IsOpen()) menu->Close();
    CVi3VoiceMenu::SetHooks(nullptr, nullptr, nullptr);
    GuiTest::TearDown();
  }
  void Press(const char* id) { menu->OnEvent(UIButtonEvent(Find<UIGeneralButton>(id), 0)); }
  bool Shown(const char* id) {
    UIElement* e = Find<UIElement>(id);
    return e != nullptr && !e->IsSleeping();
  }
  std::string Display() { return Narrow(Find<UIStaticText>("TextDisplay")->GetTextID()); }
  void StartMeasuring() {
    Press("btnStart");
    ASSERT_EQ(menu->GetState(), CVi3VoiceMenu::kAsked);
    EXPECT_EQ(Display(), "ID_VOICE_CALIBRATE2");
    Frame();
    EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kAsked) << "waits for the space key";
    sSpace = true;
    Frame();
    EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kHeld);
    EXPECT_EQ(Display(), "ID_VOICE_CALIBRATE3");
    Frame();
    EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kMeasuring);
    EXPECT_EQ(sPrepared, 1);
    EXPECT_TRUE(menu->HasWorker());
  }
  CVi3VoiceMenu* menu = nullptr;
};

TEST_F(VoiceMenuTest, HoldingSpaceThroughTheMeasurementEndsDone) {
  EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kWaiting);
  EXPECT_EQ(Display(), "ID_VOICE_CALIBRATE1");
  EXPECT_TRUE(Shown("btnStart"));
  EXPECT_FALSE(Shown("btnOk"));
  EXPECT_FALSE(Shown("btnYes"));
  StartMeasuring();
  // Half the bar at the start, full after six seconds.
  Frames(150);
  EXPECT_NEAR(menu->GetShownProgress(), 0.75f, 0.02f);
  sRelease = true;
  while (!menu->IsWorkerDone()) std::this_thread::yield();
  Frame();
  EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kDone);
  EXPECT_FALSE(menu->HasWorker());
  EXPECT_FLOAT_EQ(menu->GetShownProgress(), 1.0f);
  EXPECT_EQ(Display(), "ID_VOICE_CALIBRATE_DONE");
  EXPECT_TRUE(Shown("btnOk"));
  EXPECT_FALSE(Shown("btnCancel"));
  sSpace = false;
  Frame();
  EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kAcknowledged);
  Press("btnOk");
  EXPECT_TRUE(menu->IsSleeping());
}

TEST_F(VoiceMenuTest, LettingGoEarlyAsksForARestartAndYesStartsAgain) {
  StartMeasuring();
  Frames(10);
  sSpace = false;
  // Whether the menu sees the key or the ended measurement first, the answer is the same.
  Frame();
  EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kRestart);
  EXPECT_FALSE(menu->HasWorker()) << "the measurement is waited for";
  EXPECT_EQ(Display(), "ID_VOICE_CALIBRATE_RESTART");
  EXPECT_TRUE(Shown("btnYes"));
  EXPECT_TRUE(Shown("btnNo"));
  EXPECT_FALSE(Shown("btnCancel"));
  Press("btnYes");
  EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kAsked);
  // Space let go right after it was pressed: the question again.
  sSpace = true;
  Frame();
  sSpace = false;
  Frame();
  EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kRestart);
  Press("btnNo");
  EXPECT_TRUE(menu->IsSleeping());
}

TEST_F(VoiceMenuTest, CancelStopsTheMeasurementOrLeaves) {
  StartMeasuring();
  sRelease = true;  // the measurement may end; Cancel waits for it
  Press("btnCancel");
  EXPECT_FALSE(menu->HasWorker());
  EXPECT_EQ(menu->GetState(), CVi3VoiceMenu::kWaiting);
  EXPECT_EQ(Display(), "ID_VOICE_CALIBRATE1");
  Press("btnCancel");
  EXPECT_TRUE(menu->IsSleeping());
}

TEST_F(VoiceMenuTest, SmallProgressChangesDoNotRedrawButOneAlwaysDoes) {
  const int start = menu->GetRedraws();
  menu->SetProgress(0.5f, true);
  EXPECT_EQ(menu->GetRedraws(), start + 1);
  const float full = Find<UIStaticBitmap>("progressbar")->GetWidth() / 0.5f;
  menu->SetProgress(0.505f, true);
  EXPECT_EQ(menu->GetRedraws(), start + 1);
  EXPECT_FLOAT_EQ(menu->GetShownProgress(), 0.5f);
  menu->SetProgress(2.0f, true);
  EXPECT_EQ(menu->GetRedraws(), start + 2);
  menu->SetProgress(1.0f, true);
  EXPECT_EQ(menu->GetRedraws(), start + 3) << "exactly 1 always redraws";
  EXPECT_FLOAT_EQ(Find<UIStaticBitmap>("progressbar")->GetWidth(), full);
  menu->UINonModalDialog::Hide();
  menu->SetProgress(0.2f, true);
  EXPECT_EQ(menu->GetRedraws(), start + 3);
  EXPECT_FLOAT_EQ(menu->GetShownProgress(), 1.0f);
}

}  // namespace
