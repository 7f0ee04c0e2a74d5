#pragma once
// Chooses the point lights a draw gets: those whose reach touches the drawn thing, the brightest
// for their distance first, at most a given number.

#include <vector>

#include "engine/math/visvector.h"

class VisLightSource_cl;

class VisLightPicker_cl {
 public:
  // What a point light gives at the distance: its brightness (colour times intensity) fading
  // smoothly to nothing at its radius.
  static float Weight(const VisLightSource_cl& light, const VisVector_cl& at, float extent);
  // Appends to out the enabled point and spot lights among lights that reach the sphere (centre,
  // extent) and share a bit with mask (the light's world mask when forWorld, else its object
  // mask), at most max of them: strongest first, and of equal weights the nearer to the centre
  // (in radii of the light), then the lights' own order.
  static void Pick(const std::vector<VisLightSource_cl*>& lights, const VisVector_cl& centre, float extent,
                   unsigned int mask, bool forWorld, int max, std::vector<const VisLightSource_cl*>& out);
};
