// The in-game notice and the multiplayer award notice.
#include <gtest/gtest.h>

#include "Game/screenservices.h"
#include "Gui/cvi3ingamenotice.h"
#include "Gui/ingameservices.h"
#include "tests/Gui/ingamefixture.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// Checks the two notices reached through ingamenotices against a live in-game interface. Each test
// shows a notice, runs frames so that layout, picking and timers take effect, and then reads the
// notice's state or what lies under a screen point. The notices are not members of the fixture, so
// a test's leftovers are closed in TearDown.
class IngameNoticeTest : public IngameTest {
 protected:
  void TearDown() override {
    // Has to come first: the base TearDown destroys the interface and the game the notices were
    // shown over.
    ingamenotices::CloseAll();
    IngameTest::TearDown();
  }
  CVi3IngameNotice& Notice() { return ingamenotices::Notice(); }
  UIElement* Picked(float x, float y) {
    // Stays null when Pick finds nothing, so callers assert on it before use.
    UIElement* picked = nullptr;
    ui->GetRoot().Pick(x, y, ui->GetRootTransform(), &picked);
    return picked;
  }
  static bool Inside(const UIElement* element, const UIElement* window) {
    // The window itself counts as inside; a null element gives false.
    for (; element != nullptr; element = element->GetParent())
      if (element == window) return true;
    return false;
  }
  CVi3NoticeAwardMP& Award() { return ingamenotices::AwardNotice(); }
};

TEST_F(IngameNoticeTest, TheTextGoesToTheBoxOfTheChosenForm) {
  struct Case {
    bool modal, withoutButtons;
  };
  // The notice stays open between cases and one flag changes per step, so each Show must also undo
  // what the previous form left awake.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.modal ? "modal" : "plain") + (c.withoutButtons ? " without buttons" : " with OK"));
    // Set again on every pass, so the check at the end proves that this Show ended the mode.
    gGame->SetOrderTargetMode(true);
    Notice().Show("ID_GAME_IS_SAVED", c.modal, c.withoutButtons);
    ASSERT_TRUE(Notice().IsOpen());
    UIStaticText* message = c.withoutButtons ? Notice().GetMessageNoButtons() : Notice().GetMessageWithButtons();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetTextID().ToNarrow(), BLString("ID_GAME_IS_SAVED"));
    EXPECT_EQ(Notice().GetButtonsBox()->IsSleeping(), c.withoutButtons);
    EXPECT_EQ(Notice().GetNoButtonsBox()->IsSleeping(), !c.withoutButtons);
    EXPECT_TRUE(Notice().GetCancel()->IsSleeping());
    EXPECT_EQ(Notice().GetModalBackground()->IsSleeping(), !c.modal);
    EXPECT_EQ(Notice().IsModal(), c.modal);
    EXPECT_FALSE(gGame->IsOrderTargetMode());
  }
}

TEST_F(IngameNoticeTest, AModalNoticeWithoutButtonsTakesEveryClickUntilItsOwnerClosesIt) {
  TestTransitionDialog below(Layout("under.xml", "<dialog id=\"under\" version=\"1\" x=\"0\" y=\"0\" width=\"200\""
                                                 " height=\"100\"><Button id=\"btnUnder\" x=\"0\" y=\"0\""
                                                 " width=\"200\" height=\"100\"/></dialog>"));
  below.OpenAndShow();
  Frame();
  // Picked before the notice opens, to prove that this point, the middle of the button, does reach
  // the lower window.
  UIElement* picked = Picked(100, 50);
  ASSERT_NE(picked, nullptr);
  EXPECT_TRUE(Inside(picked, &below));
  Notice().Show("ID_GAME_IS_SAVED", true, true);
  Frame();
  // On the window below, on its button and on an empty corner of the screen: the notice.
  for (const auto& at : {std::pair<float, float>{100.0f, 50.0f}, std::pair<float, float>{1000.0f, 700.0f}}) {
    picked = Picked(at.first, at.second);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(Inside(picked, &Notice())) << at.first;
  }
  // About 0.6 s at 0.02 s a frame: the notice must not close by itself.
  Frames(30);
  EXPECT_TRUE(Notice().IsOpen());
  Notice().CloseWindow();
  Frame();
  picked = Picked(100, 50);
  ASSERT_NE(picked, nullptr);
  EXPECT_TRUE(Inside(picked, &below));
  below.Close();
}

TEST_F(IngameNoticeTest, OkClosesTheNoticeWithButtons) {
  Notice().Show("ID_MULTIPLAYER_CONNECTION_BROKEN", true, false);
  // ClickOn clicks a screen position, so nothing may lie over the button.
  Notice().BringToFront();
  Frame();
  ClickOn("btnOk", 0, &Notice());
  Frame();
  EXPECT_FALSE(Notice().IsOpen());
}

TEST_F(IngameNoticeTest, TheAwardNoticeClosesAfterFiveSecondsNotRestartedByASecondShow) {
  ScreenServices services;
  FillIngameScreenServices(services);
  ASSERT_NE(services.showAwardNoticeMP, nullptr);
  services.showAwardNoticeMP();
  ASSERT_TRUE(Award().IsOpen());
  const float shownAt = Award().GetShownAt();
  Frames(150);  // 3 s
  // Shown again 3 s in; a restarted timer would keep the notice open until about 8 s.
  Award().Show();
  EXPECT_FLOAT_EQ(Award().GetShownAt(), shownAt);
  EXPECT_TRUE(Award().IsOpen());
  // Until five seconds after the first show, not after the second.
  while (Award().IsOpen() && ui->GetTime() - shownAt < 4.9f) Frame();
  // The loop also ends if the notice closes early, so this tells the two exits apart.
  EXPECT_TRUE(Award().IsOpen());
  // Ten frames add 0.2 s, from about 4.9 s to 5.1 s, just past the limit.
  Frames(10);
  EXPECT_FALSE(Award().IsOpen());
}

TEST_F(IngameNoticeTest, APressOnOkClosesTheAwardNotice) {
  Award().Show();
  Award().BringToFront();
  Frame();
  ASSERT_NE(Award().GetOk(), nullptr);
  EXPECT_TRUE(Award().OnEvent(UIEvent(UIE_PRESSED, Award().GetOk())));
  EXPECT_FALSE(Award().IsOpen());
}

TEST_F(IngameNoticeTest, TheInterfaceClosesBothNotices) {
  Notice().Show("ID_GAME_IS_SAVED", false, false);
  Award().Show();
  DestroyIngameGui();
  EXPECT_FALSE(Notice().IsOpen());
  EXPECT_FALSE(Award().IsOpen());
  // The fixture's TearDown destroys the interface again, so it gets a new one.
  ASSERT_TRUE(CreateIngameGui());
}

}  // namespace
