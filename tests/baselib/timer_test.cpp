/*
 * Checks how elapsed clock counts become whole timer ticks. The fixture puts a manual clock behind
 * the platform time functions, and the manager hands out the timers; a test moves the clock, calls
 * Tick on the manager and reads the counts from the timers. In the fixed frame rate mode a Tick
 * stands for one frame of constant length instead, for the timers switched to that mode. The clock
 * is set before the manager is fetched and taken away after it is destroyed, so the manager does
 * not see real time. The last test covers SmoothingFactor on its own.
 */
#include "baselib/threads/timer.h"

#include <gtest/gtest.h>

#include "baselib/core/blerror.h"
#include "baselib/threads/timermanager.h"
#include "platform/clock.h"

namespace {

// One second in clock counts. The expected periods below hold for 1000000000 counts per second.
constexpr int64_t kSecond = platform::kClockFrequency;

// Timers on a simulated clock: nothing here depends on real time.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting away from zero shows up code that takes the clock's absolute time for a time
    // passed.
    mClock.Set(1000 * kSecond);
    platform::SetTimeSource(&mClock);
    mManager = TimerManager::GetInstance();
    ASSERT_NE(mManager, nullptr);
  }
  void TearDown() override {
    // Destroying the manager keeps timers and a fixed frame rate from reaching the next test. It
    // comes before the clock is removed.
    TimerManager::Destroy();
    platform::SetTimeSource(nullptr);
  }
  // Advances the clock by the share of the timer's period, then ticks.
  void AdvancePeriods(const Timer* timer, double periods) {
    // A 100 Hz timer has a period of 10000000 counts, so half a period advances the clock by
    // 5000000.
    mClock.Advance(static_cast<int64_t>(periods * static_cast<double>(timer->GetPeriod())));
    mManager->Tick();
  }
  platform::ManualTimeSource mClock;
  TimerManager* mManager = nullptr;
};

TEST_F(TimerTest, ResolutionIsCappedAndThePeriodIsWholeCounts) {
  struct {
    int32_t asked, resolution;
    // The period is the clock frequency divided by the resolution, cut to whole counts: 1000000000
    // / 999 gives 1001001, and / 30 gives 33333333. Requests above 1000 are taken as 1000.
    int64_t period;
  } cases[] = {{2000, 1000, 1000000}, {1000, 1000, 1000000}, {999, 999, 1001001}, {30, 30, 33333333},
               {1, 1, kSecond}};
  for (const auto& c : cases) {
    Timer* timer = mManager->CreateTimer(c.asked);
    EXPECT_EQ(timer->GetResolution(), c.resolution) << c.asked;
    EXPECT_EQ(timer->GetPeriod(), c.period) << c.asked;
  }
  // A 2000 Hz request still counts 1000 ticks per second.
  Timer* fast = mManager->CreateTimer(2000);
  mClock.Advance(kSecond);
  mManager->Tick();
  EXPECT_EQ(fast->GetTicks(), 1000);
}

TEST_F(TimerTest, RemainderCarriesToTheNextUpdate) {
  Timer* timer = mManager->CreateTimer(100);
  AdvancePeriods(timer, 0.5);
  EXPECT_EQ(timer->GetTicks(), 0);
  AdvancePeriods(timer, 2.0);  // 2.5 since the start
  EXPECT_EQ(timer->GetTicks(), 2);
  AdvancePeriods(timer, 0.5);  // the carried half completes the third tick
  EXPECT_EQ(timer->GetTicks(), 3);
  // Ticks are cut, not rounded: 0.99 of a period counts nothing yet.
  AdvancePeriods(timer, 0.99);
  EXPECT_EQ(timer->GetTicks(), 3);
  AdvancePeriods(timer, 0.01);
  EXPECT_EQ(timer->GetTicks(), 4);
}

TEST_F(TimerTest, DroppedRemainderIsLost) {
  Timer* timer = mManager->CreateTimer(100);
  timer->SetDropRemainder(true);
  AdvancePeriods(timer, 2.5);
  EXPECT_EQ(timer->GetTicks(), 2);
  // The rest is dropped only by an update that yields a tick. This half period yields none and is
  // kept, so the next half completes the third tick.
  AdvancePeriods(timer, 0.5);
  EXPECT_EQ(timer->GetTicks(), 2);
  AdvancePeriods(timer, 0.5);
  EXPECT_EQ(timer->GetTicks(), 3);
}

TEST_F(TimerTest, DroppingLaterDoesNotKeepAddingTheOldRemainder) {
  Timer* timer = mManager->CreateTimer(100);
  AdvancePeriods(timer, 2.5);  // carries half a period
  timer->SetDropRemainder(true);
  // If the carried half were added at every update, 0.5 + 0.6 would pass a whole period each time
  // and give ten ticks instead of five.
  for (int i = 0; i < 10; ++i) AdvancePeriods(timer, 0.6);
  // Ten updates of 0.6 periods, each leftover dropped: one tick every second update.
  EXPECT_EQ(timer->GetTicks(), 2 + 5);
}

