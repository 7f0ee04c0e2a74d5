// Alone: the shape id counter starts with the process.
#include <gtest/gtest.h>

#include "router/ecollisionbox.h"

namespace {

TEST(ShapeIds, TheFirstShapeOfARunHasId1) {
  const VisMatrix3x3_cl identity;
  ECollisionBox first(VisVector_cl(1, 1, 1), VisVector_cl(), identity, VisVector_cl(), identity, nullptr, false);
  ECollisionBox second(VisVector_cl(1, 1, 1), VisVector_cl(), identity, VisVector_cl(), identity, nullptr, false);
  EXPECT_EQ(first.GetId(), 1);
  EXPECT_EQ(second.GetId(), 2);
}

}  // namespace
