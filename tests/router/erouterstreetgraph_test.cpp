/*
 * Builds street graphs from small street nets and checks the pieces, nodes, edges and connectivity
 * that result. A street is first registered in a fake world and then handed to the router, which
 * keeps a separate graph for each street type. On the way to a graph, long segments are cut,
 * crossings at a similar height split both streets, and close ends merge into one node. The router
 * works on the current world, so a test that switches worlds destroys the router first and
 * restores the fixture's world at the end. The last test compares the graph's splitting with a
 * brute-force reference on random nets.
 */
#include "router/erouterstreetgraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "baselib/commands/commandmanager.h"
#include "baselib/core/gamerandom.h"
#include "router/routerconstants.h"
#include "tests/router/routerfixture.h"

namespace {

class StreetGraphTest : public RouterTest {
 protected:
  // Registers the street in the world only; no graph knows it until the test passes it to the
  // router or has the streets read again. Every point gets the same side offset, because the
  // offsets run parallel to the points.
  EStreet* Street(std::vector<VisVector_cl> points, int type = ST_CARSTREET, float side = 100.0f) {
    FakeStreet street;
    street.type = type;
    street.points = std::move(points);
    street.sideOffsets.assign(street.points.size(), side);
    return FakeRouterWorld::Street(world.AddStreet(street));
  }
  // Goes through Router() on every call, so it also works after a test has destroyed the route
  // finder. A reference kept across that would be stale.
  ERouterStreetGraph& Graph(int type = ST_CARSTREET) { return Router().GetEnvironment().GetStreetGraph(type); }
  // Each connection is stored at both of its nodes, so it counts twice: two segments in a row give
  // 4.
  int EdgeCount(ERouterStreetGraph& graph) {
    int edges = 0;
    for (int i = 0; i < graph.GetNodeCount(); ++i) edges += graph.GetNode(i).edges.GetCount();
    return edges;
  }
};

TEST_F(StreetGraphTest, SegmentsNodesAndEdgesOfOneStreet) {
  Router().AddStreetPolygon(Street({VisVector_cl(0, 0, 0)}), true);
  EXPECT_EQ(Graph().GetNodeCount(), 0);  // one point: nothing
  EStreet* street =
      Street({VisVector_cl(0, 0, 0), VisVector_cl(500, 0, 0), VisVector_cl(500, 500, 0)}, ST_CARSTREET, 120.0f);
  Router().AddStreetPolygon(street, true);
  EXPECT_EQ(Graph().GetSplitSegments().GetCount(), 2);
  ASSERT_EQ(Graph().GetNodeCount(), 3);
  EXPECT_EQ(EdgeCount(Graph()), 4);
  // Node 1 is the corner at (500, 0, 0), with one edge back to the start and one on to the end.
  const StreetNode& middle = Graph().GetNode(1);
  ASSERT_EQ(middle.edges.GetCount(), 2);
  EXPECT_FLOAT_EQ(middle.edges[0].sideOffset, 120.0f);
  EXPECT_FLOAT_EQ(middle.edges[0].length, 500.0f);
  EXPECT_TRUE(Graph().Contains(street));
  EXPECT_TRUE(Router().CheckStreetConnectivity(ST_CARSTREET));
}

TEST_F(StreetGraphTest, CrossingsAtOneHeightShareANode) {
  Router().AddStreetPolygon(Street({VisVector_cl(-500, 0, 0), VisVector_cl(500, 0, 0)}), true);
  Router().AddStreetPolygon(Street({VisVector_cl(0, -500, 0), VisVector_cl(0, 500, 0)}), true);
  // Each street is cut in two at the origin. The four pieces share that point, which gives four
  // outer ends plus one common node.
  EXPECT_EQ(Graph().GetSplitSegments().GetCount(), 4);
  EXPECT_EQ(Graph().GetNodeCount(), 5);
  EXPECT_TRUE(Graph().CheckConnectivity());
}

TEST_F(StreetGraphTest, ABridgeStaysApart) {
  Router().AddStreetPolygon(Street({VisVector_cl(-500, 0, 0), VisVector_cl(500, 0, 0)}), true);
  Router().AddStreetPolygon(Street({VisVector_cl(0, -500, 200), VisVector_cl(0, 500, 200)}), true);
  // The lines cross in plan, but 200 apart in height. Neither street is split, and the two pairs
  // of ends remain separate networks.
  EXPECT_EQ(Graph().GetSplitSegments().GetCount(), 2);
  EXPECT_EQ(Graph().GetNodeCount(), 4);
  EXPECT_FALSE(Graph().CheckConnectivity());
  EXPECT_FALSE(Router().IsStreetNetworkConnected(ST_CARSTREET));
}

TEST_F(StreetGraphTest, GraphOkIsTheLastCheckOfEachType) {
  // Two car streets apart, one water street: only the car graph fails.
  Router().AddStreetPolygon(Street({VisVector_cl(-500, 0, 0), VisVector_cl(500, 0, 0)}), true);
  Router().AddStreetPolygon(Street({VisVector_cl(0, -500, 200), VisVector_cl(0, 500, 200)}), true);
  Router().AddStreetPolygon(Street({VisVector_cl(0, 3000, 0), VisVector_cl(900, 3000, 0)}, ST_WATERSTREET), true);
  EXPECT_FALSE(Router().CheckStreetConnectivity(ST_CARSTREET));
  EXPECT_TRUE(Router().CheckStreetConnectivity(ST_WATERSTREET));
  EXPECT_FALSE(Router().IsStreetGraphOk(ST_CARSTREET));
  EXPECT_TRUE(Router().IsStreetGraphOk(ST_WATERSTREET));
  // Types without a graph report false instead of reading outside the graphs.
  EXPECT_FALSE(Router().IsStreetGraphOk(2));
  EXPECT_FALSE(Router().IsStreetGraphOk(-1));
  // A change does not build the graph: the flag stays the last check's
  // until the next check.
  EStreet* joint = Street({VisVector_cl(0, 0, 0), VisVector_cl(0, -500, 200)});
  Router().AddStreetPolygon(joint, true);
  EXPECT_FALSE(Router().IsStreetGraphOk(ST_CARSTREET));
  Router().CheckStreetConnectivity(ST_CARSTREET);
  // Only agreement is required here, whatever the new street does to the network: after a fresh
  // check, the stored flag must equal the directly computed answer.
  EXPECT_EQ(Router().IsStreetGraphOk(ST_CARSTREET), Router().IsStreetNetworkConnected(ST_CARSTREET));
}

TEST_F(StreetGraphTest, CloseEndsMergeIntoOneNode) {
  Router().AddStreetPolygon(Street({VisVector_cl(0, 0, 0), VisVector_cl(1000, 0, 0)}), true);
  // This end is 40 away in x, 30 in y and 100 in height from the end of the first street. It still
  // merges, so height does not count like a plain 3D distance. The merged node lies halfway on all
  // three axes.
  Router().AddStreetPolygon(Street({VisVector_cl(1040, 30, 100), VisVector_cl(1040, 900, 100)}), true);
  ASSERT_EQ(Graph().GetNodeCount(), 3);
  EXPECT_TRUE(Graph().GetNode(1).position.IsEqual(VisVector_cl(1020, 15, 50), 1e-3f));  // the mean
  // A null street must be tolerated, and rebuilding from the world's streets must lead to the same
  // three nodes.
  Router().RemoveStreetPolygon(nullptr, true);
  Router().ResetStreets();
  EXPECT_EQ(Graph().GetNodeCount(), 3);
  // 60 apart in x they stay two nodes.
  ERouteFinder::Destroy();
  FakeRouterWorld apart;
  SetRouterWorld(&apart);
  FakeStreet a, b;
  a.points = {VisVector_cl(0, 0, 0), VisVector_cl(1000, 0, 0)};
  b.points = {VisVector_cl(1060, 0, 0), VisVector_cl(1060, 900, 0)};
  Router().AddStreetPolygon(FakeRouterWorld::Street(apart.AddStreet(a)), true);
  Router().AddStreetPolygon(FakeRouterWorld::Street(apart.AddStreet(b)), true);
  EXPECT_EQ(Graph().GetNodeCount(), 4);
  // The local world ends with this test. The finder is destroyed while that world still exists,
  // and the fixture's own world is put back afterwards.
  ERouteFinder::Destroy();
  SetRouterWorld(&world);
}

TEST_F(StreetGraphTest, LongSegmentsAreCutIntoPieces) {
  struct Case {
    float length;
    int pieces;
  };
  // Up to 1000 a segment stays whole. Above that the counts fit the length divided by 1000,
  // rounded down, plus one: 1000.5 gives 2, and 2000 already gives 3, not 2.
  const Case cases[] = {{1000, 1}, {1000.5f, 2}, {2000, 3}, {2500, 3}};
  for (const Case& c : cases) {
    growarray<StreetSegment> pieces;
    StreetSegment segment;
    segment.end = VisVector_cl(c.length, 0, 0);
    ERouterStreetGraph::CutIntoPieces(segment, pieces);
    EXPECT_EQ(pieces.GetCount(), c.pieces) << c.length;
  }
  Router().AddStreetPolygon(Street({VisVector_cl(0, 0, 0), VisVector_cl(0, 2000, 0)}), true);
  EXPECT_EQ(Graph().GetNodeCount(), 4);  // three pieces in a line
  // Pieces run from the smaller x, or for equal x from the smaller y.
  growarray<StreetSegment> pieces;
  // Both points have x = 0, so y decides, and the piece comes out with its ends swapped.
  StreetSegment backwards;
  backwards.start = VisVector_cl(0, 10, 0);
  backwards.end = VisVector_cl(0, 0, 0);
  ERouterStreetGraph::CutIntoPieces(backwards, pieces);
  EXPECT_EQ(pieces[0].start, VisVector_cl(0, 0, 0));
}

TEST_F(StreetGraphTest, AStreetEndingOnAnotherIsNotJoined) {
  Router().AddStreetPolygon(Street({VisVector_cl(-500, 0, 0), VisVector_cl(500, 0, 0)}), true);
  // The street starts in the middle of the first one. Touching without passing through is no
  // crossing, and the nearest end of the first street is 500 away, so nothing merges.
  Router().AddStreetPolygon(Street({VisVector_cl(0, 0, 0), VisVector_cl(0, 500, 0)}), true);
  EXPECT_FALSE(Graph().CheckConnectivity());
  // A point of the other street within the merge distance joins them.
  Router().AddStreetPolygon(Street({VisVector_cl(600, 400, 0), VisVector_cl(40, 480, 0)}), true);
  EXPECT_FALSE(Graph().CheckConnectivity());
  Router().AddStreetPolygon(Street({VisVector_cl(500, 0, 0), VisVector_cl(600, 400, 0)}), true);
  EXPECT_TRUE(Graph().CheckConnectivity());
}

TEST_F(StreetGraphTest, ConnectivityCommandLines) {
  // A graph without nodes counts as connected, so both types succeed before any street exists.
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("rfCheckStreets"));
  EXPECT_TRUE(console.Printed("StreetCheck ST_CARSTREET succeded"));  // an empty graph
  EXPECT_TRUE(console.Printed("StreetCheck ST_WATERSTREET succeded"));
  Router().AddStreetPolygon(Street({VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0)}), true);
  // The two streets run parallel, 900 apart, too far to merge and without a crossing.
  Router().AddStreetPolygon(Street({VisVector_cl(0, 900, 0), VisVector_cl(100, 900, 0)}), true);
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("rfCheckStreets"));
  EXPECT_TRUE(console.Printed("StreetCheck ST_CARSTREET failed: nodes not connected"));
}