TEST_F(TimerTest, LongIrregularRunsStayExact) {
  Timer* millis = mManager->CreateTimer(1000);
  Timer* thirty = mManager->CreateTimer(30);
  // The steps range from a single count to more than a 30 Hz period. The ticks must equal the
  // total divided by the period once, so no update may lose its rest.
  const int64_t steps[] = {16666667, 16666666, 33333333, 1, 7000000, 50000000};
  int64_t total = 0;
  while (total < 3600 * kSecond) {
    for (int64_t step : steps) {
      mClock.Advance(step);
      total += step;
      mManager->Tick();
    }
  }
  EXPECT_EQ(millis->GetTicks(), total / 1000000);
  // Divided by the cut period, because the timer counts in whole clock counts and not in exact
  // thirtieths of a second.
  EXPECT_EQ(thirty->GetTicks(), total / 33333333);
}

TEST_F(TimerTest, PausedTimerCountsNothingAndResumesFromZero) {
  Timer* timer = mManager->CreateTimer(10);
  AdvancePeriods(timer, 3.5);
  EXPECT_EQ(timer->GetTicks(), 3);
  timer->Pause();
  EXPECT_TRUE(timer->IsPaused());
  AdvancePeriods(timer, 10);
  EXPECT_EQ(timer->GetTicks(), 3);
  // Resuming sets the count to zero and starts from the present clock time, so the ten periods of
  // the pause are not made up.
  timer->Resume();
  EXPECT_FALSE(timer->IsPaused());
  EXPECT_EQ(timer->GetTicks(), 0);
  AdvancePeriods(timer, 0.6);  // the old half period is gone, time counts from the resume
  EXPECT_EQ(timer->GetTicks(), 0);
  AdvancePeriods(timer, 0.4);
  EXPECT_EQ(timer->GetTicks(), 1);
  timer->Resume();  // not paused: nothing
  EXPECT_EQ(timer->GetTicks(), 1);
}

TEST_F(TimerTest, DeltaCountsSinceThePreviousDelta) {
  Timer* timer = mManager->CreateTimer(20);
  AdvancePeriods(timer, 5);
  // ComputeDelta stores the difference to its previous call, and the getters only read it. Five
  // ticks at 20 Hz are 5 / 20 = 0.25 seconds.
  timer->ComputeDelta();
  EXPECT_EQ(timer->GetDeltaTicks(), 5);
  EXPECT_FLOAT_EQ(timer->GetDeltaSeconds(), 0.25f);
  timer->ComputeDelta();
  EXPECT_EQ(timer->GetDeltaTicks(), 0);
  EXPECT_FLOAT_EQ(timer->GetDeltaSeconds(), 0.0f);
  AdvancePeriods(timer, 2);
  // The last delta was taken at 5 ticks, so the reset would give -5, which is held at zero. The
  // next delta counts from the new value, hence 3.
  timer->SetTicks(0);  // an owner resets the count: never a negative delta
  timer->ComputeDelta();
  EXPECT_EQ(timer->GetDeltaTicks(), 0);
  AdvancePeriods(timer, 3);
  timer->ComputeDelta();
  EXPECT_EQ(timer->GetDeltaTicks(), 3);
}

TEST_F(TimerTest, FixedFrameRateCountsWholeFramesWhateverTheRealTime) {
  Timer* timer = mManager->CreateTimer(30);
  long double start = mManager->GetTime();
  EXPECT_DOUBLE_EQ(static_cast<double>(start), 1000.0);
  mManager->SetFixedFrameRate(20);
  EXPECT_TRUE(mManager->IsFixedFrameRate());
  EXPECT_TRUE(timer->IsFixedRate());
  // A frame of 1/20 second is 1.5 ticks at 30 Hz. The first frame gives one and carries a half,
  // the second gives two.
  const int expected[] = {1, 2, 1, 2, 1, 2};
  int previous = 0;
  for (int frame = 0; frame < 6; ++frame) {
    mClock.Advance(frame % 2 ? kSecond : 1);  // the real frame time does not matter
    mManager->Tick();
    EXPECT_EQ(timer->GetTicks() - previous, expected[frame]) << frame;
    previous = timer->GetTicks();
  }
  // The clock stands still for these frames, and they count all the same: 20 frames of 1.5 ticks
  // are 30, and one second of fixed time has passed.
  for (int frame = 6; frame < 20; ++frame) mManager->Tick();
  EXPECT_EQ(timer->GetTicks(), 30);  // exactly 1.5 per frame
  EXPECT_NEAR(static_cast<double>(mManager->GetTime()), 1001.0, 1e-9);

  // Switching on again keeps the fixed clock.
  mManager->SetFixedFrameRate(20);
  // The manual clock stands near 1003 seconds by now, so starting over from it would make the time
  // jump.
  EXPECT_NEAR(static_cast<double>(mManager->GetTime()), 1001.0, 1e-9);
}

