#include "world/eopenhouse.h"

#include "baselib/console/console.h"

void EOpenHouse::GetEntrancePosition(VisVector_cl& out, bool front) const {
  if (!mHasEntranceDoor) {
    LogPrintf("?open house has NO entrance door!");
    out = mPosition;
    return;
  }
  const VisMatrix3x3_cl door = mRotation * mEntranceDoorRotation;
  const VisVector_cl centre = mPosition + mRotation * mEntranceDoorPosition;
  out = centre + door.GetColumn(1) * (front ? 60.0f : -60.0f);
}

bool EOpenHouse::HasGroundEntrance() const { return !mHasEntranceDoor || mEntranceDoorPosition.z < 100.0f; }
