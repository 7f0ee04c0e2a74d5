/*
 * Turns a game controller's buffered engine records into control events. Init sorts the device's
 * controls into tables by kind, and Poll looks up the control for each axis or button record and
 * delivers the change since the last one. The deflections and button states kept between polls are
 * what those changes are measured against, and ReleaseAll uses them to undo what is still held.
 */
#include "input/devicegamecontroller.h"

#include <cmath>

#include "baselib/console/console.h"
#include "engine/input/vishaptic.h"
#include "engine/input/visinput.h"
#include "input/hapticdriver.h"
#include "input/inputcontrol.h"

namespace {

constexpr int kBufferSize = 1024;
// Shared by all controllers; the records are used up within one Poll, so nothing in here may be
// kept beyond it.
VisInputData_t gRecords[kBufferSize];

}  // namespace

DeviceGameController::DeviceGameController(InputManager& manager, ForceFeedbackDriver* driver)
    : InputDevice(manager, IDT_GAMECONTROLLER), mDriver(driver) {}

DeviceGameController::~DeviceGameController() = default;

bool DeviceGameController::Init(const VisInputDeviceInfo_t& info) {
  if (!InputDevice::Init(info)) return false;
  EnumerateControls(info);
  if (!VisInput_cl::SetBufferSize(mEngineDevice, kBufferSize)) {
    DebugLogPrintf("?DeviceGameController::Init(): SetProperty(DIPROP_BUFFERSIZE) failed");
    return false;
  }
  if (mForceFeedback) {
    // A driver passed to the constructor is used as it is. Otherwise the device gets its own,
    // owned by mOwnDriver, once autocentering is off.
    if (mDriver == nullptr) {
      if (!VisHaptic_cl::DisableAutocenter(mEngineDevice)) {
        LogPrintf("?DeviceGameController::Init(): SetProperty(DIPROP_AUTOCENTER) failed");
        return false;
      }
      mOwnDriver = std::make_unique<HapticDriver>(mEngineDevice);
      mDriver = mOwnDriver.get();
    }
    mForceFeedback = false;
    ForceFeedbackEffect::EnumerateEffects(*mDriver, ForceFeedbackEffect::kTypeConstant, *this);
  }
  for (auto* n = mControls.First(); n != nullptr; n = mControls.Next(n)) {
    InputControl* c = n->value;
    const int kind = c->GetKind();
    if (kind >= ICK_X_POS && kind <= ICK_RZ_NEG) {
      // The kinds alternate positive and negative for each axis, so their order in the enumeration
      // matters: an offset of 5 from ICK_X_POS is axis 2, negative.
      const int axis = (kind - ICK_X_POS) / 2;
      if ((kind - ICK_X_POS) % 2 == 0)
        mAxisPos[axis] = c;
      else
        mAxisNeg[axis] = c;
    } else if (kind == ICK_POV_NEG && mHatCount < kHats) {
      mHatNeg[mHatCount] = c;
    } else if (kind == ICK_POV_POS && mHatCount < kHats) {
      // The count advances on the positive half only, so a hat's negative control has to come
      // first in the map for both to share an index. Sliders work the same way.
      mHatPos[mHatCount++] = c;
    } else if (kind == ICK_SLIDER_NEG && mSliderCount < kSliders) {
      mSliderNeg[mSliderCount] = c;
    } else if (kind == ICK_SLIDER_POS && mSliderCount < kSliders) {
      mSliderPos[mSliderCount++] = c;
    } else if (kind == ICK_BUTTON && mButtonCount < kButtons) {
      mButtonControls[mButtonCount++] = c;
    }
  }
  return true;
}

// The result is used as a divisor, so an axis without a control or with a centre of 0 gets 1.
int DeviceGameController::Centre(int axis) const {
  const int centre = mAxisPos[axis] != nullptr ? mAxisPos[axis]->GetRangeStart() : 0;
  return centre != 0 ? centre : 1;
}

