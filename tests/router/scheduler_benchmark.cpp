// The route finder's scheduling of 200 and 1,000 local searches of mixed
// priorities (vehicles 3, civilians 2, animals 1) queued at once on the
// generated town, until the last result. Each local search is timed around
// its own Compute and ComputeWork, which run unchanged.
//
// BM_TimeSlice: one Update per frame, the 12 ms slice on the real clock.
// Reported: the longest frame against 12 ms plus the run's longest single
// iteration, the frames' p99, the time each priority's searches got per
// search in the frames where all three priorities ran (3 : 2 : 1 is the
// goal) and the frames until the last result.
//
// BM_StepWork: one UpdateStep per fixed step, z4_rf_stepwork units served by
// priority. Reported: the steps' time on the real clock and on the thread's
// CPU clock (median, p99, and the longest; 12 ms at p99 the goal), the time
// per unit of work (per priority too), the units and the CPU time each
// priority's searches got per pending search in the steps where all three
// priorities were pending (3 : 2 : 1 within 15 % the goal), and the steps
// until the last result.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "baselib/core/gamerandom.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

float Random01() { return static_cast<float>(GameRand()) / 32767.0f; }

double ThreadMillis() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The time the searches of each priority got in the current frame, and how
// many of them ran.
double gFrameTime[4];
int gFrameRuns[4];
// The longest single iteration seen (a Compute with a zero share runs one).
double gLongestIteration = 0.0;
// The units of work used in the current step.
int64_t gStepUnits = 0;
// Over a whole run: per priority the units, the time and the calls.
double gUnitsByPriority[4], gMillisByPriority[4], gCallsByPriority[4];
double gStepUnitsByPriority[4];

class TimedLocalSearch : public ERouterLocalSearch {
 public:
  explicit TimedLocalSearch(const RouterSearchStart& start) : ERouterLocalSearch(start) {}
  // Timed on the thread's CPU clock: on a busy machine the shares are
  // those of the work, not of the other programs.
  int64_t ComputeWork(int64_t units) override {
    const double a = ThreadMillis();
    const int64_t used = ERouterLocalSearch::ComputeWork(units);
    const double ms = ThreadMillis() - a;
    gStepUnits += used;
    const int p = GetPriority();
    if (p >= 1 && p <= 3) {
      gFrameTime[p] += ms;
      ++gFrameRuns[p];
      gStepUnitsByPriority[p] += static_cast<double>(used);
      gUnitsByPriority[p] += static_cast<double>(used);
      gMillisByPriority[p] += ms;
      ++gCallsByPriority[p];
    }
    return used;
  }
  void Compute(double budget) override {
    const auto a = Clock::now();
    ERouterLocalSearch::Compute(budget);
    const double used = Millis(a, Clock::now());
    const int p = GetPriority();
    if (p >= 1 && p <= 3) {
      gFrameTime[p] += used;
      ++gFrameRuns[p];
    }
    if (budget <= 0.0 && used > gLongestIteration) gLongestIteration = used;
  }
};

ERouterSearch* MakeTimed(const RouterSearchStart* start) {
  return start != nullptr ? new TimedLocalSearch(*start) : nullptr;
}

struct Town {
  FakeRouterWorld world;
  FakeTown town;
  Town() {
    SetRouterWorld(&world);
    town = BuildFakeTown(world, FakeTownOptions());
    RegisterFakeTown(world, *ERouteFinder::GetInstance());
    ERouterSearch::RegisterType(SEARCH_TYPE_LOCAL, MakeTimed);
  }
};

Town& TheTown() {
  static Town town;
  return town;
}

struct Query {
  FakeActor* owner;
  VisVector_cl to;
};

