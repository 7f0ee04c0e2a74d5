// Costs of the script adapter: loading command-sized scripts, a call from the
// program into a script hook next to a plain virtual call, and a cached eval.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Scripting/scripthook.h"
#include "Scripting/scriptinterpreter.h"

namespace {

const char kPrelude[] = R"(
struct HostObj {
  int id; float x, y, z;
  int GetID() const { return id; }
  bool IsValid() const { return id != 0; }
  float Dist(const HostObj& o) const { float dx = x - o.x, dy = y - o.y; return dx * dx + dy * dy; }
};
class CommandScriptBase {
 public:
  CommandScriptBase(const char* c, const char* o) : mClass(c), mObject(o) {}
  virtual ~CommandScriptBase() {}
  void SetIcon(const char* i) { mIcon = i; }
  void SetCursor(const char* c) { mCursor = c; }
  void SetRestrictions(int r) { mRestrictions = r; }
  const char* mClass; const char* mObject; const char* mIcon = 0; const char* mCursor = 0; int mRestrictions = 0;
};
struct Hooked { virtual ~Hooked() {} virtual int Think(int x) = 0; };
)";

// A command script as the preparation step leaves it: its own namespace, the
// object's class with a generated constructor, and the global object.
std::string CommandScript(int n) {
  std::string id = std::to_string(n);
  std::string cls = "CLASS_Cmd" + id;
  std::string s = "namespace _cmd" + id + "1" + " { const int PROCESS_ID=" + id + ";\n";
  s += "const int RANGE = " + std::to_string(100 + n) + ";\n";
  s += "class " + cls + " : public CommandScriptBase {\npublic:\n";
  s += "  " + cls + "() : CommandScriptBase(\"" + cls + "\", \"Cmd" + id + "\") {\n";
  s += "    SetIcon(\"icon" + id + "\");\n    SetCursor(\"cursor" + id + "\");\n    SetRestrictions(" + id + " % 7);\n  }\n";
  s += "  bool CheckPossible(HostObj* caller) {\n";
  s += "    if (!caller || !caller->IsValid()) return false;\n";
  s += "    int id = caller->GetID();\n";
  s += "    for (int i = 0; i < 4; ++i) {\n      if ((id >> i) & 1) return true;\n    }\n";
  s += "    return id % " + std::to_string(n + 2) + " == 0;\n  }\n";
  s += "  bool CheckTarget(HostObj* caller, HostObj* target, int childID) {\n";
  s += "    if (!caller || !target) return false;\n";
  s += "    if (childID < 0 || childID > 8) return false;\n";
  s += "    float d = caller->Dist(*target);\n";
  s += "    switch (childID) {\n";
  for (int k = 0; k < 6; ++k)
    s += "      case " + std::to_string(k) + ": return d < RANGE * " + std::to_string(k + 1) + ";\n";
  s += "      default: break;\n    }\n    return target->IsValid();\n  }\n";
  s += "  void PushActions(HostObj* caller, HostObj* target, int childID) {\n";
  s += "    int steps = 0;\n";
  s += "    for (int i = 0; i < childID; ++i) {\n      if (caller->GetID() > target->GetID()) ++steps; else --steps;\n    }\n";
  s += "    mLast = steps + childID;\n  }\n";
  s += "  int mLast = 0;\n";
  s += "};\n" + cls + " Cmd" + id + ";\n";
  s += "int Helper" + id + "(int a, int b) {\n  int r = 0;\n  while (a > 0) { r += b; --a; }\n  return r;\n}\n";
  s += "}\n";
  return s;
}

class Quiet : public ScriptInterpreter::Listener {
 public:
  void OnDiagnostic(const ScriptDiagnostic& d) override {
    if (d.severity == ScriptDiagnostic::Error) std::fprintf(stderr, "%s\n", d.Format().c_str());
  }
};

// A folder of its own for the code cache, removed at the end.
struct CacheFolder {
  CacheFolder() {
    char name[] = "/tmp/kv4-codecache-XXXXXX";
    if (mkdtemp(name) != nullptr) path = name;
  }
  ~CacheFolder() {
    if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
  }
  std::string path;
};

enum class Cache { None, Empty, Kept };

