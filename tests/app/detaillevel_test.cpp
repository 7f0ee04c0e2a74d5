// The start-up's detail level: the processor's level, the graphics card's
// correction, the safe settings and the shadow feature.
#include "app/detaillevel.h"

#include <gtest/gtest.h>

#include "app/gfxfeatureflags.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/registrations/renderregistrations.h"

namespace {

class DetailLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    // Feature flags and console variables are global and the functions under test change them, so
    // every test starts from the same state: no flags, bloom and shadows on, fake shadows off, no
    // excluded shaders.
    GfxFeatureFlags::RemoveAll();
    cvar::z4_bloom().SetBool(true);
    cvar::z4_shadow().SetBool(true);
    cvar::z4_fakeshadow().SetBool(false);
    cvar::r_shader_exclusion().SetString("");
  }
};

TEST_F(DetailLevelTest, ProcessorLevels) {
  // The pairs sit on the borders: 1799 is still level 0, 1800 to 2500 is level 1, and 2501 is the
  // first value of level 2.
  const int cases[][2] = {{0, 0}, {1799, 0}, {1800, 1}, {2000, 1}, {2500, 1}, {2501, 2}, {4000, 2}};
  for (const auto& c : cases) EXPECT_EQ(DetailLevelForCpu(c[0]), c[1]) << c[0];
}

