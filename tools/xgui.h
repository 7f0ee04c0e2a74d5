#pragma once
// XGUI: the tool-window toolkit's start and end, its member of the update chain, and the global
// objects every control uses (painter, mouse state, skin, desktop), which live from Init to
// Destroy. Every toolkit time is read from the platform's millisecond clock.
#include <cstdint>

class XDesktop;
class XFileRequester;
class XMessageBox;
class XMouseState;
class XPainter;
class XSkin;

namespace XGUI {

// "Init XGUI...": the key names, the mouse state, the painter, the skin, the desktop, the tool
// menu with its tool windows (those that exist are kept), Update on the update chain, then the
// file requester and the message box. Always true.
bool Init();
// "Destroy XGUI...": the reverse; every window still on the desktop goes with it.
void Destroy();
// The update chain's member: the desktop's input pass while it is shown and active. 0.
int Update();

XPainter* GetPainter();
XSkin* GetSkin();
XMouseState* GetMouseState();
XDesktop* GetDesktop();
XFileRequester* GetFileRequester();
XMessageBox* GetMessageBox();

// Replaces the painter (a recording one in tests and the viewer); the toolkit owns it from then
// on and deletes the one it had. Only between Init and Destroy.
void SetPainter(XPainter* painter);

// The tick count in milliseconds.
uint32_t GetTickCount();
// The double-click interval in milliseconds (the style entry filled at start-up).
uint32_t GetDoubleClickTime();
// The screen size in pixels.
int GetScreenWidth();
int GetScreenHeight();

}  // namespace XGUI
