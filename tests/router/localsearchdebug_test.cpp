// The local search's debug drawing on the null backend and the rf_extremes
// command.
#include <cmath>
#include <vector>

#include "baselib/commands/commandmanager.h"
#include "engine/core/viscore.h"
#include "router/epointtarget.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"
#include "tests/router/routerfixture.h"

namespace {

// Both lists belong to the one VisCore that every test reaches through Get(), so they are emptied
// before and after each test; otherwise lines left by one test would spoil the counts of the next.
class LocalSearchDebugTest : public RouterTest {
 protected:
  LocalSearchDebugTest() {
    VisCore::Get().m_Lines.clear();
    VisCore::Get().m_Texts.clear();
  }
  ~LocalSearchDebugTest() override {
    VisCore::Get().m_Lines.clear();
    VisCore::Get().m_Texts.clear();
  }
  // Counts the drawn lines whose red, green and blue match exactly; colour is what tells the kinds
  // of line apart in these tests.
  int Lines(int r, int g, int b) {
    int n = 0;
    for (const VisDebugLine_t& line : VisCore::Get().m_Lines)
      n += line.color.r == r && line.color.g == g && line.color.b == b ? 1 : 0;
    return n;
  }
  // An outline of n corners round the point, owned by a plain object.
  void Ring(const VisVector_cl& centre, int n, float radius) {
    std::vector<VisVector_cl> polygon;
    for (int i = 0; i < n; ++i) {
      // The corners are spaced evenly, starting on the +x side: with n = 12 they lie 30 degrees
      // apart, and since i stops at n - 1 the first corner is not repeated at the end.
      const float a = 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
      polygon.push_back(centre + VisVector_cl(radius * std::cos(a), radius * std::sin(a), 0.0f));
    }
    FakeActor record = MakeArea(polygon, 100.0f, BarricadeTerrain());
    record.type = RouterWorld::kActorObject;
    FakeActor* actor = world.Add(record);
    // The router is given the actor that the world returned, not the local record, which ends with
    // this method.
    Router().AddVirtualObject(Act(actor));
  }
};

TEST_F(LocalSearchDebugTest, SearchDrawsItsGraphItsCandidatesAndItsState) {
  FakeActor* owner = AddObject(MakeCar(VisVector_cl(0, 0, 0), 0.0f, false));
  AddObject(MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(1000, 0, 0), VisVector_cl(100, 400, 100), 0.0f,
                          BarricadeTerrain()));
  EPointTarget target(VisVector_cl(2500, 0, 0));
  RouterSearchStart start = StartFrom(owner, &target);
  ERouterLocalSearch search(start);
  search.Compute(0.0);
  // The search must still be running here, as the checks below compare the drawing with its open
  // items.
  ASSERT_EQ(search.GetState(), SEARCH_COMPUTING);
  search.DebugDraw();
  int links = 0;
  // Ids start at 1 and the counter's own value is included; an id without a node in this search is
  // skipped.
  for (int id = 1; id <= SearchNode::GetIdCounter(); ++id)
    if (SearchNode* node = search.GetNode(id)) links += node->links.GetCount();
  EXPECT_GT(Lines(255, 0, 255), 0);
  EXPECT_LE(Lines(255, 0, 255), links);
  int kinds[4] = {};
  // The kind is used as an index, so it must stay within 0 to 3.
  for (int i = 0; i < search.GetOpenCount(); ++i) ++kinds[search.GetOpenItem(i).kind];
  EXPECT_EQ(Lines(255, 128, 128), kinds[0]);
  // Kinds 1 and 2 take 20 lines per open item and kinds 0 and 3 a single one: three open items of
  // kind 1 make 60 lines.
  EXPECT_EQ(Lines(128, 255, 128), 20 * kinds[1]);
  EXPECT_EQ(Lines(128, 128, 255), 20 * kinds[2]);
  EXPECT_EQ(Lines(255, 255, 128), kinds[3]);
  ASSERT_EQ(VisCore::Get().m_Texts.size(), 1u);
}

TEST_F(LocalSearchDebugTest, SearchEndedInItsConstructorDrawsOnlyItsState) {
  FakeActor* owner = AddObject(MakeCar(VisVector_cl(0, 0, 0), 0.0f, false));
  // The target is only 2 units from the owner, and Compute is never called before drawing.
  EPointTarget target(VisVector_cl(2, 0, 0));
  RouterSearchStart start;
  start.owner = Obj(owner);
  start.target = &target;
  ERouterLocalSearch search(start);
  search.DebugDraw();
  EXPECT_TRUE(VisCore::Get().m_Lines.empty());
  EXPECT_EQ(VisCore::Get().m_Texts.size(), 1u);
}

TEST_F(LocalSearchDebugTest, ExtremesDrawsSilhouetteCornersOfLargeOutlines) {
  CommandManager* commands = CommandManager::GetInstance();
  // One coordinate is too few: the command answers with its format and draws nothing.
  commands->Execute("rf_extremes 100");
  EXPECT_TRUE(console.Mentions("format: rf_extrems x y"));
  EXPECT_TRUE(world.debugLines.empty());
  Ring(VisVector_cl(1000, 0, 0), 12, 300.0f);  // two silhouette corners seen from the origin
  Ring(VisVector_cl(-1000, 0, 0), 6, 300.0f);  // fewer than 8 corners: none
  commands->Execute("rf_extremes 0 0");
  ASSERT_EQ(world.debugLines.size(), 2u);
  for (const FakeDebugLine& line : world.debugLines) {
    EXPECT_EQ(line.red, 255);
    EXPECT_EQ(line.green, 0);
    // The first ring's corners span x from 700 to 1300 and the second's from -1300 to -700, so
    // this bound shows which ring a line came from.
    EXPECT_GT(line.start.x, 600.0f);
    EXPECT_NEAR(line.end.x, 0.0f, 0.01f);
    EXPECT_NEAR(line.end.z, 100.0f, 0.01f);
  }
}

}  // namespace
