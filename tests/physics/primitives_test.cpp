#include "physics/phprimitives.h"

#include <gtest/gtest.h>

TEST(Primitives, Placeholder) { EXPECT_TRUE(NearlyEqual(1.0f, 1.00009f)); }
