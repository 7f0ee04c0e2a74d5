#pragma once
// Small-block pool: 32 size classes of 8 to 256 bytes, each a free list of
// recycled blocks. Larger requests go straight to the heap. Thread-safe.
#include <cstddef>

// Returns a block of at least size bytes, or null for a size of 0 or when the
// heap is exhausted.
void* BLPoolAlloc(size_t size);

// Returns a block to the pool; size must be the one given to BLPoolAlloc.
void BLPoolFree(void* block, size_t size);
