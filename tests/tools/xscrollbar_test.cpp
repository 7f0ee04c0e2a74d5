// Scroll bars (knob, arrows, paging, dragging, the wheel, arrow repeat), the scroll area and the
// progress bar.
#include "tools/xscrollbar.h"

#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xprogressbar.h"
#include "tools/xscrollarea.h"
#include "tools/xwindow.h"

namespace {

// Puts bars into a tool window and checks them from two sides: the geometry and value they report,
// and the XEV_SELECT events that owner records. Some tests set values or hand events to the bar
// directly; the others move and press the mouse through the fixture, so the input takes the way
// through the desktop. Vertical() builds the bars for most tests and connects them to owner. The
// scroll area and the progress bar are plain local objects, tested without a window.
class ScrollBarTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // A failed ASSERT in the base SetUp() returns from that function alone; without this check the
    // lines below would use a desktop that may not be there.
    if (HasFatalFailure()) return;
    window = new XWindow(XRect(100.0f, 100.0f, 400.0f, 300.0f), "Bars", 0);
    desktop->AddChild(window);
  }
  XScrollBar* Vertical(float height, int minimum, int maximum) {
    auto* bar = new XScrollBar(XRect(10.0f, 10.0f, 14.0f, height), 1);
    bar->SetMinimum(minimum);
    bar->SetMaximum(maximum);
    // The listener is set after the range, so owner does not hear of changes made while the bar is
    // set up.
    bar->SetListener(&owner);
    window->AddChild(bar);
    return bar;
  }
  tooltest::Listener owner;
  XWindow* window = nullptr;
};

TEST_F(ScrollBarTest, TheKnobSharesTheTrackWithTheRange) {
  struct Case {
    float height;
    int maximum;
    int knob;
    float scale;
  };
  // The knob is the track squared over track plus range, cut to a whole number: 100 high gives a
  // track of 80, and 80 * 80 / 90 = 71. The scale is the free track per unit of value: (80 - 71) /
  // 10 = 0.9. With no range the knob fills the track and the scale is 1.
  const Case cases[] = {{100.0f, 10, 71, 0.9f}, {100.0f, 0, 80, 1.0f}, {220.0f, 200, 100, 0.5f}, {60.0f, 1000, 1, 0.039f}};
  for (const Case& c : cases) {
    XScrollBar* bar = Vertical(c.height, 0, c.maximum);
    EXPECT_EQ(bar->GetTrack().h, c.height - 20.0f);
    EXPECT_EQ(bar->GetKnobLength(), c.knob) << c.height << " " << c.maximum;
    EXPECT_NEAR(bar->GetScale(), c.scale, 0.001f) << c.height << " " << c.maximum;
    EXPECT_GE(bar->GetKnob().h, 10.0f);  // never shorter than 10
    bar->SetValue(c.maximum);
    if (c.maximum > 0) {
      // Uses the calculated length, not the drawn height: in the last case the length is 1 while
      // the knob is drawn at least 10 high.
      EXPECT_NEAR(bar->GetKnob().y + static_cast<float>(c.knob), bar->GetTrack().y + bar->GetTrack().h, 1.0f);
    }
    bar->SetValue(0);
    EXPECT_EQ(bar->GetKnob().y, bar->GetTrack().y);
  }
  XScrollBar* bar = Vertical(100.0f, 0, 10);
  EXPECT_EQ(bar->GetKnob().x, bar->GetRect().x + 3.0f);
  EXPECT_EQ(bar->GetKnob().w, 8.0f);
  EXPECT_EQ(bar->GetStartButton(), XRect(bar->GetRect().x, bar->GetRect().y, 14.0f, 8.0f));
  EXPECT_EQ(bar->GetEndButton(), XRect(bar->GetRect().x, bar->GetRect().y + 92.0f, 14.0f, 8.0f));
}

TEST_F(ScrollBarTest, ValuesStayInTheRangeAndEveryChangeIsTold) {
  XScrollBar* bar = Vertical(100.0f, 5, 50);
  bar->SetValue(-3);
  EXPECT_EQ(bar->GetValue(), 5);
  owner.heard.clear();
  bar->SetValue(5);  // no change: nothing told
  bar->SetValue(70);
  EXPECT_EQ(bar->GetValue(), 50);
  ASSERT_EQ(owner.Count(XEV_SELECT), 1);
  EXPECT_EQ(owner.Last(XEV_SELECT)->Int(), 50);
  EXPECT_EQ(owner.Last(XEV_SELECT)->Int2(), 45);
  bar->SetExactValue(12.75f);
  // GetValue() cuts the fraction off; the exact value keeps it.
  EXPECT_EQ(bar->GetValue(), 12);
  EXPECT_FLOAT_EQ(bar->GetExactValue(), 12.75f);
  // Measured from the minimum: the minimum sits at the track's start.
  bar->SetValue(5);
  EXPECT_EQ(bar->GetKnob().y, bar->GetTrack().y);
}

