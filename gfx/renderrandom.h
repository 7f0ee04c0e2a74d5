#pragma once
// The generator of what is only drawn (particles, render callbacks): the game generator's
// algorithm (x = x * 214013 + 2531011, result (x >> 16) & 0x7fff, 0..32767) with a state of its
// own, so that the game's sequence does not depend on the frame rate.
#include <cstdint>

class RenderRandom {
 public:
  static constexpr int kMax = 32767;
  explicit RenderRandom(uint32_t seed = 1) : mState(seed) {}
  void Seed(uint32_t seed) { mState = seed; }
  uint32_t GetState() const { return mState; }
  int Next() {
    mState = mState * 214013u + 2531011u;
    return static_cast<int>((mState >> 16) & 0x7fff);
  }
  // [0, 1] and [-1, 1] as the particle code scales them.
  float Unit() { return static_cast<float>(Next()) * 0.00003051851f; }
  float Signed() { return static_cast<float>(Next()) * 0.00006103702f - 1.0f; }

 private:
  uint32_t mState;
};

// The shared generator of the particles.
RenderRandom& ParticleRandom();
