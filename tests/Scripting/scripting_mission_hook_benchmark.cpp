// A mission hook as the game calls it (through the mission's MissionHooks,
// the binding and the script instance) beside the runtime's guarded
// ScriptHook call alone of the same method: the first may take at most 1.5
// times the second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Game/emission.h"
#include "Game/game.h"
#include "Scripting/scripthook.h"
#include "Scripting/scriptscheduler.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/escene.h"

namespace {

// The world both benchmarks measure in: devices, scene, game and scheduler, with one mission
// script running. The script file has to be written before RunScript reads it. dir is declared
// first and therefore destroyed last, so the folder outlives the devices.
struct MissionWorld {
  MissionWorld() {
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    WriteFile(dir.File("base/Scripts/m.script"),
              "int calls = 0;\nobject M : MissionScript\n{\n"
              "\tvoid OnTimer(const char* name, float value) { if (value > 0.0f) ++calls; }\n};\n");
    devices = std::make_unique<AppDevices>(true);
    gScene = new EScene();
    gGame = new VI3::Game();
    scheduler = Scriptscheduler::GetInstance();
    pid = scheduler->RunScript("base:/Scripts/m.script", 1, SPP_NORMAL);
  }
  ~MissionWorld() {
    // Torn down in the reverse of the constructor's order, the scheduler with its scripts first,
    // while scene and game still exist.
    Scriptscheduler::Destroy();
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    devices.reset();
  }
  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  Scriptscheduler* scheduler = nullptr;
  int pid = 0;
};

void BM_GuardedScriptHookAlone(benchmark::State& state) {
  MissionWorld world;
  ScriptProcess* process = world.scheduler->FindProcess(world.pid);
  if (process == nullptr) {
    state.SkipWithError("the mission script did not start");
    return;
  }
  ScriptHook<void(const char*, float)> hook;
  // Prepared once outside the timed loop, so only the call is measured. The script's object M is
  // found as class CLASS_M in the namespace of its process.
  if (!hook.Prepare(&world.scheduler->GetInterpreter(), process->mNamespaceName.c_str(), "CLASS_M", "M", "OnTimer")) {
    state.SkipWithError("the hook did not compile");
    return;
  }
  ScriptFaultInfo fault;
  // A value of 1.0f passes the script's test for more than 0, so the method does its increment;
  // the other benchmark passes the same arguments to stay comparable.
  for (auto _ : state) hook.Call(nullptr, &fault, "alarm", 1.0f);
  state.counters["direct"] = hook.IsDirect() ? 1 : 0;
}
BENCHMARK(BM_GuardedScriptHookAlone);

void BM_MissionHookThroughTheMission(benchmark::State& state) {
  MissionWorld world;
  EMission* mission = gGame->GetMission();
  if (mission == nullptr) {
    state.SkipWithError("the mission script bound no mission");
    return;
  }
  for (auto _ : state) mission->OnTimer("alarm", 1.0f);
}
BENCHMARK(BM_MissionHookThroughTheMission);

}  // namespace
