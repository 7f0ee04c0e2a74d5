// The map-object tools' paths beside their plain counterparts in the same run:
// - a street's width-drag step among 300 streets (the width set, the street's segments given to
//   the route finder anew), against the full rebuild of the street graph;
// - the route-finder test tool's single run of a 10-target test, against the same 10 local
//   searches run straight through the route finder with the test vehicle made and dropped around
//   them as the run does, and against the searches alone with one vehicle kept;
// - the trigger tool's Shift-pick among 2,000 triggers through its grid, against testing every
//   trigger in the scene's order (counter "same": 1 when both find the same trigger).
#include <benchmark/benchmark.h>

#include <vector>

#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/pathtest.h"
#include "router/routerconstants.h"
#include "router/routerworld.h"
#include "router/erouterpath.h"
#include "tests/editor/editorsession.h"
#include "tests/world/simrouter.h"
#include "editor/tools/triggerdialog.h"
#include "editor/tools/triggerpickgrid.h"
#include "world/etrigger.h"
#include "world/estreet.h"
#include "world/polygon.h"

namespace {

constexpr int kStreetRows = 30, kStreetPieces = 5;  // 2 x 30 x 5 = 300 streets
constexpr int kTargets = 10;
constexpr int kTriggerColumns = 50, kTriggerRows = 40;  // 2,000 triggers

struct ToolsBench {
  std::vector<EStreet*> streets;
  PathTest* test = nullptr;
};

EStreet* MakeStreet(const VisVector_cl& from, const VisVector_cl& to) {
  EStreet* street = gScene->CreateStreet();
  if (street == nullptr) return nullptr;
  Polygon& line = street->GetCentreLine();
  line.mUndoable = false;
  PolygonVertex* a = line.AddPoint(from);
  line.AddPoint((from + to) * 0.5f);
  line.AddPoint(to);
  street->SetWidth(a, 200.0f, false);
  street->Refresh();
  return street;
}

ToolsBench& Bench() {
  static ToolsBench bench = [] {
    ToolsBench b;
    EditorSession::Get("editor_tools_benchmark");
    // The scene's route finder, as the program's top installs it.
    InstallSimRouter();
    // A mesh of streets: rows and columns 1,000 apart, each cut into five pieces end to end.
    const float span = 1000.0f * float(kStreetRows - 1), piece = span / float(kStreetPieces);
    for (int row = 0; row < kStreetRows; ++row)
      for (int p = 0; p < kStreetPieces; ++p) {
        const float at = 1000.0f * float(row), from = piece * float(p);
        b.streets.push_back(MakeStreet(VisVector_cl(from, at, 0.0f), VisVector_cl(from + piece, at, 0.0f)));
        b.streets.push_back(MakeStreet(VisVector_cl(at, from, 0.0f), VisVector_cl(at, from + piece, 0.0f)));
      }
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->ResetStreets();
    // A test from an empty stretch of land to ten points beside it.
    if (ERouteFinder* router = ERouteFinder::GetInstance()) {
      b.test = router->AddPathTest();
      b.test->SetName(BLString("bench"));
      b.test->SetStart(VisVector_cl(-12000.0f, 8000.0f, 0.0f));
      for (int i = 0; i < kTargets; ++i)
        b.test->AddPointTarget(VisVector_cl(-12000.0f + 300.0f * float(i + 1), 8000.0f + 200.0f * float(i % 3), 0.0f));
    }
    // Squares of 150 on a 200 raster away from the streets, each open to the pick.
    for (int row = 0; row < kTriggerRows; ++row)
      for (int column = 0; column < kTriggerColumns; ++column) {
        ETrigger* trigger = gScene->CreateTrigger();
        if (trigger == nullptr) continue;
        Polygon& outline = trigger->GetPolygon();
        outline.mUndoable = false;
        const float x = -16000.0f + 200.0f * float(column), y = -16000.0f + 200.0f * float(row);
        outline.AddPoint(x, y, 0.0f);
        outline.AddPoint(x + 150.0f, y, 0.0f);
        outline.AddPoint(x + 150.0f, y + 150.0f, 0.0f);
        outline.AddPoint(x, y + 150.0f, 0.0f);
      }
    return b;
  }();
  return bench;
}

// The middle of the trigger the scene's order visits last.
VisVector_cl LastTriggerPoint() {
  ETrigger* last = nullptr;
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) last = n->value;
  return last != nullptr ? last->GetPolygon().GetCenter() : VisVector_cl(0.0f, 0.0f, 0.0f);
}

void StreetWidthDragStepAmong300Streets(benchmark::State& state) {
  ToolsBench& b = Bench();
  EStreet* street = b.streets[b.streets.size() / 2];
  if (street == nullptr) return state.SkipWithError("no street");
  PolygonVertex* grabbed = street->GetCentreLine().GetVertices().GetHead()->value;
  float width = 200.0f;
  for (auto _ : state) {
    width = width >= 300.0f ? 200.0f : width + 1.0f;
    street->SetWidth(grabbed, width, true);
  }
  state.counters["streets"] = double(b.streets.size());
}
BENCHMARK(StreetWidthDragStepAmong300Streets)->Unit(benchmark::kMicrosecond);

