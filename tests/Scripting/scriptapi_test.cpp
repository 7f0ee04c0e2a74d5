// The System, Process, Input and text members of the script API, called from
// compiled scripts, and the console commands of the script runtime.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "Scripting/globalfunctions.h"
#include "Scripting/scripthostservices.h"
#include "Scripting/scriptinstance.h"
#include "scriptfixture.h"
#include "tests/support/files.h"

namespace {

// Runs short scripts on the fixture's scheduler and checks them from outside: by evaluating
// expressions in the script's own namespace, by the lines the console captured, and by callbacks
// the tests put into the host services. ApiTest wraps statements into an OnLoad, while
// CommandsTest drives the same scheduler through console command lines. The host services are
// global to the program, so a test that fills them must leave them reset for the next one. In the
// captured lines "!" marks normal output and "?" marks errors.
class ApiTest : public ScriptFixture {
 protected:
  void TearDown() override {
    // Drops the callbacks a test has set, so that they can't answer in a later test.
    GetScriptHostServices() = ScriptHostServices();
    ScriptFixture::TearDown();
  }
  // Runs the statements of a script's OnLoad and returns its pid.
  int Run(const std::string& body, const std::string& extra = "") {
    // The counter gives each script of a test its own file name: api1.script, then api2.script.
    // The text in extra goes outside OnLoad, so variables declared there outlive the call and can
    // be read by Eval afterwards.
    return Start("api" + std::to_string(++mCount) + ".script", extra + "void OnLoad()\n{\n" + body + "\n}\n");
  }
  int mCount = 0;
};

TEST_F(ApiTest, PrintMembersFormatIntoTheirOwnLines) {
  ASSERT_GT(Run("System::Print(\"a %i %s\", 5, \"b\");\n"
                "System::Error(\"e%d\", 1);\n"
                "System::Log(\"l\");\n"
                "System::Print(\"plain text\");\n"),
            0)
      << console.All();
  EXPECT_TRUE(console.Printed("!a 5 b"));
  EXPECT_TRUE(console.Printed("?e1"));
  EXPECT_TRUE(console.Printed("!l"));
  EXPECT_TRUE(console.Printed("!plain text"));
  // Without this the next check could be met by a line of the first script.
  console.printed.clear();
  ASSERT_GT(Run("char text[2001];\nfor (int i = 0; i < 2000; ++i) text[i] = 'x';\ntext[2000] = 0;\n"
                "System::Print(\"%s\", text);\n"),
            0);
  // Output longer than the limit is cut, not refused: of 2,000 characters 1,023 are printed, and
  // the script still starts with a valid pid.
  EXPECT_TRUE(console.Printed("!" + std::string(1023, 'x'))) << console.All();
}

TEST_F(ApiTest, ConfigurationVariablesByName) {
  // These must stay in scope while the script runs, since it reaches them by name.
  ConfigVar number("test_number", 3);
  ConfigVar text("test_text", "abc");
  ConfigVar real("test_real", 1.5f);
  int pid = Run("", "int i; float f; const char* s; bool set1, set2;\n");
  ASSERT_GT(pid, 0) << console.All();
  struct Case {
    const char* expr;
    double value;
  };
  // The rows run in order and depend on it: test_number reads 3 at first, and 9 only after the
  // SetEnv row. Comparisons and bool results are read as 1 or 0.
  const Case cases[] = {
      {"System::GetEnvInt(\"test_number\")", 3},
      {"System::GetEnvFloat(\"test_real\")", 1.5},
      {"System::GetEnvInt(\"no_such_variable\")", 0},
      {"System::GetEnvFloat(\"no_such_variable\")", 0},
      {"System::GetEnvString(\"no_such_variable\") == nullptr", 1},
      {"StrCompare(System::GetEnvString(\"test_text\"), \"abc\")", 0},
      {"System::SetEnv(\"test_number\", 9)", 1},
      {"System::GetEnvInt(\"test_number\")", 9},
      {"System::SetEnv(\"test_text\", \"xyz\")", 1},
      {"System::SetEnv(\"test_real\", 2.5f)", 1},
      {"System::GetEnvFloat(\"test_real\")", 2.5},
      // No such variable: handed to the command set, which reports it; true.
      {"System::SetEnv(\"no_such_variable\", 4)", 1},
  };
  ScriptProcess* p = scheduler->FindProcess(pid);
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Eval(p, c.expr).AsDouble(), c.value) << c.expr;
  // Read from the C++ side, which shows that SetEnv wrote to the variable itself.
  EXPECT_STREQ(text.GetString(), "xyz");
}

