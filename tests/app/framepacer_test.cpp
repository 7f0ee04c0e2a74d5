// The main loop's steps, frames and waits, on a simulated clock.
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
    now += first ? stepCost : frameCost;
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
    ++looks;
    now += 1e-6;
    return now;
  }
  void Sleep(double seconds) override {
    ++sleeps;
    slept += seconds;
    now += seconds;
  }
  void WaitForInput(double seconds) override {
    ++inputWaits;
    slept += seconds;
    now += seconds;
  }
  double GetFrameInterval() override { return interval; }
  bool WasFrameDrawn() override { return drawn; }
  void SetFrameShare(float share) override { frameShare = share; }

  struct FrameRecord {
    double time;
    bool first;
  };
  // Runs passes for the seconds of simulated time.
  void RunFor(FramePacer& pacer, double seconds) {
    const double end = now + seconds;
    while (now < end) ASSERT_TRUE(pacer.Pass());
  }
  int Count(bool first) const {
    int n = 0;
    for (const FrameRecord& f : frames) n += f.first == first ? 1 : 0;
    return n;
  }

  std::vector<FrameRecord> frames;
  double now = 100.0;
  double frameCost = 0.004;
  double stepCost = 0.004;
  double interval = 1.0 / 60.0;
  bool drawn = true;
  bool running = true;
  float speed = 1.0f;
  float ticks = 20.0f;
  double timeScale = 1.0;
  int extraSteps = 0;
  int sleeps = 0;
  int inputWaits = 0;
  long looks = 0;
  double slept = 0.0;
  int quitAtFrame = -1;
  float frameShare = -1.0f;
};

TEST(FramePacerTest, StepsKeepTheirClockWhileFramesFollowTheDisplay) {
  struct Case {
    double stepCost, frameCost, interval;
    int framesPerSecond;  // every frame, steps included
  } cases[] = {
      {0.004, 0.004, 1.0 / 60.0, 60},  // cheap frames: the display's rate
      {0.030, 0.020, 1.0 / 60.0, 40},  // a step's frame of 30 ms and one of 20 ms fill the step
      {0.030, 0.012, 1.0 / 60.0, 40},  // a third frame would end after the next step
      {0.004, 0.004, 1.0 / 144.0, 144},
      {0.030, 0.030, 1.0 / 60.0, 20},  // no frame fits between: the steps keep their time
  };
  for (const Case& c : cases) {
    SimulatedHost host;
    host.stepCost = c.stepCost;
    host.frameCost = c.frameCost;
    host.interval = c.interval;
    FramePacer pacer(host);
    host.RunFor(pacer, 0.5);
    host.frames.clear();
    host.RunFor(pacer, 10.0);
    EXPECT_NEAR(host.Count(true), 200, 1) << c.frameCost;
    EXPECT_NEAR(static_cast<double>(host.frames.size()) / 10.0, c.framesPerSecond, c.framesPerSecond * 0.06)
        << c.frameCost;
    // The steps lie one step's length apart (as late as a frame under way makes them).
    double previous = -1.0;
    for (const auto& f : host.frames) {
      if (!f.first) continue;
      if (previous >= 0.0) {
        EXPECT_NEAR(f.time - previous, 0.05, 0.0011);
      }
      previous = f.time;
    }
    EXPECT_EQ(host.extraSteps, 0);
  }
}

TEST(FramePacerTest, StepsKeepTheirAverageRateWhenFramesMakeThemLate) {
  SimulatedHost host;
  host.frameCost = 0.013;  // frames end at odd times past the step's
  host.interval = 1.0 / 60.0;
  FramePacer pacer(host);
  host.RunFor(pacer, 20.0);
  EXPECT_NEAR(host.Count(true), 400, 2);
}

TEST(FramePacerTest, WithoutADisplayOneFrameFollowsEachStepAndTheLoopSleeps) {
  SimulatedHost host;
  host.interval = 0.0;
  FramePacer pacer(host);
  host.RunFor(pacer, 5.0);
  EXPECT_EQ(host.Count(false), 0);
  EXPECT_NEAR(host.Count(true), 100, 1);
  EXPECT_GT(host.slept, 4.5);
}

