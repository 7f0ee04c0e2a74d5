// The open list over its pool of blocks: the same order as a plain heap of
// whole items under the same push and pop rules, across block boundaries,
// with slots reused while the list is never empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "router/searchopenlist.h"

namespace {

// The heap rules on whole items, the order the search's expansion rests on.
class PlainItemHeap {
 public:
  void Push(const SearchItem& item) {
    size_t at = mItems.size();
    mItems.push_back(item);
    while (at > 0) {
      const size_t parent = (at - 1) / 2;
      if (!(mItems[parent].f > item.f)) break;
      mItems[at] = mItems[parent];
      at = parent;
    }
    mItems[at] = item;
  }
  SearchItem Pop() {
    const SearchItem top = mItems[0];
    const size_t n = mItems.size();
    if (n > 1) {
      const SearchItem last = mItems[n - 1];
      const size_t m = n - 1;
      size_t hole = 0;
      for (;;) {
        const size_t left = 2 * hole + 1, right = left + 1;
        if (left >= m) break;
        const size_t child = (right < m && !(mItems[right].f > mItems[left].f)) ? right : left;
        mItems[hole] = mItems[child];
        hole = child;
      }
      while (hole > 0) {
        const size_t parent = (hole - 1) / 2;
        if (!(mItems[parent].f > last.f)) break;
        mItems[hole] = mItems[parent];
        hole = parent;
      }
      mItems[hole] = last;
    }
    mItems.pop_back();
    return top;
  }
  size_t Size() const { return mItems.size(); }

 private:
  std::vector<SearchItem> mItems;
};

SearchItem OpenListItem(int serial, float f) {
  SearchItem item;
  item.f = f;
  item.depth = serial;
  item.g = static_cast<float>(serial) * 0.5f;
  item.curve1.InitQuadratic(VisVector_cl(static_cast<float>(serial), 0, 0), VisVector_cl(1, 2, 0),
                            VisVector_cl(3, static_cast<float>(serial), 0));
  return item;
}

}  // namespace

TEST(SearchOpenList, PopsInThePlainHeapsOrderAcrossBlocks) {
  SearchOpenList list;
  list.Reserve(64);
  PlainItemHeap plain;
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  int serial = 0;
  // Rounds of pushes and pops that keep the list from emptying, so popped
  // slots are handed out again while far more items than one block are
  // open; costs of few values, so ties are many.
  for (int round = 0; round < 40; ++round) {
    const int pushes = 20 + static_cast<int>(next() % 40);
    for (int i = 0; i < pushes; ++i) {
      const SearchItem item = OpenListItem(serial++, static_cast<float>(next() % 16));
      list.Push(item);
      plain.Push(item);
    }
    const int pops = static_cast<int>(next() % 30);
    for (int i = 0; i < pops && plain.Size() > 1; ++i) {
      SearchItem got;
      list.Pop(got);
      const SearchItem want = plain.Pop();
      ASSERT_EQ(got.depth, want.depth) << "round " << round;
      ASSERT_EQ(got.f, want.f);
      ASSERT_EQ(got.curve1.mPoints[0].x, want.curve1.mPoints[0].x);
    }
    ASSERT_EQ(static_cast<size_t>(list.GetCount()), plain.Size());
  }
  EXPECT_GT(list.GetBlockCount(), 2);
  // Heap order is readable as the save writes it: the front is the cheapest.
  float least = 1e30f;
  for (int i = 0; i < list.GetCount(); ++i) least = std::min(least, list.Get(i).f);
  EXPECT_EQ(list.Get(0).f, least);
  while (plain.Size() > 0) {
    SearchItem got;
    list.Pop(got);
    ASSERT_EQ(got.depth, plain.Pop().depth);
  }
  EXPECT_EQ(list.GetCount(), 0);
  // Emptied by popping, the list starts its slots again and keeps its blocks;
  // Clear gives them back.
  const int blocks = list.GetBlockCount();
  list.Push(OpenListItem(serial++, 1.0f));
  EXPECT_EQ(list.GetBlockCount(), blocks);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetBlockCount(), 0);
  list.Push(OpenListItem(7, 2.0f));
  SearchItem got;
  list.Pop(got);
  EXPECT_EQ(got.depth, 7);
}

