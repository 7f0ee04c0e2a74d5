#pragma once
// Counts the process's allocations: the program that links this replaces the
// global operator new.
#include <cstdint>

int64_t AllocationCount();
