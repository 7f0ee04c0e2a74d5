// The tool window frame: its layout by the flags, dragging by the title, resizing by the grip,
// the close and help buttons, keys to its listener and showing.
#include "tools/xwindow.h"

#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xbutton.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xfont.h"
#include "tools/xlabel.h"
#include "tools/xmessagebox.h"

namespace {

// Makes tool windows with different flags on the desktop and checks their layout in numbers, then
// works them with the mouse as a user would. Make() connects them to one listener, so owner hears
// the windows of a test together, while a few buttons get listeners of their own. Mouse input
// mostly goes through the desktop, but keys and some single events are handed straight to a window
// to test its own answer. Title heights come from the bold font, so they are calculated and not
// written as numbers.
class WindowTest : public ToolkitTest {
 protected:
  // The windows start at (100, 80) with 300 x 200, which the numbers below build on, and a later
  // one lies over the earlier ones.
  XWindow* Make(int flags, const char* caption = "Settings") {
    auto* window = new XWindow(XRect(100.0f, 80.0f, 300.0f, 200.0f), caption, flags);
    window->SetListener(&owner);
    desktop->AddChild(window);
    return window;
  }
  float Bold() const { return desktop->GetBoldFont()->GetHeight(); }
  tooltest::Listener owner;
};

TEST_F(WindowTest, TheTitleTakesTheBoldLineAndTheButtonsSitInIt) {
  XWindow* window = Make(XWindow::kTitle | XWindow::kMovable | XWindow::kCloseButton | XWindow::kHelpButton);
  const float line = Bold();
  EXPECT_EQ(window->GetTitleRect(), XRect(100.0f, 80.0f, 300.0f, line + 2.0f));
  // The frame starts one unit below the title, and the client area lies 2 inside it on every side:
  // width 300 - 4 = 296, height 200 - line - 3 - 4.
  EXPECT_EQ(window->GetFrameRect(), XRect(100.0f, 80.0f + line + 3.0f, 300.0f, 200.0f - line - 3.0f));
  EXPECT_EQ(window->GetClientRect(), XRect(102.0f, 80.0f + line + 5.0f, 296.0f, 200.0f - line - 7.0f));
  EXPECT_EQ(window->GetGripRect(), XRect(384.0f, 264.0f, 16.0f, 16.0f));
  // The button is 11 wide and 2 from the right edge: 100 + 300 - 2 - 11 = 387.
  EXPECT_EQ(window->GetCloseButton()->GetRect(), XRect(387.0f, 82.0f, 11.0f, 11.0f));
  EXPECT_EQ(window->GetHelpButton()->GetRect(), XRect(370.0f, 82.0f, 11.0f, 11.0f));  // 17 to the left
  XWindow* help = Make(XWindow::kTitle | XWindow::kHelpButton);
  EXPECT_EQ(help->GetCloseButton(), nullptr);
  // Without a close button the help button takes its place.
  EXPECT_EQ(help->GetHelpButton()->GetRect().x, 387.0f);
  XWindow* bare = Make(0);
  EXPECT_EQ(bare->GetFrameRect(), XRect(100.0f, 80.0f, 300.0f, 200.0f));
  EXPECT_EQ(bare->GetClientRect(), XRect(102.0f, 82.0f, 296.0f, 196.0f));
  EXPECT_TRUE(bare->IsFixedSize());
  EXPECT_FALSE(Make(XWindow::kResizable)->IsFixedSize());
}

TEST_F(WindowTest, TheTitleBarDragsTheWindowWithItsChildren) {
  XWindow* window = Make(XWindow::kTitle | XWindow::kMovable);
  auto* button = new XButton(XRect(10.0f, 10.0f, 60.0f, 20.0f), "OK");
  window->AddChild(button);
  const XRect before = button->GetRect();
  PointAt(200, 85);
  Button(0, true);
  EXPECT_TRUE(window->IsDragging());
  // 30 right and 40 down from the press, so the window goes from (100, 80) to (130, 120).
  PointAt(230, 125);
  EXPECT_EQ(window->GetRect().x, 130.0f);
  EXPECT_EQ(window->GetRect().y, 120.0f);
  EXPECT_EQ(button->GetRect().x, before.x + 30.0f);
  Button(0, false);
  EXPECT_FALSE(window->IsDragging());
  PointAt(260, 135);
  EXPECT_EQ(window->GetRect().x, 130.0f);
  // Without the movable flag the title bar holds still.
  XWindow* still = Make(XWindow::kTitle);
  // Moved clear of the first window, so the press below lands on this title bar.
  still->MoveTo(500.0f, 300.0f);
  PointAt(600, 305);
  Button(0, true);
  PointAt(650, 355);
  Button(0, false);
  EXPECT_EQ(still->GetRect().x, 500.0f);
}

TEST_F(WindowTest, ADragEndsAtTheNextMoveWhenTheButtonWentUpElsewhere) {
  XWindow* window = Make(XWindow::kTitle | XWindow::kMovable);
  PointAt(200, 85);
  Button(0, true);
  // The release reaches the window (the drag's target), but suppose it was lost: the window reads
  // the button from the mouse state at the next move.
  VisInput_cl::InjectMouseButton(0, false);
  Frame();
  // Sent straight to the window with the button up; a drag still going would carry it away from x
  // 100.
  window->HandleEvent(XEvent::Floats(XIN_MOUSE_MOVE, desktop, 300.0f, 300.0f));
  EXPECT_FALSE(window->IsDragging());
  EXPECT_EQ(window->GetRect().x, 100.0f);
}

TEST_F(WindowTest, TheGripResizesDownToTheCaptionWidth) {
  XWindow* window = Make(XWindow::kTitle | XWindow::kMovable | XWindow::kResizable, "Wide caption here");
  owner.heard.clear();
  // The middle of the grip, which spans 384 to 400 and 264 to 280. Moving 50 right and 30 down
  // then gives 350 x 230.
  PointAt(392, 272);
  Button(0, true);
  EXPECT_TRUE(window->IsResizing());
  PointAt(442, 302);
  EXPECT_EQ(window->GetRect().w, 350.0f);
  EXPECT_EQ(window->GetRect().h, 230.0f);
  ASSERT_NE(owner.Last(XEV_RESIZED), nullptr);
  EXPECT_FLOAT_EQ(owner.Last(XEV_RESIZED)->Float(), 350.0f);
  EXPECT_EQ(window->GetGripRect().x, 100.0f + 350.0f - 16.0f);
  // The cursor cannot go left of the caption's width + 10 or above the title.
  PointAt(0, 0);
  // The limit is set on the cursor, by a clip that lasts as long as the resize, so the window
  // cannot become narrower than its caption needs.
  const float left = 100.0f + desktop->GetBoldFont()->TextWidth("Wide caption here") + 10.0f;
  EXPECT_EQ(mouse->GetX(), static_cast<int>(left));
  EXPECT_EQ(mouse->GetY(), static_cast<int>(80.0f + window->GetTitleRect().h));
  Button(0, false);
  EXPECT_FALSE(window->IsResizing());
  EXPECT_EQ(mouse->GetClipRect(), XRect(0.0f, 0.0f, float(kScreenWidth), float(kScreenHeight)));
}

TEST_F(WindowTest, WithoutTheResizableFlagTheCornerIsNoGrip) {
  XWindow* window = Make(XWindow::kTitle | XWindow::kMovable);
  auto* corner = new XButton(XRect(270.0f, 160.0f, 26.0f, 20.0f), "x");
  window->AddChild(corner);
  tooltest::Listener clicks;
  corner->SetListener(&clicks);
  // The same point starts a resize in the test above; here the button lying there gets the click.
  Click(392, 272);
  EXPECT_FALSE(window->IsResizing());
  EXPECT_EQ(clicks.Count(XEV_CLICK), 1);
  EXPECT_EQ(window->GetRect().w, 300.0f);
  EXPECT_EQ(window->HitTest(399.0f, 279.0f), window);  // the border is the window's
}

TEST_F(WindowTest, TheCloseButtonTellsTheListenerAndTheHelpButtonShowsTheText) {
  XWindow* window = Make(XWindow::kTitle | XWindow::kCloseButton | XWindow::kHelpButton);
  window->SetHelpText("How it works.");
  const XRect close = window->GetCloseButton()->GetRect();
  Click(static_cast<int>(close.x + 5), static_cast<int>(close.y + 5));
  ASSERT_EQ(owner.Count(XEV_CLOSE), 1);
  // The sender is the window, not its button. The window itself stays open, as the help click
  // below shows, so closing is left to the listener.
  EXPECT_EQ(owner.Last(XEV_CLOSE)->sender, window);
  const XRect help = window->GetHelpButton()->GetRect();
  Click(static_cast<int>(help.x + 5), static_cast<int>(help.y + 5));
  XMessageBox* box = XMessageBox::GetExisting();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsOpen());
  EXPECT_STREQ(box->GetDialog()->GetWindow()->GetCaption().Text(), "Help");
  EXPECT_STREQ(box->GetMessage()->GetCaption().Text(), "How it works.");
  box->Close(true);
  // The count stays at 1: closing the message box is not told to this window's listener.
  EXPECT_EQ(owner.Count(XEV_CLOSE), 1);
  // A window without a listener swallows the click on its close button.
  window->SetListener(nullptr);
  // Handed straight to the window, which reports the press as handled even with nobody to tell.
  EXPECT_TRUE(window->HandleEvent(XEvent::Floats(XIN_LEFT_DOWN, desktop, close.x + 5, close.y + 5)));
  EXPECT_TRUE(window->HandleEvent(XEvent::Floats(XIN_LEFT_UP, desktop, close.x + 5, close.y + 5)));
  EXPECT_EQ(owner.Count(XEV_CLOSE), 1);
}

