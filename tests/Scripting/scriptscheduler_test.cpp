// The scheduler, script instances and calls into scripts, with compiled scripts.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "Scripting/scriptcommands.h"
#include "Scripting/scriptinstance.h"
#include "Scripting/scriptowner.h"
#include "baselib/threads/updatechain.h"
#include "lsansuppressions.h"
#include "scriptfixture.h"

namespace {

// A script that counts its OnThink calls in a variable.
const char kCounter[] = "int thinks = 0;\nvoid OnThink() { ++thinks; }\n";

class SchedulerTest : public ScriptFixture {};

TEST_F(SchedulerTest, PrioritiesSetTheThinkInterval) {
  struct Case {
    int priority;
    int interval;
  };
  const Case cases[] = {{SPP_LOWEST, 25}, {SPP_LOW, 10}, {SPP_NORMAL, 5}, {SPP_HIGH, 2}, {SPP_REALTIME, 0}};
  for (const Case& c : cases) {
    int pid = Start("count.script", kCounter, c.priority);
    ASSERT_GT(pid, 0) << console.All();
    int thinks = 0;
    for (int t = 1; t <= 50; ++t) {
      scheduler->Tick();
      int now = EvalInt(pid, "thinks");
      if (now != thinks) {
        // The first think comes once the interval has passed since the start.
        if (thinks == 0) {
          EXPECT_EQ(t, c.interval == 0 ? 1 : c.interval) << c.priority;
        }
        thinks = now;
      }
    }
    EXPECT_EQ(thinks, c.interval == 0 ? 50 : 50 / c.interval) << c.priority;
    ASSERT_TRUE(scheduler->Kill(pid));
    Ticks(1);
  }
}

TEST_F(SchedulerTest, HaltResumeSleepAndKill) {
  int pid = Start("count.script", kCounter);
  ASSERT_GT(pid, 0);
  Ticks(5);
  EXPECT_EQ(EvalInt(pid, "thinks"), 1);
  EXPECT_TRUE(scheduler->Halt(pid));
  EXPECT_FALSE(scheduler->Halt(pid));  // already halted
  Ticks(20);
  EXPECT_EQ(EvalInt(pid, "thinks"), 1);
  EXPECT_TRUE(scheduler->Resume(pid));
  Ticks(1);  // thinks at the very next tick
  EXPECT_EQ(EvalInt(pid, "thinks"), 2);
  EXPECT_TRUE(scheduler->Sleep(pid, 3));
  EXPECT_EQ(scheduler->FindProcess(pid)->mState, SPS_SLEEPING);
  Ticks(3);
  EXPECT_EQ(scheduler->FindProcess(pid)->mState, SPS_RUNNING);
  EXPECT_EQ(EvalInt(pid, "thinks"), 2);
  // Operations on a pid no process has, or 0 and below.
  for (int bad : {0, -1, pid + 100}) {
    EXPECT_FALSE(scheduler->Halt(bad));
    EXPECT_FALSE(scheduler->Resume(bad));
    EXPECT_FALSE(scheduler->Kill(bad));
    EXPECT_FALSE(scheduler->SetPriority(bad, 1));
    EXPECT_FALSE(scheduler->Sleep(bad, 1));
  }
  EXPECT_TRUE(scheduler->Kill(pid));
  EXPECT_FALSE(scheduler->Kill(pid));
  EXPECT_FALSE(scheduler->SetPriority(pid, 1));
}

TEST_F(SchedulerTest, OnUnloadRunsOnceAndTerminatedCallsAreRefused) {
  int pid = Start("unload.script", "int unloads = 0;\nvoid OnUnload() { ++unloads; }\nint F() { return 1; }\n");
  ASSERT_GT(pid, 0);
  ScriptInstance* instance = scheduler->FindInstance(pid);
  ASSERT_TRUE(scheduler->Kill(pid));
  EXPECT_FALSE(scheduler->Kill(pid));
  EXPECT_EQ(EvalInt(pid, "unloads"), 1);
  // A call on a terminated script logs the exception and returns 0.
  EXPECT_EQ(instance->Call("F()"), 0u);
}

TEST_F(SchedulerTest, TheTerminatedTailIsReapedInOneTick) {
  int a = Start("a.script", kCounter);
  int b = Start("b.script", kCounter);
  int c = Start("c.script", kCounter);
  ASSERT_TRUE(a && b && c);
  ASSERT_TRUE(scheduler->Kill(b));
  Ticks(1);
  // b has a running process behind it: it stays, listed as terminated.
  ASSERT_NE(scheduler->FindProcess(b), nullptr);
  console.printed.clear();
  scheduler->ListProcesses();
  EXPECT_TRUE(console.Mentions(" TERMINATED Z ")) << console.All();
  EXPECT_TRUE(console.Printed("3 process(es).")) << console.All();
  ASSERT_TRUE(scheduler->Kill(c));
  Ticks(1);
  EXPECT_EQ(scheduler->FindProcess(b), nullptr);
  EXPECT_EQ(scheduler->FindProcess(c), nullptr);
  ASSERT_NE(scheduler->FindProcess(a), nullptr);
  EXPECT_EQ(scheduler->GetLiveCount(), 1);
  EXPECT_GE(EvalInt(a, "thinks"), 0);  // a's code is still loaded
  EXPECT_EQ(scheduler->GetInterpreter().LoadedFileCount(), 1);
}

// A script whose state shows whether it survived: OnLoad sets it, a fresh load would not.
const char kMission[] = "int counter = 0;\nbool OnLoad() { counter = 5; return true; }\nvoid OnThink() { ++counter; }\n";

TEST_F(SchedulerTest, NoBracketTypoCostsARunningScriptItsState) {
  int mission = Start("mission.script", kMission, SPP_LOWEST);
  ASSERT_GT(mission, 0) << console.All();
  EXPECT_EQ(EvalInt(mission, "counter"), 5);
  // Typed at the console: each is refused with its line before the interpreter sees it.
  struct Case {
    const char* expression;
    const char* message;
  };
  const Case typed[] = {
      {"{", "eval:1: error: '{' is not closed before the end of the script"},
      {"}", "eval:1: error: '}' closes no bracket"},
      {"( { 1 )", "eval:1: error: ')' does not match the '{' of line 1"},
      {"1; } void Escape() {", "eval:1: error: '}' closes no bracket"},
  };
  for (const Case& c : typed) {
    console.printed.clear();
    EXPECT_FALSE(ConsoleCmd_Eval(c.expression)) << c.expression;
    EXPECT_TRUE(console.Mentions(c.message)) << c.message << "\n" << console.All();
  }
  // And a script with crossed brackets inside a function.
  EXPECT_EQ(Start("typo.script", "void F()\n{\n\tint v = ( { 1 );\n}\n"), 0);
  EXPECT_TRUE(console.Mentions("base:/Scripts/typo.script:3: error: ')' does not match the '{' of line 3"))
      << console.All();
  EXPECT_EQ(scheduler->GetInterpreter().RebuildCount(), 0);
  EXPECT_EQ(scheduler->FindProcess(mission)->mState, SPS_RUNNING);
  EXPECT_EQ(EvalInt(mission, "counter"), 5);
}

TEST_F(SchedulerTest, ARebuildStopsTheScriptsWhoseStateItLostWithAReport) {
  struct Owner : ScriptOwner {
    int OnScriptUnloaded(ScriptInstance*) override { return ++unloaded; }
    void OnScriptReaped(ScriptInstance*) override {}
    int unloaded = 0;
  } owner;
  int mission = Start("mission.script", kMission, SPP_LOWEST);
  ASSERT_GT(mission, 0) << console.All();
  scheduler->FindInstance(mission)->SetOwner(&owner);
  std::string ns = scheduler->FindProcess(mission)->mNamespaceName.c_str();
  // A script the parser cannot finish: the interpreter is replaced and the
  // mission's file loaded afresh, without its OnLoad.
  std::string endless;
  for (int i = 0; i < 1100; ++i) endless += "int w" + std::to_string(i) + " = nothing" + std::to_string(i) + ";\n";
  EXPECT_EQ(Start("endless.script", endless), 0);
  ASSERT_EQ(scheduler->GetInterpreter().RebuildCount(), 1) << console.All();
  EXPECT_TRUE(console.Printed("?(" + ns + "): the script interpreter was restarted: the script lost its state and is stopped"))
      << console.All();
  ScriptProcess* p = scheduler->FindProcess(mission);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->mState, SPS_TERMINATED);
  EXPECT_EQ(owner.unloaded, 1);
  EXPECT_EQ(p->mInstance->Call("counter"), 0u);  // refused: nothing runs on the reset state
  Ticks(1);
  EXPECT_EQ(scheduler->FindProcess(mission), nullptr);
  EXPECT_EQ(scheduler->GetLiveCount(), 0);
}

