/*
 * Shows and hides the system pointer while switching the mouse's exclusive use the opposite way;
 * with no mouse, showing fails but hiding still reports success, and the position comes from the
 * engine without asking for a mouse.
 */
#include "ui/uihardwarecursor.h"

#include "engine/input/visinput.h"
#include "input/devicemouse.h"
#include "input/inputmanager.h"

namespace {

DeviceMouse* SystemMouse() {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr ? input->GetSystemMouse() : nullptr;
}

}  // namespace

bool UIHardwareCursor::DoShow() {
  DeviceMouse* mouse = SystemMouse();
  if (mouse == nullptr) return false;
  mouse->SetExclusive(false);
  VisInput_cl::ShowPointer(true);
  return true;
}

bool UIHardwareCursor::DoHide() {
  if (DeviceMouse* mouse = SystemMouse()) {
    mouse->SetExclusive(true);
    VisInput_cl::ShowPointer(false);
  }
  return true;
}

void UIHardwareCursor::GetPosition(int& x, int& y) const { VisInput_cl::GetPointerPosition(x, y); }
