#pragma once
// The route finder: one per process; serves the path searches within a time
// budget per frame.
#include "baselib/core/singleton.h"

class ERouteFinder : public Singleton<ERouteFinder> {
 public:
  ERouteFinder();
  ~ERouteFinder() override;

  // The route finder's debug drawing, once per frame.
  void DebugDraw();
  // Releases the pending searches and the tables; called once at shutdown.
  void Shutdown();

  int GetPendingSearchCount() const { return 0; }
};
