/*
 * The common part of all input devices: it ties an object to an engine device, builds its controls
 * and passes their changes on. Init must succeed before Acquire can, since it stores the engine's
 * id. EnumerateControls turns the engine's objects into controls, numbered per kind under the
 * device's name prefix, and AddControl stores them in mControls, which owns them. Deliver is the
 * way out: a change goes to the manager and to the control's hard handler.
 */
#include "input/inputdevice.h"

#include <new>

#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "baselib/core/blscreen.h"
#include "engine/input/visinput.h"
#include "input/inputcontrol.h"
#include "input/inputmanager.h"
#include "input/keynames.h"

namespace {

// Shared by all devices, so the missing window is reported once per run.
bool gWarnedNoWindow = false;

const char* PrefixFormat(InputDeviceType type) {
  switch (type) {
    case IDT_KEYBOARD: return "Keyboard%i";
    case IDT_MOUSE: return "Mouse%i";
    case IDT_GAMECONTROLLER: return "Game%i";
    case IDT_GENERIC: return "Generic%i";
    default: return "Unknown%i";
  }
}

// The middle of a range, each end halved on its own.
int Mid(int lo, int hi) { return (lo >> 1) + (hi >> 1); }

}  // namespace

InputDevice::InputDevice(InputManager& manager, InputDeviceType type) : mManager(manager), mType(type) {}

// Each control is taken out of the manager before it is deleted, so the manager is not left with a
// dangling pointer. The tree is cleared only after the walk, which still needs its nodes.
InputDevice::~InputDevice() {
  if (mEngineDevice >= 0) VisInput_cl::Unacquire(mEngineDevice);
  for (auto* n = mControls.First(); n != nullptr; n = mControls.Next(n)) {
    mManager.RemoveControl(n->value);
    delete n->value;
  }
  mControls.Clear();
}

// Setting the buffer size also tests whether the engine knows the device. On failure the id is not
// stored. A missing window only brings a warning, and Init still succeeds.
bool InputDevice::Init(const VisInputDeviceInfo_t& info) {
  if (info.id < 0 || !VisInput_cl::SetBufferSize(info.id, 0)) {
    DebugLogPrintf("?InputDevice::Init(): could not create device");
    return false;
  }
  mEngineDevice = info.id;
  mName = info.name.c_str();
  mForceFeedback = info.forceFeedback;
  if (BLScreen::GetExisting() == nullptr) {
    if (!gWarnedNoWindow) {
      gWarnedNoWindow = true;
      DebugLogPrintf("?InputDevice::Init(): WARNING: cannot set coop level due to missing parent window");
      DebugLogPrintf("?(This warning will only appear once, but applies to all input devices)");
    }
  } else {
    VisInput_cl::SetForeground(mEngineDevice, mType == IDT_KEYBOARD);
  }
  return true;
}

void InputDevice::SetMode(int mode) {
  if (mode != mMode) mMode = mode;
}

// OnAcquired runs after each successful acquire, but only for devices with force feedback.
bool InputDevice::Acquire() {
  mAcquired = mEngineDevice >= 0 && VisInput_cl::Acquire(mEngineDevice);
  if (mAcquired && mForceFeedback) OnAcquired();
  return mAcquired;
}

// Held controls are released while the engine device is still acquired.
void InputDevice::Unacquire() {
  if (mEngineDevice >= 0) {
    ReleaseAll();
    VisInput_cl::Unacquire(mEngineDevice);
  }
  mAcquired = false;
}

// Only a press counts: a key's +1.0 does, its -1.0 on release and an axis change do not. In mode 1
// the manager is bypassed, yet the hard handler still hears the change.
void InputDevice::Deliver(InputControl* control, float value) {
  if (control == nullptr) return;
  if (value > 0.0f && control->IsPressable()) mManager.CountPress();
  if (mMode != 1) mManager.DispatchControl(control, value);
  control->CallHardHandler(value);
}

// Null comes from a failed nothrow allocation in the callers and is reported here for all of them.
// Keys count up from 0, so they follow the order of creation.
void InputDevice::AddControl(InputControl* control) {
  if (control == nullptr) {
    BLError("Out of memory", 1, "inputdevice", 0);
    return;
  }
  mControls.Insert(mControlCount++, control);
}

// Makes two controls from one object, split at the middle of its range: 0 .. 65535 gives "X0-"
// with 0 .. 32767 and "X0+" with 32767 .. 65535. Both halves share one number, so the counter
// rises once and the next X axis is X1.
void InputDevice::AddAxis(const char* word, int counter, int negativeKind, int positiveKind, const char* negativeId,
                          const char* positiveId, const VisInputObject_t& object) {
  const int n = mCounters[counter]++;
  const int mid = Mid(object.rangeMin, object.rangeMax);
  const BLString name(object.name.c_str());
  AddControl(new (std::nothrow) InputControl(BLString::Printf("%s.%s%i-", mNamePrefix.Text(), word, n), name,
                                             BLWString(negativeId), object.type, negativeKind, object.rangeMin, mid));
  AddControl(new (std::nothrow) InputControl(BLString::Printf("%s.%s%i+", mNamePrefix.Text(), word, n), name,
                                             BLWString(positiveId), object.type, positiveKind, mid, object.rangeMax));
}

