// The sky by the time of day behind the main view, and the depth fog of the settings tinted by
// its horizon.
#include <gtest/gtest.h>

#include <cmath>

#include "app/registrations/engineregistrations.h"
#include "app/vulpinewrapper.h"
#include "app/vworld.h"
#include "engine/core/vision.h"
#include "tests/app/enginelayerfixture.h"

namespace {

using SkyTest = EngineLayerFixture;

int Sum(const VColorRef& c) { return c.r + c.g + c.b; }

struct Sky {
  VColorRef zenith, horizon;
};
Sky At(float hours) {
  Sky s;
  VulpineWrapper::SkyColoursAt(hours, s.zenith, s.horizon);
  return s;
}

TEST_F(SkyTest, TheColoursFollowTheDay) {
  const Sky day = At(12.0f), morning = At(9.0f), dawn = At(6.0f), dusk = At(18.5f), night = At(23.0f);
  // By day a blue sky, lighter towards the horizon.
  for (const Sky& s : {day, morning}) {
    EXPECT_GT(s.zenith.b, s.zenith.r + 80);
    EXPECT_GT(Sum(s.horizon), Sum(s.zenith));
  }
  // Dawn and dusk glow warm at the horizon under a darker zenith.
  for (const Sky& s : {dawn, dusk}) {
    EXPECT_GT(s.horizon.r, s.horizon.b + 80);
    EXPECT_GT(s.zenith.b, s.zenith.r);
  }
  // The night is dark, and not black.
  EXPECT_LT(Sum(night.zenith), 60);
  EXPECT_LT(Sum(night.horizon), 120);
  EXPECT_GT(Sum(night.horizon), 0);
  EXPECT_GE(night.zenith.b, night.zenith.r);
  // Hours wrap around the day; a value that is no number is noon.
  EXPECT_EQ(At(33.0f).zenith.GetPacked(), morning.zenith.GetPacked());
  EXPECT_EQ(At(-15.0f).horizon.GetPacked(), morning.horizon.GetPacked());
  EXPECT_EQ(At(NAN).zenith.GetPacked(), day.zenith.GetPacked());
  // Between two keys the colour moves on smoothly: three minutes change it a little.
  EXPECT_LT(std::abs(Sum(At(19.0f).horizon) - Sum(At(19.05f).horizon)), 10);
}

TEST_F(SkyTest, TheWrapperShowsTheSkyOfTheHour) {
  VColorRef zenith, horizon;
  Vision::Renderer.SetSkyGradient(false, zenith, horizon);
  wrapper->SetSkyTime(18.5f);
  ASSERT_TRUE(Vision::Renderer.GetSkyGradient(zenith, horizon));
  const Sky dusk = At(18.5f);
  EXPECT_EQ(zenith.GetPacked(), dusk.zenith.GetPacked());
  EXPECT_EQ(horizon.GetPacked(), dusk.horizon.GetPacked());
  wrapper->SetSkyTime(23.0f);
  Vision::Renderer.GetSkyGradient(zenith, horizon);
  EXPECT_EQ(horizon.GetPacked(), At(23.0f).horizon.GetPacked());
  // Hidden again: the clear colour alone.
  wrapper->HideSky();
  EXPECT_FALSE(Vision::Renderer.GetSkyGradient(zenith, horizon));
}

TEST_F(SkyTest, TheSettingsFogTakesTheHorizonsColour) {
  ASSERT_TRUE(VWorld::GetInstance()->LoadMap(u"town"));
  cvar::r_df_start().SetInt(2000);
  cvar::r_df_end().SetInt(9000);
  cvar::r_df_red().SetInt(255);
  cvar::r_df_green().SetInt(255);
  cvar::r_df_blue().SetInt(128);
  cvar::r_df_type().SetInt(1);
  wrapper->SetSkyTime(9.0f);
  float start = 0, end = 0, density = 0;
  VColorRef fog;
  Vision::World.GetDepthFog(start, end, density, fog);
  EXPECT_NE(Vision::World.GetDepthFogMode(), 0);
  EXPECT_FLOAT_EQ(start, 2000.0f);
  EXPECT_FLOAT_EQ(end, 9000.0f);
  const VColorRef horizon = At(9.0f).horizon;
  EXPECT_EQ(fog.r, horizon.r);
  EXPECT_EQ(fog.g, horizon.g);
  EXPECT_EQ(fog.b, horizon.b * 128 / 255);
  // At night the fog darkens with the sky.
  wrapper->SetSkyTime(23.0f);
  Vision::World.GetDepthFog(start, end, density, fog);
  EXPECT_EQ(fog.r, At(23.0f).horizon.r);
  // Without the sky the settings' colour comes back.
  wrapper->HideSky();
  Vision::World.GetDepthFog(start, end, density, fog);
  EXPECT_EQ(fog.r, 255);
  EXPECT_EQ(fog.b, 128);
  cvar::r_df_type().SetInt(0);
  cvar::r_df_blue().SetInt(255);
  cvar::r_df_start().SetInt(5);
  cvar::r_df_end().SetInt(8000);
}

}  // namespace
