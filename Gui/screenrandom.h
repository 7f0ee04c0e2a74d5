#pragma once
// The screens' own generator (the game generator's algorithm, range 0 to 32767). A click falls
// between game steps, so what the screens draw must not move the game's sequence; what they
// draw travels in the records they send. Seeded when a game's interface is prepared.
namespace screenrandom {

void Seed(unsigned seed);
int Next();
unsigned State();

}  // namespace screenrandom
