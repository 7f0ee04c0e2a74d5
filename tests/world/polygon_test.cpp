/*
 * Checks how a polygon stores its corners, how it tells its winding from the signed area, and how
 * it is cut into triangles. The winding cases go through one helper that builds the polygon at a
 * fixed height, so only x and y decide. Triangles come back as a flat list, three points each, and
 * their own signed area shows that they are counter-clockwise whatever the winding of the input.
 */
#include "world/polygon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Point {
  float x, y;
};

int Winding(const std::vector<Point>& points) {
  Polygon polygon;
  for (const Point& p : points) polygon.AddVertex(p.x, p.y, 7.0f);
  return polygon.IsCounterClockwise();
}

TEST(Polygon, IsCounterClockwiseBySignedArea) {
  struct Case {
    const char* what;
    std::vector<Point> points;
    int expected;
  } cases[] = {
      {"square, counter-clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1},
      {"square, clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0},
      {"triangle away from the origin", {{100, 100}, {120, 100}, {110, 130}}, 1},
      {"the closing edge decides", {{0, 0}, {10, 0}, {10, 10}}, 1},
      {"concave, counter-clockwise", {{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}, 1},
      {"degenerate line", {{0, 0}, {5, 5}, {10, 10}}, 0},
      {"one vertex", {{3, 4}}, 0},
      {"no vertex", {}, 0},
  };
  // Zero area counts as not counter-clockwise, so a line, a single vertex and an empty polygon
  // give 0 just as a clockwise square does.
  for (const Case& c : cases) EXPECT_EQ(Winding(c.points), c.expected) << c.what;
}

TEST(Polygon, KeepsItsVerticesInOrder) {
  Polygon polygon;
  polygon.AddVertex(1, 2, 3);
  polygon.AddVertex(4, 5, 6);
  ASSERT_EQ(polygon.GetVertexCount(), 2);
  EXPECT_EQ(polygon.GetVertices().GetHead()->value->x, 1.0f);
  EXPECT_EQ(polygon.GetVertices().GetTail()->value->z, 6.0f);
}

// Twice the signed area of a triangle in x-y.
float Area2(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  // Positive for a counter-clockwise triangle: (0,0), (10,0), (10,10) gives 10 * 10 - 0 * 10 =
  // 100, an area of 50.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(Polygon, IsCutIntoCounterClockwiseTriangles) {
  Polygon square;
  for (const auto& p : {VisVector_cl(0, 0, 0), VisVector_cl(10, 0, 0), VisVector_cl(10, 10, 0), VisVector_cl(0, 10, 0)})
    square.AddVertex(p.x, p.y, p.z);
  growarray<VisVector_cl> triangles;
  EXPECT_TRUE(Triangulate(square, triangles));
  // A simple polygon with n corners gives n - 2 triangles: two for the square, so six points.
  EXPECT_EQ(triangles.GetCount(), 6);

  Polygon clockwise;
  for (const auto& p : {VisVector_cl(0, 0, 0), VisVector_cl(0, 10, 0), VisVector_cl(10, 10, 0), VisVector_cl(10, 0, 0)})
    clockwise.AddVertex(p.x, p.y, p.z);
  growarray<VisVector_cl> cw;
  EXPECT_TRUE(Triangulate(clockwise, cw));
  ASSERT_EQ(cw.GetCount(), 6);
  for (int t = 0; t < 2; ++t) EXPECT_GT(Area2(cw[t * 3], cw[t * 3 + 1], cw[t * 3 + 2]), 0.0f);

  // An L shape: four triangles covering its area of 300.
  Polygon ell;
  for (const auto& p : {VisVector_cl(0, 0, 0), VisVector_cl(20, 0, 0), VisVector_cl(20, 10, 0), VisVector_cl(10, 10, 0),
                        VisVector_cl(10, 20, 0), VisVector_cl(0, 20, 0)})
    ell.AddVertex(p.x, p.y, p.z);
  growarray<VisVector_cl> parts;
  EXPECT_TRUE(Triangulate(ell, parts));
  ASSERT_EQ(parts.GetCount(), 12);
  float area = 0.0f;
  for (int t = 0; t < 4; ++t) {
    const float a2 = Area2(parts[t * 3], parts[t * 3 + 1], parts[t * 3 + 2]);
    // Zero is allowed because the corners (20,0), (10,10) and (0,20) lie on one line.
    EXPECT_GE(a2, 0.0f);
    area += a2 / 2.0f;
  }
  EXPECT_FLOAT_EQ(area, 300.0f);

  Polygon line;
  line.AddVertex(0, 0, 0);
  line.AddVertex(1, 0, 0);
  growarray<VisVector_cl> none;
  EXPECT_FALSE(Triangulate(line, none));
  EXPECT_EQ(none.GetCount(), 0);
}

}  // namespace
