// Speed of the formatter, the strings and the small-block pool.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "baselib/strings/blformat.h"
#include "baselib/containers/blpool.h"
#include "baselib/strings/blstring.h"

namespace {

void BM_FormatNarrow(benchmark::State& state) {
  char buffer[256];
  for (auto _ : state) {
    const int n = BLFormat(buffer, sizeof buffer, "%s: %d units at %5.2f, id %08x", "fire", 42, 3.25, 0xBEEFu);
    // Keeps the compiler from removing a call whose result nothing else uses.
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_FormatNarrow);

// The C library on the same text, for comparison.
void BM_FormatCLibrary(benchmark::State& state) {
  char buffer[256];
  for (auto _ : state) {
    const int n = std::snprintf(buffer, sizeof buffer, "%s: %d units at %5.2f, id %08x", "fire", 42, 3.25, 0xBEEFu);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_FormatCLibrary);

// Leaves out strings and floats to time integer conversion alone. 4000000000 lies beyond the
// signed 32-bit range, so %u has to read it as unsigned.
void BM_FormatIntegersOnly(benchmark::State& state) {
  char buffer[128];
  for (auto _ : state) {
    const int n = BLFormat(buffer, sizeof buffer, "%d %d %u %x", 1234, -56789, 4000000000u, 0xCAFEu);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_FormatIntegersOnly);

void BM_FormatWideWithNarrowArgument(benchmark::State& state) {
  char16_t buffer[256];
  for (auto _ : state) {
    // The size counts char16_t elements, not bytes. In this wide formatter %s takes the wide text
    // and %S the narrow one.
    const int n = BLFormatW(buffer, 256, u"%s/%S.%d", u"mod:Prototypes", "box", 7);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_FormatWideWithNarrowArgument);

void BM_StringPrintf(benchmark::State& state) {
  for (auto _ : state) {
    BLString s = BLString::Printf("%s_%d", "unit", 17);
    benchmark::DoNotOptimize(s.c_str());
  }
}
// Repeats the run with 1, 2 and 4 threads, which shows what concurrent use costs.
BENCHMARK(BM_StringPrintf)->ThreadRange(1, 4);

void BM_StringShortCopy(benchmark::State& state) {
  const BLString source("a typical key");
  for (auto _ : state) {
    BLString copy(source);
    benchmark::DoNotOptimize(copy.c_str());
  }
}
BENCHMARK(BM_StringShortCopy);

void BM_PoolAllocFree(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    void* p = BLPoolAlloc(size);
    benchmark::DoNotOptimize(p);
    // Freeing takes the size again, and it must be the one used for the allocation.
    BLPoolFree(p, size);
  }
}
BENCHMARK(BM_PoolAllocFree)->Arg(16)->Arg(200)->ThreadRange(1, 4);

void BM_HeapAllocFree(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    void* p = std::malloc(size);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
}
// Sizes and thread counts match the pool benchmark, so the results compare pair by pair.
BENCHMARK(BM_HeapAllocFree)->Arg(16)->Arg(200)->ThreadRange(1, 4);

// Many blocks held at once, as the strings of a loaded scene are.
void BM_PoolBurst(benchmark::State& state) {
  constexpr int kBlocks = 512;
  void* blocks[kBlocks];
  for (auto _ : state) {
    // Sizes run from 8 to 256 bytes in steps of 8 and repeat every 32 blocks, so each occurs 16
    // times. The freeing loop must compute the same size from i.
    for (int i = 0; i < kBlocks; ++i) blocks[i] = BLPoolAlloc(static_cast<size_t>(8 + (i % 32) * 8));
    for (int i = 0; i < kBlocks; ++i) BLPoolFree(blocks[i], static_cast<size_t>(8 + (i % 32) * 8));
  }
  // One iteration handles 512 blocks, so the reported rate counts blocks, each allocated and freed
  // once.
  state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_PoolBurst)->ThreadRange(1, 4);

}  // namespace