TEST_F(SchedulerTest, TheLastReapResetsTheInterpreterAndPidsGoOn) {
  // The variable that the console reads (the registered one when a test of
  // the world in this program registered them all).
  ConfigVar* shown = ConfigVarManager::GetInstance()->Find("s_debug");
  ASSERT_NE(shown, nullptr);
  shown->SetBool(true);
  int pid = Start("one.script", kCounter);
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(console.Printed(BLString::Printf("Process base:/Scripts/one.script (%i) started", pid).c_str()));
  ASSERT_TRUE(scheduler->Kill(pid));
  EXPECT_TRUE(console.Printed(BLString::Printf("Process base:/Scripts/one.script (%i) terminated", pid).c_str()));
  Ticks(1);
  EXPECT_TRUE(console.Printed("Script scheduler is idle, forcing full reset.")) << console.All();
  EXPECT_EQ(scheduler->GetLiveCount(), 0);
  EXPECT_EQ(scheduler->GetInterpreter().LoadedFileCount(), 0);
  shown->SetBool(false);
  int next = Start("one.script", kCounter);
  EXPECT_EQ(next, pid + 1);
}

TEST_F(SchedulerTest, ListProcessesFormat) {
  scheduler->ListProcesses();
  EXPECT_EQ(console.printed.back(), "0 process(es).");
  int pid = Start("ps.script", kCounter, SPP_HIGH);
  ASSERT_GT(pid, 0);
  ScriptProcess* p = scheduler->FindProcess(pid);
  console.printed.clear();
  scheduler->ListProcesses();
  ASSERT_EQ(console.printed.size(), 2u);
  std::string expected = BLString::Printf("%4i (%s)\t       HIGH R [00:00:00] (0.00%%) \"base:/Scripts/ps.script\"", pid,
                                          p->mNamespaceName.c_str())
                             .c_str();
  EXPECT_EQ(console.printed[0], expected);
  scheduler->Halt(pid);
  console.printed.clear();
  scheduler->ListProcesses();
  EXPECT_EQ(console.printed[0][0], '!');
}

