// One log line per peer and burst: the first line of a peer is written, its like lines of the
// next five seconds are counted and the next line written says how many were left out.
#include <gtest/gtest.h>

#include <string>

#include "net/logburst.h"

namespace {

TEST(LogBurstTest, WritesTheFirstLineOfEachBurstAndCountsTheRest) {
  struct Step {
    const char* peer;
    double now;
    bool written;
    int left;
  };
  const Step steps[] = {
      {"10.0.0.1", 10.0, true, 0},  {"10.0.0.1", 10.1, false, 0}, {"10.0.0.1", 14.9, false, 0},
      {"10.0.0.2", 14.9, true, 0},  // another peer has a burst of its own
      {"10.0.0.1", 15.0, true, 2},  {"10.0.0.1", 15.5, false, 0}, {"10.0.0.1", 30.0, true, 1},
      {"10.0.0.1", 31.0, false, 0}, {"10.0.0.1", 2.0, true, 1},  // the clock went back
  };
  LogBurst burst;
  for (const Step& s : steps) {
    int left = -1;
    EXPECT_EQ(burst.Allow(s.peer, s.now, left), s.written) << s.peer << " at " << s.now;
    if (s.written) {
      EXPECT_EQ(left, s.left) << s.peer << " at " << s.now;
    }
  }
}

TEST(LogBurstTest, AMillionLinesOfOnePeerInThirtySecondsWriteSix) {
  LogBurst burst;
  int written = 0, leftOut = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    int left = 0;
    if (burst.Allow("127.0.0.1", i * 30.0 / 1'000'000, left)) ++written;
    leftOut += left;
  }
  EXPECT_EQ(written, 6);  // at 0, 5, 10, 15, 20 and 25 s
  // The first five bursts' counts are said; the last one's is held for its next line.
  EXPECT_GT(leftOut, 5 * 166'000);
  EXPECT_LT(leftOut, 5 * 167'000);
}

TEST(LogBurstTest, PeersBeyondTheMostShareOneCountAndEndedOnesAreForgotten) {
  LogBurst burst;
  int left = 0;
  for (size_t i = 0; i < LogBurst::kMaxPeers; ++i) EXPECT_TRUE(burst.Allow(std::to_string(i), 1.0, left));
  // Every peer is in its burst: the newcomers share one.
  EXPECT_TRUE(burst.Allow("new 1", 1.0, left));
  EXPECT_FALSE(burst.Allow("new 2", 1.0, left));
  EXPECT_FALSE(burst.Allow("new 3", 2.0, left));
  // Once the bursts have ended, a newcomer is counted apart again.
  EXPECT_TRUE(burst.Allow("new 4", 10.0, left));
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(burst.Allow("new 4", 11.0, left));
  EXPECT_TRUE(burst.Allow("new 5", 11.0, left));
}

TEST(LogBurstTest, TheLineSaysHowManyWereLeftOut) {
  EXPECT_EQ(LogBurst::LeftOut(0), "");
  EXPECT_EQ(LogBurst::LeftOut(1234), " (1234 like lines before it left out)");
}

}  // namespace
