// The multiplayer performance warning: warm-up, the four warnings, one
// warning per match, clamped frame times, reset when the match ends.
#include "Game/performancemonitor.h"

#include <cmath>

#include "Game/game.h"
#include "app/registrations/registerall.h"
#include "tests/Game/fakescreens.h"
#include "tests/support/recordingconsole.h"
#include <gtest/gtest.h>

namespace {

// Feeds the performance monitor made-up frame times and step reports, so minutes of play pass
// without waiting. The monitor is one shared instance that follows the mode of the game set up
// here. The warning tests pick a mode, run frames past the warm-up and then check the console
// lines, and for the host the chat call too. Time only moves forward: a later run starts where the
// one before ended.
class PerformanceMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    // A monitor left from earlier would bring its averages and its warned state along; without it
    // the next GetInstance starts afresh.
    PerformanceMonitor::Destroy();
    game = new VI3::Game();
    gGame = game;
  }
  void TearDown() override {
    PerformanceMonitor::Destroy();
    // Cleared before the delete, so the global never points at a freed game.
    gGame = nullptr;
    delete game;
  }
  // Frames of dt seconds from t until t + seconds.
  double Run(PerformanceMonitor& monitor, double t, double seconds, double dt) {
    // The returned time has not been passed to the monitor yet, so the next run can begin with it
    // and no frame is repeated.
    for (double end = t + seconds; t < end; t += dt) monitor.UpdateAt(t);
    return t;
  }
  int Warnings() const {
    int n = 0;
    for (const auto& line : console.printed)
      if (line.rfind("!performance warning: ", 0) == 0) ++n;
    return n;
  }
  VI3::Game* game = nullptr;
  RecordingConsole console;
  FakeScreens screens;
};

TEST_F(PerformanceMonitorTest, SlowHostWarnsOnceAfterTheWarmUp) {
  game->SetGameMode(VI3::Game::kHostMatch);
  PerformanceMonitor& monitor = *PerformanceMonitor::GetInstance();
  // At 12 frames a second the last update falls at about 29.83 s, still inside the warm-up.
  double t = Run(monitor, 0.0, 29.9, 1.0 / 12);
  EXPECT_TRUE(monitor.IsActive());
  EXPECT_FALSE(monitor.IsWarmedUp());
  EXPECT_EQ(Warnings(), 0);
  t = Run(monitor, t, 60.0, 1.0 / 12);
  EXPECT_TRUE(monitor.HasWarned());
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(console.Printed("!performance warning: ID_MULTIPLAYER_SERVERFPS_SERVER"));
  // The warning goes to the chat line as a system notice.
  EXPECT_EQ(screens.calls, std::vector<std::string>{"chat \u0001 ID_MULTIPLAYER_SERVERFPS_SERVER"});
  Run(monitor, t, 60.0, 1.0 / 12);
  EXPECT_EQ(Warnings(), 1);
}

TEST_F(PerformanceMonitorTest, FastFramesGiveNoWarningAndLongFramesCountAsAFifthOfASecond) {
  game->SetGameMode(VI3::Game::kHostMatch);
  PerformanceMonitor& monitor = *PerformanceMonitor::GetInstance();
  double t = Run(monitor, 0.0, 31.0, 1.0 / 60);
  t = Run(monitor, t, 20.0, 1.0 / 60);
  EXPECT_EQ(Warnings(), 0);
  EXPECT_GT(monitor.GetFrameRate(), 50.0f);
  const float before = monitor.GetFrameRate();
  monitor.UpdateAt(t + 2.0);  // one frame of 2 s is taken as 0.2 s
  // A frame of 0.2 s means 5 frames a second, mixed in with weight 1 - 0.99^2 = 0.0199: an average
  // of 60 would drop to about 58.9.
  const float k = 1.0f - std::pow(0.99f, 2.0f);
  EXPECT_NEAR(monitor.GetFrameRate(), before + k * (5.0f - before), 1e-3f);
}

TEST_F(PerformanceMonitorTest, HeldBackStepsStopLoweringTheShareAfterNine) {
  PerformanceMonitor& monitor = *PerformanceMonitor::GetInstance();
  for (int i = 0; i < 50; ++i) monitor.OnStepHeldBack();
  // Nine reports take the share from 100 to about 91.35; the other 41 change nothing.
  EXPECT_NEAR(monitor.GetStepShare(), 100.0f * std::pow(0.99f, 9.0f), 1e-3f);
  // A step that runs closes a hundredth of the gap to 100: 91.35 + 0.01 * 8.65 is about 91.44.
  monitor.OnStepRun();
  EXPECT_NEAR(monitor.GetStepShare(), 100.0f * std::pow(0.99f, 9.0f) + (100.0f - 100.0f * std::pow(0.99f, 9.0f)) * 0.01f,
              1e-3f);
}

TEST_F(PerformanceMonitorTest, ClientWithPoorStepShareIsWarnedAndLeavingTheMatchResets) {
  game->SetGameMode(VI3::Game::kClientMatch);
  PerformanceMonitor& monitor = *PerformanceMonitor::GetInstance();
  double t = Run(monitor, 0.0, 31.0, 0.02);
  // Nine is the most that counts in a row, so a run step follows each nine to let the share keep
  // falling over the rounds.
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 9; ++i) monitor.OnStepHeldBack();
    monitor.OnStepRun();
  }
  t = Run(monitor, t, 1.0, 0.02);
  EXPECT_TRUE(console.Printed("!performance warning: ID_MULTIPLAYER_SERVERFPS_CLIENT"));
  game->SetGameMode(VI3::Game::kSinglePlayer);
  monitor.UpdateAt(t);
  EXPECT_FALSE(monitor.IsActive());
  EXPECT_FALSE(monitor.HasWarned());
  EXPECT_FLOAT_EQ(monitor.GetStepShare(), 100.0f);
}

}  // namespace
