#pragma once
// The engine-layer steps of a modification switch: the gamma ramp read again
// from "mod:/Textures/gamma.tga" and applied, and the engine's textures
// reloaded from the new modification's files.
void ReloadGammaRamp();
void ReloadModifiedTextures();
