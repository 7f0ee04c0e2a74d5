// The interpreter's start with the whole script API prelude (what every
// scheduler start and full reset pays), beside a start with the system
// table's declarations alone, in the same run; the preludes' sizes. The
// prelude is compiled once per process: the first start's extra cost is the
// compile, measured on its own.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Scripting/scriptinterpreter.h"
#include "Scripting/scriptpreludecache.h"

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

// A text the cache has not seen each time (a comment line apart).
void BM_CompileWholePreludeOnce(benchmark::State& state) {
  int made = 0, failed = 0, n = 0;
  for (auto _ : state) {
    const std::string text = "// " + std::to_string(n++) + "\n" + kScriptApiPrelude;
    (PrecompiledScriptPrelude(text).empty() ? failed : made)++;
  }
  state.counters["compiled"] = made;
  state.counters["failed"] = failed;
}
BENCHMARK(BM_CompileWholePreludeOnce)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(10);

}  // namespace
