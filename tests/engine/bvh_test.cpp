// The bounding-volume hierarchy's walks: over a box and a sphere they visit exactly the items a
// loop over all boxes finds, each once; along a segment the nearest hit shrinks the search. Items
// moved along z and refitted keep every node's z range that of its items.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/scene/visbvh.h"

namespace {

std::vector<VisBoundingBox_cl> RandomBoxes(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> position(-500.0f, 500.0f), size(0.5f, 40.0f);
  std::vector<VisBoundingBox_cl> boxes;
  for (int i = 0; i < count; ++i) {
    const VisVector_cl lo(position(random), position(random), position(random) * 0.1f);
    boxes.emplace_back(lo, lo + VisVector_cl(size(random), size(random), size(random)));
  }
  return boxes;
}

// Sums, per axis, the squared gap between the point and the box; a point inside has distance 0.
// Staying with squares avoids a root, so callers compare with radius * radius.
float SquaredDistance(const VisBoundingBox_cl& b, const VisVector_cl& c) {
  float d = 0.0f;
  for (int k = 0; k < 3; ++k) {
    // At most one of the two differences is positive, and the 0 wins when the point lies between
    // the faces. For a box from 0 to 1 and a point at 2: max(-2, 0, 1) = 1.
    const float e = std::max({b.m_vMin[k] - c[k], 0.0f, c[k] - b.m_vMax[k]});
    d += e * e;
  }
  return d;
}

TEST(BVH, BoxAndSphereWalksVisitExactlyTheOverlappingItemsOnce) {
  const std::vector<VisBoundingBox_cl> boxes = RandomBoxes(3000, 7);
  VisBVH tree;
  tree.Build(boxes);
  ASSERT_EQ(tree.GetItemCount(), 3000);
  std::mt19937 random(11);
  // Queries start up to 20 units beyond the range of the boxes' low corners, and sizes go down to
  // 0, so nearly pointlike and empty-handed queries can occur too.
  std::uniform_real_distribution<float> position(-520.0f, 520.0f), size(0.0f, 150.0f);
  for (int q = 0; q < 200; ++q) {
    const VisVector_cl lo(position(random), position(random), position(random) * 0.1f);
    const VisBoundingBox_cl query(lo, lo + VisVector_cl(size(random), size(random), size(random)));
    std::vector<uint32_t> walked, expected;
    tree.WalkBox(query.m_vMin, query.m_vMax, [&](uint32_t item) { walked.push_back(item); });
    for (uint32_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].Intersects(query)) expected.push_back(i);
    // The walk hands items over in the tree's order, the loop in rising order. Sorting without
    // removing duplicates keeps the comparison strict: an item visited twice fails as surely as a
    // missing one.
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, expected);

    const float radius = size(random);
    walked.clear();
    expected.clear();
    tree.WalkSphere(lo, radius, [&](uint32_t item) { walked.push_back(item); });
    for (uint32_t i = 0; i < boxes.size(); ++i)
      if (SquaredDistance(boxes[i], lo) <= radius * radius) expected.push_back(i);
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, expected);
  }
}

// Does the segment o + d t, 0 <= t <= 1, meet the box?
bool SegmentMeets(const VisBoundingBox_cl& b, const VisVector_cl& o, const VisVector_cl& d) {
  // Keeps the interval of t in which the segment is between the faces of every axis looked at so
  // far. It starts as the whole segment and can only shrink.
  float t0 = 0.0f, t1 = 1.0f;
  for (int k = 0; k < 3; ++k) {
    // A segment that does not move along this axis is either between its faces throughout or
    // never. Dividing by zero here could give 0 / 0 for an origin lying on a face.
    if (d[k] == 0.0f) {
      if (o[k] < b.m_vMin[k] || o[k] > b.m_vMax[k]) return false;
      continue;
    }
    // The values of t at which the two faces are crossed. With faces at 10 and 20, o = 0 and d =
    // 40 they are 0.25 and 0.5; with a negative d they come out reversed, hence the swap.
    float a = (b.m_vMin[k] - o[k]) / d[k], c = (b.m_vMax[k] - o[k]) / d[k];
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
  }
  // Equality counts as meeting, so a segment that only grazes an edge or corner is a hit.
  return t0 <= t1;
}

