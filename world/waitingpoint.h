#pragma once
// A waiting point of the map, where civilians wait; an object's own waiting
// point (kind 9) follows the object.
#include "world/eactor.h"

class EGenericObject;

class WaitingPoint : public EActor {
 public:
  WaitingPoint() : EActor(ACTOR_WAITINGPOINT) {}

  void SetActive(bool active) { mActive = active; }
  bool IsActive() const { return mActive; }
  void SetPosition(const VisVector_cl& position) { mPointPosition = position; }

  int32_t mKind = 0;
  EGenericObject* mOwner = nullptr;
  bool mActive = true;
  VisVector_cl mPointPosition;
};
