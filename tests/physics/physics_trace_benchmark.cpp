// Line traces as the game runs them (the world's trace with its grid walk, trace filter and
// checks) against a world mesh of 49,928 triangles with its tree, beside a loop over every
// triangle finding the nearest hit of the same segments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "physics/phcollisionmesh.h"
#include "physics/phcontrol.h"
#include "physics/phprimitives.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "tests/physics/meshfixture.h"

namespace {

constexpr int kCells = 158;
constexpr float kSize = 2000.0f;

float Height(float x, float y) { return 20.0f + 15.0f * std::sin(x / 120.0f) * std::cos(y / 140.0f); }

// The terrain's triangles as a mesh of arrays.
std::vector<MeshTriangle> Terrain() {
  HeightfieldTerrain source(kCells, kCells, kSize / kCells, Height);
  std::vector<MeshTriangle> triangles(static_cast<size_t>(source.GetTriangleCount()));
  for (size_t t = 0; t < triangles.size(); ++t) source.Corners(static_cast<int>(t), triangles[t].corners);
  return triangles;
}

// Segments: half straight down from above (ground heights), half slanting lines of sight.
std::vector<std::pair<VisVector_cl, VisVector_cl>> Segments() {
  std::vector<std::pair<VisVector_cl, VisVector_cl>> out;
  unsigned x = 12345;
  auto next = [&x]() {
    x = x * 214013u + 2531011u;
    return static_cast<float>((x >> 16) & 0x7fff) / 32767.0f;
  };
  for (int i = 0; i < 512; ++i) {
    const VisVector_cl a(50 + 1900 * next(), 50 + 1900 * next(), 100);
    if (i % 2 == 0) {
      out.emplace_back(a, VisVector_cl(a.x, a.y, -50));
    } else {
      const VisVector_cl b(50 + 1900 * next(), 50 + 1900 * next(), 0);
      out.emplace_back(VisVector_cl(a.x, a.y, 45), b);
    }
  }
  return out;
}

void BM_TraceLineWithTree(benchmark::State& state) {
  InitPhysics();
  PHWorld* world = PHControl::GetInstance()->GetWorld();
  const float bounds[6] = {0, 0, -100, kSize, kSize, 1000};
  world->SetBounds(false, bounds);
  world->SetWorldCollisionMesh(MakeMesh(Terrain(), false), true);
  const auto segments = Segments();
  size_t i = 0;
  long hits = 0;
  for (auto _ : state) {
    PHTraceResult result;
    const auto& s = segments[i++ % segments.size()];
    hits += world->TraceLine(s.first, s.second, false, result) ? 1 : 0;
    benchmark::DoNotOptimize(result.hitPoint);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  world->Clear();
}
BENCHMARK(BM_TraceLineWithTree)->Unit(benchmark::kMicrosecond);

void BM_TraceLoopOverAllTriangles(benchmark::State& state) {
  const auto triangles = Terrain();
  const auto segments = Segments();
  size_t i = 0;
  long hits = 0;
  for (auto _ : state) {
    const auto& s = segments[i++ % segments.size()];
    float best = 1e38f;
    for (const MeshTriangle& t : triangles) {
      const VisVector_cl a(t.corners[0], t.corners[1], t.corners[2]), b(t.corners[3], t.corners[4], t.corners[5]),
          c(t.corners[6], t.corners[7], t.corners[8]);
      VisVector_cl n, hit;
      if (!TriangleNormal(a, b, c, n) || !(n.Dot(s.second - s.first) < 0.0f)) continue;
      if (IntersectSegmentTriangle(s.first, s.second, a, b, c, n, hit) != 1) continue;
      best = std::fmin(best, (hit - s.first).GetLengthSqr());
    }
    hits += best < 1e38f ? 1 : 0;
    benchmark::DoNotOptimize(best);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TraceLoopOverAllTriangles)->Unit(benchmark::kMicrosecond);

}  // namespace
