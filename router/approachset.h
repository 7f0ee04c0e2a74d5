#pragma once
// The local search's set of approaches to outline corners it has tried: an
// open-addressing hash set of ApproachKey. Keys are equal when all their
// fields are; a cell or band of -0 is the same as one of 0.
#include <cstdint>
#include <vector>

#include "router/cornerkey.h"

class ApproachSet {
 public:
  // False when an equal key is there already.
  bool Insert(const ApproachKey& key);
  bool Contains(const ApproachKey& key) const;
  void Clear();
  int GetCount() const { return mCount; }

 private:
  static uint32_t Hash(const ApproachKey& key);
  static bool Same(const ApproachKey& a, const ApproachKey& b);
  // The slot holding the key, or the empty slot where it would go.
  size_t Probe(const ApproachKey& key) const;
  void Grow();

  std::vector<ApproachKey> mSlots;
  std::vector<uint8_t> mUsed;
  int mCount = 0;
};
