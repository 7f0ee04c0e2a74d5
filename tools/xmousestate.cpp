/*
 * Turns the mouse device's motion into a cursor position: Update reads the device, Apply scales
 * and adds the motion, and Clamp then pulls the result into the clip rectangle. The locks stop
 * only Apply's motion; SetPosition and Clamp still move a locked axis.
 */
#include "tools/xmousestate.h"

#include "app/registrations/serviceregistrations.h"
#include "input/devicemouse.h"
#include "input/inputmanager.h"
#include "tools/xgui.h"

namespace {

DeviceMouse* ToolkitMouse() {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr ? input->GetSystemMouse() : nullptr;
}

}  // namespace

XMouseState::XMouseState() {
  ResetClipRect();
  mX = XGUI::GetScreenWidth() / 2;
  mY = XGUI::GetScreenHeight() / 2;
}

uint8_t XMouseState::GetButton(int index) const {
  DeviceMouse* mouse = ToolkitMouse();
  return mouse != nullptr && mouse->IsButtonDown(index) ? 1 : 0;
}

void XMouseState::Update() {
  DeviceMouse* mouse = ToolkitMouse();
  if (mouse == nullptr) {
    // ResetClipRect does not clamp, so the cursor is brought inside even when there is no mouse.
    Clamp();
    return;
  }
  // The hand's motion: a slow frame must not carry the cursor farther than the hand moved.
  Apply(mouse->GetMotionX(), mouse->GetMotionY(), mouse->GetLastWheel(), cvar::s_mousespeed().GetInt());
}

void XMouseState::Apply(int dx, int dy, int wheelChange, int speed) {
  // A speed of 2500 gives 2.5, so a motion of 3 moves the cursor by 7, the fraction being dropped;
  // 500 is raised to 1.
  float factor = static_cast<float>(speed) / 1000.0f;
  if (factor < 1.0f) factor = 1.0f;
  if (!mLockX) mX += static_cast<int>(static_cast<float>(dx) * factor);
  if (!mLockY) mY += static_cast<int>(static_cast<float>(dy) * factor);
  mWheel += wheelChange;
  Clamp();
}

void XMouseState::Clamp() {
  const int left = static_cast<int>(mClip.x), top = static_cast<int>(mClip.y);
  // The far edges are exclusive: a clip at 0, 800 wide, lets x run from 0 to 799.
  const int right = static_cast<int>(mClip.x + mClip.w) - 1, bottom = static_cast<int>(mClip.y + mClip.h) - 1;
  if (mX < left)
    mX = left;
  else if (mX > right)
    mX = right;
  if (mY < top)
    mY = top;
  else if (mY > bottom)
    mY = bottom;
}

bool XMouseState::SetClipRect(const XRect& clip) {
  mClip = clip;
  Clamp();
  return true;
}

void XMouseState::ResetClipRect() {
  mClip = XRect(0.0f, 0.0f, static_cast<float>(XGUI::GetScreenWidth()), static_cast<float>(XGUI::GetScreenHeight()));
}

void XMouseState::SetPosition(int x, int y) {
  mX = x;
  mY = y;
  Clamp();
}
