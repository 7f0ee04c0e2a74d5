// The editor's camera on simulated time: edge scrolling with its smoothing and glide, Shift's
// longer steps, and the push back into the camera bounds.
#include <cmath>

#include "app/picking.h"
#include "editor/editorkeys.h"
#include "engine/core/visglobals.h"
#include "engine/core/vistimer.h"
#include "gfx/gamecamera.h"
#include "tests/editor/editorfixture.h"
#include "world/polygon.h"

namespace {

class EditorCameraTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    mSavedCamera = gScene->mSceneCamera;
    camera = new GameCamera();
    camera->SetEasing(false);
    camera->SetOrientation(0.0f, 50.0f, 0.0f);
    camera->MoveTo(0.0f, 0.0f, 2000.0f, false);
    gScene->mSceneCamera = camera;
    gScene->mMapBoundsBlockCamera = false;
    Vision::Timer.SetForcedFrameRate(50);
    StartEditor();
  }
  void TearDown() override {
    StopEditor();
    Vision::Timer.SetForcedFrameRate(0);
    if (gScene != nullptr) gScene->mSceneCamera = mSavedCamera;
    delete camera;
    camera = nullptr;
    EditorTest::TearDown();
  }
  // One camera step of 20 ms.
  void Step() {
    Vision::Timer.Update();
    gEditor->UpdateCamera();
  }
  VisVector_cl Where() const {
    VisVector_cl p;
    camera->GetPosition(p);
    return p;
  }

  GameCamera* camera = nullptr;

 private:
  VCamera* mSavedCamera = nullptr;
};

TEST_F(EditorCameraTest, TheTopLeftCornerAcceleratesForwardAndLeftThenTheCameraGlidesToAStop) {
  PointAt(0, 0);
  ASSERT_EQ(mouse->GetX(), 0);
  ASSERT_EQ(mouse->GetY(), 0);
  const VisVector_cl start = Where();
  float last = 0.0f;
  for (int i = 0; i < 10; ++i) {
    Step();
    const float speed = gEditor->GetCameraVelocity().GetLength();
    EXPECT_GT(speed, last) << "frame " << i;
    last = speed;
  }
  const VisVector_cl v = gEditor->GetCameraVelocity();
  EXPECT_GT(v.x, 0.0f);
  EXPECT_FLOAT_EQ(v.x, v.y);
  EXPECT_FLOAT_EQ(v.z, 0.0f);
  // Yaw 0: forward is +x, left is +y.
  EXPECT_GT(Where().x, start.x);
  EXPECT_GT(Where().y, start.y);
  // Off the edge the velocity decays; below 0.001 it becomes zero.
  PointAt(400, 300);
  int frames = 0;
  while (gEditor->GetCameraVelocity().GetLength() > 0.0f && frames < 1000) {
    const float before = gEditor->GetCameraVelocity().GetLength();
    Step();
    EXPECT_LT(gEditor->GetCameraVelocity().GetLength(), before);
    ++frames;
  }
  EXPECT_LT(frames, 1000);
  const VisVector_cl stopped = Where();
  Step();
  EXPECT_FLOAT_EQ(Where().x, stopped.x);
  EXPECT_FLOAT_EQ(Where().y, stopped.y);
}

TEST_F(EditorCameraTest, ShiftMovesFourTimesAsFarWithoutChangingTheVelocity) {
  PointAt(0, 300);  // the left edge only
  Step();
  const VisVector_cl v1 = gEditor->GetCameraVelocity();
  const VisVector_cl before = Where();
  Step();
  const VisVector_cl v2 = gEditor->GetCameraVelocity();
  const float plain = Where().y - before.y;
  EXPECT_FLOAT_EQ(plain, v2.y);
  Key(editorkeys::kLeftShift, true);
  const VisVector_cl before3 = Where();
  Step();
  const VisVector_cl v3 = gEditor->GetCameraVelocity();
  EXPECT_NEAR(Where().y - before3.y, 4.0f * v3.y, 1e-3f);
  // The stored velocity follows the same smoothing with or without Shift.
  const float k = std::pow(0.5f, 10.0f * 0.02f);
  EXPECT_NEAR(v3.y, v2.y * k + (v2.y - v1.y * k) , 1e-3f);
  Key(editorkeys::kLeftShift, false);
}

TEST_F(EditorCameraTest, ACameraLookingOutsideTheBoundsIsPushedBackTowardsThem) {
  // On the null backend every screen corner reads the world origin (as nothing hit does), outside
  // this square; the segment from there to the centre (2000, 0) crosses the left edge half-way.
  VisVector_cl probe;
  for (const auto& corner : {std::pair{50.0f, 50.0f}, {750.0f, 50.0f}, {50.0f, 550.0f}, {750.0f, 550.0f}})
  {
    probe.Set(0.0f, 0.0f, 0.0f);
    PickFloorPoint(corner.first, corner.second, probe);
    ASSERT_LT(probe.GetLength(), 1e-3f) << "this test needs every corner to read the origin";
  }
  Polygon& bounds = gScene->mMapOuterBoundaries;
  for (const auto& [x, y] : {std::pair{1000.0f, -1000.0f}, {3000.0f, -1000.0f}, {3000.0f, 1000.0f}, {1000.0f, 1000.0f}})
    bounds.AddVertex(x, y, 0.0f);
  ASSERT_EQ(bounds.IsCounterClockwise(), 1);
  gScene->mMapBoundsBlockCamera = true;
  PointAt(0, 300);
  const VisVector_cl start = Where();
  Step();
  const VisVector_cl scrolled = start + VisVector_cl(0.0f, gEditor->GetCameraVelocity().y, 0.0f);
  // Four corners, each 0.3 x 2000 x 0.5 inwards (+x).
  EXPECT_NEAR(Where().x, scrolled.x + 4.0f * 300.0f, 0.5f);
  EXPECT_NEAR(Where().y, scrolled.y, 0.5f);
  EXPECT_NEAR(Where().z, start.z, 0.5f);

  // The same polygon clockwise pushes the same way.
  bounds.RemoveAllPoints();
  for (const auto& [x, y] : {std::pair{1000.0f, 1000.0f}, {3000.0f, 1000.0f}, {3000.0f, -1000.0f}, {1000.0f, -1000.0f}})
    bounds.AddVertex(x, y, 0.0f);
  ASSERT_EQ(bounds.IsCounterClockwise(), 0);
  const VisVector_cl second = Where();
  Step();
  EXPECT_NEAR(Where().x, second.x + 1200.0f, 0.5f);

  // Switched off, or with a polygon holding the origin, nothing pushes.
  for (bool inside : {false, true}) {
    SCOPED_TRACE(inside);
    gScene->mMapBoundsBlockCamera = inside;
    if (inside) {
      bounds.RemoveAllPoints();
      for (const auto& [x, y] : {std::pair{-1000.0f, -1000.0f}, {1000.0f, -1000.0f}, {1000.0f, 1000.0f}, {-1000.0f, 1000.0f}})
        bounds.AddVertex(x, y, 0.0f);
    }
    const VisVector_cl before = Where();
    Step();
    EXPECT_NEAR(Where().x, before.x, 0.5f);
  }
}

}  // namespace
