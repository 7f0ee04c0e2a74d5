#pragma once
// The local search's set of approaches to outline corners it has tried: a
// hash set of ApproachKey. Keys are equal when all their fields are; a cell
// or band of -0 is the same as one of 0.
#include <cstdint>

#include "router/cornerkey.h"
#include "router/openkeyset.h"

struct ApproachKeyTraits {
  static uint32_t Hash(const ApproachKey& key);
  static bool Same(const ApproachKey& a, const ApproachKey& b);
};

using ApproachSet = OpenKeySet<ApproachKey, ApproachKeyTraits>;
