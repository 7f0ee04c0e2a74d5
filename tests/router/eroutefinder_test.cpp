// The route finder's scheduling of searches and its saved block.
#include "router/eroutefinder.h"

#include <gtest/gtest.h>

#include <vector>

#include "baselib/console/configvarmanager.h"
#include "baselib/threads/timermanager.h"
#include "platform/clock.h"
#include "router/epointtarget.h"
#include "router/routerconstants.h"
#include "tests/router/archivefile.h"
#include "tests/router/routerfixture.h"
#include "tests/router/support/scriptedsearch.h"

namespace {

// Runs the finder on scripted searches and a hand-driven clock, so time shares repeat from run to
// run. Both registered types read the same plan: a test changes one of its fields, the next
// computation follows it, and the plan's logs tell which search computed and with what share.
class SchedulerTest : public RouterTest {
 protected:
  SchedulerTest() {
    plan.clock = &clock;
    previous = platform::SetTimeSource(&clock);
    ScriptedSearch::Register(SEARCH_TYPE_LOCAL, &plan);
    ScriptedSearch::Register(SEARCH_TYPE_STREET, &plan);
  }
  // The order matters: the finder goes first, while the plan and clock its searches use still
  // exist. The time source is put back before the member clock it points to is destroyed.
  ~SchedulerTest() override {
    ERouteFinder::Destroy();
    ERouterSearch::RegisterType(SEARCH_TYPE_LOCAL, nullptr);
    ERouterSearch::RegisterType(SEARCH_TYPE_STREET, nullptr);
    platform::SetTimeSource(previous);
  }

  // Role 0 means a vehicle here; other values are passed on as the person's role. The actor joins
  // the world but is not registered as an obstacle.
  FakeActor* Owner(int role) {
    FakeActor record = role == 0 ? MakeCar(VisVector_cl(), 0.0f, false) : MakePerson(VisVector_cl(), role, 0);
    return world.Add(record);
  }
  void Start(FakeActor* owner) {
    EPointTarget target(VisVector_cl(1000, 0, 0));
    Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, 0);
  }
  std::vector<int> PendingPriorities() {
    std::vector<int> priorities;
    for (auto* n = Router().GetPendingSearches().GetHead(); n != nullptr; n = n->next)
      priorities.push_back(n->value->GetPriority());
    return priorities;
  }

  platform::ManualTimeSource clock;
  platform::TimeSource* previous = nullptr;
  ScriptedSearchPlan plan;
};

// These ranks are the weights of the scheduling tests below. 3, 2 and 1 add up to 6, so a vehicle
// competing with a civilian and an animal is due half of the budget.
TEST_F(SchedulerTest, PrioritiesByOwner) {
  EXPECT_EQ(ERouterSearch::PriorityOf(Obj(Owner(0))), 3);  // a vehicle
  EXPECT_EQ(ERouterSearch::PriorityOf(Obj(Owner(RouterWorld::kRoleSquad))), 3);
  EXPECT_EQ(ERouterSearch::PriorityOf(Obj(Owner(RouterWorld::kRoleGangster))), 3);
  EXPECT_EQ(ERouterSearch::PriorityOf(Obj(Owner(RouterWorld::kRoleDrowning))), 3);
  EXPECT_EQ(ERouterSearch::PriorityOf(Obj(Owner(RouterWorld::kRoleCivilian))), 2);
  EXPECT_EQ(ERouterSearch::PriorityOf(Obj(Owner(RouterWorld::kRoleAnimal))), 1);
}

TEST_F(SchedulerTest, QueueOrderKeepsArrivalWithinAPriority) {
  FakeActor* first = Owner(0);
  FakeActor* animal = Owner(RouterWorld::kRoleAnimal);
  FakeActor* second = Owner(RouterWorld::kRoleSquad);
  Start(first);
  Start(animal);
  Start(second);
  EXPECT_EQ(PendingPriorities(), (std::vector<int>{3, 3, 1}));
  // The priorities alone would not show the two threes swapped, so the head is compared with the
  // search that came first.
  EXPECT_EQ(Router().GetPendingSearches().GetHead()->value, Router().GetSearch(Obj(first)));
  Start(Owner(RouterWorld::kRoleCivilian));
  EXPECT_EQ(PendingPriorities(), (std::vector<int>{3, 3, 2, 1}));
  Router().QueueSearch(nullptr);  // ignored
  EXPECT_EQ(Router().GetPendingSearchCount(), 4);
}

