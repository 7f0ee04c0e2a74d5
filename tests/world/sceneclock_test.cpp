// The scene's clock: the step of game time with its fraction and catching
// up, setting the time and the hour ("settime"), and the host's time of day
// for the clients.
#include <gtest/gtest.h>

#include "tests/world/worldfixture.h"
#include "world/escene.h"
#include "world/mpupdatescenetimeevent.h"
#include "platform/clock.h"

#include <string>
#include <vector>

namespace {

// Drives the scene's clock by hand and reads the result from its public fields. Most tests set a
// time, advance it or give it a target, and compare hours, minutes and seconds; Seconds turns
// these into one number since midnight. The last two call the scene's Update, which queues the
// host's time event and saves the editor's map, with a fake game and replaced link functions
// standing in for the surroundings.
class SceneClockTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    MakeScene();
  }
  void SetClock(int h, int m, int s) { ASSERT_TRUE(gScene->SetTime(h, m, s)); }
  int Seconds() const { return (gScene->mTime[0] * 60 + gScene->mTime[1]) * 60 + gScene->mTime[2]; }
};

TEST_F(SceneClockTest, FractionsOfASecondAddUpBeforeTheClockMoves) {
  SetClock(10, 0, 0);
  // Two steps make 0.8 seconds, so the clock stands still; the third makes 1.2, which moves it one
  // second and leaves 0.2 as the fraction.
  gScene->AdvanceTime(0.4f);
  gScene->AdvanceTime(0.4f);
  EXPECT_EQ(Seconds(), 36000);
  gScene->AdvanceTime(0.4f);
  EXPECT_EQ(Seconds(), 36001);
  EXPECT_NEAR(gScene->mTimeFraction, 0.2f, 1e-5f);
}

TEST_F(SceneClockTest, TimeSpeedAndMidnightAndBackwardSteps) {
  struct Case {
    int speed;
    float step;
    int start[3];
    int expected[3];
  } cases[] = {
      {1, 90.0f, {23, 59, 30}, {0, 1, 0}},      // over midnight
      {60, 1.0f, {12, 0, 0}, {12, 1, 0}},       // time speed
      {1, -30.0f, {0, 0, 10}, {23, 59, 40}},    // backwards over midnight (the editor's keypad minus)
      {1, 86400.0f * 3 + 5, {8, 0, 0}, {8, 0, 5}},  // whole days drop out
  };
  for (const Case& c : cases) {
    // The speed multiplies the step: at speed 60 a step of 1 second gives 60 game seconds,
    // 12:00:00 to 12:01:00. In the last case 259205 seconds are three days and 5 seconds, and only
    // the 5 show.
    gScene->mTimeSpeed = c.speed;
    SetClock(c.start[0], c.start[1], c.start[2]);
    gScene->AdvanceTime(c.step);
    EXPECT_EQ(gScene->mTime[0], c.expected[0]) << c.step;
    EXPECT_EQ(gScene->mTime[1], c.expected[1]) << c.step;
    EXPECT_EQ(gScene->mTime[2], c.expected[2]) << c.step;
  }
}

TEST_F(SceneClockTest, CatchingUpMovesOnlyTheTargetUntilItHasCaughtUp) {
  SetClock(12, 0, 10);
  // The target lies 10 seconds behind the clock. The clock waits at 43210 (12:00:10) while the
  // first step takes the target to 12:00:04.
  gScene->SetTargetTime(12, 0, 0);
  ASSERT_TRUE(gScene->mTimeCatchingUp);
  gScene->AdvanceTime(4.0f);
  EXPECT_EQ(Seconds(), 43210);
  EXPECT_EQ(gScene->mTargetTime[2], 4);
  EXPECT_TRUE(gScene->mTimeCatchingUp);
  gScene->AdvanceTime(20.0f);
  EXPECT_FALSE(gScene->mTimeCatchingUp);
  // 6 seconds were still to catch up: the clock moves by the other 14.
  EXPECT_EQ(Seconds(), 43224);
}

TEST_F(SceneClockTest, ATargetAheadOfTheClockIsTakenAtOnce) {
  SetClock(12, 0, 0);
  gScene->mTimeFraction = 0.5f;
  gScene->SetTargetTime(13, 30, 0);
  EXPECT_FALSE(gScene->mTimeCatchingUp);
  EXPECT_EQ(gScene->mTime[0], 13);
  EXPECT_EQ(gScene->mTime[1], 30);
  EXPECT_EQ(gScene->mTimeFraction, 0.0f);
  // Just after midnight is ahead of just before it.
  SetClock(23, 59, 0);
  // The shorter way round the day decides: 00:01:00 counts as 2 minutes ahead of 23:59:00, not as
  // almost a day behind.
  gScene->SetTargetTime(0, 1, 0);
  EXPECT_FALSE(gScene->mTimeCatchingUp);
  EXPECT_EQ(Seconds(), 60);
}