// Items moved or emptied and refitted, along their paths or in full, are found where they are now.
TEST(BVH, MovedAndEmptiedItemsAreFoundWhereTheyAreAfterARefit) {
  std::vector<VisBoundingBox_cl> boxes = RandomBoxes(2000, 3);
  VisBVH tree;
  tree.Build(boxes);
  std::mt19937 random(17);
  std::uniform_real_distribution<float> position(-520.0f, 520.0f), shift(-60.0f, 60.0f);
  // The upper bound is inclusive and has to stay one below the number of boxes made above.
  std::uniform_int_distribution<uint32_t> anyItem(0, 1999);
  for (int round = 0; round < 6; ++round) {
    // Odd rounds move a few items (single paths), even rounds most of them (every node); every
    // round empties one.
    std::vector<uint32_t> moved;
    // Items are drawn with repeats, so one may be shifted twice in a round and stand twice in the
    // list given to the refit.
    for (int k = 0; k < (round % 2 ? 20 : 1500); ++k) {
      const uint32_t item = anyItem(random);
      // Items emptied in earlier rounds stay empty; they are neither shifted nor listed again
      // here.
      if (!boxes[item].IsValid()) continue;
      const VisVector_cl by(shift(random), shift(random), shift(random) * 0.1f);
      boxes[item] = VisBoundingBox_cl(boxes[item].m_vMin + by, boxes[item].m_vMax + by);
      tree.SetItemBox(item, boxes[item]);
      moved.push_back(item);
    }
    // This may pick an item moved just above or one already empty. It joins the list as well, so
    // that a partial refit is told of every box changed in the round.
    const uint32_t emptied = anyItem(random);
    boxes[emptied] = VisBoundingBox_cl();
    tree.SetItemBox(emptied, boxes[emptied]);
    moved.push_back(emptied);
    if (round % 2) tree.RefitItems(moved);
    else tree.Refit();
    for (int q = 0; q < 100; ++q) {
      const VisVector_cl lo(position(random), position(random), position(random) * 0.1f);
      const VisVector_cl hi = lo + VisVector_cl(80.0f, 80.0f, 10.0f);
      std::vector<uint32_t> walked, expected;
      tree.WalkBox(lo, hi, [&](uint32_t item) { walked.push_back(item); });
      for (uint32_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].IsValid() && boxes[i].Intersects(VisBoundingBox_cl(lo, hi))) expected.push_back(i);
      std::sort(walked.begin(), walked.end());
      EXPECT_EQ(walked, expected) << "round " << round;
      // A segment's walk holds every item whose box it meets.
      const VisVector_cl o(position(random), position(random), 0.0f), d(400.0f, -300.0f, 5.0f);
      // Flags are enough here because only one direction is checked: the walk may hand over items
      // whose boxes the segment misses, but must not leave out one that it meets.
      std::vector<bool> seen(boxes.size(), false);
      float tmax = 1.0f;
      // The callback leaves its float alone, so no hit shortens the walk and the whole segment, t
      // from 0 to 1, is searched.
      tree.Traverse(o, d, tmax, [&](uint32_t item, float&) { seen[item] = true; });
      for (uint32_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].IsValid() && SegmentMeets(boxes[i], o, d)) {
          EXPECT_TRUE(seen[i]) << "round " << round << " item " << i;
        }
      }
    }
  }
  // With every item emptied no walk enters the tree.
  for (uint32_t i = 0; i < boxes.size(); ++i) tree.SetItemBox(i, VisBoundingBox_cl());
  tree.Refit();
  int visits = 0;
  float tmax = 1.0f;
  tree.Traverse(VisVector_cl(-600, -600, 0), VisVector_cl(1200, 1200, 0), tmax, [&](uint32_t, float&) { ++visits; });
  tree.WalkBox(VisVector_cl(-600, -600, -600), VisVector_cl(600, 600, 600), [&](uint32_t) { ++visits; });
  EXPECT_EQ(visits, 0);
  // Emptied items must leave nothing behind in the nodes' area, so the comparison is with exactly
  // zero.
  EXPECT_EQ(tree.GetNodeArea(), 0.0f);
}

