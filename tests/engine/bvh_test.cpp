// The bounding-volume hierarchy's walks: over a box and a sphere they visit exactly the items a
// loop over all boxes finds, each once; along a segment the nearest hit shrinks the search.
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

float SquaredDistance(const VisBoundingBox_cl& b, const VisVector_cl& c) {
  float d = 0.0f;
  for (int k = 0; k < 3; ++k) {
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
  std::uniform_real_distribution<float> position(-520.0f, 520.0f), size(0.0f, 150.0f);
  for (int q = 0; q < 200; ++q) {
    const VisVector_cl lo(position(random), position(random), position(random) * 0.1f);
    const VisBoundingBox_cl query(lo, lo + VisVector_cl(size(random), size(random), size(random)));
    std::vector<uint32_t> walked, expected;
    tree.WalkBox(query.m_vMin, query.m_vMax, [&](uint32_t item) { walked.push_back(item); });
    for (uint32_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].Intersects(query)) expected.push_back(i);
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

TEST(BVH, TouchingBoxesOverlapAndAnEmptyTreeVisitsNothing) {
  VisBVH tree;
  int visits = 0;
  tree.WalkBox(VisVector_cl(-1, -1, -1), VisVector_cl(1, 1, 1), [&](uint32_t) { ++visits; });
  tree.WalkSphere(VisVector_cl(), 10.0f, [&](uint32_t) { ++visits; });
  EXPECT_EQ(visits, 0);
  tree.Build({VisBoundingBox_cl(VisVector_cl(0, 0, 0), VisVector_cl(1, 1, 1))});
  tree.WalkBox(VisVector_cl(1, 1, 1), VisVector_cl(2, 2, 2), [&](uint32_t) { ++visits; });
  tree.WalkSphere(VisVector_cl(2, 0.5f, 0.5f), 1.0f, [&](uint32_t) { ++visits; });
  EXPECT_EQ(visits, 2);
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
  float tmax = 10.0f;
  tree.Traverse(VisVector_cl(-4, -4, -4), VisVector_cl(1, 1, 1), tmax, [&](uint32_t, float&) { ++visits; });
  EXPECT_EQ(visits, 20000);
}

}  // namespace
