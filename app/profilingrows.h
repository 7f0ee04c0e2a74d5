#pragma once
// The engine profiling rows of the frame: every row takes the next number of
// one shared counter.
int RegisterProfilingRow(const char* name);
// A group row under the next number of the same counter.
int RegisterProfilingGroup(const char* name);
