#pragma once
// The area test that triggers and virtual objects share: whether an actor's
// box meets the prism over a ground polygon. The box's outline meets the
// polygon's edges (a strict crossing, or for virtual objects also a touch at
// an end point), or the box's minimum corner lies inside the polygon; and
// the box overlaps the prism in height.
#include "engine/math/visboundingbox.h"

class Polygon;

enum class AreaEdgeTest {
  kCrossing,  // segments whose end points lie strictly on both sides
  kTouching,  // the crossing of the lines at parameters 0 to 1 on both
};

bool ActorBoxInPrism(const Polygon& polygon, const VisBoundingBox_cl& prism, const VisBoundingBox_cl& actor,
                     AreaEdgeTest test);