void InputDevice::EnumerateControls(const VisInputDeviceInfo_t& info) {
  // Must come before any control is made, as every serial name starts with it: counter 0 gives a
  // keyboard "Keyboard0".
  mNamePrefix = BLString::Printf(PrefixFormat(mType), mManager.GetDeviceCounter(mType));
  DebugLogPrintf("Device prefix %s", mNamePrefix.Text());
  for (const VisInputObject_t& object : info.objects) {
    const BLString name(object.name.c_str());
    switch (object.type) {
      case VIS_INPUTOBJ_XAXIS:
        AddAxis("X", kXAxis, ICK_X_NEG, ICK_X_POS, "ID_INPUTCODE_AXIS_X-", "ID_INPUTCODE_AXIS_X+", object);
        break;
      case VIS_INPUTOBJ_YAXIS:
        AddAxis("Y", kYAxis, ICK_Y_NEG, ICK_Y_POS, "ID_INPUTCODE_AXIS_Y-", "ID_INPUTCODE_AXIS_Y+", object);
        break;
      case VIS_INPUTOBJ_ZAXIS:
        AddAxis("Z", kZAxis, ICK_Z_NEG, ICK_Z_POS, "ID_INPUTCODE_AXIS_Z-", "ID_INPUTCODE_AXIS_Z+", object);
        break;
      case VIS_INPUTOBJ_RXAXIS:
        AddAxis("RX", kRxAxis, ICK_RX_NEG, ICK_RX_POS, "ID_INPUTCODE_AXIS_RX-", "ID_INPUTCODE_AXIS_RX+", object);
        break;
      case VIS_INPUTOBJ_RYAXIS:
        AddAxis("RY", kRyAxis, ICK_RY_NEG, ICK_RY_POS, "ID_INPUTCODE_AXIS_RY-", "ID_INPUTCODE_AXIS_RY+", object);
        break;
      case VIS_INPUTOBJ_RZAXIS:
        AddAxis("RZ", kRzAxis, ICK_RZ_NEG, ICK_RZ_POS, "ID_INPUTCODE_AXIS_RZ-", "ID_INPUTCODE_AXIS_RZ+", object);
        break;
      case VIS_INPUTOBJ_BUTTON: {
        const int n = mCounters[kButton]++;
        // From the third button on, all share the MIDDLE text id; their serial names still differ
        // by number.
        const char* which = n == 0 ? "LEFT" : n == 1 ? "RIGHT" : "MIDDLE";
        AddControl(new (std::nothrow) InputControl(BLString::Printf("%s.Button%i", mNamePrefix.Text(), n), name,
                                                   BLWString(u"ID_INPUTCODE_BUTTON_") + BLWString(which), object.type,
                                                   ICK_BUTTON, 0, 0));
        break;
      }
      case VIS_INPUTOBJ_KEY: {
        ++mCounters[kKey];
        // The low byte of the instance is the key code. It names the key and is kept as the
        // control's range start, since a key has no range; the range end is 0.
        const int code = object.instance & 0xFF;
        const BLString key = KeyName(code);
        AddControl(new (std::nothrow)
                       InputControl(BLString::Printf("%s.%s", mNamePrefix.Text(), key.Text()), name,
                                    BLWString(u"ID_INPUTCODE_KEY_") + key.ToWide(), object.type, ICK_KEY, code, 0));
        break;
      }
      case VIS_INPUTOBJ_POV:
        AddAxis("POV", kPov, ICK_POV_NEG, ICK_POV_POS, "ID_INPUTCODE_MISC_POV-", "ID_INPUTCODE_MISC_POV+", object);
        break;
      case VIS_INPUTOBJ_SLIDER:
        AddAxis("Slider", kSlider, ICK_SLIDER_NEG, ICK_SLIDER_POS, "ID_INPUTCODE_MISC_SLIDER-",
                "ID_INPUTCODE_MISC_SLIDER+", object);
        break;
      // An object of another type is treated as an axis, so it still gets a pair of controls.
      default:
        AddAxis("Unknown", kUnknown, ICK_UNKNOWN_NEG, ICK_UNKNOWN_POS, "ID_INPUTCODE_MISC_?-", "ID_INPUTCODE_MISC_?+",
                object);
        break;
    }
  }
  DebugLogPrintf("Device has %i controls", mControlCount);
}
