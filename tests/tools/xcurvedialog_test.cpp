// The curve dialog: points set by the mouse (edges, the nearest point), adding and removing
// points, OK and Cancel, the scale, the colour form with its channels, and its drawing.
#include "tools/xcurvedialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "gfx/particlecurve.h"
#include "tests/tools/toolwindowsfixture.h"
#include "tools/ximagebox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"

namespace {

// Each test gets a dialog and a curve of three points, 0, 0.5 and 1 with scale 2. The caller
// records the events it hears, and restart is the button handed to Show as the sender to report.
class CurveDialogTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    // The dialog creates windows, so it is built only after the base has started the toolkit.
    dialog = std::make_unique<XCurveDialog>();
    const float values[3] = {0.0f, 0.5f, 1.0f};
    curve.Set(2.0f, 3, values);
  }
  void TearDown() override {
    // The dialog has to go while the toolkit still runs, so it is released before the base's
    // TearDown.
    dialog.reset();
    ToolWindowsTest::TearDown();
  }
  // This rectangle is in the same coordinates as the mouse positions in the events, so tests add
  // offsets to its corner.
  XRect View() const { return dialog->GetView()->GetClientRect(); }
  std::unique_ptr<XCurveDialog> dialog;
  ParticleCurve curve;
  tooltest::Listener caller;
  XButton restart{XRect(0, 0, 10, 10), "Restart"};
};

TEST_F(CurveDialogTest, ItIsBuiltClosedWithItsControls) {
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_STREQ(dialog->GetDialog()->GetWindow()->GetCaption().Text(), "Edit Curve");
  EXPECT_EQ(dialog->GetDialog()->GetWindow()->GetFlags(), 11);
  // The casts give the list one element type, which the loop over a braced list needs.
  for (XControl* c : {static_cast<XControl*>(dialog->GetOkButton()), static_cast<XControl*>(dialog->GetCancelButton()),
                      static_cast<XControl*>(dialog->GetMinusButton()), static_cast<XControl*>(dialog->GetPlusButton()),
                      static_cast<XControl*>(dialog->GetCountLabel()), static_cast<XControl*>(dialog->GetScaleBox()),
                      static_cast<XControl*>(dialog->GetColourSelection())})
    EXPECT_NE(c, nullptr);
  // An assertion that ends the test, because a button is dereferenced right after it.
  for (int c = 0; c < 3; ++c) ASSERT_NE(dialog->GetChannelButton(c), nullptr);
  EXPECT_STREQ(dialog->GetChannelButton(1)->GetCaption().Text(), "G");
  const XRect client = dialog->GetDialog()->GetWindow()->GetClientRect();
  EXPECT_EQ(dialog->GetView()->GetRect(), XRect(client.x + 5, client.y + 5, 305, 105));
  EXPECT_EQ(dialog->GetStrip()->GetRect(), XRect(client.x + 5, client.y + 117, 305, 20));
}

TEST_F(CurveDialogTest, AClickSetsTheNearestPointWithinZeroAndOne) {
  dialog->EditCurve(&curve, false, false);
  dialog->Show(&caller, &restart);
  ASSERT_TRUE(dialog->IsOpen());
  const float h = View().h;
  struct Case {
    float fx, y;
    int point;
    float value;
  };
  // The points lie at 0, 0.5 and 1 of the width, and the value is 1 - y / h, held between 0 and 1:
  // y = h / 4 gives 0.75 and y = -40 gives 1. At 0.25 the click is midway between two points and
  // the left one takes it; 0.26 already goes to the middle one.
  const Case cases[] = {{0.0f, 0.0f, 0, 1.0f},   {0.0f, h, 0, 0.0f},       {1.0f, -40.0f, 2, 1.0f},
                        {1.0f, h + 40.0f, 2, 0.0f}, {0.5f, h / 4.0f, 1, 0.75f}, {0.25f, 0.0f, 0, 1.0f},
                        {0.26f, h, 1, 0.0f}};
  for (const Case& c : cases) {
    dialog->OnEvent(XEvent::Floats(XEV_CLICK, dialog->GetView(), View().x + c.fx * View().w, View().y + c.y));
    EXPECT_FLOAT_EQ(dialog->GetValues()[static_cast<size_t>(c.point)], c.value) << c.fx << " " << c.y;
  }
  // A drag sets points as well.
  EXPECT_TRUE(dialog->OnEvent(XEvent::Floats(XEV_DRAG_LEFT, dialog->GetView(), View().x, View().y + h / 2.0f)));
  EXPECT_FLOAT_EQ(dialog->GetValues()[0], 0.5f);
}

