/*
 * Checks how the containers handle storage, order and bad calls: arrays, a ring buffer, linked
 * lists with and without a node cache, and a stack. Several tests compare the contents with a
 * std::vector that serves as the model; others compare pointers and sizes to show when memory is
 * kept or reused. Errors travel through the BLError report hook, which ErrorRecorder captures as
 * text. Lists of one element type share a node cache across list objects, so the tests that
 * compare node addresses purge it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/containers/array.h"
#include "baselib/containers/blringbuffer.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/blstring.h"
#include "baselib/containers/cachedlist.h"
#include "baselib/containers/list.h"
#include "baselib/containers/stack.h"

namespace {

// Records the errors built while it lives.
class ErrorRecorder {
 public:
  // Installs the hook and remembers the former one for the destructor, so nested recorders have to
  // end in reverse order. The messages are static because the hook is a plain function; a new
  // recorder therefore clears what an earlier one gathered.
  ErrorRecorder() {
    sMessages.clear();
    mPrevious = BLError::SetReportHook(&Record);
  }
  ~ErrorRecorder() { BLError::SetReportHook(mPrevious); }
  const std::vector<std::string>& Messages() const { return sMessages; }

 private:
  // Joins message, code, source and line with bars, so one comparison covers all four. The
  // expected texts thus also fix the line numbers that the containers report.
  static void Record(const BLError& e) {
    sMessages.push_back(std::string(e.GetMessage()) + "|" + std::to_string(e.GetCode()) + "|" + e.GetSource() + "|" +
                        std::to_string(e.GetLine()));
  }
  static inline std::vector<std::string> sMessages;
  BLError::ReportHook mPrevious;
};

TEST(Array, SetSizeKeepsOrDiscardsAndRejectsNegativeSizes) {
  array<int> a(3);
  for (int i = 0; i < 3; ++i) a[i] = i + 10;
  EXPECT_TRUE(a.SetSize(3, true));  // same size: contents stay even when discarding
  EXPECT_EQ(a[2], 12);
  // Without the second argument a resize keeps the elements that fit, both when growing to 5 and
  // when shrinking to 2.
  EXPECT_TRUE(a.SetSize(5));
  EXPECT_EQ(a.GetSize(), 5);
  EXPECT_EQ(a[0], 10);
  EXPECT_EQ(a[2], 12);
  EXPECT_TRUE(a.SetSize(2));
  EXPECT_EQ(a[1], 11);

  ErrorRecorder errors;
  // A negative size must fail before anything is touched: size and contents stay, and a single
  // error is reported.
  EXPECT_FALSE(a.SetSize(-1));
  EXPECT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a[1], 11);
  ASSERT_EQ(errors.Messages().size(), 1u);
  EXPECT_EQ(errors.Messages()[0], "Invalid array size|2|baselib/array|134");
}

TEST(Array, CopiesAreNotPooledAndAssignmentKeepsTheFlag) {
  array<char> pooled;
  pooled.SetPooled(true);
  ASSERT_TRUE(pooled.Reallocate(4));
  pooled[0] = 'x';
  array<char> copy(pooled);
  // Pooling belongs to the array object and not to its contents. A copy starts unpooled, and
  // assigning from an unpooled array brings size and elements across while the target stays
  // pooled.
  EXPECT_FALSE(copy.IsPooled());
  EXPECT_EQ(copy[0], 'x');
  array<char> target;
  target.SetPooled(true);
  target = copy;
  EXPECT_TRUE(target.IsPooled());
  EXPECT_EQ(target.GetSize(), 4);
  EXPECT_EQ(target[0], 'x');
}

TEST(Array, HoldsStringsOnTheHeapWithTheirCopySemantics) {
  array<BLString> a;
  a.SetPooled(true);  // ignored for types that need construction
  ASSERT_TRUE(a.Reallocate(2));
  a[0] = "first";
  a[1] = "second";
  ASSERT_TRUE(a.SetSize(4));
  EXPECT_STREQ(a[1].c_str(), "second");
  EXPECT_TRUE(a[3].IsEmpty());
  // The copy must own its strings, or the change to a[0] would show through in b[0].
  array<BLString> b(a);
  a[0] = "changed";
  EXPECT_STREQ(b[0].c_str(), "first");
}

TEST(GrowArray, GrowsByHalfPlusOne) {
  growarray<int> g;
  std::vector<int> sizes;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(g.Add(i * 2), i);
    sizes.push_back(g.GetSize());
  }
  // Full storage grows from n to n + n / 2 + 1, which gives 1, 2, 4, 7, 11, 17. The fifth add
  // finds 4 slots full and gets 4 + 2 + 1 = 7.
  EXPECT_EQ(sizes, (std::vector<int>{1, 2, 4, 4, 7, 7, 7}));
  // Ten more adds pass through 11 and stop at 17, where 17 elements fill the storage exactly.
  for (int i = 0; i < 10; ++i) g.Add(0);
  EXPECT_EQ(g.GetSize(), 17);
  // Takes out the 2 and closes the gap, so the 4 moves to index 1. Only the count drops; the
  // storage keeps its 17 slots.
  g.RemoveAt(1);
  EXPECT_EQ(g.GetCount(), 16);
  EXPECT_EQ(g[1], 4);
  EXPECT_EQ(g.GetSize(), 17);
  growarray<int> copy(g);
  EXPECT_EQ(copy.GetCount(), 16);
  EXPECT_EQ(copy[1], 4);
}

TEST(GrowArray, ClearAndSetCountKeepTheStorage) {
  growarray<int> g;
  for (int i = 0; i < 5; ++i) g.Add(i);
  const int* storage = g.GetData();
  g.Clear();
  EXPECT_EQ(g.GetCount(), 0);
  EXPECT_EQ(g.GetData(), storage);
  EXPECT_TRUE(g.SetCount(3));
  EXPECT_EQ(g.GetData(), storage);
  EXPECT_EQ(g[2], 2);  // the elements stay
  // 40 exceeds the 7 slots, so the storage is reallocated to exactly the requested count and the
  // old elements move along.
  EXPECT_TRUE(g.SetCount(40));
  EXPECT_EQ(g.GetSize(), 40);
  EXPECT_EQ(g[1], 1);
  EXPECT_FALSE(g.SetCount(-1));
  EXPECT_EQ(g.GetCount(), 40);
}

TEST(GrowArray, AddOfItsOwnElementSurvivesGrowth) {
  growarray<BLString> g;
  g.Add(BLString("zero"));
  g.Add(g[0]);  // grows while the argument lives in the old storage
  // Sizes run 1, 2, 4, so this add reallocates as well. Freeing the old storage before copying the
  // argument would read a destroyed string.
  g.Add(g[1]);
  EXPECT_STREQ(g[2].c_str(), "zero");
}

// Reads through the index operator, so the result is the logical order wherever the first element
// lies in the storage.
std::vector<int> Contents(const BLRingBuffer<int>& r) {
  std::vector<int> v;
  for (int i = 0; i < r.GetCount(); ++i) v.push_back(r[i]);
  return v;
}

TEST(RingBuffer, GrowsInStepsOf16KeepingOrderWhenWrapped) {
  BLRingBuffer<int> r;
  for (int i = 0; i < 10; ++i) r.PushBack(i);
  EXPECT_EQ(r.GetSize(), 16);
  // The values 6 to 9 stay in slots 6 to 9. The next twelve take slots 10 to 15 and then 0 to 5,
  // which fills all 16 with the start at slot 6.
  for (int i = 0; i < 6; ++i) r.RemoveAt(0);
  for (int i = 10; i < 22; ++i) r.PushBack(i);  // wraps, then fills up
  EXPECT_EQ(r.GetCount(), 16);
  EXPECT_EQ(r.GetSize(), 16);
  r.PushBack(22);  // grows while wrapped with start inside the storage
  EXPECT_EQ(r.GetSize(), 32);
  std::vector<int> expected;
  for (int i = 6; i <= 22; ++i) expected.push_back(i);
  EXPECT_EQ(Contents(r), expected);
  r.PushFront(5);
  expected.insert(expected.begin(), 5);
  EXPECT_EQ(Contents(r), expected);
  r.Linearize();
  EXPECT_EQ(Contents(r), expected);
  // After Linearize the first element sits at the start of the storage, so GetData can be read as
  // a plain array in logical order.
  EXPECT_EQ(&r[0], r.GetData());
}

TEST(RingBuffer, FrontPushesGrowFromAnEmptyBuffer) {
  BLRingBuffer<int> r;
  // Each value lands before the former first one, so they read back from 19 down to 0. The
  // seventeenth push forces the growth from 16 to 32.
  for (int i = 0; i < 20; ++i) r.PushFront(i);
  std::vector<int> expected;
  for (int i = 19; i >= 0; --i) expected.push_back(i);
  EXPECT_EQ(Contents(r), expected);
  EXPECT_EQ(r.GetSize(), 32);
}

TEST(RingBuffer, MaximumSizeDropsAtTheOtherEnd) {
  BLRingBuffer<int> r;
  // The maximum also caps the storage at 3 instead of a step of 16. On a full buffer a back push
  // drops the front, so 1 and 2 go, and a front push drops the back, so 5 goes. InsertAt drops
  // nothing and refuses instead.
  r.SetMaxSize(3);
  for (int i = 1; i <= 5; ++i) r.PushBack(i);
  EXPECT_EQ(Contents(r), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(r.GetSize(), 3);
  r.PushFront(0);
  EXPECT_EQ(Contents(r), (std::vector<int>{0, 3, 4}));
  EXPECT_FALSE(r.InsertAt(1, 9));  // full at its maximum
  EXPECT_EQ(Contents(r), (std::vector<int>{0, 3, 4}));
}

TEST(RingBuffer, SetMaxSizeOnAFilledBufferDropsTheFront) {
  BLRingBuffer<int> r;
  for (int i = 0; i < 6; ++i) r.PushBack(i);
  r.SetMaxSize(2);
  EXPECT_EQ(Contents(r), (std::vector<int>{4, 5}));
  r.PushBack(6);
  EXPECT_EQ(Contents(r), (std::vector<int>{5, 6}));
}

TEST(RingBuffer, InsertRemoveAndFindMoveTheShorterSide) {
  BLRingBuffer<int> r;
  for (int i = 0; i < 6; ++i) r.PushBack(i * 10);
  struct Step {
    bool insert;
    int index, value;
  };
  std::vector<int> model = Contents(r);
  // The steps reach both halves and both ends; index 9 of nine elements is an append. Removals
  // ignore the value. The result is 2, 10, 20, 5, 30, 40, 4, so the search below finds 5 at index
  // 3.
  const Step steps[] = {{true, 5, 1}, {true, 1, 2}, {true, 0, 3}, {true, 9, 4}, {false, 8, 0},
                        {false, 1, 0}, {false, 0, 0}, {true, 3, 5}, {false, 6, 0}};
  for (const Step& s : steps) {
    if (s.insert) {
      EXPECT_TRUE(r.InsertAt(s.index, s.value));
      model.insert(model.begin() + s.index, s.value);
    } else {
      EXPECT_TRUE(r.RemoveAt(s.index));
      model.erase(model.begin() + s.index);
    }
    EXPECT_EQ(Contents(r), model);
  }
  int index = 0;
  EXPECT_TRUE(r.Find(5, index));
  EXPECT_EQ(model[index], 5);
  EXPECT_FALSE(r.Find(999, index));
  // A failed search overwrites the index with -1, so a former result does not survive it.
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(r.Remove(5));
  EXPECT_FALSE(r.Remove(5));
  EXPECT_FALSE(r.RemoveAt(100));
}

TEST(RingBuffer, FindOfStringsIgnoresCase) {
  BLRingBuffer<BLString> r;
  r.PushBack(BLString("Alpha"));
  r.PushBack(BLString("Beta"));
  int index;
  EXPECT_TRUE(r.Find(BLString("BETA"), index));
  EXPECT_EQ(index, 1);
}

TEST(RingBuffer, ClearKeepsTheStorageAndStartsAtTheFront) {
  BLRingBuffer<int> r;
  for (int i = 0; i < 20; ++i) r.PushBack(i);
  for (int i = 0; i < 10; ++i) r.RemoveAt(0);  // wrapped start
  // Clear has to reset the start as well as the count, while the 32 slots stay allocated.
  r.Clear();
  EXPECT_EQ(r.GetCount(), 0);
  EXPECT_EQ(r.GetSize(), 32);
  r.PushBack(7);
  r.PushFront(6);
  EXPECT_EQ(Contents(r), (std::vector<int>{6, 7}));
  // With a maximum, a cleared history fills again from the front.
  BLRingBuffer<BLWString> history;
  history.SetMaxSize(2);
  for (const char16_t* name : {u"a", u"b", u"c"}) history.PushFront(BLWString(name));
  history.Clear();
  history.PushFront(BLWString(u"d"));
  ASSERT_EQ(history.GetCount(), 1);
  EXPECT_TRUE(history[0] == BLWString(u"d"));
}

// Orders by the first number alone. The second records the insertion order, which makes ties
// visible.
int Compare(const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first - b.first; }

TEST(List, InsertSortedKeepsEqualValuesInInsertionOrder) {
  list<std::pair<int, int>> l;
  // An equal value goes behind those already there: the three fives keep their second numbers in
  // the order 0, 2, 4.
  for (auto v : {std::pair{5, 0}, {1, 1}, {5, 2}, {3, 3}, {5, 4}, {0, 5}, {9, 6}}) l.InsertSorted(v, Compare);
  std::vector<int> order;
  for (auto* n = l.GetHead(); n != nullptr; n = n->next) order.push_back(n->value.second);
  EXPECT_EQ(order, (std::vector<int>{5, 1, 3, 0, 2, 4, 6}));
  EXPECT_EQ(l.GetTail()->value.second, 6);
  EXPECT_EQ(l.GetCount(), 7);
  // The backward walk catches a node that was linked through next but not through prev.
  std::vector<int> backwards;
  for (auto* n = l.GetTail(); n != nullptr; n = n->prev) backwards.push_back(n->value.second);
  EXPECT_EQ(backwards, (std::vector<int>{6, 4, 2, 0, 3, 1, 5}));
}

TEST(List, InsertAfterLinksBothWays) {
  list<int> l;
  auto* head = l.InsertAfter(nullptr, 1);  // an empty list: the head
  auto* three = l.InsertAfter(head, 3);
  l.InsertAfter(head, 2);
  l.InsertAfter(three, 4);  // behind the tail: the new tail
  std::vector<int> order, backwards;
  for (auto* n = l.GetHead(); n != nullptr; n = n->next) order.push_back(n->value);
  for (auto* n = l.GetTail(); n != nullptr; n = n->prev) backwards.push_back(n->value);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(backwards, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(l.GetCount(), 4);
}

TEST(List, RemovalAndHandles) {
  list<int> l;
  l.Append(2);
  l.Prepend(1);
  list<int>::Node* three = l.Append(3);
  list<int>::Node* none = nullptr;
  EXPECT_FALSE(l.RemoveAt(none));
  // RemoveAt takes the handle by reference and sets it to null, so the caller is not left with a
  // pointer to the removed node.
  EXPECT_TRUE(l.RemoveAt(three));
  EXPECT_EQ(three, nullptr);
  EXPECT_EQ(l.GetTail()->value, 2);
  EXPECT_TRUE(l.Remove(1));
  EXPECT_FALSE(l.Remove(1));
  EXPECT_EQ(l.GetHead(), l.GetTail());
  list<int>::Node* two = l.Find(2);
  ASSERT_NE(two, nullptr);
  // Unlink takes the node out without freeing it. Ownership passes to the caller, hence the delete
  // below.
  EXPECT_EQ(l.Unlink(two), two);
  EXPECT_EQ(l.GetCount(), 0);
  EXPECT_EQ(l.GetHead(), nullptr);
  delete two;
  l.Append(7);
  l.Append(8);
  list<int> copy(l);
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetTail()->value, 8);
  l.Clear();
  EXPECT_EQ(l.GetCount(), 0);
  EXPECT_EQ(copy.GetHead()->value, 7);
}

// A type of its own gives these tests a node cache that lists of other element types do not share.
struct Payload {
  int value = 0;
  bool operator==(const Payload& o) const { return value == o.value; }
};

TEST(CachedList, ReleasedNodesAreReusedLastInFirstOut) {
  cachedlist<Payload> scratch;
  scratch.Purge();  // start from an empty cache
  cachedlist<Payload> a, b;
  auto* n1 = a.Append({1});
  auto* n2 = a.Append({2});
  auto* n3 = a.Append({3});
  EXPECT_TRUE(a.Remove(n2));
  EXPECT_FALSE(a.Remove(nullptr));
  EXPECT_EQ(a.GetCount(), 2);
  EXPECT_EQ(a.GetHead()->next->value.value, 3);
  // Any list of the same element type takes the released node next.
  auto* reused = b.Append({4});
  EXPECT_EQ(reused, n2);
  EXPECT_EQ(reused->value.value, 4);
  a.Remove(n1);
  a.Remove(n3);
  EXPECT_EQ(b.Append({5}), n3);  // the most recently released
  EXPECT_EQ(b.Append({6}), n1);
  // The cache works as a stack: n1 and then n3 went in, so n3 came out first. List b now holds
  // reused, n3, n1, and two steps back from the tail lead to reused.
  EXPECT_EQ(b.GetTail()->prev->prev, reused);
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.GetHead(), nullptr);
  EXPECT_EQ(a.GetTail(), nullptr);
}

TEST(CachedList, RemoveAllCachesEveryNodeAndPurgeFreesThem) {
  cachedlist<Payload> a;
  a.Purge();
  std::vector<cachedlist<Payload>::Node*> nodes;
  for (int i = 0; i < 4; ++i) nodes.push_back(a.Append({i}));
  a.RemoveAll();
  EXPECT_EQ(a.GetCount(), 0);
  {
    cachedlist<Payload> b;
    // The nodes come back in their old list order, head first, so RemoveAll must leave the former
    // head on top of the cache.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.Append({10 + i}), nodes[i]);
  }  // b's destructor caches its nodes again
  cachedlist<Payload> c;
  EXPECT_EQ(c.Append({0}), nodes[0]);
  // Node 0 is in use by c, so the purge may free only the three nodes still in the cache.
  c.Purge();
  cachedlist<Payload> d;
  d.Append({1});  // fresh allocation: the cache was purged
  // Only the count is checked, because the heap may hand out a freed address again.
  EXPECT_EQ(d.GetCount(), 1);
}

TEST(CachedList, CachedNodesDropTheirValues) {
  cachedlist<BLString> a;
  auto* n = a.Append(BLString("a long text that must not stay in the cache"));
  a.Remove(n);
  // Reading the node after its removal works because it stays allocated in the cache; only its
  // value is reset.
  EXPECT_TRUE(n->value.IsEmpty());
}

TEST(Stack, PopsInReverseAndThePoppedValueStaysReadable) {
  stack<BLString> s;
  s.Push(BLString("a"));
  s.Push(BLString("b"));
  EXPECT_STREQ(s.Peek().c_str(), "b");
  BLString& b = s.Pop();
  EXPECT_STREQ(b.c_str(), "b");
  EXPECT_STREQ(b.c_str(), "b");  // still readable before the next operation
  // Pop returns a reference to the stack's own slot for "a", and Push writes to that same slot, so
  // it must cope with a value assigned to itself.
  s.Push(s.Pop());               // pushing the popped value itself
  EXPECT_STREQ(s.Pop().c_str(), "a");
  EXPECT_EQ(s.GetCount(), 0);
  ErrorRecorder errors;
  // An empty stack still returns a readable, empty value; the failure shows only in the recorded
  // error.
  EXPECT_TRUE(s.Pop().IsEmpty());
  EXPECT_TRUE(s.Peek().IsEmpty());
  EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"Pop off empty stack|2|baselib/stack|97",
                                                         "Peek into empty stack|2|baselib/stack|107"}));
  s.Push(BLString("x"));
  s.Push(BLString("y"));
  s.Clear();
  EXPECT_EQ(s.GetCount(), 0);
}

}  // namespace
