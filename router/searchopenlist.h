#pragma once
// The local search's open list: a heap of small (cost, item) entries over a
// pool of the candidate moves, smallest cost first. Push and pop follow the
// rules the search's order of expansion rests on: a pushed entry rises while
// its parent's cost is strictly greater; a pop moves the hole from the root
// down to a leaf, along the right child unless its cost is greater than the
// left one's, then lets the last entry rise from there. Only the entries
// move: the pool keeps its items in blocks that never move, and an item
// keeps its place until it is popped. Blocks a list gives back wait, a few
// of them, for the next list, so that a short search neither
// allocates nor fills a block.
#include <cstdint>
#include <memory>
#include <vector>

#include "router/searchitem.h"

class SearchOpenList {
 public:
  // Items per block of the pool.
  static constexpr int kBlockShift = 8;
  static constexpr int kBlockItems = 1 << kBlockShift;

  // Spare blocks kept for the lists to come.
  static constexpr int kSpareBlocks = 4;

  SearchOpenList() = default;
  ~SearchOpenList();
  SearchOpenList(const SearchOpenList&) = delete;
  SearchOpenList& operator=(const SearchOpenList&) = delete;

  void Push(const SearchItem& item);
  // Push in two steps, the item written straight into its slot: Claim hands
  // out a free slot, whose old contents the caller overwrites in full;
  // PushClaimed enters it by its cost. One slot is claimed at a time.
  SearchItem& Claim();
  void PushClaimed();
  // The cheapest item; nothing for an empty list.
  void Pop(SearchItem& out);
  // The same without the copy (null for an empty list): the item keeps its
  // slot, untouched by pushes, until the next Take, Pop or Clear.
  const SearchItem* Take();
  // Empties the list and gives the pool's blocks back (to the spares first).
  void Clear();
  // Room in the entry arrays for so many items at once (the search's limit
  // on open items); the pool's blocks are made as the items come.
  void Reserve(int items);
  int GetCount() const { return static_cast<int>(mHeap.size()); }
  // In heap order (0 the cheapest).
  const SearchItem& Get(int i) const { return Slot(mHeap[static_cast<size_t>(i)].item); }
  // Blocks the pool holds.
  int GetBlockCount() const { return static_cast<int>(mBlocks.size()); }
  // Spare blocks kept.
  static int GetSpareBlockCount();

 private:
  struct Entry {
    float f;
    int32_t item;
  };
  SearchItem& Slot(int32_t index) const {
    return mBlocks[static_cast<size_t>(index) >> kBlockShift][static_cast<size_t>(index) & (kBlockItems - 1)];
  }
  using Block = std::unique_ptr<SearchItem[]>;
  // Gives the blocks to the spares while there is room, frees the rest.
  void ReleaseBlocks();
  // Takes the cheapest entry off the heap; its slot is left held.
  int32_t PopEntry();
  // Frees the slot Take left held, if any.
  void ReleaseHeld();

  std::vector<Entry> mHeap;
  std::vector<Block> mBlocks;
  // Slots of the pool handed out so far; popped ones wait for reuse.
  int32_t mUsed = 0;
  std::vector<int32_t> mFree;
  // The slot Claim handed out, and the one Take handed out (-1: none).
  int32_t mClaimed = -1;
  int32_t mHeld = -1;
};
