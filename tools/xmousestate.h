#pragma once
// XMouseState: the tool windows' own cursor, moved by the mouse device's motion (scaled by the
// speed setting, read as thousandths, never below 1) and kept inside a clip rectangle; the
// accumulated wheel and the button states of the device.
#include <cstdint>

#include "tools/xrect.h"

class XMouseState {
 public:
  // The whole screen as clip, the cursor in its middle.
  XMouseState();

  int GetX() const { return mX; }
  int GetY() const { return mY; }
  int GetWheel() const { return mWheel; }
  // The device's state byte of button 0 (left), 1 (right) or 2 (middle); 0 without a mouse.
  uint8_t GetButton(int index) const;
  bool IsButtonDown(int index) const { return GetButton(index) != 0; }
  // The frame's motion and wheel change from the mouse device, then the clamp.
  void Update();
  // Moves by a motion and a wheel change as the device reports them (Update's work).
  void Apply(int dx, int dy, int wheelChange, int speed);
  // Stores the rectangle and clamps the cursor into it at once; true.
  bool SetClipRect(const XRect& clip);
  // The whole screen, without clamping.
  void ResetClipRect();
  const XRect& GetClipRect() const { return mClip; }
  void LockX(bool locked) { mLockX = locked; }
  void LockY(bool locked) { mLockY = locked; }
  // Places the cursor (clamped).
  void SetPosition(int x, int y);

 private:
  void Clamp();

  XRect mClip;
  int mX = 0, mY = 0;
  int mWheel = 0;
  bool mLockX = false, mLockY = false;
};
