// Push buttons with their auto-repeat, toggle buttons, check boxes, state boxes, radio buttons
// and radio groups.
#include "tools/xbutton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/toolkitfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xfont.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xstatebox.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"

namespace {

// Every test here starts from one window whose listener is `owner`, adds controls to it with Add
// and drives them through the base fixture's simulated mouse, keys and clock. The controls get no
// listener of their own, so their notifications arrive in `owner.heard`, where the tests count
// them and read sender and values. The counts run on through a test unless it clears
// `owner.heard`.
class ButtonTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the lines
    // below would run on a half-built toolkit.
    if (HasFatalFailure()) return;
    window = new XWindow(XRect(100.0f, 100.0f, 400.0f, 300.0f), "Buttons", 0);
    window->SetListener(&owner);
    desktop->AddChild(window);
  }
  // Hands back the pointer with its concrete type, so that a test can create, add and keep a
  // control in one expression.
  template <class T>
  T* Add(T* control) {
    window->AddChild(control);
    return control;
  }
  // The centre is taken from GetRect and not from the constructor's rectangle, since some controls
  // resize themselves: the check box made with 10 by 10 becomes as wide as its caption plus 20.
  static int CX(const XControl* c) { return static_cast<int>(c->GetRect().x + c->GetRect().w / 2); }
  static int CY(const XControl* c) { return static_cast<int>(c->GetRect().y + c->GetRect().h / 2); }
  // Frames of 10 ms, the desktop drawn in each (the repeat runs while drawing).
  void Hold(int milliseconds) {
    // Hold(600) makes 60 frames. A repeat can thus be noticed some milliseconds late, which is why
    // the tests check ranges and not exact times.
    for (int t = 0; t < milliseconds; t += 10) {
      Frame(10);
      Draw();
    }
  }
  // Gathers the integer sent with each XEV_VALUE_CHANGED, which the tests read as the milliseconds
  // the button has been held. It covers everything heard since the last clear.
  std::vector<int> RepeatTimes() const {
    std::vector<int> times;
    for (const auto& h : owner.heard)
      if (h.type == XEV_VALUE_CHANGED) times.push_back(h.Int());
    return times;
  }

  tooltest::Listener owner;
  XWindow* window = nullptr;
};

TEST_F(ButtonTest, AHeldButtonRepeatsEvery250MillisecondsAndClicksAtTheRelease) {
  auto* button = Add(new XButton(XRect(10.0f, 10.0f, 80.0f, 22.0f), "Hold"));
  PointAt(CX(button), CY(button));
  Button(0, true);
  Hold(600);
  const std::vector<int> times = RepeatTimes();
  // In 600 ms there is room for repeats near 250 and 500, while a third would come near 750. Being
  // an ASSERT, it also guards the indexing below.
  ASSERT_EQ(times.size(), 2u);
  EXPECT_GE(times[0], 250);
  EXPECT_LE(times[0], 270);
  EXPECT_GE(times[1], 500);
  EXPECT_LE(times[1], 540);
  EXPECT_EQ(owner.Count(XEV_CLICK), 0);
  Button(0, false);
  // The listener did not take the repeats, so the release still counts as a click, unlike in the
  // test where it answers true.
  EXPECT_EQ(owner.Count(XEV_CLICK), 1);
  EXPECT_EQ(owner.Last(XEV_CLICK)->sender, button);
}

// A frame slower than the repeat's delay (the scene drawn between the input and the toolkit's
// drawing) does not turn a quick click into a held button: the press is drawn once first.
TEST_F(ButtonTest, AClickInASlowFrameIsAClickNotARepeat) {
  auto* button = Add(new XButton(XRect(10.0f, 10.0f, 80.0f, 22.0f), "Step"));
  PointAt(CX(button), CY(button));
  // 300 ms is longer than one repeat delay and 600 ms longer than two, yet neither may repeat,
  // because the draw that follows is the first since the press.
  for (int slow : {300, 600}) {
    SCOPED_TRACE(slow);
    owner.heard.clear();
    Button(0, true);
    clock.AdvanceSeconds(slow / 1000.0);
    Draw();
    Button(0, false);
    EXPECT_TRUE(RepeatTimes().empty());
    EXPECT_EQ(owner.Count(XEV_CLICK), 1);
  }
  // Held over the next slow frame it repeats.
  owner.heard.clear();
  // The draw after 300 ms is the first to show the press and sends nothing. The draw after the
  // next 300 ms sends one repeat, not two, although 600 ms have passed since the press.
  Button(0, true);
  clock.AdvanceSeconds(0.3);
  Draw();
  Frame(300);
  Draw();
  EXPECT_EQ(RepeatTimes().size(), 1u);
  Button(0, false);
  EXPECT_EQ(owner.Count(XEV_CLICK), 1);
}