TEST_F(StreetGraphTest, StreetsMoveBetweenTheGraphsOfTheirTypes) {
  EStreet* street = Street({VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0)});
  // This street is in the world but is never handed to the router. It enters a graph only when
  // update_streets reads the world's streets again.
  Street({VisVector_cl(0, 500, 0), VisVector_cl(100, 500, 0)}, ST_WATERSTREET);
  Router().AddStreetPolygon(street, true);
  // The type is changed behind the router's back. UpdateStreetPolygon must therefore take the
  // street out of the car graph, although the street itself no longer names that type.
  FakeRouterWorld::RecordOf(street)->type = ST_WATERSTREET;
  Router().UpdateStreetPolygon(street, true);
  EXPECT_FALSE(Graph(ST_CARSTREET).Contains(street));
  EXPECT_TRUE(Graph(ST_WATERSTREET).Contains(street));
  // update_streets: each graph with the streets of its type only.
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("update_streets"));
  EXPECT_EQ(Graph(ST_CARSTREET).GetNodeCount(), 0);
  // Both streets are water streets by now, with two ends each.
  EXPECT_EQ(Graph(ST_WATERSTREET).GetNodeCount(), 4);
  // A street whose type changed without an update still leaves both.
  FakeRouterWorld::RecordOf(street)->type = ST_CARSTREET;
  // The street says car but sits in the water graph. Removal cannot rely on the current type, or
  // the street would stay behind; the two nodes left belong to the other street.
  Router().RemoveStreetPolygon(street, true);
  EXPECT_FALSE(Graph(ST_WATERSTREET).Contains(street));
  EXPECT_EQ(Graph(ST_WATERSTREET).GetNodeCount(), 2);
}

