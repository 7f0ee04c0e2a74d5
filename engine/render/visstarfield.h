#pragma once
// The night sky's stars: fixed directions above the horizon and how much of them a sky colour shows.

#include <vector>

#include "engine/math/visvector.h"
#include "engine/math/vcolorref.h"

struct VisStar_t {
  VisVector_cl direction;  // unit length, z up
  float brightness;        // 0..1
};

// The same stars every time: directions spread over the sky above the horizon.
const std::vector<VisStar_t>& VisGetStarField();

// How strongly the stars show against a sky whose zenith has the colour: 0 by day and at dusk,
// rising to 1 as the zenith darkens to night.
float VisStarVisibility(const VColorRef& zenith);
