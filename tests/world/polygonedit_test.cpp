// The polygon's edits: what each records while the editor runs, undo and
// redo of every edit with the command's size, and the geometry of the
// inserts, thinning, subdivision, rotation, flattening and the inset outline;
// the crossing queries tell crossing from touching.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/world/undofixture.h"
#include "tests/world/worldfixture.h"
#include "world/polygon.h"
#include "world/polygoneditcommand.h"

namespace polygonedittest {

// Copies the positions out, so a list taken before an edit stays valid when the edit moves or
// deletes vertices.
std::vector<VisVector_cl> Points(const Polygon& polygon) {
  std::vector<VisVector_cl> out;
  for (auto* n = polygon.GetVertices().GetHead(); n != nullptr; n = n->next) out.push_back(n->value->Position());
  return out;
}

// AddVertex records no undo command, unlike AddPoint, so a test can build its outline without
// filling the history.
void Fill(Polygon& polygon, const std::vector<VisVector_cl>& points) {
  for (const VisVector_cl& p : points) polygon.AddVertex(p.x, p.y, p.z);
}

// Runs each test as if in the editor, with a history that only collects the commands. Edits record
// nothing unless the editor flag is set.
class PolygonEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeGame::Install();
    FakeGame::Editor() = true;
    FakeUndoHistory::Install();
  }
  void TearDown() override {
    // The history is shared between tests, so the commands left by one must not reach the next.
    FakeUndoHistory::Clear();
    FakeGame::Uninstall();
  }
};

TEST_F(PolygonEdit, NothingIsRecordedWithoutEditorOrWhenNotUndoable) {
  FakeGame::Editor() = false;
  Polygon a;
  a.AddPoint(1, 2, 3);
  a.Move(1, 0, 0);
  EXPECT_TRUE(FakeUndoHistory::Commands().empty());
  FakeGame::Editor() = true;
  a.mUndoable = false;
  a.Move(1, 0, 0);
  a.Flatten();
  EXPECT_TRUE(FakeUndoHistory::Commands().empty());
  a.mUndoable = true;
  a.Move(1, 0, 0);
  // Four edits came before this one, and none left a command: recording needs both the running
  // editor and mUndoable.
  EXPECT_EQ(FakeUndoHistory::Names(), std::vector<std::string>{"Edit Polygon: Move"});
}

