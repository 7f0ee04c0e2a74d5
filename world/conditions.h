#pragma once
// The map's conditions list: one per process, created by the game module's
// start and deleted by its shutdown.
#include "baselib/core/singleton.h"

class Conditions : public Singleton<Conditions> {
 public:
  Conditions();  // empty lists
  ~Conditions() override;

  int GetCount() const { return 0; }
};
