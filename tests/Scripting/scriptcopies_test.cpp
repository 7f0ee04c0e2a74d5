// Copies of the script base classes and of CommandList: a copy made with the
// copy constructor or by assignment and destroyed again releases nothing of
// the original's (no binding or array is released twice; the sanitizer build
// reports any that is), and the original's binding stays filed until its
// script goes.
#include <gtest/gtest.h>

#include <string>

#include "Scripting/scriptbinding.h"
#include "Scripting/scriptbindingregistry.h"
#include "tests/Scripting/scriptworld.h"

namespace {

using ScriptCopiesTest = ScriptWorldFixture;

TEST_F(ScriptCopiesTest, CopiesOfTheBaseClassesAndCommandListReleaseNothingTwice) {
  struct Case {
    const char* base;
    int kind;
  };
  const Case cases[] = {
      {"SystemScript", SBK_SYSTEM},
      {"EditorScript", SBK_EDITOR},
      {"CommandScript", SBK_COMMAND},
      {"MissionScript", SBK_MISSION},
  };
  ScriptBindingRegistry* registry = ScriptBindingRegistry::GetInstance();
  int count = 0;
  for (const Case& c : cases) {
    const std::string base = c.base;
    const std::string name = "Kept" + std::to_string(++count);
    const int pid = Start("copy" + std::to_string(count) + ".script", "object " + name + " : " + base + "\n{\n};\n");
    ASSERT_GT(pid, 0) << c.base << "\n" << console.All();
    const size_t filed = registry->GetList(c.kind).size();
    ASSERT_GE(filed, 1u) << c.base;
    // The object's name in the script's own text stands for its class: the
    // copies are made from evaluated text.
    EXPECT_EQ(EvalInt(pid, "[]{ " + base + "* made = new " + base + "(" + name + "); delete made; " + base + " local(" +
                               name + "); local = " + name + "; static_cast<" + base + "&>(" + name + ") = local; return 1; }()"),
              1)
        << c.base;
    EXPECT_EQ(registry->GetList(c.kind).size(), filed) << c.base << ": the copies' bindings are gone, the original's stays";
    Kill(pid);
    EXPECT_EQ(registry->GetList(c.kind).size(), filed - 1) << c.base;
  }
  // CommandList holds an array of the registry's names.
  const int pid = Start("list.script",
                        "int Copies() {\n"
                        "  CommandList list;\n"
                        "  CommandList* made = new CommandList(list);\n"
                        "  int same = made->GetNumCommands() == list.GetNumCommands();\n"
                        "  delete made;\n"
                        "  { CommandList other; other = list; same = same && other.GetNumCommands() == list.GetNumCommands(); }\n"
                        "  return same;\n"
                        "}\n");
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(EvalInt(pid, "Copies()"), 1);
}

}  // namespace