TEST_F(SchedulerTest, CallResultsAreOneTypedWord) {
  int pid = Start("calls.script",
                  "float Half() { return 0.5f; }\ndouble Quarter9() { return 2.25; }\nint Seven() { return 7; }\n"
                  "bool Yes() { return true; }\nvoid Nothing() {}\n");
  ASSERT_GT(pid, 0) << console.All();
  ScriptInstance* instance = scheduler->FindInstance(pid);
  auto bits = [](float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
  };
  EXPECT_EQ(instance->Call("Half()"), bits(0.5f));
  EXPECT_EQ(instance->Call("Quarter9()"), bits(2.25f));
  EXPECT_EQ(instance->Call("Seven()"), 7u);
  EXPECT_EQ(instance->Call("Yes();"), 1u);
  EXPECT_EQ(instance->Call("Nothing()"), 0u);
  EXPECT_TRUE(instance->HasFunction("Seven"));
  EXPECT_FALSE(instance->HasFunction("Eight"));
}

TEST_F(SchedulerTest, HooksRunOnlyWhenDefined) {
  int plain = Start("plain.script", "int x = 0;\n");
  int loader = Start("loader.script", "int loads = 0;\nbool OnLoad() { ++loads; return true; }\n");
  ASSERT_TRUE(plain && loader);
  ScriptInstance* p = scheduler->FindInstance(plain);
  EXPECT_FALSE(p->HasOnLoad() || p->HasOnUnload() || p->HasOnThink());
  EXPECT_TRUE(p->OnLoad());  // no OnLoad: true
  EXPECT_EQ(p->OnUnload(), 0);
  EXPECT_EQ(EvalInt(loader, "loads"), 1);  // exactly one OnLoad at the start
  EXPECT_TRUE(scheduler->FindInstance(loader)->HasOnLoad());
}

