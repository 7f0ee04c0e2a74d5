// The message box: its three types, the height that follows the text, the answers by click and
// by key, no listener, a question replaced by the next one, and its modality.
#include "tools/xmessagebox.h"

#include <gtest/gtest.h>

#include "tests/tools/toolwindowsfixture.h"

namespace {

// Virtual key codes; those of the letters equal their capital characters, so 89 is 'Y' and 78 is
// 'N'.
constexpr int kReturnKey = 13, kEscape = 27, kKeyY = 89, kKeyN = 78;

// One message box serves all questions of a test: a new Show refills it. Answers are read from
// asker, or sent straight to the box as events.
class MessageBoxTest : public ToolWindowsTest {
 protected:
  XWindow* Window() const { return box->GetDialog()->GetWindow(); }
  // Turns a control's screen rectangle into one counted from the window's client area, so the
  // checks do not depend on where the box is on the screen.
  XRect Relative(const XControl* control) const {
    const XRect client = Window()->GetClientRect(), r = control->GetRect();
    return XRect(r.x - client.x, r.y - client.y, r.w, r.h);
  }
  tooltest::Listener asker;
  // Only its address is used, as the user data that a question carries.
  int question = 7;
};

TEST_F(MessageBoxTest, TheTypeChoosesTheButtons) {
  struct Case {
    int type;
    bool second;
    const char* first;
    const char* secondCaption;
  };
  // Type 0 has a single button and centres it. Types 1 and 2 place two buttons at 5 and 232 and
  // differ only in the captions.
  const Case cases[] = {{0, false, "Ok", nullptr}, {1, true, "Yes", "No"}, {2, true, "Ok", "Cancel"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(box->Show(&asker, "Sure?", "Question", c.type, &question));
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(BoxCaption(), "Question");
    const float h = Window()->GetRect().h;
    EXPECT_STREQ(box->GetFirstButton()->GetCaption().Text(), c.first) << c.type;
    EXPECT_EQ(box->GetSecondButton()->IsVisible(), c.second) << c.type;
    const XRect first = Relative(box->GetFirstButton());
    EXPECT_EQ(first.y, h - 60.0f) << c.type;
    if (c.second) {
      EXPECT_EQ(first.x, 5.0f);
      EXPECT_STREQ(box->GetSecondButton()->GetCaption().Text(), c.secondCaption);
      EXPECT_EQ(Relative(box->GetSecondButton()).x, 232.0f);
      EXPECT_EQ(Relative(box->GetSecondButton()).y, h - 60.0f);
    } else {
      EXPECT_EQ(first.x, (Window()->GetRect().w - first.w) * 0.5f);
    }
    // Closed without an answer, so the next type starts from a closed box.
    box->Close(false);
    EXPECT_FALSE(box->IsOpen());
  }
  // Any other type leaves the buttons as they were.
  box->Show(nullptr, "text", "caption", 9, nullptr);
  EXPECT_STREQ(box->GetFirstButton()->GetCaption().Text(), "Ok");
  EXPECT_STREQ(box->GetSecondButton()->GetCaption().Text(), "Cancel");
}

TEST_F(MessageBoxTest, ALongTextMakesTheLabelAndTheWindowTaller) {
  box->Show(nullptr, "Short.", "Caption", 0, nullptr);
  const float shortHeight = Window()->GetRect().h;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "several words ";
  // Shown again without closing first, so the box must also resize while it is open.
  box->Show(nullptr, text.c_str(), "Caption", 0, nullptr);
  const float textHeight = box->GetMessage()->GetTextHeight();
  // More than three lines shows that the text was really wrapped; the sizes below then follow from
  // it. A text 60 pixels high gives a label of 64 and a window of 159.
  EXPECT_GT(textHeight, 3.0f * XControl::LineHeight(desktop->GetNormalFont()));
  EXPECT_EQ(box->GetMessage()->GetRect().h, textHeight + 4.0f);
  EXPECT_EQ(Window()->GetRect().h, textHeight + 99.0f);
  EXPECT_GT(Window()->GetRect().h, shortHeight);
}

TEST_F(MessageBoxTest, ClicksAndKeysAnswerInEveryType) {
  struct Case {
    int type;
    int key;          // 0: a click on the button below
    bool clickFirst;  // for a click
    uint32_t answer;
  };
  // Type 0 shows only one button but still answers No to Escape and N, with the hidden second
  // button as the sender.
  const Case cases[] = {{0, kEscape, false, XEV_MSG_NO}, {0, kKeyN, false, XEV_MSG_NO}, {0, kReturnKey, false, XEV_MSG_YES},
                        {0, kKeyY, false, XEV_MSG_YES},  {1, 0, true, XEV_MSG_YES},     {1, 0, false, XEV_MSG_NO},
                        {2, kEscape, false, XEV_MSG_NO}, {2, 0, true, XEV_MSG_YES}};
  for (const Case& c : cases) {
    asker.heard.clear();
    box->Show(&asker, "Sure?", "Question", c.type, &question);
    if (c.key != 0)
      EXPECT_TRUE(Send(box, XEV_KEY_DOWN, Window(), c.key));
    else
      EXPECT_TRUE(Send(box, XEV_CLICK, c.clickFirst ? box->GetFirstButton() : box->GetSecondButton()));
    EXPECT_FALSE(box->IsOpen());
    // Exactly one event may arrive per question; more would mean that an answer was sent twice.
    ASSERT_EQ(asker.heard.size(), 1u) << c.type << " " << c.key;
    EXPECT_EQ(asker.heard[0].type, c.answer);
    EXPECT_EQ(asker.heard[0].sender, c.answer == XEV_MSG_YES ? box->GetFirstButton() : box->GetSecondButton());
    // The user data outlives the closing, so a listener can still ask which question was answered.
    EXPECT_EQ(box->GetUserData(), &question);
  }
  box->Show(&asker, "Sure?", "Question", 0, &question);
  // 65 is the A key, which answers nothing, and the click after it names the window and not a
  // button. Both are left unhandled and the box stays open.
  EXPECT_FALSE(Send(box, XEV_KEY_DOWN, Window(), 65));
  EXPECT_FALSE(Send(box, XEV_CLICK, Window()));
  EXPECT_TRUE(box->IsOpen());
}

TEST_F(MessageBoxTest, WithoutAListenerTheBoxClosesSilentlyAndTheLastQuestionIsAnswered) {
  box->Show(nullptr, "Nobody asks.", "Info", 0, nullptr);
  Send(box, XEV_CLICK, box->GetFirstButton());
  EXPECT_FALSE(box->IsOpen());
  tooltest::Listener second;
  box->Show(&asker, "First?", "One", 1, &question);
  // The second Show takes over the listener and the user data while the first question is still
  // open. The first asker hears nothing, not even a No.
  box->Show(&second, "Second?", "Two", 1, nullptr);
  Send(box, XEV_KEY_DOWN, Window(), kKeyY);
  EXPECT_TRUE(asker.heard.empty());
  ASSERT_EQ(second.heard.size(), 1u);
  EXPECT_EQ(second.heard[0].type, XEV_MSG_YES);
  EXPECT_EQ(box->GetUserData(), nullptr);
}

TEST_F(MessageBoxTest, WhileOpenTheBoxTakesTheClicksOfOtherWindows) {
  auto* other = new XWindow(XRect(10.0f, 40.0f, 200.0f, 120.0f), "Other", XWindow::kTitle);
  desktop->AddChild(other);
  tooltest::Listener clicks;
  auto* button = new XButton(XRect(10.0f, 10.0f, 80.0f, 22.0f), "Press");
  button->SetListener(&clicks);
  other->AddChild(button);
  box->Show(&asker, "Modal.", "Box", 0, &question);
  ASSERT_EQ(desktop->GetModals().back(), Window());
  const XRect r = button->GetRect();
  // The point lies on the other window's button, but the box is modal and the button gets no
  // click.
  Click(static_cast<int>(r.x + 5), static_cast<int>(r.y + 5));
  EXPECT_EQ(clicks.Count(XEV_CLICK), 0);
  EXPECT_TRUE(box->IsOpen());
  Tap(kReturnKey);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_TRUE(desktop->GetModals().empty());
  EXPECT_EQ(asker.Count(XEV_MSG_YES), 1);
  // The same point works once the box is closed, which proves that the first click was held back
  // and did not simply miss.
  Click(static_cast<int>(r.x + 5), static_cast<int>(r.y + 5));
  EXPECT_EQ(clicks.Count(XEV_CLICK), 1);
  // The button still points to the local listener, so the window must go before that listener does
  // at the end of the test.
  delete other;
}

}  // namespace
