#pragma once
// The local search's nodes by id, in ascending id order: one flat array.
// New nodes take ids from a rising counter, so they go at its end; nodes
// read in another order are sorted once when the reading is done.
#include <cstdint>
#include <vector>

struct SearchNode;

class SearchNodeMap {
 public:
  // Enters the node; the map holds it, it does not own it.
  void Insert(SearchNode* node);
  // Null for an id it does not hold. Only while sorted (see Sort).
  SearchNode* Find(int32_t id) const;
  // Sorts nodes entered out of order; false when two carry the same id.
  bool Sort();
  int GetCount() const { return static_cast<int>(mNodes.size()); }
  // In ascending id order.
  SearchNode* Get(int i) const { return mNodes[static_cast<size_t>(i)]; }
  void Clear();

 private:
  std::vector<SearchNode*> mNodes;
  bool mSorted = true;
};