void DeviceGameController::OnAcquired() { mEffect.Start(1, 0); }

// Buttons go first, then hats, sliders and axes; within a group the lowest index wins.
InputControl* DeviceGameController::GetPressedControl() {
  for (int i = 0; i < kButtons; ++i)
    if (mButtons[i] != 0) return mButtonControls[i];
  for (int i = 0; i < kHats; ++i)
    if (mLastHat[i] != 0) return mLastHat[i] < 0 ? mHatNeg[i] : mHatPos[i];
  for (int i = 0; i < kSliders; ++i)
    if (mLastSlider[i] != 0) return mLastSlider[i] < 0 ? mSliderNeg[i] : mSliderPos[i];
  for (int i = 0; i < kAxisCount; ++i)
    if (mDeflection[i] != 0) return mDeflection[i] < 0 ? mAxisNeg[i] : mAxisPos[i];
  return nullptr;
}

void DeviceGameController::ReleaseAll() {
  for (int i = 0; i < kAxisCount; ++i) {
    const int d = mDeflection[i];
    if (d == 0) continue;
    const float value = std::fabs(static_cast<float>(d) / static_cast<float>(Centre(i)));
    // A held axis is undone by a move of the same size the other way: a deflection of 500 around a
    // centre of 1000 sends 0.5 to the negative control.
    Deliver(d > 0 ? mAxisNeg[i] : mAxisPos[i], value);
  }
  for (int& d : mDeflection) d = 0;
  for (int i = 0; i < kButtons; ++i) {
    if (mButtons[i] == 0) continue;
    mButtons[i] = 0;
    Deliver(mButtonControls[i], -1.0f);
  }
}

bool DeviceGameController::Poll() {
  if (mEngineDevice < 0 || !mAcquired) return false;
  mEffect.Update();
  int count = kBufferSize;
  int result = VisInput_cl::GetDeviceData(mEngineDevice, gRecords, count);
  if (result == VIS_INPUT_NOTACQUIRED) {
    if (!InputDevice::Acquire()) return false;
    // The count was passed to the failed call, so it is set again before the single retry.
    count = kBufferSize;
    result = VisInput_cl::GetDeviceData(mEngineDevice, gRecords, count);
  }
  // Records were lost, so the kept states can no longer be trusted and held axes and buttons are
  // released. This is the only case that returns true.
  if (result == VIS_INPUT_BUFFEROVERFLOW) {
    ReleaseAll();
    return true;
  }
  if (result != VIS_INPUT_OK) return false;
  for (int i = 0; i < count; ++i) {
    const VisInputData_t& r = gRecords[i];
    if (r.offset >= VIS_JOFS_X && r.offset <= VIS_JOFS_RZ && r.offset % 4 == 0) {
      const int axis = r.offset / 4;
      const int centre = Centre(axis);
      const int deflection = r.data - centre;
      // Events carry the change and not the position. With centre 1000, data 1500 sends 0.5 to the
      // positive control; a following 1250 gives -250 and sends 0.25 to the negative one.
      const int d = deflection - mDeflection[axis];
      mDeflection[axis] = deflection;
      const float value = std::fabs(static_cast<float>(d) / static_cast<float>(centre));
      Deliver(d < 0 ? mAxisNeg[axis] : mAxisPos[axis], value);
    } else if (r.offset >= VIS_JOFS_BUTTON0 && r.offset < VIS_JOFS_BUTTON0 + kButtons) {
      const int button = r.offset - VIS_JOFS_BUTTON0;
      const uint8_t down = (r.data & 0x80) != 0 ? 1 : 0;
      // A record that repeats the known state is dropped, so a press or release is delivered once.
      if (down == mButtons[button]) continue;
      mButtons[button] = down;
      Deliver(mButtonControls[button], down != 0 ? 1.0f : -1.0f);
    }
  }
  return false;
}