TEST_F(SchedulerTest, SharesOfTheTwelveMillisecondsByPriority) {
  plan.computesToFinish = 100;
  Start(Owner(RouterWorld::kRoleAnimal));
  Start(Owner(RouterWorld::kRoleCivilian));
  Start(Owner(0));
  Router().Update();
  ASSERT_EQ(plan.log.size(), 3u);
  // A share is the time left, times the search's priority, over the priorities not yet served: 12
  // ms * 3 / 6 = 6 ms, then 6 * 2 / 3 = 4 ms, then 2 * 1 / 1 = 2 ms.
  EXPECT_NEAR(plan.log[0].second, 0.006, 1e-9);
  EXPECT_NEAR(plan.log[1].second, 0.004, 1e-9);
  EXPECT_NEAR(plan.log[2].second, 0.002, 1e-9);
  EXPECT_EQ(plan.log[0].first->GetPriority(), 3);
  // A search that uses half its share leaves the rest to those behind it.
  plan.log.clear();
  plan.use = 0.5;
  Router().Update();
  ASSERT_EQ(plan.log.size(), 3u);
  EXPECT_NEAR(plan.log[0].second, 0.006, 1e-9);
  // 3 of the 6 ms were used, so 9 ms remain for priorities 2 and 1: 9 / 3 * 2 = 6 ms instead of 4.
  EXPECT_NEAR(plan.log[1].second, (0.012 - 0.003) / 3 * 2, 1e-9);
  // One that overruns uses the frame up: the others wait for the next frame.
  plan.log.clear();
  // Three times a share of 6 ms is 18 ms, more than the whole 12 ms slice.
  plan.use = 3.0;
  Router().Update();
  EXPECT_EQ(plan.log.size(), 1u);
  plan.log.clear();
  Router().Update();  // the next frame starts again at the head
  EXPECT_EQ(plan.log[0].first->GetPriority(), 3);
}

// If the slice were measured on the game's held clock, the elapsed time would stay zero, the 18 ms
// overrun would go unseen and the other two searches would compute in the same frame.
TEST_F(SchedulerTest, TheSliceEndsOnTheRealClockWhileFramesAreCaptured) {
  // Frame capture holds the game's clock still between frames.
  TimerManager::GetInstance()->SetFixedFrameRate(30.0);
  plan.computesToFinish = 100;
  plan.use = 3.0;
  Start(Owner(RouterWorld::kRoleAnimal));
  Start(Owner(RouterWorld::kRoleCivilian));
  Start(Owner(0));
  Router().Update();
  // The first search used up the slice: the others wait.
  EXPECT_EQ(plan.log.size(), 1u);
  plan.log.clear();
  plan.use = 1.0;
  Router().Update();
  ASSERT_EQ(plan.log.size(), 3u);
  EXPECT_NEAR(plan.log[1].second, 0.004, 1e-9);
  // The timer manager is a singleton that outlives the fixture, so the fixed rate must not stay
  // behind for later tests.
  TimerManager::GetInstance()->SetFixedFrameRate(0.0);
  TimerManager::Destroy();
}

TEST_F(SchedulerTest, AStepServesThePendingSearchesInRoundsByPriority) {
  // 600 is exactly one round of 300 + 200 + 100, so both steps below start at the head and hand
  // out the same quanta.
  ConfigVarManager::GetInstance()->Find("z4_rf_stepwork")->SetInt(600);
  plan.computesToFinish = 1000;
  Start(Owner(RouterWorld::kRoleAnimal));
  Start(Owner(RouterWorld::kRoleCivilian));
  Start(Owner(0));
  const int64_t before = clock.Ticks();
  for (int step = 0; step < 2; ++step) {
    plan.workLog.clear();
    Router().UpdateStep();
    ASSERT_EQ(plan.workLog.size(), 3u);
    // The quanta of a round: 100 units a point of priority.
    EXPECT_EQ(plan.workLog[0].second, 300);
    EXPECT_EQ(plan.workLog[1].second, 200);
    EXPECT_EQ(plan.workLog[2].second, 100);
    EXPECT_EQ(plan.workLog[0].first->GetPriority(), 3);
  }
  // Timed computations go to log and counted ones to workLog, so an empty log shows that no time
  // slice was given out.
  EXPECT_TRUE(plan.log.empty());
  EXPECT_EQ(clock.Ticks(), before);  // no clock is read or moved
  // A budget smaller than a round: the next step goes on where it stopped.
  ConfigVarManager::GetInstance()->Find("z4_rf_stepwork")->SetInt(400);
  plan.workLog.clear();
  Router().UpdateStep();
  ASSERT_EQ(plan.workLog.size(), 2u);
  EXPECT_EQ(plan.workLog[0].second, 300);
  EXPECT_EQ(plan.workLog[1].second, 100);  // what the step has left
  plan.workLog.clear();
  Router().UpdateStep();
  // The step opens with the civilian's missing 100 and the animal's 100. That leaves 200 of the
  // 400, so the third call already belongs to the next round.
  ASSERT_EQ(plan.workLog.size(), 3u);
  EXPECT_EQ(plan.workLog[0].first->GetPriority(), 2);
  EXPECT_EQ(plan.workLog[0].second, 100);  // the rest of its quantum
  EXPECT_EQ(plan.workLog[1].first->GetPriority(), 1);
  ConfigVarManager::GetInstance()->Find("z4_rf_stepwork")->SetInt(ERouteFinder::kDefaultStepWork);
}

