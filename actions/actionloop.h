#pragma once
// A looping 3-D sound an action keeps by its handle (0: none).
#include "engine/math/visvector.h"

// The handle of the loop started at the point; 0 without a sound player.
int StartActionLoop(const char16_t* file, const VisVector_cl& at);
// Stops the loop (when there is one) and clears the handle.
void StopActionLoop(int& handle);
