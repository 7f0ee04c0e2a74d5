// The blocked sweeps a local search keeps: found again only for a move of
// exactly the same geometry, with the shapes it hit in their order, and
// forgotten when the shapes may have changed.
#include <gtest/gtest.h>

#include <cmath>

#include "router/ecollisionbox.h"
#include "router/failedsweeps.h"
#include "router/searchnode.h"

namespace {

// Asks about the item, as the search does before it sweeps, and keeps it
// blocked at the shapes.
void Keep(FailedSweeps& sweeps, const SearchItem& item, const growarray<ECollisionObject*>& hits) {
  growarray<ECollisionObject*> found;
  sweeps.Find(item, found);
  sweeps.Add(hits);
}

SearchItem CurveItem(SearchNode* to) {
  SearchItem item;
  item.kind = SearchItem::kCurve;
  item.direction = 1;
  item.start.position = VisVector_cl(10, 20, 0);
  item.start.heading = 0.5f;
  item.mTarget = to;
  item.curve1.InitCubic(VisVector_cl(10, 20, 0), VisVector_cl(60, 40, 0), VisVector_cl(90, 100, 0), to->position);
  return item;
}

TEST(FailedSweeps, AMoveOfTheSameGeometryGetsTheShapesInTheirOrder) {
  SearchNode node;
  node.position = VisVector_cl(100, 150, 0);
  ECollisionBox a, b;
  FailedSweeps sweeps;
  sweeps.Begin(7, 3);
  growarray<ECollisionObject*> hits;
  hits.Add(&b);
  hits.Add(&a);
  const SearchItem item = CurveItem(&node);
  Keep(sweeps, item, hits);
  // Another node at the same place, other costs and parents: the same move.
  SearchNode twin;
  twin.position = node.position;
  SearchItem again = CurveItem(&twin);
  again.g = 1234.0f;
  again.parent = 9;
  growarray<ECollisionObject*> found;
  ASSERT_TRUE(sweeps.Find(again, found));
  ASSERT_EQ(found.GetCount(), 2);
  EXPECT_EQ(found[0], &b);
  EXPECT_EQ(found[1], &a);
  // Found, the move is not kept a second time, whatever the shapes then.
  growarray<ECollisionObject*> other;
  other.Add(&a);
  sweeps.Add(other);
  EXPECT_EQ(sweeps.GetCount(), 1);
  ASSERT_TRUE(sweeps.Find(again, found));
  ASSERT_EQ(found.GetCount(), 2);
  EXPECT_EQ(found[0], &b);
  // A strict sweep is kept with no shapes: blocked, nothing to avoid.
  SearchItem strict;
  strict.kind = SearchItem::kStrict;
  strict.mTarget = &node;
  Keep(sweeps, strict, growarray<ECollisionObject*>());
  ASSERT_TRUE(sweeps.Find(strict, found));
  EXPECT_EQ(found.GetCount(), 0);
  EXPECT_EQ(sweeps.GetCount(), 2);
}

// Any part of the move that the sweep reads makes it another move, down to
// the last bit of a float.
TEST(FailedSweeps, AnyOtherBitOfTheMoveIsAnotherMove) {
  SearchNode node;
  node.position = VisVector_cl(100, 150, 0);
  FailedSweeps sweeps;
  sweeps.Begin(1, 1);
  const SearchItem item = CurveItem(&node);
  Keep(sweeps, item, growarray<ECollisionObject*>());
  auto next = [](float v) { return std::nextafter(v, 1e30f); };
  SearchNode moved;
  moved.position = VisVector_cl(100, next(150.0f), 0);
  struct Case {
    const char* name;
    SearchItem item;
  };
  std::vector<Case> cases;
  cases.push_back({"kind", item});
  cases.back().item.kind = SearchItem::kShunting;
  cases.back().item.curve2.InitQuadratic(VisVector_cl(0, 0, 0), VisVector_cl(1, 1, 0), VisVector_cl(2, 2, 0));
  cases.push_back({"direction", item});
  cases.back().item.direction = 2;
  cases.push_back({"start x", item});
  cases.back().item.start.position.x = next(10.0f);
  cases.push_back({"start z", item});
  cases.back().item.start.position.z = next(0.0f);
  cases.push_back({"heading", item});
  cases.back().item.start.heading = next(0.5f);
  cases.push_back({"node", item});
  cases.back().item.mTarget = &moved;
  cases.push_back({"control point", item});
  cases.back().item.curve1.InitCubic(VisVector_cl(10, 20, 0), VisVector_cl(60, next(40.0f), 0),
                                     VisVector_cl(90, 100, 0), node.position);
  cases.push_back({"degree", item});
  cases.back().item.curve1.InitQuadratic(VisVector_cl(10, 20, 0), VisVector_cl(60, 40, 0), node.position);
  growarray<ECollisionObject*> found;
  for (const Case& c : cases) EXPECT_FALSE(sweeps.Find(c.item, found)) << c.name;
  EXPECT_TRUE(sweeps.Find(item, found));
}

// Another sorting of the shapes, or a filing in the grid, forgets them all;
// the same ones keep them.
TEST(FailedSweeps, ANewSortingOrFilingForgetsThem) {
  SearchNode node;
  node.position = VisVector_cl(100, 150, 0);
  const SearchItem item = CurveItem(&node);
  growarray<ECollisionObject*> found;
  FailedSweeps sweeps;
  EXPECT_FALSE(sweeps.Find(item, found));
  Keep(sweeps, item, found);
  EXPECT_FALSE(sweeps.Find(item, found)) << "kept before Begin";
  sweeps.Begin(5, 8);
  Keep(sweeps, item, found);
  sweeps.Begin(5, 8);
  EXPECT_TRUE(sweeps.Find(item, found));
  sweeps.Begin(6, 8);
  EXPECT_FALSE(sweeps.Find(item, found));
  Keep(sweeps, item, found);
  sweeps.Begin(6, 9);
  EXPECT_FALSE(sweeps.Find(item, found));
  EXPECT_EQ(sweeps.GetCount(), 0);
}

// Many moves: each found, none confused with another, past the table's
// growth.
TEST(FailedSweeps, ThousandsOfMovesAreEachFoundWithTheirOwnShapes) {
  SearchNode node;
  node.position = VisVector_cl(100, 150, 0);
  FailedSweeps sweeps;
  sweeps.Begin(2, 2);
  std::vector<ECollisionBox> boxes(5000);
  for (int i = 0; i < 5000; ++i) {
    SearchItem item = CurveItem(&node);
    item.start.position.x = static_cast<float>(i);
    growarray<ECollisionObject*> hits;
    hits.Add(&boxes[static_cast<size_t>(i)]);
    Keep(sweeps, item, hits);
  }
  for (int i = 0; i < 5000; ++i) {
    SearchItem item = CurveItem(&node);
    item.start.position.x = static_cast<float>(i);
    growarray<ECollisionObject*> found;
    ASSERT_TRUE(sweeps.Find(item, found)) << i;
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found[0], &boxes[static_cast<size_t>(i)]);
  }
  SearchItem other = CurveItem(&node);
  other.start.position.x = 5000.5f;
  growarray<ECollisionObject*> found;
  EXPECT_FALSE(sweeps.Find(other, found));
}

}  // namespace