TEST_F(SchedulerTest, OverrunsArePaidBackSoThatTheWorkFollowsThePriorities) {
  ConfigVarManager::GetInstance()->Find("z4_rf_stepwork")->SetInt(600);
  // Two calls a step over 900 steps make at most 1800, far below this, so the three searches
  // compete to the end.
  plan.computesToFinish = 100000;
  plan.workPerCall = 450;  // more than any quantum
  Start(Owner(RouterWorld::kRoleAnimal));
  Start(Owner(RouterWorld::kRoleCivilian));
  Start(Owner(0));
  int calls[4] = {};
  for (int step = 0; step < 900; ++step) {
    plan.workLog.clear();
    Router().UpdateStep();
    // The budget, and at most one call more.
    ASSERT_LE(plan.workLog.size(), 2u);
    for (const auto& entry : plan.workLog) ++calls[entry.first->GetPriority()];
  }
  const double total = calls[1] + calls[2] + calls[3];
  EXPECT_NEAR(calls[3] / total, 3.0 / 6.0, 0.01);
  EXPECT_NEAR(calls[2] / total, 2.0 / 6.0, 0.01);
  EXPECT_NEAR(calls[1] / total, 1.0 / 6.0, 0.01);
  ConfigVarManager::GetInstance()->Find("z4_rf_stepwork")->SetInt(ERouteFinder::kDefaultStepWork);
}

// A finished search leaves the queue but stays with the finder until its owner asks. Taking a
// success removes it, so a result can be fetched once, while SEARCH_COMPUTING leaves it in place
// and the owner can go on polling.
TEST_F(SchedulerTest, FinishedSearchesWaitForTheirOwners) {
  FakeActor* owner = Owner(0);
  Start(owner);
  Router().Update();  // finishes in its first computation
  EXPECT_EQ(Router().GetPendingSearchCount(), 0);
  EXPECT_EQ(Router().GetSearchCount(), 1);
  ERouterPath path;
  EXPECT_EQ(Router().GetSearchResult(Obj(owner), path), SEARCH_SUCCESS);
  EXPECT_EQ(path.GetNodeCount(), 2);
  EXPECT_EQ(Router().GetSearchCount(), 0);
  EXPECT_EQ(Router().GetSearchResult(Obj(owner), path), SEARCH_FAILED);  // gone
  // A computing search stays.
  plan.computesToFinish = 2;
  Start(owner);
  Router().Update();
  EXPECT_EQ(Router().GetSearchResult(Obj(owner), path), SEARCH_COMPUTING);
  EXPECT_EQ(Router().GetSearchCount(), 1);
  Router().Update();
  EXPECT_EQ(Router().GetSearchResult(Obj(owner), path), SEARCH_SUCCESS);
}

TEST_F(SchedulerTest, AStartReplacesTheOwnersSearch) {
  plan.computesToFinish = 5;
  FakeActor* owner = Owner(0);
  Start(owner);
  // Serials are compared, not addresses, because the replacement may be allocated where the freed
  // search was.
  const int old = static_cast<const ScriptedSearch*>(Router().GetSearch(Obj(owner)))->GetSerial();
  Start(owner);
  EXPECT_NE(static_cast<const ScriptedSearch*>(Router().GetSearch(Obj(owner)))->GetSerial(), old);
  EXPECT_EQ(Router().GetSearchCount(), 1);
  // The replaced search must leave the queue too, or Update would still compute it.
  EXPECT_EQ(Router().GetPendingSearchCount(), 1);
  Router().Update();
  ASSERT_EQ(plan.log.size(), 1u);
  EXPECT_EQ(plan.log[0].first, Router().GetSearch(Obj(owner)));  // the old one never computes again
  // Cancelling and the owner leaving end the search.
  Router().CancelSearch(Obj(owner));
  EXPECT_EQ(Router().GetSearchCount(), 0);
  Start(owner);
  Router().RemoveObject(Obj(owner));
  EXPECT_EQ(Router().GetSearchCount(), 0);
  EXPECT_EQ(Router().GetPendingSearchCount(), 0);
  Router().CancelSearch(Obj(owner));  // harmless without a search
}

