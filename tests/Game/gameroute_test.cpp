// Route searches are game state: the fixed step gives them their share of
// work, frames without a step give them nothing, and a search finishes on
// the same step whether or not the game was saved and loaded on the way.
#include <gtest/gtest.h>

#include "app/registrations/actionregistrations.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/routerconstants.h"
#include "tests/Game/gamefixture.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"
#include "tests/router/support/scriptedsearch.h"

namespace {

class GameRouteTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    SetRouterWorld(&world);
    plan.computesToFinish = 6;
    plan.workPerCall = 1000;
    ScriptedSearch::Register(SEARCH_TYPE_LOCAL, &plan);
    cvar::z4_rf_stepwork().SetInt(1000);  // one computation a step
    Mission();
    owner = world.Add(MakeCar(VisVector_cl(), 0.0f, false));
  }
  void TearDown() override {
    ERouteFinder::Destroy();
    ERouterSearch::RegisterType(SEARCH_TYPE_LOCAL, nullptr);
    SetRouterWorld(nullptr);
    cvar::z4_rf_stepwork().SetInt(60000);
    GameFixture::TearDown();
  }

  void StartSearch() {
    EPointTarget target(VisVector_cl(1000, 0, 0));
    ERouteFinder::GetInstance()->StartLocalSearch(FakeRouterWorld::Object(owner), owner->position, owner->rotation,
                                                  &target, 0);
  }
  // One frame of one step's time.
  void Frame() {
    Advance(50);
    gGame->Update(true);
  }
  // The search's state without collecting a finished one.
  int State() {
    const ERouterSearch* search = ERouteFinder::GetInstance()->GetSearch(FakeRouterWorld::Object(owner));
    return search != nullptr ? search->GetState() : -1;
  }
  // Frames until the search is no longer computing; the step it finished on.
  int RunToTheEnd() {
    for (int i = 0; i < 40 && State() == SEARCH_COMPUTING; ++i) Frame();
    return gGame->GetStepCounter();
  }

  FakeRouterWorld world;
  ScriptedSearchPlan plan;
  FakeActor* owner = nullptr;
};

TEST_F(GameRouteTest, SearchesWorkInStepsNotInFrames) {
  gGame->Update(true);  // the clock's first reading and the first step
  StartSearch();
  const int start = gGame->GetStepCounter();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(gGame->GetStepCounter() - start, 3);
  EXPECT_EQ(plan.workLog.size(), 3u) << "one computation in each step";
  gGame->Pause(true);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(gGame->GetStepCounter() - start, 3);
  EXPECT_EQ(plan.workLog.size(), 3u) << "no step, no work";
  gGame->Resume();
  RunToTheEnd();
  EXPECT_EQ(State(), SEARCH_SUCCESS);
  EXPECT_EQ(plan.workLog.size(), 6u);
}

TEST_F(GameRouteTest, ASaveOnTheWayDoesNotMoveTheStepOfTheResult) {
  gGame->Update(true);
  StartSearch();
  const int start = gGame->GetStepCounter();
  const int straight = RunToTheEnd() - start;
  ASSERT_EQ(State(), SEARCH_SUCCESS);

  ERouteFinder::Destroy();
  StartSearch();
  const int again = gGame->GetStepCounter();
  Frame();
  Frame();
  {
    Archive out;
    ASSERT_TRUE(out.OpenWrite("save:route.sav", nullptr, 0, BLFM_WRITE));
    ASSERT_TRUE(ERouteFinder::GetInstance()->SerializeTo(out));
  }
  ERouteFinder::Destroy();
  {
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    ASSERT_TRUE(in.OpenRead("save:route.sav", &header, &size, BLFM_READ, false));
    delete[] header;
    ASSERT_TRUE(ERouteFinder::GetInstance()->SerializeFrom(in));
  }
  EXPECT_EQ(State(), SEARCH_COMPUTING);
  const int loaded = RunToTheEnd() - again;
  EXPECT_EQ(State(), SEARCH_SUCCESS);
  EXPECT_EQ(loaded, straight);
}

}  // namespace
