// Labels (wrapping, alignment, passing clicks on) and edit boxes (typing, the character filter,
// the keys, the caret and scrolling the view).
#include "tools/xeditbox.h"

#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xfont.h"
#include "tools/xlabel.h"
#include "tools/xwindow.h"

namespace {

class TextTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    window = new XWindow(XRect(100.0f, 100.0f, 400.0f, 300.0f), "Texts", 0);
    window->SetListener(&owner);
    desktop->AddChild(window);
  }
  XEditBox* Edit(const char* text, float width = 120.0f) {
    auto* edit = new XEditBox(XRect(10.0f, 10.0f, width, 18.0f), text);
    window->AddChild(edit);
    return edit;
  }
  // A click at the box's left edge: the focus, and the cursor at the first visible character.
  void Focus(XControl* c) { Click(static_cast<int>(c->GetClientRect().x), static_cast<int>(c->GetRect().y + 5)); }
  std::string Text(const XControl* c) const { return c->GetCaption().Text(); }
  XFont* Font() const { return desktop->GetNormalFont(); }

  tooltest::Listener owner;
  XWindow* window = nullptr;
};

TEST_F(TextTest, APlainEditBoxTakesOnlyItsCharacters) {
  XEditBox* edit = Edit("");
  Focus(edit);
  Type("a.b");
  EXPECT_EQ(Text(edit), "ab");
  EXPECT_EQ(owner.Count(XEV_SELECT), 2);
  // The caret at the end of a text that fits keeps the whole text in view.
  EXPECT_EQ(std::string(edit->GetVisibleText().Text()), "ab");
  EXPECT_EQ(edit->GetFirstVisible(), 0);
  Type("Z9/:\\_` z");
  EXPECT_EQ(Text(edit), "abZ9/:\\_` z");
  Type("!\"#$%&'()*+,-.;<=>?@[]^{|}~");
  EXPECT_EQ(Text(edit), "abZ9/:\\_` z");
  edit->SetFreeInput(true);
  edit->SetCaption("");
  Type("a.b&");
  EXPECT_EQ(Text(edit), "a.b&");
  // The text is kept as it is: no hotkey or accelerator is read from it.
  edit->SetCaption("C:\\maps\\[old]");
  EXPECT_EQ(Text(edit), "C:\\maps\\[old]");
  EXPECT_EQ(edit->GetHotkey(), 0);
  EXPECT_FALSE(console.Mentions("Illegal hotkey"));
}

TEST_F(TextTest, TheKeysEditAndMoveTheCursor) {
  XEditBox* edit = Edit("hello");
  Focus(edit);
  EXPECT_EQ(edit->GetCursor(), 0);
  owner.heard.clear();
  Tap(8);  // Backspace at the start: nothing
  EXPECT_EQ(Text(edit), "hello");
  EXPECT_EQ(owner.Count(XEV_SELECT), 0);
  Tap(35);  // End
  EXPECT_EQ(edit->GetCursor(), 5);
  Tap(46);  // Delete at the end: no change, but told
  EXPECT_EQ(owner.Count(XEV_SELECT), 1);
  Tap(8);
  EXPECT_EQ(Text(edit), "hell");
  Tap(37);
  Tap(37);
  Tap(46);
  EXPECT_EQ(Text(edit), "hel");
  Tap(36);  // Home
  Tap(39);
  Type("x");
  EXPECT_EQ(Text(edit), "hxel");
  EXPECT_EQ(edit->GetCursor(), 2);
  // Every key is offered to the listener first, and the release too.
  EXPECT_GE(owner.Count(XEV_KEY_DOWN), 7);
  EXPECT_GE(owner.Count(XEV_KEY_UP), 7);
  // A listener that takes Return keeps the box from seeing it; Return is never typed.
  owner.Answer(XEV_KEY_DOWN, true);
  Tap(8);
  EXPECT_EQ(Text(edit), "hxel");
  VisInput_cl::InjectText("\r");
  Frame();
  EXPECT_EQ(Text(edit), "hxel");
}

TEST_F(TextTest, AClickPutsTheCursorAtTheCharacterUnderIt) {
  XEditBox* edit = Edit("abcdef");
  const float left = edit->GetClientRect().x;
  const float ab = Font()->PrefixWidth("abcdef", 2);
  Click(static_cast<int>(left + ab), static_cast<int>(edit->GetRect().y + 5));
  EXPECT_EQ(edit->GetCursor(), 2);
  Frames(30);
  Click(static_cast<int>(left + edit->GetClientRect().w - 2), static_cast<int>(edit->GetRect().y + 5));
  EXPECT_EQ(edit->GetCursor(), 6);  // clicks past the text stop at its end
  edit->SetCursor(99);
  EXPECT_EQ(edit->GetCursor(), 6);
  edit->SetCaption("ab");  // shorter than the cursor position
  EXPECT_EQ(edit->GetCursor(), 0);
  EXPECT_EQ(edit->GetFirstVisible(), 0);
}

