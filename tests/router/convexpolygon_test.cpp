/*
 * Checks the polygon's geometry on small outlines whose results can be worked out by hand, then
 * its saved form. Most tests start from the same square of side 10 and compare areas, distances,
 * edges and moved corners with fixed numbers. The last two send a polygon through an archive file:
 * one reads back what was written, the other writes the counts by hand so that they disagree or
 * promise too much. A refused read has to return false, name the count on the console and leave
 * the polygon as it was.
 */
#include "router/convexpolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/router/archivefile.h"
#include "tests/support/recordingconsole.h"

namespace {

// Counter-clockwise from the origin, so corner 2 is (10, 10) and edge 3 runs from (0, 10) back to
// the origin. The tests below rely on these indices.
ConvexPolygon Square() {
  const VisVector_cl corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  ConvexPolygon p;
  p.SetCorners(corners, 4);
  return p;
}

TEST(ConvexPolygon, SquareAreaInsideAndDistance) {
  const ConvexPolygon p = Square();
  EXPECT_FLOAT_EQ(p.GetArea(), 100.0f);
  EXPECT_TRUE(p.IsInside(VisVector_cl(5, 5, 0)));
  EXPECT_FALSE(p.IsInside(VisVector_cl(15, 5, 0)));
  EXPECT_FLOAT_EQ(p.GetDistance(VisVector_cl(15, 5, 0)), 5.0f);
  EXPECT_FLOAT_EQ(p.GetDistance(VisVector_cl(5, 5, 0)), 0.0f);
  EXPECT_FLOAT_EQ(p.GetDistance(VisVector_cl(13, 14, 0)), 5.0f);  // nearest: a corner
  // The height counts in the distance; the base-height form drops it.
  EXPECT_FLOAT_EQ(p.GetDistance(VisVector_cl(15, 5, 12)), 13.0f);
  // The point is 5 outside the edge x = 10 and 12 above the plane: the root of 25 + 144 is 13, and
  // without the height 5 remains.
  EXPECT_FLOAT_EQ(p.GetDistanceAtBaseHeight(VisVector_cl(15, 5, 12)), 5.0f);
  EXPECT_EQ(p.GetNearestCorner(VisVector_cl(9, 11, 0)), 2);
  EXPECT_EQ(p.GetNearestCorner(VisVector_cl(5, -1, 0)), 0);  // a tie: the lower index
  // Only crossing the ring counts. This segment leaves through x = 10, while the next one lies
  // wholly inside and so meets nothing.
  EXPECT_TRUE(p.IntersectsSegment(5, 5, 20, 5));
  EXPECT_FALSE(p.IntersectsSegment(2, 2, 8, 8));
}

TEST(ConvexPolygon, OffsetCornersAndGrowth) {
  ConvexPolygon p = Square();
  // The mitre point: both edges at the corner move out by 1 and meet again at (11, 11), which is
  // farther than 1 from the old corner.
  VisVector_cl c = p.GetOffsetCorner(2, 1.0f, false);
  EXPECT_NEAR(c.x, 11.0f, 1e-5f);
  EXPECT_NEAR(c.y, 11.0f, 1e-5f);
  // The limit caps the margin of this one corner, so a margin of 1 is cut to 0.5 and the mitre
  // point becomes (10.5, 10.5).
  p.SetCornerLimit(2, 0.5f);
  c = p.GetOffsetCorner(2, 1.0f, true);
  EXPECT_NEAR(c.x, 10.5f, 1e-5f);
  EXPECT_NEAR(c.y, 10.5f, 1e-5f);
  EXPECT_NEAR(p.GetOffsetCorner(2, 1.0f, false).x, 11.0f, 1e-5f);  // the limit only when asked
  // Grow moves each corner by the margin itself, here 1 along the diagonal, which is 0.7071 in x
  // and in y. It therefore falls short of the offset corner at 11.
  p.Grow(1.0f, false);
  EXPECT_NEAR(p.GetCorner(2).x, 10.7071f, 1e-3f);  // along the bisector, not to the mitre point
  EXPECT_NEAR(p.GetCorner(2).y, 10.7071f, 1e-3f);
  EXPECT_NEAR(p.GetCorner(0).x, -0.7071f, 1e-3f);
  EXPECT_FLOAT_EQ(p.GetCornerLimit(2), 0.5f);  // the limits stay
  // A clockwise ring grows outward too.
  const VisVector_cl clockwise[] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  // Corner 2 is (10, 10) in this order as well, so the same numbers are expected; a direction
  // taken from the winding alone would shrink the ring.
  ConvexPolygon q;
  q.SetCorners(clockwise, 4);
  q.Grow(1.0f, false);
  EXPECT_NEAR(q.GetCorner(2).x, 10.7071f, 1e-3f);
  EXPECT_NEAR(q.GetCorner(2).y, 10.7071f, 1e-3f);
}

TEST(ConvexPolygon, StraightAndOppositeCorners) {
  // A straight corner: moved by the margin along the edge normal.
  const VisVector_cl line[] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  ConvexPolygon p;
  p.SetCorners(line, 5);
  // Corner 1 lies on the straight bottom side, where the two edges have the same normal. Outward
  // is -y, so a margin of 2 leads to (5, -2).
  const VisVector_cl c = p.GetOffsetCorner(1, 2.0f, false);
  EXPECT_NEAR(c.x, 5.0f, 1e-5f);
  EXPECT_NEAR(c.y, -2.0f, 1e-5f);
  // Two corners whose edges run in opposite directions grow along the normal.
  const VisVector_cl flat[] = {{0, 0, 0}, {10, 0, 0}};
  ConvexPolygon q;
  // The edges run 10 forth and 10 back, so their normals cancel out and there is no bisector to
  // scale. The result must stay finite.
  q.SetCorners(flat, 2);
  q.Grow(1.0f, false);
  EXPECT_TRUE(std::isfinite(q.GetCorner(0).x) && std::isfinite(q.GetCorner(0).y));
  // Either side of the line will do, hence the absolute value.
  EXPECT_NEAR(std::fabs(q.GetCorner(0).y), 1.0f, 1e-5f);
  EXPECT_NEAR(q.GetCorner(0).x, 0.0f, 1e-5f);
}

// The two distance forms differ without corners: the full one gives 1e30, so that an empty polygon
// is never the nearest, and the base-height one gives 0. A caller can't swap one for the other
// without a check of its own.
TEST(ConvexPolygon, EmptyPolygon) {
  ConvexPolygon p;
  EXPECT_FLOAT_EQ(p.GetDistance(VisVector_cl(1, 2, 3)), 1e30f);
  EXPECT_FLOAT_EQ(p.GetDistanceAtBaseHeight(VisVector_cl(1, 2, 3)), 0.0f);
  EXPECT_FALSE(p.IsInside(VisVector_cl(0, 0, 0)));
  EXPECT_EQ(p.GetNearestCorner(VisVector_cl()), -1);
  EXPECT_EQ(p.GetOffsetCorner(0, 1.0f, false), VisVector_cl());
  p.AddCorner(VisVector_cl(1, 1, 0));
  p.AddCorner(VisVector_cl(5, 1, 0));
  p.AddCorner(VisVector_cl(5, 4, 0));
  // A right triangle with legs 4 and 3. Area and closing edge have to be right after corners were
  // added one at a time.
  EXPECT_FLOAT_EQ(p.GetArea(), 6.0f);
  EXPECT_EQ(p.GetEdge(2), VisVector_cl(-4, -3, 0));  // the closing edge
}

TEST(ConvexPolygon, SavedFormRoundTrip) {
  ConvexPolygon p = Square();
  p.SetCornerLimit(1, 3.5f);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { p.SerializeTo(a); }));
  ConvexPolygon q;
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(q.SerializeFrom(a)); }));
  ASSERT_EQ(q.GetCornerCount(), 4);
  EXPECT_EQ(q.GetCorner(2), VisVector_cl(10, 10, 0));
  EXPECT_FLOAT_EQ(q.GetCornerLimit(1), 3.5f);
  // Area and edges are asked as well as the corners, since a read that restored the corners alone
  // would leave these wrong.
  EXPECT_FLOAT_EQ(q.GetArea(), 100.0f);
  EXPECT_EQ(q.GetEdge(3), VisVector_cl(0, -10, 0));
}