TEST_F(CurveDialogTest, PointsGoAndComeBetweenTwoAndTen) {
  dialog->EditCurve(&curve, false, false);
  dialog->Show(&caller, &restart);
  EXPECT_TRUE(Send(dialog.get(), XEV_CLICK, dialog->GetMinusButton()));
  // The point before the last is dropped, so {0, 0.5, 1} becomes {0, 1} and the curve keeps its
  // end value.
  EXPECT_EQ(dialog->GetValues(), (std::vector<float>{0.0f, 1.0f})) << "the last value stays";
  EXPECT_STREQ(dialog->GetCountLabel()->GetCaption().Text(), "2");
  // At the limit the click is reported as not handled, and the points stay as they are.
  EXPECT_FALSE(Send(dialog.get(), XEV_CLICK, dialog->GetMinusButton())) << "two at the least";
  // Eight additions take the curve from two points to the limit of ten.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Send(dialog.get(), XEV_CLICK, dialog->GetPlusButton()));
  EXPECT_EQ(dialog->GetValues().size(), 10u);
  EXPECT_FLOAT_EQ(dialog->GetValues()[9], 1.0f) << "a copy of the last value";
  EXPECT_FALSE(Send(dialog.get(), XEV_CLICK, dialog->GetPlusButton())) << "ten at the most";
  EXPECT_STREQ(dialog->GetCountLabel()->GetCaption().Text(), "10");
  // A fixed count leaves both buttons inactive.
  dialog->EditCurve(&curve, true, false);
  // The second argument of EditCurve fixes the count.
  EXPECT_FALSE(dialog->GetMinusButton()->IsActive());
  EXPECT_FALSE(dialog->GetPlusButton()->IsActive());
}

TEST_F(CurveDialogTest, OkWritesTheRecordAndTellsTheCallerCancelChangesNothing) {
  dialog->EditCurve(&curve, false, false);
  EXPECT_STREQ(dialog->GetScaleBox()->GetCaption().Text(), "2.0");
  dialog->Show(&caller, &restart);
  // The top left corner sets the first point to 1. This changes the dialog's own values; the
  // record is written only by OK.
  dialog->SetPointAt(View().x, View().y);
  Send(dialog.get(), XEV_CLICK, dialog->GetMinusButton());
  EXPECT_TRUE(Send(dialog.get(), XEV_CLICK, dialog->GetCancelButton()));
  EXPECT_FALSE(dialog->IsOpen());
  // The record still has its three points and first value 0, although the dialog had changed both.
  EXPECT_EQ(curve.count, 3);
  EXPECT_FLOAT_EQ(curve.keys[0], 0.0f);
  EXPECT_TRUE(caller.heard.empty());
  dialog->EditCurve(&curve, false, false);
  dialog->Show(&caller, &restart);
  dialog->SetPointAt(View().x, View().y);
  Send(dialog.get(), XEV_CLICK, dialog->GetPlusButton());
  dialog->GetScaleBox()->SetCaption("3.5");
  EXPECT_TRUE(Send(dialog.get(), XEV_CLICK, dialog->GetOkButton()));
  EXPECT_FALSE(dialog->IsOpen());
  // Plus has added a copy of the last value to the three points, which gives the fourth key of 1
  // checked below.
  EXPECT_EQ(curve.count, 4);
  EXPECT_FLOAT_EQ(curve.keys[0], 1.0f);
  EXPECT_FLOAT_EQ(curve.keys[3], 1.0f);
  EXPECT_FLOAT_EQ(curve.scale, 3.5f);
  ASSERT_EQ(caller.heard.size(), 1u);
  EXPECT_EQ(caller.heard[0].type, XEV_CLICK);
  // The caller hears a click that names restart as its sender and not the OK button, so it can
  // treat it as a click on its own button.
  EXPECT_EQ(caller.heard[0].sender, &restart);
  // The scale: a text without a number stores 0; one that is no finite number keeps the scale.
  struct Case {
    const char* text;
    float scale;
  };
  // The cases share one record and depend on their order: the last two expect the 7 stored by the
  // second. 1e999 is too large for a float and counts as not finite.
  const Case cases[] = {{"abc", 0.0f}, {"7", 7.0f}, {"1e999", 7.0f}, {"inf", 7.0f}};
  for (const Case& c : cases) {
    dialog->EditCurve(&curve, false, false);
    // With no caller and no sender, OK still writes the record and has nobody to tell.
    dialog->Show(nullptr, nullptr);
    dialog->GetScaleBox()->SetCaption(c.text);
    Send(dialog.get(), XEV_CLICK, dialog->GetOkButton());
    EXPECT_FLOAT_EQ(curve.scale, c.scale) << c.text;
  }
  // The close button hides it as Cancel does.
  dialog->Show(&caller, &restart);
  EXPECT_TRUE(Send(dialog.get(), XEV_CLOSE, dialog->GetDialog()->GetWindow()));
  EXPECT_FALSE(dialog->IsOpen());
  // A record of one point is shown with two.
  ParticleCurve single;
  const float one[1] = {0.4f};
  single.Set(1.0f, 1, one);
  dialog->EditCurve(&single, false, true);
  // The single value is doubled, since a curve needs two points to have a segment.
  EXPECT_EQ(dialog->GetValues(), (std::vector<float>{0.4f, 0.4f}));
  // The third argument of EditCurve locks the scale.
  EXPECT_FALSE(dialog->GetScaleBox()->IsActive());
}

