/*
 * Answers scripts' questions about the mouse, the keys and the floor point by calling functions
 * that the host supplies through GetScriptHostServices. The function pointers are fetched again on
 * each call and tested first. A missing one reads as coordinate 0, as not pressed, or as the point
 * (0, 0, 0), so callers need no check of their own.
 */
#include "Scripting/input.h"

#include "Scripting/scripthostservices.h"

namespace ScriptApi {
namespace Input {

namespace {

// Virtual key codes.
constexpr int kKeyE = 0x45;
constexpr int kKeyDelete = 0x2e;
constexpr int kKeyLShift = 0xa0;
constexpr int kKeyRShift = 0xa1;
constexpr int kKeyLControl = 0xa2;
constexpr int kKeyRControl = 0xa3;

bool Key(int code) {
  auto fn = GetScriptHostServices().keyDown;
  return fn && fn(code);
}

bool Button(int button) {
  auto fn = GetScriptHostServices().mouseButtonDown;
  return fn && fn(button);
}

}  // namespace

int GetMouseX() {
  auto fn = GetScriptHostServices().mouseX;
  return fn ? fn() : 0;
}

int GetMouseY() {
  auto fn = GetScriptHostServices().mouseY;
  return fn ? fn() : 0;
}

bool LeftButtonPressed() { return Button(0); }

bool RightButtonPressed() { return Button(1); }

bool MiddleButtonPressed() { return Button(2); }

Vector GetFloorPos() {
  Vector v;
  GetFloorPos(v.x, v.y, v.z);
  return v;
}

void GetFloorPos(float& x_, float& y_, float& z_) {
  float point[3] = {0.0f, 0.0f, 0.0f};
  auto pick = GetScriptHostServices().pickFloorPoint;
  // A failed pick may already have written part of point, so all three values are cleared again.
  if (!pick || !pick(GetMouseX(), GetMouseY(), point)) point[0] = point[1] = point[2] = 0.0f;
  x_ = point[0];
  y_ = point[1];
  z_ = point[2];
}

bool PriorityKeyPressed() { return Key(kKeyE) || Key(kKeyDelete); }

bool LShiftPressed() { return Key(kKeyLShift); }

bool RShiftPressed() { return Key(kKeyRShift); }

bool LCtrlPressed() { return Key(kKeyLControl); }

bool RCtrlPressed() { return Key(kKeyRControl); }

}  // namespace Input
}  // namespace ScriptApi