TEST(FramePacerTest, TheFrameShareIsTheFrameGapAsAShareOfTheStep) {
  SimulatedHost host;
  host.interval = 1.0 / 50.0;  // 20 ms between frames of a 50 ms step
  FramePacer pacer(host);
  host.RunFor(pacer, 1.0);
  EXPECT_NEAR(host.frameShare, 0.4f, 0.02f);
  // Frames longer than the step share a whole step each.
  host.stepCost = host.frameCost = 0.08;
  host.RunFor(pacer, 1.0);
  EXPECT_FLOAT_EQ(host.frameShare, 1.0f);
}

TEST(FramePacerTest, SlowFramesRunExtraStepsAtHighSpeed) {
  SimulatedHost host;
  host.stepCost = host.frameCost = 0.03;
  host.speed = 3.0f;  // step 1/60 s, shorter than a frame
  FramePacer pacer(host);
  ASSERT_TRUE(pacer.Pass());
  EXPECT_EQ(host.extraSteps, 2);
  // Three steps per unscaled step keep the game's pace: no frame between them.
  host.RunFor(pacer, 10.0);
  EXPECT_NEAR(host.Count(true) + host.extraSteps, 600, 6);
}

TEST(FramePacerTest, AnIdleLoopWaitsForInputInsteadOfDrawing) {
  for (const bool running : {false, true}) {
    SimulatedHost host;
    host.running = running;
    host.speed = running ? 0.001f : 1.0f;  // no game, or a paused one
    host.drawn = false;
    FramePacer pacer(host);
    host.RunFor(pacer, 10.0);
    // One pass per step's time, each a first frame, the rest of the time waiting for input.
    EXPECT_NEAR(static_cast<double>(host.frames.size()), 200, 2) << running;
    EXPECT_EQ(host.Count(false), 0);
    EXPECT_EQ(host.inputWaits, static_cast<int>(host.frames.size()));
    EXPECT_GT(host.slept, 9.0);
    // No spinning: a few looks at the clock per pass.
    EXPECT_LT(host.looks, 5 * static_cast<long>(host.frames.size()));
  }
}

TEST(FramePacerTest, WithoutARunningGameChangingPicturesFollowTheDisplay) {
  SimulatedHost host;
  host.running = false;
  FramePacer pacer(host);
  host.RunFor(pacer, 10.0);
  EXPECT_NEAR(static_cast<double>(host.frames.size()), 600, 6);
  EXPECT_EQ(host.inputWaits, 0);
  for (size_t k = 1; k < host.frames.size(); ++k) EXPECT_TRUE(host.frames[k].first);
}

TEST(FramePacerTest, AGameThatStartsStepsAtOnceAndAPauseStopsTheSteps) {
  SimulatedHost host;
  host.running = false;
  FramePacer pacer(host);
  host.RunFor(pacer, 1.0);
  host.running = true;
  host.frames.clear();
  ASSERT_TRUE(pacer.Pass());
  EXPECT_TRUE(host.frames[0].first);
  host.RunFor(pacer, 1.0);
  EXPECT_NEAR(host.Count(true), 21, 1);
  host.speed = 0.001f;
  host.drawn = false;
  const int between = host.Count(false);
  host.RunFor(pacer, 1.0);
  // Paused: one update a step's time, none between, waiting for input.
  EXPECT_EQ(host.Count(false), between);
  EXPECT_NEAR(host.inputWaits, 20, 1);
}

TEST(FramePacerTest, QuitEndsThePassWithoutWaiting) {
  for (const bool running : {true, false}) {
    SimulatedHost host;
    host.running = running;
    FramePacer pacer(host);
    host.RunFor(pacer, 1.0);
    host.quitAtFrame = static_cast<int>(host.frames.size()) + 2;
    ASSERT_TRUE(pacer.Pass());
    const int sleeps = host.sleeps;
    EXPECT_FALSE(pacer.Pass());
    EXPECT_EQ(host.sleeps, sleeps) << running;
    EXPECT_EQ(host.inputWaits, 0);
  }
}

TEST(FramePacerTest, WaitUntilSleepsAndReturnsAtOnceForAPassedTime) {
  SimulatedHost host;
  FramePacer pacer(host);
  const double before = host.now;
  pacer.WaitUntil(before - 1.0);
  EXPECT_EQ(host.sleeps, 0);
  pacer.WaitUntil(host.now + 0.02);
  EXPECT_EQ(host.sleeps, 1);
  EXPECT_LT(host.looks, 5);
}

}  // namespace