TEST_F(SceneClockTest, SetHourKeepsMinutesAndSecondsAndRefusesHoursOutsideTheDay) {
  SetClock(7, 25, 40);
  gScene->mTimeFraction = 0.7f;
  // A target behind 07:25:40 starts the catching up, so the test can show that a refused hour
  // leaves that state alone and an accepted one ends it.
  gScene->SetTargetTime(7, 0, 0);
  EXPECT_FALSE(gScene->SetHour(24));
  EXPECT_FALSE(gScene->SetHour(-1));
  EXPECT_EQ(gScene->mTime[0], 7);
  EXPECT_TRUE(gScene->mTimeCatchingUp);
  EXPECT_TRUE(gScene->SetHour(0));
  EXPECT_EQ(gScene->mTime[0], 0);
  EXPECT_EQ(gScene->mTime[1], 25);
  EXPECT_EQ(gScene->mTime[2], 40);
  EXPECT_EQ(gScene->mTimeFraction, 0.0f);
  EXPECT_FALSE(gScene->mTimeCatchingUp);
  // Minute 60 is out of range, and the refused call leaves the old minutes in place.
  EXPECT_FALSE(gScene->SetTime(12, 60, 0));
  EXPECT_EQ(gScene->mTime[1], 25);
}

TEST_F(SceneClockTest, TimeDifferenceWrapsAroundMidnight) {
  const int32_t late[3] = {23, 59, 30}, early[3] = {0, 0, 40}, noon[3] = {12, 0, 0};
  // The result is the first time minus the second, taken the short way: 40 - 86370 is -86330, and
  // a day of 86400 more gives 70.
  EXPECT_EQ(EScene::TimeDifference(early, late), 70);
  EXPECT_EQ(EScene::TimeDifference(late, early), -70);
  EXPECT_EQ(EScene::TimeDifference(noon, noon), 0);
}

TEST_F(SceneClockTest, TheHostSendsTheTimeOfDayOnlyAfterAMinuteAndAClientNever) {
  // Static, so that the lambda below can read it without a capture.
  static bool mission = true;
  GetSceneLink().hasMission = [] { return mission; };
  FakeGame::Mode() = 3;  // a host's running session
  SetClock(23, 59, 30);
  // The last sent time starts level with the clock, so the 59 seconds that follow are the whole
  // difference and stay under a minute.
  for (int i = 0; i < 3; ++i) gScene->mLastSentTime[i] = gScene->mTime[i];
  gScene->AdvanceTime(59.0f);
  gScene->Update();
  EXPECT_TRUE(FakeGame::Queued().empty());
  gScene->AdvanceTime(11.0f);  // 00:00:40, 70 seconds after the last send
  gScene->Update();
  ASSERT_EQ(FakeGame::Queued().size(), 1u);
  auto* event = static_cast<MPUpdateSceneTimeEvent*>(FakeGame::Queued()[0].get());
  EXPECT_EQ(event->mHours, 0);
  EXPECT_EQ(event->mMinutes, 0);
  EXPECT_EQ(event->mSeconds, 40);
  // No time has passed since the send, so a second Update must not queue the event again.
  gScene->Update();
  EXPECT_EQ(FakeGame::Queued().size(), 1u);

  FakeGame::Queued().clear();
  FakeGame::Mode() = 6;  // a client's running game
  // Ten minutes would be more than enough for a host to send; only the mode holds the event back
  // here.
  gScene->AdvanceTime(600.0f);
  gScene->Update();
  EXPECT_TRUE(FakeGame::Queued().empty());
}

TEST_F(SceneClockTest, TheEditorSavesItsMapEveryTenMinutesWhileTheSwitchIsOnAndTheInputIsIdle) {
  static bool on = false, busy = false;
  static std::vector<std::string> saved;
  // The list is static and would keep its entries if the test ran again in the same process.
  saved.clear();
  platform::ManualTimeSource clock(1000000000);
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  FakeGame::Editor() = true;
  SceneLink& link = GetSceneLink();
  link.editorAutosaveOn = [] { return on; };
  link.inputActive = [] { return busy; };
  link.editorSaveMap = [](const BLWString& file) {
    saved.push_back(file.ToNarrow().Text());
    return true;
  };
  gScene->Update();
  clock.AdvanceSeconds(700);
  gScene->Update();
  EXPECT_TRUE(saved.empty());  // the switch is off: the time follows the clock
  on = true;
  // Had the 700 seconds with the switch off counted, the save would be due by now; the wait runs
  // from the last Update before the switch went on.
  clock.AdvanceSeconds(599);
  gScene->Update();
  EXPECT_TRUE(saved.empty());
  clock.AdvanceSeconds(2);
  busy = true;
  gScene->Update();
  EXPECT_TRUE(saved.empty());
  busy = false;
  // The clock has not moved since the busy Update, so a save that fell due during input is put
  // off, not dropped.
  gScene->Update();
  ASSERT_EQ(saved, std::vector<std::string>{"mod:/Maps/autosave.z4m"});
  EXPECT_TRUE(console.Mentions("Autosave map to mod:/Maps/autosave.z4m done! ("));
  gScene->Update();
  EXPECT_EQ(saved.size(), 1u);
  on = false;
  platform::SetTimeSource(previous);
}

}  // namespace
