#pragma once
// The names of the keyboard's keys by DirectInput scan code, as control names and bindings
// spell them ("F11", "RShift", "NP+", "unknown54").
#include "baselib/strings/blstring.h"

// The name of a scan code 0..255; codes without a name of their own are "unknown" and the code
// in two upper-case hexadecimal digits. Empty for a code outside 0..255.
BLString KeyName(int scanCode);
