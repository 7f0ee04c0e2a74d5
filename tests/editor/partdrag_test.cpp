// The part drags of the previews: the angle snap, the camera's drag axes, the plane move and
// the turn about an axis.
#include "editor/partdrag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/previewview.h"
#include "engine/math/vismath.h"
#include "tests/editor/editorfixture.h"

namespace {

// Halves go away from zero on both sides: -112.5 / 45 is -2.5, which becomes -3 and so -135.
// Results are not wrapped, and -200 gives -180.
TEST(PartDragSnap, AnglesRoundToTheNearestMultipleOf45WithHalvesAwayFromZero) {
  struct Case {
    float in, out;
  } const cases[] = {{0.0f, 0.0f},     {22.4f, 0.0f},    {22.5f, 45.0f},   {-22.5f, -45.0f}, {67.4f, 45.0f},
                     {67.5f, 90.0f},   {-112.5f, -135.0f}, {179.0f, 180.0f}, {-200.0f, -180.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PartDrag::SnapAngle(c.in), c.out) << c.in;
  // Each Euler angle snaps by itself: 50 to 45, -20 to 0, 100 to 90. The matrices are compared,
  // since different angle triples can describe one rotation.
  const VisMatrix3x3_cl snapped = PartDrag::SnapRotation(VisMath_cl::EulerToMatrix(50.0f, -20.0f, 100.0f));
  const VisMatrix3x3_cl expected = VisMath_cl::EulerToMatrix(45.0f, 0.0f, 90.0f);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(snapped(r, c), expected(r, c), 1e-5f);
}

class PartDragTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    view = std::make_unique<PreviewView>(XRect(0.0f, 0.0f, 512.0f, 384.0f), "", "base:/textures/previews/ChildEditorView_512_RGB.tga");
    view->SetTarget(VisVector_cl(0.0f, 0.0f, 0.0f));
    view->ResetCamera();
    // Looking down from +x at 45 degrees.
    view->SetOrbit(0.0f, 0.7853982f, 3.0f);
    view->UpdateCamera();
  }
  void TearDown() override {
    // The view is destroyed while the base fixture is still set up.
    view.reset();
    EditorTest::TearDown();
  }
  std::unique_ptr<PreviewView> view;
};

TEST_F(PartDragTest, TheAxesAreSidewaysForwardAndUpAwayFromTheCamera) {
  const PartDrag::Axes axes = PartDrag::ViewAxes(*view);
  const float h = 0.70710677f;
  // The camera looks along (-h, 0, -h). Forward is that direction flattened to the ground, and up
  // is perpendicular to it: h*h - h*h = 0.
  const VisVector_cl expected[3] = {{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {-h, 0.0f, h}};
  const VisVector_cl got[3] = {axes.side, axes.forward, axes.up};
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[a][i], expected[a][i], 1e-5f) << a << " " << i;
}

TEST_F(PartDragTest, AMouseMoveAcrossMovesSidewaysAndUpTheScreenMovesAway) {
  const VisVector_cl centre(0.0f, 0.0f, 0.0f);
  struct Case {
    float dx, dy;
    int axis;      // the coordinate that changes
    float sign;    // its direction
  } const cases[] = {{60.0f, 0.0f, 1, 1.0f}, {-60.0f, 0.0f, 1, -1.0f}, {0.0f, -60.0f, 0, -1.0f}, {0.0f, 60.0f, 0, 1.0f}};
  for (const Case& c : cases) {
    PartDrag drag;
    drag.BeginMove(*view, 256.0f, 192.0f, centre);
    // Taken before Move, which replaces the last point; the difference is the distance dragged on
    // the plane.
    const VisVector_cl start = drag.GetLastPoint();
    VisVector_cl position(10.0f, 20.0f, 30.0f);
    ASSERT_TRUE(drag.Move(*view, 256.0f + c.dx, 192.0f + c.dy, centre, position));
    const float travelled = (drag.GetLastPoint() - start).GetLength();
    EXPECT_FLOAT_EQ(position.z, 30.0f);
    const VisVector_cl moved = position - VisVector_cl(10.0f, 20.0f, 30.0f);
    EXPECT_NEAR(moved[c.axis] * c.sign, PartDrag::kScale * travelled, 1e-2f) << c.dx << " " << c.dy;
    // 1 - axis picks the other horizontal coordinate, which must stay put.
    EXPECT_NEAR(moved[1 - c.axis], 0.0f, 1e-3f);
  }
}

