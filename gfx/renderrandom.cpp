/*
 * Hands out one function-local generator, seeded with 1 at first use.
 */
#include "gfx/renderrandom.h"

RenderRandom& ParticleRandom() {
  static RenderRandom random(1);
  return random;
}
