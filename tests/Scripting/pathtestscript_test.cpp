// The route-finder tests of the script API: Router makes, finds, deletes and
// runs the route finder's path tests; PathTest handles name one without
// owning it and give the fallbacks once it is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripting/scriptpathtest.h"
#include "router/eroutefinder.h"
#include "router/pathtest.h"
#include "tests/Scripting/scriptworld.h"

namespace {

// Works on the route finder's list of path tests from two sides: scripts add, name and delete
// tests through Router and PathTest handles, and native calls read the list or remove an entry
// behind a handle's back. The list belongs to the route finder singleton, which the tests share,
// so the fixture empties it before and after each one. The common script leaves Ramp, Bridge and
// Tunnel in the list, with its global first naming Ramp.
class PathTestScriptTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    ERouteFinder::GetInstance()->ClearPathTests();
  }
  void TearDown() override {
    // The scripts' handles go first.
    Scriptscheduler::Destroy();
    // The fixture's pointer would otherwise still name the destroyed scheduler when the base
    // TearDown runs.
    scheduler = nullptr;
    ERouteFinder::GetInstance()->ClearPathTests();
    ScriptWorldFixture::TearDown();
  }
  // Walks the list from its head, so comparisons check the order as well as the names. A null name
  // becomes an empty string, because std::string must not be built from null.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto* n = ERouteFinder::GetInstance()->GetPathTests().GetHead(); n != nullptr; n = n->next)
      names.emplace_back(n->value->GetName().c_str() != nullptr ? n->value->GetName().c_str() : "");
    return names;
  }
};

// An assignment leaves a handle as it was: handles are made by copying.
const char* const kPathTestScript =
    "PathTest first = Router::AddPathTest();\n"
    "bool made = (first.SetName(\"Ramp\"), Router::AddPathTest().SetName(\"Bridge\"),\n"
    "             Router::AddPathTest().SetName(\"Tunnel\"), true);\n"
    "PathTest second, third;\n"
    "bool Same(const char* a, const char* b) { return a != nullptr && b != nullptr && StrCompare(a, b) == 0; }\n";

TEST_F(PathTestScriptTest, DeletePathTestDeletesTheNamedTestAlone) {
  const int pid = Start("router.script", kPathTestScript);
  ASSERT_GT(pid, 0) << console.All();
  // The script's globals were initialised in order, and the comma operator runs the later
  // additions from left to right.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ramp", "Bridge", "Tunnel"}));
  // The lower-case name finds "Bridge", so the search ignores case.
  Eval(pid, "Router::DeletePathTest(\"bridge\")");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ramp", "Tunnel"}));
  // An unknown name (or none) changes nothing and says so.
  console.printed.clear();
  // The name was valid until the deletion above; the message quotes it as the script passed it.
  Eval(pid, "Router::DeletePathTest(\"Bridge\")");
  Eval(pid, "Router::DeletePathTest(nullptr)");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ramp", "Tunnel"}));
  EXPECT_TRUE(console.Mentions("?Router::DeletePathTest: no path test \"Bridge\"")) << console.All();
  // The handle of the other tests still works.
  EXPECT_EQ(EvalInt(pid, "first.IsValid() && Same(first.GetName(), \"Ramp\")"), 1);
  Eval(pid, "Router::DeleteAllPathTests()");
  EXPECT_TRUE(Names().empty());
  // The script's handle outlives its test and reports that it is gone.
  EXPECT_EQ(EvalInt(pid, "first.IsValid()"), 0);
}

TEST_F(PathTestScriptTest, HandlesNameTestsWithoutOwningThem) {
  const int pid = Start("router.script", kPathTestScript);
  ASSERT_GT(pid, 0) << console.All();
  // The rows run in order in one script. The handles second and third start out naming nothing, so
  // they still name nothing after the assignments.
  const struct {
    const char* expression;
    long long result;
  } cases[] = {
      {"PathTest().IsValid()", 0},
      {"Router::FindPathTest(\"nothing\").IsValid()", 0},
      {"Router::FindPathTest(nullptr).IsValid()", 0},
      {"Router::FindPathTest(\"TUNNEL\").IsValid()", 1},
      // A handle that goes leaves its test, which is found again.
      {"(PathTest(Router::FindPathTest(\"Tunnel\")), Router::FindPathTest(\"Tunnel\").IsValid())", 1},
      // Assigning leaves the handle on what it named.
      {"(second = Router::FindPathTest(\"Bridge\"), second.IsValid())", 0},
      {"(third = Router::FindPathTest(\"Bridge\"), third.GetName() == nullptr)", 1},
      // A copy names the same test.
      {"Same(PathTest(Router::FindPathTest(\"Bridge\")).GetName(), \"Bridge\")", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
  // Neither the temporary handles that ended nor the failed searches changed the number of tests.
  EXPECT_EQ(Names().size(), 3u);
}

TEST_F(PathTestScriptTest, PointsOfATestAndTheFallbacksOfAGoneOne) {
  const int pid = Start("router.script", kPathTestScript);
  ASSERT_GT(pid, 0) << console.All();
  Eval(pid, "first.SetStart(Vector(0, 0, 0))");
  Eval(pid, "first.AddPointTarget(Vector(1000, 0, 0))");
  Eval(pid, "first.AddPointTarget(Vector(0, 1000, 0))");
  // A target with a NaN coordinate is refused, so the count below is 2 and not 3.
  Eval(pid, "first.AddPointTarget(Vector(__builtin_nanf(\"\"), 0, 0))");
  // Each row builds on the one before. The point (500, 500) is about 707 from either target and
  // selects nothing, while (1030, 0) is 30 from the first target and selects it. Deleting it
  // leaves one target and no selection, and clearing the targets keeps the start.
  const struct {
    const char* expression;
    long long result;
  } cases[] = {
      {"first.HasStart()", 1},
      {"first.GetNrTargets()", 2},
      {"first.SetSelectedPoint(Vector(500, 500, 0))", 0},
      {"first.SetSelectedPoint(Vector(1030, 0, 0))", 1},
      {"first.HasSelectedPoint()", 1},
      {"(first.DeleteSelectedPoint(), first.GetNrTargets())", 1},
      {"first.HasSelectedPoint()", 0},
      {"(first.ClearTargets(), first.GetNrTargets())", 0},
      {"first.HasStart()", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
  ::PathTest* native = ERouteFinder::GetInstance()->FindPathTest(BLString("Ramp"));
  ASSERT_NE(native, nullptr);
  // Removed natively, with no script call, so the handle must notice by itself that its test is
  // gone.
  ERouteFinder::GetInstance()->RemovePathTest(native);
  // The row of several calls ends in 1: it passes if all of them return without touching the
  // missing test.
  const struct {
    const char* expression;
    long long result;
  } gone[] = {
      {"first.IsValid()", 0},
      {"first.HasStart()", 0},
      {"first.GetNrTargets()", 0},
      {"first.GetName() == nullptr", 1},
      {"(first.AddPointTarget(Vector(1, 2, 3)), first.SetName(\"x\"), first.Recalculate(), first.ShowTest(), 1)", 1},
      {"first.SetSelectedPoint(Vector(0, 0, 0))", 0},
  };
  for (const auto& c : gone) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bridge", "Tunnel"}));
}

}  // namespace