TEST_F(SchedulerTest, ErrorsMarkTheProcessAndTheRuntimeGoesOn) {
  int pid = Start("err.script", "void OnThink(int needed) {}\nint x = 3;\n");
  ASSERT_GT(pid, 0) << console.All();
  Ticks(5);  // OnThink() does not compile: an error while the process is current
  ScriptProcess* p = scheduler->FindProcess(pid);
  EXPECT_EQ(p->mState, SPS_ERROR);
  EXPECT_TRUE(console.Mentions(BLString::Printf("?(%s): eval:1: error:", p->mNamespaceName.c_str()).c_str()))
      << console.All();
  EXPECT_FALSE(scheduler->Halt(pid));
  Ticks(10);
  ASSERT_NE(scheduler->FindProcess(pid), nullptr);  // not reaped
  EXPECT_EQ(EvalInt(pid, "x"), 3) << console.All();
  EXPECT_TRUE(scheduler->Kill(pid));
  Ticks(1);
  EXPECT_EQ(scheduler->FindProcess(pid), nullptr);
}

TEST_F(SchedulerTest, AFaultingScriptIsKilledAndTheGameGoesOn) {
  int healthy = Start("healthy.script", kCounter, SPP_REALTIME);
  // The fault names the line of the faulting statement, not the function's first line.
  int faulty = Start("faulty.script",
                     "int* nothing = 0;\nint thinks = 0;\nint other = 0;\n\n// Counts, then writes nowhere.\n\n"
                     "void OnThink()\n{\n\t++thinks;\n\tif (thinks > 0)\n\t\tother = thinks;\n\t*nothing = other;\n}\n",
                     SPP_REALTIME);
  // A stack overflow ends the same way. It runs under the normal time limit:
  // the first overflow of a process faults in the whole stack, which takes
  // tens of milliseconds, more on a loaded machine.
  int deep = Start("deep.script", "int Down(int n) { volatile int pad[64]; pad[0] = n; return Down(n + 1) + pad[0]; }\n"
                   "void OnThink() { Down(0); }\n", SPP_REALTIME);
  ASSERT_TRUE(healthy && faulty && deep) << console.All();
  std::string ns = scheduler->FindProcess(faulty)->mNamespaceName.c_str();
  Ticks(1);
  // Killed in its think, reaped at the end of the same tick.
  EXPECT_EQ(scheduler->FindProcess(faulty), nullptr);
  std::string fault = "null pointer access in " + ns + "::OnThink() (base:/Scripts/faulty.script:12)";
  EXPECT_TRUE(console.Mentions(fault)) << console.All();
  EXPECT_TRUE(console.Mentions("?(" + ns + "): ")) << console.All();
  EXPECT_TRUE(console.Mentions("stack overflow")) << console.All();
  EXPECT_EQ(scheduler->FindProcess(deep), nullptr);
  Ticks(3);
  EXPECT_EQ(EvalInt(healthy, "thinks"), 4);

  // And so does an endless loop, at the time limit.
  int limit = ScriptGuard::GetTimeLimit();
  ScriptGuard::SetTimeLimit(100);
  int loop = Start("loop.script", "void OnThink() { for (volatile int i = 0; ; ++i) {} }\n", SPP_REALTIME);
  ASSERT_TRUE(loop);
  Ticks(1);
  ScriptGuard::SetTimeLimit(limit);
  EXPECT_TRUE(console.Mentions("time limit exceeded")) << console.All();
  EXPECT_EQ(scheduler->FindProcess(loop), nullptr);
  EXPECT_EQ(EvalInt(healthy, "thinks"), 5);
}

