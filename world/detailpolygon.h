#pragma once
// A detail polygon: ground detail drawn inside an outline.
#include "world/polygon.h"

class DetailPolygon : public Polygon {
 public:
  DetailPolygon();
  ~DetailPolygon() override;

  // Rebuilds the detail for the current z4_detaillevel.
  void Rebuild();
};
