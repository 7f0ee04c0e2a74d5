// A frame's lists of mesh-buffer objects and screen masks on the null backend: the pass as it
// runs (the objects culled in the draw order kept as they come, go and change order, the visible
// masks walked in theirs), beside the pass that copied and sorted every live object and mask
// first, in the same run. 2,000 objects and 400 masks of few orders, as a town's frame holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/vision.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visrenderloop.h"
#include "engine/render/visscreenmask.h"
#include "tests/support/files.h"

namespace {

constexpr int kObjects = 2000, kMasks = 400;

struct Lists {
  bool ok = false;
  std::vector<VisMeshBufferObject_cl*> objects;
  std::vector<VisScreenMask_cl*> masks;
  std::vector<long> ages;

  Lists() {
    VFileSystemManager::Init(SourcePath("tests/engine/data").c_str());
    if (!Vision::Init() || Vision::Video.Init("draw order benchmark", "", nullptr) != VIS_VIDEO_OK ||
        Vision::Video.SetMode(1024, 768, 32, 24, false) != VIS_VIDEO_OK)
      return;
    VisMBVertexDescriptor_t d;
    d.m_iStride = 12;
    auto* buffer = new VisMeshBuffer_cl(d, 3, VIS_MB_TRIANGLELIST);
    buffer->AddRef();
    for (int i = 0; i < kObjects; ++i) {
      auto* o = new VisMeshBufferObject_cl(buffer);
      o->AddRef();
      o->SetOrder((i * 7) % 5, (i * 3) % 4);
      objects.push_back(o);
    }
    for (int i = 0; i < kMasks; ++i) {
      auto* m = new VisScreenMask_cl();
      m->SetOrder(((i * 11) % 6) * 10);
      if (i % 3 == 0) m->SetVisibleBitmask(0);
      masks.push_back(m);
    }
    ok = true;
  }
};

Lists& TheLists() {
  static Lists lists;
  return lists;
}

void BM_DrawOrderKept(benchmark::State& state) {
  Lists& l = TheLists();
  if (!l.ok) state.SkipWithError("engine set-up failed");
  VisMeshBufferObjectCollection_cl visible(0, 64);
  for (auto _ : state) {
    Vision::RenderLoopHelper.GetVisibleMeshBufferObjects(visible);
    int drawn = 0;
    for (VisScreenMask_cl* m : VisScreenMask_cl::GetDrawOrder()) drawn += m->IsVisible() ? 1 : 0;
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["objects"] = visible.GetNumEntries();
}
BENCHMARK(BM_DrawOrderKept)->Unit(benchmark::kMicrosecond);

// The same lists copied and sorted by order, sub-order and age before they are walked.
void BM_DrawOrderSortedEachFrame(benchmark::State& state) {
  Lists& l = TheLists();
  if (!l.ok) state.SkipWithError("engine set-up failed");
  VisMeshBufferObjectCollection_cl visible(0, 64);
  std::vector<VisMeshBufferObject_cl*> objects;
  std::vector<VisScreenMask_cl*> masks;
  for (auto _ : state) {
    objects = VisMeshBufferObject_cl::GetDrawOrder();
    std::reverse(objects.begin(), objects.end());  // not already in order, as the live list was not
    std::sort(objects.begin(), objects.end(), [&](const VisMeshBufferObject_cl* a, const VisMeshBufferObject_cl* b) {
      if (a->GetOrder() != b->GetOrder()) return a->GetOrder() < b->GetOrder();
      if (a->GetSubOrder() != b->GetSubOrder()) return a->GetSubOrder() < b->GetSubOrder();
      return a < b;
    });
    visible.Clear();
    for (VisMeshBufferObject_cl* o : objects)
      if (o->GetVisibleBitmask() != 0) visible.AppendEntry(o);
    masks = VisScreenMask_cl::GetLiveMasks();
    std::sort(masks.begin(), masks.end(), [](const VisScreenMask_cl* a, const VisScreenMask_cl* b) {
      if (a->GetOrder() != b->GetOrder()) return a->GetOrder() > b->GetOrder();
      return a->m_iSerial < b->m_iSerial;
    });
    int drawn = 0;
    for (VisScreenMask_cl* m : masks) drawn += m->IsVisible() ? 1 : 0;
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["objects"] = visible.GetNumEntries();
}
BENCHMARK(BM_DrawOrderSortedEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
