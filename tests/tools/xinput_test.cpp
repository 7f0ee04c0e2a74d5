// The desktop's input pass: hover, presses and releases, drags, double clicks, keys to the focus,
// hotkeys at the key's release, Tab, modal windows, what reaches the 3-D view, the capture and the
// simulated click.
#include <gtest/gtest.h>

#include <vector>

#include "input/devicekeyboard.h"
#include "tests/tools/toolkitfixture.h"
#include "tools/xeditbox.h"
#include "tools/xwindow.h"

namespace {

// A control that records the input events it gets and takes them all unless told otherwise.
class Target : public XControl {
 public:
  explicit Target(const XRect& rect, bool focusable = false) : XControl(rect, ""), mFocusable(focusable) {}
  void Draw() override {}
  // Returning true means the event is taken; false lets the caller offer it elsewhere. The type is
  // recorded before the answer, so refused events show up in received too.
  bool HandleEvent(const XEvent& event) override {
    received.push_back(event.type);
    values.push_back(event.GetInt());
    return !refuse[event.type];
  }
  bool CanFocus() const override { return mFocusable; }
  // Counts refused events as well as taken ones.
  int Count(uint32_t type) const {
    int n = 0;
    for (uint32_t t : received) n += t == type ? 1 : 0;
    return n;
  }
  // The events other than moves.
  std::vector<uint32_t> Presses() const {
    // Enter and leave events stay in the result, so a control that the cursor has just reached
    // starts its list with XIN_MOUSE_ENTER.
    std::vector<uint32_t> out;
    for (uint32_t t : received)
      if (t != XIN_MOUSE_MOVE) out.push_back(t);
    return out;
  }
  // received and values grow together, so values[i] belongs to received[i]. A test that reads
  // values must clear both.
  std::vector<uint32_t> received;
  std::vector<int> values;
  // Indexed by the raw event type, so each type sent to a Target has to be below 32.
  bool refuse[32] = {};

 private:
  bool mFocusable;
};

// A window with two small controls side by side. Both report CanFocus as false, and the window
// covers x 100 to 400 and y 100 to 300, which leaves room for clicks into the empty view.
class InputTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    window = new XWindow(XRect(100.0f, 100.0f, 300.0f, 200.0f), "Window", 0);
    window->SetListener(&owner);
    // Placed relative to the window, whereas CX and CY use GetRect as a position on the screen.
    // The control therefore has to be added before it can be clicked.
    a = new Target(XRect(10.0f, 10.0f, 50.0f, 20.0f));
    b = new Target(XRect(100.0f, 10.0f, 50.0f, 20.0f));
    window->AddChild(a);
    window->AddChild(b);
    desktop->AddChild(window);
    // Drops what the view heard while the window was set up, so tests can compare whole lists of
    // events.
    view.heard.clear();
  }
  // The centre of a control on the screen.
  static int CX(const XControl* c) { return static_cast<int>(c->GetRect().x + c->GetRect().w / 2); }
  static int CY(const XControl* c) { return static_cast<int>(c->GetRect().y + c->GetRect().h / 2); }
  void ClickOn(const XControl* c) { Click(CX(c), CY(c)); }

  tooltest::Listener owner;   // the window's (its controls inherit it)
  XWindow* window = nullptr;  // owned by the desktop
  Target* a = nullptr;
  Target* b = nullptr;
};

using E = std::vector<uint32_t>;

