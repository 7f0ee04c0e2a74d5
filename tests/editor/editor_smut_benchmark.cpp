// Smut patches beside the same rays traced by the engine's loop over every model triangle, in
// the same run, on a 10,000-triangle model:
// - FireChildView::GenerateSmutPatches with 8 fire children at ray radius 1984, against scanning
//   and projecting the same fire children through the engine trace (counter "same": 1 when both
//   give the same cells, "cells": the patches' vertices); the editor's hidden entities stay out
//   of the engine's trace meanwhile, as they are out of the preview's;
// - one frame's guide scan in the smut mode, against the same scan through the engine trace.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "editor/firechildview.h"
#include "editor/previewentity.h"
#include "editor/smutprojection.h"
#include "editor/smuttracer.h"
#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "tests/editor/editorsession.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"

namespace {

constexpr int kFireChildren = 8;
constexpr float kRadius = 1984.0f;

// The engine's trace: every triangle of every entity's model on the way.
class EngineLoopTracer : public SmutTracer {
 public:
  bool Trace(const VisVector_cl& start, const VisVector_cl& end, bool withWorld, VisVector_cl& point,
             const VisBaseEntity_cl*& entity) override {
    VisTraceLineInfo_t info;
    if (Vision::CollisionToolkit.TraceLine(start, end, withWorld ? ~0u : 0u, ~0u, nullptr, nullptr, &info) != 0)
      return false;
    point = info.touchPoint;
    entity = info.colliderEntity;
    return true;
  }
};

// The editor's hidden entities (the house editor's jump pad waits at the preview origin) are
// no part of the preview: the engine's trace leaves them out while the loop runs, as the
// preview's trace does.
class HiddenEntitiesUntraced {
 public:
  HiddenEntitiesUntraced() {
    for (int i = 0; i < Vision::Game.GetEntityCount(); ++i) {
      VisBaseEntity_cl* e = Vision::Game.GetEntity(i);
      if (e == nullptr || e->GetVisibleBitmask() != 0 || e->GetTraceBitmask() == 0) continue;
      mKept.emplace_back(e, e->GetTraceBitmask());
      e->SetTraceBitmask(0);
    }
  }
  ~HiddenEntitiesUntraced() {
    for (const auto& [e, mask] : mKept) e->SetTraceBitmask(mask);
  }
  HiddenEntitiesUntraced(const HiddenEntitiesUntraced&) = delete;
  HiddenEntitiesUntraced& operator=(const HiddenEntitiesUntraced&) = delete;

