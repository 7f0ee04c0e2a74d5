/*
 * Scores lights against a sphere and returns the strongest. Pick filters the lights by state, type
 * and mask, takes each one's score from Weight, lowers it with the distance to the centre and
 * sorts what is left.
 */
#include "engine/render/vislightpicker.h"

#include <algorithm>

#include "engine/scene/vislightsource.h"

float VisLightPicker_cl::Weight(const VisLightSource_cl& light, const VisVector_cl& at, float extent) {
  // The floor of 1 keeps the division below defined for a light of radius 0.
  const float radius = std::max(light.GetRadius(), 1.0f);
  // Measured to the sphere's surface; a light inside the sphere counts as distance 0.
  const float distance = std::max((light.GetPosition() - at).GetLength() - std::max(extent, 0.0f), 0.0f);
  if (distance >= radius) return 0.0f;
  const VColorRef& c = light.GetColor();
  const float brightness = float(std::max({c.r, c.g, c.b})) / 255.0f * std::clamp(light.GetIntensity(), 0.0f, 4.0f);
  // At half the radius x is 0.5, so fade is 0.75 and the light gives 0.5625 of its brightness.
  const float x = distance / radius, fade = (1.0f - x * x);
  return brightness * fade * fade;
}

void VisLightPicker_cl::Pick(const std::vector<VisLightSource_cl*>& lights, const VisVector_cl& centre, float extent,
                             unsigned int mask, bool forWorld, int max, std::vector<const VisLightSource_cl*>& out) {
  struct Candidate {
    float weight;
    const VisLightSource_cl* light;
  };
  std::vector<Candidate> found;
  for (const VisLightSource_cl* l : lights) {
    if (l == nullptr || !l->IsEnabled() || l->GetType() == VIS_LIGHT_DIRECTED) continue;
    unsigned int worldMask = 0, objectMask = 0;
    l->GetLightInfluenceBitMasks32(worldMask, objectMask);
    if (((forWorld ? worldMask : objectMask) & mask) == 0) continue;
    const float w = Weight(*l, centre, extent);
    // Of lights that reach it alike, the nearer first.
    const float near = 1.0f + (l->GetPosition() - centre).GetLength() / std::max(l->GetRadius(), 1.0f);
    if (w > 0.0f) found.push_back({w / near, l});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
  // A max of zero or less adds nothing, and what out already held stays in front.
  for (size_t i = 0; i < found.size() && int(i) < max; ++i) out.push_back(found[i].light);
}
