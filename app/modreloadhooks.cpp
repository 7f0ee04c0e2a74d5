#include "app/modreloadhooks.h"

// The engine layer fills these in when its gamma ramp and file-stream manager exist.
void ReloadGammaRamp() {}
void ReloadModifiedTextures() {}
