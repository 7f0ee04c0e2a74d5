/*
 * Keeps the nodes sorted by key in one vector, where look-ups and insertions find their place by
 * binary search.
 */
#include "world/childmodelmap.h"

size_t ChildModelMap::LowerBound(int32_t key) const {
  size_t low = 0, high = mNodes.size();
  while (low < high) {
    // With keys 2, 5, 9 and a search for 6, mid 1 moves low to 2, mid 2 moves high to 2, and the
    // result is 2, the place of 9.
    const size_t mid = (low + high) / 2;
    if (mNodes[mid].key < key)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

ChildModelMap::Node* ChildModelMap::Find(int32_t key) {
  // Marked even before the search, because the caller may write through the returned node
  // unnoticed.
  mChanged = true;
  const size_t at = LowerBound(key);
  return at < mNodes.size() && mNodes[at].key == key ? &mNodes[at] : nullptr;
}

const ChildModelMap::Node* ChildModelMap::Find(int32_t key) const {
  const size_t at = LowerBound(key);
  return at < mNodes.size() && mNodes[at].key == key ? &mNodes[at] : nullptr;
}

ChildModelMap::Node* ChildModelMap::Insert(int32_t key, const ChildModel& value) {
  mChanged = true;
  const size_t at = LowerBound(key);
  if (at < mNodes.size() && mNodes[at].key == key) return &mNodes[at];
  return &*mNodes.insert(mNodes.begin() + std::ptrdiff_t(at), Node{key, value});
}

bool ChildModelMap::RemoveAt(Node* node) {
  if (node == nullptr) return false;
  Erase(node);
  return true;
}

ChildModelMap::Node* ChildModelMap::Erase(Node* node) {
  mChanged = true;
  if (node == nullptr || mNodes.empty() || node < mNodes.data() || node >= mNodes.data() + mNodes.size())
    return nullptr;
  const size_t at = size_t(node - mNodes.data());
  mNodes.erase(mNodes.begin() + std::ptrdiff_t(at));
  // The later nodes have moved down one place, so the same index now holds the follower.
  return at < mNodes.size() ? &mNodes[at] : nullptr;
}
