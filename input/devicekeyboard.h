#pragma once
// The keyboard: one key control per scan code it reports, the key state, and the text queue
// that the main window's characters and key messages fill while a text field has the keyboard
// (input mode other than 0).
#include <cstdint>

#include "input/inputdevice.h"

class DeviceKeyboard : public InputDevice {
 public:
  static constexpr int kQueueSize = 16;
  static constexpr uint32_t kCharFlag = 0xFFFF0000u;
  static constexpr uint32_t kKeyDownFlag = 0x80000000u;

  explicit DeviceKeyboard(InputManager& manager);
  ~DeviceKeyboard() override;

  bool Init(const VisInputDeviceInfo_t& info) override;
  // The control of the lowest scan code that is down.
  InputControl* GetPressedControl() override;
  void ReleaseAll() override;
  bool Poll() override;

  bool IsKeyDown(int scanCode) const { return scanCode >= 0 && scanCode < 256 && mKeys[scanCode] != 0; }
  InputControl* GetKeyControl(int scanCode) const {
    return scanCode >= 0 && scanCode < 256 ? mKeyControls[scanCode] : nullptr;
  }

  // The text queue: at most 15 entries; a 16th drops the oldest.
  int QueueCount() const;
  bool QueueFrontIsKey() const;
  bool QueueFrontIsChar() const;
  // The UTF-16 code of a character entry, else 0; the entry is removed either way.
  unsigned PopChar();
  // The raw entry (0 when empty), removed.
  uint32_t PopEntry();
  void PushChar(unsigned character);
  void PushKey(int virtualKey, bool down);

 private:
  void Push(uint32_t entry);

  uint8_t mKeys[256] = {};
  InputControl* mKeyControls[256] = {};
  uint32_t mQueue[kQueueSize] = {};
  int mQueueRead = 0;
  int mQueueWrite = 0;
};