TEST_F(ApiTest, TextFunctions) {
  struct Case {
    const char* a;
    const char* b;
    int result;
  };
  // A null first text gives -1, even against another null. Case counts: 'a' (97) is above 'B'
  // (66). Bytes compare as unsigned: 0xe4 is 228 and so above 'a', where a signed char would be
  // -28 and give -1.
  const Case cases[] = {{nullptr, "x", -1}, {nullptr, nullptr, -1}, {"a", "B", 1},
                        {"abc", "abc", 0},  {"abc", "abd", -1},    {"\xe4", "a", 1}};
  // A null text can't be streamed as a string, so the message puts a word in its place.
  for (const Case& c : cases) EXPECT_EQ(ScriptApi::StrCompare(c.a, c.b), c.result) << (c.a ? c.a : "null");
  const char* ref = "hello world";
  // The result points into the searched text itself; "hello " is six characters long.
  EXPECT_EQ(ScriptApi::StrFind(ref, "world"), ref + 6);
  EXPECT_EQ(ScriptApi::StrFind(ref, "moon"), nullptr);

  char buffer[8];
  // Filled with a visible character, so a missing terminator would show in the comparisons.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(ScriptApi::snprintf(buffer, 8, "%d-%s", 12, "ab"), 5);
  EXPECT_STREQ(buffer, "12-ab");
  // A text that does not fit is cut, terminated, and gives -1.
  EXPECT_EQ(ScriptApi::snprintf(buffer, 8, "%s", "0123456789"), -1);
  EXPECT_STREQ(buffer, "0123456");
  // The boundary case: eight characters fill the buffer and leave no room for the terminator, so
  // this counts as cut and seven are kept.
  EXPECT_EQ(ScriptApi::snprintf(buffer, 8, "%s", "01234567"), -1);
  EXPECT_STREQ(buffer, "0123456");
  // %S takes 16-bit characters and writes them as narrow text.
  EXPECT_EQ(ScriptApi::snprintf(buffer, 8, "%S", u"wide"), 4);
  EXPECT_STREQ(buffer, "wide");

  // The same from a script.
  int pid = Run("", "char out[16];\n");
  ScriptProcess* p = scheduler->FindProcess(pid);
  // The buffer is a script global, so the two expressions after this one read what it wrote.
  EXPECT_EQ(Eval(p, "snprintf(out, 16, \"%i+%i\", 1, 2)").integer, 3);
  EXPECT_EQ(Eval(p, "StrCompare(out, \"1+2\")").integer, 0);
  EXPECT_EQ(Eval(p, "StrFind(out, \"x\") == nullptr").integer, 1);
}

TEST_F(ApiTest, ProcessMembers) {
  int sleeper = Start("sleeper.script", "int thinks = 0;\nvoid OnThink() { ++thinks; }\n", SPP_REALTIME);
  // The sleeper has to exist first, because its pid is written into the script's text.
  std::string body = "Process::Sleep(" + std::to_string(sleeper) + ", 2);\nProcess::Boost(" + std::to_string(sleeper) +
                     ", Process::PRIORITY_HIGH);\nspawned = Process::Spawn(\"base:/Scripts/child.script\");\n"
                     "missing = Process::Spawn(\"base:/Scripts/nothing.script\");\n";
  // Must be on disk before Run, since OnLoad spawns it.
  Put("Scripts/child.script", "int child = 1;\n");
  int pid = Run(body, "int spawned = -1, missing = -1;\n");
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(scheduler->FindProcess(sleeper)->mState, SPS_SLEEPING);
  EXPECT_EQ(scheduler->FindProcess(sleeper)->mPriority, SPP_HIGH);
  int spawned = EvalInt(pid, "spawned");
  EXPECT_GT(spawned, 0);
  // Evaluated under the child's pid, so it proves that the child has its own running namespace.
  EXPECT_EQ(EvalInt(spawned, "child"), 1);
  // The variable starts at -1, so 0 shows that Spawn returned and reported the failure.
  EXPECT_EQ(EvalInt(pid, "missing"), 0);
  EXPECT_TRUE(console.Printed("?Script file not found: base:/Scripts/nothing.script")) << console.All();
}

TEST_F(ApiTest, AScriptThatEndsItselfInOnThink) {
  // OnThink counts to 1 and kills its own process; OnUnload logs that 1 before Kill returns, and
  // the second increment then makes it 2.
  int pid = Start("self.script",
                  "int thinks = 0;\nvoid OnUnload() { System::Log(\"unloaded after %i\", thinks); }\n"
                  "void OnThink() { ++thinks; Process::Kill(); ++thinks; System::Log(\"think done %i\", thinks); }\n",
                  SPP_REALTIME);
  ASSERT_GT(pid, 0);
  Ticks(1);
  // OnUnload ran at once, inside the call, which then ran to its end; the
  // terminated process went at the end of the tick.
  EXPECT_TRUE(console.Printed("!unloaded after 1")) << console.All();
  EXPECT_TRUE(console.Printed("!think done 2")) << console.All();
  EXPECT_EQ(scheduler->FindProcess(pid), nullptr);
}

