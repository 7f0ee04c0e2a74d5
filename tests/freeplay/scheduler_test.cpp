/*
 * Steps a free-play controller by hand and checks which of its events start, at which step and in
 * which order. The fixture builds a controller with no waiting times, and Add gives it scripted
 * events whose outcome is fixed in advance and whose counters the tests read after stepping.
 * Several tests depend on the start history, which bars an event that has just started from
 * starting again. The last two look at the built-in catalogues instead, and at which of their
 * events the scheduler can reach.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/freeplay/freeplayfixture.h"
#include "tests/freeplay/seededsetup.h"

namespace {

// A controller without files: no wait, no pause, every chance 1.
class FreeplaySchedulerTest : public FreeplayFilesTest {
 protected:
  void SetUp() override {
    FreeplayFilesTest::SetUp();
    // No set-up runs here, so the controller holds just the events a test adds, unless the test
    // creates the catalogue itself.
    freeplay = std::make_unique<EFreeplay>();
    FreeplayParameters& p = freeplay->Parameters();
    p.initialEventWaitDuration = 0.0f;
    p.minDurationBetweenEvents = 0.0f;
    p.seed = 11;
  }
  // The controller takes ownership of the event; the returned pointer is for looking at its
  // counters and is good only as long as that controller lives.
  ScriptedFreeplayEvent* Add(const char16_t* name, int result, float worth = 10.0f) {
    auto event = std::make_unique<ScriptedFreeplayEvent>(name, result, worth);
    // Far above the 2000 that means a chance of 1/6 per step further down, so no start depends on
    // a lucky draw.
    event->SetFrequency(1.0e7f);
    ScriptedFreeplayEvent* raw = event.get();
    freeplay->AddEvent(std::move(event));
    return raw;
  }
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) freeplay->Update();
  }
  std::unique_ptr<EFreeplay> freeplay;
};

}  // namespace

TEST_F(FreeplaySchedulerTest, AStartedEventWaitsUntilTwoFurtherStartsAreRecorded) {
  ScriptedFreeplayEvent* a = Add(u"EFPA", EFPEvent::kStartedQuietly);
  ScriptedFreeplayEvent* b = Add(u"EFPB", EFPEvent::kStartedQuietly);
  ScriptedFreeplayEvent* c = Add(u"EFPC", EFPEvent::kStartedQuietly);
  Step(3);
  // Three quiet starts, one per step, each a different event: the history holds two.
  EXPECT_EQ(a->starts + b->starts + c->starts, 3);
  EXPECT_EQ(a->starts, 1);
  EXPECT_EQ(b->starts, 1);
  EXPECT_EQ(c->starts, 1);
  EXPECT_EQ(freeplay->GetHistory().GetCount(), 2);
  Step();
  // The oldest of the three has left the history and is the only candidate.
  const BLWString& newest = freeplay->GetHistory()[0];
  // The draw order is not fixed by the test, so it asks that exactly one of the three has started
  // twice, whichever it is.
  int twice = 0;
  for (ScriptedFreeplayEvent* e : {a, b, c}) twice += e->starts == 2 ? 1 : 0;
  EXPECT_EQ(twice, 1);
  EXPECT_TRUE(freeplay->IsInHistory(newest));
}

TEST_F(FreeplaySchedulerTest, ACandidateThatDoesNotStartLetsTheNextOneTryInTheSameStep) {
  ScriptedFreeplayEvent* refusing = Add(u"EFPRefusing", EFPEvent::kNotStarted);
  ScriptedFreeplayEvent* starting = Add(u"EFPStarting", EFPEvent::kStarted);
  Step();
  EXPECT_EQ(starting->starts, 1);
  EXPECT_TRUE(starting->IsRunning());
  EXPECT_EQ(starting->GetRunId(), 0);
  EXPECT_EQ(freeplay->GetEventsStarted(), 1);
  // Depends on the draw: 1 if the refusing event was tried first, 0 if the other one came up
  // before it and ended the step's search.
  EXPECT_LE(refusing->starts, 1);
  EXPECT_EQ(refusing->GetNotStartedCount(), refusing->starts);
  EXPECT_EQ(starting->GetStartedCount(), 1);
  // The concurrency value 1 keeps further events waiting while one runs.
  Step(5);
  EXPECT_EQ(starting->starts, 1);
}

TEST_F(FreeplaySchedulerTest, AFixedSeedGivesTheSameDrawsInEveryFreePlay) {
  // Replaces the fixture's controller, because Add works on that member. The events of the
  // previous run die with it, so only plain numbers are handed back.
  auto run = [this]() {
    freeplay = std::make_unique<EFreeplay>();
    freeplay->Parameters().seed = 7;
    freeplay->Setup(0);  // no parameter files: the values set stay
    FreeplayParameters& p = freeplay->Parameters();
    p.initialEventWaitDuration = 0.0f;
    p.minDurationBetweenEvents = 0.0f;
    std::vector<ScriptedFreeplayEvent*> events;
    for (const char16_t* name : {u"EFP1", u"EFP2", u"EFP3", u"EFP4", u"EFP5", u"EFP6"}) {
      events.push_back(Add(name, EFPEvent::kStartedQuietly));
      events.back()->SetFrequency(2000.0f);  // a chance of 1/6 per step
    }
    // The catalogue's events are disabled without parameters: only the scripted ones start.
    std::vector<int> order;
    for (int i = 0; i < 400; ++i) {
      freeplay->Update();
      for (int e = 0; e < 6; ++e)
        if (events[e]->starts > 0 && (order.empty() || order.size() < 1000)) {
          // Step and event in one number: event 3 starting at step 12 gives 123. With six events
          // the last digit is unambiguous.
          order.push_back(i * 10 + e);
          // Back to zero, so that one start is not recorded again at the following steps.
          events[e]->starts = 0;
        }
    }
    return order;
  };
  const std::vector<int> first = run();
  const std::vector<int> second = run();
  // Without this, two runs in which nothing started would compare equal and prove nothing.
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(first, second);
}

TEST_F(FreeplaySchedulerTest, AnEventWithoutRatingRoomIsNoCandidateUnlessItMayRunOver) {
  class OverLimitEvent : public ScriptedFreeplayEvent {
   public:
    OverLimitEvent() : ScriptedFreeplayEvent(u"EFPFlash", EFPEvent::kStarted, 1000.0f) { SetFrequency(1.0e7f); }
    bool MayRunOverRatingLimit() override { return true; }
  };
  ScriptedFreeplayEvent* heavy = Add(u"EFPHeavy", EFPEvent::kStarted, 1000.0f);
  // Built by hand since Add creates the plain scripted type; the constructor therefore sets the
  // high frequency itself.
  auto flash = std::make_unique<OverLimitEvent>();
  OverLimitEvent* flashRaw = flash.get();
  freeplay->AddEvent(std::move(flash));
  Step(3);
  EXPECT_EQ(heavy->starts, 0);
  EXPECT_EQ(flashRaw->overLimitStarts, 3);  // called with the flag, its result ignored
  EXPECT_FALSE(flashRaw->IsRunning());
  // Neither the event without room nor the three over-limit calls count as start attempts.
  EXPECT_EQ(freeplay->GetStartAttempts(), 0);
  // A negative worth always has room.
  ScriptedFreeplayEvent* light = Add(u"EFPLight", EFPEvent::kStarted, -1.0f);
  Step();
  EXPECT_EQ(light->starts, 1);
}

TEST_F(FreeplaySchedulerTest, TheInitialWaitAndThePauseHoldTheScheduler) {
  ScriptedFreeplayEvent* a = Add(u"EFPA", EFPEvent::kStartedQuietly);
  // The second event is needed for the second attempt: the first one to start is still in the
  // history when the pause ends.
  Add(u"EFPB", EFPEvent::kStartedQuietly);
  freeplay->Parameters().initialEventWaitDuration = 1.0f;  // 20 steps
  freeplay->Parameters().minDurationBetweenEvents = 2.0f;  // 40 steps
  Step(19);
  EXPECT_EQ(freeplay->GetStartAttempts(), 0);
  // At 20 steps a second the first attempt is due around step 20. The checks fall at 19 and 21,
  // then at 58 and 62 around the end of the 40-step pause, which leaves a step of tolerance.
  Step(2);
  EXPECT_EQ(freeplay->GetStartAttempts(), 1);
  Step(37);
  EXPECT_EQ(freeplay->GetStartAttempts(), 1);
  Step(4);
  EXPECT_EQ(freeplay->GetStartAttempts(), 2);
  (void)a;
}

TEST_F(FreeplaySchedulerTest, ACampaignQuestEventMayStartAgainAtOnce) {
  SetupSeeded(*freeplay, 2);
  ScriptedFreeplayEvent* quest = Add(u"EFPQuestFall", EFPEvent::kStartedQuietly);
  Add(u"EFPOther", EFPEvent::kNotStarted);
  // Set after the set-up, so that these values hold while stepping; with no waits, three steps
  // have room for three starts.
  freeplay->Parameters().initialEventWaitDuration = 0.0f;
  freeplay->Parameters().minDurationBetweenEvents = 0.0f;
  QuestTask task;
  task.type = 3;
  task.eventName = BLWString(u"EFPQuestFall");
  task.remaining = 3;
  freeplay->QuestTasks().push_back(task);
  Step(3);
  // An ordinary event would have started once here and then waited in the history. The quest's
  // event stays out of it and starts at every step.
  EXPECT_EQ(quest->starts, 3);
  EXPECT_FALSE(freeplay->IsInHistory(BLWString(u"EFPQuestFall")));
}

TEST_F(FreeplaySchedulerTest, TheCatalogueListsItsEventsInTheSchedulersOrder) {
  freeplay->CreateEvents();
  // The save tests rely on the same number: a block that announces 37 events is refused on
  // loading.
  EXPECT_EQ(freeplay->GetEventCount(), 38);
  EXPECT_TRUE(freeplay->GetEvent(0)->GetClassName() == BLWString(u"EFPEventCigarette"));
  EXPECT_TRUE(freeplay->GetEvent(37)->GetClassName() == BLWString(u"EFPEventSuicideWindow"));
}

TEST_F(FreeplaySchedulerTest, TheSecondCatalogueIsHeldByNameAndStaysIdle) {
  EFreeplay f;
  f.Parameters().seed = 3;
  f.Setup(0);
  f.Parameters().initialEventWaitDuration = 0.0f;
  f.Parameters().minDurationBetweenEvents = 0.0f;
  // Enables the scheduled catalogue only, since the event count does not include the second one.
  for (int i = 0; i < f.GetEventCount(); ++i) f.GetEvent(i)->SetEnabled(true);
  EXPECT_EQ(f.GetEventCount(), 38);
  EXPECT_EQ(f.GetSecondEventCount(), 7);
  for (const char16_t* name : {u"EFPHail", u"EFPElectricShock", u"EFPSaboteur", u"EFPSniper", u"EFPHomicide",
                               u"EFPRadioactiveCloud", u"EFPBirdFlu"}) {
    SCOPED_TRACE(BLWString(name).ToNarrow().Text());
    EXPECT_EQ(f.FindEventByClass(name), nullptr);
    // Stops the test on a missing event, which the unchecked lookups after the loop rely on.
    ASSERT_NE(f.FindDirectEvent(name), nullptr);
  }
  // The direct lookup covers both catalogues, while the lookup by class sees only the scheduled
  // events.
  EXPECT_EQ(f.FindDirectEvent(u"EFPBankRobbery"), f.FindEventByClass(u"EFPBankRobbery"));
  for (int i = 0; i < 200; ++i) f.Update();
  EXPECT_FALSE(f.IsHomicideEventRunning());
  EXPECT_FALSE(f.FindDirectEvent(u"EFPSniper")->IsRunning());
  // A first run gets id 0, so -1 after 200 steps without waits shows that the event was never
  // started.
  EXPECT_EQ(f.FindDirectEvent(u"EFPSniper")->GetRunId(), -1);
}
