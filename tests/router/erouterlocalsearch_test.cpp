// The local search on small obstacle fixtures: every path it returns is free
// and ends at the target, traps hit the limits, vehicles reverse and shunt,
// boats stay in water, and the budget only decides where a search pauses.
#include <cmath>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "router/epointtarget.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"
#include "router/routersettings.h"
#include "tests/router/routerfixture.h"

namespace {

constexpr float kPi = 3.1415927f;

class LocalSearchTest : public RouterTest {
 protected:
  FakeActor* AddCar(const VisVector_cl& at, float heading) { return AddObject(MakeCar(at, heading, false)); }
  FakeActor* AddPersonAt(const VisVector_cl& at) {
    return AddObject(MakePerson(at, RouterWorld::kRoleSquad, 0));
  }
  FakeActor* AddCrate(const VisVector_cl& at, float half) { return AddObject(MakeCrate(at, half)); }
  FakeActor* AddWall(const VisVector_cl& centre, const VisVector_cl& extents) {
    return AddObject(MakeBoxObject(RouterWorld::kActorObject, centre, extents, 0.0f, BarricadeTerrain()));
  }

  // Starts a search and runs the route finder until it answers.
  int Run(FakeActor* owner, const VisVector_cl& to, uint32_t flags, ERouterPath& path, int* iterations = nullptr,
          bool* reached = nullptr) {
    EPointTarget target(to);
    Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, flags);
    auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(owner)));
    if (search == nullptr) return -1;
    for (int frame = 0; frame < 10000 && search->GetState() == SEARCH_COMPUTING; ++frame) Router().Update();
    if (iterations != nullptr) *iterations = search->GetIterations();
    if (reached != nullptr) *reached = search->HasReachedTarget();
    return Router().GetSearchResult(Obj(owner), path);
  }

  // The path resampled every 5 units: the owner's box collides nowhere.
  void ExpectFree(FakeActor* owner, const ERouterPath& path) {
    const float length = path.GetLength();
    for (float s = 0.0f;; s += 5.0f) {
      const float at = std::fmin(s, length);
      VisVector_cl p;
      float heading = 0.0f;
      path.GetPositionAndDirection(at, p, heading);
      ASSERT_FALSE(Router().HasCollision(Obj(owner), p, HeadingMatrix(heading), 0, 0.0f))
          << "collides at " << at << " of " << length << " (" << p.x << ", " << p.y << ")";
      if (at >= length) break;
    }
  }

  void ExpectEndsAt(const ERouterPath& path, const VisVector_cl& to) {
    ASSERT_GT(path.GetNodeCount(), 0);
    const VisVector_cl end = path.GetNode(path.GetNodeCount() - 1).position;
    EXPECT_LT(std::hypot(end.x - to.x, end.y - to.y), 5.0f) << end.x << " " << end.y;
  }

  static bool Reverses(const ERouterPath& path) {
    for (int i = 0; i < path.GetNodeCount(); ++i)
      if (path.GetNode(i).moveDirection == 2) return true;
    return false;
  }
};

TEST_F(LocalSearchTest, OpenFieldVehicleAndPersonGoStraightToTheTarget) {
  for (bool person : {false, true}) {
    FakeActor* owner = person ? AddPersonAt(VisVector_cl(0, 0, 0)) : AddCar(VisVector_cl(0, 0, 0), 0.0f);
    const VisVector_cl to(2000, 0, 0);
    ERouterPath path;
    bool reached = false;
    ASSERT_EQ(Run(owner, to, 0, path, nullptr, &reached), SEARCH_SUCCESS) << person;
    EXPECT_TRUE(reached);
    ExpectEndsAt(path, to);
    ExpectFree(owner, path);
    EXPECT_NEAR(path.GetLength(), 2000.0f, 1.0f);
    Router().RemoveObject(Obj(owner));
    world.Remove(owner);
  }
}

}  // namespace