TEST_F(InputTest, APressAndAReleaseReachTheControlUnderTheCursor) {
  PointAt(CX(a), CY(a));
  // One pass sends both events, the enter before the move.
  EXPECT_EQ(a->received, (E{XIN_MOUSE_ENTER, XIN_MOUSE_MOVE}));
  EXPECT_EQ(desktop->GetHover(), a);
  Button(0, true);
  Button(0, false);
  EXPECT_EQ(a->Presses(), (E{XIN_MOUSE_ENTER, XIN_LEFT_DOWN, XIN_LEFT_UP}));
  EXPECT_TRUE(b->received.empty());
  // The press gives the control the focus although its CanFocus returns false.
  EXPECT_EQ(desktop->GetFocus(), a);
  PointAt(CX(b), CY(b));
  EXPECT_EQ(a->received.back(), XIN_MOUSE_LEAVE);
  EXPECT_EQ(b->received, (E{XIN_MOUSE_ENTER, XIN_MOUSE_MOVE}));
  // The right and middle buttons.
  for (int button : {1, 2}) {
    Button(button, true);
    Button(button, false);
  }
  EXPECT_EQ(b->Presses(), (E{XIN_MOUSE_ENTER, XIN_RIGHT_DOWN, XIN_RIGHT_UP, XIN_MIDDLE_DOWN, XIN_MIDDLE_UP}));
}

TEST_F(InputTest, TheCursorMovesAsFarAsTheHandAfterASlowFrame) {
  PointAt(CX(a), CY(a));
  // The starting point for each round; the motion is undone at the end of a round so that the next
  // one begins here again.
  const int x = mouse->GetX(), y = mouse->GetY();
  // Frames of 20 ms, of two seconds and of five: the cursor goes by the motion each time.
  for (int milliseconds : {20, 2000, 5000}) {
    // The same motion of 10 and 4 must move the cursor by 10 and 4 whether the frame takes 20 ms
    // or 5 s: the distance is neither scaled nor cut by the frame time.
    VisInput_cl::InjectMouseMotion(10, 4);
    Frame(milliseconds);
    EXPECT_EQ(mouse->GetX(), x + 10) << milliseconds << " ms";
    EXPECT_EQ(mouse->GetY(), y + 4) << milliseconds << " ms";
    VisInput_cl::InjectMouseMotion(-10, -4);
    Frame();
    EXPECT_EQ(mouse->GetX(), x);
  }
}

TEST_F(InputTest, ADragKeepsItsTargetUntilEveryButtonIsUp) {
  PointAt(CX(a), CY(a));
  Button(0, true);
  PointAt(CX(b), CY(b));
  PointAt(CX(b) + 3, CY(b));
  EXPECT_TRUE(b->received.empty());
  // One move from pointing at the control before the press, and two from the drag over the other
  // control.
  EXPECT_EQ(a->Count(XIN_MOUSE_MOVE), 3);
  // The release goes to the control that got the press, although the cursor is over the other one,
  // which has not even been entered yet.
  Button(0, false);
  EXPECT_EQ(a->received.back(), XIN_LEFT_UP);
  EXPECT_TRUE(b->received.empty());
  PointAt(CX(b), CY(b));  // now the hover moves
  EXPECT_EQ(a->received.back(), XIN_MOUSE_LEAVE);
  EXPECT_EQ(b->received.front(), XIN_MOUSE_ENTER);
}

TEST_F(InputTest, TwoQuickPressesCloseTogetherAreADoubleClick) {
  struct Case {
    const char* what;
    int wait;  // milliseconds between the presses, a frame each
    int dx;
    bool refuse;
    E presses;
  };
  // 4 pixels still count as close and 5 do not; 100 ms is quick and 520 ms is not. When the
  // control refuses the double click, the same press is offered to it again as a plain one, which
  // makes three entries for two presses.
  const Case cases[] = {
      {"quick and close", 100, 2, false, {XIN_LEFT_DOWN, XIN_DOUBLE_CLICK}},
      {"4 pixels off", 100, 4, false, {XIN_LEFT_DOWN, XIN_DOUBLE_CLICK}},
      {"5 pixels off", 100, 5, false, {XIN_LEFT_DOWN, XIN_LEFT_DOWN}},
      {"too slow", 520, 0, false, {XIN_LEFT_DOWN, XIN_LEFT_DOWN}},
      {"refused", 100, 0, true, {XIN_LEFT_DOWN, XIN_DOUBLE_CLICK, XIN_LEFT_DOWN}},
  };
  for (const Case& c : cases) {
    auto* target = new Target(XRect(10.0f, 50.0f, 60.0f, 60.0f));
    target->refuse[XIN_DOUBLE_CLICK] = c.refuse;
    window->AddChild(target);
    // 10 pixels left of the centre, so that the second click, up to 5 pixels further right, still
    // lands on the same control.
    const int x = CX(target) - 10, y = CY(target);
    Click(x, y);
    // 100 ms gives 100 / 20 - 2 = 3 frames here, and 520 ms gives 24.
    Frames(c.wait / 20 - 2);
    Click(x + c.dx, y);
    std::vector<uint32_t> got;
    for (uint32_t t : target->received)
      if (t == XIN_LEFT_DOWN || t == XIN_DOUBLE_CLICK) got.push_back(t);
    EXPECT_EQ(got, c.presses) << c.what;
    delete target;
    // At 20 ms a frame this is 800 ms, longer than the 520 ms that is already too slow, so the
    // last press here cannot pair with the first of the next case.
    Frames(40);  // the next case starts afresh
  }
}

