// The 3-D preview control: its orbit camera against hand values, the input it takes, the rays
// and planes its owners edit with, the projection back into the control, and the render into a
// target of its own.
#include "editor/previewview.h"

#include <cmath>
#include <memory>

#include "engine/render/vistextureobject.h"
#include "tests/editor/editorfixture.h"

namespace {

constexpr const char* kChildView = "base:/textures/previews/ChildEditorView_512_RGB.tga";

class PreviewViewTest : public EditorTest {
 protected:
  // "View" at (5, 5), 420 x 315, as the editors place it; a dialog would add its own origin.
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    view = std::make_unique<PreviewView>(XRect(5.0f, 5.0f, 420.0f, 315.0f), "View", kChildView);
  }
  void TearDown() override {
    view.reset();
    EditorTest::TearDown();
  }

  std::unique_ptr<PreviewView> view;

  bool Input(uint32_t type, float x, float y) { return view->OnInput(XEvent::Floats(type, view.get(), x, y)); }
  bool Key(uint32_t type, int key) { return view->OnInput(XEvent::Ints(type, view.get(), key, 0)); }
  bool Wheel(int change) { return view->OnInput(XEvent::Ints(XIN_WHEEL, view.get(), 0, change)); }
};

TEST_F(PreviewViewTest, TheDefaultCameraLooksDownAtTheTargetFromThreeHundredUnits) {
  view->SetTarget(VisVector_cl(10.0f, 20.0f, 30.0f));
  view->ResetCamera();
  view->UpdateCamera();
  // yaw -45, pitch 45, distance 100 x 3.
  const VisVector_cl c = view->GetCameraPosition();
  EXPECT_NEAR(c.x, 10.0f + 150.0f, 1e-3f);
  EXPECT_NEAR(c.y, 20.0f - 150.0f, 1e-3f);
  EXPECT_NEAR(c.z, 30.0f + 212.13203f, 1e-3f);
  const VisVector_cl view0 = view->GetCameraRotation().GetColumn(0);
  EXPECT_NEAR(view0.x, -0.5f, 1e-5f);
  EXPECT_NEAR(view0.y, 0.5f, 1e-5f);
  EXPECT_NEAR(view0.z, -0.70710677f, 1e-5f);
  EXPECT_EQ(view->GetColor(), 0xffd8e0e8u);
}

TEST_F(PreviewViewTest, OrbitingKeepsYawInOneTurnAndPitchOffThePoles) {
  view->ResetCamera();
  struct Move {
    float dx, dy;
    float yaw, pitch;
  } const moves[] = {
      {100.0f, 0.0f, -0.7853982f + 1.0f, 0.7853982f},           // plain turn
      {-100.0f, 0.0f, -0.7853982f + 6.2831855f, 0.7853982f},   // below 0: one turn added
      {100.0f, 0.0f, -0.7853982f + 1.0f, 0.7853982f},           // above 2 pi: one turn off
      {0.0f, -500.0f, -0.7853982f + 1.0f, 0.03141593f},         // stops above the target
      {0.0f, 900.0f, -0.7853982f + 1.0f, 3.1101768f},           // and below it
  };
  float x = 50.0f, y = 50.0f;
  EXPECT_TRUE(Input(XIN_MIDDLE_DOWN, x, y));
  EXPECT_EQ(view->GetButtons(), uint32_t(PreviewView::kMiddle));
  for (const Move& move : moves) {
    x += move.dx;
    y += move.dy;
    EXPECT_TRUE(Input(XIN_MOUSE_MOVE, x, y));
    EXPECT_NEAR(view->GetYaw(), move.yaw, 1e-4f) << move.dx << " " << move.dy;
    EXPECT_NEAR(view->GetPitch(), move.pitch, 1e-6f) << move.dx << " " << move.dy;
  }
  EXPECT_TRUE(Input(XIN_MIDDLE_UP, x, y));
  EXPECT_FALSE(Input(XIN_MOUSE_MOVE, x + 40.0f, y)) << "no orbit without the middle button";
  EXPECT_NEAR(view->GetYaw(), -0.7853982f + 1.0f, 1e-4f);
}

