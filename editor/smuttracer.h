#pragma once
// SmutTracer: the line traces a smut patch is projected with. A trace reports the nearest hit
// of the segment and the engine entity it belongs to; the lower edge scan also asks for the
// world geometry (both mask words full), the other traces for entities only.
#include "engine/math/visvector.h"

class VisBaseEntity_cl;

class SmutTracer {
 public:
  virtual ~SmutTracer() = default;
  // False when the segment is free.
  virtual bool Trace(const VisVector_cl& start, const VisVector_cl& end, bool withWorld, VisVector_cl& point,
                     const VisBaseEntity_cl*& entity) = 0;
};