TEST_F(ApiTest, InputAndVector) {
  ScriptHostServices& host = GetScriptHostServices();
  host.mouseX = [] { return 120; };
  host.mouseY = [] { return 45; };
  // Only button 1 is down, so of the three button rows just the right one reads 1.
  host.mouseButtonDown = [](int button) { return button == 1; };
  host.keyDown = [](int key) { return key == 0x45 || key == 0xa1; };
  // Copies the screen position into the floor point, so a script can show which position was
  // passed on: fx + fy is 120 + 45 = 165.
  host.pickFloorPoint = [](int x, int y, float* p) {
    p[0] = static_cast<float>(x);
    p[1] = static_cast<float>(y);
    p[2] = 7.0f;
    return true;
  };
  int pid = Run("", "float fx, fy, fz;\n");
  ScriptProcess* p = scheduler->FindProcess(pid);
  struct Case {
    const char* expr;
    double value;
  };
  // The comma row calls GetFloorPos first and then adds up what it stored in the script's globals.
  // The length of (3, 4, 0) is the root of 9 + 16, which is 5. A zero vector has no direction, and
  // its normal stays zero instead of dividing by zero.
  const Case cases[] = {
      {"Input::GetMouseX()", 120},
      {"Input::GetMouseY()", 45},
      {"Input::LeftButtonPressed()", 0},
      {"Input::RightButtonPressed()", 1},
      {"Input::MiddleButtonPressed()", 0},
      {"Input::PriorityKeyPressed()", 1},
      {"Input::RShiftPressed()", 1},
      {"Input::LShiftPressed()", 0},
      {"Input::LCtrlPressed() || Input::RCtrlPressed()", 0},
      {"Input::GetFloorPos().z", 7},
      {"(Input::GetFloorPos(fx, fy, fz), fx + fy)", 165},
      {"Vector(3, 4, 0).GetLen()", 5},
      {"Vector(0, 0, 2).GetNormal().z", 1},
      {"Vector(0, 0, 0).GetNormal().z", 0},
      {"(Vector(1, 2, 3) + Vector(1, 1, 1)).y", 3},
      {"(Vector(1, 2, 3) - Vector(1, 1, 1)).z", 2},
      {"(Vector(1, 2, 3) * 2.0f).x", 2},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Eval(p, c.expr).AsDouble(), c.value) << c.expr;
  // The script keeps running while the callbacks are taken away, so the members must give zero
  // when no service is set.
  host = ScriptHostServices();
  EXPECT_DOUBLE_EQ(Eval(p, "Input::GetFloorPos().z").AsDouble(), 0.0);  // no pick: zero
  EXPECT_DOUBLE_EQ(Eval(p, "Input::GetMouseX()").AsDouble(), 0.0);
}

TEST_F(ApiTest, GraphicsTextsAndFlagsGoToTheProgram) {
  // Static, so the lambda can use it without a capture. It is cleared first because it would keep
  // its entries if the test ran again.
  static std::map<std::string, bool> flags;
  flags.clear();
  GetScriptHostServices().gfxRenderer = [] { return "TestRenderer"; };
  GetScriptHostServices().setGfxFeatureFlag = [](const char* name, bool value) { flags[name] = value; };
  // Bloom becomes true only if the renderer's name came through unchanged. No vendor callback is
  // set, so the Shadows line covers a missing service.
  int pid = Run("System::SetGFXFeatureFlag(\"Bloom\", StrCompare(System::GetGFXRendererString(), \"TestRenderer\") == 0);\n"
                "System::SetGFXFeatureFlag(\"Shadows\", StrCompare(System::GetGFXVendorString(), \"\") != 0);\n");
  ASSERT_GT(pid, 0) << console.All();
  // Compares the whole map, so a flag set by mistake would fail the test too.
  EXPECT_EQ(flags, (std::map<std::string, bool>{{"Bloom", true}, {"Shadows", false}}));
}

class CommandsTest : public ScriptFixture {
 protected:
  // Clears the captured lines first, so each check sees only the output of the latest command. The
  // result is the command's own success flag.
  bool Execute(const std::string& line) {
    console.printed.clear();
    return CommandManager::GetInstance()->Execute(line.c_str());
  }
};

