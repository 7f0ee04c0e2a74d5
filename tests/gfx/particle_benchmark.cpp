// The particle system's frame: N effects of three layers of 50 live particles each, updated and
// their meshes built, against a bare loop that moves the same number of particles and writes
// their vertices. The game's path is ParticleManager::Update with every check it makes; the
// allocations counter counts heap allocations per frame (it must stay 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "tests/gfx/gfxbenchenv.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// The counting allocator hands out malloc's memory, so free is the matching release (GCC cannot
// see that through the replaced operators).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const char* const kEffect =
    "<effect version=\"0.1\">"
    "<layer><birthrate value=\"1000\"/><maxparticles count=\"50\"/><lifetime time=\"1000\" variation=\"0\"/>"
    "<speed start=\"20\" end=\"10\"/><gravity x=\"0\" y=\"0\" z=\"-5\"/><Type Type=\"1\"/></layer>"
    "<layer><birthrate value=\"1000\"/><maxparticles count=\"50\"/><lifetime time=\"1000\" variation=\"0\"/>"
    "<speed start=\"10\" end=\"5\"/><Type Type=\"1\"/><blending mode=\"1\"/></layer>"
    "<layer><birthrate value=\"1000\"/><maxparticles count=\"50\"/><lifetime time=\"1000\" variation=\"0\"/>"
    "<size start=\"20\" end=\"40\"/><Type Type=\"1\"/></layer>"
    "</effect>";

GfxBenchEnvironment& Environment() {
  GfxBenchEnvironment& env = GfxBench();
  static bool written = [] {
    WriteFile(GfxBench().dir.File("save/bench.xml"), kEffect);
    ParticleManager::GetInstance()->SetBaseDirectory("save:");
    ParticleManager::GetInstance()->SetFrameStepOverride(0.02f);
    return true;
  }();
  (void)written;
  return env;
}

void BM_ParticleManagerUpdate(benchmark::State& state) {
  GfxBenchEnvironment& env = Environment();
  if (!env.ok) {
    state.SkipWithError("graphics set-up failed");
    return;
  }
  ParticleManager* particles = ParticleManager::GetInstance();
  particles->Clear();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    ParticleEffect* e = particles->CreateEffect("bench");
    e->SetPosition(VisVector_cl(static_cast<float>(i % 30) * 100.0f, static_cast<float>(i / 30) * 100.0f, 0));
    e->Start();
  }
  for (int i = 0; i < 5; ++i) particles->Update();  // every slot alive
  const long before = gAllocations.load();
  for (auto _ : state) particles->Update();
  const long allocations = gAllocations.load() - before;
  const long live = static_cast<long>(n) * 150L;
  state.counters["particles"] = static_cast<double>(live);
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * live);
  particles->Clear();
}
BENCHMARK(BM_ParticleManagerUpdate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same number of particles moved by gravity and speed and written as four vertices of 24
// bytes, in plain arrays.
void BM_BareParticleLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0)) * 150;
  struct P {
    float pos[3], dir[3], age, size;
    unsigned char colour[4];
  };
  std::vector<P> ps(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) ps[static_cast<size_t>(i)] = {{float(i), 0, 0}, {0, 0, 1}, 0, 10, {255, 255, 255, 255}};
  std::vector<float> vertices(static_cast<size_t>(count) * 4 * 6);
  const float dt = 0.02f, g = -5.0f;
  for (auto _ : state) {
    float* v = vertices.data();
    for (P& p : ps) {
      p.age += dt;
      const float speed = 20.0f - 10.0f * (p.age / 1000.0f);
      for (int k = 0; k < 3; ++k) p.pos[k] += p.dir[k] * speed * dt;
      p.pos[2] += g * dt * dt;
      p.dir[2] += g * dt / speed;
      const float h = p.size * 0.5f;
      const float corners[4][2] = {{h, -h}, {h, h}, {-h, h}, {-h, -h}};
      for (int k = 0; k < 4; ++k) {
        v[0] = p.pos[0], v[1] = p.pos[1] + corners[k][1], v[2] = p.pos[2] + corners[k][0];
        v[3] = float(k & 1), v[4] = float(k >> 1);
        std::memcpy(&v[5], p.colour, 4);
        v += 6;
      }
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
  }
  state.counters["particles"] = static_cast<double>(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareParticleLoop)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
