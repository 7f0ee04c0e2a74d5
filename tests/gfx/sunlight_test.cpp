// The sun light: made and aimed every frame with or without the shadow buffer, coloured by the
// time of day without washing a lit face out.
#include <gtest/gtest.h>

#include <memory>

#include "app/registrations/renderregistrations.h"
#include "engine/core/vision.h"
#include "engine/scene/vislightsource.h"
#include "gfx/lightingmanager.h"
#include "gfx/shadowpass.h"
#include "tests/gfx/gfxfixture.h"

namespace {

class SunLightTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    lighting = std::make_unique<LightingManager>();
  }
  void TearDown() override {
    if (lighting != nullptr) ReleaseShadowResources(*lighting);
    lighting.reset();
    cvar::z4_shadow().SetBool(true);
    GfxFixture::TearDown();
  }
  VColorRef At(int hours, int minutes) {
    lighting->SetTime(VSceneClock{hours, minutes, 0});
    return SunColour(*lighting);
  }
  std::unique_ptr<LightingManager> lighting;
};

TEST_F(SunLightTest, TheSunShinesWithoutTheShadowBuffer) {
  cvar::z4_shadow().SetBool(false);
  lighting->SetTime(VSceneClock{9, 0, 0});
  RenderShadowPBuffer();
  ASSERT_NE(lighting->mSunLight, nullptr);
  EXPECT_EQ(lighting->mDepthBuffer, nullptr);
  EXPECT_EQ(lighting->mSunLight->GetType(), VIS_LIGHT_DIRECTED);
  EXPECT_STREQ(lighting->mSunLight->GetObjectKey(), "sun");
  EXPECT_EQ(lighting->mSunLight->GetPosition(), lighting->GetSunDirection().GetNormalized() * -64000.0f);
  // It shines along the sun's direction and follows the clock.
  const VisVector_cl d = lighting->GetSunDirection().GetNormalized();
  EXPECT_NEAR(lighting->mSunLight->GetLightDirection().Dot(d), 1.0f, 1e-3f);
  const VColorRef morning = lighting->mSunLight->GetColor();
  lighting->SetTime(VSceneClock{18, 30, 0});
  RenderShadowPBuffer();
  EXPECT_NEAR(lighting->mSunLight->GetLightDirection().Dot(lighting->GetSunDirection().GetNormalized()), 1.0f, 1e-3f);
  EXPECT_NE(lighting->mSunLight->GetColor().GetPacked(), morning.GetPacked());
  // One sun only, however many frames.
  VisLightSource_cl* sun = lighting->mSunLight;
  RenderShadowPBuffer();
  EXPECT_EQ(lighting->mSunLight, sun);
  // The shadow buffer made later keeps that sun.
  cvar::z4_shadow().SetBool(true);
  CreateShadowBuffer();
  EXPECT_EQ(lighting->mSunLight, sun);
}

TEST_F(SunLightTest, TheColourFollowsTheTimeOfDay) {
  const VColorRef noon = At(12, 0), dawn = At(6, 0), dusk = At(18, 30), night = At(23, 0), morning = At(9, 0);
  // By day a warm white that leaves room for the ambient term.
  EXPECT_GT(noon.r, 130);
  EXPECT_LT(noon.r, 180);
  EXPECT_GE(noon.r, noon.g);
  EXPECT_GE(noon.g, noon.b);
  EXPECT_GT(noon.b, 120);
  EXPECT_GT(morning.g, 120);
  // Dawn and dusk are red and gold.
  for (const VColorRef& c : {dawn, dusk}) {
    EXPECT_GT(c.r * 10, c.g * 14);
    EXPECT_GT(c.g * 10, c.b * 13);
  }
  // The night is dim and blue.
  EXPECT_GT(night.b, night.r);
  EXPECT_LT(night.r + night.g + night.b, (noon.r + noon.g + noon.b) / 4);
  EXPECT_EQ(night.a, 255);
}

TEST_F(SunLightTest, TheSunAtItsBrightestLeavesALitFaceBelowWhite) {
  // The brightest hour with the light factor raised: a face facing the sun with a half-grey
  // ambient still has room below 255 in every channel.
  cvar::z4_lightfactor().SetFloat(2.0f);
  const VColorRef c = At(12, 0);
  cvar::z4_lightfactor().SetFloat(1.0f);
  for (int channel : {int(c.r), int(c.g), int(c.b)}) EXPECT_LE(channel + 64, 255);
}

}  // namespace
