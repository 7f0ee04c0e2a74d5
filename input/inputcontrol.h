#pragma once
// One control of an input device (a key, a button, one half of an axis) under its name in this
// system ("Keyboard0.F11", "Mouse0.X0-"), with the action handlers bound to it per context and
// its hard handler, which hears every change in every context.
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

// Called with +1.0 on press and -1.0 on release, or an axis half's change.
using ActionHandler = void (*)(float value);

// Kinds of controls. Axis-like objects give two controls, the negative half first.
enum InputControlKind {
  ICK_UNKNOWN_NEG = 0,
  ICK_UNKNOWN_POS = 1,
  ICK_X_POS = 2,
  ICK_X_NEG = 3,
  ICK_Y_POS = 4,
  ICK_Y_NEG = 5,
  ICK_Z_POS = 6,
  ICK_Z_NEG = 7,
  ICK_RX_POS = 8,
  ICK_RX_NEG = 9,
  ICK_RY_POS = 10,
  ICK_RY_NEG = 11,
  ICK_RZ_POS = 12,
  ICK_RZ_NEG = 13,
  ICK_BUTTON = 14,
  ICK_KEY = 15,
  ICK_POV_POS = 16,
  ICK_POV_NEG = 17,
  ICK_SLIDER_POS = 18,
  ICK_SLIDER_NEG = 19,
};

// A control's binding in one context: the action's name and whether its values are negated.
struct InputBinding {
  BLString action;
  bool inverted = false;
};

class InputControl {
 public:
  // objectType: the device object's type (engine/input/visinputdevice.h).
  InputControl(const BLString& serialName, const BLString& objectName, const BLWString& stringId, int objectType,
               int kind, int rangeStart, int rangeEnd);
  virtual ~InputControl();
  InputControl(const InputControl&) = delete;
  InputControl& operator=(const InputControl&) = delete;

  const BLString& GetSerialName() const { return mSerialName; }
  const BLString& GetObjectName() const { return mObjectName; }
  const BLWString& GetStringId() const { return mStringId; }
  int GetObjectType() const { return mObjectType; }
  int GetKind() const { return mKind; }
  int GetRangeStart() const { return mRangeStart; }
  int GetRangeEnd() const { return mRangeEnd; }
  bool IsPressable() const { return mKind == ICK_KEY || mKind == ICK_BUTTON; }

  maptree<BLString, ActionHandler>& GetContextHandlers() { return mContextHandlers; }
  const maptree<BLString, ActionHandler>& GetContextHandlers() const { return mContextHandlers; }

  // Null resets the hard handler to the empty one.
  void SetHardHandler(ActionHandler handler);
  ActionHandler GetHardHandler() const { return mHardHandler; }
  void CallHardHandler(float value) const { mHardHandler(value); }
  // The empty handler: does nothing.
  static void NoAction(float value);

 private:
  maptree<BLString, ActionHandler> mContextHandlers;
  BLWString mStringId;
  BLString mObjectName;
  BLString mSerialName;
  int mObjectType;
  int mKind;
  int mRangeStart;
  int mRangeEnd;
  ActionHandler mHardHandler = NoAction;
};
