#pragma once
// Free play set up from a fixed seed instead of the clock, so that a test draws
// the same numbers in every run. Tests that set a seed of their own call Setup.
#include "freeplay/efreeplay.h"

constexpr int kTestFreeplaySeed = 1;

inline void SetupSeeded(EFreeplay& freeplay, int kind, int players = 1, int seed = kTestFreeplaySeed) {
  EFreeplay::SetSeedOverride(seed);
  freeplay.Setup(kind, players);
  EFreeplay::SetSeedOverride(0);
}
