#pragma once
// The local search's closed set: an open-addressing hash set of CornerKey.
// Keys are the same when all their fields are, as their order tells. The
// keys come out in that order for a save.
#include <cstdint>
#include <vector>

#include "router/cornerkey.h"

class CornerKeySet {
 public:
  // False when the key is there already.
  bool Insert(const CornerKey& key);
  bool Contains(const CornerKey& key) const;
  void Clear();
  int GetCount() const { return mCount; }
  // Every key, in CornerKey order.
  void GetSorted(std::vector<CornerKey>& out) const;

 private:
  static uint32_t Hash(const CornerKey& key);
  static bool Same(const CornerKey& a, const CornerKey& b) {
    return a.obstacle == b.obstacle && a.corner == b.corner && a.house == b.house && a.side == b.side;
  }
  // The slot holding the key, or the empty slot where it would go.
  size_t Probe(const CornerKey& key) const;
  void Grow();

  std::vector<CornerKey> mSlots;
  std::vector<uint8_t> mUsed;
  int mCount = 0;
};
