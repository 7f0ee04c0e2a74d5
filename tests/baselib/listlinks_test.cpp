// The links of list and cachedlist after removals at the head, in the middle
// and at the tail.
#include <gtest/gtest.h>

#include <vector>

#include "baselib/containers/cachedlist.h"
#include "baselib/containers/list.h"

namespace {

// The values head to tail, checking the links both ways.
template <class List>
std::vector<int> Values(const List& l) {
  // The second pointer trails the walk by one node, so the first node must have a null prev and
  // the last one visited must be the tail. On an empty list the loop does not run, and the tail
  // must then be null as well.
  std::vector<int> values;
  const typename List::Node* previous = nullptr;
  for (const typename List::Node* n = l.GetHead(); n != nullptr; n = n->next) {
    EXPECT_EQ(n->prev, previous);
    values.push_back(n->value);
    previous = n;
  }
  EXPECT_EQ(l.GetTail(), previous);
  EXPECT_EQ(l.GetCount(), static_cast<int>(values.size()));
  return values;
}

using Ints = std::vector<int>;

TEST(ListLinks, UnlinkAtEachPlaceClearsTheNode) {
  list<int> l;
  list<int>::Node* one = l.Append(1);
  list<int>::Node* two = l.Append(2);
  list<int>::Node* three = l.Append(3);
  l.Prepend(0);
  l.Append(4);
  EXPECT_EQ(Values(l), (Ints{0, 1, 2, 3, 4}));
  // Unlink takes the node out and hands it back without freeing it, so the caller owns it from
  // here and deletes it.
  EXPECT_EQ(l.Unlink(two), two);
  EXPECT_EQ(two->next, nullptr);
  EXPECT_EQ(two->prev, nullptr);
  EXPECT_EQ(Values(l), (Ints{0, 1, 3, 4}));
  delete two;
  list<int>::Node* head = l.GetHead();
  delete l.Unlink(head);
  EXPECT_EQ(Values(l), (Ints{1, 3, 4}));
  EXPECT_EQ(l.GetHead(), one);
  list<int>::Node* tail = l.GetTail();
  EXPECT_TRUE(l.RemoveAt(tail));
  EXPECT_EQ(Values(l), (Ints{1, 3}));
  EXPECT_EQ(l.GetTail(), three);
  EXPECT_EQ(l.Unlink(nullptr), nullptr);
  EXPECT_EQ(Values(l), (Ints{1, 3}));
  l.Append(5);
  l.Prepend(-1);
  EXPECT_EQ(Values(l), (Ints{-1, 1, 3, 5}));
  EXPECT_TRUE(l.Remove(1));
  EXPECT_TRUE(l.Remove(-1));
  EXPECT_TRUE(l.Remove(5));
  EXPECT_EQ(Values(l), (Ints{3}));
  // With one node left, head and tail must meet on it. The two ends were removed by value just
  // before.
  EXPECT_EQ(l.GetHead(), l.GetTail());
  l.Clear();
  EXPECT_EQ(Values(l), Ints{});
  l.Prepend(9);
  EXPECT_EQ(Values(l), (Ints{9}));
}

TEST(ListLinks, CopiesAreDeep) {
  list<int> l;
  for (int i = 0; i < 4; ++i) l.Append(i);
  list<int> copy;
  // The old value must be gone after the assignment, not followed by the new ones.
  copy.Append(99);
  copy = l;
  EXPECT_EQ(Values(copy), (Ints{0, 1, 2, 3}));
  EXPECT_NE(copy.GetHead(), l.GetHead());
  // Self-assignment: an operator that cleared its target before copying would lose the four
  // values.
  const list<int>& same = copy;
  copy = same;
  EXPECT_EQ(Values(copy), (Ints{0, 1, 2, 3}));
}

TEST(CachedListLinks, RemoveAtEachPlace) {
  cachedlist<int> scratch;
  scratch.Purge();
  cachedlist<int> l;
  cachedlist<int>::Node* nodes[5];
  // The addresses are kept so that a reused node can be recognised later.
  for (int i = 0; i < 5; ++i) nodes[i] = l.Append(i);
  EXPECT_EQ(Values(l), (Ints{0, 1, 2, 3, 4}));
  EXPECT_TRUE(l.Remove(nodes[2]));
  EXPECT_EQ(Values(l), (Ints{0, 1, 3, 4}));
  EXPECT_TRUE(l.Remove(nodes[0]));
  EXPECT_EQ(Values(l), (Ints{1, 3, 4}));
  EXPECT_EQ(l.GetHead(), nodes[1]);
  EXPECT_TRUE(l.Remove(nodes[4]));
  EXPECT_EQ(Values(l), (Ints{1, 3}));
  EXPECT_EQ(l.GetTail(), nodes[3]);
  // The cached nodes come back last in, first out, linked at the tail.
  EXPECT_EQ(l.Append(7), nodes[4]);
  // The removals were nodes 2, 0 and 4, so the appends take back 4, 0 and 2.
  EXPECT_EQ(l.Append(8), nodes[0]);
  EXPECT_EQ(l.Append(9), nodes[2]);
  EXPECT_EQ(Values(l), (Ints{1, 3, 7, 8, 9}));
  l.RemoveAll();
  EXPECT_EQ(Values(l), Ints{});
  EXPECT_EQ(l.Append(10), nodes[1]);  // the whole chain went to the cache, in order
  EXPECT_EQ(l.Append(11), nodes[3]);
  EXPECT_EQ(Values(l), (Ints{10, 11}));
  // Two live nodes are still linked here. Purge must drop them too and leave a list that can be
  // appended to.
  l.Purge();
  EXPECT_EQ(Values(l), Ints{});
  l.Append(12);
  EXPECT_EQ(Values(l), (Ints{12}));
}

}  // namespace
