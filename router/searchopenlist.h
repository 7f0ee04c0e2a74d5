#pragma once
// The local search's open list: a heap of small (cost, item) entries over a
// pool of the candidate moves, smallest cost first. Push and pop follow the
// rules the search's order of expansion rests on: a pushed entry rises while
// its parent's cost is strictly greater; a pop moves the hole from the root
// down to a leaf, along the right child unless its cost is greater than the
// left one's, then lets the last entry rise from there. Only the entries
// move; an item keeps its place in the pool until it is popped.
#include <cstdint>
#include <vector>

#include "router/searchitem.h"

class SearchOpenList {
 public:
  void Push(const SearchItem& item);
  // The cheapest item; nothing for an empty list.
  void Pop(SearchItem& out);
  void Clear();
  // Room for so many items without growing.
  void Reserve(int items);
  int GetCount() const { return static_cast<int>(mHeap.size()); }
  // In heap order (0 the cheapest).
  const SearchItem& Get(int i) const { return mItems[static_cast<size_t>(mHeap[static_cast<size_t>(i)].item)]; }

 private:
  struct Entry {
    float f;
    int32_t item;
  };
  std::vector<Entry> mHeap;
  std::vector<SearchItem> mItems;
  std::vector<int32_t> mFree;
};
