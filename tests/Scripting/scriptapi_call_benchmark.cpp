// Script API members called from a compiled script loop on a valid handle in
// a scene of 2,000 objects, each beside the same loop in C++ over the native
// handle: Actor::GetID, GameObject::GetPosition and GameObject::GetCarriedObjects
// (a list by value). Each iteration is one loop of 100,000 calls. Beside them a
// command's guarded CheckTarget, answered by the script's method, against a C++
// virtual doing the same test.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Game/commandhooks.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Scripting/scripthandles.h"
#include "Scripting/scriptlists.h"
#include "Scripting/scriptscheduler.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

// Measures what one script API call costs when a compiled script makes it and when C++ makes it,
// on the same object. Each benchmark function builds its own CallWorld, which fills a scene, marks
// one target and starts a script that looks that target up. The script side runs through
// CallWorld::Loop, which evaluates a call expression inside the script's namespace, while the
// native side wraps world.target in a handle or passes it to a hook. The world lives in gScene,
// gGame and the scheduler singleton, so two CallWorlds must not exist at the same time.
constexpr int kCallsPerLoop = 100000;
constexpr int kSceneObjects = 2000;

// OnLoad looks the target up once and keeps the handle in a script global, so the lookup is not
// part of the loops. The loops return their sums, which gives the calls a use. Probe becomes the
// command that BM_CommandCheckTarget finds by name.
const char* const kCallScript =
    "GameObject target;\n"
    "void OnLoad() { GameObjectList l(\"Target\"); target = *l.GetObject(0); }\n"
    "int LoopGetID(int n) { int s = 0; for (int i = 0; i < n; ++i) s += target.GetID(); return s; }\n"
    "float LoopGetPosition(int n) { float s = 0; for (int i = 0; i < n; ++i) s += target.GetPosition().x; return s; }\n"
    "int LoopCarried(int n) {\n"
    "  int s = 0;\n"
    "  for (int i = 0; i < n; ++i) s += target.GetCarriedObjects().GetNumObjects();\n"
    "  return s;\n"
    "}\n"
    "object Probe : CommandScript\n{\n"
    "\tProbe() { SetValidTargets(ACTOR_OBJECT); }\n"
    "\tbool CheckTarget(GameObject* caller, Actor* target, int child) { return target->GetID() > 0; }\n"
    "};\n";

// The order of construction matters: the settings come before the devices, the script file before
// RunScript, and the scene with its named target before the script, whose OnLoad takes the first
// object of the list.
struct CallWorld {
  CallWorld() {
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    WriteFile(dir.File("base/Scripts/calls.script"), kCallScript);
    devices = std::make_unique<AppDevices>(true);
    gScene = new EScene();
    gGame = new VI3::Game();
    for (int i = 0; i < kSceneObjects; ++i) {
      auto* object = new EGenericObject(ScriptApi::ACTOR_OBJECT);
      object->SetName(BLWString(i == kSceneObjects / 2 ? u"Target" : u"Crate"));
      // Rows of 50, 100 units apart: object 1237 goes to x 3700 (1237 % 50 is 37) and y 2400 (1237
      // / 50 is 24).
      object->SetPositionXYZ(float(i % 50) * 100.0f, float(i / 50) * 100.0f, 0.0f);
      gScene->AddActor(object, false);
      if (i == kSceneObjects / 2) target = object;
    }
    // The target carries three of the others.
    for (int i = 0; i < 3; ++i) target->mCarriedObjects.Append(target->mID - 1 - i);
    // Started last, because OnLoad needs the finished scene.
    scheduler = Scriptscheduler::GetInstance();
    pid = scheduler->RunScript("base:/Scripts/calls.script", 1, SPP_NORMAL);
  }
  // The scheduler goes first, since its script still holds a handle to an object of the scene. The
  // globals are set back to null for the next CallWorld.
  ~CallWorld() {
    Scriptscheduler::Destroy();
    GameCommandManager::Destroy();
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    devices.reset();
  }
  // One compiled loop of the script; false when it did not run.
  bool Loop(const char* function, ScriptValue* result) {
    // Looked up by pid on each call, so a process that has ended gives false and not a stale
    // pointer.
    ScriptProcess* process = scheduler->FindProcess(pid);
    if (process == nullptr) return false;
    ScriptFaultInfo fault;
    // Gives, for example, "LoopGetID(100000)". Building and evaluating this text falls inside the
    // timed part, spread over 100,000 calls.
    const std::string expression = std::string(function) + "(" + std::to_string(kCallsPerLoop) + ")";
    return scheduler->GetInterpreter().Evaluate(process->mNamespaceName.c_str(), expression.c_str(), result, &fault);
  }
  // Declared first and so destroyed last: the folder outlives the devices.
  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  Scriptscheduler* scheduler = nullptr;
  EGenericObject* target = nullptr;
  int pid = 0;
};

