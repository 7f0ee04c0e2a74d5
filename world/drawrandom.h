#pragma once
// The generator of what only changes the picture (rain drops, lightning,
// occlusion test points): the game generator's algorithm with a state of its
// own, so that the game's sequence does not depend on the frame rate.
#include <cstdint>

int DrawRand();  // 0 .. 32767
void DrawSRand(uint32_t seed);
// A random number in [0, 1]: DrawRand() / 32767.
inline float DrawRandUnit() { return static_cast<float>(DrawRand()) / 32767.0f; }
