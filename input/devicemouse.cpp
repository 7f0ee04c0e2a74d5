#include "input/devicemouse.h"

#include <algorithm>
#include <cmath>

#include "app/registrations/serviceregistrations.h"
#include "baselib/console/console.h"
#include "engine/input/visinput.h"
#include "input/inputcontrol.h"
#include "platform/clock.h"

namespace {

constexpr int kMouseBufferSize = 1023;
VisInputData_t gMouseRecords[kMouseBufferSize];

// The clock of the previous poll of any mouse, in milliseconds; -1 before the first.
int64_t gLastPoll = -1;

}  // namespace

DeviceMouse::DeviceMouse(InputManager& manager) : InputDevice(manager, IDT_MOUSE) {}

DeviceMouse::~DeviceMouse() {
  if (mAcquired) VisInput_cl::UnclipPointer();
}

float DeviceMouse::Scale() {
  const int speed = cvar::s_mousespeed().GetInt();
  return 1.0f / (static_cast<float>(101 - speed) * 0.2f);
}

void DeviceMouse::ResetPollClock() { gLastPoll = -1; }

bool DeviceMouse::Init(const VisInputDeviceInfo_t& info) {
  if (!InputDevice::Init(info)) return false;
  EnumerateControls(info);
  if (!VisInput_cl::SetBufferSize(mEngineDevice, kMouseBufferSize)) {
    DebugLogPrintf("?DeviceMouse::Init(): SetProperty() failed");
    return false;
  }
  int buttons = 0;
  for (auto* n = mControls.First(); n != nullptr; n = mControls.Next(n)) {
    InputControl* control = n->value;
    switch (control->GetKind()) {
      case ICK_X_NEG: mAxes[kXNeg] = control; break;
      case ICK_X_POS: mAxes[kXPos] = control; break;
      case ICK_Y_NEG: mAxes[kYNeg] = control; break;
      case ICK_Y_POS: mAxes[kYPos] = control; break;
      case ICK_Z_NEG: mAxes[kZNeg] = control; break;
      case ICK_Z_POS: mAxes[kZPos] = control; break;
      case ICK_BUTTON:
        if (buttons < 8) mButtonControls[buttons++] = control;
        break;
      default: break;
    }
  }
  return true;
}

InputControl* DeviceMouse::GetPressedControl() {
  for (int i = 0; i < 8; ++i)
    if (mButtons[i] != 0) return mButtonControls[i];
  if (mLastX != 0) return mAxes[mLastX < 0 ? kXNeg : kXPos];
  if (mLastY != 0) return mAxes[mLastY < 0 ? kYNeg : kYPos];
  if (mLastWheel != 0) return mAxes[mLastWheel < 0 ? kZNeg : kZPos];
  return nullptr;
}

bool DeviceMouse::Acquire() {
  VisInput_cl::ClipPointerToWindow(2);
  return InputDevice::Acquire();
}

void DeviceMouse::Unacquire() {
  VisInput_cl::UnclipPointer();
  InputDevice::Unacquire();
}

void DeviceMouse::SetExclusive(bool exclusive) {
  Unacquire();
  VisInput_cl::SetForeground(mEngineDevice, true);
  VisInput_cl::SetRelativeMouseMode(exclusive);
  Acquire();
}

void DeviceMouse::ReleaseAll() {
  const float scale = Scale();
  if (mLastX != 0) Deliver(mAxes[mLastX > 0 ? kXNeg : kXPos], std::fabs(static_cast<float>(mLastX) * scale));
  if (mLastY != 0) Deliver(mAxes[mLastY > 0 ? kYNeg : kYPos], std::fabs(static_cast<float>(mLastY) * scale));
  if (mLastWheel != 0)
    Deliver(mAxes[mLastWheel > 0 ? kZNeg : kZPos], std::fabs(static_cast<float>(mLastWheel) * scale));
  for (int i = 0; i < 8; ++i) {
    if (mButtons[i] == 0) continue;
    mButtons[i] = 0;
    Deliver(mButtonControls[i], -1.0f);
  }
  mLastX = 0;
  mLastY = 0;
  mMotionX = 0;
  mMotionY = 0;
  mLastWheel = 0;
}

bool DeviceMouse::Poll() {
  if (mEngineDevice < 0) return false;
  const int64_t now = platform::ClockMilliseconds();
  if (gLastPoll < 0) gLastPoll = now;
  mElapsed = static_cast<int>(now - gLastPoll);
  gLastPoll = now;
  ++mPollSerial;
  mChangeCount = 0;
  if (!mAcquired) return false;

  int count = kMouseBufferSize;
  int result = VisInput_cl::GetDeviceData(mEngineDevice, gMouseRecords, count);
  if (result == VIS_INPUT_NOTACQUIRED) {
    count = 0;
    if (Acquire()) {
      count = kMouseBufferSize;
      result = VisInput_cl::GetDeviceData(mEngineDevice, gMouseRecords, count);
    }
  }
  if (result == VIS_INPUT_BUFFEROVERFLOW) {
    ReleaseAll();
    return true;
  }
  if (result != VIS_INPUT_OK) count = 0;

  int dx = 0, dy = 0, dz = 0;
  for (int i = 0; i < count; ++i) {
    const VisInputData_t& r = gMouseRecords[i];
    if (r.offset == VIS_MOFS_X) {
      dx += r.data;
    } else if (r.offset == VIS_MOFS_Y) {
      dy += r.data;
    } else if (r.offset == VIS_MOFS_Z) {
      dz += r.data;
    } else if (r.offset >= VIS_MOFS_BUTTON0 && r.offset < VIS_MOFS_BUTTON0 + 8) {
      const int button = r.offset - VIS_MOFS_BUTTON0;
      const uint8_t down = (r.data & 0x80) != 0 ? 1 : 0;
      if (down == mButtons[button]) continue;
      mButtons[button] = down;
      if (mChangeCount < kMaxButtonChanges) mChanges[mChangeCount++] = {button, down != 0};
      Deliver(mButtonControls[button], down != 0 ? 1.0f : -1.0f);
    }
  }

  const double factor = std::max(1.0, mElapsed * 0.001);
  const int gx = static_cast<int>(dx * factor);
  const int gy = static_cast<int>(dy * factor);
  const float scale = Scale();
  const int ddx = gx - mLastX;
  if (ddx != 0) Deliver(mAxes[ddx < 0 ? kXNeg : kXPos], std::fabs(static_cast<float>(ddx) * scale));
  const int ddy = gy - mLastY;
  if (ddy != 0) Deliver(mAxes[ddy < 0 ? kYNeg : kYPos], std::fabs(static_cast<float>(ddy) * scale));
  if (dz != 0) Deliver(mAxes[dz < 0 ? kZNeg : kZPos], std::fabs(static_cast<float>(dz) * scale));
  mLastX = gx;
  mLastY = gy;
  mMotionX = dx;
  mMotionY = dy;
  mLastWheel = dz;
  return true;
}
