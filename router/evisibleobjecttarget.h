#pragma once
// An object to come near and see: the object target's test, then a free line
// of sight from the unit to the object.
#include "router/eobjecttarget.h"

class EVisibleObjectTarget : public EObjectTarget {
 public:
  // For reading.
  EVisibleObjectTarget();
  EVisibleObjectTarget(EGenericObject* object, float radius, int approachMode = 0);

  ERouterTarget* Clone() const override;
  bool IsReached(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) override;

  // The approach point, pulled back to where a line from the target (raised
  // by its centre offset) to it is first blocked.
  VisVector_cl GetVisibleApproachPoint(EGenericObject* owner, const VisVector_cl& from, float margin) const;

 private:
  // A line trace that ignores the owner's entity, with the target entity's
  // trace accuracy 0 while it runs; true when the line is free or nothing is
  // hit, else false with the hit point.
  bool TraceFree(EGenericObject* owner, const VisVector_cl& from, const VisVector_cl& to, VisVector_cl& hit) const;
};