TEST(BVH, TouchingBoxesOverlapAndAnEmptyTreeVisitsNothing) {
  VisBVH tree;
  int visits = 0;
  // The tree has not been built yet; both walks must cope with that and call nothing.
  tree.WalkBox(VisVector_cl(-1, -1, -1), VisVector_cl(1, 1, 1), [&](uint32_t) { ++visits; });
  tree.WalkSphere(VisVector_cl(), 10.0f, [&](uint32_t) { ++visits; });
  EXPECT_EQ(visits, 0);
  tree.Build({VisBoundingBox_cl(VisVector_cl(0, 0, 0), VisVector_cl(1, 1, 1))});
  // The query shares just the corner (1, 1, 1) with the box. The sphere after it has its centre at
  // x = 2 and radius 1, so it touches the face x = 1 in one point. Both count as overlaps.
  tree.WalkBox(VisVector_cl(1, 1, 1), VisVector_cl(2, 2, 2), [&](uint32_t) { ++visits; });
  tree.WalkSphere(VisVector_cl(2, 0.5f, 0.5f), 1.0f, [&](uint32_t) { ++visits; });
  EXPECT_EQ(visits, 2);
  // Now the gap is 1.01, more than the radius, so the count stays at 2.
  tree.WalkSphere(VisVector_cl(2.01f, 0.5f, 0.5f), 1.0f, [&](uint32_t) { ++visits; });
  EXPECT_EQ(visits, 2);
}

TEST(BVH, ADeepDegenerateTreeIsWalkedWithoutOverrunningTheStack) {
  // Boxes all at one point force median splits down to the depth limit.
  std::vector<VisBoundingBox_cl> boxes(20000, VisBoundingBox_cl(VisVector_cl(1, 1, 1), VisVector_cl(1, 1, 1)));
  VisBVH tree;
  tree.Build(boxes);
  int visits = 0;
  tree.WalkBox(VisVector_cl(0, 0, 0), VisVector_cl(2, 2, 2), [&](uint32_t) { ++visits; });
  EXPECT_EQ(visits, 20000);
  visits = 0;
  // Here t runs past 1: from -4 in steps of 1 the segment reaches the boxes at t = 5, within the
  // limit of 10.
  float tmax = 10.0f;
  tree.Traverse(VisVector_cl(-4, -4, -4), VisVector_cl(1, 1, 1), tmax, [&](uint32_t, float&) { ++visits; });
  EXPECT_EQ(visits, 20000);
}

// Each node's z range against the items below it.
void ExpectTightAlongZ(const VisBVH& tree, const std::vector<VisBoundingBox_cl>& boxes) {
  const std::vector<VisBVH::Node>& nodes = tree.GetNodes();
  std::vector<float> low(nodes.size(), 1e30f), high(nodes.size(), -1e30f);
  // Children come after their parents: the last nodes first.
  for (size_t i = nodes.size(); i-- > 0;) {
    const VisBVH::Node& n = nodes[i];
    if (n.count > 0) {
      for (uint32_t j = 0; j < n.count; ++j) {
        const VisBoundingBox_cl& b = boxes[tree.GetLeafItem(n.first + j)];
        low[i] = std::min(low[i], b.m_vMin.z);
        high[i] = std::max(high[i], b.m_vMax.z);
      }
    } else {
      // An inner node's first is the index of its left child, with the other right behind it; in a
      // leaf it is the start of a run of item slots. Both children were filled in earlier by the
      // backward loop.
      low[i] = std::min(low[n.first], low[n.first + 1]);
      high[i] = std::max(high[n.first], high[n.first + 1]);
    }
    // Exact equality is fair, since the ranges come from taking minima and maxima of the same
    // floats, with no rounding.
    ASSERT_EQ(n.bmin[2], low[i]) << "node " << i;
    ASSERT_EQ(n.bmax[2], high[i]) << "node " << i;
  }
}

