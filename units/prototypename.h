#pragma once
// A prototype file name read from a save: it must name a file of the "mod:"
// or "base:" device, with no ".." step and no absolute path behind the
// device; anything else is refused with a log line naming the owner.
#include "baselib/strings/blstring.h"

bool IsDevicePrototypeName(const BLString& name);
// Logs the refusal ("?<owner>: refused prototype name ...") when the name is
// not one; empty names are no prototype and pass silently as false.
bool CheckDevicePrototypeName(const BLString& name, const char* owner);
