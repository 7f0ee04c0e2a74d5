// The script runtime as the game uses it: starting 100 command-sized script
// files (read, prepared, rewritten, loaded), the per-frame hook of a system
// script through its binding and a process's OnThink, each beside a plain
// virtual call of the program.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Scripting/scriptbinding.h"
#include "Scripting/scriptbindingregistry.h"
#include "Scripting/scriptinstance.h"
#include "Scripting/scriptscheduler.h"
#include "baselib/console/configvar.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "tests/support/files.h"

namespace {

// A unit command as script authors write it: one object with its hooks.
std::string CommandScript(int n) {
  std::string id = std::to_string(n);
  std::string s = "#include \"vi3script.h\"\n\nconst int RANGE = " + std::to_string(100 + n) + ";\n\n";
  s += "object Cmd" + id + " : SystemScript\n{\n";
  s += "\tCmd" + id + "()\n\t{\n\t\tmUses = 0;\n\t}\n\n";
  s += "\tbool CheckPossible(int caller)\n\t{\n\t\tif (caller <= 0)\n\t\t\treturn false;\n";
  s += "\t\tfor (int i = 0; i < 4; ++i)\n\t\t\tif ((caller >> i) & 1)\n\t\t\t\treturn true;\n";
  s += "\t\treturn caller % " + std::to_string(n + 2) + " == 0;\n\t}\n\n";
  s += "\tbool CheckTarget(int caller, int target, int childID)\n\t{\n";
  s += "\t\tif (childID < 0 || childID > 8)\n\t\t\treturn false;\n";
  s += "\t\tVector a((float)caller, 0, 0), b((float)target, 1, 0);\n";
  s += "\t\tfloat d = (a - b).GetLen();\n\t\tswitch (childID)\n\t\t{\n";
  for (int k = 0; k < 6; ++k) s += "\t\t\tcase " + std::to_string(k) + ": return d < RANGE * " + std::to_string(k + 1) + ";\n";
  s += "\t\t\tdefault: break;\n\t\t}\n\t\treturn target != 0;\n\t}\n\n";
  s += "\tvoid PushActions(int caller, int target, int childID)\n\t{\n";
  s += "\t\tint steps = 0;\n\t\tfor (int i = 0; i < childID; ++i)\n\t\t{\n";
  s += "\t\t\tif (caller > target)\n\t\t\t\t++steps;\n\t\t\telse\n\t\t\t\t--steps;\n\t\t}\n";
  s += "\t\t++mUses;\n\t\tif (steps > 100)\n\t\t\tSystem::Log(\"Cmd" + id + ": %i steps\", steps);\n\t}\n\n";
  s += "\tvoid OnThink()\n\t{\n\t\t++mUses;\n\t}\n\n";
  s += "private:\n\tint mUses;\n};\n";
  return s;
}

struct Data {
  Data() {
    for (int i = 0; i < 100; ++i)
      WriteFile(dir.File("base/Scripts/cmd/cmd" + std::to_string(i) + ".script"), CommandScript(i));
    local = std::make_unique<FSDeviceLocal>();
    execdir = std::make_unique<ConfigVar>("fs_execdir", BLWString(dir.Path().c_str()).c_str());
    base = std::make_unique<FSDeviceBaseFolder>();
  }
  ~Data() {
    base.reset();
    execdir.reset();
    local.reset();
  }
  TempDir dir;
  std::unique_ptr<FSDeviceLocal> local;
  std::unique_ptr<ConfigVar> execdir;
  std::unique_ptr<FSDeviceBaseFolder> base;
};

void BM_Start100CommandScripts(benchmark::State& state) {
  Data data;
  int lines = 0;
  for (char c : CommandScript(0)) lines += c == '\n';
  for (auto _ : state) {
    Scriptscheduler* s = Scriptscheduler::GetInstance();
    for (int i = 0; i < 100; ++i) {
      std::string path = "base:/Scripts/cmd/cmd" + std::to_string(i) + ".script";
      if (s->RunScript(path.c_str(), 1, SPP_LOWEST) == 0) state.SkipWithError("a script did not start");
    }
    state.PauseTiming();
    Scriptscheduler::Destroy();
    state.ResumeTiming();
  }
  state.counters["lines_per_script"] = lines;
}
BENCHMARK(BM_Start100CommandScripts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The comparison: a plain virtual call of a program class (outside an unnamed
// namespace, so that the compiler cannot assume it knows every derived class).
struct ThinkBase {
  virtual ~ThinkBase() {}
  virtual void Think() = 0;
};
struct ThinkImpl : ThinkBase {
  __attribute__((noinline)) void Think() override { ++count; }
  int count = 0;
};

namespace {

void BM_PlainVirtualCall(benchmark::State& state) {
  ThinkImpl impl;
  ThinkBase* p = &impl;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    p->Think();
  }
  benchmark::DoNotOptimize(impl.count);
}
BENCHMARK(BM_PlainVirtualCall);

// The per-frame hook of a system script, as the registry calls it: the
// guarded call with the process made current.
void BM_BindingThinkHook(benchmark::State& state) {
  Data data;
  Scriptscheduler* s = Scriptscheduler::GetInstance();
  if (s->RunScript("base:/Scripts/cmd/cmd1.script", 1, SPP_NORMAL) == 0) state.SkipWithError("no script");
  const auto& list = ScriptBindingRegistry::GetInstance()->GetList(SBK_SYSTEM);
  if (list.empty()) state.SkipWithError("no binding");
  ScriptBinding* binding = list.back();
  binding->CallOnThink();  // prepares the hook
  for (auto _ : state) binding->CallOnThink();
  Scriptscheduler::Destroy();
}
BENCHMARK(BM_BindingThinkHook);

// A process's OnThink as the scheduler's tick calls it: a cached evaluation, guarded.
void BM_ProcessThink(benchmark::State& state) {
  Data data;
  WriteFile(data.dir.File("base/Scripts/think.script"), "int thinks = 0;\nvoid OnThink() { ++thinks; }\n");
  Scriptscheduler* s = Scriptscheduler::GetInstance();
  ScriptInstance* instance = s->FindInstance(s->RunScript("base:/Scripts/think.script", 1, SPP_NORMAL));
  if (!instance || !instance->HasOnThink()) state.SkipWithError("no script");
  for (auto _ : state) instance->OnThink();
  Scriptscheduler::Destroy();
}
BENCHMARK(BM_ProcessThink);

}  // namespace