TEST_F(ScrollBarTest, ArrowsStepAndTheTrackPagesByTheKnobLength) {
  XScrollBar* bar = Vertical(220.0f, 0, 200);  // knob 100 long
  const XRect end = bar->GetEndButton(), start = bar->GetStartButton();
  Click(static_cast<int>(end.x + 5), static_cast<int>(end.y + 4));
  EXPECT_EQ(bar->GetValue(), 1);
  Frames(30);
  Click(static_cast<int>(start.x + 5), static_cast<int>(start.y + 4));
  EXPECT_EQ(bar->GetValue(), 0);
  Frames(30);
  // Unlike SetValue() with an unchanged value, an arrow pressed at the end of the range still
  // tells the listener.
  Click(static_cast<int>(start.x + 5), static_cast<int>(start.y + 4));
  EXPECT_EQ(bar->GetValue(), 0);
  EXPECT_EQ(owner.Last(XEV_SELECT)->Int2(), 0);  // told with a change of 0
  Frames(30);
  const XRect track = bar->GetTrack();
  Click(static_cast<int>(track.x + 4), static_cast<int>(track.y + track.h - 5));  // below the knob
  EXPECT_EQ(bar->GetValue(), 100);
  Frames(30);
  // At value 100 and scale 0.5 the knob starts 50 into the track, so a point 2 in lies above it.
  // The page back is the knob's length, 100.
  Click(static_cast<int>(track.x + 4), static_cast<int>(track.y + 2));  // above it
  EXPECT_EQ(bar->GetValue(), 0);
  // A bar with maximum 0 (as a dialog file makes it) fills its track; arrows still tell.
  XScrollBar* empty = Vertical(100.0f, 0, 0);
  // Vertical() puts its bars at the same place, so this one is moved off the first before it is
  // clicked.
  empty->MoveBy(40.0f, 0.0f);
  owner.heard.clear();
  Click(static_cast<int>(empty->GetEndButton().x + 5), static_cast<int>(empty->GetEndButton().y + 4));
  EXPECT_EQ(empty->GetKnob().h, empty->GetTrack().h);
  ASSERT_EQ(owner.Count(XEV_SELECT), 1);
  EXPECT_EQ(owner.Last(XEV_SELECT)->Int2(), 0);
}

TEST_F(ScrollBarTest, AHeldArrowStepsAbout25TimesASecond) {
  XScrollBar* bar = Vertical(100.0f, 0, 1000);
  const XRect end = bar->GetEndButton();
  PointAt(static_cast<int>(end.x + 5), static_cast<int>(end.y + 4));
  Button(0, true);
  EXPECT_EQ(bar->GetValue(), 1);
  for (int i = 0; i < 50; ++i) {  // 500 ms in frames of 10 ms, drawn each
    Frame(10);
    Draw();
  }
  // A step every 40 or 50 ms, of 2 units each.
  EXPECT_GE(bar->GetValue(), 1 + 2 * 9);
  // 500 ms hold about 10 to 12 steps; the bounds allow from 9 steps of 2 to 13 steps of 3 on top
  // of the press's own step.
  EXPECT_LE(bar->GetValue(), 1 + 3 * 13);
  Button(0, false);
  Draw();
  // Read after the release has been drawn. The 200 ms that follow would show several more steps if
  // the repeat still ran.
  const int released = bar->GetValue();
  Frames(20, 10);
  Draw();
  EXPECT_EQ(bar->GetValue(), released);
}

TEST_F(ScrollBarTest, DraggingTheKnobPastTheEndGivesTheMaximumAndKeepsTheCursorInTheBar) {
  XScrollBar* bar = Vertical(220.0f, 0, 200);
  const XRect knob = bar->GetKnob();
  PointAt(static_cast<int>(knob.x + 4), static_cast<int>(knob.y + 10));
  Button(0, true);
  EXPECT_TRUE(bar->IsDragging());
  PointAt(static_cast<int>(knob.x + 4), static_cast<int>(knob.y + 60));
  // The mouse moved 50 from the press at a scale of 0.5, so the value rises by 50 / 0.5 = 100.
  EXPECT_EQ(bar->GetValue(), 100);
  PointAt(static_cast<int>(knob.x + 300), static_cast<int>(knob.y + 500));
  EXPECT_EQ(bar->GetValue(), 200);
  EXPECT_LE(mouse->GetX(), static_cast<int>(bar->GetRect().x + bar->GetRect().w) - 1);
  EXPECT_LE(mouse->GetY(), static_cast<int>(bar->GetRect().y + bar->GetRect().h) - 1);
  Button(0, false);
  EXPECT_FALSE(bar->IsDragging());
  EXPECT_EQ(mouse->GetClipRect(), XRect(0.0f, 0.0f, float(kScreenWidth), float(kScreenHeight)));
}

