#pragma once
// IdTable: the scene's ordered table of actors by id, with a dense index
// beside the tree so that a look-up by id is one load.
//
// Ids are handed out counting up from 0, and from the high base for actors
// of the other side; each of the two runs is indexed by a vector up to a
// bounded span. An id outside both spans is looked up in the tree. The tree
// stays the order of walks; every change goes through Insert, RemoveAt,
// Remove and Clear here, which keep the index in step (the maptree ones are
// hidden). Keys are unique.
#include <cstdint>
#include <vector>

#include "baselib/containers/maptree.h"

template <class T>
class IdTable : public maptree<int32_t, T*> {
  using Tree = maptree<int32_t, T*>;

 public:
  using Node = typename Tree::Node;
  static constexpr int32_t kHighBase = 1000000;
  // The longest run of ids indexed from each base; longer ones fall back to the tree.
  static constexpr uint32_t kSpan = 1u << 18;

  // The value filed under the id, or null.
  T* Lookup(int32_t id) const {
    const uint32_t low = static_cast<uint32_t>(id);
    if (low < mLow.size()) return mLow[low];
    const uint32_t high = low - static_cast<uint32_t>(kHighBase);
    if (high < mHigh.size()) return mHigh[high];
    if (low < kSpan || high < kSpan) return nullptr;
    Node* node = Tree::Find(id);
    return node != nullptr ? node->value : nullptr;
  }

  // An existing node is returned with its value unchanged; null when no node can be allocated.
  Node* Insert(int32_t key, T* value) {
    if (Node* existing = Tree::Find(key)) return existing;
    Node* node = Tree::Insert(key, value);
    if (node != nullptr) SetSlot(key, value);
    return node;
  }

  // The node is freed by the removal unless the tree is locked: its key is read first.
  bool RemoveAt(Node* node) {
    if (node == nullptr) return false;
    const int32_t key = node->key;
    if (!Tree::RemoveAt(node)) return false;
    if (T** slot = Slot(key)) *slot = nullptr;
    return true;
  }

  bool Remove(int32_t key) { return RemoveAt(Tree::Find(key)); }

  void Clear() {
    Tree::Clear();
    mLow.clear();
    mHigh.clear();
  }

 private:
  // The index slot of the id, or null when the id lies outside the index as it is.
  T** Slot(int32_t id) {
    const uint32_t low = static_cast<uint32_t>(id);
    if (low < mLow.size()) return &mLow[low];
    const uint32_t high = low - static_cast<uint32_t>(kHighBase);
    if (high < mHigh.size()) return &mHigh[high];
    return nullptr;
  }

  void SetSlot(int32_t id, T* value) {
    const uint32_t low = static_cast<uint32_t>(id);
    const uint32_t high = low - static_cast<uint32_t>(kHighBase);
    std::vector<T*>* index = low < kSpan ? &mLow : high < kSpan ? &mHigh : nullptr;
    if (index == nullptr) return;
    const uint32_t at = index == &mLow ? low : high;
    if (at >= index->size()) index->resize(at + 1, nullptr);
    (*index)[at] = value;
  }

  std::vector<T*> mLow;
  std::vector<T*> mHigh;
};
