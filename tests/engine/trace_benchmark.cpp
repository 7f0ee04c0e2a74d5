// Line traces per second against a world of 100,000 triangles and 500 entities (null backend).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "enginetestworld.h"
#include "engine/core/vision.h"
#include "tests/support/files.h"

namespace {

// Holds the world's traced entities and two sets of segments. The constructor needs its order:
// start the engine, load the world from the temporary directory, then switch to the test data for
// the entities' model.
struct TraceScene {
  std::vector<VisBaseEntity_cl*> entities;
  std::vector<std::pair<VisVector_cl, VisVector_cl>> segments, verticals;

  TraceScene() {
    // Set before Vision::Init so that start-up already sees it; the 1 overrides a value from the
    // environment.
    setenv("KV4_VIDEO", "null", 1);
    Vision::Init();
    {
      TempDir dir;
      WriteSoupWorld(dir.File("kv4_trace_benchmark.v3d"), MakeTriangleSoup(100000, 8000, 300, 60, 3));
      Vision::File.SetManager(new VFolderStreamManager(dir.Path().c_str()));
      if (!Vision::LoadWorld("kv4_trace_benchmark")) std::fprintf(stderr, "world not loaded\n");
    }
    Vision::File.SetManager(new VFolderStreamManager(SourcePath("tests/engine/data").c_str()));
    // The fixed seed gives repeated runs of one build the same entities and segments.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-8000, 8000), uz(0, 300), ua(0, 360);
    for (int i = 0; i < 500; ++i) {
      VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(u(rng), u(rng), uz(rng)), nullptr, "box.v3o");
      // A failed creation ends the loop, so there may be fewer than 500; Run reports the number
      // really made.
      if (!e) break;
      e->SetOrientation(ua(rng), 0, 0);
      entities.push_back(e);
    }
    std::uniform_real_distribution<float> len(-1500, 1500);
    // The count must stay 4096, a power of two, because the loops below wrap their index with &
    // 4095.
    for (int i = 0; i < 4096; ++i) {
      VisVector_cl a(u(rng), u(rng), uz(rng));
      segments.push_back({a, a + VisVector_cl(len(rng), len(rng), len(rng) * 0.1f)});
      VisVector_cl g(u(rng), u(rng), 32000);
      verticals.push_back({g, VisVector_cl(g.x, g.y, -32000)});
    }
  }
};

// Built on the first call and then shared. The benchmarks call it before their timed loops, so
// building the scene is not measured.
TraceScene& Scene() {
  static TraceScene s;
  return s;
}

void Run(benchmark::State& state, const std::vector<std::pair<VisVector_cl, VisVector_cl>>& segs, unsigned world,
         unsigned ents) {
  VisTraceLineInfo_t info;
  size_t i = 0;
  long hits = 0;
  for (auto _ : state) {
    const auto& s = segs[i++ & 4095];
    // After segment 4095 the index wraps to 0. TraceLine returns 0 for a hit, so the comparison
    // adds 1 for each hit.
    hits += Vision::CollisionToolkit.TraceLine(s.first, s.second, world, ents, nullptr, nullptr, &info, 0) == 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_ratio"] = state.iterations() ? double(hits) / double(state.iterations()) : 0.0;
  state.counters["triangles"] = Vision::World.GetTriangleCount();
  state.counters["entities"] = double(Scene().entities.size());
}

// A mask of ~0u selects everything and 0 nothing, so this run leaves the entities out.
void BM_TraceWorld(benchmark::State& state) { Run(state, Scene().segments, ~0u, 0); }
void BM_TraceWorldAndEntities(benchmark::State& state) { Run(state, Scene().segments, ~0u, ~0u); }
void BM_GroundHeightTrace(benchmark::State& state) { Run(state, Scene().verticals, ~0u, 0); }

// One frame's worth: every entity moves, then 200 traces (the entity hierarchy is refitted once).
void BM_FrameMoveAllThen200Traces(benchmark::State& state) {
  TraceScene& s = Scene();
  VisTraceLineInfo_t info;
  size_t i = 0;
  float t = 0;
  for (auto _ : state) {
    t += 1.0f;
    for (VisBaseEntity_cl* e : s.entities) e->IncPosition(VisVector_cl(t > 0 ? 0.5f : -0.5f, 0, 0));
    for (int k = 0; k < 200; ++k) {
      const auto& seg = s.segments[i++ & 4095];
      benchmark::DoNotOptimize(Vision::CollisionToolkit.TraceLine(seg.first, seg.second, ~0u, ~0u, nullptr, nullptr, &info, 0));
    }
  }
  // Each iteration counts as 200 items, so the rate is in traces, with the cost of moving the
  // entities spread over them.
  state.SetItemsProcessed(state.iterations() * 200);
}

BENCHMARK(BM_TraceWorld);
BENCHMARK(BM_TraceWorldAndEntities);
BENCHMARK(BM_GroundHeightTrace);
BENCHMARK(BM_FrameMoveAllThen200Traces)->Unit(benchmark::kMicrosecond);

}  // namespace
