// The route finder's grid queries on the generated town (more than 2,000
// shapes): the collision test as the game calls it (through the route finder,
// a registered car at random placements) beside a scan of every shape with
// the same filters, the box overlap test, the speed factor, and the street
// graphs' rebuild. Each query benchmark reports its allocations per call.
#include <benchmark/benchmark.h>

#include <vector>

#include "baselib/core/gamerandom.h"
#include "router/ecollisionbox.h"
#include "router/eroutefinder.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "tests/router/support/allocationcounter.h"
#include "tests/router/support/brutescan.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"

namespace {

struct Placement {
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
};

// Shared by all benchmarks, so the collision tests run over the same placements and their times
// can be compared. The boxes belong to the route finder; the pointers here hold only while those
// shapes stay registered.
struct Town {
  FakeRouterWorld world;
  FakeTown town;
  FakeActor* car = nullptr;
  std::vector<Placement> placements;
  std::vector<ECollisionBox*> boxes;

  Town() {
    SetRouterWorld(&world);
    town = BuildFakeTown(world, FakeTownOptions());
    RegisterFakeTown(world, *ERouteFinder::GetInstance());
    car = town.cars[0];
    // Seeded after the town is built, so the placements do not depend on how many random numbers
    // the building drew.
    GameSRand(5);
    for (int i = 0; i < 1024; ++i) {
      Placement p;
      // Two statements fix which draw goes to which axis; as arguments of one call their order
      // would be unspecified. A draw of 0 gives the town's min, one of 32767 its max.
      const float ry = GameRand() / 32767.0f;
      const float rx = GameRand() / 32767.0f;
      p.position = VisVector_cl(town.min + (town.max - town.min) * rx, town.min + (town.max - town.min) * ry, 0.0f);
      // A draw of 32767 gives about 6.2832 radians, a full turn. The matrix below turns about z
      // only, so the car stays level.
      const float a = GameRand() * 0.00019175345f;
      p.rotation = VisMatrix3x3_cl(std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1);
      placements.push_back(p);
    }
    // The map is filled by the registration above and has to be walked after it. Shapes that are
    // not boxes are left out.
    auto& shapes = ERouteFinder::GetInstance()->GetEnvironment().GetShapeMap();
    for (auto* node = shapes.First(); node != nullptr; node = shapes.Next(node))
      for (int i = 0; i < node->value.shapes.GetCount(); ++i)
        if (ECollisionBox* box = node->value.shapes[i]->AsBox()) boxes.push_back(box);
  }
};

// The first call builds the town and sets the router's world. Each benchmark calls this before its
// timed loop, so the building is not measured.
Town& TheTown() {
  static Town town;
  return town;
}

// Gives the mean over the run: 3,000 allocations in 1,000 iterations report 3. The count before
// must be taken right ahead of the loop, and this call must follow it.
void ReportAllocations(benchmark::State& state, int64_t before) {
  state.counters["allocations/query"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_HasCollision(benchmark::State& state) {
  Town& t = TheTown();
  ERouteFinder& router = *ERouteFinder::GetInstance();
  EGenericObject* car = FakeRouterWorld::Object(t.car);
  size_t i = 0;
  int hits = 0;
  // One query ahead of the count, so that allocations made only by the first call are not
  // reported.
  router.HasCollision(car, t.placements[0].position, t.placements[0].rotation, RCF_IGNORE_MOVING, 0.0f);
  const int64_t before = AllocationCount();
  for (auto _ : state) {
    // The mask wraps the index (1023 is followed by 0) and relies on there being exactly 1024
    // placements, a power of two.
    const Placement& p = t.placements[i++ & 1023];
    hits += router.HasCollision(car, p.position, p.rotation, RCF_IGNORE_MOVING, 0.0f) ? 1 : 0;
  }
  ReportAllocations(state, before);
  // Counts the boxes only, not the areas or other shapes in the map.
  state.counters["shapes"] = static_cast<double>(t.boxes.size());
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_HasCollision);

// The grid's own test of the placed box, like the scan below.
void BM_GridHasCollision(benchmark::State& state) {
  Town& t = TheTown();
  ERouterGrid& grid = ERouteFinder::GetInstance()->GetEnvironment().GetGrid();
  EGenericObject* car = FakeRouterWorld::Object(t.car);
  // A copy, so that moving the probe leaves the car's registered box where it is.
  ECollisionBox probe(*ERouteFinder::GetInstance()->GetCollisionBox(car)->AsBox());
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const Placement& p = t.placements[i++ & 1023];
    // Placing the probe is timed here and in the scan below alike, so the difference between the
    // two comes from the search.
    probe.SetPlacement(p.position, p.rotation, true);
    hits += grid.HasCollision(car, &probe, RCF_IGNORE_MOVING, false, 0) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_GridHasCollision);

// The same placements and filters, every shape scanned.
void BM_HasCollisionBruteForce(benchmark::State& state) {
  Town& t = TheTown();
  ERouterEnvironment& environment = ERouteFinder::GetInstance()->GetEnvironment();
  EGenericObject* car = FakeRouterWorld::Object(t.car);
  ECollisionBox probe(*ERouteFinder::GetInstance()->GetCollisionBox(car)->AsBox());
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const Placement& p = t.placements[i++ & 1023];
    probe.SetPlacement(p.position, p.rotation, true);
    hits += BruteHasCollision(environment, car, &probe, RCF_IGNORE_MOVING, false, 0) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_HasCollisionBruteForce);

void BM_FindCollisions(benchmark::State& state) {
  Town& t = TheTown();
  ERouteFinder& router = *ERouteFinder::GetInstance();
  EGenericObject* car = FakeRouterWorld::Object(t.car);
  RouterShapeSet found;
  size_t i = 0;
  // Every placement is visited once, so the timed loop meets no result larger than those the set
  // has already held.
  for (int k = 0; k < 1024; ++k) {  // grows the set once
    found.Clear();
    router.FindCollisions(car, t.placements[k].position, t.placements[k].rotation, found, 0, 0.0f);
  }
  const int64_t before = AllocationCount();
  for (auto _ : state) {
    const Placement& p = t.placements[i++ & 1023];
    found.Clear();
    // Passes no flags, unlike the collision tests above with RCF_IGNORE_MOVING, so the times are
    // not for the same filter.
    router.FindCollisions(car, p.position, p.rotation, found, 0, 0.0f);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FindCollisions);

void BM_GetSpeedFactor(benchmark::State& state) {
  Town& t = TheTown();
  ERouteFinder& router = *ERouteFinder::GetInstance();
  EGenericObject* car = FakeRouterWorld::Object(t.car);
  size_t i = 0;
  float sum = 0.0f;
  const int64_t before = AllocationCount();
  for (auto _ : state) sum += router.GetSpeedFactor(car, t.placements[i++ & 1023].position);
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetSpeedFactor);

void BM_CollisionBoxIntersects(benchmark::State& state) {
  Town& t = TheTown();
  const size_t n = t.boxes.size();
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    // Steps of 7 and 13 vary the pairs: 0 and 1, then 7 and 14, then 14 and 27, each modulo n. The
    // town must hold at least one box, or the modulo divides by zero. Both picks are the same box
    // when 6 * i + 1 is a multiple of n.
    ECollisionBox* a = t.boxes[(i * 7) % n];
    ECollisionBox* b = t.boxes[(i * 13 + 1) % n];
    hits += a->Intersects(*b) ? 1 : 0;
    ++i;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_CollisionBoxIntersects);

// Both street graphs of the town from its streets.
void BM_StreetRebuild(benchmark::State& state) {
  Town& t = TheTown();
  ERouteFinder& router = *ERouteFinder::GetInstance();
  for (auto _ : state) router.ResetStreets();
  state.counters["streets"] = static_cast<double>(t.world.GetStreets().size());
  // Read after the last rebuild, and from the car street graph alone, though the time covers both
  // graphs.
  state.counters["nodes"] = static_cast<double>(router.GetEnvironment().GetStreetGraph(ST_CARSTREET).GetNodeCount());
}
BENCHMARK(BM_StreetRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