// The first call is not timed. It proves that the function runs and keeps any first-call work out
// of the figures.
void ScriptLoop(benchmark::State& state, const char* function) {
  CallWorld world;
  ScriptValue result;
  if (!world.Loop(function, &result)) {
    state.SkipWithError("the script loop did not run");
    return;
  }
  for (auto _ : state) {
    world.Loop(function, &result);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_ScriptLoop_GetID(benchmark::State& state) { ScriptLoop(state, "LoopGetID"); }
void BM_ScriptLoop_GetPosition(benchmark::State& state) { ScriptLoop(state, "LoopGetPosition"); }
void BM_ScriptLoop_GetCarriedObjects(benchmark::State& state) { ScriptLoop(state, "LoopCarried"); }

void BM_NativeLoop_GetID(benchmark::State& state) {
  CallWorld world;
  // The handle is made before the timed loop, so only the member calls are measured.
  ScriptApi::GameObject handle(world.target);
  ScriptApi::GameObject* h = &handle;
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < kCallsPerLoop; ++i) {
      // Makes the compiler assume that h may have changed, so it can't move the call out of the
      // loop or fold the passes into one.
      benchmark::DoNotOptimize(h);
      sum += h->GetID();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_NativeLoop_GetPosition(benchmark::State& state) {
  CallWorld world;
  ScriptApi::GameObject handle(world.target);
  ScriptApi::GameObject* h = &handle;
  for (auto _ : state) {
    float sum = 0.0f;
    for (int i = 0; i < kCallsPerLoop; ++i) {
      benchmark::DoNotOptimize(h);
      sum += h->GetPosition().x;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_NativeLoop_GetCarriedObjects(benchmark::State& state) {
  CallWorld world;
  ScriptApi::GameObject handle(world.target);
  ScriptApi::GameObject* h = &handle;
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < kCallsPerLoop; ++i) {
      benchmark::DoNotOptimize(h);
      // The returned list is a temporary, so each pass pays for making and destroying it as well
      // as for the count.
      sum += h->GetCarriedObjects().GetNumObjects();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

// The script's command, found by name, with the fixed restriction tests off.
void BM_CommandCheckTarget(benchmark::State& state) {
  CallWorld world;
  // The command comes from the running script, so this lookup has to follow the construction of
  // the world.
  GameCommandManager* commands = GameCommandManager::GetExisting();
  GameCommand* command = commands != nullptr ? commands->FindCommand(BLString("Probe")) : nullptr;
  if (command == nullptr) {
    state.SkipWithError("the script's command was not made");
    return;
  }
  command->mRestrictions = 0;
  command->mRestrictions2 = 0;
  int64_t accepted = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCallsPerLoop; ++i) accepted += command->CheckTarget(nullptr, world.target, 0) ? 1 : 0;
    benchmark::DoNotOptimize(accepted);
  }
  // Accepted calls per iteration: 100,000 when the script's method says yes each time, so a lower
  // figure shows that something else was measured.
  state.counters["accepted"] = static_cast<double>(accepted) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

// The same test as the script's method, as a C++ override of the command's hooks.
class NativeProbe : public CommandHooks {
 public:
  // The return value says that the hook answered; the verdict itself goes into result. A null
  // target is answered with false.
  bool CheckTarget(EGenericObject* /*caller*/, EActor* target, int /*child*/, bool& result) override {
    result = target != nullptr && target->mID > 0;
    return true;
  }
};

void BM_NativeVirtualCheckTarget(benchmark::State& state) {
  CallWorld world;
  auto probe = std::make_unique<NativeProbe>();
  CommandHooks* hooks = probe.get();
  int64_t accepted = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCallsPerLoop; ++i) {
      // Hides the concrete type behind hooks, which keeps the call virtual; the compiler could
      // otherwise see the NativeProbe made above and inline it.
      benchmark::DoNotOptimize(hooks);
      // Reset on each pass, so an earlier true can't be counted again.
      bool result = false;
      if (hooks->CheckTarget(nullptr, world.target, 0, result) && result) ++accepted;
    }
    benchmark::DoNotOptimize(accepted);
  }
  state.counters["accepted"] = static_cast<double>(accepted) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

// Script and native versions are registered in pairs to stand together in the report. One
// millisecond per iteration means 10 ns per call.
BENCHMARK(BM_ScriptLoop_GetID)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeLoop_GetID)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptLoop_GetPosition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeLoop_GetPosition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptLoop_GetCarriedObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeLoop_GetCarriedObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandCheckTarget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeVirtualCheckTarget)->Unit(benchmark::kMillisecond);

}  // namespace
