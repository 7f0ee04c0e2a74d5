#pragma once
// The area test that triggers and virtual objects share: whether an actor's
// box meets the prism over a ground polygon. The box's outline meets the
// polygon's edges (a strict crossing, or for virtual objects also a touch at
// an end point), or the box's minimum corner lies inside the polygon; and
// the box overlaps the prism in height.
#include <cstdint>
#include <vector>

#include "engine/math/visboundingbox.h"
#include "engine/render/vismeshbuffer.h"

class Polygon;

enum class AreaEdgeTest {
  kCrossing,  // segments whose end points lie strictly on both sides
  kTouching,  // the crossing of the lines at parameters 0 to 1 on both
};

bool ActorBoxInPrism(const Polygon& polygon, const VisBoundingBox_cl& prism, const VisBoundingBox_cl& actor,
                     AreaEdgeTest test);

// A vertex of the translucent prism that the editor shows over an area.
struct AreaPrismVertex {
  float position[3];
  uint8_t colour[4];
};

VisMBVertexDescriptor_t AreaPrismLayout();

// The prism over the polygon as triangles: the roof at the height, the floor
// when asked (each triangle turned over), and a quad of two triangles per edge,
// walked counter-clockwise; roofTriangles gets the roof's triangle count. Empty
// for fewer than three points.
std::vector<AreaPrismVertex> BuildAreaPrism(const Polygon& polygon, float height, const uint8_t colour[4], bool floor,
                                            int* roofTriangles = nullptr);
