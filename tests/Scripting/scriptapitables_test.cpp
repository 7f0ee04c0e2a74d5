// The whole script API as the member tables give it: the registered types in
// their order with their kinds and rows, the global entries, and what scripts
// see of the constants, guard names, records and types they may not copy.
#include <gtest/gtest.h>

#include <string>

#include "baselib/core/gamerandom.h"
#include "scriptfixture.h"

// Checks the script API from two sides. The first two tests read the registration tables through
// ScriptApiTags and ScriptApiGlobalTotals and compare them with fixed numbers, with no script
// running. The tests on ApiTablesScript start small scripts under the fixture's scheduler and
// evaluate expressions inside the running process, so they see what a script sees. Scripts are
// numbered in the order they are started within a test, and the last test relies on those numbers
// to recognise its error lines.
struct ScriptApiTag {
  const char* name;
  const char* kind;
  int rows;
};
const ScriptApiTag* ScriptApiTags(int* count);
void ScriptApiGlobalTotals(int* enumerators, int* macros, int* objects, int* functions);

namespace {

// One row of the expected table. Rows are matched to the registered types by position, so a type
// registered too early or too late shows up as mismatches from that place on.
struct ExpectedTag {
  const char* name;
  const char* kind;
  int rows;  // -1: not counted here
};

// The registration order of the types with their kinds, and the rows of the
// classes and namespaces (enumerators of the enumerations).
const ExpectedTag kExpectedTags[] = {
    {"Vector", "class", 11}, {"ActorType", "enum", 21}, {"TargetPoint", "enum", 37}, {"TerrainClass", "enum", 17},
    {"Actor", "class", 27}, {"FireObject", "class", 23}, {"GameObject", "class", 353}, {"Vehicle", "class", 112},
    {"Person", "class", 138}, {"OpenHouse", "class", 40}, {"Path", "class", 18}, {"SpawnPoint", "class", 10},
    {"PersonRole", "enum", 6}, {"VehicleType", "enum", 38}, {"ActorList", "class", 8},
    {"GameObjectList", "class", 12}, {"PersonList", "class", 8}, {"VehicleList", "class", 8},
    {"FireObjectList", "class", 7}, {"OpenHouseList", "class", 7}, {"PathList", "class", 7},
    {"SpawnPointList", "class", 7}, {"ActionInsertMode", "enum", 6}, {"GameObjectType", "enum", 6},
    {"EquipmentType", "enum", 22}, {"FloorPlacement", "enum", 8}, {"PhysicCollisionMode", "enum", 8},
    {"EnergyType", "enum", 11}, {"ObjectFlag", "enum", 25}, {"ObjectBurnStatus", "enum", 3},
    {"TrafficLightType", "enum", 4}, {"BlinkerLightType", "enum", 4}, {"HaltType", "enum", 3},
    {"ContaminationType", "enum", 3}, {"ActionParameters", "union", 4}, {"ActionCallback", "struct", 4},
    {"PersonState", "enum", 4}, {"InjuryReason", "enum", 8}, {"PersonGender", "enum", 4},
    {"PersonBehaviour", "enum", 37}, {"PersonType", "enum", 15}, {"DoorActionType", "enum", 4},
    {"PathType", "enum", 4}, {"ETEditMode", "enum", 4}, {"EditorScript", "class", 22}, {"Math", "namespace", 35},
    {"SystemScript", "class", 4}, {"System", "namespace", 18}, {"bool", "enum", 0}, {"Process", "namespace", 5},
    {"Process::ScriptPriority", "enum", 5}, {"Input", "namespace", 12}, {"XControl", "class", 0},
    {"SDialogEventID", "enum", 3}, {"SDialogType", "enum", 6}, {"SDialogEvent", "class", 4},
    {"SDialog", "class", 27}, {"CommandGroup", "enum", 18}, {"CommandRestriction", "enum", 33},
    {"CommandRestriction2", "enum", 4}, {"CommandPossibleExists", "enum", 18}, {"CommandFirehoseNeed", "enum", 3},
    {"CommandScript", "class", 33}, {"MoveMode", "enum", 5}, {"MoveResult", "struct", 4},
    {"Commands", "namespace", 2}, {"MissionState", "enum", 3}, {"ActionCallbackResult", "enum", 3},
    {"PathFinishedAction", "enum", 4}, {"MoveCollCheck", "enum", 6}, {"Mission", "namespace", 44},
    {"Mission::MissionScoring", "struct", 4}, {"MissionScript", "class", 4}, {"GameMode", "enum", 11},
    {"CommandList", "class", 6}, {"Game", "namespace", 140}, {"Audio", "namespace", 16},
    {"Camera", "namespace", 51}, {"OrderGroupID", "enum", 4}, {"ScriptInterface", "namespace", 95},
    {"ScriptSerializer", "class", 57}, {"Weather", "namespace", 28},
    // The dialog's copy and assignment are the native class's alone: no rows.
    {"GameDialog", "class", 11}, {"PathTest", "class", 19}, {"Router", "namespace", 5},
    {"ScriptResult", "enum", 4},
};

TEST(ScriptApiTables, TheTypesStandInTheirOrderWithTheirKindsAndRows) {
  int count = 0;
  const ScriptApiTag* tags = ScriptApiTags(&count);
  constexpr int kExpected = static_cast<int>(sizeof kExpectedTags / sizeof kExpectedTags[0]);
  // Stops the build when a row is added or lost, so that the totals per kind below are looked at
  // again: 28 + 3 + 1 + 12 + 42 = 86.
  static_assert(kExpected == 86);
  // Must be fatal: the loop indexes both arrays up to count, and a longer registration would read
  // past the end of kExpectedTags.
  ASSERT_EQ(count, kExpected);
  int classes = 0, structs = 0, unions = 0, namespaces = 0, enums = 0, members = 0;
  for (int i = 0; i < count; ++i) {
    const ExpectedTag& e = kExpectedTags[i];
    EXPECT_STREQ(tags[i].name, e.name) << "tag " << i + 1;
    EXPECT_STREQ(tags[i].kind, e.kind) << e.name;
    EXPECT_EQ(tags[i].rows, e.rows) << e.name;
    // The totals are counted from the registered kind, not the expected one. The std::string makes
    // the comparisons below go by content instead of by pointer.
    const std::string kind = tags[i].kind;
    classes += kind == "class";
    structs += kind == "struct";
    unions += kind == "union";
    namespaces += kind == "namespace";
    enums += kind == "enum";
    // Struct and union rows go into the sum too: ActionParameters, ActionCallback, MoveResult and
    // Mission::MissionScoring add 4 each, 16 of the 1450.
    if (kind != "enum") members += tags[i].rows;
  }
  EXPECT_EQ(classes, 28);
  EXPECT_EQ(structs, 3);
  EXPECT_EQ(unions, 1);
  EXPECT_EQ(namespaces, 12);
  EXPECT_EQ(enums, 42);
  // Every member row of every class and namespace; the five global functions come on top.
  EXPECT_EQ(members, 1450);
}

TEST(ScriptApiTables, TheGlobalEntriesAreTheEnumeratorsTheGuardNamesAndNullVector) {
  int enumerators = 0, macros = 0, objects = 0, functions = 0;
  ScriptApiGlobalTotals(&enumerators, &macros, &objects, &functions);
  // The enum rows of kExpectedTags add up to 432. Without the 5 of Process::ScriptPriority, which
  // scripts reach through Process::, 427 are left.
  EXPECT_EQ(enumerators, 427);
  EXPECT_EQ(macros, 29);
  EXPECT_EQ(objects, 1);
  EXPECT_EQ(enumerators + macros + objects, 457);
  EXPECT_EQ(functions, 5);
}

// Runs script texts without a name of their own. GoogleTest builds a new fixture object for each
// test, so mCount starts at 0 every time.
class ApiTablesScript : public ScriptFixture {
 protected:
  // The count is raised before it is used: the first script of a test is tables1.script, the
  // second tables2.script. A refused script uses up its number as well.
  int Run(const std::string& text) { return Start("tables" + std::to_string(++mCount) + ".script", text); }
  // Evaluates an expression inside the script's process and gives it as a double, which holds
  // every 32-bit integer exactly. The -1.0 for a missing process cannot pass as a result, even
  // where -1 is expected, because EXPECT_NE has already failed the test.
  double Value(int pid, const char* expr) {
    ScriptProcess* p = scheduler->FindProcess(pid);
    EXPECT_NE(p, nullptr) << console.All();
    return p != nullptr ? Eval(p, expr).AsDouble() : -1.0;
  }
  int mCount = 0;
};

TEST_F(ApiTablesScript, ConstantsKeepTheirOddValues) {
  const int pid = Run("int unused = 0;\n");
  ASSERT_GT(pid, 0) << console.All();
  struct Case {
    const char* expr;
    double value;
  };
  // Values are those a script computes, sign included: a constant with only bit 31 set arrives as
  // -2147483648, not 2147483648. The first case joins five names into 8192 + 16 + 8 + 4 + 2 =
  // 8222, and the comparison of two names gives 1 for true.
  const Case cases[] = {
      {"ACTOR_OBJECT|ACTOR_PERSON|ACTOR_VEHICLE|ACTOR_HOUSE|ACTOR_OPEN_HOUSE", 8222},
      {"OF_BLOCKED", -2147483648.0},
      {"RESTRICT_SELFEXECUTE", -2147483648.0},
      {"CPE_ALWAYS", -1},
      {"PHYSIC_COLLISION_NONE", -9},
      {"Math::RANDMAX", 32767},
      {"ACTOR_UNKNOWN == ACTOR_FLOOR", 1},
      {"VT_NUMTYPES", 36},
      {"BEHAVIOUR_GANGSTER_THROWMOLOTOV", 9},
      {"ENERGYTYPE_WATER_FROM_OUSIDE", 7},
      {"CPE_NONIJURED_PERSON", 64},
      {"SDT_DEFAULT", 3},
      {"Process::PRIORITY_REALTIME", 4},
      {"PANIC", 3},
      {"NULLVECTOR.x + NULLVECTOR.y + NULLVECTOR.z", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Value(pid, c.expr), c.value) << c.expr;
}

TEST_F(ApiTablesScript, TheGuardNamesAreMacrosOfValueZero) {
  // Each name has to expand to 0 for the sum to stay 1. An undefined name, or one defined as
  // nothing, would leave text that does not compile, and Run would give no pid.
  const int pid = Run("int guards = 1 + VI3SCRIPT_H + SCRIPT_ROUTER_H + G__BOOL_H + _INTERFACE_H_INCLUDED;\n");
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(Value(pid, "guards"), 1);
}

TEST_F(ApiTablesScript, RecordsAreTheProgramsOwnStorage) {
  // OnLoad has run by the time Run returns, so the globals it fills can be read at once. The
  // fields are written and read by the script itself while GetLen is a native call, so both sides
  // must agree on the layout.
  const int pid = Run(
      "Vector v;\nfloat seen = 0.0f;\n"
      "ActionParameters p;\nint bits = 0;\n"
      "ActionCallback callback;\nint zeros = 0;\n"
      "void OnLoad() {\n"
      "  v.x = 1.0f; v.y = 2.0f; v.z = 2.0f;\n"
      "  seen = v.GetLen();\n"
      "  p.fValue = 1.0f; bits = p.iValue;\n"
      "  for (int i = 0; i < 8; ++i) zeros += callback.Parameters[i].iValue == 0;\n"
      "}\n");
  ASSERT_GT(pid, 0) << console.All();
  // The root of 1 + 4 + 4.
  EXPECT_EQ(Value(pid, "seen"), 3.0);
  // The bit pattern of 1.0f, read through the other member of the union.
  EXPECT_EQ(Value(pid, "bits"), 0x3f800000);
  EXPECT_EQ(Value(pid, "zeros"), 8);
  EXPECT_EQ(Value(pid, "sizeof(ActionParameters) == sizeof(void*)"), 1);
}

TEST_F(ApiTablesScript, MathRandIsTheGamesGenerator) {
  // Seeded before the script starts, because the global initialisers draw while it loads. They run
  // in the order of their declaration, so a gets the first number, b the second and c the third.
  GameSRand(1);
  const int pid = Run("int a = Math::rand(), b = Math::rand(), c = Math::rand();\n");
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(Value(pid, "a"), 41);
  EXPECT_EQ(Value(pid, "b"), 18467);
  EXPECT_EQ(Value(pid, "c"), 6334);
}

// An XControl is only ever pointed at; a dialog or a game dialog is never
// copied (its copy would delete the dialog a second time). Each refusal names
// its file and line, and the scheduler goes on.
TEST_F(ApiTablesScript, TypesScriptsMayNotMakeOrCopyAreRefusedWithTheirLine) {
  // Shows what stays allowed, a pointer to an XControl, and takes the name tables1.script. The
  // cases below therefore begin at tables2.script.
  const int passes = Run("SDialogEvent event;\nXControl* sender = event.sender;\nint ok = 1;\n");
  ASSERT_GT(passes, 0) << console.All();
  EXPECT_EQ(Value(passes, "ok"), 1);
  struct Case {
    const char* text;
    const char* where;
  };
  // Order matters here: the file name in each where follows from the number of Run calls before
  // it, so a case put in between shifts all later names. The number after the colon is the line of
  // the offending declaration or assignment, blank lines included.
  const Case cases[] = {
      {"int a = 0;\nXControl control;\n", "tables2.script:2"},
      {"int b = 0;\nvoid Copy(SDialog& d) {\n  SDialog other(d);\n}\n", "tables3.script:3"},
      {"int c = 0;\n\nvoid Assign(SDialog& d, SDialog& e) { d = e; }\n", "tables4.script:3"},
      {"int d = 0;\nvoid Copy(GameDialog& d) {\n  GameDialog other(d);\n}\n", "tables5.script:3"},
      {"int e = 0;\n\nvoid Assign(GameDialog& d, GameDialog& e) { d = e; }\n", "tables6.script:3"},
      {"GameDialog first;\nGameDialog second = first;\n", "tables7.script:2"},
  };
  for (const Case& c : cases) {
    // Leaves only this case's output to search, so a line printed for an earlier script cannot
    // satisfy the check.
    console.printed.clear();
    // A refused script gives no positive pid. The expectations are not fatal, so the remaining
    // cases still run and keep their numbers.
    EXPECT_LE(Run(c.text), 0) << c.text;
    EXPECT_NE(console.All().find(c.where), std::string::npos) << c.where << "\n" << console.All();
  }
  EXPECT_GT(Run("int after = 2;\n"), 0) << "the scheduler goes on";
}

}  // namespace
