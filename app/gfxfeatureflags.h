#pragma once
// The graphics feature flags that the start-up script sets by name ("VBO",
// "Shadows", ...); the start-up reads them to choose its render settings.
// Names compare without regard to case.
#include "baselib/strings/blstring.h"

namespace GfxFeatureFlags {

void Set(const char* name, bool value);
// False for a flag that does not exist.
bool Get(const char* name);
bool Exists(const char* name);
void Remove(const char* name);
void RemoveAll();
int Count();

}  // namespace GfxFeatureFlags