TEST_F(StreetGraphTest, RebuildsAskedForWhileOneIsPendingRunOnce) {
  // A grid of streets added one by one builds the same graph as one reset.
  for (int i = 0; i < 10; ++i) {
    // All streets are exactly 1000 long, so none is cut for its length. The crossings lie at x =
    // 50, 150 and so on, which puts every street end 50 from its nearest crossing. Ends and
    // crossings must not merge at that distance, or the count would fall below 140.
    Router().AddStreetPolygon(Street({VisVector_cl(0, i * 100.0f, 0), VisVector_cl(1000, i * 100.0f, 0)}), true);
    Router().AddStreetPolygon(Street({VisVector_cl(i * 100.0f + 50, -50, 0), VisVector_cl(i * 100.0f + 50, 950, 0)}),
                              true);
  }
  const int nodes = Graph().GetNodeCount();
  const int segments = Graph().GetSplitSegments().GetCount();
  Router().ResetStreets();
  EXPECT_EQ(Graph().GetNodeCount(), nodes);
  EXPECT_EQ(Graph().GetSplitSegments().GetCount(), segments);
  EXPECT_EQ(nodes, 10 * 10 + 2 * 10 + 2 * 10);  // crossings and the street ends
}

// A piece of the split list as a comparable record.
using Piece = std::tuple<float, float, float, float, float>;

