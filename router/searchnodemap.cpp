/*
 * Keeps node pointers in one array that Insert appends to, Sort puts in order and Find searches by
 * halves.
 */
#include "router/searchnodemap.h"

#include <algorithm>

#include "router/searchnode.h"

void SearchNodeMap::Insert(SearchNode* node) {
  // An equal id also clears the flag, so that Sort does not return early and gets to compare
  // neighbours for duplicates.
  if (!mNodes.empty() && mNodes.back()->id >= node->id) mSorted = false;
  mNodes.push_back(node);
}

SearchNode* SearchNodeMap::Find(int32_t id) const {
  auto at = std::lower_bound(mNodes.begin(), mNodes.end(), id,
                             [](const SearchNode* node, int32_t key) { return node->id < key; });
  return at != mNodes.end() && (*at)->id == id ? *at : nullptr;
}

bool SearchNodeMap::Sort() {
  if (mSorted) return true;
  std::sort(mNodes.begin(), mNodes.end(), [](const SearchNode* a, const SearchNode* b) { return a->id < b->id; });
  mSorted = true;
  for (size_t i = 1; i < mNodes.size(); ++i)
    if (mNodes[i - 1]->id == mNodes[i]->id) return false;
  return true;
}

void SearchNodeMap::Clear() {
  mNodes.clear();
  mSorted = true;
}
