/*
 * Checks a table that files pointers by id in a tree and answers Lookup from an index kept beside
 * it. The index covers two runs of kSpan ids, one from 0 and one from kHighBase; other ids are
 * found through the tree alone. After inserts, removals, a locked walk, a clear and a copy, the
 * tests compare Lookup with the tree's own Find, since a change that reached only one of them
 * would show there.
 */
#include "world/idtable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

struct Item {
  int32_t id;
};

using Table = IdTable<Item>;

// The tree's own answer, which the index must always agree with.
Item* TreeAnswer(const Table& table, int32_t id) {
  auto* node = table.Find(id);
  return node != nullptr ? node->value : nullptr;
}

// Ids of every kind: the low run, the high run, both ends of each span, and
// ids outside them that only the tree holds.
const std::vector<int32_t> kIds = {
    0,
    1,
    7,
    int32_t(Table::kSpan) - 1,
    int32_t(Table::kSpan),
    Table::kHighBase - 1,
    Table::kHighBase,
    Table::kHighBase + 3,
    Table::kHighBase + int32_t(Table::kSpan) - 1,
    Table::kHighBase + int32_t(Table::kSpan),
    -1,
    -Table::kHighBase,
    INT_MIN,
    INT_MAX,
};

// Asks for absent ids as well as filed ones. The short run from -3 to 39 crosses the lower end of
// the first span and would show an entry filed in a neighbour's place.
void ExpectAgrees(const Table& table) {
  for (int32_t id : kIds) EXPECT_EQ(table.Lookup(id), TreeAnswer(table, id)) << "id " << id;
  for (int32_t id = -3; id < 40; ++id) EXPECT_EQ(table.Lookup(id), TreeAnswer(table, id)) << "id " << id;
}

TEST(IdTableTest, LooksUpEveryKindOfIdAsTheTreeDoes) {
  std::vector<Item> items;
  for (int32_t id : kIds) items.push_back({id});
  Table table;
  ExpectAgrees(table);
  // The table keeps the items' addresses, so the vector must not grow once this loop has begun.
  for (Item& item : items) {
    ASSERT_NE(table.Insert(item.id, &item), nullptr);
    EXPECT_EQ(table.Lookup(item.id), &item) << "id " << item.id;
  }
  ExpectAgrees(table);
  EXPECT_EQ(table.GetCount(), int(items.size()));
  // Removes every second id, which parts neighbours at the borders: kSpan - 1 stays while kSpan
  // goes, and kHighBase - 1 stays while kHighBase goes.
  for (size_t i = 0; i < items.size(); i += 2) EXPECT_TRUE(table.Remove(items[i].id));
  ExpectAgrees(table);
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(table.Lookup(items[i].id), i % 2 == 0 ? nullptr : &items[i]) << "id " << items[i].id;
}

TEST(IdTableTest, ATakenIdKeepsItsFirstValue) {
  Item first{5}, second{5};
  Table table;
  auto* node = table.Insert(5, &first);
  // Inserting under a taken id returns the node already there and leaves its value alone.
  EXPECT_EQ(table.Insert(5, &second), node);
  EXPECT_EQ(table.Lookup(5), &first);
  EXPECT_EQ(table.GetCount(), 1);
}

TEST(IdTableTest, ARemovalWhileWalkedIsGoneAtOnceAndTheIdCanBeFiledAgain) {
  Item a{3}, b{4}, again{3};
  Table table;
  table.Insert(3, &a);
  table.Insert(4, &b);
  table.Lock(true);
  EXPECT_TRUE(table.RemoveAt(table.Find(3)));
  EXPECT_FALSE(table.Remove(3));
  EXPECT_EQ(table.Lookup(3), nullptr);
  table.Insert(3, &again);
  EXPECT_EQ(table.Lookup(3), &again);
  // Unlocking must not take away the new entry filed under the id that was removed during the
  // lock.
  table.Lock(false);
  EXPECT_EQ(table.Lookup(3), &again);
  EXPECT_EQ(table.Lookup(4), &b);
  ExpectAgrees(table);
}

TEST(IdTableTest, ClearAndCopyKeepTheIndexInStep) {
  std::vector<Item> items;
  for (int32_t id : kIds) items.push_back({id});
  Table table;
  for (Item& item : items) table.Insert(item.id, &item);
  // Copied before the clear: the copy needs a tree and an index of its own, or clearing the
  // original would empty it too.
  Table copy = table;
  table.Clear();
  EXPECT_EQ(table.GetCount(), 0);
  ExpectAgrees(table);
  for (int32_t id : kIds) EXPECT_EQ(table.Lookup(id), nullptr) << "id " << id;
  ExpectAgrees(copy);
  for (Item& item : items) EXPECT_EQ(copy.Lookup(item.id), &item) << "id " << item.id;
}

TEST(IdTableTest, AWalkVisitsTheIdsInOrder) {
  // Filed out of order, with ids from both runs and one outside them; the walk follows the signed
  // keys, so -4 comes first.
  std::vector<Item> items = {{Table::kHighBase + 2}, {9}, {-4}, {2}};
  Table table;
  for (Item& item : items) table.Insert(item.id, &item);
  std::vector<int32_t> walked;
  for (auto* n = table.First(); n != nullptr; n = table.Next(n)) walked.push_back(n->key);
  EXPECT_EQ(walked, (std::vector<int32_t>{-4, 2, 9, Table::kHighBase + 2}));
}

}  // namespace
