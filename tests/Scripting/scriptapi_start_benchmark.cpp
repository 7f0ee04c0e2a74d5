// The interpreter's start with the whole script API prelude (what every
// scheduler start and full reset pays), beside a start with the system
// table's declarations alone, in the same run; the preludes' sizes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Scripting/scriptinterpreter.h"

extern const char kScriptApiPrelude[];
extern const char kSystemOnlyApiPrelude[];

namespace {

void StartWith(benchmark::State& state, const char* prelude) {
  for (auto _ : state) {
    ScriptInterpreter interp;
    std::string error;
    if (!interp.Start(prelude, &error)) state.SkipWithError(error.c_str());
    interp.Shutdown();
  }
  state.counters["prelude_bytes"] = static_cast<double>(std::strlen(prelude));
}

void BM_StartWholePrelude(benchmark::State& state) { StartWith(state, kScriptApiPrelude); }
BENCHMARK(BM_StartWholePrelude)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartSystemTableAlone(benchmark::State& state) { StartWith(state, kSystemOnlyApiPrelude); }
BENCHMARK(BM_StartSystemTableAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