TEST_F(CurveDialogTest, TheColourFormEditsTheChosenChannel) {
  ParticleCurve r, g, b;
  // All three channels start as {1, 0}, so an edit that reached the wrong one would show in the
  // checks after OK.
  const float two[2] = {1.0f, 0.0f};
  r.Set(255.0f, 2, two);
  g.Set(255.0f, 2, two);
  b.Set(255.0f, 2, two);
  dialog->EditColourCurve(&r, &g, &b, false);
  dialog->Show(&caller, &restart);
  EXPECT_TRUE(dialog->IsColourMode());
  EXPECT_STREQ(dialog->GetScaleBox()->GetCaption().Text(), "255");
  EXPECT_FALSE(dialog->GetScaleBox()->IsActive());
  EXPECT_TRUE(dialog->GetColourSelection()->IsVisible());
  EXPECT_TRUE(dialog->GetStrip()->IsVisible());
  EXPECT_EQ(dialog->GetColourSelection()->GetSelected(), dialog->GetChannelButton(0));
  XWindow* window = dialog->GetDialog()->GetWindow();
  EXPECT_TRUE(Send(dialog.get(), XEV_KEY_DOWN, window, 71));  // G
  EXPECT_EQ(dialog->GetColourSelection()->GetSelected(), dialog->GetChannelButton(1));
  dialog->SetPointAt(View().x + View().w, View().y);  // the last green point to 1
  EXPECT_TRUE(Send(dialog.get(), XEV_KEY_DOWN, window, 66));  // B
  dialog->SetPointAt(View().x, View().y + View().h);  // the first blue point to 0
  // Only the letters of the three channels are taken as keys; 65 is A.
  EXPECT_FALSE(Send(dialog.get(), XEV_KEY_DOWN, window, 65));
  Send(dialog.get(), XEV_CLICK, dialog->GetPlusButton());
  // Blue is chosen, yet Plus adds a point to red as well: the channels share one count.
  EXPECT_EQ(dialog->GetChannel(0).size(), 3u);
  EXPECT_EQ(dialog->GetChannel(2).size(), 3u);
  Send(dialog.get(), XEV_CLICK, dialog->GetOkButton());
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(g.count, 3);
  EXPECT_EQ(b.count, 3);
  EXPECT_FLOAT_EQ(r.keys[0], 1.0f);
  // Green went from {1, 0} to {1, 1} by the click at the right edge, and Plus then copied the last
  // value. Blue went from {1, 0} to {0, 0}.
  EXPECT_FLOAT_EQ(g.keys[1], 1.0f);
  EXPECT_FLOAT_EQ(b.keys[0], 0.0f);
  EXPECT_FLOAT_EQ(r.scale, 255.0f);
  // Keys do nothing in the single form.
  dialog->EditCurve(&curve, false, false);
  // 82 is R, which would choose the red channel in the colour form.
  EXPECT_FALSE(Send(dialog.get(), XEV_KEY_DOWN, window, 82));
  EXPECT_FALSE(dialog->GetColourSelection()->IsVisible());
}

TEST_F(CurveDialogTest, TheViewDrawsTheCurveOnBlackWithAGridLinePerPoint) {
  dialog->EditCurve(&curve, false, false);
  dialog->Show(&caller, &restart);
  // The painter is cleared after Show, so only the calls of the paint event below are counted.
  painter->Clear();
  EXPECT_TRUE(Send(dialog.get(), XEV_PAINT, dialog->GetView()));
  const XRect r = View();
  EXPECT_TRUE(painter->Filled(r.x, r.y, r.x + r.w, r.y + r.h) || painter->Count(RecordingPainter::kFill) > 0);
  int curveLines = 0, gridLines = 0;
  for (const auto& call : painter->Of(RecordingPainter::kLine)) {
    curveLines += call.c[0] == 0xffeeeeeeu ? 1 : 0;
    gridLines += call.c[0] == 0x99bbbbbbu ? 1 : 0;
  }
  // Three points make two segments but three grid lines, one for each point.
  EXPECT_EQ(curveLines, 2);
  EXPECT_EQ(gridLines, 3);
  // The colour form draws three curves and the strip's gradients.
  ParticleCurve rc, gc, bc;
  dialog->EditColourCurve(&rc, &gc, &bc, false);
  painter->Clear();
  // One paint event for the strip yields both the gradient and the curve lines that are counted
  // below.
  Send(dialog.get(), XEV_PAINT, dialog->GetStrip());
  EXPECT_EQ(painter->Count(RecordingPainter::kGradient), 1);
  int bright = 0;
  for (const auto& call : painter->Of(RecordingPainter::kLine)) bright += call.c[0] == 0xffff6666u ? 1 : 0;
  // The untouched records are shown with two points each, so the red curve is a single segment,
  // and only the chosen channel has this brighter colour.
  EXPECT_EQ(bright, 1) << "the red curve is chosen";
}

}  // namespace
