/*
 * Steps a 32-bit linear congruential state and returns fifteen of its upper bits.
 */
#include "world/drawrandom.h"

namespace {

uint32_t gDrawState = 1;

}  // namespace

int DrawRand() {
  gDrawState = gDrawState * 214013u + 2531011u;
  return static_cast<int>((gDrawState >> 16) & 0x7fff);
}

void DrawSRand(uint32_t seed) { gDrawState = seed; }
