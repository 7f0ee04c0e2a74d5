#pragma once
// A detail polygon: ground detail drawn inside an outline.
#include "world/eactor.h"
#include "world/polygon.h"

class DetailPolygon : public EActor {
 public:
  DetailPolygon();
  ~DetailPolygon() override;

  // Rebuilds the detail for the current z4_detaillevel.
  void Rebuild();

  Polygon mPolygon;  // the outline
};
