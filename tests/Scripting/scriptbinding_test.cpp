// Bindings of script objects, the per-frame hooks and the dialog registry.
#include <gtest/gtest.h>

#include <cstring>

#include "Scripting/editorscriptbinding.h"
#include "Scripting/scriptbindingregistry.h"
#include "Scripting/scriptdialogregistry.h"
#include "Scripting/sdialog.h"
#include "scriptfixture.h"

// The game session (the game library's) and the editor (not linked here), as
// the registry sees them.
namespace VI3 {
class Game;
}
extern VI3::Game* gGame;
class Editor;
Editor* gEditor = nullptr;

namespace {

class BindingTest : public ScriptFixture {
 protected:
  ScriptBindingRegistry* registry() { return ScriptBindingRegistry::GetInstance(); }
  void TearDown() override {
    gGame = nullptr;
    gEditor = nullptr;
    ScriptFixture::TearDown();
  }
};

TEST_F(BindingTest, SystemScriptsThinkEveryFrame) {
  int pid = Start("sys.script",
                  "int thinks = 0;\n"
                  "object Watcher : SystemScript\n{\n\tvoid OnThink() { ++thinks; }\n};\n");
  ASSERT_GT(pid, 0) << console.All();
  ASSERT_EQ(registry()->GetList(SBK_SYSTEM).size(), 1u);
  ScriptBinding* b = registry()->GetList(SBK_SYSTEM)[0];
  EXPECT_EQ(b->GetInstance(), scheduler->FindInstance(pid));
  EXPECT_EQ(b->GetClassName(), "CLASS_Watcher");
  EXPECT_EQ(b->GetObjectName(), "Watcher");
  EXPECT_TRUE(b->HasOnThink());
  EXPECT_EQ(b->GetOnThinkCall(), "Watcher.OnThink();");
  for (int i = 0; i < 3; ++i) registry()->RunThinkHooks();
  EXPECT_EQ(EvalInt(pid, "thinks"), 3);
}

TEST_F(BindingTest, KindsThinkWhileTheirWorldExists) {
  // A binding made from the program with the mission's kind, bound to a script.
  int pid = Start("mission.script",
                  "int thinks = 0;\nstruct CLASS_M { void OnThink() { ++thinks; } };\nCLASS_M M;\n");
  ASSERT_GT(pid, 0) << console.All();
  scheduler->SetCurrentProcess(scheduler->FindProcess(pid));
  ScriptBinding mission(SBK_MISSION, "CLASS_M", "M");
  EditorScriptBinding tool("CLASS_M", "M");
  scheduler->SetCurrentProcess(nullptr);
  registry()->RunThinkHooks();
  EXPECT_EQ(EvalInt(pid, "thinks"), 0);  // no game, no editor
  VI3::Game* game = reinterpret_cast<VI3::Game*>(&pid);
  gGame = game;
  registry()->RunThinkHooks();
  EXPECT_EQ(EvalInt(pid, "thinks"), 1);
  gGame = nullptr;
  gEditor = reinterpret_cast<Editor*>(&pid);
  registry()->RunThinkHooks();
  EXPECT_EQ(EvalInt(pid, "thinks"), 2);
  // An unbound binding is never filed and calls nothing.
  ScriptBinding unbound;
  EXPECT_EQ(registry()->GetList(SBK_UNBOUND).size(), 0u);
  unbound.CallOnThink();
}

TEST_F(BindingTest, EditorHooksAreTypedAndAbsentOnesGiveZero) {
  int pid = Start("tool.script",
                  "float px, py, pz; int placed = 0;\n"
                  "object Tool : SystemScript\n{\n"
                  "\tint OnPlaceObject(float x, float y, float z) { px = x; py = y; pz = z; return 7; }\n"
                  "\tvoid OnObjectPlaced() { ++placed; }\n};\n");
  ASSERT_GT(pid, 0) << console.All();
  scheduler->SetCurrentProcess(scheduler->FindProcess(pid));
  EditorScriptBinding tool("CLASS_Tool", "Tool");
  scheduler->SetCurrentProcess(nullptr);
  EXPECT_TRUE(tool.HasOnPlaceObject());
  EXPECT_TRUE(tool.HasOnObjectPlaced());
  EXPECT_FALSE(tool.HasOnFloorClicked());
  EXPECT_EQ(tool.CallOnPlaceObject(1.0f, 2.0f, 3.0f), 7u);
  EXPECT_EQ(scheduler->FindInstance(pid)->Call("px + 10 * py + 100 * pz"), [] {
    float f = 321.0f;
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
  }());
  EXPECT_EQ(tool.CallOnObjectPlaced(), 0u);
  EXPECT_EQ(EvalInt(pid, "placed"), 1);
  EXPECT_EQ(tool.CallOnFloorClicked(1.0f, 2.0f, 3.0f), 0u);
  EditorScriptBinding unbound("CLASS_Tool", "Tool");  // no process current: no instance
  EXPECT_EQ(unbound.GetInstance(), nullptr);
  EXPECT_EQ(unbound.CallOnPlaceObject(1.0f, 2.0f, 3.0f), 0u);
}

TEST_F(BindingTest, UnloadAndReapTakeOneEntryEach) {
  int pid = Start("two.script",
                  "object First : SystemScript { void OnThink() {} };\n"
                  "object Second : SystemScript { void OnThink() {} };\n");
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(registry()->GetList(SBK_SYSTEM).size(), 2u);
  ASSERT_TRUE(scheduler->Kill(pid));
  EXPECT_EQ(registry()->GetList(SBK_SYSTEM).size(), 1u);
  Ticks(1);
  EXPECT_EQ(registry()->GetList(SBK_SYSTEM).size(), 0u);
}

TEST_F(BindingTest, AHookMayEndOtherScripts) {
  // The first script's OnThink kills the second, whose binding is next in the list.
  int second = 0;
  int first = Start("killer.script",
                    "int victim = 0;\nobject Killer : SystemScript { void OnThink() { Process::Kill(victim); } };\n");
  second = Start("victim.script", "int thinks = 0;\nobject Victim : SystemScript { void OnThink() { ++thinks; } };\n");
  ASSERT_TRUE(first && second) << console.All();
  ScriptValue v;
  ScriptFaultInfo fault;
  std::string set = "victim = " + std::to_string(second);
  ASSERT_TRUE(scheduler->GetInterpreter().Evaluate(scheduler->FindProcess(first)->mNamespaceName.c_str(), set.c_str(),
                                                   &v, &fault));
  registry()->RunThinkHooks();
  EXPECT_EQ(scheduler->FindProcess(second)->mState, SPS_TERMINATED);
  EXPECT_EQ(EvalInt(second, "thinks"), 0);
  Ticks(1);
  registry()->RunThinkHooks();
}

TEST_F(BindingTest, AScriptsDialogsGoWithIt) {
  int pid = Start("dialogs.script", "int x;\n");
  ASSERT_GT(pid, 0);
  ScriptInstance* instance = scheduler->FindInstance(pid);
  instance->SetOwner(registry());
  // Dialogs of other scripts of the run may still be registered: the count is this test's own.
  const int before = ScriptDialogRegistry::GetInstance()->GetCount();
  // Made here on the heap, like LoadDialog's: the registry may free them.
  auto* a = new SDialog(instance);
  ScriptDialogRegistry::GetInstance()->Adopt(a);
  ScriptDialogRegistry::GetInstance()->Adopt(new SDialog(instance));
  ScriptDialogRegistry::GetInstance()->Adopt(new SDialog(instance));
  SDialog* other = new SDialog(static_cast<ScriptInstance*>(nullptr));
  (void)a;
  ASSERT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), before + 4);
  console.printed.clear();
  ASSERT_TRUE(scheduler->Kill(pid));
  int forced = 0;
  for (const auto& l : console.printed) forced += l == "unloaded script, force dialog delete";
  EXPECT_EQ(forced, 3);
  EXPECT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), before + 1);
  delete other;
  EXPECT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), before);
}

