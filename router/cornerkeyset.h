#pragma once
// The local search's closed set: a hash set of CornerKey. Keys are the same
// when all their fields are, as their order tells. The keys come out in that
// order for a save.
#include <cstdint>
#include <vector>

#include "router/cornerkey.h"
#include "router/openkeyset.h"

struct CornerKeyTraits {
  static uint32_t Hash(const CornerKey& key);
  static bool Same(const CornerKey& a, const CornerKey& b) {
    return a.obstacle == b.obstacle && a.corner == b.corner && a.house == b.house && a.side == b.side;
  }
};

class CornerKeySet : public OpenKeySet<CornerKey, CornerKeyTraits> {
 public:
  // Every key, in CornerKey order.
  void GetSorted(std::vector<CornerKey>& out) const;
};
