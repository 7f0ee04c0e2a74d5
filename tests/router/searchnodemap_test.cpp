// The local search's node map: nodes found by id and walked in ascending id
// order whatever the order they were entered in; two nodes of one id are
// refused.
#include <gtest/gtest.h>

#include <vector>

#include "router/searchnode.h"
#include "router/searchnodemap.h"

namespace {

TEST(SearchNodeMap, FindsAndWalksByIdInAnyEntryOrderAndRefusesAnIdTwice) {
  struct Case {
    const char* name;
    std::vector<int32_t> ids;
    bool sorts;
  };
  const Case cases[] = {
      {"rising, as new nodes come", {3, 7, 8, 20}, true},
      {"as read from a save", {20, 3, 8, 7}, true},
      {"one id twice", {5, 9, 5}, false},
      {"empty", {}, true},
  };
  for (const Case& c : cases) {
    std::vector<SearchNode> nodes(c.ids.size());
    SearchNodeMap map;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      nodes[i].id = c.ids[i];
      map.Insert(&nodes[i]);
    }
    ASSERT_EQ(map.Sort(), c.sorts) << c.name;
    ASSERT_EQ(map.GetCount(), static_cast<int>(c.ids.size())) << c.name;
    if (!c.sorts) continue;
    for (int i = 1; i < map.GetCount(); ++i) EXPECT_LT(map.Get(i - 1)->id, map.Get(i)->id) << c.name;
    for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(map.Find(c.ids[i]), &nodes[i]) << c.name;
    EXPECT_EQ(map.Find(4), nullptr) << c.name;
    EXPECT_EQ(map.Find(21), nullptr) << c.name;
    map.Clear();
    EXPECT_EQ(map.GetCount(), 0) << c.name;
    EXPECT_EQ(map.Find(c.ids.empty() ? 1 : c.ids[0]), nullptr) << c.name;
  }
}

}  // namespace