TEST_F(SchedulerTest, AnEmptyQueueReturnsAtOnce) {
  const int64_t before = clock.Ticks();
  Router().Update();
  EXPECT_EQ(clock.Ticks(), before);
  EXPECT_TRUE(plan.log.empty());
}

TEST_F(SchedulerTest, TypesWithoutASearchStartNothing) {
  FakeActor* owner = Owner(0);
  // The braces are needed: with parentheses this line would declare a function named target.
  EPointTarget target{VisVector_cl()};
  // With no class registered for the type, the start has to give up and leave no entry. The 3 in
  // the message is the number of SEARCH_TYPE_HELI.
  ERouterSearch::RegisterType(SEARCH_TYPE_HELI, nullptr);
  Router().StartHeliSearch(Obj(owner), VisVector_cl(), VisMatrix3x3_cl(), &target, 0, -1.0f);
  EXPECT_EQ(Router().GetSearchCount(), 0);
  EXPECT_TRUE(console.Mentions("searches of type 3 are not available")) << console.All();
}

TEST_F(SchedulerTest, SavedSearchesResumeAfterLoading) {
  plan.computesToFinish = 2;
  FakeActor* computing = Owner(0);
  FakeActor* finished = Owner(RouterWorld::kRoleCivilian);
  {
    EPointTarget target(VisVector_cl(5, 5, 5), 1.0f);
    Router().StartStreetSearch(Obj(finished), VisVector_cl(1, 2, 3), VisMatrix3x3_cl(), &target, 77, 1);
  }
  Router().Update();
  Router().Update();  // finished in its second computation
  // Started after the two updates, since they would have finished this search as well and left no
  // computing one to save.
  Start(computing);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_TRUE(Router().SerializeTo(a)); }));
  // With the finder gone, what is found after loading can come from the stream alone. The type
  // registrations survive it, so loading can still build scripted searches.
  ERouteFinder::Destroy();
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(Router().SerializeFrom(a)); }));
  EXPECT_EQ(Router().GetSearchCount(), 2);
  const ERouterSearch* street = Router().GetSearch(Obj(finished));
  ASSERT_NE(street, nullptr);
  EXPECT_EQ(street->GetType(), SEARCH_TYPE_STREET);
  EXPECT_EQ(street->GetParameter(), 77u);
  EXPECT_EQ(street->GetPriority(), 2);
  EXPECT_EQ(street->GetStartPosition(), VisVector_cl(1, 2, 3));
  ASSERT_NE(street->GetTarget(), nullptr);
  EXPECT_EQ(street->GetTarget()->GetPoint(0), VisVector_cl(5, 5, 5));
  EXPECT_TRUE(street->GetTarget()->HasDirection(0));
  EXPECT_EQ(static_cast<const ScriptedSearch*>(street)->GetComputes(), 2);
  // Finished searches wait for their owners; computing ones are queued.
  ERouterPath path;
  EXPECT_EQ(Router().GetSearchResult(Obj(finished), path), SEARCH_SUCCESS);
  EXPECT_EQ(path.GetNodeCount(), 2);
  EXPECT_EQ(Router().GetPendingSearchCount(), 1);
  EXPECT_EQ(Router().GetSearch(Obj(computing))->GetState(), SEARCH_COMPUTING);
}