TEST_F(InputTest, AThirdQuickPressIsAPressAgain) {
  auto* target = new Target(XRect(10.0f, 50.0f, 60.0f, 60.0f));
  window->AddChild(target);
  // A double click uses up both of its presses. The third press starts a new pair instead of
  // joining the second, and the fourth completes that pair.
  for (int i = 0; i < 4; ++i) Click(CX(target), CY(target));
  std::vector<uint32_t> got;
  for (uint32_t t : target->received)
    if (t == XIN_LEFT_DOWN || t == XIN_DOUBLE_CLICK) got.push_back(t);
  EXPECT_EQ(got, (E{XIN_LEFT_DOWN, XIN_DOUBLE_CLICK, XIN_LEFT_DOWN, XIN_DOUBLE_CLICK}));
}

TEST_F(InputTest, TypingIntoAnEditBoxCancelsThePendingHotkey) {
  auto* edit = new XEditBox(XRect(10.0f, 50.0f, 100.0f, 18.0f), "");
  window->AddChild(edit);
  ClickOn(edit);
  ASSERT_EQ(desktop->GetFocus(), edit);
  // The other control serves as the witness: a hotkey that the window offers to its controls would
  // be recorded there.
  a->received.clear();
  // The press, the text and the release are queued without a frame between them, so a single pass
  // handles all three. The typed character has to cancel the hotkey before the release would fire
  // it.
  InjectVirtualKey('S', true);
  VisInput_cl::InjectText("s");
  InjectVirtualKey('S', false);
  Frame();
  EXPECT_EQ(std::string(edit->GetCaption().Text()), "s");
  EXPECT_EQ(a->Count(XIN_HOTKEY), 0);  // the window offered no hotkey to its controls
}

TEST_F(InputTest, HotkeysFireAtTheReleaseWithTheirModifiers) {
  ClickOn(a);
  ASSERT_EQ(desktop->GetFocus(), a);
  struct Case {
    const char* what;
    std::vector<int> held;  // pressed first, released last
    int key;
    int code;
  };
  // The modifiers are bits above the key code: 0x20000 for Ctrl, 0x40000 for Alt and, as
  // Ctrl+Shift is 0x30000, 0x10000 for Shift. Ctrl+S is thus 131072 + 83 = 131155.
  const Case cases[] = {
      {"Ctrl+S", {kVirtualKeyControl}, 'S', 0x20000 | 'S'},
      {"F5", {}, 116, 116},
      {"Ctrl+Shift+F5", {kVirtualKeyControl, kVirtualKeyShift}, 116, 0x30000 | 116},
      {"Alt+G", {kVirtualKeyAlt}, 'G', 0x40000 | 'G'},
  };
  for (const Case& c : cases) {
    for (int k : c.held) Key(k, true);
    // Cleared after the modifiers go down, so that what is counted comes from the key itself.
    // values is cleared too, to keep the indexes in step.
    a->received.clear();
    a->values.clear();
    Key(c.key, true);
    EXPECT_EQ(a->Count(XIN_HOTKEY), 0) << c.what;  // nothing at the press
    // The press stores the code with its modifiers, and the release then sends it, so the
    // modifiers have to be down when the key is pressed.
    EXPECT_EQ(desktop->GetPendingHotkey(), c.code) << c.what;
    Key(c.key, false);
    ASSERT_EQ(a->Count(XIN_HOTKEY), 1) << c.what;
    for (size_t i = 0; i < a->received.size(); ++i) {
      if (a->received[i] != XIN_HOTKEY) continue;
      EXPECT_EQ(a->values[i], c.code) << c.what;
    }
    for (int k : c.held) Key(k, false);
    EXPECT_EQ(a->Count(XIN_HOTKEY), 1) << c.what;  // a modifier's release fires nothing
  }
}

