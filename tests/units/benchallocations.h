#pragma once
// The counter "allocations" of a benchmark row: the heap allocations made
// since `before`, per iteration (the program links the counting allocator).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "tests/router/support/allocationcounter.h"

inline void CountAllocations(benchmark::State& state, int64_t before) {
  const double iterations = state.iterations() > 0 ? double(state.iterations()) : 1.0;
  state.counters["allocations"] = benchmark::Counter(double(AllocationCount() - before) / iterations);
}