TEST(BVH, ItemsMovedAlongZKeepEveryNodesRangeThatOfItsItems) {
  // A grid of cells as the height field's, raised, raised again, lowered below all others and
  // flattened in overlapping patches; after each refit the walks find what a loop finds.
  constexpr int kSide = 40;
  std::vector<VisBoundingBox_cl> boxes;
  for (int row = 0; row < kSide; ++row)
    for (int column = 0; column < kSide; ++column)
      boxes.emplace_back(VisVector_cl(float(column), float(row), 0.0f),
                         VisVector_cl(float(column + 1), float(row + 1), 1.0f));
  VisBVH tree;
  tree.Build(boxes);
  ExpectTightAlongZ(tree, boxes);
  struct Patch {
    int column, row, w, h;
    float low, high;
  };
  // The second patch lifts four cells inside the first to 50 and the third drops them to 1, so
  // nodes above them must fall back to the 30 of their neighbours. The fifth gives cells no
  // thickness; the last resets the whole grid.
  const Patch patches[] = {{10, 10, 6, 5, 0.0f, 30.0f}, {12, 11, 2, 2, 5.0f, 50.0f}, {12, 11, 2, 2, 0.0f, 1.0f},
                           {0, 0, 3, 40, -20.0f, -10.0f}, {30, 30, 10, 10, 2.0f, 2.0f}, {0, 0, 40, 40, 0.0f, 1.0f}};
  std::mt19937 random(5);
  std::uniform_real_distribution<float> position(-2.0f, 42.0f), depth(-25.0f, 55.0f), size(0.0f, 8.0f);
  for (const Patch& patch : patches) {
    SCOPED_TRACE(patch.high);
    std::vector<uint32_t> moved;
    for (int row = patch.row; row < patch.row + patch.h; ++row)
      for (int column = patch.column; column < patch.column + patch.w; ++column) {
        // Items are numbered row by row, as the boxes were added: column 10 of row 10 is item 10 *
        // 40 + 10 = 410.
        const uint32_t item = uint32_t(row * kSide + column);
        // The test's own boxes must change together with the tree's, as they are what the tree is
        // checked against.
        boxes[item].m_vMin.z = patch.low;
        boxes[item].m_vMax.z = patch.high;
        tree.SetItemZRange(item, patch.low, patch.high);
        moved.push_back(item);
      }
    moved.push_back(uint32_t(boxes.size()));  // not an item: passed over
    tree.RefitItemsAlongZ(moved);
    ExpectTightAlongZ(tree, boxes);
    for (int q = 0; q < 100; ++q) {
      const VisVector_cl lo(position(random), position(random), depth(random));
      const VisBoundingBox_cl query(lo, lo + VisVector_cl(size(random), size(random), size(random)));
      std::vector<uint32_t> walked, expected;
      tree.WalkBox(query.m_vMin, query.m_vMax, [&](uint32_t item) { walked.push_back(item); });
      for (uint32_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Intersects(query)) expected.push_back(i);
      std::sort(walked.begin(), walked.end());
      EXPECT_EQ(walked, expected);
    }
  }
}

}  // namespace

namespace {

// A grid's cell boxes, rough along z.
std::vector<VisBoundingBox_cl> GridBoxes(int columns, int rows) {
  std::vector<VisBoundingBox_cl> boxes;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // The remainder runs from 0 to 12, so low lies between -20 and 16. Along row 0 it goes -20,
      // -8, 4, 16, -11, which gives neighbouring cells quite different heights.
      const float low = float((row * 31 + column * 17) % 13) * 3.0f - 20.0f;
      boxes.emplace_back(VisVector_cl(column * 10.0f, row * 10.0f, low),
                         VisVector_cl(column * 10.0f + 10.0f, row * 10.0f + 10.0f, low + 5.0f));
    }
  return boxes;
}

