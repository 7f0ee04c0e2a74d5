/*
 * Draws through the 2D helper and checks the batches that Vision::Draw2D has recorded. The tests
 * put their drawing between a begin and an end call, then compare modes, vertices, colours and
 * scissor boxes. Recorded vertices are in clip space, from -1 to 1, so the fixture can turn them
 * back into pixels of the 800 x 600 mode.
 */
#include "gfx/glhelper2d.h"

#include <gtest/gtest.h>

#include "engine/core/viscore.h"
#include "engine/render/visdraw2d.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// Adds a started graphics layer to the base fixture, which stops it again in its TearDown because
// StartGfx sets mStarted.
class GLHelper2DTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    helper = GLHelper2D::GetInstance();
    ASSERT_NE(helper, nullptr);
    // The tests count batches from index 0, so the recording has to start empty after the services
    // have come up.
    Vision::Draw2D.Reset();
  }

  const std::vector<VisDraw2D_cl::Batch>& Batches() const { return Vision::Draw2D.GetRecorded(); }

  // A clip-space vertex back in pixels of the 800 x 600 screen.
  static float PixelX(const Vis2DVertex_t& v) { return (v.x + 1.0f) * 400.0f; }
  // Clip space points up and pixels count down, so y is flipped: 1 gives row 0, 0.5 gives row 150
  // and -1 gives row 600.
  static float PixelY(const Vis2DVertex_t& v) { return (1.0f - v.y) * 300.0f; }

  GLHelper2D* helper = nullptr;
};

// Four lines of two vertices each make the 8 vertices. The last line starts at x = 21, one pixel
// past the right edge, so that it covers the corner (20, 10).
TEST_F(GLHelper2DTest, DrawRectClosesTheCornerItsFirstThreeLinesLeaveOut) {
  helper->Begin2D(false);
  helper->DrawRect(10, 10, 20, 20, 0x80ff0000u);
  helper->End2D();
  ASSERT_EQ(Batches().size(), 1u);
  const VisDraw2D_cl::Batch& b = Batches()[0];
  EXPECT_EQ(b.mode, 0);
  ASSERT_EQ(b.vertices.size(), 8u);
  const float expected[8][2] = {{10, 10}, {10, 20}, {10, 20}, {20, 20}, {20, 20}, {20, 10}, {21, 10}, {10, 10}};
  for (int i = 0; i < 8; ++i) {
    // The tolerance allows for float rounding on the way from pixels to clip space and back.
    EXPECT_NEAR(PixelX(b.vertices[i]), expected[i][0], 1e-3f) << i;
    EXPECT_NEAR(PixelY(b.vertices[i]), expected[i][1], 1e-3f) << i;
  }
  // ARGB 0x80ff0000 reaches the batch as red 255, alpha 128.
  EXPECT_EQ(b.vertices[0].color.r, 255);
  EXPECT_EQ(b.vertices[0].color.g, 0);
  EXPECT_EQ(b.vertices[0].color.a, 128);
}

TEST_F(GLHelper2DTest, QuadsKeepTheirCornerOrderAndTextureCoordinates) {
  helper->Begin2D(false);
  // The four colours differ only in blue, 1 to 4, so blue i + 1 at vertex i proves that each
  // corner kept its own colour.
  helper->FillRectGradient(0, 0, 800, 600, 0xff000001u, 0xff000002u, 0xff000003u, 0xff000004u);
  helper->DrawTexturedQuad(100, 50, 200, 150, 0.25f, 0.5f, 0.75f, 1.0f, 0xffffffffu);
  helper->End2D();
  ASSERT_EQ(Batches().size(), 2u);
  const auto& fill = Batches()[0].vertices;
  ASSERT_EQ(fill.size(), 4u);
  // (x1, y1), (x1, y2), (x2, y2), (x2, y1) with one colour each.
  const float corners[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(fill[i].x, corners[i][0]);
    EXPECT_FLOAT_EQ(fill[i].y, corners[i][1]);
    EXPECT_EQ(fill[i].color.b, i + 1);
  }
  const auto& quad = Batches()[1].vertices;
  ASSERT_EQ(quad.size(), 4u);
  const float uv[4][2] = {{0.25f, 0.5f}, {0.25f, 1.0f}, {0.75f, 1.0f}, {0.75f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quad[i].u, uv[i][0]);
    EXPECT_FLOAT_EQ(quad[i].v, uv[i][1]);
  }
}