TEST_F(PreviewViewTest, TheWheelZoomsWithinItsBoundsAndClicksAreLeftToTheOwner) {
  view->ResetCamera();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Wheel(120));
  EXPECT_NEAR(view->GetZoom(), 0.5f, 1e-5f);
  EXPECT_TRUE(Wheel(1200));
  EXPECT_FLOAT_EQ(view->GetZoom(), 0.1f);
  EXPECT_TRUE(Wheel(-480000));
  EXPECT_FLOAT_EQ(view->GetZoom(), 100.0f);
  EXPECT_FALSE(Input(XIN_LEFT_DOWN, 20.0f, 20.0f));
  EXPECT_FALSE(Input(XIN_RIGHT_DOWN, 20.0f, 20.0f));
  EXPECT_EQ(view->GetButtons(), uint32_t(PreviewView::kLeft | PreviewView::kRight));
  EXPECT_FALSE(Input(XIN_LEFT_UP, 20.0f, 20.0f));
  EXPECT_FALSE(Input(XIN_RIGHT_UP, 20.0f, 20.0f));
  EXPECT_EQ(view->GetButtons(), 0u);
  EXPECT_FALSE(Key(XIN_KEY_DOWN, 65)) << "other keys are not taken";
}

TEST_F(PreviewViewTest, ArrowKeysPanOneStepPerRenderedFrameRelativeToTheYaw) {
  view->ResetCamera();
  // One step is 100 x 3 x 0.01 = 3 units; at yaw -45 degrees.
  const float s = 3.0f * 0.70710677f;
  struct Case {
    int keys[2];
    float x, y;
  } const cases[] = {
      {{37, 0}, -s, -s},  // left: (sin yaw, -cos yaw)
      {{39, 0}, s, s},    // right
      {{38, 0}, -s, s},   // up: (-cos yaw, -sin yaw)
      {{40, 0}, s, -s},   // down
      {{37, 39}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    view->ResetCamera();
    for (int key : c.keys) {
      if (key != 0) {
        EXPECT_TRUE(Key(XIN_KEY_DOWN, key));
      }
    }
    view->UpdateCamera();
    view->UpdateCamera();
    EXPECT_NEAR(view->GetPan().x, 2.0f * c.x, 1e-4f) << c.keys[0];
    EXPECT_NEAR(view->GetPan().y, 2.0f * c.y, 1e-4f) << c.keys[0];
    EXPECT_FLOAT_EQ(view->GetPan().z, 0.0f);
    for (int key : c.keys) {
      if (key != 0) {
        EXPECT_TRUE(Key(XIN_KEY_UP, key));
      }
    }
  }
  view->UpdateCamera();
  EXPECT_NEAR(view->GetLookAt().x, view->GetTarget().x + view->GetPan().x, 1e-5f);
}

TEST_F(PreviewViewTest, RaysPlanesAndTheProjectionAgree) {
  view->SetTarget(VisVector_cl(50000.0f, 50000.0f, 0.0f));
  view->ResetCamera();
  view->UpdateCamera();
  const float cx = 210.0f, cy = 157.5f;
  VisVector_cl p;
  // The middle of the control looks at the target.
  ASSERT_TRUE(view->PointOnHorizontalPlane(cx, cy, p));
  EXPECT_NEAR((p - view->GetLookAt()).GetLength(), 0.0f, 0.05f);
  ASSERT_TRUE(view->PointOnViewPlane(cx, cy, view->GetLookAt(), p));
  EXPECT_NEAR((p - view->GetLookAt()).GetLength(), 0.0f, 0.05f);
  // The end of a ray is 32000 units out; its direction from screen pixels subtracts the origin.
  const VisVector_cl end = view->GetViewRayEnd(100.0f, 40.0f);
  EXPECT_NEAR((end - view->GetCameraPosition()).GetLength(), 32000.0f, 0.1f);
  const VisVector_cl dir = view->GetViewDirection(105.0f, 45.0f);
  EXPECT_NEAR(dir.Dot((end - view->GetCameraPosition()).GetNormalized()), 1.0f, 1e-6f);
  // A corner point on the ground projects back onto the pixel it came from.
  const float points[][2] = {{0.0f, 0.0f}, {419.0f, 314.0f}, {100.0f, 250.0f}, {cx, cy}};
  for (const auto& point : points) {
    ASSERT_TRUE(view->PointOnHorizontalPlane(point[0], point[1], p));
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(view->Project(p, x, y));
    EXPECT_NEAR(x, point[0], 0.05f);
    EXPECT_NEAR(y, point[1], 0.05f);
  }
  // The focal length is 420 x 600 / 320 = 787.5 pixels: a point 1 unit left of the target at
  // the camera's distance of 300 is 2.625 pixels left of the middle.
  float x = 0.0f, y = 0.0f;
  ASSERT_TRUE(view->Project(view->GetLookAt() + view->GetCameraRotation().GetColumn(1), x, y));
  EXPECT_NEAR(x, cx - 2.625f, 1e-3f);
  EXPECT_NEAR(y, cy, 1e-3f);
  // Behind the camera.
  EXPECT_FALSE(view->Project(view->GetCameraPosition() - view->GetCameraRotation().GetColumn(0) * 10.0f, x, y));
}

TEST_F(PreviewViewTest, ARayParallelToTheGroundMeetsNoHorizontalPlane) {
  view->ResetCamera();
  view->SetOrbit(0.0f, 1.5707964f, 3.0f);
  view->UpdateCamera();
  VisVector_cl p;
  EXPECT_FALSE(view->PointOnHorizontalPlane(210.0f, 157.5f, p));
  EXPECT_TRUE(view->PointOnHorizontalPlane(210.0f, 300.0f, p)) << "a ray downwards still meets it";
}

TEST_F(PreviewViewTest, ARenderFillsTheViewsOwnTargetFromTheOrbitCamera) {
  VTextureObject* target = view->GetRenderTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetTextureWidth(), 512);
  EXPECT_EQ(target->GetTextureHeight(), 512);
  view->SetTarget(VisVector_cl(50000.0f, 50000.0f, 0.0f));
  view->ResetCamera();
  view->RenderScene();
  EXPECT_EQ(target->m_iRenderedCount, 1);
  EXPECT_EQ(target->m_LastRender.m_vPosition, view->GetCameraPosition());
  EXPECT_FLOAT_EQ(target->m_LastRender.m_fFovX, target->m_LastRender.m_fFovY);
  // The picture's focal length is the rays': 512 / 2 / tan(fov / 2) for the 420-pixel band
  // scaled to 512 pixels.
  const float focal = 256.0f / std::tan(target->m_LastRender.m_fFovX * 0.5f * 3.14159265f / 180.0f);
  EXPECT_NEAR(focal * 420.0f / 512.0f, 787.5f, 0.5f);
  view->RenderToTexture();
  EXPECT_EQ(target->m_iRenderedCount, 2);
  // Two views of one file render into targets of their own.
  PreviewView other(XRect(0.0f, 0.0f, 100.0f, 100.0f), "Other", kChildView);
  ASSERT_NE(other.GetRenderTarget(), nullptr);
  EXPECT_NE(other.GetRenderTarget(), target);
  other.RenderScene();
  EXPECT_EQ(target->m_iRenderedCount, 2);
}

TEST_F(PreviewViewTest, AMissingTextureFileIsNamedAndThePictureMadeAnyway) {
  PreviewView missing(XRect(0.0f, 0.0f, 200.0f, 100.0f), "Missing", "base:/textures/previews/none_512_RGB.tga");
  EXPECT_EQ(Lines("!Preview 'Missing': no texture base:/textures/previews/none_512_RGB.tga"), 1);
  ASSERT_NE(missing.GetRenderTarget(), nullptr);
  EXPECT_EQ(missing.GetRenderTarget()->GetTextureWidth(), 512);
  missing.RenderScene();
  EXPECT_EQ(missing.GetRenderTarget()->m_iRenderedCount, 1);
}

}  // namespace
