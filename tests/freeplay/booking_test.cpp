/*
 * Tests how EFreeplay turns finished runs, money and rating steps into scores, credits, messages
 * and the end of a game. The fixture builds a new EFreeplay for a test; where a game is needed,
 * SetupSeeded prepares it, and its second argument selects the kind of game. Tests then call
 * Finish on a scripted event or Update for one step, and read the result from the getters and from
 * the headless screens, the console or the comment player. The screens, the comment player and the
 * switches outlive a single EFreeplay, so a test that counts their entries clears them first and a
 * changed switch is put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/ecommentplayer.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "app/registrations/gameregistrations.h"
#include "engine/core/viscore.h"
#include "tests/freeplay/freeplayfixture.h"
#include "tests/freeplay/seededsetup.h"
#include "world/eactor.h"

namespace {

class FreeplayBookingTest : public FreeplayFilesTest {
 protected:
  void SetUp() override {
    FreeplayFilesTest::SetUp();
    freeplay = std::make_unique<EFreeplay>();
  }
  // Hands the event over to freeplay and returns a plain pointer to it. That pointer is good only
  // as long as the current EFreeplay lives, so a test that replaces freeplay has to call this
  // again.
  ScriptedFreeplayEvent* Running(int kind, int runId, float timer, int points = 100) {
    auto event = std::make_unique<ScriptedFreeplayEvent>(u"EFPBooked", EFPEvent::kStarted, 10.0f, points);
    ScriptedFreeplayEvent* raw = event.get();
    freeplay->AddEvent(std::move(event));
    raw->MakeRunning(runId);
    raw->SetTimer(timer);
    (void)kind;
    return raw;
  }
  std::unique_ptr<EFreeplay> freeplay;
};

}  // namespace

// The timer decides the share: below zero the points count in full, from zero up the grace period
// is running and half is booked. The seeded score is 100, so 101 points give 201 in full, and 100
// + 50 = 150 in the grace period, because the half of an odd number is rounded down. A timer of
// exactly 0 already counts as grace.
TEST_F(FreeplayBookingTest, ASuccessDuringTheGracePeriodBooksHalfThePoints) {
  struct Case {
    float timer;
    int points;
    int score;
  } cases[] = {{-1.0f, 101, 201}, {-5.0f, 101, 201}, {0.0f, 101, 150}, {12.0f, 101, 150}};
  for (const Case& c : cases) {
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
    ScriptedFreeplayEvent* event = Running(0, 7, c.timer, c.points);
    // Cleared right before Finish, so that the one ticker line and the one score flash can only
    // come from this booking.
    screens::ResetHeadlessMP();
    event->Finish(true);
    ASSERT_EQ(screens::HeadlessMP().ticker.size(), 1u);
    EXPECT_EQ(screens::HeadlessMP().scoreFlashes, 1);
    EXPECT_EQ(freeplay->GetScore(), c.score) << c.timer;
    EXPECT_FALSE(event->IsRunning());
    EXPECT_EQ(event->GetRunId(), -1);
    EXPECT_FLOAT_EQ(event->GetTimer(), -1.0f);
  }
}

// The event never gets a run, so Finish(true) books nothing and the score stays at the seeded 100.
// The rating mark must go all the same, or an idle event would still be marked as part of the
// rating.
TEST_F(FreeplayBookingTest, AFinishOnAnIdleEventOnlyClearsItsRatingMark) {
  SetupSeeded(*freeplay, 0);
  auto event = std::make_unique<ScriptedFreeplayEvent>(u"EFPIdle", EFPEvent::kStarted);
  ScriptedFreeplayEvent* raw = event.get();
  freeplay->AddEvent(std::move(event));
  raw->SetCountsToRating(true);
  raw->Finish(true);
  EXPECT_FALSE(raw->CountsToRating());
  EXPECT_EQ(freeplay->GetScore(), 100);
}

// The first success pays the full 10000, because the quest is still open, and completes the task,
// whose event name matches the one Running gives its event. Once solved, 5 percent of 10000 is
// 500, giving 10500; with the timer at 0 the grace period halves that to 250, giving 10750.
TEST_F(FreeplayBookingTest, CampaignCreditsAreFivePercentOnceTheQuestIsSolved) {
  SetupSeeded(*freeplay, 2);
  freeplay->SetMoney(0);
  QuestTask task;
  task.type = 3;
  task.eventName = BLWString(u"EFPBooked");
  task.remaining = 1;
  freeplay->QuestTasks().push_back(task);
  ScriptedFreeplayEvent* event = Running(2, 0, -1.0f);
  event->Finish(true);  // resolve value 10000
  EXPECT_EQ(freeplay->GetMoney(), 10000);
  EXPECT_TRUE(freeplay->QuestTasks().back().done);
  EXPECT_EQ(freeplay->GetScore(), 100);  // no points in the campaign
  // Set by hand, because no Update runs in this test that could find the finished task and solve
  // the quest.
  freeplay->SetQuestSolved(true);
  event->MakeRunning(1);
  event->Finish(true);
  EXPECT_EQ(freeplay->GetMoney(), 10500);
  event->MakeRunning(2);
  event->SetTimer(0.0f);
  event->Finish(true);
  EXPECT_EQ(freeplay->GetMoney(), 10750);
}

// A payment is 10000, cut to what is left below 200000: 195000 gets 5000. Money at or above the
// ceiling gets nothing, but is not reduced either, so 250000 stays. Without a payment there is no
// ticker line.
TEST_F(FreeplayBookingTest, NoonPaysUpToTheCeiling) {
  struct Case {
    int money;
    int paid;
  } cases[] = {{195000, 5000}, {100000, 10000}, {200000, 0}, {250000, 0}};
  for (const Case& c : cases) {
    freeplay->SetMoney(c.money);
    screens::ResetHeadlessMP();
    freeplay->PayDailyEarnings();
    EXPECT_EQ(freeplay->GetMoney(), c.money + c.paid) << c.money;
    EXPECT_EQ(screens::HeadlessMP().ticker.size(), c.paid > 0 ? 1u : 0u) << c.money;
  }
}

// The penalty takes 500 points and stops at 10. 511 leaves 11, just above the floor, while 509
// would leave 9 and is lifted to 10. A score of 20 also ends at 10, not at a negative number.
TEST_F(FreeplayBookingTest, TheCivilInjuredPenaltyNeverTakesTheScoreBelowTen) {
  SetupSeeded(*freeplay, 0);
  struct Case {
    int score;
    int after;
  } cases[] = {{1000, 500}, {509, 10}, {510, 10}, {511, 11}, {20, 10}};
  for (const Case& c : cases) {
    freeplay->SetScore(c.score);
    freeplay->ApplyCivilInjuredPenalty();
    EXPECT_EQ(freeplay->GetScore(), c.after) << c.score;
  }
  // Permanent penalties multiply what is left instead of adding up: 50 percent leaves 0.5, and 75
  // percent of that leaves 0.5 * 0.25 = 0.125.
  freeplay->ApplyPermanentPenalty(50.0f);
  freeplay->ApplyPermanentPenalty(75.0f);
  EXPECT_FLOAT_EQ(freeplay->GetPermanentPenaltyFactor(), 0.125f);
}

// The level is the counter times the factor's 100. Three fires give 300, which reaches 200 + 100
// but does not exceed it, so the challenge goes on; the comparison is strict and the fourth fire
// loses it.
TEST_F(FreeplayBookingTest, AChallengeIsLostWhenTheLevelStatePassesTheAbortValue) {
  SetupSeeded(*freeplay, 1);
  EXPECT_FLOAT_EQ(freeplay->GetUpperRatingLimit(), 200.0f);
  freeplay->SetCounter(BLString("fires"), 0);
  freeplay->Parameters().rating.factors.push_back(FreeplayRatingFactor{BLWString(u"fires"), 100.0f});
  for (int fires : {1, 2, 3}) {
    freeplay->SetCounter(BLString("fires"), fires);
    freeplay->Update();
    EXPECT_FALSE(freeplay->IsEnded()) << fires;
  }
  freeplay->SetCounter(BLString("fires"), 4);  // 400 > 200 + 100
  freeplay->Update();
  EXPECT_TRUE(freeplay->IsEnded());
  EXPECT_TRUE(screens::HeadlessMP().endScreenText == BLWString(u"ID_FREEPLAY_MISSION_FINISHED"));
  EXPECT_TRUE(screens::HeadlessMP().endScreenSecond == BLWString(u"ID_CHALLENGE_LOST_CONTROL"));
}

// Failed runs count as well as solved ones: the even runs succeed here and the odd ones fail. The
// limit goes from 1 to 2 and 3 with runs 0 and 1, stays at 3 for run 2, and reaches 4 with run 3.
TEST_F(FreeplayBookingTest, FourFinishedRunsLiftTheConcurrencyLimit) {
  SetupSeeded(*freeplay, 0);
  EXPECT_EQ(freeplay->GetConcurrency(), 1);
  ScriptedFreeplayEvent* event = Running(0, 0, -1.0f);
  const int expected[] = {2, 3, 3, 4};  // 3 becomes 4 only with a run id of 3 or more
  for (int run = 0; run < 4; ++run) {
    event->MakeRunning(run);
    event->Finish(run % 2 == 0);
    EXPECT_EQ(freeplay->GetConcurrency(), expected[run]) << run;
  }
}

TEST_F(FreeplayBookingTest, BlockedSpawnsOlderThanAMinuteAreDropped) {
  SetupSeeded(*freeplay, 0);
  freeplay->RecordBlockedSpawn();
  // 1220 steps are 61 seconds at 20 steps a second, just past the minute. The count of 1
  // afterwards is the second record alone.
  for (int i = 0; i < 20 * 61; ++i) freeplay->Update();
  freeplay->RecordBlockedSpawn();
  EXPECT_EQ(freeplay->GetBlockedSpawnCount(), 1);
}

TEST_F(FreeplayBookingTest, ACheatEndsHighScoreEligibilityForGood) {
  SetupSeeded(*freeplay, 0);
  EXPECT_TRUE(freeplay->IsHighscoreEligible());
  // One step with the cheat on is enough. The switch goes off again before the second step, which
  // shows that eligibility is remembered as lost and not worked out anew from the switch.
  cvar::cheat_mastermode().SetBool(true);
  freeplay->Update();
  cvar::cheat_mastermode().SetBool(false);
  freeplay->Update();
  EXPECT_FALSE(freeplay->IsHighscoreEligible());
}

TEST_F(FreeplayBookingTest, ACampaignWithoutTasksIsSolvedOnItsFirstStep) {
  SetupSeeded(*freeplay, 2);
  EXPECT_FALSE(freeplay->IsQuestSolved());
  freeplay->Update();
  EXPECT_TRUE(freeplay->IsQuestSolved());
  EXPECT_TRUE(console.Printed("Free play: the quest is solved")) << console.All();
}

// Reaching the threshold exactly is enough: 49999 plays nothing, 50000 does. Playing sets the flag
// and empties the message id. The message does not complete the task, so the quest stays open
// until done is set.
TEST_F(FreeplayBookingTest, ASpecialMessagePlaysOnceWhenTheMoneyReachesItsThreshold) {
  SetupSeeded(*freeplay, 2);
  QuestTask task;
  task.type = 1;
  task.checkSpecialMessage = true;
  task.budgetThreshold = 50000;
  task.specialMessageId = BLWString(u"ID_CAMP_SPECIAL_TEST");
  freeplay->QuestTasks().push_back(task);
  freeplay->SetMoney(49999);
  freeplay->Update();
  EXPECT_FALSE(freeplay->QuestTasks()[0].specialMessagePlayed);
  freeplay->SetMoney(50000);
  freeplay->Update();
  EXPECT_TRUE(freeplay->QuestTasks()[0].specialMessagePlayed);
  EXPECT_TRUE(freeplay->QuestTasks()[0].specialMessageId.IsEmpty());
  EXPECT_FALSE(freeplay->IsQuestSolved());
  freeplay->QuestTasks()[0].done = true;
  freeplay->Update();
  EXPECT_TRUE(freeplay->IsQuestSolved());
}

// RandomizeMusicLevel only stores a level, and ApplyPendingMusicLevel moves it into the switch. A
// pending level of 0 means that none is waiting, which is why the drawn range starts at 0.1.
TEST_F(FreeplayBookingTest, AMusicLevelWaitsUntilTheMusicHasFadedAndIsTakenOnce) {
  EFreeplay f;
  SetupSeeded(f, 0);
  const float before = cvar::z4_musiclevel().GetFloat();
  cvar::z4_musiclevel().SetFloat(0.5f);
  f.RandomizeMusicLevel();
  const float pending = f.GetPendingMusicLevel();
  EXPECT_GE(pending, 0.1f);
  EXPECT_LE(pending, 0.9f);
  // Levels come in tenths: a value such as 0.47 would round to 0.5 here and fail.
  EXPECT_FLOAT_EQ(std::round(pending * 10.0f) / 10.0f, pending);
  EXPECT_FLOAT_EQ(cvar::z4_musiclevel().GetFloat(), 0.5f);  // not taken at once while it is set
  // No music plays: its fade level is 0, so the level is taken at the next step.
  f.ApplyPendingMusicLevel();
  EXPECT_FLOAT_EQ(cvar::z4_musiclevel().GetFloat(), pending);
  EXPECT_FLOAT_EQ(f.GetPendingMusicLevel(), 0.0f);
  // With nothing pending the second call must leave the switch alone; a level of 0.3 set by
  // someone else would otherwise be overwritten.
  cvar::z4_musiclevel().SetFloat(0.3f);
  f.ApplyPendingMusicLevel();
  EXPECT_FLOAT_EQ(cvar::z4_musiclevel().GetFloat(), 0.3f);
  cvar::z4_musiclevel().SetFloat(before);
}

// A null object is answered with false, and so is an actor for which there is no view to project
// it.
TEST_F(FreeplayBookingTest, OffTheScreenWithoutAViewAndNothingForNoObject) {
  EFreeplay f;
  SetupSeeded(f, 0);
  EActor actor(ACTOR_OBJECT);
  EXPECT_FALSE(f.IsOnScreen(nullptr));
  // No video: nothing projects onto a screen.
  EXPECT_FALSE(f.IsOnScreen(&actor));
}

// The comment player is one shared instance, so it is emptied and held before the counting and
// released at the end. An event without a supervisor text adds no entry, so the count stays at 1
// after the silent one.
TEST_F(FreeplayBookingTest, AReportedEventQueuesItsSupervisorCommentAndACampaignItsIntro) {
  ECommentPlayer* comments = ECommentPlayer::GetInstance();
  ASSERT_NE(comments, nullptr);
  comments->Clear();
  comments->Hold();
  EFreeplay f;
  SetupSeeded(f, 0);
  ScriptedFreeplayEvent event(u"EFPTestComment", EFPEvent::kStarted);
  event.SetSupervisorStart(BLWString(u"ID_SUPERV_EVENT33"));
  f.ReportEventStarted(&event, VisVector_cl(1.0f, 2.0f, 0.0f));
  ASSERT_EQ(comments->GetQueueCount(), 1);
  EXPECT_TRUE(comments->GetEntry(0)->name == u"ID_SUPERV_EVENT33");
  ScriptedFreeplayEvent silent(u"EFPTestSilent", EFPEvent::kStarted);
  f.ReportEventStarted(&silent, VisVector_cl(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(comments->GetQueueCount(), 1);
  comments->Clear();
  EFreeplay campaign;
  SetupSeeded(campaign, 2);
  campaign.Parameters().mission.introText = BLWString(u"ID_CAMP_INTRO_TEST");
  // Two steps, one entry: the intro is queued once, not again with each step.
  campaign.Update();
  campaign.Update();
  ASSERT_EQ(comments->GetQueueCount(), 1);
  EXPECT_TRUE(comments->GetEntry(0)->name == u"ID_CAMP_INTRO_TEST");
  comments->Clear();
  comments->Release();
}

// Follows the indicator through its states: 0 while 50 is below the threshold of 100, 5 for 60
// seconds once the money reaches it, and 1 for 150 seconds when the quest is solved. The vehicle
// list still has one entry at the end, so later steps do not send the lock again.
TEST_F(FreeplayBookingTest, ACampaignLocksItsOpenVehicleTasksAndTheIndicatorFollowsTheQuest) {
  SetupSeeded(*freeplay, 2);
  screens::ResetHeadless();
  QuestTask open;
  open.type = 1;
  open.vehicleId = BLWString(u"ID_VEHICLE_DLK");
  open.checkSpecialMessage = true;
  open.budgetThreshold = 100;
  QuestTask bought = open;
  bought.vehicleId = BLWString(u"ID_VEHICLE_RTW");
  bought.done = true;
  QuestTask events;
  events.type = 3;
  events.vehicleId = BLWString(u"ID_VEHICLE_NONE");
  freeplay->QuestTasks() = {bought, open, events};
  freeplay->SetMoney(50);
  freeplay->Update();
  // Only the open type-1 task's vehicle is locked, once, at the score display step.
  EXPECT_EQ(screens::Headless().vehicleListStates, std::vector<BLWString>{BLWString(u"ID_VEHICLE_DLK=0")});
  EXPECT_EQ(screens::Headless().questIndicatorState, 0);
  freeplay->SetMoney(100);
  freeplay->Update();
  EXPECT_EQ(screens::Headless().questIndicatorState, 5);
  EXPECT_FLOAT_EQ(screens::Headless().questIndicatorSeconds, 60.0f);
  // Tasks 1 and 2 are the open vehicle task and the event task; task 0 was done from the start, so
  // now none is left.
  freeplay->QuestTasks()[1].done = true;
  freeplay->QuestTasks()[2].done = true;
  freeplay->Update();
  EXPECT_TRUE(freeplay->IsQuestSolved());
  EXPECT_EQ(screens::Headless().questIndicatorState, 1);
  EXPECT_FLOAT_EQ(screens::Headless().questIndicatorSeconds, 150.0f);
  EXPECT_EQ(screens::Headless().vehicleListStates.size(), 1u);
}

// With "z4_fp_debug" on, every rating step puts the limit and the level on the
// screen; the challenges add the value at which they are lost, the campaign
// shows nothing.
TEST_F(FreeplayBookingTest, TheDebugSwitchShowsTheRatingOnTheScreen) {
  struct Case {
    int kind;
    const char* text;  // nullptr: none
  } cases[] = {
      {FREEPLAY_ENDLESS, "mUpperRatingLimit=251   mCurrentLevelState=0"},
      {FREEPLAY_CHALLENGE, "mUpperRatingLimit=251   mCurrentLevelState=0    AbortValue=291"},
      {FREEPLAY_CAMPAIGN, nullptr},
      {FREEPLAY_ENDLESS_MP, "mUpperRatingLimit=251   mCurrentLevelState=0"},
      {FREEPLAY_CHALLENGE_MP, "mUpperRatingLimit=251   mCurrentLevelState=0    AbortValue=291"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, c.kind, 2);
    // Without factors the level is 0. The time factor of 1 raises the limit from 250 to 251 in one
    // rating step, and the abort value is 251 + 40 = 291.
    freeplay->Parameters().rating.factors.clear();
    freeplay->Parameters().rating.timeFactor = 1.0f;
    freeplay->Parameters().rating.abortDifference = 40.0f;
    freeplay->SetUpperRatingLimit(250.0f);
    for (bool debug : {false, true}) {
      cvar::z4_fp_debug().SetBool(debug);
      VisCore::Get().m_Texts.clear();
      freeplay->UpdateRating();
      std::vector<std::string> texts;
      for (const VisDebugText_t& t : VisCore::Get().m_Texts) texts.push_back(t.text);
      // With the switch off no kind may print. The message after the emptiness check is evaluated
      // only when that check fails, so front() is not called on an empty list.
      if (debug && c.text != nullptr)
        EXPECT_EQ(texts, std::vector<std::string>{c.text});
      else
        EXPECT_TRUE(texts.empty()) << texts.front();
      // The rating step has just raised the limit to 251; without this the pass with the switch on
      // would show 252.
      freeplay->SetUpperRatingLimit(250.0f);
    }
  }
  // The switch is global and would otherwise make later tests print their ratings.
  cvar::z4_fp_debug().SetBool(false);
  VisCore::Get().m_Texts.clear();
}
