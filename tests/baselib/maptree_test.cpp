/*
 * Drives maptree, and briefly the sentinel-based tree, through inserts, removals, locks and
 * copies, and checks both the visible entries and the node structure. Tests climb from First() to
 * the root and count nodes recursively, which also counts entries flagged as removed, while Keys()
 * and GetCount() show the live ones. Comparing the two tells whether a removal was deferred or
 * carried out. Locks nest: a removal under a lock flags the node, and the last unlock frees it.
 * Random sequences use fixed seeds, and one of them is compared with a std::multiset.
 */
#include "baselib/containers/maptree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/containers/tree.h"

namespace {

using IntMap = maptree<int, int>;

// Checks the red-black rules over all nodes (flagged or not) and returns the
// number of nodes; the black height of every path must agree.
template <class Node>
int CheckSubtree(const Node* n, const Node* parent, int& blackHeight, int depth = 0) {
  // The caller passes -1 as the black height. The first null link reached stores its depth, and
  // every later one must match it.
  if (n == nullptr) {
    if (blackHeight < 0) blackHeight = depth;
    EXPECT_EQ(depth, blackHeight) << "black heights differ";
    return 0;
  }
  EXPECT_EQ(n->parent, parent);
  if (n->colour == 0) {
    EXPECT_TRUE(n->left == nullptr || n->left->colour == 1) << "red node with a red child";
    EXPECT_TRUE(n->right == nullptr || n->right->colour == 1) << "red node with a red child";
  }
  // Equal keys pass on both sides, because a rotation can move a duplicate to the left of its
  // twin.
  EXPECT_TRUE(n->left == nullptr || !(n->key < n->left->key));
  EXPECT_TRUE(n->right == nullptr || !(n->right->key < n->key));
  // Only black nodes (colour 1) add to the depth, so red ones do not affect the comparison at the
  // null links.
  const int d = depth + (n->colour == 1 ? 1 : 0);
  return 1 + CheckSubtree(n->left, n, blackHeight, d) + CheckSubtree(n->right, n, blackHeight, d);
}

// Climbs parent links from whatever node it is given, and returns null for the null that First()
// gives on an empty map. Callers must name K and V, since they cannot be deduced from a nested
// Node type.
template <class K, class V>
const typename maptree<K, V>::Node* RootOf(const typename maptree<K, V>::Node* n) {
  while (n != nullptr && n->parent != nullptr) n = n->parent;
  return n;
}

template <class K, class V>
std::vector<K> Keys(const maptree<K, V>& m) {
  std::vector<K> keys;
  for (auto* n = m.First(); n != nullptr; n = m.Next(n)) keys.push_back(n->key);
  return keys;
}

TEST(MapTree, StaysBalancedAndOrderedUnderRandomChanges) {
  IntMap map;
  std::multiset<int> model;
  std::mt19937 random(1234);
  for (int step = 0; step < 4000; ++step) {
    const int key = static_cast<int>(random() % 300) - 150;
    if (random() % 3 != 0) {
      const bool dup = random() % 4 == 0;
      // The model follows the rule of Insert: a key already present is added again only when
      // duplicates are asked for.
      if (dup || model.count(key) == 0) model.insert(key);
      map.Insert(key, key * 2, dup);
    } else {
      const bool removed = map.Remove(key);
      EXPECT_EQ(removed, model.count(key) > 0);
      // Erasing through an iterator takes out one copy, as Remove does. Erasing by key would drop
      // all duplicates from the model.
      if (removed) model.erase(model.find(key));
    }
    if (step % 250 == 0) {
      int bh = -1;
      const auto* root = RootOf<int, int>(map.First());
      // The root must be black. An empty map has no root, so both sides become 0.
      EXPECT_EQ(root == nullptr ? 0 : root->colour, root == nullptr ? 0 : 1);
      EXPECT_EQ(CheckSubtree(root, static_cast<const IntMap::Node*>(nullptr), bh), static_cast<int>(model.size()));
    }
  }
  EXPECT_EQ(map.GetCount(), static_cast<int>(model.size()));
  EXPECT_EQ(Keys(map), std::vector<int>(model.begin(), model.end()));
}

TEST(MapTree, RemovalDuringALockedWalkIsDeferred) {
  IntMap map;
  for (int i = 0; i < 50; ++i) map.Insert(i, i);
  std::vector<int> visited;
  std::set<int> removed;
  map.Lock(true);
  for (auto* n = map.First(); n != nullptr; n = map.Next(n)) {
    visited.push_back(n->key);
    if (n->key % 3 == 0) {
      // The node is only flagged while the lock holds, so its key can still be read below and Next
      // can still step on from it.
      EXPECT_TRUE(map.RemoveAt(n));  // the current entry
      removed.insert(n->key);
      EXPECT_EQ(map.Find(n->key), nullptr);
    }
    if (n->key % 5 == 0 && n->key + 1 < 50 && map.Remove(n->key + 1)) removed.insert(n->key + 1);  // one ahead
  }
  // Every entry was visited once, except those removed ahead of the walk.
  std::vector<int> notSkipped;
  // The keys removed ahead are 1, 6, 11 and so on up to 46, each taken out while the walk stands
  // on the multiple of 5 before it.
  for (int i = 0; i < 50; ++i)
    if (i % 5 != 1) notSkipped.push_back(i);
  EXPECT_EQ(visited, notSkipped);
  // The count falls at once, although the flagged nodes are still linked. The walk removes 14
  // multiples of 3 and 10 keys ahead, which leaves 26.
  EXPECT_EQ(map.GetCount(), 50 - static_cast<int>(removed.size()));
  map.Lock(false);
  std::vector<int> live;
  for (int i = 0; i < 50; ++i)
    if (removed.count(i) == 0) live.push_back(i);
  EXPECT_EQ(Keys(map), live);
  int bh = -1;
  EXPECT_EQ(CheckSubtree(RootOf<int, int>(map.First()), static_cast<const IntMap::Node*>(nullptr), bh),
            static_cast<int>(live.size()));
}

TEST(MapTree, NestedLocksPurgeAtTheOutermostUnlock) {
  IntMap map;
  for (int i = 0; i < 10; ++i) map.Insert(i, i);
  map.Lock(true);
  map.Lock(true);
  EXPECT_TRUE(map.Remove(4));
  EXPECT_FALSE(map.Remove(4));  // already flagged
  map.Lock(false);
  EXPECT_TRUE(map.IsLocked());
  EXPECT_EQ(map.GetCount(), 9);
  // Still flagged, not yet freed: the tree keeps all ten nodes.
  int bh = -1;
  EXPECT_EQ(CheckSubtree(RootOf<int, int>(map.First()), static_cast<const IntMap::Node*>(nullptr), bh), 10);
  map.Lock(false);
  // The height must be reset, because freeing a node can change the black height of the tree.
  bh = -1;
  EXPECT_EQ(CheckSubtree(RootOf<int, int>(map.First()), static_cast<const IntMap::Node*>(nullptr), bh), 9);
  map.Lock(false);  // an extra unlock does not drive the count below zero
  map.Lock(true);
  EXPECT_TRUE(map.Remove(5));
  EXPECT_EQ(map.GetCount(), 8);
  map.Lock(false);
  EXPECT_EQ(Keys(map), (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9}));
}

