// The route searches on the generated town of 256 x 256 grid cells (streets,
// houses, a river). Local search: 1,000 fixed pairs (seed 100), 300 to 2,500
// apart and free at both ends, 60 % of them for a vehicle and 40 % for a
// person; a query runs as the game runs it, from StartLocalSearch through
// the fixed steps' work budgets (UpdateStep) to the collected result.
// Beside it, in the same run, a plain A* over the same pairs: 8-connected
// over the obstacle grid's 64-unit cells, a cell open when the owner's box
// at its centre does not collide (tested when the cell is first reached),
// octile heuristic, std::priority_queue. Reported side by side: medians and
// p99 of both per owner kind and over all, their queries per second and the
// ratio, and the local search's outcomes (reached; success without
// reaching; ended by a limit; the target cut off by the connectivity
// labelling; the owner's box fitting nowhere at the target; failed), with
// the share of the time the searches ended by a limit take, how many of
// them cross the river, and the figures of the other pairs alone. Also the street search and the helicopter search's
// worst case with 10 hovering helicopters and 50 towers.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "baselib/core/gamerandom.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/erouterhelisearch.h"
#include "router/erouterlocalsearch.h"
#include "router/erouterstreetsearch.h"
#include "router/routerconstants.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"
#include "tests/router/support/searchtown.h"

namespace {

// Searches are timed on the thread's CPU clock, so that the other programs
// of a busy machine do not count.
struct Clock {
  using time_point = double;
  static double now() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
  }
};

double Micros(Clock::time_point a, Clock::time_point b) { return b - a; }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

float Random01() { return static_cast<float>(GameRand()) / 32767.0f; }

using Pair = SearchPair;
using Town = SearchTown;

Town& TheTown() {
  static Town* town = [] {
    auto* made = new Town();
    made->MakePairs(1000);
    return made;
  }();
  return *town;
}

// The plain A* of the comparison.
class GridAStar {
 public:
  static constexpr float kCell = 64.0f;
  static constexpr float kOrigin = -16384.0f;
  static constexpr int kSize = 513;

  GridAStar() : mStamp(kSize * kSize, 0), mOpen(kSize * kSize, 0), mCost(kSize * kSize, 0.0f) {}

  // The path length, or -1 when the goal cannot be reached.
  float Find(EGenericObject* owner, const VisVector_cl& from, const VisVector_cl& to, int& cellsTested) {
    ++mQuery;
    ERouteFinder& router = *ERouteFinder::GetInstance();
    const int sx = Cell(from.x), sy = Cell(from.y), gx = Cell(to.x), gy = Cell(to.y);
    struct Entry {
      float f;
      float g;
      int index;
      bool operator>(const Entry& o) const { return f > o.f; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    auto heuristic = [gx, gy](int x, int y) {
      const int dx = std::abs(x - gx), dy = std::abs(y - gy);
      return kCell * (static_cast<float>(std::max(dx, dy)) + 0.41421356f * static_cast<float>(std::min(dx, dy)));
    };
    const VisMatrix3x3_cl identity;
    auto isOpen = [&](int index) {
      if (mStamp[index] != mQuery) {
        mStamp[index] = mQuery;
        mCost[index] = 1e30f;
        const VisVector_cl centre(kOrigin + (static_cast<float>(index % kSize) + 0.5f) * kCell,
                                  kOrigin + (static_cast<float>(index / kSize) + 0.5f) * kCell, 0.0f);
        ++cellsTested;
        mOpen[index] = router.HasCollision(owner, centre, identity, 0, 0.0f) ? 0 : 1;
      }
      return mOpen[index] != 0;
    };
    const int start = sx + sy * kSize, goal = gx + gy * kSize;
    isOpen(start);
    mOpen[start] = 1;  // the owner stands there
    mCost[start] = 0.0f;
    open.push(Entry{heuristic(sx, sy), 0.0f, start});
    static const int dx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static const int dy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
      const Entry e = open.top();
      open.pop();
      if (e.g > mCost[e.index]) continue;
      if (e.index == goal) return e.g;
      const int x = e.index % kSize, y = e.index / kSize;
      for (int k = 0; k < 8; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize) continue;
        const int n = nx + ny * kSize;
        if (!isOpen(n)) continue;
        const float g = e.g + (k < 4 ? kCell : kCell * 1.41421356f);
        if (g < mCost[n]) {
          mCost[n] = g;
          open.push(Entry{g + heuristic(nx, ny), g, n});
        }
      }
    }
    return -1.0f;
  }

 private:
  static int Cell(float v) {
    const int c = static_cast<int>(std::floor((v - kOrigin) / kCell));
    return std::clamp(c, 0, kSize - 1);
  }
  std::vector<uint32_t> mStamp;
  std::vector<uint8_t> mOpen;
  std::vector<float> mCost;
  uint32_t mQuery = 0;
};