// The saved form of a path keeps whole units: a finished search whose owner has not yet taken
// its result gets it back exact from streams that carry the exact form, rounded from older ones.
TEST_F(SchedulerTest, AFinishedSearchsPathComesBackExactFromAStreamThatCarriesIt) {
  // The fractions tell truncation from other rounding: the whole-unit form gives 19, 2518 and -15,
  // where the nearest units would be 20 and 2519, and rounding down would turn -15.02 into -16.
  const VisVector_cl start(19.8597565f, 2518.71582f, -15.020278f);
  struct Case {
    int version;
    VisVector_cl first;
  };
  const Case cases[] = {
      {ERouterSearch::kExactPathVersion - 1, VisVector_cl(19, 2518, -15)},
      {ERouterSearch::kExactPathVersion, start},
  };
  for (const Case& c : cases) {
    plan.computesToFinish = 1;
    FakeActor* owner = Owner(RouterWorld::kRoleCivilian);
    {
      EPointTarget target(VisVector_cl(500, 500, 0), 1.0f);
      Router().StartStreetSearch(Obj(owner), start, VisMatrix3x3_cl(), &target, 0, 1);
    }
    Router().Update();
    ASSERT_EQ(Router().GetSearch(Obj(owner))->GetState(), SEARCH_SUCCESS) << c.version;
    ArchiveFile file;
    ASSERT_TRUE(file.Write([&](Archive& a) {
      // The version picks the form of the path, so writer and reader are given the same one. The
      // number after the block comes back right only if that form is read exactly to its end.
      a.SetVersion(c.version);
      EXPECT_TRUE(Router().SerializeTo(a));
      a.Write(4711);
    }));
    ERouteFinder::Destroy();
    int next = 0;
    ASSERT_TRUE(file.Read([&](Archive& a) {
      a.SetVersion(c.version);
      EXPECT_TRUE(Router().SerializeFrom(a));
      a.Read(next);
    }));
    EXPECT_EQ(next, 4711) << c.version;
    ERouterPath path;
    ASSERT_EQ(Router().GetSearchResult(Obj(owner), path), SEARCH_SUCCESS) << c.version;
    ASSERT_EQ(path.GetNodeCount(), 2) << c.version;
    EXPECT_EQ(path.GetNode(0).position, c.first) << c.version;
    EXPECT_EQ(path.GetNode(1).position, c.first + VisVector_cl(100, 0, 0)) << c.version;
    ERouteFinder::Destroy();
  }
}

// The search is saved after one of its five computations. Loading must put it back in the queue
// and not just among the searches, or it would stay computing and its owner would wait for good.
TEST_F(SchedulerTest, AComputingSearchIsQueuedAgainAfterLoading) {
  plan.computesToFinish = 5;
  FakeActor* owner = Owner(0);
  Start(owner);
  Router().Update();
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { Router().SerializeTo(a); }));
  ERouteFinder::Destroy();
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(Router().SerializeFrom(a)); }));
  EXPECT_EQ(Router().GetPendingSearchCount(), 1);
  EXPECT_EQ(Router().GetSearch(Obj(owner))->GetState(), SEARCH_COMPUTING);
  plan.log.clear();
  Router().Update();
  EXPECT_EQ(plan.log.size(), 1u);
}

TEST_F(SchedulerTest, ASearchOfAnObjectThatLeftIsReadWholeAndDropped) {
  plan.computesToFinish = 5;
  FakeActor* gone = Owner(0);
  FakeActor* kept = Owner(0);
  Start(gone);
  Start(kept);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) {
    Router().SerializeTo(a);
    a.Write(4711);  // what follows the router's block
  }));
  ERouteFinder::Destroy();
  // The owner leaves between saving and loading, so its record has no one to attach to. It must
  // still be read to its end, or whatever follows would be read from the wrong place.
  world.Remove(gone);
  int next = 0;
  ASSERT_TRUE(file.Read([&](Archive& a) {
    EXPECT_TRUE(Router().SerializeFrom(a));
    a.Read(next);
  }));
  EXPECT_EQ(next, 4711);  // the stream stayed in step
  EXPECT_EQ(Router().GetSearchCount(), 1);
  EXPECT_NE(Router().GetSearch(Obj(kept)), nullptr);
  EXPECT_TRUE(console.Mentions("the search of object " + std::to_string(gone->id) + " is dropped")) << console.All();
}

// Each block is written by hand as far as the value that must be refused. The type stands in it
// twice, ahead of the search and inside it, so the last case can make the two disagree.
TEST_F(SchedulerTest, DamagedBlocksFailTheLoad) {
  struct Case {
    const char* name;
    std::function<void(Archive&)> write;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"negative count", [](Archive& a) { a.Write(-3); }, "-3 searches out of range"},
      {"count beyond the file", [](Archive& a) { a.Write(50000); }, "50000 searches out of range"},
      {"unknown type",
       [](Archive& a) {
         a.Write(1);
         a.Write(-1);
         a.Write(9);
       },
       "search type 9 unknown"},
      {"another type in the search",
       [](Archive& a) {
         a.Write(1);
         a.Write(-1);
         a.Write(1);
         a.Write(2);
         a.Write(-1);
       },
       "type 2 where 1 belongs"},
  };
  for (const Case& c : cases) {
    ArchiveFile file;
    ASSERT_TRUE(file.Write(c.write));
    // A new recording for each case keeps an earlier message from satisfying the check.
    RecordingConsole record;
    ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_FALSE(Router().SerializeFrom(a)) << c.name; }));
    EXPECT_TRUE(record.Mentions(c.message)) << c.name << ": " << record.All();
  }
}

}  // namespace
