/*
 * Sets up a control's names, kind and range, and keeps its hard handler callable.
 */
#include "input/inputcontrol.h"

#include "baselib/console/console.h"

InputControl::InputControl(const BLString& serialName, const BLString& objectName, const BLWString& stringId,
                           int objectType, int kind, int rangeStart, int rangeEnd)
    : mStringId(stringId),
      mObjectName(objectName),
      mSerialName(serialName),
      mObjectType(objectType),
      mKind(kind),
      mRangeStart(rangeStart),
      mRangeEnd(rangeEnd) {
  DebugLogOnlyPrintf("Control \"%s\": serial name \"%s\"", mObjectName.Text(), mSerialName.Text());
}

InputControl::~InputControl() = default;

// Null is replaced by the empty handler, so mHardHandler is never null and CallHardHandler can
// call it without a check.
void InputControl::SetHardHandler(ActionHandler handler) { mHardHandler = handler != nullptr ? handler : NoAction; }

void InputControl::NoAction(float) {}
