// The frame capture on the window backend under Xvfb: a drawn frame held with
// "D" is written as a 24-bit Targa picture of the screen.
#include "app/framecapture.h"

#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "appfixture.h"
#include "engine/core/vision.h"
#include "tests/app/fakeinput.h"

namespace {

class FrameCaptureWindowTest : public AppFixture {};

TEST_F(FrameCaptureWindowTest, HeldKeyWritesTheScreenAsATargaPicture) {
  // The pictures are looked up under save in the test's directory, so that folder is made first.
  std::filesystem::create_directories(dir.File("save"));
  ASSERT_TRUE(Vision::Init());
  if (std::string(Vision::GetBackendName()) != "window") GTEST_SKIP() << "no window backend here";
  ASSERT_EQ(Vision::Video.Init("capture", "capture", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(320, 240, 32, 24, false), VIS_VIDEO_OK);
  cvar::r_xres().SetInt(320);
  cvar::r_yres().SetInt(240);
  cvar::z4_moviepath().SetString("save:shot");
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(200, 40, 20, 255));
  Vision::RenderScreenMasks();
  Vision::Video.UpdateScreen();
  Vision::RenderScreenMasks();

  FrameCapture capture;
  FakeInput input;
  input.keys['D'] = true;
  // Two calls with the key held must give shot0 and shot1, and the third, with the key up, must
  // not give shot2.
  capture.Capture();
  capture.Capture();
  input.keys['D'] = false;
  capture.Capture();
  // The shutdown runs before the checks because a failed ASSERT returns at once and would
  // otherwise leave the video open.
  Vision::Video.DeInit();
  Vision::DeInit();

  EXPECT_TRUE(Has("save/shot0.tga"));
  EXPECT_TRUE(Has("save/shot1.tga"));
  EXPECT_FALSE(Has("save/shot2.tga"));
  const std::string picture = Get("save/shot0.tga");
  // An 18-byte header and 230400 pixel bytes make 230418.
  ASSERT_EQ(picture.size(), 18u + 320u * 240u * 3u);
  EXPECT_EQ(picture[2], 2);
  // The casts matter where char is signed: the height's low byte, 240, would read as -16. The
  // width 320 is 64 plus 1 times 256.
  EXPECT_EQ(static_cast<uint8_t>(picture[12]) | (static_cast<uint8_t>(picture[13]) << 8), 320);
  EXPECT_EQ(static_cast<uint8_t>(picture[14]) | (static_cast<uint8_t>(picture[15]) << 8), 240);
  EXPECT_EQ(picture[16], 24);
}

}  // namespace
