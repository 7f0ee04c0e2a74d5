#pragma once
// Start and end of the graphics services.
class BLApplication;

// "Init GFX...": creates the graphics singletons in their fixed order and registers the shader
// callbacks; the result of that registration.
bool InitGFX(BLApplication* application);
// "Destroy GFX...": takes them down in reverse.
void DestroyGFX();
// The handlers of the graphics commands and variables, and the particle state functions of the
// save streams (InitGFX installs them).
void InstallGfxHandlers();
// The application object given to InitGFX (the map-load listener); null before and after.
BLApplication* GetGFXApplication();
// The graphics timer (1000 ticks per second) between InitGFX and DestroyGFX.
class Timer;
Timer* GetGFXTimer();
