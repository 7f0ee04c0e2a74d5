#pragma once
// The script API's Input namespace: mouse and keyboard state and the floor
// point under the mouse.

#include "Scripting/vector.h"

namespace ScriptApi {
namespace Input {

int GetMouseX();
int GetMouseY();
bool LeftButtonPressed();    // button 0
bool RightButtonPressed();   // button 1
bool MiddleButtonPressed();  // button 2
// The world point under the cursor; (0, 0, 0) when the pick finds nothing.
Vector GetFloorPos();
void GetFloorPos(float& x_, float& y_, float& z_);
// While E or Delete is held.
bool PriorityKeyPressed();
bool LShiftPressed();
bool RShiftPressed();
bool LCtrlPressed();
bool RCtrlPressed();

}  // namespace Input
}  // namespace ScriptApi
