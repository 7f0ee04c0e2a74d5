/*
 * Drives the one shared message box with clicks and direct calls and checks what its listeners are
 * told. A host dialog passes its events on to two askers, and each records an answer only when the
 * box is closing for it, so a question asked for one must leave the other's list empty. The tests
 * put up a question or a message, press a button or close the box themselves, and then compare the
 * box's own state with the recorded answers.
 */
#include "Gui/cvi3notice.h"

#include <gtest/gtest.h>

#include "Gui/frontcontroller.h"
#include "app/stringsmetalist.h"
#include "tests/Gui/guifixture.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// A screen that asks and records the answers it hears.
class Asker : public UIEventListener {
 public:
  // The answer is read while the closing event is being handled. Returning false leaves the event
  // unconsumed, so the second asker and the host's other handling still get it.
  bool OnEvent(const UIEvent& event) override {
    if (GetMainMenuNotice().IsClosingFor(event, this)) answers.push_back(GetMainMenuNotice().WasAccepted());
    return false;
  }
  std::vector<bool> answers;
};

class NoticeTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    // The asker hears the events through a window of its own.
    host = Open<uitest::TestDialog>("<dialog id=\"host\" version=\"1\"/>", "host.xml");
    host->onEvent = [this](const UIEvent& e) {
      first.OnEvent(e);
      second.OnEvent(e);
    };
  }
  void ClickOn(const char* id) {
    auto* button = Find<UIGeneralButton>(id);
    ASSERT_NE(button, nullptr) << id;
    float x = 0, y = 0;
    button->GetScreenPosition(x, y);
    // The position is that of the button on the screen, not within its parent; the offset moves
    // the click off the corner into its area.
    Click(x + 20, y + 10);
  }
  uitest::TestDialog* host = nullptr;
  Asker first, second;
};

TEST_F(NoticeTest, AQuestionIsAnsweredToItsListenerOnly) {
  CVi3Notice& notice = GetMainMenuNotice();
  struct Case {
    const char* button;
    bool accepted;
  } const cases[] = {{"btnOk", true}, {"btnCancel", false}};
  for (const Case& c : cases) {
    notice.Ask("ID_REALLY_QUIT", false, &first);
    ASSERT_TRUE(notice.IsOpen());
    const BLWString message = Find<UIStaticText>("textMessage")->GetText();
    EXPECT_EQ(message, StringsMetaList::GetInstance()->GetString("ID_REALLY_QUIT"));
    // If the string table only gave the id back, the comparison above would still hold. This one
    // proves that a real text was found.
    EXPECT_NE(message, BLWString(u"ID_REALLY_QUIT"));
    EXPECT_FALSE(Find<UIGeneralButton>("btnCancel")->IsSleeping());
    EXPECT_TRUE(Find<UIStaticBitmap>("bmpModalDialogBG")->IsSleeping());
    EXPECT_TRUE(Find<UIGeneralButton>("btnOk")->IsTutorialEnabled());
    ClickOn(c.button);
    EXPECT_FALSE(notice.IsOpen()) << c.button;
    // The answer stays readable after the box has closed, until the next question is put.
    EXPECT_TRUE(notice.WasAnswered());
    EXPECT_EQ(notice.WasAccepted(), c.accepted);
  }
  EXPECT_EQ(first.answers, (std::vector<bool>{true, false}));
  EXPECT_TRUE(second.answers.empty());
}

// The box is one for the whole program: a question that is closed before it is answered tells its
// listener no, not the answer the last question had.
TEST_F(NoticeTest, AQuestionClosedUnansweredIsNoYesAfterAnAcceptedOne) {
  CVi3Notice& notice = GetMainMenuNotice();
  notice.Ask("ID_LOADSAVE_REALLYOVERWRITE", false, &first);
  ClickOn("btnOk");
  ASSERT_TRUE(notice.WasAccepted());
  // A new question has to clear the earlier yes. The close that follows still reaches the
  // listener, as the false in second place.
  notice.Ask("ID_REALLY_QUIT", false, &first);
  notice.Close();
  EXPECT_FALSE(notice.IsOpen());
  EXPECT_FALSE(notice.WasAnswered());
  EXPECT_FALSE(notice.WasAccepted());
  EXPECT_EQ(first.answers, (std::vector<bool>{true, false}));
}

