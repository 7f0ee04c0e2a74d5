#pragma once
// ChildModelMap: an object's child records by child id, stored flat in id
// order, so that a frame's walk over them reads one array. The interface is
// that of maptree: Find, Insert, First and Next hand out nodes with key and
// value. A node pointer stays valid until the next Insert, Remove or Clear;
// a walker that removes takes the next node from Erase. Every way to a
// record that may change it (the non-const look-ups, Insert, Erase, Clear,
// a copy) marks the map changed, so that a copy kept of some records' fields
// knows when to read them again.
#include <cstdint>
#include <utility>
#include <vector>

#include "world/childmodel.h"

class ChildModelMap {
 public:
  struct Node {
    int32_t key;
    ChildModel value;
  };

  ChildModelMap() = default;
  ChildModelMap(const ChildModelMap& other) : mNodes(other.mNodes) {}
  ChildModelMap(ChildModelMap&& other) noexcept : mNodes(std::move(other.mNodes)) { other.mChanged = true; }
  ChildModelMap& operator=(const ChildModelMap& other) {
    mNodes = other.mNodes;
    mChanged = true;
    return *this;
  }
  ChildModelMap& operator=(ChildModelMap&& other) noexcept {
    mNodes = std::move(other.mNodes);
    mChanged = other.mChanged = true;
    return *this;
  }

  int GetCount() const { return int(mNodes.size()); }

  // Whether a record may have changed since the last ClearChanged.
  bool Changed() const { return mChanged; }
  void ClearChanged() { mChanged = false; }
  void MarkChanged() { mChanged = true; }

  // The node with the key, or null.
  Node* Find(int32_t key);
  const Node* Find(int32_t key) const;

  // An existing key's node is returned with its value unchanged.
  Node* Insert(int32_t key, const ChildModel& value);

  bool Remove(int32_t key) { return RemoveAt(Find(key)); }
  bool RemoveAt(Node* node);
  // Removes the node and returns the one that followed it, or null.
  Node* Erase(Node* node);

  Node* First() {
    mChanged = true;
    return mNodes.empty() ? nullptr : mNodes.data();
  }
  const Node* First() const { return mNodes.empty() ? nullptr : mNodes.data(); }
  Node* Next(Node* node) { return Following(node); }
  const Node* Next(const Node* node) const { return const_cast<ChildModelMap*>(this)->Following(const_cast<Node*>(node)); }

  void Clear() {
    mChanged = true;
    mNodes.clear();
  }

 private:
  Node* Following(Node* node) {
    if (node == nullptr) return nullptr;
    Node* next = node + 1;
    return next < mNodes.data() + mNodes.size() ? next : nullptr;
  }
  // The index of the first node whose key is not below the key.
  size_t LowerBound(int32_t key) const;

  std::vector<Node> mNodes;
  bool mChanged = true;
};