// Every edit: its command's name, and undo and redo toggling between the
// states before and after it, with the snapshot's size.
TEST_F(PolygonEdit, EveryEditUndoesAndRedoes) {
  const std::vector<VisVector_cl> square = {{0, 0, 0}, {100, 0, 0}, {100, 100, 10}, {0, 100, 0}};
  struct Case {
    const char* name;
    std::function<void(Polygon&)> edit;
  };
  const Case cases[] = {
      {"Add point", [](Polygon& p) { p.AddPoint(50, -50, 0); }},
      {"Insert point", [](Polygon& p) { p.InsertPoint(50, -10, 0); }},
      {"Insert point", [](Polygon& p) { p.InsertPointAfter(p.GetPoint(1), 120, 50, 0); }},
      {"Remove point", [](Polygon& p) { p.RemovePoint(p.GetPoint(2)); }},
      {"Move", [](Polygon& p) { p.Move(10, 20, 30); }},
      {"Move point", [](Polygon& p) { p.MovePoint(p.GetPoint(0), -5, -5, 0); }},
      {"Rotate", [](Polygon& p) { p.Rotate(45); }},
      {"Subdivide", [](Polygon& p) { p.Subdivide(true); }},
      {"Optimize", [](Polygon& p) { p.Optimize(); }},
      {"To Floor", [](Polygon& p) { p.ToFloor(1); }},
      {"To Floor", [](Polygon& p) { p.ToFloorByTrace(1); }},
      {"Flatten", [](Polygon& p) { p.Flatten(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts with an empty history, so the single command expected below is the one
    // made by this edit.
    FakeUndoHistory::Clear();
    Polygon polygon;
    Fill(polygon, square);
    const std::vector<VisVector_cl> before = Points(polygon);
    const VisVector_cl boxMin = polygon.mBoxMin, boxMax = polygon.mBoxMax;
    c.edit(polygon);
    const std::vector<VisVector_cl> after = Points(polygon);
    ASSERT_EQ(FakeUndoHistory::Commands().size(), 1u);
    UndoCommand* command = FakeUndoHistory::Last();
    EXPECT_EQ(std::string(command->GetName().Text()), std::string("Edit Polygon: ") + c.name);
    // 20 bytes per point plus a fixed 96: the square's four points give 176.
    EXPECT_EQ(command->GetSize(), 20 * int(before.size()) + 96);
    command->Undo();
    EXPECT_EQ(Points(polygon), before);
    EXPECT_EQ(polygon.mBoxMin, boxMin);
    EXPECT_EQ(polygon.mBoxMax, boxMax);
    // Undo exchanges the stored state with the polygon's, so the command now holds the state after
    // the edit and its size follows that point count: 196 for the five points of an added one.
    EXPECT_EQ(command->GetSize(), 20 * int(after.size()) + 96);
    command->Redo();
    EXPECT_EQ(Points(polygon), after);
  }
}

TEST_F(PolygonEdit, UndoKeepsClosedColourAndIdCounter) {
  Polygon polygon;
  Fill(polygon, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  polygon.Move(5, 0, 0);
  // These are changed after the recorded move. Undo puts back the points but leaves later changes
  // to these settings alone.
  polygon.mClosed = false;
  polygon.SetColor(1, 2, 3);
  const int next = polygon.mNextPointId;
  FakeUndoHistory::Last()->Undo();
  EXPECT_FALSE(polygon.mClosed);
  EXPECT_EQ(polygon.mColor[2], 3);
  EXPECT_EQ(polygon.mNextPointId, next);
  EXPECT_EQ(polygon.GetPoint(0)->x, 0.0f);
}

TEST_F(PolygonEdit, DeletingThePolygonDropsItsCommands) {
  auto* polygon = new Polygon;
  Polygon other;
  polygon->AddPoint(1, 1, 1);
  other.AddPoint(2, 2, 2);
  polygon->Move(1, 0, 0);
  ASSERT_EQ(FakeUndoHistory::Commands().size(), 3u);
  delete polygon;
  // Both commands aimed at the deleted polygon are gone. A command keeps a pointer to its target,
  // so one left behind would undo into freed memory.
  ASSERT_EQ(FakeUndoHistory::Commands().size(), 1u);
  EXPECT_EQ(FakeUndoHistory::Last()->GetTarget(), &other);
}

TEST_F(PolygonEdit, InsertPointChoosesTheNearestEdge) {
  Polygon one;
  one.AddVertex(0, 0, 0);
  FakeUndoHistory::Clear();
  // A single vertex has no edge to split, so the call falls back to adding a point and is recorded
  // under that name.
  one.InsertPoint(5, 5, 0);
  EXPECT_EQ(FakeUndoHistory::Names(), std::vector<std::string>{"Edit Polygon: Add point"});
  EXPECT_EQ(Points(one).back(), VisVector_cl(5, 5, 0));

  // Near the closing edge of an open square: the nearest other edge takes it
  // (the first of the two equally near ones).
  Polygon open;
  Fill(open, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
  open.mClosed = false;
  // The closing edge is only 2 away but does not exist in an open polygon. The bottom and top
  // edges are both about 50.04 away, and the first one wins, so the point goes in at index 1.
  open.InsertPoint(-2, 50, 0);
  EXPECT_EQ(Points(open)[1], VisVector_cl(-2, 50, 0));
  Polygon closed;
  Fill(closed, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
  closed.InsertPoint(-2, 50, 0);
  EXPECT_EQ(Points(closed).back(), VisVector_cl(-2, 50, 0));  // the closing edge
  // A point not in the list: nothing inserted, nothing recorded.
  FakeUndoHistory::Clear();
  PolygonVertex stranger;
  EXPECT_EQ(closed.InsertPointAfter(&stranger, 1, 1, 1), nullptr);
  EXPECT_TRUE(FakeUndoHistory::Commands().empty());
}

TEST_F(PolygonEdit, OptimizeRemovesPointsWithinTheThreshold) {
  // The second point lies this far from the straight line between its neighbours: 5 is still
  // removed, 6 is kept.
  for (const auto& [offset, kept] : std::vector<std::pair<float, int>>{{5.0f, 4}, {6.0f, 5}}) {
    Polygon square;
    Fill(square, {{0, 0, 0}, {50, offset, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
    square.Optimize();
    EXPECT_EQ(square.GetVertexCount(), kept) << offset;
  }
  Polygon line;
  Fill(line, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  line.mClosed = false;
  line.Optimize();
  // An open line keeps both ends; only the point between them can go.
  EXPECT_EQ(Points(line), (std::vector<VisVector_cl>{{0, 0, 0}, {2, 0, 0}}));
}

TEST_F(PolygonEdit, SubdivideAddsAPointPerEdge) {
  Polygon triangle;
  Fill(triangle, {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}});
  triangle.Subdivide(false);
  EXPECT_EQ(Points(triangle),
            (std::vector<VisVector_cl>{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {50, 50, 0}, {0, 100, 0}, {0, 50, 0}}));
  Polygon chain;
  Fill(chain, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
  chain.mClosed = false;
  chain.Subdivide(false);
  // An open chain of three points has two edges, so two points are added; closed, it would gain
  // three.
  EXPECT_EQ(chain.GetVertexCount(), 5);
  // A bend at a corner, none at a zero-length edge, and nothing non-finite.
  Polygon repeated;
  // The repeated corner makes an edge of length zero, which has no direction to derive a bend
  // from.
  Fill(repeated, {{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  repeated.Subdivide(true);
  ASSERT_EQ(repeated.GetVertexCount(), 8);
  for (const VisVector_cl& p : Points(repeated))
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  // Index 3 is the point added on the zero-length edge, between the two equal corners; it stays on
  // the spot.
  EXPECT_EQ(Points(repeated)[3], VisVector_cl(100, 0, 0));
  Polygon square;
  Fill(square, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
  square.Subdivide(true);
  // With bending on, the new point is pushed off the straight middle of its edge.
  EXPECT_NE(Points(square)[1], VisVector_cl(50, 0, 0));
}

TEST_F(PolygonEdit, RotateMoveAndFlatten) {
  Polygon square;
  Fill(square, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}});
  square.Rotate(90);
  // A positive angle turns counter-clockwise: (1, 0) goes to (0, 1).
  EXPECT_NEAR(square.GetPoint(0)->x, 0.0f, 1e-5f);
  EXPECT_NEAR(square.GetPoint(0)->y, 1.0f, 1e-5f);
  square.Move(10, 0, 2);
  EXPECT_NEAR(square.mBoxMin.x, 9.0f, 1e-5f);
  EXPECT_EQ(square.mBoxMax.z, 2.0f);
  // The 8 is added to the point's height of 2. Flatten then sets the average: (10 + 2 + 2 + 2) / 4
  // = 4.
  square.MovePoint(square.GetPoint(0), 0, 0, 8);
  square.Flatten();
  EXPECT_EQ(square.GetPoint(3)->z, 4.0f);
  EXPECT_EQ(square.mBoxMin.z, 4.0f);
  // Over empty space the trace moves nothing, but the edit is recorded.
  FakeUndoHistory::Clear();
  const int changes = square.mChangeCount;
  square.ToFloorByTrace(1);
  EXPECT_EQ(square.GetPoint(3)->z, 4.0f);
  // The change counter goes up even though no point has moved.
  EXPECT_EQ(square.mChangeCount, changes + 1);
  EXPECT_EQ(FakeUndoHistory::Commands().size(), 1u);
}

TEST_F(PolygonEdit, OffsetInsetsASquareAlongItsDiagonals) {
  Polygon square, inset;
  Fill(square, {{0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}, {0, 2000, 0}});
  FakeUndoHistory::Clear();
  square.Offset(500, inset);
  ASSERT_EQ(inset.GetVertexCount(), 4);
  const float side = inset.GetPoint(1)->x - inset.GetPoint(0)->x;
  // Each corner moves 500 along its diagonal, which is 500 / sqrt(2) = 353.55 on each axis. The
  // distance between the edges therefore shrinks by 353.55 and not by 500.
  EXPECT_NEAR(side, 2000.0f - 2.0f * 500.0f / std::sqrt(2.0f), 0.5f);
  EXPECT_NEAR(side, 1293.0f, 1.0f);
  EXPECT_NEAR(inset.GetPoint(0)->x, 353.55f, 0.1f);   // the order stays
  EXPECT_EQ(FakeUndoHistory::Commands().size(), 4u);  // the target's adds
  // An open source takes the outward choice.
  square.mClosed = false;
  square.Offset(500, inset);
  // The target still held the inset from above, so a new first point shows that Offset replaces
  // its contents.
  EXPECT_LT(inset.GetPoint(0)->x, 0.0f);
}

TEST(PolygonQueries, CrossingIsNotTouching) {
  Polygon square;
  Fill(square, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
  float t = 0;
  int edge = 0;
  EXPECT_TRUE(square.FindFirstCrossedEdge(-50, 50, 150, 50, t, edge));
  // Edge i runs from point i to the next, so 3 is the closing edge. The segment spans 200 in x and
  // reaches x = 0 after 50, hence t = 0.25; the far side at 0.75 is not reported.
  EXPECT_EQ(edge, 3);
  EXPECT_NEAR(t, 0.25f, 1e-6f);
  // Ending on an edge, or running along one, crosses nothing.
  EXPECT_FALSE(square.FindFirstCrossedEdge(-50, 50, 0, 50, t, edge));
  EXPECT_EQ(edge, -1);
  // A miss resets both results, so values from an earlier hit do not survive.
  EXPECT_EQ(t, 100.0f);
  EXPECT_FALSE(square.FindFirstCrossedEdge(0, -10, 0, 110, t, edge));
  growarray<float> ts;
  growarray<int> edges;
  EXPECT_TRUE(square.CollectEdgeCrossings(150, 50, -50, 50, ts, edges));
  ASSERT_EQ(edges.GetCount(), 2);
  EXPECT_EQ(edges[0], 1);
  // Walking the other way, x = 100 on edge 1 comes first at t = 0.25, then x = 0 on edge 3 at
  // 0.75.
  EXPECT_EQ(edges[1], 3);
  EXPECT_LT(ts[0], ts[1]);
  EXPECT_FALSE(square.CollectEdgeCrossings(10, 10, 20, 20, ts, edges));
}

TEST(PolygonQueries, InsideDistanceAndNearestPoints) {
  Polygon square;
  Fill(square, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  // The lower and left edges count as inside, the upper and right ones do not, so squares laid
  // side by side do not both claim a point on their common edge.
  EXPECT_TRUE(square.IsInside(0, 5));
  EXPECT_TRUE(square.IsInside(5, 0));
  EXPECT_FALSE(square.IsInside(10, 5));
  EXPECT_FALSE(square.IsInside(5, 10));
  EXPECT_EQ(square.GetDistance(VisVector_cl(5, 5, 99), false), 0.0f);
  // The flag asks for the distance to the outline even from inside; without it an inside point
  // gives 0. The height of 99 plays no part.
  EXPECT_EQ(square.GetDistance(VisVector_cl(5, 5, 99), true), 5.0f);
  square.mClosed = false;
  EXPECT_FALSE(square.IsInside(5, 5));
  EXPECT_EQ(square.GetDistance(VisVector_cl(-3, 5, 0), false), 3.0f);  // the closing edge counts
  EXPECT_EQ(square.PickPoint(VisVector_cl(10, 10, 100), VisVector_cl(10, 10, -100)), square.GetPoint(2));
  // The nearest corner, (10, 10), is about 56.6 from the segment, beyond the limit of 40.
  EXPECT_EQ(square.FindPointNearSegment(VisVector_cl(50, 50, 0), VisVector_cl(60, 50, 0), 40), nullptr);
  // The second argument is left out of the search. The points (10, 0) and (0, 10) are then equally
  // far, about 9.06, and the earlier one is returned.
  EXPECT_EQ(square.FindNearestPoint(VisVector_cl(9, 9, 0), square.GetPoint(2)), square.GetPoint(1));
  Polygon single;
  single.AddVertex(3, 4, 0);
  EXPECT_FALSE(single.IsInside(3, 4));
  EXPECT_EQ(single.GetDistance(VisVector_cl(0, 0, 0), false), 5.0f);
  // An empty polygon has no distance, so this huge value stands for it and loses any comparison
  // for the nearest.
  EXPECT_EQ(Polygon().GetDistance(VisVector_cl(0, 0, 0), true), 1e30f);
  EXPECT_EQ(single.FindNearestPoint(VisVector_cl(), single.GetPoint(0)), nullptr);
}

}  // namespace polygonedittest