TEST_F(InputTest, KeysGoToTheFocusThenItsParentAndTheRestToTheView) {
  ClickOn(a);
  a->received.clear();
  // Only the press is refused, so the release still ends at the control and does not travel on.
  a->refuse[XIN_KEY_DOWN] = true;
  Key('K', true);
  Key('K', false);
  // The release fires K as a hotkey first (the window offers it to its controls).
  EXPECT_EQ(a->received, (E{XIN_KEY_DOWN, XIN_HOTKEY, XIN_KEY_UP}));
  // The window (the parent) got the press the control refused and told its listener, which did
  // not answer: on to the desktop and the view.
  EXPECT_EQ(owner.Count(XEV_KEY_DOWN), 1);
  EXPECT_EQ(view.Count(XEV_KEY_DOWN), 1);
  view.heard.clear();
  Key('L', true);
  EXPECT_EQ(owner.Count(XEV_KEY_DOWN), 2);
  EXPECT_EQ(view.Count(XEV_KEY_DOWN), 1);
  // Once the window's listener answers the event, the chain ends there: the third press leaves the
  // view's count at 1.
  owner.Answer(XEV_KEY_DOWN, true);
  Key('M', true);
  EXPECT_EQ(view.Count(XEV_KEY_DOWN), 1);
}

TEST_F(InputTest, TabStepsTheFocusForwardOverTheEditBoxes) {
  auto* first = new XEditBox(XRect(10.0f, 50.0f, 100.0f, 18.0f), "");
  auto* second = new XEditBox(XRect(10.0f, 80.0f, 100.0f, 18.0f), "");
  window->AddChild(first);
  window->AddChild(second);
  ClickOn(first);
  ASSERT_EQ(desktop->GetFocus(), first);
  // 9 is the code of the Tab key. The two plain controls are passed over.
  Tap(9);
  EXPECT_EQ(desktop->GetFocus(), second);
  EXPECT_TRUE(second->IsFocused());
  EXPECT_FALSE(first->IsFocused());
  // From the last box the step wraps round to the first.
  Tap(9);
  EXPECT_EQ(desktop->GetFocus(), first);
  Key(kVirtualKeyShift, true);
  Tap(9);  // Shift does not reverse the direction
  Key(kVirtualKeyShift, false);
  EXPECT_EQ(desktop->GetFocus(), second);
}

TEST_F(InputTest, AModalWindowTakesEveryClickAndKeepsHotkeysFromTheMenuBar) {
  // Both controls turn hotkeys down; otherwise one of them would take F5 and the menu bar would
  // never be asked.
  a->refuse[XIN_HOTKEY] = b->refuse[XIN_HOTKEY] = true;
  auto* bar = new Target(XRect(0.0f, 0.0f, 800.0f, 20.0f));
  desktop->SetMenuBar(bar);
  auto* modal = new XWindow(XRect(500.0f, 300.0f, 200.0f, 100.0f), "Box", 0);
  auto* inside = new Target(XRect(10.0f, 10.0f, 50.0f, 20.0f));
  modal->AddChild(inside);
  desktop->AddModal(modal);
  ASSERT_EQ(desktop->GetModals().size(), 1u);
  // The control lies well outside the modal window, which starts at x 500, and still gets nothing.
  ClickOn(a);
  EXPECT_EQ(a->Count(XIN_LEFT_DOWN), 0);  // the click went to the modal window
  ClickOn(inside);
  EXPECT_EQ(inside->Count(XIN_LEFT_DOWN), 1);
  Tap(116);
  EXPECT_EQ(bar->Count(XIN_HOTKEY), 0);
  // Takes the window off the modal list but does not destroy it; clicks and hotkeys then go their
  // normal way again.
  desktop->RemoveModal(modal);
  ClickOn(a);
  EXPECT_EQ(a->Count(XIN_LEFT_DOWN), 1);
  Tap(116);
  EXPECT_EQ(bar->Count(XIN_HOTKEY), 1);
  // A window removed from the desktop leaves the modal list too.
  desktop->AddModal(modal);
  desktop->RemoveChild(modal);
  EXPECT_TRUE(desktop->GetModals().empty());
  // After RemoveChild the desktop no longer owns the window, so the test has to delete it.
  delete modal;
}