void StreetGraphFullRebuildOf300Streets(benchmark::State& state) {
  ToolsBench& b = Bench();
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return state.SkipWithError("no route finder");
  for (auto _ : state) router->ResetStreets();
  state.counters["streets"] = double(b.streets.size());
}
BENCHMARK(StreetGraphFullRebuildOf300Streets)->Unit(benchmark::kMicrosecond);

void RouterTestSingleRunOf10Targets(benchmark::State& state) {
  ToolsBench& b = Bench();
  if (b.test == nullptr) return state.SkipWithError("no route finder");
  for (auto _ : state) {
    b.test->ClearResults();
    b.test->Recalculate();
  }
  state.counters["targets"] = b.test->GetNrTargets();
}
BENCHMARK(RouterTestSingleRunOf10Targets)->Unit(benchmark::kMillisecond);

void TenLocalSearchesStraightThroughTheRouteFinder(benchmark::State& state) {
  ToolsBench& b = Bench();
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (b.test == nullptr || router == nullptr) return state.SkipWithError("no route finder");
  EGenericObject* vehicle = GetRouterWorld().CreateTestVehicle("mod:Prototypes/Vehicles/Fire Department/dlk.z4p");
  if (vehicle == nullptr) return state.SkipWithError("no test vehicle");
  std::vector<ERouterPath> results(kTargets);
  for (auto _ : state)
    for (int i = 0; i < kTargets; ++i) {
      router->StartLocalSearch(vehicle, b.test->GetStartPosition(), b.test->GetStartRotation(), &b.test->GetTarget(i), 0);
      while (router->GetSearchResult(vehicle, results[size_t(i)]) == SEARCH_COMPUTING) router->Update();
    }
  GetRouterWorld().DeleteTestVehicle(vehicle);
  state.counters["targets"] = kTargets;
}
BENCHMARK(TenLocalSearchesStraightThroughTheRouteFinder)->Unit(benchmark::kMillisecond);

void TenLocalSearchesWithTheirTestVehicle(benchmark::State& state) {
  ToolsBench& b = Bench();
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (b.test == nullptr || router == nullptr) return state.SkipWithError("no route finder");
  std::vector<ERouterPath> results(kTargets);
  for (auto _ : state) {
    EGenericObject* vehicle = GetRouterWorld().CreateTestVehicle("mod:Prototypes/Vehicles/Fire Department/dlk.z4p");
    if (vehicle == nullptr) return state.SkipWithError("no test vehicle");
    for (int i = 0; i < kTargets; ++i) {
      router->StartLocalSearch(vehicle, b.test->GetStartPosition(), b.test->GetStartRotation(), &b.test->GetTarget(i), 0);
      while (router->GetSearchResult(vehicle, results[size_t(i)]) == SEARCH_COMPUTING) router->Update();
    }
    GetRouterWorld().DeleteTestVehicle(vehicle);
  }
  state.counters["targets"] = kTargets;
}
BENCHMARK(TenLocalSearchesWithTheirTestVehicle)->Unit(benchmark::kMillisecond);

void TriggerShiftPickThroughTheGridAmong2000(benchmark::State& state) {
  Bench();
  TriggerDialog* tool = gEditor != nullptr ? gEditor->GetTriggerDialog() : nullptr;
  if (tool == nullptr) return state.SkipWithError("no trigger tool");
  const VisVector_cl at = LastTriggerPoint();
  ETrigger* found = nullptr;
  for (auto _ : state) benchmark::DoNotOptimize(found = tool->PickTrigger(at.x, at.y));
  state.counters["triggers"] = gScene->mTriggers.GetCount();
  state.counters["same"] = found != nullptr && found == TriggerDialog::TriggerAt(at.x, at.y) ? 1 : 0;
  state.counters["grid builds"] = tool->GetPickGrid().GetBuildCount();
}
BENCHMARK(TriggerShiftPickThroughTheGridAmong2000)->Unit(benchmark::kMicrosecond);

void TriggerShiftPickTestingEveryTriggerAmong2000(benchmark::State& state) {
  Bench();
  const VisVector_cl at = LastTriggerPoint();
  ETrigger* found = nullptr;
  for (auto _ : state) benchmark::DoNotOptimize(found = TriggerPickGrid::PickByTesting(gScene->mTriggers, at.x, at.y));
  state.counters["triggers"] = gScene->mTriggers.GetCount();
  state.counters["found"] = found != nullptr ? 1 : 0;
}
BENCHMARK(TriggerShiftPickTestingEveryTriggerAmong2000)->Unit(benchmark::kMicrosecond);

}  // namespace