// A list that goes away leaves a few of its blocks for the next list, which
// takes them before it makes new ones; what it pushes into a block used
// before is what it pops, whatever the block held.
TEST(SearchOpenList, TheNextListTakesTheBlocksAListGaveBack) {
  const int items = (SearchOpenList::kSpareBlocks + 2) * SearchOpenList::kBlockItems;
  {
    SearchOpenList first;
    for (int i = 0; i < items; ++i) first.Push(OpenListItem(1000 + i, static_cast<float>(i)));
    ASSERT_EQ(first.GetBlockCount(), SearchOpenList::kSpareBlocks + 2);
  }
  // Only so many are kept.
  EXPECT_EQ(SearchOpenList::GetSpareBlockCount(), SearchOpenList::kSpareBlocks);
  SearchOpenList second;
  for (int i = 0; i < 3; ++i) second.Push(OpenListItem(i, static_cast<float>(3 - i)));
  EXPECT_EQ(second.GetBlockCount(), 1);
  EXPECT_EQ(SearchOpenList::GetSpareBlockCount(), SearchOpenList::kSpareBlocks - 1);
  for (int want = 2; want >= 0; --want) {
    SearchItem got;
    second.Pop(got);
    EXPECT_EQ(got.depth, want);
    EXPECT_EQ(got.f, static_cast<float>(3 - want));
  }
  // Clear gives its block back as well.
  second.Clear();
  EXPECT_EQ(second.GetBlockCount(), 0);
  EXPECT_EQ(SearchOpenList::GetSpareBlockCount(), SearchOpenList::kSpareBlocks);
}

// As the search uses the list: each taken item is read after the pushes
// its moves make, some written straight into claimed slots; the order is
// the plain heap's, and a taken item is never overwritten, also when the
// list ran empty before its pushes.
TEST(SearchOpenList, ATakenItemStaysWhileThePushesAfterItFillClaimedSlots) {
  SearchOpenList list;
  PlainItemHeap plain;
  uint32_t seed = 777;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  int serial = 0;
  int emptied = 0;
  auto push = [&](bool claimed) {
    const SearchItem item = OpenListItem(serial++, static_cast<float>(next() % 16));
    if (claimed) {
      list.Claim() = item;
      list.PushClaimed();
    } else {
      list.Push(item);
    }
    plain.Push(item);
  };
  push(true);
  for (int step = 0; plain.Size() > 0; ++step) {
    const SearchItem* taken = list.Take();
    ASSERT_NE(taken, nullptr);
    const SearchItem want = plain.Pop();
    if (plain.Size() == 0) ++emptied;
    // Phases of growing and shrinking, so that the list runs empty now and
    // then; none after the first 3000 steps.
    const int pushes = step >= 3000 ? 0 : static_cast<int>(next() % ((step / 40) % 2 == 0 ? 4 : 2));
    for (int i = 0; i < pushes; ++i) push(i % 2 == 0);
    ASSERT_EQ(taken->depth, want.depth) << "step " << step;
    ASSERT_EQ(taken->f, want.f);
    ASSERT_EQ(taken->curve1.mPoints[0].x, want.curve1.mPoints[0].x);
    ASSERT_EQ(taken->curve1.mPoints[2].y, want.curve1.mPoints[2].y);
    ASSERT_EQ(static_cast<size_t>(list.GetCount()), plain.Size());
    if (plain.Size() == 0 && step < 3000) push(true);
  }
  EXPECT_GT(emptied, 5);
  EXPECT_EQ(list.Take(), nullptr);
  // A copying pop after takes, and a claim left unpushed that Clear forgets.
  push(false);
  push(true);
  SearchItem got;
  list.Pop(got);
  EXPECT_EQ(got.depth, plain.Pop().depth);
  list.Claim() = OpenListItem(serial++, 0.0f);
  list.Clear();
  list.PushClaimed();
  EXPECT_EQ(list.GetCount(), 0);
}