TEST(BVH, AGridsTreeHoldsEveryCellOnceAndItsWalksMeetEveryCellTheyTouch) {
  std::mt19937 random(5);
  // The first pair is spelled out because the list's element type is deduced from it; the bare
  // braces follow. The shapes include a single cell, a long strip and sides just off a power of
  // two.
  for (const auto& [columns, rows] : {std::pair{1, 1}, {3, 7}, {2, 2}, {64, 64}, {255, 3}, {33, 65}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    const std::vector<VisBoundingBox_cl> boxes = GridBoxes(columns, rows);
    VisBVH grid, binned;
    grid.BuildGrid(boxes, columns, rows);
    binned.Build(boxes);
    ASSERT_EQ(grid.GetItemCount(), columns * rows);
    std::vector<int> seen(boxes.size(), 0);
    for (const VisBVH::Node& n : grid.GetNodes()) {
      if (n.count == 0) continue;
      for (uint32_t k = 0; k < n.count; ++k) {
        const uint32_t item = grid.GetLeafItem(n.first + k);
        ++seen[item];
        for (int a = 0; a < 3; ++a) {
          // Leaves need only contain their items here, so bounds wider than the items pass.
          EXPECT_LE(n.bmin[a], boxes[item].m_vMin[a]);
          EXPECT_GE(n.bmax[a], boxes[item].m_vMax[a]);
        }
      }
    }
    // Counts cells seen exactly once. A cell held twice lowers the count just as a missing one
    // does.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), long(boxes.size()));
    std::uniform_real_distribution<float> x(-20.0f, columns * 10.0f + 20.0f), y(-20.0f, rows * 10.0f + 20.0f),
        z(-40.0f, 40.0f);
    for (int k = 0; k < 200; ++k) {
      const VisVector_cl from(x(random), y(random), z(random)), to(x(random), y(random), z(random));
      // The cells whose boxes the segment touches, of those a walk hands over.
      auto touches = [&](uint32_t item) {
        float t0 = 0.0f, t1 = 1.0f;
        for (int a = 0; a < 3; ++a) {
          const float d = to[a] - from[a];
          if (d == 0.0f) {
            if (from[a] < boxes[item].m_vMin[a] || from[a] > boxes[item].m_vMax[a]) return false;
            continue;
          }
          float lo = (boxes[item].m_vMin[a] - from[a]) / d, hi = (boxes[item].m_vMax[a] - from[a]) / d;
          if (lo > hi) std::swap(lo, hi);
          t0 = std::max(t0, lo);
          t1 = std::min(t1, hi);
        }
        return t0 <= t1;
      };
      // Filters the walk's items by the exact test, since a tree may also offer cells the segment
      // misses and the two trees may differ in which. Repeats are kept and would fail the
      // comparison.
      auto along = [&](const VisBVH& tree) {
        std::vector<uint32_t> items;
        float whole = 1.0f;
        tree.Traverse(from, to - from, whole, [&](uint32_t item, float&) {
          if (touches(item)) items.push_back(item);
        });
        std::sort(items.begin(), items.end());
        return items;
      };
      std::vector<uint32_t> all;
      for (uint32_t item = 0; item < boxes.size(); ++item)
        if (touches(item)) all.push_back(item);
      ASSERT_EQ(along(grid), all) << k;
      ASSERT_EQ(along(binned), all) << k;
      std::vector<uint32_t> a, b;
      // The box walks of the two trees are compared with each other, not with a loop over the
      // boxes.
      grid.WalkBox(from, from + VisVector_cl(15.0f, 25.0f, 5.0f), [&](uint32_t item) { a.push_back(item); });
      binned.WalkBox(from, from + VisVector_cl(15.0f, 25.0f, 5.0f), [&](uint32_t item) { b.push_back(item); });
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      ASSERT_EQ(a, b) << k;
    }
  }
}

}  // namespace
