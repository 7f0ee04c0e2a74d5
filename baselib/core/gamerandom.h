#pragma once
// The game's seedable generator in place of the C library's rand/srand:
// x = x * 214013 + 2531011, result (x >> 16) & 0x7fff, range 0 to 32767.
// One shared state for the process; thread-safe.

constexpr int GAME_RAND_MAX = 32767;

int GameRand();
void GameSRand(unsigned seed);
// The generator's state: GameSRand with it continues the sequence from here.
unsigned GameRandState();