TEST_F(TextTest, TheViewScrollsByHalfItsWidthAndHomeJumpsBack) {
  XEditBox* edit = Edit("0123456789abcdefghijklmnopqrstuvwxyz0123456789", 60.0f);
  edit->SetCursor(0);
  const int visible = edit->GetVisibleText().Length();
  ASSERT_GT(visible, 3);
  EXPECT_EQ(std::string(edit->GetVisibleText().Text()), std::string("0123456789abcdefghijklmnopqrstuvwxyz").substr(0, visible));
  edit->SetCursor(visible);
  edit->GetVisibleText();
  EXPECT_EQ(edit->GetFirstVisible(), visible / 2);
  EXPECT_LT(edit->GetCursorOffset(), edit->GetClientRect().w);
  edit->SetCursor(40);
  edit->GetVisibleText();
  EXPECT_GT(edit->GetFirstVisible(), 40 - visible);
  EXPECT_LE(edit->GetFirstVisible(), 40);
  Focus(edit);
  Tap(36);
  edit->GetVisibleText();
  EXPECT_EQ(edit->GetFirstVisible(), 0);
  EXPECT_FLOAT_EQ(edit->GetCursorOffset(), 0.0f);
  // A box too narrow for any character neither loops nor shows one.
  XEditBox* thin = Edit("wide text", 2.0f);
  thin->SetCursor(5);
  EXPECT_EQ(thin->GetVisibleText().Length(), 0);
}

TEST_F(TextTest, TheCaretBlinksWhileTheBoxHasTheFocus) {
  XEditBox* edit = Edit("abc");
  const auto caretLines = [&]() {
    Draw();
    int n = 0;
    for (const auto& line : painter->Of(RecordingPainter::kLine))
      if (line.x0 == line.x1 && line.y0 == edit->GetClientRect().y + 1.0f) ++n;
    return n;
  };
  EXPECT_EQ(caretLines(), 0);  // no focus
  Focus(edit);
  Tap(35);  // End: the blink starts now
  std::vector<int> shown;
  for (int t = 0; t < 1000; t += 100) {
    shown.push_back(caretLines());
    clock.AdvanceSeconds(0.1);
  }
  int on = 0;
  for (int s : shown) on += s;
  EXPECT_EQ(on, 6);  // 300 of every 500 ms
  edit->Activate(false);
  EXPECT_EQ(caretLines(), 0);
}

TEST_F(TextTest, ALabelWrapsAtTheLastSpaceBeforeItsWidth) {
  const float width = Font()->TextWidth("aaa aaa") + 1.0f;
  auto* label = new XLabel(XRect(10.0f, 60.0f, width, 60.0f), "aaa aaa aaa aaa", 0);
  window->AddChild(label);
  label->Wrap();
  EXPECT_EQ(std::string(label->GetWrappedText().Text()), "aaa aaa\naaa aaa");
  EXPECT_FLOAT_EQ(label->GetTextHeight(), 2.0f * Font()->GetHeight());
  label->SetCaption("unbreakable-and-much-wider-than-the-label end");
  EXPECT_EQ(std::string(label->GetWrappedText().Text()), "unbreakable-and-much-wider-than-the-label\nend");
  label->SetCaption("first\n\nsecond");
  EXPECT_EQ(std::string(label->GetWrappedText().Text()), "first\n\nsecond");
  // Lines keep the width of what they hold, however long the caption.
  label->SetCaption("one two three four five six seven eight nine ten eleven twelve");
  std::string wrapped = label->GetWrappedText().Text();
  size_t start = 0;
  for (size_t end = 0; end <= wrapped.size(); ++end) {
    if (end < wrapped.size() && wrapped[end] != '\n') continue;
    const std::string line = wrapped.substr(start, end - start);
    if (line.find(' ') != std::string::npos) {
      EXPECT_LE(Font()->TextWidth(line.c_str()), width) << line;
    }
    start = end + 1;
  }
}

TEST_F(TextTest, ALabelDrawsCentredAndPassesClicksToItsParent) {
  auto* label = new XLabel(XRect(10.0f, 60.0f, 200.0f, 40.0f), "Centre",
                           XLabel::kCentreHorizontally | XLabel::kCentreVertically);
  window->AddChild(label);
  painter->Clear();
  label->Draw();
  const auto quads = painter->Of(RecordingPainter::kQuad);
  ASSERT_FALSE(quads.empty());
  const XRect c = label->GetClientRect();
  EXPECT_NEAR(quads.front().x0, c.x + (c.w - Font()->TextWidth("Centre")) / 2.0f, 1.0f);
  EXPECT_NEAR(quads.front().y0, c.y + (c.h - Font()->GetHeight()) / 2.0f, 1.0f);
  // A click on a label reaches the window behind it: here the window takes the press.
  EXPECT_TRUE(label->HandleEvent(XEvent::Floats(XIN_LEFT_DOWN, desktop, c.x + 2, c.y + 2)));
  EXPECT_FALSE(label->HandleEvent(XEvent::Ints(XIN_HOTKEY, desktop, 65, 0)));
  // An inactive label draws its text faint.
  label->Activate(false);
  painter->Clear();
  label->Draw();
  EXPECT_EQ(painter->Of(RecordingPainter::kQuad).front().c[0] >> 24, 0x50u);
}

}  // namespace