TEST_F(ButtonTest, AListenerThatTakesTheRepeatGetsItEvery100MillisecondsAndNoClick) {
  auto* button = Add(new XButton(XRect(10.0f, 10.0f, 80.0f, 22.0f), "Hold"));
  // With this answer the listener claims the repeat, which shortens the interval and cancels the
  // click at the release.
  owner.Answer(XEV_VALUE_CHANGED, true);
  PointAt(CX(button), CY(button));
  Button(0, true);
  Hold(600);
  const std::vector<int> times = RepeatTimes();
  // If the first repeat comes near 250 ms, steps of 100 lead to about 350, 450 and 550, which
  // makes four within the 600 ms.
  ASSERT_GE(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 100) << i;
    EXPECT_LE(times[i] - times[i - 1], 120) << i;
  }
  Button(0, false);
  EXPECT_EQ(owner.Count(XEV_CLICK), 0);
}

TEST_F(ButtonTest, ReleasingOffTheButtonClicksOnlyWhenTheCursorCameBack) {
  auto* button = Add(new XButton(XRect(10.0f, 10.0f, 80.0f, 22.0f), "Go"));
  PointAt(CX(button), CY(button));
  Button(0, true);
  PointAt(CX(button), CY(button) + 100);
  EXPECT_EQ(button->GetPressed(), 0);
  // Pressed and armed are separate states: off the button it no longer counts as pressed, but it
  // stays armed while the mouse button is down, so that coming back presses it again.
  EXPECT_TRUE(button->IsArmed());
  Button(0, false);
  EXPECT_EQ(owner.Count(XEV_CLICK), 0);
  PointAt(CX(button), CY(button));
  Button(0, true);
  PointAt(CX(button), CY(button) + 100);
  PointAt(CX(button), CY(button));
  EXPECT_EQ(button->GetPressed(), 1);
  Button(0, false);
  EXPECT_EQ(owner.Count(XEV_CLICK), 1);
  // Its hotkey clicks at once, with no position.
  button->SetHotkey("F6");
  // 117 is the virtual key code of F6, the hotkey set just above. The click count goes from 1 to
  // 2, as nothing was cleared in between.
  Tap(117);
  ASSERT_EQ(owner.Count(XEV_CLICK), 2);
  EXPECT_EQ(owner.Last(XEV_CLICK)->Float(), 0.0f);
}

TEST_F(ButtonTest, APressedButtonIsDrawnOnePixelIn) {
  auto* button = Add(new XButton(XRect(10.0f, 10.0f, 80.0f, 22.0f), "Go"));
  const XRect r = button->GetRect();
  Draw();
  EXPECT_TRUE(painter->Filled(r.x + 1.0f, r.y + 1.0f, r.x + r.w - 1.0f, r.y + r.h - 1.0f));
  button->SetPressed(1);
  Draw();
  // Only the left and top edges move in by a pixel, from 1 to 2; the right and bottom edges stay
  // where they were. The arguments are edges, not a width and a height.
  EXPECT_TRUE(painter->Filled(r.x + 2.0f, r.y + 2.0f, r.x + r.w - 1.0f, r.y + r.h - 1.0f));
  // The client area is 2 pixels in on each side, so a button of 80 by 22 leaves 76 by 18.
  EXPECT_EQ(button->GetClientRect(), XRect(r.x + 2.0f, r.y + 2.0f, r.w - 4.0f, r.h - 4.0f));
}

