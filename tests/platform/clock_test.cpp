/*
 * Checks the process clock with a manual time source, which a test moves by hand, and with the
 * real monotonic clock.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

class ClockTest : public ::testing::Test {
 protected:
  // Takes out any source a test installed, as it lives on that test's stack.
  void TearDown() override { platform::SetTimeSource(nullptr); }
};

TEST_F(ClockTest, ManualSourceReplacesTheMonotonicClock) {
  platform::ManualTimeSource source(5 * platform::kClockFrequency);
  EXPECT_EQ(platform::SetTimeSource(&source), nullptr);
  EXPECT_EQ(platform::ClockTicks(), 5 * platform::kClockFrequency);
  EXPECT_DOUBLE_EQ(platform::ClockSeconds(), 5.0);

  // A tick is a nanosecond: 250000000 ticks are 0.25 s, so 5 s become 5250 ms, and 0.75 s more
  // make 6.
  source.Advance(250000000);
  EXPECT_EQ(platform::ClockMilliseconds(), 5250);
  source.AdvanceSeconds(0.75);
  EXPECT_DOUBLE_EQ(platform::ClockSeconds(), 6.0);
  source.Set(0);
  EXPECT_EQ(platform::ClockTicks(), 0);

  // The real clock is still there underneath, and comes back when the source is removed.
  EXPECT_GT(platform::MonotonicTicks(), 0);
  EXPECT_EQ(platform::SetTimeSource(nullptr), &source);
  EXPECT_GT(platform::ClockTicks(), 0);
}

TEST_F(ClockTest, MonotonicClockNeverGoesBackAndSleepWaitsAtLeastItsTime) {
  EXPECT_EQ(platform::ClockFrequency(), platform::kClockFrequency);
  int64_t before = platform::ClockTicks();
  platform::SleepMilliseconds(20);
  int64_t after = platform::ClockTicks();
  // In ticks: 20 x 1000000000 / 1000 = 20000000.
  EXPECT_GE(after - before, 20 * platform::kClockFrequency / 1000);
  // Zero and negative sleeps return at once.
  platform::SleepMilliseconds(0);
  platform::SleepMilliseconds(-5);
  EXPECT_GE(platform::ClockTicks(), after);
}

}  // namespace