TEST_F(PartDragTest, AVerticalMoveChangesOnlyTheHeight) {
  PartDrag drag;
  const VisVector_cl centre(0.0f, 0.0f, 0.0f);
  drag.BeginMove(*view, 256.0f, 192.0f, centre);
  VisVector_cl position(5.0f, 6.0f, 7.0f);
  // Screen y grows downwards, so going from 192 to 150 is a move up.
  drag.MoveVertical(*view, 256.0f, 150.0f, position);
  EXPECT_FLOAT_EQ(position.x, 5.0f);
  EXPECT_FLOAT_EQ(position.y, 6.0f);
  EXPECT_GT(position.z, 7.0f);
}

TEST_F(PartDragTest, TurnsFollowTheSweepSmallStepsAddUpAndSnapGivesMultiplesOf45) {
  view->SetOrbit(0.0f, 0.2f, 3.0f);  // nearly from above
  view->UpdateCamera();
  const VisVector_cl centre(0.0f, 0.0f, 0.0f);
  {
    PartDrag drag;
    VisMatrix3x3_cl rotation;
    ASSERT_TRUE(drag.BeginRotate(*view, 356.0f, 192.0f, 2, centre, rotation, false));
    // A step below 0.01 radians changes nothing and keeps the reference.
    const VisVector_cl reference = drag.GetReference();
    // Half a pixel at a radius of 100 is about 0.005 radians. Because the reference stays, further
    // small steps are measured from the same start and add up.
    EXPECT_FALSE(drag.Rotate(*view, 356.0f, 192.5f, 2, centre, rotation, false));
    EXPECT_TRUE(drag.GetReference() == reference);
    EXPECT_TRUE(rotation == VisMatrix3x3_cl());
    // A quarter turn on the screen, from right of the centre to above it. The tilted view distorts
    // the angle on the plane, so only a rough minimum is checked.
    ASSERT_TRUE(drag.Rotate(*view, 256.0f, 92.0f, 2, centre, rotation, false));
    const VisVector_cl angles = VisMath_cl::MatrixToEuler(rotation);
    // A turn about axis 2 (z) shows up in the first Euler angle.
    EXPECT_GT(std::fabs(angles.x), 30.0f);
    EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
  }
  {
    PartDrag drag;
    VisMatrix3x3_cl rotation;
    ASSERT_TRUE(drag.BeginRotate(*view, 356.0f, 192.0f, 2, centre, rotation, true));
    for (float t = 0.1f; t <= 1.0f; t += 0.1f) {
      // The pointer follows a circle of 100 pixels from the grab point, about 5.7 degrees a step,
      // far less than one snap.
      drag.Rotate(*view, 256.0f + 100.0f * std::cos(t), 192.0f - 100.0f * std::sin(t), 2, centre, rotation, true);
      const VisVector_cl angles = VisMath_cl::MatrixToEuler(rotation);
      // remainder gives the signed distance to the nearest multiple, so 44.9999 counts as close to
      // 45.
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::remainder(angles[i], 45.0f), 0.0f, 1e-3f) << t;
    }
  }
}

TEST_F(PartDragTest, ARayAlongTheTurningPlaneStartsNoTurn) {
  view->SetOrbit(0.0f, 1.5707964f, 3.0f);  // level with the centre: the ray runs along z = 0
  view->UpdateCamera();
  PartDrag drag;
  VisMatrix3x3_cl rotation;
  // The middle pixel's ray passes through the centre and lies in the turning plane, so there is no
  // single crossing point to use as reference.
  EXPECT_FALSE(drag.BeginRotate(*view, 256.0f, 192.0f, 2, VisVector_cl(0.0f, 0.0f, 0.0f), rotation, false));
}

}  // namespace
