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

}  // namespace