TEST_F(ButtonTest, ToggleAndCheckBoxesFlipOnThePress) {
  auto* toggle = Add(new XToggleButton(XRect(10.0f, 10.0f, 80.0f, 22.0f), "Toggle"));
  auto* check = Add(new XCheckBox(XRect(10.0f, 50.0f, 10.0f, 10.0f), "&Check"));
  PointAt(CX(toggle), CY(toggle));
  Button(0, true);
  EXPECT_EQ(toggle->GetDown(), 1);
  // The mouse button is still down here, so the click was sent by the press; a push button sends
  // it at the release.
  EXPECT_EQ(owner.Count(XEV_CLICK), 1);
  Button(0, false);
  Click(CX(toggle), CY(toggle));
  EXPECT_EQ(toggle->GetDown(), 0);
  toggle->SetDown(7);
  Click(CX(toggle), CY(toggle));
  EXPECT_EQ(toggle->GetDown(), 1);  // anything but 1 becomes 1
  // The check box sizes itself to its caption.
  XFont* font = desktop->GetNormalFont();
  // The width is measured with the ampersand included, and the size given to the constructor is
  // replaced.
  EXPECT_EQ(check->GetRect().w, font->TextWidth("&Check") + 20.0f);
  EXPECT_EQ(check->GetRect().h, font->GetHeight() + 2.0f);
  owner.heard.clear();
  PointAt(CX(check), CY(check));
  Button(0, true);
  EXPECT_TRUE(check->IsChecked());
  ASSERT_EQ(owner.Count(XEV_CLICK), 1);
  EXPECT_EQ(owner.Last(XEV_CLICK)->sender, check);
  Button(0, false);
  // A double click: the check box takes no double click, so it gets two presses.
  Click(CX(check), CY(check));
  Click(CX(check), CY(check));
  EXPECT_TRUE(check->IsChecked());
  EXPECT_EQ(owner.Count(XEV_CLICK), 3);
  // Setting the state from code is silent: the count stays at the three clicks made with the
  // mouse.
  check->SetChecked(false);
  EXPECT_EQ(check->GetState(), 0);
  EXPECT_EQ(owner.Count(XEV_CLICK), 3);
}

TEST_F(ButtonTest, AnAcceleratorClicksTheCheckBoxThroughASimulatedClick) {
  auto* check = Add(new XCheckBox(XRect(10.0f, 50.0f, 10.0f, 10.0f), "&Show grid"));
  auto* other = Add(new XButton(XRect(200.0f, 10.0f, 80.0f, 22.0f), "Other"));
  Click(CX(other), CY(other));  // the window has the focus
  Tap('S');
  Frames(2);  // press and release of the simulated click
  EXPECT_TRUE(check->IsChecked());
  Key(kVirtualKeyControl, true);
  Tap('S');
  Key(kVirtualKeyControl, false);
  Frames(2);
  // A second accelerator click would have cleared the box again, so a box that is still checked
  // shows that the key was ignored.
  EXPECT_TRUE(check->IsChecked());  // Ctrl+S is not the accelerator
}

TEST_F(ButtonTest, AStateBoxCyclesThroughItsStates) {
  auto* box = Add(new XStateBox(XRect(10.0f, 50.0f, 10.0f, 10.0f), "State"));
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) {
    Click(CX(box) + i * 7, CY(box));  // apart: no double clicks
    states.push_back(box->GetState());
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(owner.Count(XEV_CLICK), 4);
  // SetStateCount returns the count it really set, which lies between 3 and 26: 2 is raised to 3
  // and 40 lowered to 26.
  EXPECT_EQ(box->SetStateCount(2), 3);
  EXPECT_EQ(box->SetStateCount(40), 26);
  // A state past the end becomes the last one, 25 of 26, while a negative one leaves the state as
  // it is.
  box->SetState(99);
  EXPECT_EQ(box->GetState(), 25);
  box->SetState(-4);
  EXPECT_EQ(box->GetState(), 25);
  EXPECT_EQ(box->SetStateCount(5), 5);
  // Lowering the count pulls the current state along, here from 25 to 4, so that it stays below
  // the count.
  EXPECT_EQ(box->GetState(), 4);
  EXPECT_EQ(XStateBox::GlyphOf(0), ' ');
  EXPECT_EQ(XStateBox::GlyphOf(1), '.');
  EXPECT_EQ(XStateBox::GlyphOf(2), '+');
  EXPECT_EQ(XStateBox::GlyphOf(3), 'a');
  // After the three signs the letters begin with 'a' at state 3, so state 25 is the letter 22
  // places further on, 'w'.
  EXPECT_EQ(XStateBox::GlyphOf(25), 'w');
  // A letter state draws the letter twice in the fixed font over the empty box.
  painter->Clear();
  box->SetState(3);
  // Draws the box alone, so that the quads of other controls do not enter the count.
  box->Draw();
  EXPECT_EQ(painter->QuadsWith(desktop->GetFixedFont()->GetTexture()), 2);
}

