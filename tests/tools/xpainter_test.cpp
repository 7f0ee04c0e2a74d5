// The painter's clip stack, the skin's global alpha, bevels and gradients, the colour shades,
// and the tool cursor of the mouse state.
#include "tools/xpainter.h"

#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xskin.h"

namespace {

// Draws through the fixture's recording painter and compares the calls it kept, by corners and
// colours, so no pixel is looked at. The drawing tests clear the record, make their calls and then
// read the list. One cursor test injects motion into VisInput_cl and lets Frame() carry it to the
// fixture's mouse; the others apply motion to an XMouseState of their own. The global alpha
// belongs to the shared skin, so the test that lowers it puts 255 back.
class PainterTest : public ToolkitTest {
 protected:
  std::vector<RecordingPainter::Call> Scissors() const { return painter->Of(RecordingPainter::kScissor); }
  static void ExpectBox(const RecordingPainter::Call& call, float l, float t, float r, float b) {
    EXPECT_EQ(call.x0, l);
    EXPECT_EQ(call.y0, t);
    EXPECT_EQ(call.x1, r);
    EXPECT_EQ(call.y1, b);
  }
};

TEST_F(PainterTest, ClipsGrowByAPixelAndAreCutToTheOneBelow) {
  painter->Clear();
  EXPECT_EQ(painter->GetClip(), XRect(0.0f, 0.0f, kScreenWidth - 1.0f, kScreenHeight - 1.0f));
  painter->PushClip(XRect(10.0f, 20.0f, 100.0f, 50.0f));
  painter->PushClip(XRect(50.0f, 30.0f, 300.0f, 10.0f));  // wider than its parent: cut at its edge
  painter->PushClip(XRect(500.0f, 500.0f, 10.0f, 10.0f));  // outside: an empty box
  painter->PopClip();
  painter->PopClip();
  painter->PopClip();
  const auto boxes = Scissors();
  ASSERT_EQ(boxes.size(), 6u);
  // Right and bottom are start plus size plus one: 10 + 100 + 1 = 111 and 20 + 50 + 1 = 71. The
  // second box would end at 50 + 300 + 1 = 351 and is cut to its parent's 111.
  ExpectBox(boxes[0], 10, 20, 111, 71);
  ExpectBox(boxes[1], 50, 30, 111, 41);
  ExpectBox(boxes[2], 0, 0, -1, -1);
  // A pop sets the box of the entry below again, so the boxes come back in reverse order. The last
  // one is the bottom entry, which gets no extra pixel.
  ExpectBox(boxes[3], 50, 30, 111, 41);
  ExpectBox(boxes[4], 10, 20, 111, 71);
  ExpectBox(boxes[5], 0, 0, kScreenWidth - 1, kScreenHeight - 1);
  EXPECT_EQ(painter->GetClipDepth(), 1);
  painter->PopClip();  // never pops the bottom entry
  EXPECT_EQ(painter->GetClipDepth(), 1);
  EXPECT_TRUE(console.Printed("?Pop off empty stack"));
}

TEST_F(PainterTest, TheGlobalAlphaScalesEveryColoursAlpha) {
  XSkin* skin = XGUI::GetSkin();
  EXPECT_EQ(skin->ApplyAlpha(0xff123456u), 0xff123456u);
  skin->SetAlpha(128);
  // Alpha 128 turns 0xff into 0x7f, not 0x80, and 0x80 into 0x40; the colour bytes stay as they
  // are.
  EXPECT_EQ(skin->ApplyAlpha(0xff123456u), 0x7f123456u);
  EXPECT_EQ(skin->ApplyAlpha(0x80abcdefu), 0x40abcdefu);
  EXPECT_EQ(skin->ApplyAlpha(0x00ffffffu), 0x00ffffffu);
  painter->Clear();
  skin->FillRect(XRect(0.0f, 0.0f, 10.0f, 10.0f), 0xff000000u);
  ASSERT_EQ(painter->calls.size(), 1u);
  EXPECT_EQ(painter->calls[0].c[0], 0x7f000000u);
  // The skin is reached through XGUI, not made here, and the first check of this test relies on an
  // alpha of 255.
  skin->SetAlpha(255);
}

TEST_F(PainterTest, BevelsDrawFourLinesWithTheirCornerColours) {
  // m is the midpoint of a and b: (0x10 + 0xf0) / 2 = 0x80.
  const uint32_t a = 0xff000010u, b = 0xff0000f0u, m = 0xff000080u;
  const XRect r(10.0f, 20.0f, 30.0f, 40.0f);
  struct Case {
    int type;
    uint32_t top[2], left[2], right[2], bottom[2];
  };
  const Case cases[] = {
      {0, {a, a}, {a, a}, {a, b}, {b, b}},
      {1, {a, b}, {a, b}, {b, b}, {a, b}},
      {2, {a, m}, {a, m}, {m, b}, {m, b}},
      {7, {a, b}, {a, b}, {b, 0}, {0, 0}},
  };
  XSkin* skin = XGUI::GetSkin();
  for (const Case& c : cases) {
    painter->Clear();
    skin->DrawBevel(r, a, b, c.type);
    const auto lines = painter->Of(RecordingPainter::kLine);
    ASSERT_EQ(lines.size(), 4u) << c.type;
    // With x 10, y 20, width 30 and height 40 the far sides lie at 40 and 60. The horizontal lines
    // run on to 41, so they take in the corner at x 40.
    const float expected[4][4] = {{10, 20, 41, 20}, {10, 20, 10, 60}, {40, 20, 40, 60}, {10, 60, 41, 60}};
    const uint32_t* colours[4] = {c.top, c.left, c.right, c.bottom};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(lines[i].x0, expected[i][0]) << c.type << " line " << i;
      EXPECT_EQ(lines[i].y0, expected[i][1]) << c.type << " line " << i;
      EXPECT_EQ(lines[i].x1, expected[i][2]) << c.type << " line " << i;
      EXPECT_EQ(lines[i].y1, expected[i][3]) << c.type << " line " << i;
      EXPECT_EQ(lines[i].c[0], colours[i][0]) << c.type << " line " << i;
      EXPECT_EQ(lines[i].c[1], colours[i][1]) << c.type << " line " << i;
    }
  }
}

