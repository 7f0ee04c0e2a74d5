#pragma once
// The engine profiling rows of the frame: every row takes the next number of
// one shared counter.
int RegisterProfilingRow(const char* name);
