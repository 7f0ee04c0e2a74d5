// The scene grid's area query against brute-force scans of the same actors
// (the box of each tested against the square), over 10,000 actors spread on
// the whole map, at a radius of 1,000 units: the scan of the actors as the
// scene's registry holds them (a map by id), and the tightest scan there is
// (a plain array). All collect into a list that is emptied first, as the
// grid's result list is. Beside them, the refiling of a walker in a crowd: 200 persons in four
// cells, one refiled a cell on and back per pass, as moves across cells do.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "baselib/containers/maptree.h"
#include "world/eactor.h"
#include "world/scenegrid.h"

namespace {

constexpr int kActors = 10000;
constexpr float kRadius = 1000.0f;

struct World {
  World() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-16000.0f, 16000.0f), size(20.0f, 600.0f);
    const int types[] = {ACTOR_PERSON, ACTOR_VEHICLE, ACTOR_HOUSE, ACTOR_TRIGGER};
    for (int i = 0; i < kActors; ++i) {
      auto actor = std::make_unique<EActor>(types[i % 4]);
      const float x = place(random), y = place(random);
      actor->ResetBox();
      actor->ExtendBox(x, y, 0.0f);
      actor->ExtendBox(x + size(random), y + size(random), 100.0f);
      grid.AddActor(actor.get());
      registry.Insert(i + 1, actor.get());
      actors.push_back(std::move(actor));
    }
    std::uniform_real_distribution<float> query(-15000.0f, 15000.0f);
    for (int i = 0; i < 256; ++i) points.push_back({query(random), query(random)});
  }
  SceneGrid grid;
  std::vector<std::unique_ptr<EActor>> actors;
  maptree<int32_t, EActor*> registry;
  std::vector<std::pair<float, float>> points;
};

World& TheWorld() {
  static World world;
  return world;
}

void GridQuery(benchmark::State& state) {
  World& world = TheWorld();
  size_t i = 0;
  int found = 0;
  for (auto _ : state) {
    const auto& [x, y] = world.points[i++ & 255];
    world.grid.GetActorsInArea(x, y, 0.0f, kRadius, ACTOR_PERSON | ACTOR_VEHICLE);
    found += world.grid.GetResultCount();
  }
  benchmark::DoNotOptimize(found);
  state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(GridQuery);

void BruteForceScan(benchmark::State& state) {
  World& world = TheWorld();
  std::vector<EActor*> results;
  results.reserve(512);
  size_t i = 0;
  int found = 0;
  for (auto _ : state) {
    const auto& [x, y] = world.points[i++ & 255];
    results.clear();
    for (const auto& actor : world.actors) {
      if ((actor->mType & (ACTOR_PERSON | ACTOR_VEHICLE)) == 0) continue;
      if (actor->mBox.m_vMin.x <= x + kRadius && actor->mBox.m_vMax.x >= x - kRadius &&
          actor->mBox.m_vMin.y <= y + kRadius && actor->mBox.m_vMax.y >= y - kRadius)
        results.push_back(actor.get());
    }
    found += int(results.size());
  }
  benchmark::DoNotOptimize(found);
  state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BruteForceScan);

void RegistryScan(benchmark::State& state) {
  World& world = TheWorld();
  std::vector<EActor*> results;
  results.reserve(512);
  size_t i = 0;
  int found = 0;
  for (auto _ : state) {
    const auto& [x, y] = world.points[i++ & 255];
    results.clear();
    for (auto* n = world.registry.First(); n != nullptr; n = world.registry.Next(n)) {
      const EActor* actor = n->value;
      if ((actor->mType & (ACTOR_PERSON | ACTOR_VEHICLE)) == 0) continue;
      if (actor->mBox.m_vMin.x <= x + kRadius && actor->mBox.m_vMax.x >= x - kRadius &&
          actor->mBox.m_vMin.y <= y + kRadius && actor->mBox.m_vMax.y >= y - kRadius)
        results.push_back(n->value);
    }
    found += int(results.size());
  }
  benchmark::DoNotOptimize(found);
  state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(RegistryScan);

struct Crowd {
  Crowd() {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(0.0f, 250.0f);
    for (int i = 0; i < 200; ++i) {
      auto actor = std::make_unique<EActor>(ACTOR_PERSON);
      actor->mID = 100 + i;
      const float x = place(random), y = place(random);
      actor->ResetBox();
      actor->ExtendBox(x, y, 0.0f);
      actor->ExtendBox(x + 40.0f, y + 40.0f, 180.0f);
      grid.AddActor(actor.get());
      actors.push_back(std::move(actor));
    }
  }
  SceneGrid grid;
  std::vector<std::unique_ptr<EActor>> actors;
};

void GridRefileInACrowd(benchmark::State& state) {
  static Crowd crowd;
  size_t i = 0;
  for (auto _ : state) {
    EActor* actor = crowd.actors[i++ % crowd.actors.size()].get();
    for (const float step : {128.0f, -128.0f}) {
      crowd.grid.RemoveActor(actor, true);
      actor->mBox.m_vMin.x += step;
      actor->mBox.m_vMax.x += step;
      crowd.grid.AddActor(actor);
    }
  }
  state.counters["cell"] = float(crowd.grid.GetCell(SceneGrid::Index(100.0f), SceneGrid::Index(100.0f)).GetCount());
}
BENCHMARK(GridRefileInACrowd);

}  // namespace
