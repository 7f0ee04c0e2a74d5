/*
 * Sets, reads back and restores the gamma ramp on the null backend, then checks the answers
 * without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enginetestenv.h"

namespace {

using GammaTest = EngineTest;

TEST_F(GammaTest, TheNullBackendKeepsTheRamp) {
  // Three runs of 256 entries: red, green, blue.
  unsigned short ramp[768];
  ASSERT_TRUE(VVideo::GetGammaRamp(ramp));
  EXPECT_EQ(ramp[0], 0);
  EXPECT_EQ(ramp[255], 65535);
  // The default ramp is linear: entry i holds i * 257, so 255 gives 65535.
  EXPECT_EQ(ramp[256 + 128], 128 * 257);
  ASSERT_TRUE(VVideo::SaveGamma());

  float red[256], green[256], blue[256];
  for (int i = 0; i < 256; ++i) {
    red[i] = 0.5f;
    green[i] = 2.0f;   // brighter than the display can show
    blue[i] = -1.0f;   // darker
  }
  red[3] = std::nanf("");
  ASSERT_TRUE(VVideo::SetGammaRamp(red, green, blue));
  ASSERT_TRUE(VVideo::GetGammaRamp(ramp));
  // 0.5 * 65535 = 32767.5, rounded up. Not-a-number becomes 0, and values outside 0 to 1 are
  // clamped.
  EXPECT_EQ(ramp[10], 32768);
  EXPECT_EQ(ramp[3], 0);
  EXPECT_EQ(ramp[256 + 10], 65535);
  EXPECT_EQ(ramp[512 + 10], 0);
  EXPECT_FALSE(VVideo::SetGammaRamp(red, nullptr, blue));

  ASSERT_TRUE(VVideo::RestoreGamma());
  ASSERT_TRUE(VVideo::GetGammaRamp(ramp));
  EXPECT_EQ(ramp[10], 10 * 257);
}

TEST(GammaNoEngineTest, WithoutABackendNothingIsKept) {
  unsigned short ramp[768];
  EXPECT_FALSE(VVideo::GetGammaRamp(ramp));
  EXPECT_FALSE(VVideo::RestoreGamma());
}

TEST(ProbeTest, NoProbeWithTheNullVideo) {
  setenv("KV4_VIDEO", "null", 1);
  VisScreenInfo_t info;
  // A failed probe must leave the caller's structure untouched.
  info.m_sVendor = "kept";
  EXPECT_FALSE(VisVideo_cl::ProbeGLScreenInfo(info));
  EXPECT_EQ(info.m_sVendor, "kept");
}

}  // namespace