TEST_F(ScrollBarTest, AWheelNotchScrolls15) {
  XScrollBar* bar = Vertical(100.0f, 0, 100);
  bar->SetValue(50);
  struct Case {
    int change, value;
  };
  // The cases build on each other: 50, 65, 50, 50, 20. A turn of -7 is too small a part of a notch
  // to move the value, yet the event is still taken.
  for (const Case& c : {Case{-120, 65}, Case{120, 50}, Case{-7, 50}, Case{240, 20}}) {
    EXPECT_TRUE(bar->HandleEvent(XEvent::Ints(XIN_WHEEL, desktop, 0, c.change)));
    EXPECT_EQ(bar->GetValue(), c.value) << c.change;
  }
}

TEST_F(ScrollBarTest, TurningTheBarKeepsItsLength) {
  auto* bar = new XScrollBar();
  EXPECT_EQ(bar->GetOrientation(), 0);
  EXPECT_EQ(bar->GetMaximum(), 100);
  bar->SetRect(XRect(0.0f, 0.0f, 120.0f, 14.0f));
  bar->SetOrientation(1);
  EXPECT_EQ(bar->GetRect(), XRect(0.0f, 0.0f, 14.0f, 120.0f));
  EXPECT_EQ(bar->GetTrack().h, 100.0f);
  delete bar;
}

TEST_F(ScrollBarTest, TheScrollAreaReservesRoomAndRoutesTheWheel) {
  XScrollArea area(true, true);
  XRect content(10.0f, 20.0f, 200.0f, 100.0f);
  EXPECT_FALSE(area.Layout(content));
  area.CreateVertical(50);
  area.CreateHorizontal(30);
  // Layout() cuts the rectangle it is given, so the content is set afresh before the numbers are
  // checked.
  content = XRect(10.0f, 20.0f, 200.0f, 100.0f);
  EXPECT_TRUE(area.Layout(content));
  // Both bars take 14 off the content and are themselves as long as what remains, so the 14 x 14
  // corner between them stays empty.
  EXPECT_EQ(content, XRect(10.0f, 20.0f, 186.0f, 86.0f));
  EXPECT_EQ(area.GetVerticalBar()->GetRect(), XRect(196.0f, 20.0f, 14.0f, 86.0f));
  EXPECT_EQ(area.GetHorizontalBar()->GetRect(), XRect(10.0f, 106.0f, 186.0f, 14.0f));
  // The wheel event carries no position and counts as over the bars; a press at (50, 50) in the
  // content does not.
  EXPECT_TRUE(area.IsOverBars(XEvent::Ints(XIN_WHEEL, desktop, 0, -120)));
  EXPECT_TRUE(area.HandleEvent(XEvent::Ints(XIN_WHEEL, desktop, 0, -120)));
  EXPECT_EQ(area.GetVerticalValue(), 15);
  EXPECT_FALSE(area.IsOverBars(XEvent::Floats(XIN_LEFT_DOWN, desktop, 50.0f, 50.0f)));
  area.SetVerticalMaximum(10);
  EXPECT_EQ(area.GetVerticalValue(), 10);  // lowered with the maximum
  area.RemoveVertical();
  EXPECT_FALSE(area.HasVertical());
  EXPECT_EQ(area.GetVerticalValue(), 0);
  area.SetVerticalAlways(true);
  area.RemoveVertical();
  EXPECT_TRUE(area.HasVertical());  // "always": emptied, kept
  EXPECT_EQ(area.GetVerticalMaximum(), 0);
  // Not wanting a bar outweighs "always": the vertical bar goes, and CreateVertical() then makes
  // none.
  area.SetWanted(true, false);
  EXPECT_FALSE(area.HasVertical());
  area.CreateVertical(5);
  EXPECT_FALSE(area.HasVertical());  // not wanted
}

TEST_F(ScrollBarTest, TheProgressBarShowsItsValueAsAPercentage) {
  XProgressBar bar(XRect(0.0f, 0.0f, 104.0f, 20.0f), "");
  struct Case {
    float value;
    float stored;
    const char* text;
  };
  // Values are held between 0 and 1, and the text is rounded: 0.005 is half a percent and shows as
  // 1%.
  for (const Case& c : {Case{0.42f, 0.42f, "42%"}, Case{1.7f, 1.0f, "100%"}, Case{-0.5f, 0.0f, "0%"},
                        Case{0.005f, 0.005f, "1%"}}) {
    bar.SetValue(c.value);
    EXPECT_FLOAT_EQ(bar.GetValue(), c.stored);
    EXPECT_EQ(std::string(bar.GetPercentText().Text()), c.text);
  }
  bar.SetValue(1.7f);
  painter->Clear();
  bar.Draw();
  EXPECT_TRUE(painter->Filled(2.0f, 2.0f, 102.0f, 18.0f));  // a full bar
  EXPECT_FALSE(bar.HandleEvent(XEvent::Ints(XIN_HOTKEY, desktop, 65, 0)));
}

}  // namespace
