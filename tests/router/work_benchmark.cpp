// How even the local search's unit of work is: the search benchmark's 1,000
// pairs, each search run one unit at a time (ComputeWork(1) pauses after
// every sweep), every call timed on the thread's CPU clock. Reported: the
// time per unit for vehicles and persons and their ratio (1 is the goal),
// and the time of the runs of calls that make up one step's budget
// (z4_rf_stepwork units): median, p99 and the longest. With
// KV4_ROUTER_WORK set to a file name every call goes there (owner, time in
// microseconds, then the counts of LocalSearchWork in their order), for
// fitting the weights anew.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"
#include "tests/router/support/searchtown.h"

namespace {

double ThreadMicros() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

void BM_WorkUnits(benchmark::State& state) {
  static SearchTown* town = [] {
    auto* made = new SearchTown();
    made->MakePairs(1000);
    return made;
  }();
  const char* file = std::getenv("KV4_ROUTER_WORK");
  FILE* out = file != nullptr ? std::fopen(file, "w") : nullptr;
  const int64_t stepUnits = ERouteFinder::GetStepWork();
  double micros[2] = {}, units[2] = {};
  std::vector<double> steps;
  double stepMicros = 0.0;
  int64_t stepUsed = 0;
  for (auto _ : state) {
    for (const SearchPair& p : town->pairs) {
      EPointTarget target(p.to);
      RouterSearchStart start;
      start.owner = FakeRouterWorld::Object(town->Place(p));
      start.position = p.from;
      start.target = &target;
      ERouterLocalSearch search(start);
      for (int guard = 0; search.GetState() == SEARCH_COMPUTING && guard < 100000; ++guard) {
        const LocalSearchWork before = search.GetWorkDone();
        const double a = ThreadMicros();
        const int64_t used = search.ComputeWork(1);
        const double t = ThreadMicros() - a;
        micros[p.person ? 1 : 0] += t;
        units[p.person ? 1 : 0] += static_cast<double>(used);
        stepMicros += t;
        stepUsed += used;
        if (stepUsed >= stepUnits) {
          steps.push_back(stepMicros / 1000.0);
          stepMicros = 0.0;
          stepUsed = 0;
        }
        if (out != nullptr) {
          const LocalSearchWork& w = search.GetWorkDone();
          std::fprintf(out, "%c %.3f %lld %lld %lld %lld %lld %lld %lld %lld\n", p.person ? 'P' : 'V', t,
                       static_cast<long long>(w.items - before.items),
                       static_cast<long long>(w.gathers - before.gathers),
                       static_cast<long long>(w.curveSamples - before.curveSamples),
                       static_cast<long long>(w.placements - before.placements),
                       static_cast<long long>(w.overlapTests - before.overlapTests),
                       static_cast<long long>(w.shuntingPushes - before.shuntingPushes),
                       static_cast<long long>(w.nodesFreed - before.nodesFreed),
                       static_cast<long long>(w.replays - before.replays));
        }
      }
    }
  }
  if (out != nullptr) std::fclose(out);
  const double vehicle = units[0] > 0 ? 1000.0 * micros[0] / units[0] : 0.0;
  const double person = units[1] > 0 ? 1000.0 * micros[1] / units[1] : 0.0;
  state.counters["ns_per_unit_vehicle"] = vehicle;
  state.counters["ns_per_unit_person"] = person;
  state.counters["vehicle_to_person"] = person > 0.0 ? vehicle / person : 0.0;
  state.counters["step_units"] = static_cast<double>(stepUnits);
  state.counters["step_median_ms"] = Percentile(steps, 0.5);
  state.counters["step_p99_ms"] = Percentile(steps, 0.99);
  state.counters["step_max_ms"] = Percentile(steps, 1.0);
}
BENCHMARK(BM_WorkUnits)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
