// The map overview: shown and hidden by its menu item (each showing draws everything), changed
// rectangles drawn only while shown and only within the 512 x 512 picture, clicks that move the
// camera, and the camera's blinking dot.
#include "editor/mapoverview.h"

#include "editor/mapoverviewview.h"
#include "gfx/gamecamera.h"
#include "tools/xdialog.h"
#include "tools/xwindow.h"
#include "tests/editor/editorfixture.h"

namespace {

class MapOverviewTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    saved = gScene->mSceneCamera;
    camera = new GameCamera();
    camera->SetEasing(false);
    camera->MoveTo(1000.0f, 2000.0f, 1500.0f, false);
    gScene->mSceneCamera = camera;
    gScene->mMapBoundsBlockCamera = false;
    StartEditor();
    overview = gEditor->GetMapOverview();
    ASSERT_NE(overview, nullptr);
    W = gScene->mColorMapWidth;
    ASSERT_EQ(W, 513);
  }
  void TearDown() override {
    StopEditor();
    if (gScene != nullptr) gScene->mSceneCamera = saved;
    delete camera;
    EditorTest::TearDown();
  }
  static uint8_t Pixel(int i, int j) { return MapOverview::Picture()[(size_t(j) * MapOverview::kSize + size_t(i)) * 3]; }
  void FillMap(uint16_t value) { std::fill(gScene->mColorMap.begin(), gScene->mColorMap.end(), value); }
  VisVector_cl Where() const {
    VisVector_cl p;
    camera->GetPosition(p);
    return p;
  }

  MapOverview* overview = nullptr;
  GameCamera* camera = nullptr;
  VCamera* saved = nullptr;
  int W = 0;
};

TEST_F(MapOverviewTest, TheMenuItemShowsAndHidesAndEachShowingDrawsEverything) {
  FillMap(0x4000);
  EXPECT_EQ(overview->UpdateRegion(0, 0, W, W), 0) << "hidden: nothing is drawn";
  EXPECT_NE(Pixel(10, 10), 0x40);
  Send(overview->GetMenuItem());
  EXPECT_TRUE(overview->IsShown());
  EXPECT_EQ(Pixel(10, 10), 0x40);
  EXPECT_EQ(Pixel(511, 511), 0x40);
  Send(overview->GetMenuItem());
  EXPECT_FALSE(overview->IsShown());
  FillMap(0x8000);
  Send(overview->GetMenuItem());
  EXPECT_EQ(Pixel(200, 300), 0x80) << "the second showing draws again";
  // The close box hides it.
  EXPECT_TRUE(overview->OnEvent(XEvent::Ints(XEV_CLOSE, overview->GetDialog()->GetWindow(), 0, 0)));
  EXPECT_FALSE(overview->IsShown());
}

TEST_F(MapOverviewTest, ARectangleIsDrawnWithinThePicture) {
  FillMap(0x1000);
  Send(overview->GetMenuItem());
  FillMap(0xff00);
  EXPECT_EQ(overview->UpdateRegion(500, 0, 100, 10), 1);
  EXPECT_EQ(Pixel(500, 0), 0xff);
  EXPECT_EQ(Pixel(511, 9), 0xff);
  EXPECT_EQ(Pixel(499, 0), 0x10);
  EXPECT_EQ(Pixel(500, 10), 0x10);
  // The last column and row of a 513 x 513 map have no pixel.
  const std::vector<uint8_t> before = MapOverview::Picture();
  overview->UpdateRegion(512, 0, 1, 513);
  overview->UpdateRegion(0, 512, 513, 1);
  EXPECT_EQ(MapOverview::Picture(), before);
}

// The picture fills its window's client area, also after the window changed its size (it was
// once shifted by the window's place, out of its window, so it never showed).
TEST_F(MapOverviewTest, ThePictureCoversItsWindowsClientAreaAfterEachResize) {
  Send(overview->GetMenuItem());
  MapOverviewView* view = overview->GetView();
  ASSERT_NE(view, nullptr);
  XWindow* window = overview->GetDialog()->GetWindow();
  ASSERT_NE(window, nullptr);
  for (int round = 0; round < 3; ++round) {
    if (round > 0) window->ResizeBy(round == 1 ? 40.0f : -60.0f, round == 1 ? 20.0f : -30.0f);
    const XRect client = window->GetClientRect(), r = view->GetRect();
    EXPECT_FLOAT_EQ(r.x, client.x) << "round " << round;
    EXPECT_FLOAT_EQ(r.y, client.y) << "round " << round;
    EXPECT_FLOAT_EQ(r.w, client.w) << "round " << round;
    EXPECT_FLOAT_EQ(r.h, client.h) << "round " << round;
  }
}

TEST_F(MapOverviewTest, ClicksMoveTheCameraAndTheDotShowsIt) {
  Send(overview->GetMenuItem());
  MapOverviewView* view = overview->GetView();
  ASSERT_NE(view, nullptr);
  const XRect r = view->GetRect();
  ASSERT_GT(r.w, 0.0f);
  const float height = Where().z;
  overview->OnEvent(XEvent::Floats(XEV_CLICK, view, r.x + r.w / 2.0f, r.y + r.h / 2.0f));
  EXPECT_NEAR(Where().x, 0.0f, 1e-3f);
  EXPECT_NEAR(Where().y, 0.0f, 1e-3f);
  EXPECT_NEAR(Where().z, height, 1e-3f) << "the height is kept";
  overview->OnEvent(XEvent::Floats(XEV_CLICK, view, r.x, r.y));
  EXPECT_NEAR(Where().x, -16384.0f, 1e-2f);
  EXPECT_NEAR(Where().y, 16384.0f, 1e-2f);
  // The dot of a camera in the south-east corner sits centred on the view's bottom-right.
  const XRect dot = view->DotRect(16384.0f, -16384.0f);
  EXPECT_FLOAT_EQ(dot.x + 2.0f, r.x + r.w);
  EXPECT_FLOAT_EQ(dot.y + 2.0f, r.y + r.h);
  EXPECT_FLOAT_EQ(dot.w, 4.0f);
  EXPECT_EQ(MapOverviewView::DotColour(1200), 0xffff0000u);
  EXPECT_EQ(MapOverviewView::DotColour(1700), 0xffffffffu);
  // A press in the view reaches the overview as a click.
  XEvent press = XEvent::Floats(XIN_LEFT_DOWN, nullptr, r.x + r.w / 2.0f, r.y + r.h / 2.0f);
  EXPECT_TRUE(view->HandleEvent(press));
  EXPECT_NEAR(Where().x, 0.0f, 1e-3f);
}

}  // namespace
