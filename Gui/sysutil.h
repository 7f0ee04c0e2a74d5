#pragma once
// System utilities shared by the application and the game screens: the
// processor clock, money amounts for display, a 32-bit identity of the
// machine, leaving full screen while the player is in another window, and
// opening a web page with the desktop's opener.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ShellWaitCallback;

// The desktop's size in pixels, read once at start-up.
extern int gDesktopWidth;
extern int gDesktopHeight;

// The processor clock in MHz: time-stamp counter ticks over one second.
int32_t MeasureCpuSpeed();
// "%.0f" with "." between groups of three digits; with suffix ",-" after it.
BLWString FormatMoney(float value, bool suffix);
// The same for a whole amount, exact for every 32-bit value.
BLWString FormatMoney(int32_t value, bool suffix);
// The same on every run on one machine.
uint32_t GetMachineId();
// Leaves full screen, waits until the window is active again and restores
// the mode; the callback (may be null) runs at every waiting step.
void SuspendFullscreen(ShellWaitCallback* callback);
// Opens an http or https address with the desktop's opener; false (with a
// message) for any other target.
bool OpenWithShell(const BLString& target, bool wait, ShellWaitCallback* callback);

// The sleep of the two waiting functions; tests replace it.
using SysUtilSleepFunction = void (*)(int milliseconds);
void SetSysUtilSleep(SysUtilSleepFunction sleep);
// The opener command the desktop runs for an address ("xdg-open").
void SetShellOpener(const char* program);