TEST(MapTree, FindSeesALiveDuplicateNextToAFlaggedNode) {
  IntMap map;
  for (int i = 0; i < 8; ++i) map.Insert(i, i);
  map.Lock(true);
  map.Remove(3);
  EXPECT_EQ(map.Find(3), nullptr);
  // The flagged node with key 3 is still in the tree, so this must create a second node instead of
  // returning or reviving the old one.
  IntMap::Node* again = map.Insert(3, 33);  // re-added during the walk
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(map.Find(3), again);
  EXPECT_EQ(map.Insert(3, 44), again);  // no second copy
  map.Lock(false);
  EXPECT_EQ(map.Find(3), again);
  EXPECT_EQ(map.Find(3)->value, 33);
  // Eight entries, less the flagged one, plus the one added again.
  EXPECT_EQ(map.GetCount(), 8);
}

TEST(MapTree, InsertWithoutDuplicatesKeepsTheOldValue) {
  IntMap map;
  IntMap::Node* first = map.Insert(1, 10);
  // For a key already present, Insert returns the existing node and ignores the new value.
  EXPECT_EQ(map.Insert(1, 20), first);
  EXPECT_EQ(first->value, 10);
  IntMap::Node* dup = map.Insert(1, 30, true);
  EXPECT_NE(dup, first);
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_EQ(map.Next(map.First()), dup);  // the duplicate goes right of the old one
}

TEST(MapTree, StringKeysIgnoreCase) {
  maptree<BLString, int> map;
  map.Insert(BLString("Alpha"), 1);
  map.Insert(BLString("beta"), 2);
  EXPECT_EQ(map.Insert(BLString("ALPHA"), 3)->value, 1);
  EXPECT_EQ(map.GetCount(), 2);
  ASSERT_NE(map.Find(BLString("BETA")), nullptr);
  EXPECT_EQ(map.Find(BLString("BETA"))->value, 2);
  EXPECT_TRUE(map.Remove(BLString("aLpHa")));
  EXPECT_EQ(map.GetCount(), 1);
  maptree<BLWString, int> wide;
  wide.Insert(BLWString(u"Mod:"), 1);
  EXPECT_NE(wide.Find(BLWString(u"mod:")), nullptr);
}