// An allocation that finds the heap full, as operator new meets it.
extern "C" void kv4test_heap_full() { throw std::bad_alloc(); }

TEST_F(SchedulerTest, AScriptOutOfMemoryIsStoppedAndItsLineNamesTheScript) {
  int healthy = Start("healthy.script", kCounter, SPP_REALTIME);
  int hoard = Start("hoard.script",
                    "extern \"C\" void kv4test_heap_full();\nchar kept[4096];\nint taken = 0;\n"
                    "void OnThink() { kept[taken++ % 4096] = 1; kv4test_heap_full(); }\n",
                    SPP_REALTIME);
  ASSERT_TRUE(healthy && hoard) << console.All();
  Ticks(1);
  EXPECT_EQ(scheduler->FindProcess(hoard), nullptr);
  EXPECT_TRUE(
      console.Mentions("script fault in OnThink(): out of memory (std::bad_alloc); the script "
                       "base:/Scripts/hoard.script holds the memory it took"))
      << console.All();
  Ticks(2);
  EXPECT_EQ(EvalInt(healthy, "thinks"), 3);
}

TEST_F(SchedulerTest, TheErrorBoxAndTheUpdateChain) {
  static int boxes;
  static int answer;
  static std::string shown;
  boxes = 0;
  // The switch is the run's: on as at the start, and put back afterwards.
  struct Restore {
    bool enabled = Scriptscheduler::ErrorBoxesEnabled();
    ~Restore() {
      Scriptscheduler::SetErrorBoxesEnabled(enabled);
      Scriptscheduler::SetErrorBoxFunction(nullptr);
    }
  } restore;
  Scriptscheduler::SetErrorBoxesEnabled(true);
  Scriptscheduler::SetErrorBoxFunction([](const char* caption, const char* text) {
    ++boxes;
    shown = std::string(caption) + "|" + text;
    return answer;
  });
  answer = 1;  // Retry: the next error shows a box again
  scheduler->ReportScriptError("first");
  EXPECT_EQ(shown, "Script Error|(unknown): first");
  answer = 2;  // Ignore: no more boxes for the rest of the run
  scheduler->ReportScriptError("second");
  scheduler->ReportScriptError("third");
  EXPECT_EQ(boxes, 2);
  EXPECT_FALSE(Scriptscheduler::ErrorBoxesEnabled());
  EXPECT_TRUE(console.Printed("?(unknown): third"));
  Scriptscheduler::SetErrorBoxFunction(nullptr);

  // The scheduler ticks on the update chain.
  int before = Scriptscheduler::GetTickCounter();
  EXPECT_EQ(UpdateChain::GetInstance()->Run(), 0);
  EXPECT_EQ(Scriptscheduler::GetTickCounter(), before + 1);
}

TEST_F(SchedulerTest, OwnersHearOfUnloadAndReap) {
  struct Owner : ScriptOwner {
    int OnScriptUnloaded(ScriptInstance*) override {
      ++unloaded;
      return 42;
    }
    void OnScriptReaped(ScriptInstance*) override { ++reaped; }
    int unloaded = 0;
    int reaped = 0;
  } owner, other;
  int pid = Start("owned.script", "int x;\n");
  ScriptInstance* instance = scheduler->FindInstance(pid);
  EXPECT_TRUE(instance->SetOwner(&owner));
  EXPECT_FALSE(instance->SetOwner(&other));
  EXPECT_EQ(instance->GetOwner(), &owner);
  EXPECT_EQ(instance->OnUnload(), 42);
  scheduler->Kill(pid);
  Ticks(1);
  EXPECT_EQ(owner.unloaded, 2);
  EXPECT_EQ(owner.reaped, 1);
  EXPECT_EQ(other.unloaded, 0);
}

}  // namespace
