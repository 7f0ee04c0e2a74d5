/*
 * Reads a value off a curve by linear interpolation between its keys, and fills a curve with its
 * key count held to 1..10.
 */
#include "gfx/particlecurve.h"

#include <cmath>

float ParticleCurve::Evaluate(float t) const {
  const int n = count < 1 ? 1 : (count > kMaxKeys ? kMaxKeys : count);
  if (t <= 0.0f || n == 1) return keys[0] * scale;
  if (t >= 1.0f) return keys[n - 1] * scale;
  if (n == 2) return ((1.0f - t) * keys[0] + t * keys[1]) * scale;
  // With 5 keys, t 0.3 gives x 1.2: a fifth of the way from key 1 to key 2.
  const float x = static_cast<float>(n - 1) * t;
  int i = static_cast<int>(std::floor(x));
  if (i > n - 2) i = n - 2;
  const float f = x - static_cast<float>(i);
  return ((1.0f - f) * keys[i] + f * keys[i + 1]) * scale;
}

void ParticleCurve::Set(float s, int n, const float* values) {
  scale = s;
  count = n < 1 ? 1 : (n > kMaxKeys ? kMaxKeys : n);
  for (int i = 0; i < count; ++i) keys[i] = values[i];
}
