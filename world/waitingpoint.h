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
  void SetRadius(float radius) { mRadius = radius; }
  void SetCatchmentRadius(float radius) { mCatchmentRadius = radius; }
  // Accepted from 0 to 1 only.
  void SetShare(float share) {
    if (share >= 0.0f && share <= 1.0f) mShare = share;
  }

  int32_t mKind = 0;
  EGenericObject* mOwner = nullptr;
  bool mActive = true;
  VisVector_cl mPointPosition;
  float mRadius = 0.0f;
  float mCatchmentRadius = 0.0f;
  float mShare = 0.0f;
  float mStartValue = 0.0f;
};