// The file holds the corner count, the corners, the limit count and the limits, in this order.
TEST(ConvexPolygon, DamagedCountsAreRefusedAndThePolygonKept) {
  struct Case {
    const char* name;
    int corners;
    int limits;
    const char* message;
  };
  const Case cases[] = {
      {"limits differ", 2, 3, "2 corners"},
      {"negative", -1, 0, "corner count -1"},
      {"too many", 100000, 100000, "corner count 100000"},
      {"beyond the file", 1000, 1000, "corner count 1000"},
  };
  for (const Case& c : cases) {
    ArchiveFile file;
    ASSERT_TRUE(file.Write([&](Archive& a) {
      a.Write(c.corners);
      // Corners follow only a count from 1 to 9. After the counts -1, 1000 and 100000 comes the
      // limit count at once, so the file is far shorter than the large counts promise.
      const int written = c.corners > 0 && c.corners < 10 ? c.corners : 0;
      for (int i = 0; i < written; ++i) a.Write(VisVector_cl(1, 2, 3));
      a.Write(c.limits);
      for (int i = 0; i < c.limits && i < 10; ++i) a.Write(1.0f);
    }));
    // Starts with four corners, so that a read which cleared or resized the polygon before
    // refusing would show.
    ConvexPolygon p = Square();
    RecordingConsole console;
    ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_FALSE(p.SerializeFrom(a)) << c.name; }));
    EXPECT_TRUE(console.Mentions(c.message)) << c.name << ": " << console.All();
    EXPECT_EQ(p.GetCornerCount(), 4) << c.name;
  }
}

}  // namespace
