// Frames per step and the waits of the main loop, on a simulated clock.
#include "app/framepacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A clock that moves by the frames' cost, by sleeping, and a little on each look.
class SimulatedHost : public FramePacer::Host {
 public:
  bool Frame(bool first) override {
    frames.push_back({now, first});
    now += frameCost;
    if (quitAtFrame >= 0 && static_cast<int>(frames.size()) == quitAtFrame) return false;
    return true;
  }
  bool IsSimulationRunning() override { return running; }
  double GetStepLength() override { return 1.0 / ticks / speed / timeScale; }
  double GetTimeScale() override { return timeScale; }
  void RunFixedStep() override { ++extraSteps; }
  float GetGameSpeed() override { return speed; }
  float GetTicksPerSecond() override { return ticks; }
  double Now() override {
    now += 1e-6;
    return now;
  }
  void Sleep(double seconds) override {
    ++sleeps;
    now += seconds;
  }
  void SetFrameShare(float share) override { frameShare = share; }

  struct FrameRecord {
    double time;
    bool first;
  };
  std::vector<FrameRecord> frames;
  double now = 100.0;
  double frameCost = 0.012;
  bool running = true;
  float speed = 1.0f;
  float ticks = 20.0f;
  double timeScale = 1.0;
  int extraSteps = 0;
  int sleeps = 0;
  int quitAtFrame = -1;
  float frameShare = 0.5f;
};

TEST(FramePacerTest, FramesPerStepTable) {
  struct Case {
    double s;
    int previous;
    double step;
    float speed;
    int expected;
  } cases[] = {
      {0.012, 3, 0.05, 1.0f, 4},     // 0.0125 still fits, 0.01 for five does not
      {0.012, 2, 0.05, 1.0f, 3},     // four judged with the margin: 0.0144 > 0.0125
      {0.012, 4, 0.05, 1.0f, 4},
      {0.051, 2, 0.05, 1.0f, 0},     // longer than a step
      {0.05, 2, 0.05, 1.0f, 1},      // exactly one step fits
      {0.011, 2, 0.05, 1.0f, 3},     // four would fit without margin, not with it
      {0.0001, 9, 0.05, 1.0f, 10},   // capped at ten
      {0.03, 2, 0.05, 0.005f, 1},    // paused
      {0.02, 1, 0.05 / 3.0, 3.0f, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComputeFramesPerStep(c.s, c.previous, c.step, c.speed), c.expected)
        << "s " << c.s << " previous " << c.previous << " step " << c.step;
}

TEST(FramePacerTest, FramesAreSpreadEvenlyOverTheStep) {
  SimulatedHost host;
  FramePacer pacer(host);
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(pacer.Pass());
  EXPECT_EQ(pacer.GetFramesPerStep(), 4);
  EXPECT_NEAR(pacer.GetSmoothedFrameTime(), 0.012, 0.0005);
  EXPECT_FLOAT_EQ(host.frameShare, 0.25f);
  // The last step: frames at 0, 12.5, 25 and 37.5 ms after its start, the next step at 50 ms.
  host.frames.clear();
  ASSERT_TRUE(pacer.Pass());
  ASSERT_TRUE(pacer.Pass());
  ASSERT_EQ(host.frames.size(), 8u);
  const double start = host.frames[0].time;
  const double expected[] = {0.0, 0.0125, 0.025, 0.0375, 0.05};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(host.frames[k].time - start, expected[k], 0.0001) << k;
    EXPECT_EQ(host.frames[k].first, k % 4 == 0) << k;
  }
  // The waits sleep most of the time instead of spinning.
  EXPECT_GT(host.sleeps, 0);
}

TEST(FramePacerTest, FromTheStartingCountTheFramesPerStepClimbToThreeThenFour) {
  SimulatedHost host;
  host.frameCost = 0.012;
  FramePacer pacer(host);
  ASSERT_TRUE(pacer.Pass());
  // The first sample moves the start value 0.025 by 1 - 0.95^5 of the way
  // (the pass interval is capped at 0.5 s): two frames still fit, three do not.
  const double first = 0.025 + (1.0 - std::pow(0.95, 5.0)) * (0.012 - 0.025);
  EXPECT_NEAR(pacer.GetSmoothedFrameTime(), first, 0.0002);
  EXPECT_EQ(pacer.GetFramesPerStep(), 2);
  // From the starting count 2 the count gives 3 first: four frames are judged
  // with the margin (0.0144 > 0.0125); from 3 on it reaches 4.
  std::vector<int> counts = {pacer.GetFramesPerStep()};
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(pacer.Pass());
    if (pacer.GetFramesPerStep() != counts.back()) counts.push_back(pacer.GetFramesPerStep());
  }
  EXPECT_EQ(counts, (std::vector<int>{2, 3, 4}));
}

TEST(FramePacerTest, SlowFramesRunExtraStepsAtHighSpeed) {
  SimulatedHost host;
  host.frameCost = 0.03;
  host.speed = 3.0f;  // step 1/60 s, shorter than a frame
  FramePacer pacer(host);
  ASSERT_TRUE(pacer.Pass());
  EXPECT_EQ(pacer.GetFramesPerStep(), 0);
  EXPECT_EQ(host.extraSteps, 2);
  EXPECT_FLOAT_EQ(host.frameShare, 1.0f);
  // The pass ends no earlier than one unscaled step after its start.
  EXPECT_GE(host.now - host.frames[0].time, 0.05);
}

TEST(FramePacerTest, WithoutARunningGameOrWhilePausedFramesFollowBackToBack) {
  for (const bool running : {false, true}) {
    SimulatedHost host;
    host.running = running;
    host.speed = running ? 0.0f : 1.0f;
    FramePacer pacer(host);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(pacer.Pass());
    ASSERT_EQ(host.frames.size(), 5u);
    for (size_t k = 1; k < host.frames.size(); ++k) {
      EXPECT_TRUE(host.frames[k].first);
      EXPECT_NEAR(host.frames[k].time - host.frames[k - 1].time, host.frameCost, 1e-4);
    }
    EXPECT_EQ(host.sleeps, 0);
    EXPECT_FLOAT_EQ(host.frameShare, 0.5f);
  }
}

TEST(FramePacerTest, QuitDuringTheSecondFrameEndsThePassWithoutWaiting) {
  SimulatedHost host;
  FramePacer pacer(host);
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(pacer.Pass());
  ASSERT_EQ(pacer.GetFramesPerStep(), 4);
  host.quitAtFrame = static_cast<int>(host.frames.size()) + 2;
  EXPECT_FALSE(pacer.Pass());
  // No wait after the frame that asked to end.
  EXPECT_NEAR(host.now, host.frames.back().time + host.frameCost, 1e-5);
}

TEST(FramePacerTest, WaitUntilReturnsAtOnceForAPassedTime) {
  SimulatedHost host;
  FramePacer pacer(host);
  const double before = host.now;
  pacer.WaitUntil(before - 1.0);
  EXPECT_EQ(host.sleeps, 0);
  pacer.WaitUntil(host.now + 0.02);
  EXPECT_EQ(host.sleeps, 1);
}

}  // namespace
