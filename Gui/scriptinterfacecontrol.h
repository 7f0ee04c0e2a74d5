#pragma once
// The mission scripts' control of the in-game interface ("<Element>.<Operation>" with a name and
// a value, ScreenServices::interfaceControl and interfaceQuery) as far as the screens act on it:
// the tutorial windows, the tutorial mode and the objectives window's lock. Every operation is
// also kept by the headless side, which answers the queries the screens do not.

namespace scriptcontrol {

void InterfaceControl(const char* operation, const char* name, int value);
int InterfaceQuery(const char* query, const char* name);

}  // namespace scriptcontrol
