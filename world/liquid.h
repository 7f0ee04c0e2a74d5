#pragma once
// A liquid surface of the world.
#include "world/eactor.h"

class Liquid : public EActor {
 public:
  Liquid();
  ~Liquid() override;

  // Rebuilds the surface for the current z4_detaillevel.
  void RefreshDetail();
};
