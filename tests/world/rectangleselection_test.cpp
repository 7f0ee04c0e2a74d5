// The rubber band on the engine's view: a box is selected when its position's picture lies in
// the rectangle or when an edge of its picture crosses the rectangle's sides, and left alone when
// its picture lies off the rectangle, however close.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/cameramanager.h"
#include "app/vcamera.h"
#include "engine/core/vision.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscontextcamera.h"
#include "tests/world/objectfixture.h"
#include "world/escene.h"

namespace {

// Places one box under a camera that looks down on it, works out where its picture falls on the
// screen, and drags rectangles measured from that picture over and beside it. Since the rectangles
// derive from the projection, the cases hold at whatever size the box appears.
class RectangleSelection : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    // A fatal failure in the base set-up only returns from that function, so without this check
    // the lines below would run on a scene that may not exist.
    if (HasFatalFailure()) return;
    const VisVector_cl eye(0.0f, 0.0f, 2500.0f);
    VisContextCamera_cl* main = Vision::Camera.GetMainCamera();
    ASSERT_NE(main, nullptr);
    main->SetPosition(eye);
    main->SetOrientation(0.0f, 90.0f, 0.0f);
    VCamera* camera = gScene->GetCamera();
    CameraManager* cameras = CameraManager::GetExisting();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(cameras, nullptr);
    // The same pose as the engine's main camera: PictureOf projects through the engine while the
    // selection goes through the scene, and the two must see the box alike.
    camera->SetPosition(eye);
    camera->SetOrientation(0.0f, 90.0f, 0.0f);
    cameras->SetActiveCamera(camera);
  }
  // The picture of the object's box: the rectangle its eight corners span on the screen.
  struct Picture {
    // Starts inside out, so the first corner projected sets all four sides.
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
  };
  static Picture PictureOf(EGenericObject* object) {
    VisBoundingBox_cl box;
    object->mEntity->GetCurrentVisBoundingBox(box);
    Picture p;
    // The bits of k choose the corner: k = 5 (binary 101) takes the largest x, the smallest y and
    // the largest z.
    for (int k = 0; k < 8; ++k) {
      const VisVector_cl corner((k & 1) ? box.m_vMax.x : box.m_vMin.x, (k & 2) ? box.m_vMax.y : box.m_vMin.y,
                                (k & 4) ? box.m_vMax.z : box.m_vMin.z);
      float x = 0.0f, y = 0.0f;
      EXPECT_TRUE(Vision::Game.Project2D(corner, x, y));
      p.left = std::min(p.left, x), p.right = std::max(p.right, x);
      p.top = std::min(p.top, y), p.bottom = std::max(p.bottom, y);
    }
    return p;
  }
};

TEST_F(RectangleSelection, PicturesThatReachTheRectangleAreSelectedAndThoseBesideItAreNot) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(300.0f, 200.0f, 0.0f));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->mEntity, nullptr);
  box->mSelectable = true;
  const Picture p = PictureOf(box);
  // Over 8 pixels each way, a quarter of the picture is more than 2 pixels deep and the 4-pixel
  // strips about its middle stay within its sides.
  ASSERT_GT(p.right - p.left, 8.0f);
  ASSERT_GT(p.bottom - p.top, 8.0f);
  const float w = p.right - p.left, h = p.bottom - p.top;
  const float midY = 0.5f * (p.top + p.bottom), midX = 0.5f * (p.left + p.right);
  // Corners in screen pixels, y growing downwards. With a picture from x = 60 to 100, the right
  // quarter's strip runs from 90 to 140 and misses the middle at 80.
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    bool selected;
  } const cases[] = {
      {"around the whole picture", p.left - 5, p.top - 5, p.right + 5, p.bottom + 5, true},
      {"over the right quarter", p.right - 0.25f * w, midY - 2, p.right + 40, midY + 2, true},
      {"over the top quarter", midX - 2, p.top - 40, midX + 2, p.top + 0.25f * h, true},
      {"over the left edge from far out", p.left - 300, midY - 1, p.left + 1, midY + 1, true},
      {"two pixels right of it", p.right + 2, p.top, p.right + 200, p.bottom, false},
      {"two pixels below it", p.left, p.bottom + 2, p.right, p.bottom + 200, false},
      {"far away", p.right + 300, p.bottom + 300, p.right + 400, p.bottom + 400, false},
  };
  for (const Case& c : cases) {
    // Emptied first, so that a box selected by one case isn't counted in the next.
    gScene->ClearSelection(false);
    gScene->SelectInRectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(gScene->GetSelection().GetCount() == 1, c.selected) << c.what;
  }
}

}  // namespace