TEST_F(NoticeTest, AMessageWithoutButtonsIsClosedByItsOwner) {
  CVi3Notice& notice = GetMainMenuNotice();
  // The second argument leaves out both buttons, the third wakes the background picture.
  notice.Show("ID_GAME_IS_SAVED", true, true, nullptr);
  ASSERT_TRUE(notice.IsOpen());
  EXPECT_TRUE(Find<UIGeneralButton>("btnOk")->IsSleeping());
  EXPECT_TRUE(Find<UIGeneralButton>("btnCancel")->IsSleeping());
  EXPECT_FALSE(Find<UIStaticBitmap>("bmpModalDialogBG")->IsSleeping());
  Click(512, 300);
  Click(5, 5);
  EXPECT_TRUE(notice.IsOpen());
  notice.Close();
  EXPECT_FALSE(notice.IsOpen());
}

TEST_F(NoticeTest, AMessageOfAGivenTextStaysUntilItsOkAfterTheNoticeOfAnId) {
  CVi3Notice& notice = GetMainMenuNotice();
  // A notice with an id is shown first, so that anything it left behind would show up in the plain
  // text set next.
  notice.Show("ID_GAME_IS_SAVED", false, true, nullptr);
  notice.Close();
  notice.ShowText(BLWString(u"The game was not saved. The disk is full."), true, nullptr);
  ASSERT_TRUE(notice.IsOpen());
  UIStaticText* text = Find<UIStaticText>("textMessage");
  EXPECT_EQ(text->GetText(), BLWString(u"The game was not saved. The disk is full."));
  EXPECT_FALSE(Find<UIGeneralButton>("btnOk")->IsSleeping());
  EXPECT_TRUE(Find<UIGeneralButton>("btnCancel")->IsSleeping());
  EXPECT_FALSE(Find<UIStaticBitmap>("bmpModalDialogBG")->IsSleeping());
  Click(5, 5);
  EXPECT_TRUE(notice.IsOpen());
  ClickOn("btnOk");
  EXPECT_FALSE(notice.IsOpen());
}

TEST_F(NoticeTest, AModalBoxTakesThePicksOutsideIt) {
  CVi3Notice& notice = GetMainMenuNotice();
  UITransform root;
  UIElement* hit = nullptr;
  notice.Show("ID_GAME_IS_SAVED", true, false, nullptr);
  // The point (2, 2) lies outside the box, yet the pick succeeds and names the box itself, so
  // nothing beneath it gets the click. This holds without the background picture too.
  EXPECT_TRUE(notice.Pick(2, 2, root, &hit));
  EXPECT_EQ(hit, &notice);
  notice.Close();
}

TEST_F(NoticeTest, AnAnswerReplacesTheOpenQuestionAndItsListener) {
  CVi3Notice& notice = GetMainMenuNotice();
  notice.Ask("ID_REALLY_QUIT", false, &first);
  // Asking while a question is open replaces it silently: the first listener hears nothing, not
  // even a no.
  notice.Ask("ID_LOADSAVE_REALLYOVERWRITE", true, &second);
  EXPECT_EQ(notice.GetListener(), &second);
  EXPECT_EQ(Find<UIStaticText>("textMessage")->GetTextID(), BLWString(u"ID_LOADSAVE_REALLYOVERWRITE"));
  ClickOn("btnOk");
  EXPECT_TRUE(first.answers.empty());
  EXPECT_EQ(second.answers, (std::vector<bool>{true}));
}

}  // namespace
