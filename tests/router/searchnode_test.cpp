// A search node's links: ascending and each once, however they come, past
// the room the first link makes and the growth after it.
#include <gtest/gtest.h>

#include <set>

#include "router/searchnode.h"

namespace {

TEST(SearchNode, LinksStayAscendingAndUniqueAsTheyGrowAndShrink) {
  uint32_t seed = 99;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 16) & 0x7fff);
  };
  for (const int count : {1, SearchNode::kFirstLinks - 1, SearchNode::kFirstLinks, SearchNode::kFirstLinks + 1, 60}) {
    SearchNode node;
    std::set<int32_t> want;
    for (int i = 0; i < 3 * count; ++i) {
      // Few values, so that many come again.
      const int32_t link = next() % (2 * count) + 1;
      node.AddLink(link);
      want.insert(link);
      ASSERT_TRUE(node.HasLink(link));
    }
    for (int i = 0; i < count / 3; ++i) {
      const int32_t link = next() % (2 * count) + 1;
      node.RemoveLink(link);
      want.erase(link);
      ASSERT_FALSE(node.HasLink(link));
    }
    ASSERT_EQ(node.links.GetCount(), static_cast<int>(want.size())) << count;
    int i = 0;
    for (const int32_t link : want) ASSERT_EQ(node.links[i++], link) << count;
    EXPECT_FALSE(node.HasLink(0));
    EXPECT_FALSE(node.HasLink(2 * count + 1));
  }
}

}  // namespace