TEST(MapTree, NodesNeverMoveWhenOthersAreRemoved) {
  IntMap map;
  std::vector<IntMap::Node*> nodes;
  for (int i = 0; i < 64; ++i) nodes.push_back(map.Insert(i, i * 7));
  // Remove inner nodes (two children) and check the rest keep key and value.
  std::mt19937 random(7);
  std::vector<int> order(64);
  for (int i = 0; i < 64; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), random);
  std::set<int> gone;
  for (int i = 0; i < 40; ++i) {
    const int k = order[i];
    // An inner node has to be replaced by relinking another node into its place. Copying that
    // node's key and value over would break the pointers held in the vector.
    map.RemoveAt(nodes[k]);
    gone.insert(k);
    for (int j = 0; j < 64; ++j)
      if (gone.count(j) == 0) {
        ASSERT_EQ(nodes[j]->key, j);
        ASSERT_EQ(nodes[j]->value, j * 7);
        ASSERT_EQ(map.Find(j), nodes[j]);
      }
  }
}

TEST(MapTree, ClearDuringALockedWalkFreesEverything) {
  IntMap map;
  for (int i = 0; i < 10; ++i) map.Insert(i, i);
  map.Lock(true);
  map.Remove(2);
  // Clear also frees the node flagged just before, but leaves the lock count alone. The entry
  // added afterwards must survive the unlock.
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.First(), nullptr);
  EXPECT_TRUE(map.IsLocked());
  map.Insert(5, 5);
  map.Lock(false);
  EXPECT_EQ(Keys(map), (std::vector<int>{5}));
}

TEST(MapTree, CopyTakesTheShapeAndDropsFlaggedNodes) {
  IntMap source;
  for (int i = 0; i < 20; ++i) source.Insert(i, i * i);
  IntMap plain;
  plain = source;
  EXPECT_EQ(Keys(plain), Keys(source));
  EXPECT_EQ(plain.Find(7)->value, 49);
  EXPECT_NE(plain.Find(7), source.Find(7));

  source.Lock(true);
  source.Remove(3);
  source.Remove(11);
  // Copied while two of the 20 nodes are flagged, so 18 arrive. The source is unlocked before the
  // keys are compared.
  IntMap copy(source);
  source.Lock(false);
  EXPECT_EQ(copy.GetCount(), 18);
  EXPECT_EQ(Keys(copy), Keys(source));
  int bh = -1;
  // CheckSubtree counts flagged nodes too, so 18 shows that they were left out and not copied
  // along with their flag.
  EXPECT_EQ(CheckSubtree(RootOf<int, int>(copy.First()), static_cast<const IntMap::Node*>(nullptr), bh), 18);
}

TEST(MapTree, PointerKeysOrderByAddress) {
  int cells[4];
  maptree<int*, int> map;
  // Inserted from the highest address down, so that the ascending result comes from the key order
  // and not from the insertion order.
  for (int i = 3; i >= 0; --i) map.Insert(&cells[i], i);
  std::vector<int> values;
  for (auto* n = map.First(); n != nullptr; n = map.Next(n)) values.push_back(n->value);
  EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3}));
}

// The same walk as CheckSubtree for a tree whose missing children are a sentinel node. The colour
// of a child can therefore be read without a null test.
int CheckTree(const tree::Node* n, const tree::Node* sentinel, int& blackHeight, int depth = 0) {
  if (n == sentinel) {
    if (blackHeight < 0) blackHeight = depth;
    EXPECT_EQ(depth, blackHeight);
    return 0;
  }
  if (n->colour == tree::kRed) {
    EXPECT_EQ(n->left->colour, tree::kBlack);
    EXPECT_EQ(n->right->colour, tree::kBlack);
  }
  const int d = depth + (n->colour == tree::kBlack ? 1 : 0);
  return 1 + CheckTree(n->left, sentinel, blackHeight, d) + CheckTree(n->right, sentinel, blackHeight, d);
}

TEST(Tree, InsertsDuplicatesAndFindsKeys) {
  tree t;
  std::mt19937 random(99);
  std::vector<int> keys;
  for (int i = 0; i < 500; ++i) {
    const int k = static_cast<int>(random() % 200) - 100;
    tree::Node* n = t.Insert(k);
    ASSERT_NE(n, nullptr);
    // A new node starts with value 0 and is set to 1 below. If Insert returned an existing node
    // for a repeated key, the 1 would show here. With 500 draws from 200 possible keys, repeats
    // are certain.
    EXPECT_EQ(n->value, 0);
    n->value = 1;
    keys.push_back(k);
  }
  EXPECT_EQ(t.GetCount(), 500);
  int bh = -1;
  EXPECT_EQ(CheckTree(t.GetRoot(), t.GetSentinel(), bh), 500);
  EXPECT_EQ(t.GetRoot()->colour, tree::kBlack);
  for (int k : keys) {
    ASSERT_NE(t.Find(k), nullptr);
    EXPECT_EQ(t.Find(k)->key, k);
  }
  EXPECT_EQ(t.Find(1000), nullptr);
  tree empty;
  EXPECT_EQ(empty.Find(0), nullptr);
}

}  // namespace