 private:
  std::vector<std::pair<VisBaseEntity_cl*, unsigned int>> mKept;
};

struct SmutSetup {
  std::unique_ptr<Prototype> prototype;
  std::unique_ptr<FireChildView> view;
};

SmutSetup& Setup() {
  static SmutSetup setup = [] {
    EditorSession& session = EditorSession::Get("editor_smut_benchmark");
    const std::filesystem::path models = session.ModFile("Models/Smut");
    std::filesystem::create_directories(models);
    std::filesystem::copy_file(std::filesystem::path(KV4_SOURCE_DIR_DEFAULT) / "tests/editor/data/smut/dense.v3o",
                               models / "dense.v3o", std::filesystem::copy_options::overwrite_existing);
    SmutSetup s;
    s.prototype = std::make_unique<Prototype>(0, BLWString(u"Objects"), BLWString(u"dense"),
                                              BLWString(u"mod:Prototypes/Objects/Misc/dense.z4p"));
    s.prototype->mModelName = BLWString(u"mod:Models/Smut/dense.v3o");
    for (int i = 0; i < kFireChildren; ++i) {
      const float x = float(i % 4) * 120.0f - 180.0f, y = float(i / 4) * 200.0f - 100.0f;
      auto* fire = new PrototypeFireChild(BLWString(u"fire"), VisVector_cl(x, y, 0.0f), 20.0f, 60.0f, BLString(""));
      fire->mSootCentre = VisVector_cl(x, y, 300.0f);
      fire->mSootTarget = VisVector_cl(x + float(i) * 10.0f, y, 0.0f);
      fire->mSootRayRadius = kRadius;
      s.prototype->AddFireChild(fire);
    }
    s.view = std::make_unique<FireChildView>(XRect(5.0f, 20.0f, 512.0f, 384.0f), "");
    s.view->SetPrototype(s.prototype.get());
    return s;
  }();
  return setup;
}

// The grids of every fire child through the engine's loop.
std::vector<SmutProjection::Grid> LoopGrids(SmutSetup& s) {
  PreviewScene& scene = s.view->GetScene();
  scene.Place(FireChildView::Origin());
  const HiddenEntitiesUntraced untraced;
  EngineLoopTracer tracer;
  const VisBaseEntity_cl* main = scene.GetMainEntity()->GetEngineEntity();
  std::vector<SmutProjection::Grid> grids;
  for (int i = 0; i < s.prototype->mFireChildren.GetCount(); ++i) {
    const PrototypeFireChild& fire = *s.prototype->mFireChildren[i];
    const SmutProjection::Extent extent = SmutProjection::Scan(fire, FireChildView::Origin(), tracer);
    grids.push_back(SmutProjection::Project(fire, extent, FireChildView::Origin(), tracer, main, false));
  }
  scene.Hide();
  return grids;
}

bool SameAsLoop(SmutSetup& s) {
  const std::vector<SmutProjection::Grid> grids = LoopGrids(s);
  for (int i = 0; i < s.prototype->mFireChildren.GetCount(); ++i) {
    const PrototypeFireChild& fire = *s.prototype->mFireChildren[i];
    if (fire.mSootWidth != grids[size_t(i)].size || fire.mSootData != grids[size_t(i)].cells) return false;
  }
  return true;
}

int Cells(const SmutSetup& s) {
  int cells = 0;
  for (int i = 0; i < s.prototype->mFireChildren.GetCount(); ++i)
    cells += s.prototype->mFireChildren[i]->mSootWidth * s.prototype->mFireChildren[i]->mSootHeight;
  return cells;
}

void GenerateSmutPatches(benchmark::State& state) {
  SmutSetup& s = Setup();
  for (auto _ : state) s.view->GenerateSmutPatches();
  state.counters["same"] = SameAsLoop(s) ? 1.0 : 0.0;
  state.counters["cells"] = Cells(s);
}
BENCHMARK(GenerateSmutPatches)->Unit(benchmark::kMillisecond);

void SmutPatchesThroughTheTriangleLoop(benchmark::State& state) {
  SmutSetup& s = Setup();
  int cells = 0;
  for (auto _ : state) {
    const std::vector<SmutProjection::Grid> grids = LoopGrids(s);
    cells = 0;
    for (const SmutProjection::Grid& grid : grids) cells += grid.size * grid.size;
    benchmark::DoNotOptimize(cells);
  }
  state.counters["cells"] = cells;
}
BENCHMARK(SmutPatchesThroughTheTriangleLoop)->Unit(benchmark::kMillisecond);

void GuideScanOfOneFrame(benchmark::State& state) {
  SmutSetup& s = Setup();
  s.view->SetMode(FireChildView::kSmutPatch);
  s.view->SetFireChild(s.prototype->mFireChildren[0]);
  PreviewScene& scene = s.view->GetScene();
  for (auto _ : state) {
    scene.Place(FireChildView::Origin());
    s.view->ScanSmutExtents();
    scene.Hide();
    VisCore::Get().m_Lines.clear();
  }
  state.counters["extent"] = s.view->GetExtents().empty() ? 0 : s.view->GetExtents()[0].Size();
}
BENCHMARK(GuideScanOfOneFrame)->Unit(benchmark::kMicrosecond);

void GuideScanThroughTheTriangleLoop(benchmark::State& state) {
  SmutSetup& s = Setup();
  PreviewScene& scene = s.view->GetScene();
  scene.Place(FireChildView::Origin());
  const HiddenEntitiesUntraced untraced;
  EngineLoopTracer tracer;
  int extent = 0;
  for (auto _ : state) {
    scene.Place(FireChildView::Origin());
    for (int i = 0; i < s.prototype->mFireChildren.GetCount(); ++i) {
      const SmutProjection::Extent e = SmutProjection::Scan(*s.prototype->mFireChildren[i], FireChildView::Origin(), tracer);
      if (i == 0) extent = e.Size();
    }
    scene.Hide();
  }
  state.counters["extent"] = extent;
}
BENCHMARK(GuideScanThroughTheTriangleLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
