#pragma once
// The mouse: its axes X, Y and the wheel (Z) as half-axis controls, and up to eight buttons.
// X and Y deliver the change of the per-poll movement, the wheel each poll's movement, both
// scaled by s_mousespeed.
#include <cstdint>

#include "input/inputdevice.h"

class DeviceMouse : public InputDevice {
 public:
  explicit DeviceMouse(InputManager& manager);
  ~DeviceMouse() override;

  bool Init(const VisInputDeviceInfo_t& info) override;
  InputControl* GetPressedControl() override;
  // Keeps the pointer inside the window's client area, then acquires.
  bool Acquire() override;
  // Frees the pointer, then unacquires.
  void Unacquire() override;
  void ReleaseAll() override;
  bool Poll() override;
  // Exclusive: relative mode, the pointer hidden and bound to the window.
  void SetExclusive(bool exclusive);

  // 1 / ((101 - s_mousespeed) x 0.2).
  static float Scale();

  bool IsButtonDown(int button) const { return button >= 0 && button < 8 && mButtons[button] != 0; }
  int GetLastX() const { return mLastX; }
  int GetLastY() const { return mLastY; }
  int GetLastWheel() const { return mLastWheel; }
  // The last poll's motion as the hand made it, not scaled by the poll's length: what a cursor
  // moves by.
  int GetMotionX() const { return mMotionX; }
  int GetMotionY() const { return mMotionY; }
  int GetElapsedMilliseconds() const { return mElapsed; }
  // The button changes of the last poll in their order, so that a press and its release within one
  // poll (a quick click on a slow frame) both reach a reader of the state. Each poll has its own
  // serial number, which tells a reader whether it has seen the poll's changes.
  struct ButtonChange {
    int button;
    bool down;
  };
  static constexpr int kMaxButtonChanges = 16;
  int GetButtonChangeCount() const { return mChangeCount; }
  ButtonChange GetButtonChange(int i) const { return mChanges[i]; }
  unsigned GetPollSerial() const { return mPollSerial; }
  // The shared poll clock starts again with the next poll (tests).
  static void ResetPollClock();

 private:
  enum Axis { kXNeg, kXPos, kYNeg, kYPos, kZNeg, kZPos };

  int mLastX = 0;
  int mLastY = 0;
  int mMotionX = 0;
  int mMotionY = 0;
  int mLastWheel = 0;
  uint8_t mButtons[8] = {};
  InputControl* mAxes[6] = {};
  InputControl* mButtonControls[8] = {};
  int mElapsed = 0;
  ButtonChange mChanges[kMaxButtonChanges] = {};
  int mChangeCount = 0;
  unsigned mPollSerial = 0;
};
