// The editor's preview paths beside their plain counterparts in the same run:
// - the vertex snap of a 5,000-vertex part against a 50,000-vertex house through the grid,
//   against the loop over every pair (counter "same": 1 when both give the same offset);
// - the preview cache's frame with 40 thumbnails asking, against rendering the same first five
//   scenes through bare render contexts (counter "renders": the cache's renders per frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "editor/previewcache.h"
#include "editor/previewscene.h"
#include "editor/vertexsnap.h"
#include "engine/math/vismath.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/vistexturemanager.h"
#include "engine/scene/viscontextcamera.h"
#include "tests/editor/editorsession.h"
#include "engine/core/vision.h"
#include "engine/render/visrenderer.h"
#include "world/prototype.h"

// Allocations of the whole program (tests/editor/allocationcounter.cpp).
extern std::atomic<long> gAllocations;

namespace {

// Times the vertex snap through the grid against the loop over every pair, and a frame of the
// preview cache against five render contexts driven by hand. Both sides of each pair share their
// input through Sets or Thumbnails, which build it once on first use, before the timed loop. The
// snap runs report whether they match the exhaustive result, and the preview runs report
// allocations per frame from the program-wide counter.
constexpr int kPart = 5000, kHouse = 50000, kThumbnails = 40;

// Seeded points: the game generator's steps, one draw per statement.
struct Points {
  uint32_t state;
  // The state wraps at 32 bits and the result is its bits 16 to 30, a whole number from 0 to
  // 32767. From the seed 4711 the first state is 1010746254 and the first draw 15422, which the
  // house's scale turns into an x of about 470.6.
  float Next() {
    state = state * 214013u + 2531011u;
    return float((state >> 16) & 0x7fff);
  }
  std::vector<VisVector_cl> Make(int count, float scale, const VisVector_cl& offset) {
    std::vector<VisVector_cl> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
      // Declarators are evaluated from left to right, while the order of constructor arguments is
      // open. Drawing inside the call could swap the coordinates from one compiler to another.
      const float x = Next() * scale, y = Next() * scale, z = Next() * scale;
      out.emplace_back(x + offset.x, y + offset.y, z + offset.z);
    }
    return out;
  }
};

struct SnapSets {
  std::vector<VisVector_cl> part, house;
  VisVector_cl expected;
};

const SnapSets& Sets() {
  static const SnapSets sets = [] {
    SnapSets s;
    Points points{4711};
    // A part of 100 units standing in a house of 1,000 units.
    s.house = points.Make(kHouse, 1000.0f / 32768.0f, VisVector_cl(0.0f, 0.0f, 0.0f));
    // Continues the same random sequence, so the house has to be made first to keep the points.
    // Each coordinate runs from 450 to just under 550, in the middle of the house.
    s.part = points.Make(kPart, 100.0f / 32768.0f, VisVector_cl(450.0f, 450.0f, 450.0f));
    // Goes over 5,000 times 50,000, or 250 million, pairs once; both snap runs compare against
    // this result.
    s.expected = VertexSnap::NearestExhaustive(s.part, s.house);
    return s;
  }();
  return sets;
}

void SnapThroughTheGrid(benchmark::State& state) {
  const SnapSets& sets = Sets();
  VisVector_cl result;
  for (auto _ : state) {
    result = VertexSnap::Nearest(sets.part, sets.house);
    benchmark::DoNotOptimize(result);
  }
  // An exact comparison of the last result: a different pair with a nearly equal offset counts as
  // not the same.
  state.counters["same"] = result == sets.expected ? 1.0 : 0.0;
}
BENCHMARK(SnapThroughTheGrid)->Unit(benchmark::kMillisecond);

void SnapOverEveryPair(benchmark::State& state) {
  const SnapSets& sets = Sets();
  VisVector_cl result;
  for (auto _ : state) {
    result = VertexSnap::NearestExhaustive(sets.part, sets.house);
    benchmark::DoNotOptimize(result);
  }
  state.counters["same"] = result == sets.expected ? 1.0 : 0.0;
}
// The number of rounds is fixed because each one covers all 250 million pairs.
BENCHMARK(SnapOverEveryPair)->Unit(benchmark::kMillisecond)->Iterations(3);