// n owners, a third of each priority, with free start and end places.
std::vector<Query> MakeQueries(Town& t, int n) {
  ERouteFinder& router = *ERouteFinder::GetInstance();
  GameSRand(static_cast<uint32_t>(100 + n));
  std::vector<Query> queries;
  const VisMatrix3x3_cl identity;
  while (static_cast<int>(queries.size()) < n) {
    const int kind = static_cast<int>(queries.size()) % 3;
    const float ry = Random01();
    const float rx = Random01();
    const VisVector_cl from(t.town.min + 500 + (t.town.max - t.town.min - 1000) * rx,
                            t.town.min + 500 + (t.town.max - t.town.min - 1000) * ry, 0);
    const float a = 6.2831855f * Random01(), d = 300.0f + 2200.0f * Random01();
    const VisVector_cl to = from + VisVector_cl(d * std::cos(a), d * std::sin(a), 0);
    FakeActor record = kind == 0   ? MakeCar(from, 0.0f, false)
                       : kind == 1 ? MakePerson(from, RouterWorld::kRoleCivilian, 0)
                                   : MakePerson(from, RouterWorld::kRoleAnimal, RouterWorld::kBehaviourSheep);
    FakeActor* owner = t.world.Add(record);
    EGenericObject* object = FakeRouterWorld::Object(owner);
    router.AddObject(object);
    if (router.HasCollision(object, from, identity, 0, 0.0f) || router.HasCollision(object, to, identity, 0, 0.0f)) {
      router.RemoveObject(object);
      t.world.Remove(owner);
      continue;
    }
    queries.push_back(Query{owner, to});
  }
  return queries;
}

