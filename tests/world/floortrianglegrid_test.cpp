// The floor grid's cell of a coordinate: in range as filed, anything beyond
// the grid (however far, or no number) its edge cell.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "world/floortrianglegrid.h"

namespace {

TEST(FloorTriangleGridCell, CoordinatesFarOutsideLieInTheEdgeCells) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float coordinate;
    int cell;
  } cases[] = {{0.0f, 128},    {127.9f, 128},   {128.0f, 129},     {-1.0f, 127},   {-16384.0f, 0},
               {-16500.0f, 0}, {16383.0f, 255}, {16500.0f, 256},   {1.8e25f, 256}, {-1e30f, 0},
               {inf, 256},     {-inf, 0},       {std::nanf(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(FloorTriangleGrid::CellIndex(c.coordinate), c.cell) << c.coordinate;
}

}  // namespace
