#include "Game/maskedint.h"

#include "platform/clock.h"

namespace {

// A mask generator of its own, stirred by the clock at every change; it never touches the game's
// random sequence.
uint32_t NextMask() {
  static uint32_t state = 0x9E3779B9u;
  state ^= static_cast<uint32_t>(platform::ClockMilliseconds());
  state = state * 1664525u + 1013904223u;
  return state ^ (state >> 15);
}

}  // namespace

void MaskedInt::Set(int32_t value) {
  mMask = NextMask();
  mMasked = static_cast<uint32_t>(value) ^ mMask;
}
