// The street search: street places, the short cases that fail, the route on
// the right-hand side line, the corner modes and the rss command.
#include <cmath>
#include <vector>

#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvarmanager.h"
#include "router/epointtarget.h"
#include "router/erouterstreetgraph.h"
#include "router/erouterstreetsearch.h"
#include "router/routerconstants.h"
#include "tests/router/archivefile.h"
#include "tests/router/routerfixture.h"

namespace {

// Street() lays the streets; a test then sends a car through the router with Search(), or calls
// ERouterStreetSearch or the rss command itself.
class StreetSearchTest : public RouterTest {
 protected:
  // Lays one car street with the same side offset at every point. The offset list is sized from
  // street.points because points has already been moved from.
  void Street(std::vector<VisVector_cl> points, float side = 100.0f) {
    FakeStreet street;
    street.type = ST_CARSTREET;
    street.points = std::move(points);
    street.sideOffsets.assign(street.points.size(), side);
    Router().AddStreetPolygon(FakeRouterWorld::Street(world.AddStreet(street)), true);
  }
  ERouterStreetGraph& Graph() { return Router().GetEnvironment().GetStreetGraph(ST_CARSTREET); }
  FakeActor* Car() { return AddObject(MakeCar(VisVector_cl(), 0.0f, false)); }

  // Runs one whole search, which a single Update has to finish, and returns its state. Each call
  // adds a new car as owner, so calls in a loop do not share a result. The car stands at the
  // origin whatever from is: the search takes its start from the argument.
  int Search(const VisVector_cl& from, const VisVector_cl& to, ERouterPath& path) {
    FakeActor* car = Car();
    EPointTarget target(to);
    Router().StartStreetSearch(Obj(car), from, VisMatrix3x3_cl(), &target, 0, ST_CARSTREET);
    Router().Update();
    return Router().GetSearchResult(Obj(car), path);
  }
};

TEST_F(StreetSearchTest, TwoNodesGiveOneStraightCurveOnTheRight) {
  Street({VisVector_cl(0, 0, 0), VisVector_cl(1000, 0, 0)});
  ERouterPath path;
  ASSERT_EQ(Search(VisVector_cl(0, 0, 0), VisVector_cl(1000, 0, 0), path), SEARCH_SUCCESS);
  EXPECT_EQ(path.GetType(), ERouterPath::kForwardCurves);
  ASSERT_EQ(path.GetNodeCount(), 2);
  EXPECT_NEAR(path.GetNode(0).position.x, 0.0f, 0.01f);
  // Travel along +x has -y on its right, so the side offset of 100 moves both ends to y = -100. A
  // route of two nodes keeps its full length in x.
  EXPECT_NEAR(path.GetNode(0).position.y, -100.0f, 0.01f);
  EXPECT_NEAR(path.GetNode(1).position.x, 1000.0f, 0.01f);
  EXPECT_NEAR(path.GetNode(1).position.y, -100.0f, 0.01f);
  EXPECT_EQ(path.GetCurve(1).mDegree, 2);
}

TEST_F(StreetSearchTest, LongerRoutesEndOneAllowanceShortOfTheLastPoint) {
  // The street turns left from +x to +y, so its right-hand line runs along y = -100 and then x =
  // 1000 + 100, outside the bend.
  Street({VisVector_cl(0, 0, 0), VisVector_cl(1000, 0, 0), VisVector_cl(1000, 1000, 0)});
  ERouterPath path;
  ASSERT_EQ(Search(VisVector_cl(0, 0, 0), VisVector_cl(1000, 1000, 0), path), SEARCH_SUCCESS);
  ASSERT_EQ(path.GetNodeCount(), 4);  // start, first leg, corner, last leg
  const VisVector_cl end = path.GetNode(3).position;
  // The last leg runs up x = 1100 and stops 200 short of its end.
  EXPECT_NEAR(end.x, 1100.0f, 0.5f);
  EXPECT_NEAR(end.y, 1000.0f - 200.0f, 0.5f);
}

TEST_F(StreetSearchTest, ShortAndUnconnectedCasesFail) {
  struct Case {
    const char* name;
    VisVector_cl from, to;
  };
  // Nodes at x = 0, 1000, 2000, 3000 on one street; a second street apart.
  Street({VisVector_cl(0, 0, 0), VisVector_cl(1000, 0, 0), VisVector_cl(2000, 0, 0), VisVector_cl(3000, 0, 0)});
  Street({VisVector_cl(0, 5000, 0), VisVector_cl(1000, 5000, 0)});
  // The first pair lies 10 beside and 10 along from the node at x = 1000. The next two stay on the
  // segment from 1000 to 2000 and fail although their points are 500 apart.
  const Case cases[] = {
      {"same node", VisVector_cl(1000, 10, 0), VisVector_cl(1010, 0, 0)},
      {"on a segment to its end node", VisVector_cl(1500, 0, 0), VisVector_cl(2000, 0, 0)},
      {"from a node onto its segment", VisVector_cl(1000, 0, 0), VisVector_cl(1500, 0, 0)},
      {"streets not connected", VisVector_cl(0, 0, 0), VisVector_cl(0, 5000, 0)},
  };
  for (const Case& c : cases) {
    ERouterPath path;
    EXPECT_EQ(Search(c.from, c.to, path), SEARCH_FAILED) << c.name;
    EXPECT_EQ(path.GetNodeCount(), 0) << c.name;
  }
}

TEST_F(StreetSearchTest, APointHighAboveAStreetPaysTenTimesItsHeight) {
  // A street at 0 under the point, 150 below it; one at 100, 300 aside.
  Street({VisVector_cl(0, -1000, 0), VisVector_cl(0, 1000, 0)});
  Street({VisVector_cl(300, -1000, 100), VisVector_cl(300, 1000, 100)});
  int kind = 0, node = 0, second = 0;
  // At 150 the lower street is past the limit of 100 and pays 10 * 150 = 1500, while the other is
  // about 304 away and only 50 below. At 90 it costs its plain 90 against about 300.
  ERouterStreetSearch::FindStreetPosition(Graph(), VisVector_cl(0, 0, 150), kind, node, second);
  ASSERT_EQ(kind, ERouterStreetSearch::kOnSegment);
  // Both ends of a street share their x, so x tells which street was chosen, whichever end node
  // is.
  EXPECT_NEAR(Graph().GetNode(node).position.x, 300.0f, 0.01f);
  // Within 100 of the lower street, it wins.
  ERouterStreetSearch::FindStreetPosition(Graph(), VisVector_cl(0, 0, 90), kind, node, second);
  EXPECT_NEAR(Graph().GetNode(node).position.x, 0.0f, 0.01f);
}

TEST_F(StreetSearchTest, CornerModes) {
  struct Case {
    int mode;
    VisVector_cl next;
    VisVector_cl want;
  };
  const float bend = 10.0f * 3.1415927f / 180.0f;
  // The incoming leg has its right-hand offset at (0, -100), the leg after the left turn at (100,
  // 0). At the right angle modes 0 and 1 give the point where the two side lines meet, mode 2 a
  // point 100 out on the diagonal, mode 3 the outgoing offset alone and mode 7 none. In the 10
  // degree bend the lines would meet at about (8.7, -100), yet mode 0 gives the plain incoming
  // offset.
  const Case cases[] = {
      {0, VisVector_cl(0, 1000, 0), VisVector_cl(100, -100, 0)},
      {0, VisVector_cl(1000 * std::cos(bend), 1000 * std::sin(bend), 0), VisVector_cl(0, -100, 0)},
      {1, VisVector_cl(0, 1000, 0), VisVector_cl(100, -100, 0)},
      {2, VisVector_cl(0, 1000, 0), VisVector_cl(70.7107f, -70.7107f, 0)},
      {3, VisVector_cl(0, 1000, 0), VisVector_cl(100, 0, 0)},
      {7, VisVector_cl(0, 1000, 0), VisVector_cl(0, 0, 0)},
  };
  for (const Case& c : cases) {
    const VisVector_cl got = ERouterStreetSearch::GetCornerOffset(c.mode, VisVector_cl(-1000, 0, 0),
                                                                  VisVector_cl(0, 0, 0), c.next, 100, 100, 100);
    EXPECT_NEAR(got.x, c.want.x, 0.01f) << c.mode;
    EXPECT_NEAR(got.y, c.want.y, 0.01f) << c.mode;
    EXPECT_NEAR(got.z, c.want.z, 0.01f) << c.mode;
  }
}

TEST_F(StreetSearchTest, MissingEdgeLogsAndGivesNoOffset) {
  Street({VisVector_cl(0, 0, 0), VisVector_cl(1000, 0, 0)});
  // Node 0 exists, but no segment joins it to itself, so the lookup fails on the edge and not on
  // the node number.
  EXPECT_EQ(ERouterStreetSearch::GetEdgeSideOffset(Graph(), 0, 0), 0.0f);
  EXPECT_TRUE(console.Mentions("?no street segment found between nodes 0 and 0"));
}

TEST_F(StreetSearchTest, ComputingSearchFindsItsPlacesAgainAfterLoading) {
  Street({VisVector_cl(0, 0, 0), VisVector_cl(1000, 0, 0), VisVector_cl(2000, 0, 0)});
  FakeActor* car = Car();
  EPointTarget target(VisVector_cl(2000, 0, 0));
  RouterSearchStart start;
  start.owner = Obj(car);
  start.target = &target;
  ERouterStreetSearch search(start);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_TRUE(search.SerializeTo(a)); }));
  // The graph is built anew (other node numbers) before the load.
  Router().ResetStreets();
  ERouterStreetSearch loaded;
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(loaded.SerializeFrom(a)); }));
  EXPECT_TRUE(loaded.IsFindAgainPending());
  // Node numbers from before ResetStreets no longer count, so this one call has to find both
  // places in the new graph and then finish the search.
  loaded.Compute(0.0);
  EXPECT_EQ(loaded.GetState(), SEARCH_SUCCESS);
  ERouterPath path;
  loaded.GetResult(path);
  EXPECT_NEAR(path.GetNode(path.GetNodeCount() - 1).position.x, 2000.0f - 200.0f, 0.5f);
}

TEST_F(StreetSearchTest, RssReplacesItsVehicleAndNeedsThePrototype) {
  Street({VisVector_cl(0, 0, -780), VisVector_cl(5000, 0, -780)});
  CommandManager* commands = CommandManager::GetInstance();
  commands->Execute("rss 0 0 5000 0");
  EXPECT_TRUE(console.Mentions("?no prototype found"));
  world.hasTestVehicle = true;
  world.testVehicle = MakeCar(VisVector_cl(), 0.0f, false);
  commands->Execute("rss 0 0 5000 0");
  commands->Execute("rss 0 0 5000 0");
  // The first command finds no prototype and makes nothing. The second makes a vehicle; the third
  // deletes that one and makes another.
  EXPECT_EQ(world.testVehiclesMade, 2);
  EXPECT_EQ(world.testVehiclesDeleted, 1);
  // The last vehicle's search waits, drawn in the debug view.
  EXPECT_EQ(Router().GetSearchCount(), 1);
}

}  // namespace