// The right and bottom edges are inclusive: the first case is 99 - 0 + 1 = 100 wide and starts at
// 600 - 1 - 49 = 550 from the bottom. The single pixel in row 200 gives 599 - 200 = 399.
TEST_F(GLHelper2DTest, ScissorBoxesCountFromTheBottomOfTheScreen) {
  struct {
    int left, top, right, bottom;
    int x, y, w, h;
  } cases[] = {
      {0, 0, 99, 49, 0, 550, 100, 50},       // the top left strip of a 600-pixel screen
      {0, 0, 799, 599, 0, 0, 800, 600},      // the whole screen
      {10, 500, 19, 599, 10, 0, 10, 100},    // touching the bottom edge
      {300, 200, 300, 200, 300, 399, 1, 1},  // a single pixel
  };
  helper->Begin2D(false);
  for (const auto& c : cases) {
    helper->SetScissor(c.left, c.top, c.right, c.bottom);
    // The box is checked on a recorded batch, so something has to be drawn after each change of
    // scissor.
    helper->DrawLineSingleColour(0, 0, 1, 1, 0xffffffffu);
    // Fetched anew in each pass, because a growing vector may move its elements and leave an older
    // reference dangling.
    const VisDraw2D_cl::Batch& b = Batches().back();
    EXPECT_EQ(b.scissor[0], c.x) << c.left << "," << c.top;
    EXPECT_EQ(b.scissor[1], c.y) << c.left << "," << c.top;
    EXPECT_EQ(b.scissor[2], c.w) << c.left << "," << c.top;
    EXPECT_EQ(b.scissor[3], c.h) << c.left << "," << c.top;
    int l, t, r, bt;
    helper->GetScissor(l, t, r, bt);
    EXPECT_EQ(l, c.left);
    EXPECT_EQ(bt, c.bottom);
  }
  helper->ResetScissor();
  helper->DrawLineSingleColour(0, 0, 1, 1, 0xffffffffu);
  EXPECT_EQ(Batches().back().scissor[2], 800);
  EXPECT_EQ(Batches().back().scissor[3], 600);
  helper->End2D();
}

TEST_F(GLHelper2DTest, KeepScissorBeginsWithTheStoredRectangle) {
  helper->Begin2D(false);
  helper->SetScissor(0, 0, 99, 49);
  helper->End2D();
  // The rectangle set in the first pair has to outlive its End2D and apply here without another
  // SetScissor.
  helper->Begin2DKeepScissor();
  helper->DrawLineSingleColour(0, 0, 1, 1, 0xffffffffu);
  helper->End2D();
  const VisDraw2D_cl::Batch& b = Batches().back();
  EXPECT_EQ(b.scissor[0], 0);
  EXPECT_EQ(b.scissor[1], 550);
  EXPECT_EQ(b.scissor[2], 100);
  EXPECT_EQ(b.scissor[3], 50);
}

TEST_F(GLHelper2DTest, BlackFillOnlyWithoutAMapAndWithTheFlag) {
  // Nothing is drawn between begin and end, so the one opaque black batch comes from the flag
  // alone. With false the count stays at 1.
  helper->Begin2D(true);
  helper->End2D();
  ASSERT_EQ(Batches().size(), 1u);
  EXPECT_EQ(Batches()[0].mode, 1);
  EXPECT_EQ(Batches()[0].vertices[0].color.a, 255);
  EXPECT_EQ(Batches()[0].vertices[0].color.r, 0);
  helper->Begin2D(false);
  helper->End2D();
  EXPECT_EQ(Batches().size(), 1u);
}

TEST_F(GLHelper2DTest, BeginsNestAndCountTheBatch) {
  VisCore& core = VisCore::Get();
  // The statistics are running totals, so the test keeps their starting values and compares
  // differences.
  const int calls = core.m_Stats.draw2DCalls, vertices = core.m_Stats.draw2DVertices;
  const long bytes = core.m_Stats.draw2DBytes;
  helper->Begin2D(false);
  helper->Begin2D(false);
  EXPECT_EQ(helper->GetDepth(), 2);
  EXPECT_EQ(Vision::Draw2D.GetStateDepth(), 2);
  helper->DrawRect(0, 0, 5, 5, 0xffffffffu);
  helper->FillRect(0, 0, 5, 5, 0xffffffffu);
  helper->End2D();
  helper->End2D();
  // The depth has to stay at 0 here and not drop to -1, in the helper as well as in Draw2D.
  helper->End2D();  // one end too many is ignored
  EXPECT_EQ(helper->GetDepth(), 0);
  EXPECT_EQ(Vision::Draw2D.GetStateDepth(), 0);
  EXPECT_EQ(core.m_Stats.draw2DCalls - calls, 2);
  // The outline gives 8 vertices and the fill 4, together 12. At 20 bytes a vertex that is 240
  // bytes.
  EXPECT_EQ(core.m_Stats.draw2DVertices - vertices, 12);
  EXPECT_EQ(core.m_Stats.draw2DBytes - bytes, 12 * 20);
}

TEST_F(GLHelper2DTest, ScreenSizeOfTheNextBeginScalesThePixels) {
  // Set before Begin2D, since the scale is checked for the begin that follows. The middle pixel
  // (512, 384) maps to 512 * 2 / 1024 - 1 = 0 and 1 - 384 * 2 / 768 = 0, the top right corner
  // (1024, 0) to (1, 1).
  helper->SetScreenSize(1024, 768);
  helper->Begin2D(false);
  EXPECT_FLOAT_EQ(helper->GetScaleX(), 2.0f / 1024.0f);
  EXPECT_FLOAT_EQ(helper->GetScaleY(), 2.0f / 768.0f);
  helper->DrawLineSingleColour(512, 384, 1024, 0, 0xffffffffu);
  helper->End2D();
  const auto& v = Batches().back().vertices;
  EXPECT_FLOAT_EQ(v[0].x, 0.0f);
  EXPECT_FLOAT_EQ(v[0].y, 0.0f);
  EXPECT_FLOAT_EQ(v[1].x, 1.0f);
  EXPECT_FLOAT_EQ(v[1].y, 1.0f);
}

}  // namespace