TEST_F(BindingTest, CopiedSystemScriptsHaveBindingsOfTheirOwn) {
  // The script's own text names the object only inside its body (the
  // rewriting turns later uses of the name into the class name).
  int pid = Start("copy.script",
                  "object Orig : SystemScript { SystemScript* MakeCopy() { return new SystemScript(*this); } };\n"
                  "void Drop(SystemScript* s) { delete s; }\n");
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(registry()->GetList(SBK_SYSTEM).size(), 1u);
  ScriptProcess* p = scheduler->FindProcess(pid);
  ScriptValue copy = Eval(p, "(const void*)Orig.MakeCopy()");
  EXPECT_EQ(registry()->GetList(SBK_SYSTEM).size(), 2u);
  std::string drop = "Drop((SystemScript*)" + std::to_string(reinterpret_cast<uintptr_t>(copy.pointer)) + "ul)";
  Eval(p, drop.c_str());
  EXPECT_EQ(registry()->GetList(SBK_SYSTEM).size(), 1u);
}

// An editor script's object makes its editor binding itself; its hooks answer the editor's calls
// (2 from OnPlaceObject refuses the placing), and a copy has a binding of its own.
TEST_F(BindingTest, EditorScriptObjectsBindTheirHooks) {
  int pid = Start("veto.script",
                  "int floor = 0;\n"
                  "object Veto : EditorScript\n{\n"
                  "\tint OnPlaceObject(float x, float y, float z) { return x < 0.0f ? 2 : 0; }\n"
                  "\tint OnFloorClicked(float x, float y, float z) { floor = (int)(x + y + z); return 0; }\n"
                  "\tEditorScript* MakeCopy() { return new EditorScript(*this); }\n};\n"
                  "void Drop(EditorScript* s) { delete s; }\n");
  ASSERT_GT(pid, 0) << console.All();
  ASSERT_EQ(registry()->GetList(SBK_EDITOR).size(), 1u);
  auto* veto = dynamic_cast<EditorScriptBinding*>(registry()->GetList(SBK_EDITOR)[0]);
  ASSERT_NE(veto, nullptr);
  EXPECT_EQ(veto->GetClassName(), "CLASS_Veto");
  EXPECT_TRUE(veto->HasOnPlaceObject());
  EXPECT_FALSE(veto->HasOnObjectPlaced());
  EXPECT_TRUE(veto->HasOnFloorClicked());
  const struct {
    float x;
    uint32_t answer;
  } cases[] = {{-0.5f, 2u}, {-1000.0f, 2u}, {0.0f, 0u}, {250.0f, 0u}};
  for (const auto& c : cases) EXPECT_EQ(veto->CallOnPlaceObject(c.x, 10.0f, 0.0f), c.answer) << c.x;
  EXPECT_EQ(veto->CallOnObjectPlaced(), 0u);
  EXPECT_EQ(veto->CallOnFloorClicked(1.0f, 2.0f, 3.0f), 0u);
  EXPECT_EQ(EvalInt(pid, "floor"), 6);

  ScriptProcess* p = scheduler->FindProcess(pid);
  ScriptValue copy = Eval(p, "(const void*)Veto.MakeCopy()");
  EXPECT_EQ(registry()->GetList(SBK_EDITOR).size(), 2u);
  std::string drop = "Drop((EditorScript*)" + std::to_string(reinterpret_cast<uintptr_t>(copy.pointer)) + "ul)";
  Eval(p, drop.c_str());
  EXPECT_EQ(registry()->GetList(SBK_EDITOR).size(), 1u);
  EXPECT_EQ(registry()->GetList(SBK_EDITOR)[0], veto);
}

}  // namespace

