#include "world/childmodelmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Keys(const ChildModelMap& map) {
  std::vector<int32_t> keys;
  for (const auto* n = map.First(); n != nullptr; n = map.Next(n)) keys.push_back(n->key);
  return keys;
}

TEST(ChildModelMap, WalksInIdOrderWhateverTheInsertOrder) {
  ChildModelMap map;
  for (int32_t id : {7, -2, 30, 0, 5}) ASSERT_NE(map.Insert(id, ChildModel(id, true)), nullptr);
  EXPECT_EQ(Keys(map), (std::vector<int32_t>{-2, 0, 5, 7, 30}));
  EXPECT_EQ(map.GetCount(), 5);
}

TEST(ChildModelMap, AnExistingIdKeepsItsRecord) {
  ChildModelMap map;
  map.Insert(4, ChildModel(4, true))->value.mBurnMask = 3;
  auto* again = map.Insert(4, ChildModel(4, false));
  EXPECT_TRUE(again->value.mEnabled);
  EXPECT_EQ(again->value.mBurnMask, 3);
  EXPECT_EQ(map.GetCount(), 1);
}

TEST(ChildModelMap, FindsOnlyPresentIds) {
  ChildModelMap map;
  EXPECT_EQ(map.Find(1), nullptr);
  EXPECT_EQ(map.First(), nullptr);
  for (int32_t id : {1, 3, 9}) map.Insert(id, ChildModel(id, true));
  for (int32_t id : {1, 3, 9}) {
    ASSERT_NE(map.Find(id), nullptr);
    EXPECT_EQ(map.Find(id)->value.mId, id);
  }
  for (int32_t id : {0, 2, 4, 10}) EXPECT_EQ(map.Find(id), nullptr);
}

TEST(ChildModelMap, EraseWhileWalkingVisitsEveryOtherRecordOnce) {
  ChildModelMap map;
  for (int32_t id = 0; id < 6; ++id) map.Insert(id, ChildModel(id, true));
  std::vector<int32_t> kept;
  for (auto* n = map.First(); n != nullptr;) {
    if (n->key % 2 == 0) {
      n = map.Erase(n);
    } else {
      kept.push_back(n->key);
      n = map.Next(n);
    }
  }
  EXPECT_EQ(kept, (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(Keys(map), kept);
  EXPECT_FALSE(map.Remove(2));
  EXPECT_TRUE(map.Remove(5));
  EXPECT_EQ(map.Erase(nullptr), nullptr);
  EXPECT_FALSE(map.RemoveAt(nullptr));
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0);
}

}  // namespace