TEST_F(CommandsTest, RunPsHaltResumeKillBoostEval) {
  Put("scripts/intro.script", "int thinks = 0;\nvoid OnThink() { ++thinks; }\n");
  // Without its arguments run prints its usage and still succeeds, as do halt, boost and kill
  // below; eval fails in that case.
  EXPECT_TRUE(Execute("run"));
  EXPECT_TRUE(console.Printed("Usage: RUN <script file>"));
  // Read before the run, since the command reports only success and not the pid it gave out.
  int pid = Scriptscheduler::GetNextPid();
  EXPECT_TRUE(Execute("run intro")) << console.All();  // base:/scripts/intro.script
  ASSERT_NE(scheduler->FindProcess(pid), nullptr);
  EXPECT_FALSE(Execute("run missingfile"));
  EXPECT_TRUE(console.Printed("?RUN failed for script missingfile")) << console.All();

  EXPECT_TRUE(Execute("ps"));
  // The failed run above has left no process behind.
  EXPECT_TRUE(console.Printed("1 process(es).")) << console.All();

  std::string p = std::to_string(pid);
  EXPECT_TRUE(Execute("halt"));
  EXPECT_TRUE(console.Printed("Usage: HALT <pid>"));
  EXPECT_TRUE(Execute("halt " + p));
  // Halting a halted process fails, and so does resuming a running one; that is why each command
  // is sent twice.
  EXPECT_FALSE(Execute("halt " + p));
  EXPECT_TRUE(console.Printed("?HALT for script " + p + " failed."));
  EXPECT_TRUE(Execute("resume " + p));
  EXPECT_FALSE(Execute("resume " + p));
  EXPECT_TRUE(console.Printed("?RESUME for script " + p + " failed."));

  EXPECT_TRUE(Execute("boost " + p + " realtime"));
  EXPECT_EQ(scheduler->FindProcess(pid)->mPriority, SPP_REALTIME);
  EXPECT_TRUE(Execute("boost " + p));
  EXPECT_TRUE(console.Printed("Usage: BOOST <pid> <priority>"));
  EXPECT_TRUE(console.Printed("<priority> LOWEST, LOW, NORMAL, HIGH or REALTIME"));
  EXPECT_FALSE(Execute("boost " + p + " fastest"));
  EXPECT_FALSE(Execute("boost 999 low"));
  EXPECT_TRUE(console.Printed("?BOOST on pid 999 failed"));

  EXPECT_FALSE(Execute("eval"));
  EXPECT_TRUE(console.Printed("Usage: EVAL <expr>"));
  EXPECT_TRUE(Execute("eval 1+2"));
  // The expression is echoed as typed, and the value is printed as a real with six decimals even
  // for whole numbers.
  EXPECT_TRUE(console.Printed("eval: 1+2==3.000000")) << console.All();
  EXPECT_TRUE(Execute("eval 0.25f * 2"));
  EXPECT_TRUE(console.Printed("eval: 0.25f * 2==0.500000")) << console.All();
  EXPECT_FALSE(Execute("eval no_such_name + 1"));
  EXPECT_TRUE(console.Mentions("error: use of undeclared identifier 'no_such_name'")) << console.All();

  EXPECT_TRUE(Execute("kill " + p));
  // The pid is no longer valid for a second kill.
  EXPECT_FALSE(Execute("kill " + p));
  EXPECT_TRUE(console.Printed("?KILL for script " + p + " failed."));
  EXPECT_TRUE(Execute("kill"));
  EXPECT_TRUE(console.Printed("Usage: KILL <pid>"));
}

TEST_F(CommandsTest, TheStartUpScriptOfTheBundledDataRuns) {
  // Must come before the run command, which looks for the script in this folder.
  UseDataFolder(SourcePath("data/"));
  static std::map<std::string, bool> flags;
  flags.clear();
  GetScriptHostServices().gfxRenderer = [] { return "llvmpipe (LLVM 15.0.6, 256 bits)"; };
  GetScriptHostServices().setGfxFeatureFlag = [](const char* name, bool value) { flags[name] = value; };
  int pid = Scriptscheduler::GetNextPid();
  EXPECT_TRUE(Execute("run base:/Scripts/startup")) << console.All();
  ASSERT_NE(scheduler->FindProcess(pid), nullptr) << console.All();
  // The command adds the ".script" ending but keeps a folder that is already given; the bare name
  // "intro" in the test above got its folder added too.
  EXPECT_EQ(std::string(scheduler->FindProcess(pid)->mPath.c_str()), "base:/Scripts/startup.script");
  // Uses count because operator[] would insert the very key it looks for.
  EXPECT_EQ(flags.count("VBO"), 1u);
  EXPECT_FALSE(flags["Shadows"]);  // a software renderer
  // Lets the script's process go through 30 ticks to show that it stays loaded after its start.
  Ticks(30);
  EXPECT_NE(scheduler->FindProcess(pid), nullptr);
  // This fixture has no TearDown of its own to reset the services, so the test does it here.
  GetScriptHostServices() = ScriptHostServices();
}

}  // namespace