// 100 command scripts loaded into a fresh interpreter: without a code cache,
// with an empty one (a first start: compiled and stored) and with one that
// holds their code (every later start, the game's path).
void Load100CommandScripts(benchmark::State& state, Cache cache) {
  std::vector<std::string> texts;
  for (int i = 0; i < 100; ++i) texts.push_back(CommandScript(i));
  int lines = 0;
  for (char c : texts[0]) lines += c == '\n';
  int hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CacheFolder folder;
    Quiet quiet;
    for (int pass = cache == Cache::Kept ? 0 : 1; pass < 2; ++pass) {
      ScriptInterpreter interp;
      interp.SetListener(&quiet);
      if (cache != Cache::None) interp.SetCodeCache(folder.path.c_str());
      std::string error;
      if (!interp.Start(kPrelude, &error)) state.SkipWithError(error.c_str());
      for (int i = 0; i < 100; ++i) {
        std::string name = "cmd" + std::to_string(i);
        interp.RegisterSource(name.c_str(), texts[i].data(), texts[i].size(), name.c_str(), 0);
      }
      if (pass == 1) state.ResumeTiming();
      for (int i = 0; i < 100; ++i) {
        std::string name = "cmd" + std::to_string(i);
        if (!interp.LoadFile(name.c_str())) state.SkipWithError("a script did not load");
      }
      if (pass == 1) state.PauseTiming();
      hits = interp.CodeCacheCounts().hits;
      state.counters["cache_stored"] = interp.CodeCacheCounts().stored;
      interp.Shutdown();
    }
    state.ResumeTiming();
  }
  state.counters["lines_per_script"] = lines;
  state.counters["cache_hits"] = hits;
}

void BM_Load100CommandScripts(benchmark::State& state) { Load100CommandScripts(state, Cache::Kept); }
BENCHMARK(BM_Load100CommandScripts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Load100CommandScriptsUncached(benchmark::State& state) { Load100CommandScripts(state, Cache::None); }
BENCHMARK(BM_Load100CommandScriptsUncached)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Load100CommandScriptsFirstStart(benchmark::State& state) { Load100CommandScripts(state, Cache::Empty); }
BENCHMARK(BM_Load100CommandScriptsFirstStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartInterpreter(benchmark::State& state) {
  for (auto _ : state) {
    ScriptInterpreter interp;
    std::string error;
    if (!interp.Start(kPrelude, &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_StartInterpreter)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Declared alike for the program and in the prelude (outside an unnamed
// namespace, so that the compiler cannot assume it knows every derived class).
struct Hooked {
  virtual ~Hooked() {}
  virtual int Think(int x) = 0;
};
struct HostImpl : Hooked {
  __attribute__((noinline)) int Think(int x) override { return x + 1; }
};

namespace {

// The baseline: a virtual call of a program class.
void BM_HostVirtualCall(benchmark::State& state) {
  HostImpl impl;
  Hooked* p = &impl;
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    x = p->Think(x);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_HostVirtualCall);

struct HookFixture {
  HookFixture() {
    interp.SetListener(&quiet);
    std::string error;
    interp.Start(kPrelude, &error);
    const char* text =
        "namespace _hk1 { struct CLASS_Obj : Hooked { int Think(int x) override { return x + 1; }"
        " int OnThink(int x) { return x + 1; } }; CLASS_Obj Obj; }";
    interp.RegisterSource("hk", text, std::char_traits<char>::length(text), "hk", 1);
    interp.LoadFile("hk");
    hook.Prepare(&interp, "_hk1", "CLASS_Obj", "Obj", "OnThink");
  }
  Quiet quiet;
  ScriptInterpreter interp;
  ScriptHook<int(int)> hook;
};

// The program's call of a script hook: the prepared typed wrapper.
void BM_ScriptHookCall(benchmark::State& state) {
  HookFixture f;
  if (!f.hook.Ready()) state.SkipWithError("hook not prepared");
  int x = 0;
  for (auto _ : state) {
    x = f.hook.Invoke(x);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_ScriptHookCall);

// The same with the validity check and the guard around it, as the game calls hooks.
void BM_ScriptHookGuardedCall(benchmark::State& state) {
  HookFixture f;
  int x = 0;
  ScriptFaultInfo fault;
  for (auto _ : state) {
    f.hook.Call(&x, &fault, x);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_ScriptHookGuardedCall);

// A script object's virtual method called by the program through its base class.
void BM_ScriptVirtualCall(benchmark::State& state) {
  HookFixture f;
  ScriptValue v;
  ScriptFaultInfo fault;
  f.interp.Evaluate("", "(const void*)static_cast<Hooked*>(&_hk1::Obj)", &v, &fault);
  auto* p = static_cast<Hooked*>(const_cast<void*>(v.pointer));
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    x = p->Think(x);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_ScriptVirtualCall);

void BM_EvalCached(benchmark::State& state) {
  HookFixture f;
  ScriptValue v;
  ScriptFaultInfo fault;
  f.interp.Evaluate("_hk1", "Obj.Think(41) * 2", &v, &fault);
  for (auto _ : state) {
    f.interp.Evaluate("_hk1", "Obj.Think(41) * 2", &v, &fault);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_EvalCached);

void BM_EvalFirstTime(benchmark::State& state) {
  HookFixture f;
  ScriptValue v;
  ScriptFaultInfo fault;
  int n = 0;
  for (auto _ : state) {
    std::string expr = "Obj.Think(" + std::to_string(n++) + ")";
    f.interp.Evaluate("_hk1", expr.c_str(), &v, &fault);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_EvalFirstTime)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
