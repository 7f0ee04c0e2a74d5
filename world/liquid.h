#pragma once
// A liquid surface of the world: an outline (closed for a pond, open for a
// river of a width) whose inside the scene grid files it in, optionally
// raising the ground heights under it.
#include "world/eactor.h"
#include "world/polygon.h"

class Liquid : public EActor {
 public:
  Liquid();
  ~Liquid() override;

  // Rebuilds the surface for the current z4_detaillevel.
  void RefreshDetail();
  // Inside a closed outline, or for an open one within its width plus 64 of
  // the line.
  bool IsInsideLiquid(float x, float y) const;
  // Copies the outline; the box follows.
  void SetOutline(const Polygon& outline, bool closed, float width);

  Polygon mOutline;
  bool mClosed = true;
  float mWidth = 0.0f;
  // The "UpdateHeight" switch: the ground under the liquid rises to its top.
  bool mUpdateHeight = false;
  float mFactor = 1.0f;
};
