#pragma once
// The input manager's console commands: bind, unbind, invertcontrol, invertaction, devices
// and controls.
#include "baselib/strings/blstring.h"

namespace inputcommands {

// Fills the command slots (null handlers empty them again).
void Install();
void Uninstall();

bool Bind(const BLString& args);
bool Unbind(const BLString& args);
bool InvertControl(const BLString& args);
bool InvertAction(const BLString& args);
bool Devices(const BLString& args);
bool Controls(const BLString& args);

}  // namespace inputcommands
