#pragma once
// A view frustum: the four side planes and the near plane of a render context's view, normals
// pointing inwards (a point p is inside a plane when n . p + d >= 0).
#include "engine/math/visboundingbox.h"

class VisRenderContext_cl;

class VisFrustum_cl {
 public:
  static constexpr int kPlanes = 5;
  VisVector_cl m_Normals[kPlanes];
  float m_Distances[kPlanes] = {0, 0, 0, 0, 0};

  // The frustum of the context's camera, field of view and near plane.
  void Set(const VisRenderContext_cl& context);
  // False when, for one plane, every corner of the box lies outside it (or the box is empty).
  bool Touches(const VisBoundingBox_cl& box) const;
};
