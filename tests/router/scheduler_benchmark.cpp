// The route finder's time slice on the real clock: 200 and 1,000 local
// searches of mixed priorities (vehicles 3, civilians 2, animals 1) queued at
// once on the generated town, then one Update per frame until the last
// result. Reported: the longest frame against 12 ms plus the run's longest
// single iteration, the frames' p99, the time each priority's searches got
// per search in the frames where all three priorities ran (3 : 2 : 1 is
// the goal) and the frames until the last result. Each local search is timed
// around its own Compute, which runs unchanged.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// The time the searches of each priority got in the current frame, and how
// many of them ran.
double gFrameTime[4];
int gFrameRuns[4];
// The longest single iteration seen (a Compute with a zero share runs one).
double gLongestIteration = 0.0;

class TimedLocalSearch : public ERouterLocalSearch {
 public:
  explicit TimedLocalSearch(const RouterSearchStart& start) : ERouterLocalSearch(start) {}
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
    const VisVector_cl from(t.town.min + 500 + (t.town.max - t.town.min - 1000) * Random01(),
                            t.town.min + 500 + (t.town.max - t.town.min - 1000) * Random01(), 0);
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

}  // namespace
