/*
 * Checks how the visibility of the stars follows the zenith colour, and the shape of the star
 * field itself. One test bounds the result for a table of sky colours from noon to black; the
 * other walks the shared field and counts where its stars lie.
 */
#include "engine/render/visstarfield.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(StarFieldTest, TheStarsShowOnlyOnceTheZenithIsDark) {
  struct Case {
    const char* when;
    VColorRef zenith;
    float least, most;
  };
  const Case cases[] = {
      {"noon", VColorRef(58, 118, 214, 255), 0.0f, 0.0f},
      {"dawn", VColorRef(64, 84, 150, 255), 0.0f, 0.0f},
      {"sunset", VColorRef(56, 76, 148, 255), 0.0f, 0.0f},
      {"late dusk", VColorRef(28, 32, 78, 255), 0.5f, 0.95f},
      {"night", VColorRef(6, 8, 22, 255), 1.0f, 1.0f},
      {"black", VColorRef(0, 0, 0, 255), 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const float v = VisStarVisibility(c.zenith);
    EXPECT_GE(v, c.least) << c.when;
    EXPECT_LE(v, c.most) << c.when;
  }
}

TEST(StarFieldTest, TheFieldIsFixedAndSpreadOverTheSkyAboveTheHorizon) {
  const std::vector<VisStar_t>& stars = VisGetStarField();
  ASSERT_GE(stars.size(), 200u);
  EXPECT_EQ(&stars, &VisGetStarField()) << "one field for every frame";
  int quadrant[4] = {0, 0, 0, 0};
  int high = 0;
  for (const VisStar_t& s : stars) {
    EXPECT_NEAR(s.direction.GetLength(), 1.0f, 1e-4f);
    EXPECT_GE(s.direction.z, 0.08f) << "clear of the horizon";
    EXPECT_GT(s.brightness, 0.0f);
    EXPECT_LE(s.brightness, 1.0f);
    // Adds 1 for x >= 0 and 2 for y >= 0: a star at x = -0.3, y = 0.4 counts in quadrant 2.
    ++quadrant[(s.direction.x >= 0 ? 1 : 0) + (s.direction.y >= 0 ? 2 : 0)];
    if (s.direction.z > 0.7f) ++high;
  }
  // An even spread gives each quadrant a quarter of the stars; half of that is the floor.
  for (int q = 0; q < 4; ++q) EXPECT_GT(quadrant[q], int(stars.size()) / 8) << "quadrant " << q;
  EXPECT_GT(high, int(stars.size()) / 5) << "stars overhead too";
}