TEST_F(WindowTest, KeysReachTheListenerAndHotkeysTheChildren) {
  XWindow* window = Make(XWindow::kTitle);
  tooltest::Listener clicks;
  auto* button = new XButton(XRect(10.0f, 10.0f, 60.0f, 20.0f), "&Apply");
  button->SetListener(&clicks);
  window->AddChild(button);
  // Makes the listener answer true to what it hears, so the window reports the keys as handled.
  owner.answer = true;
  EXPECT_TRUE(window->HandleEvent(XEvent::Ints(XIN_KEY_DOWN, desktop, 13, 0)));
  EXPECT_TRUE(window->HandleEvent(XEvent::Ints(XIN_KEY_UP, desktop, 13, 0)));
  EXPECT_EQ(owner.Count(XEV_KEY_DOWN), 1);
  EXPECT_EQ(owner.Count(XEV_KEY_UP), 1);
  // The letter after & is the button's hotkey. 'B' matches no child and stays unhandled, even with
  // the listener answering true.
  EXPECT_TRUE(window->HandleEvent(XEvent::Ints(XIN_HOTKEY, desktop, 'A', 0)));
  EXPECT_EQ(clicks.Count(XEV_CLICK), 1);
  EXPECT_FALSE(window->HandleEvent(XEvent::Ints(XIN_HOTKEY, desktop, 'B', 0)));
}

