// The light of a burning fire: its strength by the fire's size and heat, its flicker, the time
// of day, and its life with the fire (made when it burns, gone when it is out or goes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/vision.h"
#include "engine/scene/vislightsource.h"
#include "tests/world/objectfixture.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/firelight.h"

namespace {

TEST(FireLightTest, TheStrengthGrowsWithTheFiresSizeHeatAndLargeFlames) {
  struct {
    float inner, heat;
    bool large;
    float strength;
  } cases[] = {
      {150, 1, false, 1.0f},      // a middling fire at its heat
      {150, 0, false, 0.4f},      // just lit
      {150, 1, true, 1.3f},       // with its large flames
      {180, 1, false, 1.2f},      // a larger one
      {1000, 1, true, 1.625f},    // the size counts up to a quarter more than the middling one
      {10, 1, false, 0.4f},       // a small fire still shows
      {150, 2, false, 1.0f},      // heat above the highest counts as the highest
      {150, -3000, false, 0.4f},  // a put-out fire's cold counts as none
      {NAN, 1, false, 0.0f},      // a damaged record shows nothing
  };
  for (const auto& c : cases)
    EXPECT_NEAR(FireLight::Strength(c.inner, c.heat, c.large), c.strength, 1e-4f) << c.inner << " " << c.heat;
  EXPECT_GT(FireLight::Reach(400, false), FireLight::Reach(50, false));
  EXPECT_GT(FireLight::Reach(50, true), FireLight::Reach(50, false));
  // The reach has a ceiling of 2500, which large flames may still raise by their 1.3.
  EXPECT_LE(FireLight::Reach(1e9f, true), 2500.0f * 1.3f);
  // A NaN result would fail here too, since no comparison with NaN holds, so this also proves that
  // the reach is a number.
  EXPECT_GE(FireLight::Reach(NAN, false), 500.0f);
}

TEST(FireLightTest, TheFlickerMovesWithinItsBounds) {
  // Both start beyond the opposite bound, so the first sample replaces them.
  float low = 2, high = -1, largestStep = 0;
  float last = FireLight::Flicker(0, 0);
  // 400 samples 0.025 apart cover the times up to 10, long enough for the flicker to show its
  // range.
  for (int frame = 1; frame <= 400; ++frame) {
    const float f = FireLight::Flicker(float(frame) * 0.025f, 0.0f);
    low = std::min(low, f);
    high = std::max(high, f);
    largestStep = std::max(largestStep, std::fabs(f - last));
    last = f;
  }
  EXPECT_GE(low, 0.7f);
  EXPECT_LE(high, 1.0f);
  EXPECT_GT(high - low, 0.15f) << "it flickers";
  EXPECT_LT(largestStep, 0.1f) << "smoothly from frame to frame";
  EXPECT_NE(FireLight::Flicker(1.0f, 0.0f), FireLight::Flicker(1.0f, 2.0f)) << "neighbouring fires apart";
  EXPECT_TRUE(std::isfinite(FireLight::Flicker(NAN, INFINITY)));
  EXPECT_FLOAT_EQ(FireLight::DayShare(0), 0.1f);
  EXPECT_FLOAT_EQ(FireLight::DayShare(1), 1.0f);
  // A share above 1 counts as 1.
  EXPECT_FLOAT_EQ(FireLight::DayShare(7), 1.0f);
}

// Tests here compare light counts with one taken before their fire is made, since the count covers
// the whole engine.
class FireLights : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
    // before going on.
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    FakeMission::Run();
  }
  EFireObject* BurningFire(float inner) {
    EFireObject* fire = gScene->CreateFireObject(false);
    fire->SetOuterRadius(inner * 2);
    fire->SetInnerRadius(inner);
    fire->SetMaterial(BLString("Wood"));
    fire->SetPosition(VisVector_cl(300, 200, 0), VisMatrix3x3_cl());
    fire->Burn();
    return fire;
  }
  static int Lights() { return Vision::Game.GetLightSourceCount(); }
};

TEST_F(FireLights, ABurningFireLightsItsPlaceUntilItIsPutOut) {
  const int before = Lights();
  EFireObject* fire = BurningFire(100);
  ASSERT_TRUE(fire->IsFireBurning());
  EXPECT_EQ(Lights(), before) << "no light before the frame's update";
  gScene->Update();
  ASSERT_EQ(Lights(), before + 1);
  const VisLightSource_cl* light = fire->GetFireLight().GetLight();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->GetType(), VIS_LIGHT_POINT);
  EXPECT_TRUE(light->IsEnabled());
  EXPECT_NEAR(light->GetPosition().x, 300.0f, 1e-3f);
  EXPECT_NEAR(light->GetPosition().y, 200.0f, 1e-3f);
  EXPECT_GT(light->GetPosition().z, 0.0f) << "in the flames, above the fire's foot";
  EXPECT_GT(light->GetColor().r, light->GetColor().g);
  EXPECT_GT(light->GetColor().g, light->GetColor().b) << "orange";
  EXPECT_FLOAT_EQ(light->GetRadius(), FireLight::Reach(100, false));
  EXPECT_GT(light->GetIntensity(), 0.0f);
  gScene->Update();
  EXPECT_EQ(Lights(), before + 1) << "one light a fire, frame after frame";

  fire->Extinguish();
  gScene->Update();
  EXPECT_EQ(Lights(), before) << "gone when the fire is out";
  EXPECT_EQ(fire->GetFireLight().GetLight(), nullptr);
}

TEST_F(FireLights, ALargerFireAndTheNightLightMore) {
  EFireObject* small = BurningFire(40);
  EFireObject* large = BurningFire(200);
  // Both fires get full night and the same time.
  small->UpdateLight(1.0f, 2.0f);
  large->UpdateLight(1.0f, 2.0f);
  ASSERT_TRUE(small->GetFireLight().GetLight() != nullptr && large->GetFireLight().GetLight() != nullptr);
  const float smallNight = small->GetFireLight().GetLight()->GetIntensity();
  // Flicker between 0.7 and 1.0 can set two fires apart by at most 1.43 times, so a factor of 1.5
  // needs the size as well.
  EXPECT_GT(large->GetFireLight().GetLight()->GetIntensity(), smallNight * 1.5f) << "inner radius 200 against 40";
  EXPECT_GT(large->GetFireLight().GetLight()->GetRadius(), small->GetFireLight().GetLight()->GetRadius());
  // The time stays at 2.0 so that the flicker is the same and only the day share changes, from 1.0
  // to 0.1.
  small->UpdateLight(0.0f, 2.0f);
  EXPECT_NEAR(small->GetFireLight().GetLight()->GetIntensity(), smallNight * 0.1f, 1e-4f) << "by day it is weaker";
}

TEST_F(FireLights, AFireThatGoesTakesItsLightAlong) {
  const int before = Lights();
  EFireObject* fire = BurningFire(100);
  // The scene's light pass alone makes the light; no full update is needed.
  gScene->UpdateFireLights();
  ASSERT_EQ(Lights(), before + 1);
  // No update follows: the light has to go within the removal itself, and the fire's pointer is
  // not used afterwards.
  gScene->RemoveActor(fire);
  EXPECT_EQ(Lights(), before);
}

}  // namespace