// A script's dialogs may live in its globals, behind its own `new` or come from
// LoadDialog: all go with the script, and only the last is freed by the runtime.
TEST_F(BindingTest, EveryKindOfAScriptsDialogGoesWithItAndOnlyTheLoadedOneIsFreed) {
  const std::string dialogs =
      "SDialog held(\"held.xml\");\nSDialog* made = new SDialog(\"made.xml\");\n"
      "SDialog* loaded = LoadDialog(\"loaded.xml\");\n";
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"bound.script", dialogs + "object Holder : SystemScript { void OnThink() {} };\n"},
      {"plain.script", dialogs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = ScriptDialogRegistry::GetInstance()->GetCount();
    const int pid = Start(c.name, c.text);
    ASSERT_GT(pid, 0) << console.All();
    ASSERT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), before + 3);
    auto* made = static_cast<SDialog*>(const_cast<void*>(Eval(scheduler->FindProcess(pid), "made").pointer));
    console.printed.clear();
    ASSERT_TRUE(scheduler->Kill(pid));
    Ticks(1);
    EXPECT_EQ(scheduler->FindProcess(pid), nullptr);
    EXPECT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), before);
    // The script's own `new` is its own to free, which a script that went never does.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDialog(), nullptr) << "closed";
    delete made;
    int forced = 0;
    for (const auto& l : console.printed) forced += l == "unloaded script, force dialog delete";
    // The global's own destructor would take it at the file's unload; the others are forced.
    EXPECT_GE(forced, 2) << console.All();
  }
}

// Scripts dropped without their hooks (a reset of the runtime) take their dialogs too:
// none is left pointing into code that is gone.
TEST_F(BindingTest, AResetOfTheScriptsLeavesNoneOfTheirDialogs) {
  const int before = ScriptDialogRegistry::GetInstance()->GetCount();
  const int pid = Start("reset.script", "SDialog held(\"held.xml\");\nSDialog* made = new SDialog(\"made.xml\");\n");
  ASSERT_GT(pid, 0) << console.All();
  ASSERT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), before + 2);
  auto* made = static_cast<SDialog*>(const_cast<void*>(Eval(scheduler->FindProcess(pid), "made").pointer));
  scheduler->FullReset();
  EXPECT_EQ(ScriptDialogRegistry::GetInstance()->GetCount(), before);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetDialog(), nullptr) << "closed";
  delete made;  // the script's own storage
}