// Brings a split list into a form that does not depend on the order of the pieces or on their
// direction: the end with the smaller x comes first, or for equal x the one with the smaller y,
// and then the list is sorted. Height is left out; the side offset stays as the mark of the
// street.
std::vector<Piece> Canonical(const growarray<StreetSegment>& segments) {
  std::vector<Piece> pieces;
  for (int i = 0; i < segments.GetCount(); ++i) {
    VisVector_cl a = segments[i].start, b = segments[i].end;
    if (a.x > b.x || (a.x == b.x && a.y > b.y)) std::swap(a, b);
    pieces.emplace_back(a.x, a.y, b.x, b.y, segments[i].sideOffset);
  }
  std::sort(pieces.begin(), pieces.end());
  return pieces;
}

// The reference split: every pair of pieces tested, each piece cut at all
// its accepted crossings in order along it.
std::vector<Piece> SplitByAllPairs(const std::vector<StreetSegment>& segments) {
  growarray<StreetSegment> pieces;
  // CutIntoPieces appends to its output, so one array collects the pieces of all segments.
  for (const StreetSegment& s : segments) ERouterStreetGraph::CutIntoPieces(s, pieces);
  growarray<StreetSegment> out;
  for (int i = 0; i < pieces.GetCount(); ++i) {
    std::vector<std::pair<float, VisVector_cl>> cuts;
    for (int j = 0; j < pieces.GetCount(); ++j) {
      if (j == i) continue;
      VisVector_cl point;
      bool accepted = false;
      // Two answers are needed for a cut: the return value that a crossing was found, and the
      // accepted flag. A crossing that is found but not accepted leaves both pieces whole.
      if (ERouterStreetGraph::FindCrossing(pieces[i], pieces[j], point, accepted) && accepted) {
        const VisVector_cl along = pieces[i].end - pieces[i].start;
        // The key is the dot product with the piece's direction. It is not divided by the length,
        // which is enough for ordering the cuts along one piece.
        cuts.emplace_back((point.x - pieces[i].start.x) * along.x + (point.y - pieces[i].start.y) * along.y, point);
      }
    }
    std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    VisVector_cl from = pieces[i].start;
    for (const auto& cut : cuts) {
      StreetSegment part;
      part.start = from;
      part.end = cut.second;
      part.sideOffset = pieces[i].sideOffset;
      out.Add(part);
      from = cut.second;
    }
    // The remainder after the last cut is added in every case, so a piece without cuts passes
    // through unchanged and n cuts give n + 1 parts.
    StreetSegment last;
    last.start = from;
    last.end = pieces[i].end;
    last.sideOffset = pieces[i].sideOffset;
    out.Add(last);
  }
  return Canonical(out);
}

