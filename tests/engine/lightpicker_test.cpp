// Which point lights a draw gets: those that reach it, strongest first, at most the number asked.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/vislightpicker.h"
#include "engine/scene/vislightsource.h"

namespace {

// The caller owns the light. Its colour is in red alone, so red sets how bright it is.
VisLightSource_cl* Point(float x, float radius, uint8_t red, float intensity = 1.0f) {
  auto* l = new VisLightSource_cl(VIS_LIGHT_POINT, radius);
  l->SetPosition(VisVector_cl(x, 0, 0));
  l->SetColor(VColorRef(red, 0, 0, 255));
  l->SetIntensity(intensity);
  return l;
}

// Owns its lights and deletes them at the end of the test, also when an ASSERT returns early. What
// Pick gives back points at these same lights and must not outlive them.
struct Lights {
  std::vector<VisLightSource_cl*> all;
  ~Lights() {
    for (VisLightSource_cl* l : all) delete l;
  }
  std::vector<const VisLightSource_cl*> Pick(float at, float extent, int max, unsigned int mask = 1,
                                             bool world = false) const {
    std::vector<const VisLightSource_cl*> out;
    VisLightPicker_cl::Pick(all, VisVector_cl(at, 0, 0), extent, mask, world, max, out);
    return out;
  }
};

// The cases fit brightness times (1 - (d / radius)^2)^2, where d is the distance less the extent,
// not below 0. At 150 with extent 100, d is 50.
TEST(LightPickerTest, TheWeightFadesToNothingAtTheRadius) {
  Lights ls;
  VisLightSource_cl* l = Point(0, 100, 255);
  ls.all.push_back(l);
  struct {
    float at, extent, weight;
  } cases[] = {
      {0, 0, 1.0f},         // at the light
      {50, 0, 0.5625f},     // half way: (1 - 0.25)^2
      {100, 0, 0.0f},       // at the radius
      {150, 0, 0.0f},       // beyond
      {150, 100, 0.5625f},  // a thing of 100 whose near side is half way
      {-50, 0, 0.5625f},    // either side alike
  };
  for (const auto& c : cases)
    EXPECT_NEAR(VisLightPicker_cl::Weight(*l, VisVector_cl(c.at, 0, 0), c.extent), c.weight, 1e-4f) << c.at;
  l->SetIntensity(2.0f);
  EXPECT_NEAR(VisLightPicker_cl::Weight(*l, VisVector_cl(0, 0, 0), 0), 2.0f, 1e-4f) << "brightness by intensity";
  l->SetColor(VColorRef(0, 0, 0, 255));
  EXPECT_EQ(VisLightPicker_cl::Weight(*l, VisVector_cl(0, 0, 0), 0), 0.0f) << "a black light gives nothing";
}

TEST(LightPickerTest, TheStrongestComeFirstUpToTheNumberAsked) {
  Lights ls;
  // With extent 10 the light at 30 has d = 20 and weighs about 0.997, the one at 200 has d = 190
  // and weighs about 0.73. At 2000 d is 1990, past the radius of 500.
  ls.all = {Point(0, 500, 60), Point(200, 500, 255), Point(30, 500, 255), Point(2000, 500, 255)};
  const auto picked = ls.Pick(0, 10, 8);
  ASSERT_EQ(picked.size(), 3u) << "the far light does not reach";
  EXPECT_EQ(picked[0], ls.all[2]) << "bright and near";
  EXPECT_EQ(picked[1], ls.all[1]) << "bright, farther";
  EXPECT_EQ(picked[2], ls.all[0]) << "dim, at the centre";
  // The cap comes after the ordering: the light dropped is the weakest, though it stands first in
  // the list.
  const auto two = ls.Pick(0, 10, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], ls.all[2]);
  EXPECT_EQ(two[1], ls.all[1]);
  EXPECT_TRUE(ls.Pick(0, 10, 0).empty());
}

TEST(LightPickerTest, OfLightsThatReachAlikeTheNearerComesFirst) {
  Lights ls;
  // Seen from a camera whose view reaches every light: each one's weight is its brightness.
  ls.all = {Point(3000, 500, 255), Point(1000, 500, 255), Point(2000, 500, 255)};
  // The extent covers all three distances, so the weights tie and the distance decides: 1000,
  // 2000, 3000.
  const auto picked = ls.Pick(0, 10000, 3, 1, true);
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_EQ(picked[0], ls.all[1]);
  EXPECT_EQ(picked[1], ls.all[2]);
  EXPECT_EQ(picked[2], ls.all[0]);
}

TEST(LightPickerTest, DirectedDisabledAndMaskedLightsAreLeftOut) {
  Lights ls;
  // Four equal lights, so each can drop out only by the one setting changed on it below.
  ls.all = {Point(0, 500, 255), Point(0, 500, 255), Point(0, 500, 255), Point(0, 500, 255)};
  ls.all[0]->SetType(VIS_LIGHT_DIRECTED);
  ls.all[1]->SetEnabled(false);
  ls.all[2]->SetLightInfluenceBitMasks32(1, 2);  // reaches the world, not objects of mask 1
  const auto objects = ls.Pick(0, 10, 8);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0], ls.all[3]);
  // The mask is 1 as before, but light 2 shares that bit only on its world side.
  const auto world = ls.Pick(0, 10, 8, 1, true);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[0], ls.all[2]) << "equal weights keep the lights' order";
  EXPECT_EQ(world[1], ls.all[3]);
}

}  // namespace
