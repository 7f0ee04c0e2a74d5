#include "input/devicekeyboard.h"

#include "baselib/console/console.h"
#include "engine/input/visinput.h"
#include "input/inputcontrol.h"

namespace {
constexpr int kKeyboardBufferSize = 1023;
VisInputData_t gKeyboardRecords[kKeyboardBufferSize];
}  // namespace

DeviceKeyboard::DeviceKeyboard(InputManager& manager) : InputDevice(manager, IDT_KEYBOARD) {}

DeviceKeyboard::~DeviceKeyboard() = default;

bool DeviceKeyboard::Init(const VisInputDeviceInfo_t& info) {
  if (!InputDevice::Init(info)) return false;
  EnumerateControls(info);
  if (!VisInput_cl::SetBufferSize(mEngineDevice, kKeyboardBufferSize)) {
    DebugLogPrintf("?DeviceKeyboard::Init(): SetProperty() failed");
    return false;
  }
  for (auto* n = mControls.First(); n != nullptr; n = mControls.Next(n)) {
    InputControl* control = n->value;
    if (control->GetKind() == ICK_KEY) mKeyControls[control->GetRangeStart() & 0xFF] = control;
  }
  return true;
}

InputControl* DeviceKeyboard::GetPressedControl() {
  for (int code = 0; code < 256; ++code)
    if (mKeys[code] != 0) return mKeyControls[code];
  return nullptr;
}

void DeviceKeyboard::ReleaseAll() {
  for (int code = 0; code < 256; ++code) {
    if (mKeys[code] == 0) continue;
    mKeys[code] = 0;
    Deliver(mKeyControls[code], -1.0f);
  }
}

bool DeviceKeyboard::Poll() {
  if (mEngineDevice < 0) return false;
  if (!mAcquired) return false;
  int count = kKeyboardBufferSize;
  int result = VisInput_cl::GetDeviceData(mEngineDevice, gKeyboardRecords, count);
  if (result == VIS_INPUT_NOTACQUIRED) {
    if (!InputDevice::Acquire()) return true;
    count = kKeyboardBufferSize;
    result = VisInput_cl::GetDeviceData(mEngineDevice, gKeyboardRecords, count);
  }
  if (result == VIS_INPUT_BUFFEROVERFLOW) {
    ReleaseAll();
    return true;
  }
  if (result != VIS_INPUT_OK) return true;
  for (int i = 0; i < count; ++i) {
    const int code = gKeyboardRecords[i].offset & 0xFF;
    const uint8_t down = (gKeyboardRecords[i].data & 0x80) != 0 ? 1 : 0;
    if (down == mKeys[code]) continue;
    mKeys[code] = down;
    Deliver(mKeyControls[code], down != 0 ? 1.0f : -1.0f);
  }
  return true;
}

int DeviceKeyboard::QueueCount() const {
  const int count = mQueueWrite - mQueueRead;
  return count < 0 ? count + kQueueSize : count;
}

bool DeviceKeyboard::QueueFrontIsKey() const { return QueueCount() > 0 && mQueue[mQueueRead] < kCharFlag; }

bool DeviceKeyboard::QueueFrontIsChar() const { return QueueCount() > 0 && mQueue[mQueueRead] >= kCharFlag; }

unsigned DeviceKeyboard::PopChar() {
  if (QueueCount() == 0) return 0;
  const uint32_t entry = PopEntry();
  return entry >= kCharFlag ? entry - kCharFlag : 0;
}

uint32_t DeviceKeyboard::PopEntry() {
  if (QueueCount() == 0) return 0;
  const uint32_t entry = mQueue[mQueueRead];
  mQueueRead = (mQueueRead + 1) % kQueueSize;
  return entry;
}

void DeviceKeyboard::PushChar(unsigned character) { Push(kCharFlag + (character & 0xFFFF)); }

void DeviceKeyboard::PushKey(int virtualKey, bool down) {
  Push((static_cast<uint32_t>(virtualKey) & 0xFFFF) | (down ? kKeyDownFlag : 0u));
}

void DeviceKeyboard::Push(uint32_t entry) {
  mQueue[mQueueWrite] = entry;
  mQueueWrite = (mQueueWrite + 1) % kQueueSize;
  if (mQueueWrite == mQueueRead) mQueueRead = (mQueueRead + 1) % kQueueSize;
}
