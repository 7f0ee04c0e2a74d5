#pragma once
// A path: a line of points that objects follow.
#include "world/eactor.h"

class EPath : public EActor {
 public:
  EPath();
  ~EPath() override;

  // Draws the lines between consecutive points, in full brightness when
  // highlighted, in 160 grey otherwise.
  void DrawHighlighted(bool highlighted);
};
