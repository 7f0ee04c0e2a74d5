// The terrain mode's brush cursor: shown only in that mode while the dialog paints, sized from
// the heightmap's width and the brush size, coloured by the operation, rebuilt only on a change.
#include "app/picking.h"
#include "app/pickingservices.h"
#include "engine/math/vismath.h"
#include "editor/brushcursor.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "tests/editor/editorfixture.h"

namespace {

// Drives the terrain brush cursor in a running editor and reads back what it built. The fixture
// loads the default map and swaps in a pick camera with a fixed pose, so screen point 400, 300 has
// a known floor point. The tests then change the editor mode or the brush settings, which they
// hold by reference, and call UpdateBrushCursor by hand before each check. Results are read from
// the cursor's visibility, position, vertices and rebuild count.
class BrushCursorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // editor would be started on a broken setup.
    if (HasFatalFailure()) return;
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
    // The width is a divisor in the expected quad size, so it must not be zero.
    ASSERT_GT(gScene->mColorMapWidth, 0);
    // The view looks straight down from 2000 above the origin.
    mSavedPicking = GetPickingServices();
    // Works on a copy with one callback replaced, which leaves the other picking services as they
    // were.
    PickingServices picking = mSavedPicking;
    picking.pickCamera = [](VisVector_cl& position, VisMatrix3x3_cl& rotation) {
      position.Set(0.0f, 0.0f, 2000.0f);
      rotation = VisMath_cl::EulerToMatrix(0.0f, 90.0f, 0.0f);
      return true;
    };
    SetPickingServices(picking);
    PointAt(400, 300);
    VisVector_cl ground;
    ASSERT_TRUE(PickFloorPoint(400.0f, 300.0f, ground));
  }
  void TearDown() override {
    SetPickingServices(mSavedPicking);
    EditorTest::TearDown();
  }

 private:
  PickingServices mSavedPicking;
};

TEST_F(BrushCursorTest, TheCursorIsMadeHiddenAndShowsOnlyInTheTerrainModeWhilePainting) {
  BrushCursor* cursor = gEditor->GetBrushCursor();
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(cursor->GetBuffer(), nullptr);
  EXPECT_EQ(cursor->GetBuffer()->GetVertexCount(), 4);
  // Position takes 12 bytes (three floats), the texture coordinates 8 more up to 20, and the four
  // colour bytes end the vertex at 24.
  EXPECT_EQ(cursor->GetBuffer()->GetDescriptor().m_iStride, 24);
  EXPECT_EQ(cursor->GetBuffer()->GetDescriptor().m_iTexCoordOfs, 12);
  EXPECT_EQ(cursor->GetBuffer()->GetDescriptor().m_iColorOfs, 20);
  EXPECT_NE(cursor->GetBuffer()->GetBaseTexture(), nullptr);
  EXPECT_FALSE(cursor->IsVisible());
  gEditor->UpdateBrushCursor();
  EXPECT_FALSE(cursor->IsVisible()) << "scene mode";
  gEditor->SetMode(Editor::kModeTerrain);
  gEditor->UpdateBrushCursor();
  EXPECT_TRUE(cursor->IsVisible());
  VisVector_cl ground;
  ASSERT_TRUE(PickFloorPoint(400.0f, 300.0f, ground));
  EXPECT_NEAR((cursor->GetObject()->GetPosition() - ground).GetLength(), 0.0f, 0.5f) << "on the ground under the cursor";
  gEditor->GetBrushCursorSettings().masksDown = true;
  gEditor->UpdateBrushCursor();
  EXPECT_FALSE(cursor->IsVisible()) << "masks are edited";
  gEditor->GetBrushCursorSettings().masksDown = false;
  gEditor->UpdateBrushCursor();
  EXPECT_TRUE(cursor->IsVisible());
  gEditor->SetMode(Editor::kModeScene);
  gEditor->UpdateBrushCursor();
  EXPECT_FALSE(cursor->IsVisible());
}

TEST_F(BrushCursorTest, TheQuadTakesTheSizeAndTheColourOfTheOperation) {
  BrushCursor* cursor = gEditor->GetBrushCursor();
  ASSERT_NE(cursor, nullptr);
  gEditor->SetMode(Editor::kModeTerrain);
  BrushCursorSettings& settings = gEditor->GetBrushCursorSettings();
  const struct {
    int mode;
    uint8_t r, g, b;
  } cases[] = {{0, 0, 96, 96}, {1, 96, 0, 96}, {2, 96, 96, 96}, {3, 96, 96, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    settings.mode = c.mode;
    settings.size = 20;
    gEditor->UpdateBrushCursor();
    // The factor 10 is half of the size 20 set above. A map width of 256 would give 32768 / 256 =
    // 128, and 128 * 10 = 1280 as the half size.
    const float s = (1.0f / float(gScene->mColorMapWidth)) * 32768.0f * 10.0f;
    ASSERT_TRUE(cursor->IsVisible());
    EXPECT_FLOAT_EQ(cursor->GetHalfSize(), s);
    // Each row is x, y, u, v. Both texture axes run against the position: u and v are 1 on the
    // negative side and 0 on the positive side.
    const float expected[4][4] = {{-s, -s, 1, 1}, {s, -s, 0, 1}, {-s, s, 1, 0}, {s, s, 0, 0}};
    for (int i = 0; i < 4; ++i) {
      const BrushCursor::Vertex v = cursor->GetVertex(i);
      EXPECT_FLOAT_EQ(v.x, expected[i][0]);
      EXPECT_FLOAT_EQ(v.y, expected[i][1]);
      EXPECT_FLOAT_EQ(v.z, 0.0f);
      EXPECT_FLOAT_EQ(v.u, expected[i][2]);
      EXPECT_FLOAT_EQ(v.v, expected[i][3]);
      EXPECT_EQ(v.r, c.r);
      EXPECT_EQ(v.g, c.g);
      EXPECT_EQ(v.b, c.b);
      EXPECT_EQ(v.a, 128);
    }
  }
}

TEST_F(BrushCursorTest, TheQuadIsRebuiltOnlyWhenBrushModeOrSizeChange) {
  BrushCursor* cursor = gEditor->GetBrushCursor();
  ASSERT_NE(cursor, nullptr);
  gEditor->SetMode(Editor::kModeTerrain);
  BrushCursorSettings& settings = gEditor->GetBrushCursorSettings();
  gEditor->UpdateBrushCursor();
  // Counts are compared with this baseline, as the quad may have been built more than once before.
  const int first = cursor->GetRebuildCount();
  ASSERT_GE(first, 1);
  gEditor->UpdateBrushCursor();
  EXPECT_EQ(cursor->GetRebuildCount(), first);
  settings.size += 1;
  gEditor->UpdateBrushCursor();
  EXPECT_EQ(cursor->GetRebuildCount(), first + 1);
  settings.mode = 3;
  gEditor->UpdateBrushCursor();
  EXPECT_EQ(cursor->GetRebuildCount(), first + 2);
  int brush = 0;
  VTextureObject* image = cursor->GetBuffer()->GetBaseTexture();
  settings.brush = &brush;
  settings.texture = image;
  // Brush and texture change together here, and one update answers both with a single rebuild.
  gEditor->UpdateBrushCursor();
  EXPECT_EQ(cursor->GetRebuildCount(), first + 3);
  EXPECT_EQ(cursor->GetBuffer()->GetBaseTexture(), image);
}

}  // namespace