TEST_F(WindowTest, ShowingBringsTheWindowToTheFrontWithTheFocus) {
  XWindow* first = Make(XWindow::kTitle);
  // Hidden first, so that Show(true) has to raise it over the second window and move the focus.
  first->Show(false);
  XWindow* second = Make(XWindow::kTitle);
  EXPECT_EQ(desktop->GetTopChild(), second);
  first->Show(true);
  EXPECT_EQ(desktop->GetTopChild(), first);
  EXPECT_EQ(desktop->GetFocus(), first);
  EXPECT_TRUE(first->IsFocused());
  EXPECT_FALSE(second->IsFocused());
  // The focused window's title is drawn in the bold font, the other's in the normal one.
  Draw();
  EXPECT_GT(painter->QuadsWith(desktop->GetBoldFont()->GetTexture()), 0);
  EXPECT_GT(painter->QuadsWith(desktop->GetNormalFont()->GetTexture()), 0);
}

TEST_F(WindowTest, HidingTheWindowOfTheFocusedControlPassesTheFocusOn) {
  // Made first, so it lies behind the other window and is next in line for the focus.
  XWindow* back = Make(XWindow::kTitle);
  XWindow* window = Make(XWindow::kTitle);
  auto* edit = new XEditBox(XRect(110.0f, 120.0f, 80.0f, 18.0f), "Unnamed");
  window->AddChild(edit);
  desktop->SetFocus(edit);
  ASSERT_EQ(desktop->GetFocus(), edit);
  window->Show(false);
  EXPECT_NE(desktop->GetFocus(), edit);
  ASSERT_NE(desktop->GetFocus(), nullptr);
  EXPECT_TRUE(desktop->GetFocus()->IsShown());
  EXPECT_FALSE(edit->IsFocused());
  // The keys reach the window now in front.
  owner.answer = true;
  // Both windows share the listener, so the key is counted as a difference.
  const int before = owner.Count(XEV_KEY_DOWN);
  desktop->GetFocus()->HandleEvent(XEvent::Ints(XIN_KEY_DOWN, desktop, 'P', 0));
  EXPECT_EQ(desktop->GetFocus(), back);
  EXPECT_EQ(owner.Count(XEV_KEY_DOWN), before + 1);
  // Behind a hidden window the focus skips the windows hidden too.
  window->Show(true);
  desktop->SetFocus(edit);
  // With both windows hidden the focus must still land on something shown, and neither become null
  // nor go to back.
  back->Show(false);
  window->Show(false);
  ASSERT_NE(desktop->GetFocus(), nullptr);
  EXPECT_NE(desktop->GetFocus(), back);
  EXPECT_TRUE(desktop->GetFocus()->IsShown());
}

}  // namespace
