// A light object's fade: its speed moves it once per call and stops it at 0 or 1, and the shown
// light's intensity follows it.
#include <gtest/gtest.h>

#include <memory>

#include "gfx/lightingmanager.h"
#include "gfx/lightobject.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// Fixture that holds one manager and a definition shown at every hour, so the clock plays no part
// in the fade tests.
class LightFadeTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    // A fatal assertion in the base set-up returns from that function alone, so this check keeps
    // StartGfx from running on a failed fixture.
    if (HasFatalFailure()) return;
    StartGfx();
    lighting = std::make_unique<LightingManager>();
    definition.mLightType = 0;
    definition.mLightVisibility = 0;  // always shown
  }
  void TearDown() override {
    lighting.reset();
    GfxFixture::TearDown();
  }
  std::unique_ptr<LightingManager> lighting;
  PrototypeLight definition;
};

TEST_F(LightFadeTest, AFadeMovesByItsSpeedAndStopsAtEitherEnd) {
  LightObject light(&definition);
  EXPECT_EQ(light.GetFade(), 1.0f) << "a new light is not faded";
  light.UpdateFade();
  EXPECT_EQ(light.GetFade(), 1.0f) << "without a speed nothing moves";
  const struct {
    float from, speed;
    int stepsToEnd;
    float end;
  } cases[] = {{1.0f, -0.25f, 4, 0.0f}, {0.0f, 0.1f, 10, 1.0f}, {0.5f, 0.3f, 2, 1.0f}, {0.2f, -1.0f, 1, 0.0f}};
  // One light runs through every row, so SetFade must also restart a fade that has already
  // stopped. The third row starts at 0.5 with a speed of 0.3: the first call gives 0.8, and the
  // second would give 1.1, so it stops at 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.speed);
    light.SetFade(c.from, c.speed);
    for (int i = 1; i < c.stepsToEnd; ++i) {
      light.UpdateFade();
      EXPECT_NEAR(light.GetFade(), c.from + c.speed * static_cast<float>(i), 1e-5f);
      EXPECT_EQ(light.GetFadeSpeed(), c.speed) << "still running after " << i;
    }
    light.UpdateFade();
    EXPECT_EQ(light.GetFade(), c.end);
    EXPECT_EQ(light.GetFadeSpeed(), 0.0f) << "stopped at the end";
    // A further call after the end proves that the cleared speed holds the value there.
    light.UpdateFade();
    EXPECT_EQ(light.GetFade(), c.end);
  }
  light.SetFade(7.0f, 0.0f);
  EXPECT_EQ(light.GetFade(), 1.0f) << "a value beyond the range is clamped";
}

TEST_F(LightFadeTest, TheIntensityOfAShownLightFollowsItsFade) {
  LightObject light(&definition);
  light.Update();
  ASSERT_TRUE(light.IsShown());
  EXPECT_EQ(light.GetIntensity(), 255);
  light.SetFade(1.0f, -0.5f);
  light.UpdateFade();
  light.Update();
  // Half of 255 is 127.5, and the fraction is dropped.
  EXPECT_EQ(light.GetIntensity(), 127);
  light.UpdateFade();
  light.Update();
  EXPECT_EQ(light.GetIntensity(), 0) << "faded out";
  light.SetFade(0.0f, 0.25f);
  for (int i = 0; i < 4; ++i) light.UpdateFade();
  light.Update();
  EXPECT_EQ(light.GetIntensity(), 255) << "faded in again";
}

}  // namespace
