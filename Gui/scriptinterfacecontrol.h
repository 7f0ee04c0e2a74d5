#pragma once
// The mission scripts' control of the in-game interface ("<Element>.<Operation>" with a name and
// a value, ScreenServices::interfaceControl and interfaceQuery): each operation acts on its
// window (radar, navigator, info bar, command panel, base window and objectives, vehicle
// browsers, vehicle information, popup menu, ticker, help text, tutorial windows) and the
// windows answer the queries. Every operation is also kept by the headless side, which answers
// the queries no window takes.

namespace scriptcontrol {

void InterfaceControl(const char* operation, const char* name, int value);
int InterfaceQuery(const char* query, const char* name);
// Whether an operation is one that acts on a window.
bool IsWindowOperation(const char* operation);

}  // namespace scriptcontrol
