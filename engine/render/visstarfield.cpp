#include "engine/render/visstarfield.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kStars = 400;

// A small fixed sequence: the field must not depend on the game's random numbers.
float Next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return float(state >> 8) / float(1u << 24);
}

std::vector<VisStar_t> MakeField() {
  std::vector<VisStar_t> stars;
  stars.reserve(kStars);
  uint32_t state = 0x5a17u;
  while (int(stars.size()) < kStars) {
    // Uniform over the upper half sphere, clear of the haze at the horizon.
    const float z = Next(state);
    const float angle = Next(state) * 6.2831853f;
    const float brightness = 0.35f + 0.65f * Next(state) * Next(state);
    if (z < 0.08f) continue;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    stars.push_back({VisVector_cl(r * std::cos(angle), r * std::sin(angle), z), brightness});
  }
  return stars;
}

}  // namespace

const std::vector<VisStar_t>& VisGetStarField() {
  static const std::vector<VisStar_t> field = MakeField();
  return field;
}

float VisStarVisibility(const VColorRef& zenith) {
  const float luma = 0.3f * float(zenith.r) + 0.6f * float(zenith.g) + 0.1f * float(zenith.b);
  return std::clamp((70.0f - luma) / 40.0f, 0.0f, 1.0f);
}
