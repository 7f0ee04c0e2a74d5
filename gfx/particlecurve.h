#pragma once
// A value curve over a particle's life: a scale and up to ten keys spread evenly over the
// normalised age 0..1.
#include <cstdint>

struct ParticleCurve {
  static constexpr int kMaxKeys = 10;
  float scale = 255.0f;
  int32_t count = 2;
  float keys[kMaxKeys] = {1.0f, 0.0f};

  // The value at the normalised age t (a count outside 1..10 reads as clamped to it).
  float Evaluate(float t) const;
  void Set(float s, int n, const float* values);
};