void BM_TimeSlice(benchmark::State& state) {
  Town& t = TheTown();
  ERouteFinder& router = *ERouteFinder::GetInstance();
  const int n = static_cast<int>(state.range(0));
  std::vector<Query> queries = MakeQueries(t, n);
  // The longest single iteration: every search once with a zero share.
  for (const Query& q : queries) {
    EPointTarget target(q.to);
    RouterSearchStart start;
    start.owner = FakeRouterWorld::Object(q.owner);
    start.position = q.owner->position;
    start.rotation = q.owner->rotation;
    start.target = &target;
    TimedLocalSearch search(start);
    for (int i = 0; i < 50 && search.GetState() == SEARCH_COMPUTING; ++i) search.Compute(0.0);
  }
  std::vector<double> frames;
  double share[4] = {}, mixedFrames = 0;
  int framesToLast = 0;
  for (auto _ : state) {
    for (const Query& q : queries) {
      EPointTarget target(q.to);
      router.StartLocalSearch(FakeRouterWorld::Object(q.owner), q.owner->position, q.owner->rotation, &target, 0);
    }
    framesToLast = 0;
    while (router.GetPendingSearchCount() > 0 && framesToLast < 100000) {
      for (int p = 0; p < 4; ++p) {
        gFrameTime[p] = 0.0;
        gFrameRuns[p] = 0;
      }
      const auto a = Clock::now();
      router.Update();
      frames.push_back(Millis(a, Clock::now()));
      ++framesToLast;
      if (gFrameRuns[1] > 0 && gFrameRuns[2] > 0 && gFrameRuns[3] > 0) {
        for (int p = 1; p <= 3; ++p) share[p] += gFrameTime[p] / gFrameRuns[p];
        ++mixedFrames;
      }
    }
    for (const Query& q : queries) {
      ERouterPath path;
      router.GetSearchResult(FakeRouterWorld::Object(q.owner), path);
    }
  }
  for (const Query& q : queries) {
    router.RemoveObject(FakeRouterWorld::Object(q.owner));
    t.world.Remove(q.owner);
  }
  const double longest = Percentile(frames, 1.0);
  state.counters["frame_max_ms"] = longest;
  state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
  state.counters["longest_iteration_ms"] = gLongestIteration;
  state.counters["within_12ms_plus_iteration"] = longest <= 12.0 + gLongestIteration ? 1 : 0;
  state.counters["frames_to_last"] = framesToLast;
  state.counters["mixed_frames"] = mixedFrames;
  if (mixedFrames > 0 && share[1] > 0.0) {
    state.counters["per_search_3_to_1"] = share[3] / share[1];
    state.counters["per_search_2_to_1"] = share[2] / share[1];
  }
}
BENCHMARK(BM_TimeSlice)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StepWork(benchmark::State& state) {
  Town& t = TheTown();
  ERouteFinder& router = *ERouteFinder::GetInstance();
  const int n = static_cast<int>(state.range(0));
  std::vector<Query> queries = MakeQueries(t, n);
  std::vector<double> steps, stepsCpu;
  double share[4] = {}, unitShare[4] = {}, mixedSteps = 0, totalMs = 0.0;
  int64_t totalUnits = 0;
  int stepsToLast = 0;
  for (int p = 0; p < 4; ++p) gUnitsByPriority[p] = gMillisByPriority[p] = gCallsByPriority[p] = 0.0;
  for (auto _ : state) {
    for (const Query& q : queries) {
      EPointTarget target(q.to);
      router.StartLocalSearch(FakeRouterWorld::Object(q.owner), q.owner->position, q.owner->rotation, &target, 0);
    }
    stepsToLast = 0;
    while (router.GetPendingSearchCount() > 0 && stepsToLast < 1000000) {
      int pending[4] = {};
      for (auto* node = router.GetPendingSearches().GetHead(); node != nullptr; node = node->next) {
        const int p = node->value->GetPriority();
        if (p >= 1 && p <= 3) ++pending[p];
      }
      for (int p = 0; p < 4; ++p) {
        gFrameTime[p] = 0.0;
        gFrameRuns[p] = 0;
        gStepUnitsByPriority[p] = 0.0;
      }
      gStepUnits = 0;
      const auto a = Clock::now();
      const double cpu = ThreadMillis();
      router.UpdateStep();
      const double ms = Millis(a, Clock::now());
      steps.push_back(ms);
      stepsCpu.push_back(ThreadMillis() - cpu);
      totalMs += ms;
      totalUnits += gStepUnits;
      ++stepsToLast;
      if (pending[1] > 0 && pending[2] > 0 && pending[3] > 0) {
        for (int p = 1; p <= 3; ++p) {
          share[p] += gFrameTime[p] / pending[p];
          unitShare[p] += gStepUnitsByPriority[p] / pending[p];
        }
        ++mixedSteps;
      }
    }
    for (const Query& q : queries) {
      ERouterPath path;
      router.GetSearchResult(FakeRouterWorld::Object(q.owner), path);
    }
  }
  for (const Query& q : queries) {
    router.RemoveObject(FakeRouterWorld::Object(q.owner));
    t.world.Remove(q.owner);
  }
  state.counters["step_units"] = static_cast<double>(ERouteFinder::GetStepWork());
  state.counters["step_median_ms"] = Percentile(steps, 0.5);
  state.counters["step_p99_ms"] = Percentile(steps, 0.99);
  state.counters["step_max_ms"] = Percentile(steps, 1.0);
  state.counters["step_cpu_median_ms"] = Percentile(stepsCpu, 0.5);
  state.counters["step_cpu_p99_ms"] = Percentile(stepsCpu, 0.99);
  state.counters["ns_per_unit"] = totalUnits > 0 ? 1e6 * totalMs / static_cast<double>(totalUnits) : 0.0;
  state.counters["steps_to_last"] = stepsToLast;
  for (int p = 1; p <= 3; ++p) {
    const std::string name = "ns_per_unit_" + std::to_string(p);
    state.counters[name] = gUnitsByPriority[p] > 0 ? 1e6 * gMillisByPriority[p] / gUnitsByPriority[p] : 0.0;
    state.counters["units_per_call_" + std::to_string(p)] =
        gCallsByPriority[p] > 0 ? gUnitsByPriority[p] / gCallsByPriority[p] : 0.0;
  }
  state.counters["mixed_steps"] = mixedSteps;
  if (mixedSteps > 0 && share[1] > 0.0) {
    state.counters["per_search_3_to_1"] = share[3] / share[1];
    state.counters["per_search_2_to_1"] = share[2] / share[1];
    state.counters["units_3_to_1"] = unitShare[3] / unitShare[1];
    state.counters["units_2_to_1"] = unitShare[2] / unitShare[1];
  }
}
BENCHMARK(BM_StepWork)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
