#pragma once
// The clock the route finder's time slice runs on: the platform's monotonic
// clock (or the time source a test installs), never the game's frame clock,
// which stands still between frames while frames are captured.
#include "platform/clock.h"

inline double RouterClockSeconds() { return platform::ClockSeconds(); }
