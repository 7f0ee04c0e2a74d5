// The terrain tool's paths beside their plain counterparts in the same run, on the 513 x 513
// heightmap of the default map:
// - PaintDab of a raise at sizes 16, 128 and 512 (with its undo command and region update),
//   against a plain loop applying the same bilinear weights to a copy of the samples;
// - undoing a stroke of 50 dabs (one united refresh of the engine's terrain at the end), against
//   one refresh of the stroke's bounding rectangle;
// - the rectangle refresh of a 64 x 64 dab, against handing the engine the whole map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "editor/terraindialog.h"
#include "editor/terraintool.h"
#include "editor/undodialog.h"
#include "tests/editor/editorsession.h"

namespace {

EditorSession& Session() {
  static EditorSession& session = [&]() -> EditorSession& {
    EditorSession& s = EditorSession::Get("editor_terrain_benchmark");
    gScene->ApplyHeightMap();
    return s;
  }();
  return session;
}

TerrainTool* Tool() { return gEditor != nullptr ? gEditor->GetTerrainTool() : nullptr; }

void Prepare(TerrainTool& tool, int size) {
  TerrainDialog& dialog = tool.GetTerrainDialog();
  dialog.SetMode(TerrainDialog::kRaise);
  dialog.SetBrush(BLString("mod:/Textures/Brushes/radial64.tga"));
  dialog.SetStrength(1);
  dialog.SetSize(size);
}

constexpr int kDabsBetweenClears = 256;

void PaintDabOn513(benchmark::State& state) {
  Session();
  TerrainTool* tool = Tool();
  if (tool == nullptr) return state.SkipWithError("no terrain tool");
  const int size = int(state.range(0));
  Prepare(*tool, size);
  // The history is emptied now and then outside the timing, not after every dab: stopping and
  // starting the clocks costs more than a small dab.
  int sinceCleared = 0;
  for (auto _ : state) {
    tool->PaintDab(256, 256);
    if (++sinceCleared < kDabsBetweenClears) continue;
    sinceCleared = 0;
    state.PauseTiming();
    gEditor->GetUndoHistory().ClearHistory();
    state.ResumeTiming();
  }
  gEditor->GetUndoHistory().ClearHistory();
}
BENCHMARK(PaintDabOn513)->Arg(16)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

// The same dab's arithmetic in a plain loop over a copy of the samples.
void PlainWeightsLoopOn513(benchmark::State& state) {
  Session();
  TerrainTool* tool = Tool();
  if (tool == nullptr) return state.SkipWithError("no terrain tool");
  const int n = int(state.range(0));
  Prepare(*tool, n);
  const TerrainBrush& brush = *tool->GetTerrainDialog().GetBrush();
  std::vector<uint16_t> map = gScene->mColorMap;
  const int W = gScene->mColorMapWidth, H = gScene->mColorMapHeight;
  const int left = std::max(256 - n / 2, 0), top = left;
  const int right = std::min(256 + n / 2, W - 1), bottom = std::min(256 + n / 2, H - 1);
  const float xs = float(brush.width) / float(n + 1), ys = float(brush.height) / float(n + 1);
  for (auto _ : state) {
    for (int r = 0, j = top; j < bottom; ++r, ++j)
      for (int c = 0, i = left; i < right; ++c, ++i) {
        const float u = float(c) * xs, v = float(r) * ys;
        const int i0 = std::min(int(u), brush.width - 1), j0 = std::min(int(v), brush.height - 1);
        const int i1 = std::min(i0 + 1, brush.width - 1), j1 = std::min(j0 + 1, brush.height - 1);
        const float fu = u - float(i0), fv = v - float(j0);
        const float w = (1.0f - fv) * (brush.Weight(i1, j0) * fu + brush.Weight(i0, j0) * (1.0f - fu)) +
                        fv * (brush.Weight(i1, j1) * fu + brush.Weight(i0, j1) * (1.0f - fu));
        uint16_t& sample = map[size_t(j) * size_t(W) + size_t(i)];
        sample = uint16_t(std::min(int(sample) + int(w * 1.0f), 65535));
      }
    benchmark::DoNotOptimize(map.data());
  }
}
BENCHMARK(PlainWeightsLoopOn513)->Arg(16)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

constexpr int kStrokeDabs = 50;

void UndoOfA50DabStroke(benchmark::State& state) {
  Session();
  TerrainTool* tool = Tool();
  if (tool == nullptr) return state.SkipWithError("no terrain tool");
  Prepare(*tool, 32);
  const int updates = Vision::HeightField.GetRegionUpdateCount();
  int undone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gEditor->GetUndoHistory().ClearHistory();
    tool->BeginStroke();
    for (int k = 0; k < kStrokeDabs; ++k) tool->PaintDab(150 + 4 * k, 200 + k);
    tool->EndStroke();
    const int before = Vision::HeightField.GetRegionUpdateCount();
    state.ResumeTiming();
    gEditor->GetUndoDialog()->UndoNewest();
    state.PauseTiming();
    undone += Vision::HeightField.GetRegionUpdateCount() - before;
    state.ResumeTiming();
  }
  state.counters["engine updates per undo"] =
      state.iterations() > 0 ? double(undone) / double(state.iterations()) : 0.0;
  benchmark::DoNotOptimize(updates);
}
BENCHMARK(UndoOfA50DabStroke)->Unit(benchmark::kMicrosecond);

// One refresh of the stroke's bounding rectangle (columns 134..362, rows 184..265).
void RefreshOfTheStrokesBoundingRectangle(benchmark::State& state) {
  Session();
  TerrainTool* tool = Tool();
  if (tool == nullptr) return state.SkipWithError("no terrain tool");
  for (auto _ : state) tool->UpdateRegion(134, 184, 229, 82);
}
BENCHMARK(RefreshOfTheStrokesBoundingRectangle)->Unit(benchmark::kMicrosecond);

void RectangleRefreshOfA64Dab(benchmark::State& state) {
  Session();
  TerrainTool* tool = Tool();
  if (tool == nullptr) return state.SkipWithError("no terrain tool");
  for (auto _ : state) tool->UpdateRegion(224, 224, 64, 64);
}
BENCHMARK(RectangleRefreshOfA64Dab)->Unit(benchmark::kMicrosecond);

void ApplyHeightMapOfTheWholeMap(benchmark::State& state) {
  Session();
  for (auto _ : state) gScene->ApplyHeightMap();
}
BENCHMARK(ApplyHeightMapOfTheWholeMap)->Unit(benchmark::kMicrosecond);

}  // namespace

