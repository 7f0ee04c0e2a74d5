/*
 * One static state steps on with every draw, wrapping as unsigned arithmetic does.
 */
#include "Gui/screenrandom.h"

namespace screenrandom {
namespace {
unsigned sState = 1;
}  // namespace

void Seed(unsigned seed) { sState = seed; }

int Next() {
  sState = sState * 214013u + 2531011u;
  // Bits 16 to 30 are the draw: from state 1 the new state is 2745024, which gives 41.
  return static_cast<int>((sState >> 16) & 0x7fffu);
}

unsigned State() { return sState; }

}  // namespace screenrandom
