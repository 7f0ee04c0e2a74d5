#pragma once
// The route finder's rows of the engine's profiling.

// Registers a row under a free id and returns the id.
int RegisterRouterProfilingRow(const char* name);