TEST_F(TimerTest, LeavingTheFixedModeFollowsTheClockFromThere) {
  Timer* timer = mManager->CreateTimer(100);
  mManager->SetFixedFrameRate(50);
  for (int frame = 0; frame < 10; ++frame) {
    mClock.Advance(kSecond);  // slow frames, as while frames are written to files
    mManager->Tick();
  }
  // Ten frames of 1/50 second are 0.2 seconds, hence 20 ticks at 100 Hz.
  EXPECT_EQ(timer->GetTicks(), 20);
  // A rate of -1 ends the mode for the manager and its timers. The time goes back to the clock,
  // but the timer counts from this moment; otherwise the ten seconds would add 1000 ticks.
  mManager->SetFixedFrameRate(-1);
  EXPECT_FALSE(mManager->IsFixedFrameRate());
  EXPECT_FALSE(timer->IsFixedRate());
  EXPECT_DOUBLE_EQ(static_cast<double>(mManager->GetTime()), 1010.0);
  // The ten real seconds of the fixed mode were counted as frames already.
  AdvancePeriods(timer, 1.5);
  EXPECT_EQ(timer->GetTicks(), 21);
}

TEST_F(TimerTest, TimerCreatedInFixedModeRunsOnTheClockUntilTheNextSwitch) {
  mManager->SetFixedFrameRate(10);
  Timer* timer = mManager->CreateTimer(10);
  EXPECT_FALSE(timer->IsFixedRate());
  mClock.Advance(kSecond);
  mManager->Tick();
  EXPECT_EQ(timer->GetTicks(), 10);
  // The switch reaches the timers that exist at the call, so the same rate set again still changes
  // this one. From here a Tick is one frame of 1/10 second, one tick, although the clock moves a
  // whole second.
  mManager->SetFixedFrameRate(10);
  EXPECT_TRUE(timer->IsFixedRate());
  mClock.Advance(kSecond);
  mManager->Tick();
  EXPECT_EQ(timer->GetTicks(), 11);
}

TEST_F(TimerTest, MisuseThrowsAndForeignTimersAreIgnored) {
  for (int32_t bad : {0, -1, -1000}) {
    try {
      mManager->CreateTimer(bad);
      ADD_FAILURE() << "no error for resolution " << bad;
    } catch (const BLError& error) {
      EXPECT_EQ(error.GetCode(), 2);
    }
  }
  Timer* kept = mManager->CreateTimer(10);
  Timer* timer = mManager->CreateTimer(10);
  int notATimer = 0;
  // An int lies behind this pointer, so it may only be compared with the manager's own timers and
  // not followed. The same holds for the second call with the destroyed timer below.
  mManager->DestroyTimer(reinterpret_cast<Timer*>(&notATimer));  // not ours: nothing happens
  mManager->DestroyTimer(nullptr);
  mManager->DestroyTimer(timer);
  mManager->DestroyTimer(timer);  // gone already
  mClock.Advance(kSecond);
  mManager->Tick();
  EXPECT_EQ(kept->GetTicks(), 10);
}

TEST_F(TimerTest, UpdateCallbackTicksTheManagerAndGoesOn) {
  EXPECT_EQ(TimerManager::GetInstance(), mManager);
  Timer* timer = mManager->CreateTimer(4);
  mClock.Advance(kSecond);
  // The callback is given no manager and ticks the single instance, which the first check shows to
  // be this one.
  EXPECT_EQ(TimerManager::UpdateCallback(), 0);
  EXPECT_EQ(timer->GetTicks(), 4);
}

TEST(SmoothingFactorTest, IndependentOfTheFrameRate) {
  // The values follow 1 - (1 - a)^(dt / 0.1), so a is the share blended in a step of 0.1. For a =
  // 0.05 and dt = 0.2 that is 1 - 0.95 * 0.95 = 0.0975.
  struct {
    float a, dt, expected;
  } cases[] = {{0.05f, 0.1f, 0.05f}, {0.05f, 0.2f, 0.0975f}, {0.5f, 0.0f, 0.0f}, {1.0f, 0.3f, 1.0f},
               {0.2f, 0.05f, 0.10557281f}};
  for (const auto& c : cases) EXPECT_NEAR(SmoothingFactor(c.a, c.dt), c.expected, 1e-6f) << c.a << " " << c.dt;
  // Two half steps blend as much as one whole step.
  float half = SmoothingFactor(0.3f, 0.05f);
  // Each step leaves 1 - half of the old value, so two steps leave the square of it.
  EXPECT_NEAR(1.0f - (1.0f - half) * (1.0f - half), SmoothingFactor(0.3f, 0.1f), 1e-6f);
}

}  // namespace
