// One script API member called 10^5 times on a valid handle in a scene of
// 2,000 objects, from a compiled script loop and from the same loop in C++:
// Actor::GetID, GameObject::GetPosition and Vehicle::GetPassengers (a list
// by value).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Game/game.h"
#include "Scripting/scripthandles.h"
#include "Scripting/scriptlists.h"
#include "Scripting/scriptscheduler.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "units/evehicle.h"
#include "world/escene.h"

namespace {

// Times the same loops in script and in C++ over one vehicle, with a single Scene shared by all
// the benchmarks here. TheScene builds it on first use, and it lives until the program ends. The
// script loops take a pointer to a C++ handle, written as a number into the expression that
// Scene::Call evaluates, so both sides call through the same kind of handle. That handle must stay
// alive for as long as its expression is in use.
constexpr int kCalls = 100000;

// The handle comes in as a parameter, so the script keeps no object of its own and needs no
// OnLoad.
const char* const kLoops =
    "int LoopGetID(Actor* a, int n) { int s = 0; for (int i = 0; i < n; ++i) s += a->GetID(); return s; }\n"
    "float LoopGetPosition(GameObject* o, int n) { float s = 0; for (int i = 0; i < n; ++i) s += o->GetPosition().x; "
    "return s; }\n"
    "int LoopGetPassengers(Vehicle* v, int n) { int s = 0; for (int i = 0; i < n; ++i) "
    "s += v->GetPassengers().GetNumPersons(); return s; }\n";

struct Scene {
  Scene() {
    RegisterAll();
    std::filesystem::create_directories(dir.File("save"));
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    devices = std::make_unique<AppDevices>(true);
    gScene = new EScene();
    gGame = new VI3::Game();
    for (int i = 0; i < 2000; ++i) {
      auto* vehicle = new EVehicle();
      vehicle->SetPositionXYZ(static_cast<float>(i), 0.0f, 0.0f);
      gScene->AddActor(vehicle, false);
      // The probe comes from the middle of the row and stands at x 1000.
      if (i == 1000) probe = vehicle;
    }
    probe->mPassengers = {0, 0, 0, 0};
    WriteFile(dir.File("base/Scripts/loops.script"), kLoops);
    scheduler = Scriptscheduler::GetInstance();
    pid = scheduler->RunScript("base:/Scripts/loops.script", 1, SPP_NORMAL);
  }
  // Runs at program exit, as the scene is a function static. The scheduler goes before the game
  // and scene that its script may use, and the devices go last.
  ~Scene() {
    Scriptscheduler::Destroy();
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    devices.reset();
  }
  // A failure is reported as -1.0, so this only suits expressions whose true result is never
  // negative, such as the sums here.
  double Call(const std::string& expression) {
    ScriptValue value;
    ScriptFaultInfo fault;
    ScriptProcess* process = scheduler->FindProcess(pid);
    if (process == nullptr || !scheduler->GetInterpreter().Evaluate(process->mNamespaceName.c_str(), expression.c_str(),
                                                                       &value, &fault))
      return -1.0;
    return value.AsDouble();
  }
  // Writes an address as a cast the interpreter can compile: address 4096 with type "Actor*" gives
  // "(Actor*)4096ul". Nothing checks the cast, so the type has to match the handle's real class.
  std::string Pointer(const char* type, const void* p) const {
    return "(" + std::string(type) + ")" + std::to_string(reinterpret_cast<uintptr_t>(p)) + "ul";
  }

  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  Scriptscheduler* scheduler = nullptr;
  EVehicle* probe = nullptr;
  int pid = 0;
};

// The first benchmark to get here pays for the construction, before its timed loop starts.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_ScriptLoop_GetID(benchmark::State& state) {
  Scene& s = TheScene();
  ScriptApi::Actor handle(s.probe);
  // Rebuilt each time the benchmark function is entered, because the handle is a local and its
  // address may differ.
  const std::string call = "LoopGetID(" + s.Pointer("Actor*", &handle) + ", " + std::to_string(kCalls) + ")";
  // This call is the untimed trial. No return is needed after SkipWithError, since the library
  // then runs no iterations of the loop below.
  if (s.Call(call) < 0.0) state.SkipWithError("the script loop did not run");
  for (auto _ : state) benchmark::DoNotOptimize(s.Call(call));
}
BENCHMARK(BM_ScriptLoop_GetID)->Unit(benchmark::kMillisecond);

void BM_NativeLoop_GetID(benchmark::State& state) {
  Scene& s = TheScene();
  ScriptApi::Actor handle(s.probe);
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < kCalls; ++i) {
      // Lets the handle's address escape, so each pass has to read the handle again and the loop
      // can't collapse to one call.
      benchmark::DoNotOptimize(&handle);
      sum += handle.GetID();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NativeLoop_GetID)->Unit(benchmark::kMillisecond);

void BM_ScriptLoop_GetPosition(benchmark::State& state) {
  Scene& s = TheScene();
  ScriptApi::GameObject handle(static_cast<EGenericObject*>(s.probe));
  const std::string call = "LoopGetPosition(" + s.Pointer("GameObject*", &handle) + ", " + std::to_string(kCalls) + ")";
  if (s.Call(call) < 0.0) state.SkipWithError("the script loop did not run");
  for (auto _ : state) benchmark::DoNotOptimize(s.Call(call));
}
BENCHMARK(BM_ScriptLoop_GetPosition)->Unit(benchmark::kMillisecond);

void BM_NativeLoop_GetPosition(benchmark::State& state) {
  Scene& s = TheScene();
  ScriptApi::GameObject handle(static_cast<EGenericObject*>(s.probe));
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < kCalls; ++i) {
      benchmark::DoNotOptimize(&handle);
      // At x 1000 the sum reaches 100,000,000. Floats of that size are 8 apart and 1000 is a
      // multiple of 8, so the additions stay exact.
      sum += handle.GetPosition().x;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NativeLoop_GetPosition)->Unit(benchmark::kMillisecond);

void BM_ScriptLoop_GetPassengers(benchmark::State& state) {
  Scene& s = TheScene();
  ScriptApi::Vehicle handle(s.probe);
  const std::string call = "LoopGetPassengers(" + s.Pointer("Vehicle*", &handle) + ", " + std::to_string(kCalls) + ")";
  // A sum of 0 counts as a successful run; only a negative value means failure.
  if (s.Call(call) < 0.0) state.SkipWithError("the script loop did not run");
  for (auto _ : state) benchmark::DoNotOptimize(s.Call(call));
}
BENCHMARK(BM_ScriptLoop_GetPassengers)->Unit(benchmark::kMillisecond);

void BM_NativeLoop_GetPassengers(benchmark::State& state) {
  Scene& s = TheScene();
  ScriptApi::Vehicle handle(s.probe);
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < kCalls; ++i) {
      benchmark::DoNotOptimize(&handle);
      // The list is built and destroyed on each pass, and that is part of the measured cost.
      sum += handle.GetPassengers().GetNumPersons();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NativeLoop_GetPassengers)->Unit(benchmark::kMillisecond);

}  // namespace
