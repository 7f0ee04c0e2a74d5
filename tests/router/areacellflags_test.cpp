// An area's cell flags: a held or missed cell answers like the outline for
// every point in it, also next to its edges, for concave outlines and at the
// border of the grid.
#include <gtest/gtest.h>

#include "baselib/core/gamerandom.h"
#include "router/areacellflags.h"
#include "router/convexpolygon.h"
#include "router/ecollisionvobject.h"
#include "router/eroutergrid.h"
#include "tests/router/routerfixture.h"

namespace {

// Maps a draw of 0 to from and one of 32767 to to, linearly between, so a test reads its ranges as
// plain coordinates.
float Spread(float from, float to) { return from + (to - from) * static_cast<float>(GameRand()) / 32767.0f; }

// Keeps the corners in the order given; the last one joins back to the first, so a list never
// repeats its first corner.
ConvexPolygon Outline(std::initializer_list<VisVector_cl> corners) {
  ConvexPolygon outline;
  for (const VisVector_cl& c : corners) outline.AddCorner(c);
  return outline;
}

// Checks the flags in one direction only: a cell that claims to be inside or outside must agree
// with the outline at every sampled point, while a border cell claims nothing. In the concave L,
// the point (600, 600) lies within the bounds but in the notch, so a test by bounds alone would
// fail there.
TEST(AreaCellFlags, HeldAndMissedCellsAnswerLikeTheOutlineEverywhereInThem) {
  const RouterCellMap map;
  struct Case {
    const char* name;
    ConvexPolygon outline;
  };
  const Case cases[] = {
      {"square on cell edges", Outline({{0, 0, 0}, {640, 0, 0}, {640, 640, 0}, {0, 640, 0}})},
      {"tilted", Outline({{-700, -300, 0}, {500, -900, 0}, {1300, 600, 0}, {-200, 1000, 0}})},
      {"concave L", Outline({{0, 0, 0}, {900, 0, 0}, {900, 300, 0}, {300, 300, 0}, {300, 900, 0}, {0, 900, 0}})},
      {"smaller than a cell", Outline({{10, 10, 0}, {40, 10, 0}, {25, 50, 0}})},
      {"at the grid's border", Outline({{-17000, -17000, 0}, {-15000, -17000, 0}, {-15000, -15000, 0}})},
  };
  // A fixed seed repeats the same points on each run, so a failure that prints its coordinates can
  // be met again.
  GameSRand(5);
  for (const Case& c : cases) {
    VisVector_cl min, max;
    ASSERT_TRUE(c.outline.GetBounds(min, max));
    AreaCellFlags flags;
    // The flags cover only the cells from the lower to the upper bound. The points below go up to
    // 70 past those bounds, so At is also asked beyond the cells that were built.
    flags.Build(c.outline, map, map.CellX(min.x), map.CellY(min.y), map.CellX(max.x), map.CellY(max.y));
    int decided = 0;
    for (int i = 0; i < 20000; ++i) {
      // Points over the bounds and a cell beyond, many of them near edges.
      VisVector_cl p(Spread(min.x - 70, max.x + 70), Spread(min.y - 70, max.y + 70), 0);
      // Every second point is moved close to an edge: a random corner k, a share t of the way to
      // the next corner, then up to 3 to either side. On the square's first edge, t = 0.5 gives
      // (320, 0) before the shift. The modulo closes the ring after the last corner.
      if (i % 2 == 0) {
        const int k = GameRand() % c.outline.GetCornerCount();
        const VisVector_cl& a = c.outline.GetCorner(k);
        const VisVector_cl& b = c.outline.GetCorner((k + 1) % c.outline.GetCornerCount());
        const float t = Spread(0, 1);
        p = a + (b - a) * t + VisVector_cl(Spread(-3, 3), Spread(-3, 3), 0);
      }
      const uint8_t flag = flags.At(p.x, p.y);
      // A border cell is cut by the outline or left undecided, so neither answer could be held
      // against it.
      if (flag == AreaCellFlags::kBorder) continue;
      ++decided;
      ASSERT_EQ(flag == AreaCellFlags::kInside, c.outline.IsInside(p)) << c.name << " at " << p.x << " " << p.y;
    }
    // Without this, a Build that marked each cell as border would pass the loop without a single
    // comparison.
    EXPECT_GT(decided, 1000) << c.name;
  }
}

TEST(AreaCellFlags, UnbuiltFlagsLeaveEveryPointToTheOutline) {
  AreaCellFlags flags;
  EXPECT_EQ(flags.At(0, 0), AreaCellFlags::kBorder);
}

class AreaCellFlagsTest : public RouterTest {};

// Asks through the shape that the router filed, whose flags are built, so ContainsPoint is
// compared with the plain outline and height test.
TEST_F(AreaCellFlagsTest, AFiledAreaAnswersPointTestsAsItsOutlineDoes) {
  FakeActor* lake = AddObject(MakeArea({VisVector_cl(-1000, -600, 0), VisVector_cl(1200, -800, 0),
                                        VisVector_cl(900, 1100, 0), VisVector_cl(-300, 400, 0)},
                                       100.0f, WaterTerrain()));
  ECollisionObject* shape = Router().GetEnvironment().FindShapes(Act(lake))->shapes[0];
  ECollisionVObject* area = shape->AsArea();
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(area->GetCellFlags().IsBuilt());
  GameSRand(9);
  for (int i = 0; i < 20000; ++i) {
    // The area starts at height 0 and is 100 high, and water adds 300, so its range is 0 to 400.
    // The heights drawn pass it by 50 at both ends.
    const VisVector_cl p(Spread(-1100, 1300), Spread(-900, 1200), Spread(-50, 450));
    const bool inZ = p.z >= shape->GetMin().z && p.z <= shape->GetMax().z;
    ASSERT_EQ(shape->ContainsPoint(p), inZ && shape->GetOutline().IsInside(p)) << p.x << " " << p.y << " " << p.z;
  }
}

// A rectangle's question answers as its cells asked one by one, for
// rectangles within the area's cells, across their edges and beyond them.
TEST_F(AreaCellFlagsTest, ARectangleIsFiledInWhenOneOfItsCellsIs) {
  FakeActor* lake = AddObject(MakeArea({VisVector_cl(-1000, -600, 0), VisVector_cl(1200, -800, 0),
                                        VisVector_cl(900, 1100, 0), VisVector_cl(-300, 400, 0)},
                                       100.0f, WaterTerrain()));
  const AreaCellFlags& flags = Router().GetEnvironment().FindShapes(Act(lake))->shapes[0]->AsArea()->GetCellFlags();
  ASSERT_TRUE(flags.IsBuilt());
  GameSRand(23);
  int filed[2] = {};
  for (int i = 0; i < 3000; ++i) {
    // Starts up to four cells before the first and after the last cell of the area: the modulus X1
    // - X0 + 9 yields X0 - 4 to X1 + 4.
    const int x0 = flags.GetX0() - 4 + GameRand() % (flags.GetX1() - flags.GetX0() + 9);
    const int y0 = flags.GetY0() - 4 + GameRand() % (flags.GetY1() - flags.GetY0() + 9);
    // The far end lies from one cell before the start to four after it. An end before the start is
    // an empty rectangle, for which any stays false and the flags must say false too.
    const int x1 = x0 + GameRand() % 6 - 1, y1 = y0 + GameRand() % 6 - 1;
    bool any = false;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) any = any || flags.IsFiledIn(x, y);
    ASSERT_EQ(flags.IsFiledInAny(x0, y0, x1, y1), any) << x0 << " " << y0 << " " << x1 << " " << y1;
    ++filed[any ? 1 : 0];
  }
  // Both answers have to come up often, or a constant result could pass.
  EXPECT_GT(filed[0], 300);
  EXPECT_GT(filed[1], 300);
  // Unbuilt flags have nothing filed, however large the rectangle.
  EXPECT_FALSE(AreaCellFlags().IsFiledInAny(-10, -10, 600, 600));
}

}  // namespace