// With KV4_ROUTER_PATHS set to a file name, every local search's outcome and
// path go there, one pair a line (floats in hex), so that two builds can be
// compared.
void WritePath(FILE* out, size_t index, const Pair& p, const SearchOutcome& o) {
  const ERouterPath& path = o.path;
  std::fprintf(out, "%zu %c state %d reached %d items %d nodes %d length %a", index, p.person ? 'P' : 'V', o.state,
               o.reached ? 1 : 0, o.iterations, path.GetNodeCount(), path.GetLength());
  for (int i = 0; i < path.GetNodeCount(); ++i) {
    const ERouterPathNode& n = path.GetNode(i);
    std::fprintf(out, " (%a %a %a %a %d)", n.position.x, n.position.y, n.position.z, n.heading, n.moveDirection);
  }
  std::fprintf(out, "\n");
}

void BM_LocalSearchAgainstAStar(benchmark::State& state) {
  Town& t = TheTown();
  const char* pathFile = std::getenv("KV4_ROUTER_PATHS");
  FILE* paths = pathFile != nullptr ? std::fopen(pathFile, "w") : nullptr;
  GridAStar astar;
  // Times per owner kind: 0 vehicles, 1 persons; and of the pairs whose
  // local search ended by a limit (with their items) and of the others.
  std::vector<double> local[2], grid[2], ratios, boxesPerQuery, iterationsPerQuery;
  std::vector<double> limitLocal, otherLocal, otherGrid;
  double limitItems = 0.0;
  // Searches ended by a limit whose start and target lie on the two sides
  // of the river, which only its bridge decks cross.
  int limitAcrossRiver = 0;
  int reached = 0, unreached = 0, limit = 0, cutOff = 0, unplaceable = 0, failed = 0;
  std::vector<double> unplaceableLocal;
  double placements = 0.0, cells = 0.0;
  for (auto _ : state) {
    for (size_t index = 0; index < t.pairs.size(); ++index) {
      const Pair& p = t.pairs[index];
      const auto a = Clock::now();
      const SearchOutcome outcome = t.RunLocal(p);
      const auto b = Clock::now();
      const ERouterPath& path = outcome.path;
      if (paths != nullptr) WritePath(paths, index, p, outcome);
      boxesPerQuery.push_back(outcome.placements);
      iterationsPerQuery.push_back(outcome.iterations);
      local[p.person ? 1 : 0].push_back(Micros(a, b));
      if (outcome.cutOff)
        ++cutOff;
      else if (outcome.unplaceable)
        ++unplaceable;
      else if (outcome.hitLimit)
        ++limit;
      else if (outcome.state == SEARCH_FAILED)
        ++failed;
      else if (outcome.reached)
        ++reached;
      else
        ++unreached;
      placements += outcome.placements;
      FakeActor* owner = t.Place(p);
      int tested = 0;
      const auto c = Clock::now();
      const float length = astar.Find(FakeRouterWorld::Object(owner), p.from, p.to, tested);
      const auto d = Clock::now();
      grid[p.person ? 1 : 0].push_back(Micros(c, d));
      if (outcome.hitLimit) {
        const float river = 0.5f * (t.town.riverY0 + t.town.riverY1);
        if ((p.from.y < river) != (p.to.y < river)) ++limitAcrossRiver;
        limitLocal.push_back(Micros(a, b));
        limitItems += outcome.iterations;
      } else {
        otherLocal.push_back(Micros(a, b));
        otherGrid.push_back(Micros(c, d));
      }
      if (outcome.unplaceable) unplaceableLocal.push_back(Micros(a, b));
      cells += tested;
      if (outcome.reached && length > 0.0f) ratios.push_back(path.GetLength() / length);
    }
  }
  if (paths != nullptr) std::fclose(paths);
  const double runs = static_cast<double>(state.iterations());
  auto total = [](const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    return sum;
  };
  auto both = [](const std::vector<double>* v) {
    std::vector<double> all = v[0];
    all.insert(all.end(), v[1].begin(), v[1].end());
    return all;
  };
  const std::vector<double> localAll = both(local), gridAll = both(grid);
  const char* kinds[2] = {"vehicle", "person"};
  for (int k = 0; k < 2; ++k) {
    const std::string kind = kinds[k];
    state.counters["local_" + kind + "_median_us"] = Percentile(local[k], 0.5);
    state.counters["local_" + kind + "_p99_us"] = Percentile(local[k], 0.99);
    state.counters["local_" + kind + "_qps"] = 1e6 * static_cast<double>(local[k].size()) / total(local[k]);
    state.counters["astar_" + kind + "_median_us"] = Percentile(grid[k], 0.5);
    state.counters["astar_" + kind + "_p99_us"] = Percentile(grid[k], 0.99);
    state.counters["astar_" + kind + "_qps"] = 1e6 * static_cast<double>(grid[k].size()) / total(grid[k]);
  }
  state.counters["local_median_us"] = Percentile(localAll, 0.5);
  state.counters["local_p99_us"] = Percentile(localAll, 0.99);
  state.counters["local_qps"] = 1e6 * static_cast<double>(localAll.size()) / total(localAll);
  state.counters["astar_median_us"] = Percentile(gridAll, 0.5);
  state.counters["astar_p99_us"] = Percentile(gridAll, 0.99);
  state.counters["astar_qps"] = 1e6 * static_cast<double>(gridAll.size()) / total(gridAll);
  state.counters["qps_ratio"] = total(gridAll) / total(localAll);
  // What the searches ended by a limit cost, and the figures without them.
  state.counters["limit_share_of_local_time"] = total(limitLocal) / total(localAll);
  state.counters["limit_us_per_item"] = limitItems > 0.0 ? total(limitLocal) / limitItems : 0.0;
  state.counters["no_limit_local_median_us"] = Percentile(otherLocal, 0.5);
  state.counters["no_limit_local_p99_us"] = Percentile(otherLocal, 0.99);
  state.counters["no_limit_qps_ratio"] = total(otherLocal) > 0.0 ? total(otherGrid) / total(otherLocal) : 0.0;
  state.counters["reached"] = reached / runs;
  state.counters["success_unreached"] = unreached / runs;
  state.counters["limit"] = limit / runs;
  state.counters["cut_off"] = cutOff / runs;
  state.counters["unplaceable"] = unplaceable / runs;
  state.counters["unplaceable_median_us"] = Percentile(unplaceableLocal, 0.5);
  state.counters["unplaceable_max_us"] = Percentile(unplaceableLocal, 1.0);
  state.counters["limit_across_river"] = limitAcrossRiver / runs;
  state.counters["failed"] = failed / runs;
  state.counters["placements/query"] = placements / runs / 1000.0;
  state.counters["placements_median"] = Percentile(boxesPerQuery, 0.5);
  state.counters["states_median"] = Percentile(iterationsPerQuery, 0.5);
  state.counters["states_p99"] = Percentile(iterationsPerQuery, 0.99);
  state.counters["astar_cells/query"] = cells / runs / 1000.0;
  state.counters["length_ratio_median"] = Percentile(ratios, 0.5);
  state.counters["length_ratio_p90"] = Percentile(ratios, 0.9);
}
BENCHMARK(BM_LocalSearchAgainstAStar)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StreetSearch(benchmark::State& state) {
  Town& t = TheTown();
  ERouteFinder& router = *ERouteFinder::GetInstance();
  EGenericObject* car = FakeRouterWorld::Object(t.car);
  std::vector<double> times;
  int success = 0;
  for (auto _ : state) {
    for (const Pair& p : t.pairs) {
      EPointTarget target(p.to);
      ERouterPath path;
      const auto a = Clock::now();
      router.StartStreetSearch(car, p.from, VisMatrix3x3_cl(), &target, 0, ST_CARSTREET);
      router.Update();
      const int s = router.GetSearchResult(car, path);
      const auto b = Clock::now();
      times.push_back(Micros(a, b));
      success += s == SEARCH_SUCCESS ? 1 : 0;
    }
  }
  state.counters["median_us"] = Percentile(times, 0.5);
  state.counters["p99_us"] = Percentile(times, 0.99);
  state.counters["success"] = static_cast<double>(success) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StreetSearch)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HeliSearchWorstCase(benchmark::State& state) {
  Town& t = TheTown();
  ERouteFinder& router = *ERouteFinder::GetInstance();
  static bool built = false;
  static FakeActor* heli = nullptr;
  if (!built) {
    built = true;
    GameSRand(7);
    for (int i = 0; i < 50; ++i) {
      const float ry = Random01();
      const float rx = Random01();
      const VisVector_cl at(t.town.min + (t.town.max - t.town.min) * rx, t.town.min + (t.town.max - t.town.min) * ry, 0);
      FakeActor* tower = t.world.Add(
          MakeBoxObject(RouterWorld::kActorHouse, at, VisVector_cl(150, 150, 800), 0.0f, BuildingTerrain()));
      router.AddObject(FakeRouterWorld::Object(tower));
    }
    for (int i = 0; i < 11; ++i) {
      FakeActor record = MakeCar(VisVector_cl(t.town.min + 1500.0f * static_cast<float>(i), 0, 1000), 0.0f, false);
      record.vehicleType = 16;
      record.onGround = false;
      FakeActor* h = t.world.Add(record);
      router.AddObject(FakeRouterWorld::Object(h));
      if (i == 10) heli = h;
    }
  }
  std::vector<double> times;
  int success = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < 200; ++i) {
      const Pair& p = t.pairs[i];
      heli->position = VisVector_cl(p.from.x, p.from.y, i % 2 == 0 ? 0.0f : 1000.0f);
      heli->onGround = i % 2 == 0;
      router.UpdateObject(FakeRouterWorld::Object(heli));
      EPointTarget target(p.to * 3.0f - p.from * 2.0f);
      ERouterPath path;
      const auto a = Clock::now();
      router.StartHeliSearch(FakeRouterWorld::Object(heli), heli->position, VisMatrix3x3_cl(), &target, 0, -1.0f);
      router.Update();
      const int s = router.GetSearchResult(FakeRouterWorld::Object(heli), path);
      const auto b = Clock::now();
      times.push_back(Micros(a, b));
      success += s == SEARCH_SUCCESS ? 1 : 0;
    }
  }
  state.counters["worst_us"] = Percentile(times, 1.0);
  state.counters["median_us"] = Percentile(times, 0.5);
  state.counters["success"] = static_cast<double>(success) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeliSearchWorstCase)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