// A card family counts only together with its vendor number: "GF6" keeps level 2 under vendor 1
// but drops to 0 under 0 or 2. "GF5" costs one level, so 2 becomes 1 and 1 becomes 0, and "GF4"
// goes straight to 0. A null name is allowed and gives 0.
TEST_F(DetailLevelTest, GraphicsCardCorrection) {
  struct {
    int level, vendor;
    const char* renderer;
    int expected;
  } cases[] = {
      {2, 0, "RD9", 2}, {1, 0, "RDX", 1}, {2, 0, "RDN", 2}, {2, 0, "GF6", 0},
      {2, 1, "GF6", 2}, {2, 1, "GFN", 2}, {2, 1, "GF5", 1}, {1, 1, "GF5", 0},  // 2000 MHz with GF5: 1 becomes 0
      {2, 1, "GF4", 0}, {2, 2, "GF6", 0}, {1, 1, nullptr, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CorrectDetailLevelForCard(c.level, c.vendor, c.renderer), c.expected)
        << c.level << " " << c.vendor << " " << (c.renderer ? c.renderer : "null");
}

// The texts of today's drivers as they report them: hardware keeps the level,
// a software renderer gives 0, other drivers go by the card table.
TEST_F(DetailLevelTest, TodaysDriversKeepTheLevelOnHardware) {
  // The vendor text alone cannot decide: "Mesa" stands beside both the hardware "NV134", which
  // keeps 2, and "llvmpipe", which gives 0. Rows with card tags still follow the card table, so
  // the GeForce FX with GF5 falls from 2 to 1. Two null texts must not crash and give 0.
  struct {
    int level, vendor;
    const char* tags;
    const char* vendorText;
    const char* rendererText;
    int expected;
  } cases[] = {
      {2, 6, "", "AMD", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", 2},
      {1, 6, "", "X.Org", "AMD RENOIR (DRM 3.42.0, 5.15.0, LLVM 12.0.0)", 1},
      {2, 3, "INTEL", "Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2},
      {2, 6, "", "Intel Open Source Technology Center", "Mesa DRI Intel(R) HD Graphics 4000 (IVB GT2)", 2},
      {2, 6, "", "Mesa", "NV134", 2},
      {1, 6, "", "Mesa/X.org", "virgl", 1},
      {2, 6, "", "Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", 0},
      {2, 6, "", "VMware, Inc.", "llvmpipe (LLVM 11.0.1, 256 bits)", 0},
      {2, 6, "", "Mesa/X.org", "softpipe", 0},
      {1, 6, "", "Mesa Project", "Software Rasterizer", 0},
      {2, 6, "", "Microsoft Corporation", "GDI Generic", 0},
      {2, 1, "NVIDIA;GF;GFN", "NVIDIA Corporation", "NVIDIA GeForce RTX 3060/PCIe/SSE2", 2},
      {2, 1, "NVIDIA;GF;GF5", "NVIDIA Corporation", "GeForce FX 5700/AGP/SSE2", 1},
      {2, 0, "ATI;RD;RD9", "ATI Technologies Inc.", "RADEON 9800 PRO x86/SSE2", 2},
      {2, 6, "", nullptr, nullptr, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CorrectDetailLevelForDriver(c.level, c.vendor, c.tags, c.vendorText, c.rendererText), c.expected)
        << (c.vendorText ? c.vendorText : "null") << " / " << (c.rendererText ? c.rendererText : "null");
}

TEST_F(DetailLevelTest, LevelsPutTheirSettingsInForce) {
  // The levels are applied downwards in one test, so each starts from the settings the one before
  // has left.
  ApplyDetailLevel(2);
  EXPECT_EQ(cvar::z4_detaillevel().GetInt(), 2);
  EXPECT_EQ(cvar::z4_particledetail().GetInt(), 2);
  // The highest level excludes no shaders and leaves shadows as they were.
  EXPECT_STREQ(cvar::r_shader_exclusion().GetString(), "");
  EXPECT_TRUE(cvar::z4_shadow().GetBool());

  ApplyDetailLevel(1);
  EXPECT_STREQ(cvar::r_shader_exclusion().GetString(), "z3_middetail;");
  EXPECT_TRUE(cvar::z4_bloom().GetBool());

  ApplyDetailLevel(0);
  EXPECT_EQ(cvar::z4_detaillevel().GetInt(), 0);
  // The list is written anew and not added to: "z3_middetail;" from level 1 appears once, at the
  // end. The comparison is exact, so order and the closing semicolon matter.
  EXPECT_STREQ(cvar::r_shader_exclusion().GetString(), "z3_noshadow;z3_lowdetail;z3_middetail;");
  EXPECT_FALSE(cvar::z4_bloom().GetBool());
  EXPECT_FALSE(cvar::z4_shadow().GetBool());
  // Fake shadows take over where the real ones are switched off.
  EXPECT_TRUE(cvar::z4_fakeshadow().GetBool());
}

TEST_F(DetailLevelTest, SafeSettings) {
  GfxFeatureFlags::Set("VBO", true);
  GfxFeatureFlags::Set("Shadows", true);
  // Starts from a width other than 800, so that the check below proves a change.
  cvar::r_xres().SetInt(1600);
  ApplySafeSettings();
  EXPECT_EQ(cvar::r_xres().GetInt(), 800);
  EXPECT_EQ(cvar::r_yres().GetInt(), 600);
  EXPECT_EQ(cvar::r_colorbits().GetInt(), 16);
  EXPECT_EQ(cvar::r_depthbits().GetInt(), 16);
  EXPECT_EQ(cvar::z4_detaillevel().GetInt(), 0);
  EXPECT_FALSE(cvar::r_usevbo().GetBool());
  EXPECT_FALSE(cvar::z4_shadow().GetBool());
  // All feature flags are dropped, including "VBO", and not only the one for shadows.
  EXPECT_EQ(GfxFeatureFlags::Count(), 0);
  // The same list as detail level 0, which the safe settings include.
  EXPECT_STREQ(cvar::r_shader_exclusion().GetString(), "z3_noshadow;z3_lowdetail;z3_middetail;");
}

TEST_F(DetailLevelTest, ShadowFeature) {
  GfxFeatureFlags::Set("shadows", true);  // names ignore case
  // On this card the feature and the shadow setting both stay as they are.
  ApplyShadowFeature("GF6");
  EXPECT_TRUE(cvar::z4_shadow().GetBool());
  EXPECT_TRUE(GfxFeatureFlags::Exists("Shadows"));
  ApplyShadowFeature("GF4 MX");  // that card loses the feature
  EXPECT_FALSE(GfxFeatureFlags::Exists("Shadows"));
  EXPECT_FALSE(cvar::z4_shadow().GetBool());
  EXPECT_TRUE(cvar::z4_fakeshadow().GetBool());
  // Only the shadow entry is set here, and without the closing semicolon that the detail levels
  // write.
  EXPECT_STREQ(cvar::r_shader_exclusion().GetString(), "z3_noshadow");
}

}  // namespace