std::vector<std::unique_ptr<Prototype>>& Thumbnails() {
  static std::vector<std::unique_ptr<Prototype>> prototypes = [] {
    // The session has to be up before the prototype manager is asked for the box.
    EditorSession::Get("editor_preview_benchmark");
    Prototype* box = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/box.z4p"));
    std::vector<std::unique_ptr<Prototype>> out;
    for (int i = 0; i < kThumbnails; ++i) {
      // Each prototype gets its own file name, such as thumb07.z4p, though all of them show the
      // box's model.
      const BLString file = BLString::Printf("mod:Prototypes/Bench/thumb%02d.z4p", i);
      auto prototype = std::make_unique<Prototype>(0, BLWString(u"Bench"), BLWString(u"thumb"), file.ToWide());
      if (box != nullptr) prototype->mModelName = box->mModelName;
      out.push_back(std::move(prototype));
    }
    return out;
  }();
  return prototypes;
}

void PreviewCacheFrameOf40Thumbnails(benchmark::State& state) {
  auto& prototypes = Thumbnails();
  PreviewCache cache;
  std::vector<PreviewCacheEntry*> entries;
  for (auto& prototype : prototypes) entries.push_back(cache.Acquire(prototype.get()));
  // Every preview built once before the frames are timed.
  for (int warm = 0; warm < kThumbnails / PreviewCache::kSlotCount + 1; ++warm) {
    for (PreviewCacheEntry* entry : entries) cache.Request(entry);
    cache.Render();
  }
  int renders = 0;
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    // Only the requests and the render lie between the two readings, but allocations of other
    // threads in that time count too.
    const long before = gAllocations.load();
    for (PreviewCacheEntry* entry : entries) cache.Request(entry);
    cache.Render();
    allocations += gAllocations.load() - before;
    ++frames;
    // Overwritten each time, so the counter shows the last frame and not an average.
    renders = cache.GetLastRenderCount();
  }
  // Each Acquire is paired with a Release while the cache still exists.
  for (PreviewCacheEntry* entry : entries) cache.Release(entry);
  state.counters["renders"] = renders;
  state.counters["allocs/frame"] = frames > 0 ? double(allocations) / double(frames) : 0.0;
}
BENCHMARK(PreviewCacheFrameOf40Thumbnails)->Unit(benchmark::kMicrosecond);

void FiveBareRenderContexts(benchmark::State& state) {
  auto& prototypes = Thumbnails();
  PreviewScene scenes[PreviewCache::kSlotCount];
  VisContextCamera_cl* cameras[PreviewCache::kSlotCount];
  VisRenderContext_cl* contexts[PreviewCache::kSlotCount];
  for (int i = 0; i < PreviewCache::kSlotCount; ++i) {
    scenes[i].Build(prototypes[size_t(i)].get(), false);
    VisPBufferConfig_t config;
    config.m_iWidth = config.m_iHeight = PreviewCache::kSlotSize;
    cameras[i] = new VisContextCamera_cl();
    cameras[i]->AddRef();
    contexts[i] = new VisRenderContext_cl(cameras[i], 0.0f, 0.0f, config.m_iWidth, config.m_iHeight, 0.0f, 0.0f, 0);
    contexts[i]->AddRef();
    contexts[i]->SetRenderTarget(0, Vision::TextureManager.CreatePBuffer("bench", config, nullptr));
  }
  // The camera stands 700 units to the side and 700 up, so it looks down at 45 degrees.
  const VisVector_cl target(50000.0f, 30000.0f, 0.0f), camera(50700.0f, 30000.0f, 700.0f);
  float fx = 0.0f, fy = 0.0f;
  Vision::Renderer.GetFinalFOV(fx, fy);
  // The targets are square, so the horizontal angle is used for both directions.
  for (VisRenderContext_cl* context : contexts) context->SetFOV(fx, fx);
  auto frame = [&] {
    for (int i = 0; i < PreviewCache::kSlotCount; ++i) {
      // All scenes are placed at the same spot, so each is hidden again before the next one is
      // drawn; otherwise they would appear in each other's pictures.
      scenes[i].PlaceForView(target, VisMath_cl::MatrixLookAt(camera, target));
      cameras[i]->SetPosition(camera);
      cameras[i]->SetRotation(VisMath_cl::MatrixLookAt(camera, target));
      contexts[i]->RenderScene();
      scenes[i].Hide();
    }
  };
  // One frame runs untimed, so work done only on first use stays out of the figures.
  frame();
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = gAllocations.load();
    frame();
    allocations += gAllocations.load() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = frames > 0 ? double(allocations) / double(frames) : 0.0;
  for (int i = 0; i < PreviewCache::kSlotCount; ++i) {
    // Matches the AddRef calls above, with each context let go before the camera it was built on.
    contexts[i]->Release();
    cameras[i]->Release();
  }
}
BENCHMARK(FiveBareRenderContexts)->Unit(benchmark::kMicrosecond);

}  // namespace