TEST_F(InputTest, ClicksIntoTheEmptyViewBecomeNotifications) {
  // Outside the window, so the presses fall through to the desktop. Pointing here with no button
  // down tells the view nothing, as the list below shows.
  const int x = 600, y = 450;
  PointAt(x, y);
  Button(0, true);
  PointAt(x + 10, y + 5);
  Button(0, false);
  Button(1, true);
  // Moving with the right button held gives XEV_DRAG_RIGHT, as the move above with the left one
  // gave XEV_DRAG_LEFT.
  PointAt(x, y);
  Button(1, false);
  Button(2, true);
  Button(2, false);
  Wheel(120);
  // The press brings the desktop itself to the front first.
  EXPECT_EQ(view.Types(), (E{XEV_ACTIVATED, XEV_CLICK, XEV_DRAG_LEFT, XEV_LEFT_UP, XEV_RIGHT_CLICK, XEV_DRAG_RIGHT, XEV_RIGHT_UP,
                             XEV_MIDDLE_CLICK, XEV_MIDDLE_UP, XEV_WHEEL}));
  // Entry 0 is the activation, so the click is entry 1 and the drag entry 2. Both carry the
  // cursor's position on the screen.
  EXPECT_FLOAT_EQ(view.heard[1].Float(), float(x));
  EXPECT_FLOAT_EQ(view.heard[1].Float2(), float(y));
  EXPECT_FLOAT_EQ(view.heard[2].Float(), float(x + 10));
  EXPECT_EQ(view.heard.back().Int(), 120);
  EXPECT_EQ(view.heard.back().Int2(), 120);
  for (const auto& h : view.heard) EXPECT_EQ(h.sender, desktop);
  // The desktop holds the focus now: keys reach the view.
  EXPECT_EQ(desktop->GetFocus(), desktop);
  view.heard.clear();
  Key('Q', true);
  Key('Q', false);
  EXPECT_EQ(view.Types(), (E{XEV_KEY_DOWN, XEV_KEY_UP}));
  EXPECT_EQ(view.heard[0].Int(), 'Q');
}

TEST_F(InputTest, KeysWithoutAFocusAndCharactersAbove127AreLost) {
  auto* edit = new XEditBox(XRect(10.0f, 50.0f, 100.0f, 18.0f), "");
  // Free input turns off the box's own character filter, which would drop "~", so a character
  // missing here was lost before it reached the box.
  edit->SetFreeInput(true);
  window->AddChild(edit);
  ClickOn(edit);
  Type("~\xC3\xA9");  // 126 arrives, 233 not
  EXPECT_EQ(std::string(edit->GetCaption().Text()), "~");
  // With no focus at all, keys do not even reach the view, unlike the case where the desktop
  // itself holds the focus.
  desktop->SetFocus(nullptr);
  view.heard.clear();
  Key('Q', true);
  Key('Q', false);
  Type("x");
  EXPECT_TRUE(view.heard.empty());
  EXPECT_EQ(std::string(edit->GetCaption().Text()), "~");
  auto* keyboard = input->GetSystemKeyboard();
  // The queue has to be emptied even with nobody to receive the keys, or they would turn up later
  // at the next control that gets the focus.
  EXPECT_EQ(keyboard->QueueCount(), 0);  // consumed all the same
}