TEST_F(ButtonTest, ARadioGroupKeepsOneButtonChecked) {
  auto* group = Add(new XRadioGroup(XRect(10.0f, 10.0f, 200.0f, 200.0f), "Choice"));
  XRadioButton* red = group->AddButton("Red");
  XRadioButton* green = group->AddButton("Green");
  XRadioButton* blue = group->AddButton("Blue");
  const float line = desktop->GetNormalFont()->GetHeight();
  EXPECT_EQ(red->GetRect().x, group->GetClientRect().x);
  EXPECT_EQ(red->GetRect().y, group->GetClientRect().y + line + 3.0f);
  EXPECT_EQ(green->GetRect().y, red->GetRect().y + red->GetRect().h + 2.0f);
  XButton refused;
  EXPECT_EQ(group->AddChild(&refused), nullptr);  // no container children
  EXPECT_EQ(refused.GetParent(), nullptr);
  owner.heard.clear();
  Click(CX(green), CY(green));
  EXPECT_TRUE(green->IsChecked());
  EXPECT_EQ(group->GetSelected(), green);
  ASSERT_EQ(owner.Count(XEV_CLICK), 1);
  // In a group the sender is the group and not the button, so a listener asks GetSelected which
  // one was chosen.
  EXPECT_EQ(owner.Last(XEV_CLICK)->sender, group);
  Click(CX(blue), CY(blue));
  EXPECT_TRUE(blue->IsChecked());
  EXPECT_FALSE(green->IsChecked());
  Frames(30);
  Click(CX(blue), CY(blue));  // the selected one again: a click, no change
  EXPECT_EQ(owner.Count(XEV_CLICK), 3);
  EXPECT_EQ(group->GetSelected(), blue);
  group->Select(red);
  EXPECT_TRUE(red->IsChecked());
  EXPECT_FALSE(blue->IsChecked());
  // Null is ignored: once a button is selected, Select cannot take the group back to having none.
  group->Select(nullptr);
  EXPECT_EQ(group->GetSelected(), red);
  group->Activate(false);
  EXPECT_FALSE(green->IsActive());
}

TEST_F(ButtonTest, AButtonColumnOverflowsIntoTheNextColumn) {
  auto* group = Add(new XRadioGroup(XRect(10.0f, 10.0f, 200.0f, 60.0f), "Few rows"));
  std::vector<XRadioButton*> buttons;
  for (const char* caption : {"One", "Two", "Three", "Four"}) buttons.push_back(group->AddButton(caption));
  // Two rows fit below the caption; the third button starts the next column 10 pixels to the
  // right of the widest one.
  EXPECT_EQ(buttons[1]->GetRect().x, buttons[0]->GetRect().x);
  // Which caption is wider depends on the font, so the column's width is computed from both
  // buttons.
  const float column = std::max(buttons[0]->GetRect().w, buttons[1]->GetRect().w);
  EXPECT_EQ(buttons[2]->GetRect().x, buttons[0]->GetRect().x + column + 10.0f);
  EXPECT_EQ(buttons[2]->GetRect().y, buttons[0]->GetRect().y);
  EXPECT_EQ(buttons[3]->GetRect().y, buttons[1]->GetRect().y);
}

TEST_F(ButtonTest, ARadioButtonOnItsOwnOnlySwitchesOn) {
  auto* radio = Add(new XRadioButton(XRect(10.0f, 50.0f, 10.0f, 10.0f), "Alone"));
  Click(CX(radio), CY(radio));
  EXPECT_TRUE(radio->IsChecked());
  Frames(30);
  Click(CX(radio), CY(radio));
  EXPECT_TRUE(radio->IsChecked());
  // A radio button outside a group sends the window's listener no XEV_CLICK; in the tests above it
  // is the group that sends it.
  EXPECT_EQ(owner.Count(XEV_CLICK), 0);
}

}  // namespace
