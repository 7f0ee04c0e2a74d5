// The vehicle browsers' lists in free play: filling the four browsers from a 200-unit catalogue,
// and the once-a-second count of the units in service (500 vehicles in the scene, 100 orders)
// of the four lists, against a bare count of the same scene and orders for the same prototypes.
// Null backend unless KV4_VIDEO says otherwise.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/emission.h"
#include "Game/eorderstack.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/uivi3vehiclelist.h"
#include "app/stringsmetalist.h"
#include "baselib/xml/xmldocument.h"
#include "tests/gfx/benchprogram.h"
#include "ui/uimanager.h"
#include "units/evehicle.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

constexpr int kCatalogueUnits = 200;
constexpr int kSceneVehicles = 500;
constexpr int kOrders = 100;

std::string BenchPrototypeName(int unit) { return "mod:Prototypes/Vehicles/Bench/unit" + std::to_string(unit) + ".z4p"; }

struct Session : GfxBenchProgram {
  Session() : GfxBenchProgram("gui_vehiclelist_benchmark", true) {
    StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
    InitUserInterface();
    EPrototypeManager::GetInstance()->Scan();
    gScene = new EScene();
    gGame = new VI3::Game();
    mission = std::make_unique<EMission>();
    mission->SetIndex(0);
    gGame->SetMission(mission.get());
    gGame->SetFreeplay(true, 0);
    for (int u = 0; u < kCatalogueUnits; ++u) {
      const std::string id = "BENCH" + std::to_string(u);
      const std::string block = "<missions value=\"22\"><prototype name=\"" + BenchPrototypeName(u) +
                                "\" alternative=\"\"/><price value=\"500\"/><space value=\"2\"/><loadspace value=\"0\"/>"
                                "<speed value=\"90\"/><sendmode value=\"3\"/></missions>";
      const std::string xml = "<unit id=\"" + id + "\"><campaign>" + block + "</campaign><freeplay>" + block +
                              "</freeplay></unit>";
      XmlDocument document;
      document.Parse(BLWString(xml.c_str()).c_str());
      // The bundled unit folder gives every unit its browser pictures, as the game's units have.
      catalog.LoadVehicle(document, BLWString(u"mod:Units/Vehicles/Fire Department/FireEngine/unit.xml"), u % 4);
      gGame->GetOrderableUnits().Set(BLWString(BenchPrototypeName(u).c_str()), 1);
      prototypes.push_back(std::make_unique<Prototype>(Prototype::kVehicles, BLWString(u"Bench"),
                                                       BLWString(BenchPrototypeName(u).c_str()),
                                                       BLWString(BenchPrototypeName(u).c_str())));
    }
    gUnitCatalog = &catalog;
    CreateIngameGui();
    for (int v = 0; v < kSceneVehicles; ++v) {
      EVehicle* vehicle = new EVehicle();
      gScene->AddActor(vehicle, false);
      // Named only: the prototypes have no model to load.
      vehicle->mPrototype = prototypes[static_cast<size_t>((v * 7) % kCatalogueUnits)].get();
    }
    for (int o = 0; o < kOrders; ++o) {
      EOrder order;
      order.prototype = BLWString(BenchPrototypeName((o * 13) % kCatalogueUnits).c_str());
      gGame->GetOrderStack().PushPending(order);
    }
    RefillVehicleBrowsers(false);
  }
  ~Session() {
    DestroyIngameGui();
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) n->value->mPrototype = nullptr;
    gGame->GetOrderStack().Clear();
    gGame->SetMission(nullptr);
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    gUnitCatalog = nullptr;
    ShutdownUserInterface();
    EPrototypeManager::Destroy();
    UIManager::Destroy();
  }

  std::unique_ptr<EMission> mission;
  EUnitCatalog catalog;
  std::vector<std::unique_ptr<Prototype>> prototypes;
};

Session& GetSession() {
  static Session session;
  return session;
}

int ListedEntries() {
  int entries = 0;
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot))
      entries += browser->GetList() != nullptr ? browser->GetList()->GetItemCount() : 0;
  return entries;
}

// The bare count of every prototype, folded as the scene and the order stack fold them.
std::unordered_map<std::u16string, int> BareCounts() {
  std::unordered_map<std::u16string, int> counts;
  gScene->AddVehicleCountsByPrototype(counts);
  gGame->GetOrderStack().AddOrderCountsByPrototype(counts);
  return counts;
}

// The entries whose count differs from the bare count of their variant's prototype.
int MismatchedEntries() {
  const std::unordered_map<std::u16string, int> counts = BareCounts();
  int mismatched = 0;
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot))
      for (int i = 0; browser->GetList() != nullptr && i < browser->GetList()->GetItemCount(); ++i) {
        const VehicleListEntry* entry = browser->GetList()->GetEntry(i);
        const auto found = counts.find(EScene::PrototypeCountKey(entry->GetVariant()->prototype.Text()));
        if (entry->inService != (found != counts.end() ? found->second : 0)) ++mismatched;
      }
  return mismatched;
}

int InServiceTotal() {
  int total = 0;
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot))
      for (int i = 0; browser->GetList() != nullptr && i < browser->GetList()->GetItemCount(); ++i)
        total += browser->GetList()->GetEntry(i)->inService;
  return total;
}

void BM_FillFourBrowsers(benchmark::State& state) {
  GetSession();
  for (auto _ : state) {
    RefillVehicleBrowsers(false);
    benchmark::DoNotOptimize(ListedEntries());
  }
  state.counters["entries"] = ListedEntries();
  if (ListedEntries() != kCatalogueUnits) state.SkipWithError("the browsers do not list every unit");
}

// The game's path: a second of game time later each list's own periodic refresh.
void BM_CountRefreshFourLists(benchmark::State& state) {
  GetSession();
  int step = gGame->GetStepCounter();
  for (auto _ : state) {
    step += 20;
    gGame->SetStepCounter(step);
    for (int slot = 0; slot < 4; ++slot) ingame::VehicleBrowser(slot)->GetList()->RefreshCounts();
    benchmark::DoNotOptimize(step);
  }
  state.counters["inService"] = InServiceTotal();
  state.counters["entries"] = ListedEntries();
  state.counters["mismatched"] = MismatchedEntries();
  if (InServiceTotal() != kSceneVehicles + kOrders) state.SkipWithError("the counts miss units");
  if (MismatchedEntries() != 0) state.SkipWithError("entries show other counts than the bare count");
}

// The bare count: one pass over the same vehicles and orders, then the count of each prototype.
void BM_BareCount(benchmark::State& state) {
  Session& s = GetSession();
  std::vector<std::u16string> keys;
  for (int u = 0; u < kCatalogueUnits; ++u) keys.push_back(EScene::PrototypeCountKey(BLWString(BenchPrototypeName(u).c_str()).Text()));
  int total = 0;
  for (auto _ : state) {
    const std::unordered_map<std::u16string, int> counts = BareCounts();
    total = 0;
    for (const std::u16string& key : keys) {
      const auto found = counts.find(key);
      total += found != counts.end() ? found->second : 0;
    }
    benchmark::DoNotOptimize(total);
  }
  (void)s;
  state.counters["inService"] = total;
}

BENCHMARK(BM_FillFourBrowsers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountRefreshFourLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCount)->Unit(benchmark::kMicrosecond);

}  // namespace