TEST_F(InputTest, ADestroyedFocusLeavesNoReferenceBehind) {
  auto* edit = new XEditBox(XRect(10.0f, 50.0f, 100.0f, 18.0f), "");
  window->AddChild(edit);
  ClickOn(edit);
  ASSERT_EQ(desktop->GetFocus(), edit);
  // Deleted while it holds the focus and lies under the cursor. The desktop keeps plain pointers
  // to it, so the destruction has to clear the focus, the previous focus and the hover.
  delete edit;
  EXPECT_NE(desktop->GetFocus(), edit);
  EXPECT_NE(desktop->GetPreviousFocus(), edit);
  EXPECT_NE(desktop->GetHover(), edit);
  // Typing, Tab and one more pass each make the desktop work with its focus, where a pointer left
  // behind would be used.
  Type("abc");
  Tap(9);
  Frame();
  // A hidden control is forgotten as well.
  ClickOn(a);
  ASSERT_EQ(desktop->GetFocus(), a);
  a->Show(false);
  EXPECT_NE(desktop->GetFocus(), a);
  EXPECT_NE(desktop->GetHover(), a);
}

TEST_F(InputTest, TheCaptureTakesTheMouseAnywhere) {
  desktop->SetCapture(b);
  // Far from the captured control and over the empty view. The capture overrides the search under
  // the cursor, so both press and release go to the control.
  Click(700, 500);
  EXPECT_EQ(b->Count(XIN_LEFT_DOWN), 1);
  EXPECT_EQ(b->Count(XIN_LEFT_UP), 1);
  EXPECT_TRUE(view.heard.empty());
  desktop->ReleaseCapture();
  Click(700, 500);
  EXPECT_EQ(b->Count(XIN_LEFT_DOWN), 1);
  EXPECT_EQ(view.Count(XEV_CLICK), 1);
}

TEST_F(InputTest, ASimulatedClickPressesAndReleasesOverTwoPasses) {
  // Puts the real cursor away from the target, to show that the simulated click uses its own
  // position.
  PointAt(700, 500);
  desktop->SimulateClick(CX(b), CY(b));
  Frame();
  // No XIN_MOUSE_ENTER comes first, because the simulated click does not move the hover.
  EXPECT_EQ(b->Presses(), (E{XIN_LEFT_DOWN}));
  Frame();
  EXPECT_EQ(b->Presses(), (E{XIN_LEFT_DOWN, XIN_LEFT_UP}));
  // A third pass shows that the click is used up and sends nothing more.
  Frame();
  EXPECT_EQ(b->Presses(), (E{XIN_LEFT_DOWN, XIN_LEFT_UP}));
  EXPECT_EQ(mouse->GetX(), 700);  // the cursor stays where it was
}

TEST_F(InputTest, BringingToFrontRaisesTheWindowAndTellsItsListener) {
  // Hides the fixture's listener of the same name, so the events of the second window are counted
  // apart from those of the first.
  tooltest::Listener owner;
  auto* other = new XWindow(XRect(450.0f, 100.0f, 200.0f, 100.0f), "Other", 0);
  other->SetListener(&owner);
  desktop->AddChild(other);
  EXPECT_EQ(desktop->GetTopChild(), other);
  ClickOn(a);
  EXPECT_EQ(desktop->GetTopChild(), window);
  EXPECT_TRUE(window->IsFocused());
  EXPECT_FALSE(other->IsFocused());
  owner.heard.clear();
  // Inside the second window, which covers x 450 to 650, and to the right of the first, which ends
  // at 400.
  Click(500, 150);
  EXPECT_EQ(desktop->GetTopChild(), other);
  EXPECT_TRUE(other->IsFocused());
  EXPECT_FALSE(window->IsFocused());
  // An ASSERT, because the next line dereferences what Last returns and needs at least one such
  // event.
  ASSERT_GE(owner.Count(XEV_ACTIVATED), 1);
  EXPECT_EQ(owner.Last(XEV_ACTIVATED)->sender, other);
}

}  // namespace
