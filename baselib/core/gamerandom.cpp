/*
 * Advances one process-wide atomic word with a compare-exchange loop, so two concurrent calls
 * cannot use up the same step of the sequence; seeding simply replaces the word.
 */
#include "baselib/core/gamerandom.h"

#include <atomic>
#include <cstdint>

namespace {

std::atomic<uint32_t> gState{1};

}  // namespace

int GameRand() {
  uint32_t x = gState.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = x * 214013u + 2531011u;
  } while (!gState.compare_exchange_weak(x, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7fff);
}

void GameSRand(unsigned seed) { gState.store(seed, std::memory_order_relaxed); }

unsigned GameRandState() { return gState.load(std::memory_order_relaxed); }