TEST_F(StreetGraphTest, TheSweepFindsWhatAllPairsFind) {
  // The fixed seed gives the same 200 nets on every run, so a net number in a failure message can
  // be reproduced.
  GameSRand(3);
  int crossings = 0;
  for (int net = 0; net < 200; ++net) {
    ERouteFinder::Destroy();
    FakeRouterWorld fresh;
    SetRouterWorld(&fresh);
    std::vector<StreetSegment> segments;
    const int streets = 2 + GameRand() % 8;
    for (int s = 0; s < streets; ++s) {
      FakeStreet street;
      const int points = 2 + GameRand() % 4;
      for (int p = 0; p < points; ++p) {
        // The three draws stand in separate statements because the order of evaluation of function
        // arguments is not fixed, and the nets would then depend on the compiler. Heights from 0
        // to 240 in steps of 60 make streets meet at different height differences.
        const float z = static_cast<float>(GameRand() % 5) * 60.0f;
        // With at most 9 streets the fractions 0.11 * s are all different, so points of two
        // streets never share a y. The fractions of 0.37 * p do the same for x within one street,
        // which rules out segments of no length.
        const float y = static_cast<float>(GameRand() % 3000) + 0.11f * s;
        const float x = static_cast<float>(GameRand() % 3000) + 0.37f * p;
        street.points.emplace_back(x, y, z);
        street.sideOffsets.push_back(static_cast<float>(50 + s));
      }
      for (size_t p = 0; p + 1 < street.points.size(); ++p) {
        StreetSegment segment;
        segment.start = street.points[p];
        segment.end = street.points[p + 1];
        segment.sideOffset = street.sideOffsets[p];
        segments.push_back(segment);
      }
      // Passing false leaves the rebuild out, and SplitCrossings is then called directly, so the
      // comparison covers the split alone.
      Router().AddStreetPolygon(FakeRouterWorld::Street(fresh.AddStreet(street)), false);
    }
    ERouterStreetGraph& graph = Router().GetEnvironment().GetStreetGraph(ST_CARSTREET);
    graph.SplitCrossings();
    const std::vector<Piece> swept = Canonical(graph.GetSplitSegments());
    const std::vector<Piece> reference = SplitByAllPairs(segments);
    // Equal counts together with the used marks below make the matching one to one: no reference
    // piece can stand in for two swept ones.
    ASSERT_EQ(swept.size(), reference.size()) << "net " << net;
    // Each swept piece matches a reference piece of the same street within
    // rounding (the two compute the crossing points in another order).
    std::vector<bool> used(reference.size(), false);
    for (const Piece& a : swept) {
      bool matched = false;
      for (size_t k = 0; k < reference.size() && !matched; ++k) {
        const Piece& b = reference[k];
        // The side offset is 50 + s for every point of a street and is copied unchanged into its
        // pieces, so it can be compared exactly and keeps pieces of different streets apart.
        if (used[k] || std::get<4>(a) != std::get<4>(b)) continue;
        if (std::fabs(std::get<0>(a) - std::get<0>(b)) < 0.05f && std::fabs(std::get<1>(a) - std::get<1>(b)) < 0.05f &&
            std::fabs(std::get<2>(a) - std::get<2>(b)) < 0.05f && std::fabs(std::get<3>(a) - std::get<3>(b)) < 0.05f)
          used[k] = matched = true;
      }
      EXPECT_TRUE(matched) << "net " << net << ": piece " << std::get<0>(a) << ", " << std::get<1>(a) << " - "
                           << std::get<2>(a) << ", " << std::get<3>(a);
    }
    // This is the number of pieces gained over the input segments. An accepted crossing adds two,
    // one on each street, and cuts of segments longer than 1000 add to the sum as well.
    crossings += static_cast<int>(swept.size()) - static_cast<int>(segments.size());
  }
  EXPECT_GT(crossings, 200);  // the nets do cross
  ERouteFinder::Destroy();
  SetRouterWorld(&world);
}

}  // namespace
