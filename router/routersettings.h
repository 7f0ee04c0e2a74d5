#pragma once
// The route finder's tuning values, configuration variables read at the
// moment of use; the given value stands in while a variable is not
// registered.
bool RouterSettingBool(const char* name, bool unregistered);
int RouterSettingInt(const char* name, int unregistered);
float RouterSettingFloat(const char* name, float unregistered);

// z4_rf_debug: the debug view and the recording of free-position candidates.
inline bool RouterDebugView() { return RouterSettingBool("z4_rf_debug", false); }
