// The in-game interface's hot paths against bare baselines in the same run: the command panel's
// refresh for 30 selected units with 30 commands each against asking the same checks directly,
// and the radar's blip placement for 2,500 unit positions (a refresh after the first: every
// blip exists) against a loop mapping the same positions. Null backend unless KV4_VIDEO says otherwise.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Gui/cvi3actions.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/radar.h"
#include "app/stringsmetalist.h"
#include "tests/gfx/benchprogram.h"
#include "ui/uimanager.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

class BenchCommand : public GameCommand {
 public:
  explicit BenchCommand(const std::string& name) : GameCommand(BLString(name.c_str()), nullptr, false) {}
  bool CheckPossible(EGenericObject* caller) override { return caller != nullptr; }
  bool CheckTarget(EGenericObject* caller, EActor* target, int) override { return caller != nullptr && target == nullptr; }
  bool CheckGroupVisibility(EGenericObject*) override { return true; }
};

constexpr int kUnits = 30;
constexpr int kCommands = 30;

struct Session : GfxBenchProgram {
  Session() : GfxBenchProgram("gui_hud_benchmark", true) {
    StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
    SceneLink& link = GetSceneLink();
    link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
    link.commandGroup = [](const GameCommand* command) { return command->GetGroup(); };
    InitUserInterface();
    gScene = new EScene();
    gGame = new VI3::Game();
    mission = std::make_unique<EMission>();
    gGame->SetMission(mission.get());
    CreateIngameGui();
    for (int c = 0; c < kCommands; ++c) commands.push_back(std::make_unique<BenchCommand>("Bench" + std::to_string(c)));
    for (int u = 0; u < kUnits; ++u) {
      EGenericObject* unit = new EGenericObject(ACTOR_OBJECT);
      unit->SetName(BLString::Printf("unit%d", u).ToWide());
      gScene->AddActor(unit, false);
      unit->SetCommandable(true);
      for (auto& c : commands) unit->AssignCommand(c->GetName(), true);
      gScene->Select(unit);
      units.push_back(unit);
    }
  }
  ~Session() {
    DestroyIngameGui();
    gGame->SetMission(nullptr);
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    commands.clear();
    ShutdownUserInterface();
    UIManager::Destroy();
  }

  std::unique_ptr<EMission> mission;
  std::vector<std::unique_ptr<BenchCommand>> commands;
  std::vector<EGenericObject*> units;
};

Session& GetSession() {
  static Session session;
  return session;
}

void BM_RefreshCommands(benchmark::State& state) {
  GetSession();
  CVi3Actions* panel = ingame::CommandPanel();
  size_t shown = 0;
  for (auto _ : state) {
    const auto& valid = panel->RefreshCommands(-1, -1, true, false);
    shown = valid.size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["valid"] = static_cast<double>(shown);
  if (shown != static_cast<size_t>(kCommands)) state.SkipWithError("the row does not hold every command");
}

void BM_DirectChecks(benchmark::State& state) {
  Session& s = GetSession();
  int valid = 0;
  for (auto _ : state) {
    valid = 0;
    for (auto& c : s.commands) {
      bool possible = false, ok = false;
      for (EGenericObject* u : s.units) possible = c->CheckPossible(u) || possible;
      for (EGenericObject* u : s.units)
        if (!ok && u->HasCommandObject(c.get()) && c->CheckTarget(u, nullptr, -1)) ok = true;
      valid += possible && ok ? 1 : 0;
    }
    benchmark::DoNotOptimize(valid);
  }
  state.counters["valid"] = valid;
}

constexpr int kPositions = 2500;

std::vector<VisVector_cl> Positions() {
  std::vector<VisVector_cl> p;
  for (int i = 0; i < kPositions; ++i)
    p.emplace_back(static_cast<float>((i * 7919) % 8000), static_cast<float>((i * 104729) % 6000), 0.0f);
  return p;
}

void BM_RadarPlaceBlips(benchmark::State& state) {
  GetSession();
  VI3Interface::Radar* radar = ingame::Radar();
  radar->SetWorldBounds(8000, 6000, 0, 0);
  const std::vector<VisVector_cl> positions = Positions();
  // A refresh after the first: every position finds its blip (the elements exist).
  radar->RemoveAllBlips();
  for (const VisVector_cl& p : positions) radar->PlaceBlip(p, VI3Interface::Radar::kFireDeptVehicle, false);
  const size_t blips = radar->GetBlips().size();
  for (auto _ : state) {
    for (const VisVector_cl& p : positions) radar->PlaceBlip(p, VI3Interface::Radar::kFireDeptVehicle, false);
    benchmark::DoNotOptimize(radar->GetBlips().data());
  }
  if (radar->GetBlips().size() != blips) state.SkipWithError("a placement made a new blip");
  state.counters["blips"] = static_cast<double>(blips);
  radar->RemoveAllBlips();
}

void BM_MapPositions(benchmark::State& state) {
  GetSession();
  VI3Interface::Radar* radar = ingame::Radar();
  radar->SetWorldBounds(8000, 6000, 0, 0);
  const std::vector<VisVector_cl> positions = Positions();
  float sum = 0.0f;
  for (auto _ : state) {
    for (const VisVector_cl& p : positions) {
      float x = 0.0f, y = 0.0f;
      radar->WorldToRadar(p.x, p.y, x, y);
      sum += x + y;
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_RefreshCommands)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectChecks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RadarPlaceBlips)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPositions)->Unit(benchmark::kMicrosecond);

}  // namespace
