// The captured frame's Targa form, and the clocks' fixed rate while "D" is held.
#include "app/framecapture.h"

#include "app/registrations/appregistrations.h"

#include "appfixture.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"
#include "tests/app/fakeinput.h"

namespace {

// The encoder is called directly on hand-made pixels, so neither a screen nor the engine is
// needed.
TEST(FrameCaptureTest, TargaHeaderAndBlueGreenRedPixels) {
  const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};  // two pixels, red-green-blue
  const std::vector<uint8_t> tga = FrameCapture::EncodeTarga(rgb, 2, 1);
  ASSERT_EQ(tga.size(), 18u + 6u);
  // Byte 2 is 2 for uncompressed true colour, bytes 12 to 15 hold width 2 and height 1 with the
  // low byte first, and byte 16 gives 24 bits per pixel.
  const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0};
  EXPECT_EQ(std::vector<uint8_t>(tga.begin(), tga.begin() + 18), std::vector<uint8_t>(header, header + 18));
  const uint8_t pixels[] = {30, 20, 10, 60, 50, 40};
  EXPECT_EQ(std::vector<uint8_t>(tga.begin() + 18, tga.end()), std::vector<uint8_t>(pixels, pixels + 6));
  // A width above 255 checks both width bytes: 300 is 44 in byte 12 and 1 in byte 13.
  const std::vector<uint8_t> wide = FrameCapture::EncodeTarga(std::vector<uint8_t>(300 * 2 * 3).data(), 300, 2);
  EXPECT_EQ(wide[12], 300 & 0xff);
  EXPECT_EQ(wide[13], 300 >> 8);
}

class FrameCaptureClockTest : public AppFixture {};

TEST_F(FrameCaptureClockTest, HoldingDFixesTheClocksAndReleasingItLetsThemGo) {
  cvar::z4_moviefps().SetFloat(20.0f);
  cvar::z4_moviepath().SetString("save:movie");
  FrameCapture capture;
  // The fake takes its services out again when destroyed, so it has to outlive both Capture calls.
  FakeInput input;
  input.keys['D'] = true;
  capture.Capture();
  EXPECT_TRUE(TimerManager::GetInstance()->IsFixedFrameRate());
  EXPECT_EQ(Vision::Timer.GetForcedFrameRate(), 20);
  EXPECT_EQ(capture.GetFrameCounter(), 1);  // the name is taken even when no screen can be read
  // With the key up, the same call frees both clocks and takes no name, so the counter stays at 1.
  input.keys['D'] = false;
  capture.Capture();
  EXPECT_FALSE(TimerManager::GetInstance()->IsFixedFrameRate());
  EXPECT_EQ(Vision::Timer.GetForcedFrameRate(), 0);
  EXPECT_EQ(capture.GetFrameCounter(), 1);
}

}  // namespace
