/*
 * Checks an ordered map from integer ids to child model records, including how it is walked,
 * changed and erased from during a walk. The map also carries a changed mark: whoever keeps copies
 * of record fields clears it with ClearChanged and later asks Changed whether to read them again.
 * Non-const First and Find set the mark even if nothing is written, because they hand out a record
 * the caller may alter; the const overloads leave it alone.
 */
#include "world/childmodelmap.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The const reference selects the const walk, so collecting the keys does not mark the map.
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
  // Insert returns the record already stored and drops the new value, so the true and the 3 from
  // the first call remain.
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
      // An erased node cannot be stepped from, so Erase hands back its successor; the loop must
      // not call Next as well.
      n = map.Erase(n);
    } else {
      kept.push_back(n->key);
      n = map.Next(n);
    }
  }
  EXPECT_EQ(kept, (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(Keys(map), kept);
  // Id 2 went during the walk, so Remove has nothing to take out and says so.
  EXPECT_FALSE(map.Remove(2));
  EXPECT_TRUE(map.Remove(5));
  EXPECT_EQ(map.Erase(nullptr), nullptr);
  EXPECT_FALSE(map.RemoveAt(nullptr));
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0);
}

// A copy kept of some records' fields is read again after any way to a record
// that may change it; the const walk and look-up leave the mark as it was.
TEST(ChildModelMap, EveryWayToChangeARecordMarksTheMapChanged) {
  struct Case {
    const char* name;
    void (*use)(ChildModelMap& map);
    bool marks;
  };
  const Case cases[] = {
      {"const walk", [](ChildModelMap& map) { Keys(map); }, false},
      {"const look-up", [](ChildModelMap& map) { std::as_const(map).Find(3); }, false},
      {"count", [](ChildModelMap& map) { map.GetCount(); }, false},
      {"walk", [](ChildModelMap& map) { map.First(); }, true},
      {"look-up", [](ChildModelMap& map) { map.Find(3); }, true},
      {"look-up of a missing id", [](ChildModelMap& map) { map.Find(4); }, true},
      {"insert", [](ChildModelMap& map) { map.Insert(8, ChildModel(8, true)); }, true},
      {"remove", [](ChildModelMap& map) { map.Remove(3); }, true},
      {"clear", [](ChildModelMap& map) { map.Clear(); }, true},
      {"copied over", [](ChildModelMap& map) { map = ChildModelMap(map); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildModelMap map;
    for (int32_t id : {1, 3, 5}) map.Insert(id, ChildModel(id, true));
    // Filling the map sets the mark, so it has to be cleared before the use under test.
    EXPECT_TRUE(map.Changed());
    map.ClearChanged();
    c.use(map);
    EXPECT_EQ(map.Changed(), c.marks);
  }
  ChildModelMap kept;
  kept.Insert(1, ChildModel(1, true));
  kept.ClearChanged();
  const ChildModelMap copy(kept);
  // The mark is not copied along: a fresh copy starts as changed although its source was clear,
  // and the source stays clear.
  EXPECT_TRUE(copy.Changed());
  EXPECT_FALSE(kept.Changed());
}

}  // namespace
