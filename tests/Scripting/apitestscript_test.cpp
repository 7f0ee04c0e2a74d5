// The fixture script apitest.script on a small scene: the lines it prints
// equal its golden file, and again after a full reset of the interpreter.
#include <gtest/gtest.h>

#include <string>

#include "router/eroutefinder.h"
#include "tests/Scripting/scriptworld.h"
#include "tests/support/files.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

class ApiTestScript : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    Add(new EGenericObject(ACTOR_OBJECT), u"Crate")->SetPositionXYZ(0.0f, 0.0f, 0.0f);
    Add(new EGenericObject(ACTOR_OBJECT), u"Far")->SetPositionXYZ(30.0f, 40.0f, 0.0f);
    Add(new EPerson(), u"Walker");
    Add(new EPerson(), u"Walker");
    Add(new EVehicle(), u"Van");
  }
  void TearDown() override {
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->ClearPathTests();
    ScriptWorldFixture::TearDown();
  }

  // Runs the fixture script; the lines it printed, each with its line end.
  std::string Run() {
    Put("base/Scripts/apitest.script", ReadFile(SourcePath("tests/Scripting/fixtures/apitest.script")));
    console.printed.clear();
    const int pid = scheduler->RunScript("base:/Scripts/apitest.script", 1, SPP_NORMAL);
    EXPECT_GT(pid, 0) << console.All();
    std::string out;
    for (const std::string& line : console.printed)
      if (!line.empty() && line[0] == '!') out += line.substr(1) + "\n";
    return out;
  }
};

TEST_F(ApiTestScript, ItsLinesEqualTheGoldenFileAlsoAfterAFullReset) {
  const std::string golden = ReadFile(SourcePath("tests/Scripting/fixtures/apitest.golden"));
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(Run(), golden) << console.All();
  scheduler->FullReset();
  EXPECT_EQ(Run(), golden) << console.All();
}

}  // namespace