TEST_F(PainterTest, GradientsFillTheRectangleWithTheirCornerColours) {
  // m is the mean of a and b byte by byte, for example (0x80 + 0xf0) / 2 = 0xb8.
  const uint32_t a = 0x20406080u, b = 0xa0c0e0f0u, m = 0x6080a0b8u;
  struct Case {
    int type;
    uint32_t corners[4];  // top left, bottom left, bottom right, top right
  };
  // Type 0 runs left to right, type 1 top to bottom, and type 2 from corner to corner with the
  // mean at the other two.
  const Case cases[] = {
      {0, {a, a, b, b}}, {1, {a, b, b, a}}, {2, {a, m, b, m}}, {3, {a, b, 0, 0}}};
  XSkin* skin = XGUI::GetSkin();
  for (const Case& c : cases) {
    painter->Clear();
    skin->FillGradient(XRect(5.0f, 6.0f, 20.0f, 10.0f), a, b, c.type);
    ASSERT_EQ(painter->calls.size(), 1u);
    const auto& call = painter->calls[0];
    EXPECT_TRUE(painter->Filled(5.0f, 6.0f, 25.0f, 16.0f)) << c.type;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(call.c[i], c.corners[i]) << c.type << " corner " << i;
  }
}

TEST_F(PainterTest, TheCursorFollowsTheMotionInsideItsClip) {
  EXPECT_EQ(mouse->GetX(), kScreenWidth / 2);
  EXPECT_EQ(mouse->GetY(), kScreenHeight / 2);
  VisInput_cl::InjectMouseMotion(25, -40);
  Frame();
  EXPECT_EQ(mouse->GetX(), kScreenWidth / 2 + 25);
  EXPECT_EQ(mouse->GetY(), kScreenHeight / 2 - 40);
  VisInput_cl::InjectMouseMotion(-5000, 5000);  // far past the corner: clamped
  Frame();
  EXPECT_EQ(mouse->GetX(), 0);
  EXPECT_EQ(mouse->GetY(), kScreenHeight - 1);
  VisInput_cl::InjectWheel(120);
  Frame();
  VisInput_cl::InjectWheel(-240);
  Frame();
  EXPECT_EQ(mouse->GetWheel(), -120);
}

TEST_F(PainterTest, TheSpeedIsReadAsThousandthsButNeverBelowOne) {
  struct Case {
    int speed, motion, moved;
  };
  // A speed of 2500 gives 3 * 2.5 = 7.5, cut toward zero to 7, and to -7 for -3. 60 and 500 count
  // as 1000, so slow settings still move one for one.
  const Case cases[] = {{60, 3, 3}, {500, 3, 3}, {1000, 3, 3}, {2500, 3, 7}, {2500, -3, -7}};
  for (const Case& c : cases) {
    XMouseState state;
    const int x = state.GetX();
    state.Apply(c.motion, 0, 0, c.speed);
    EXPECT_EQ(state.GetX() - x, c.moved) << c.speed << " " << c.motion;
  }
}

TEST_F(PainterTest, AClipMovesTheCursorAtOnceAndALockedAxisIsStillClamped) {
  XMouseState state;
  state.SetPosition(100, 100);
  state.LockY(true);
  state.Apply(10, 10, 0, 60);
  EXPECT_EQ(state.GetX(), 110);
  EXPECT_EQ(state.GetY(), 100);
  // The cursor at (110, 100) lies outside the new clip and jumps to its nearest corner, in y too,
  // although y is locked.
  EXPECT_TRUE(state.SetClipRect(XRect(200.0f, 300.0f, 50.0f, 20.0f)));
  EXPECT_EQ(state.GetX(), 200);
  EXPECT_EQ(state.GetY(), 300);
  state.Apply(500, 500, 0, 60);
  EXPECT_EQ(state.GetX(), 249);
  EXPECT_EQ(state.GetY(), 300);
  state.ResetClipRect();  // without clamping
  EXPECT_EQ(state.GetClipRect(), XRect(0.0f, 0.0f, float(kScreenWidth), float(kScreenHeight)));
  EXPECT_EQ(state.GetX(), 249);
}

}  // namespace
