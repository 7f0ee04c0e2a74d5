#pragma once
// Internal to the engine: the window system's handle of an open game controller, for the
// haptic side of the input services.
#include <SDL2/SDL.h>

// The controller of an engine device id, or null.
SDL_Joystick* VisInputGetJoystick(int device);
