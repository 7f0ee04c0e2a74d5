// Every member of the object families' tables called from one generated
// script: on invalid handles (each gives its fallback) and on handles of bare
// objects without model, prototype or physics. Neither may crash.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Scripting/scripthandles.h"
#include "tests/Scripting/scriptworld.h"
#include "tests/support/files.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"

namespace ScriptApi {
namespace {

// Reads the member tables of the script API at run time, turns each row into a call with made-up
// arguments and runs them all as one generated script. MembersOf parses a table, ArgumentFor picks
// an argument for each parameter type, CallsOf builds one function for a class, and Generated
// joins these functions and starts the script. The tests differ in the handles they pass to those
// functions. A member added to a table is therefore called without a change here, unless its
// parameter type is unknown, which fails the test.
struct MemberRow {
  std::string name;
  // Parameter types in their order, without names and defaults; empty for a member that takes
  // none.
  std::vector<std::string> types;
};

// Strips spaces and the backticks of the table cells from both ends. Text made of nothing else
// gives an empty string.
std::string TrimText(const std::string& text) {
  const size_t a = text.find_first_not_of(" `");
  const size_t b = text.find_last_not_of(" `");
  return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

// The parameter's type: the text without its name and default.
std::string ParameterType(std::string parameter) {
  // The default goes first, as the pattern below expects the name at the very end: "float x =
  // 1.0f" becomes "float x".
  if (size_t eq = parameter.find('='); eq != std::string::npos) parameter = parameter.substr(0, eq);
  parameter = TrimText(parameter);
  // A name has to follow a space, "*" or "&", so "const char* name" splits into "const char*" and
  // "name".
  static const std::regex named(R"(^(.*[\s*&])([A-Za-z_][A-Za-z_0-9]*)$)");
  std::smatch m;
  if (std::regex_match(parameter, m, named)) {
    const std::string last = m[2];
    // An unnamed "unsigned int" also fits the pattern, with "int" in the place of the name.
    // Without this test its type would come out as "unsigned".
    if (last != "int" && last != "float" && last != "bool" && last != "char") return TrimText(m[1]);
  }
  return parameter;
}

// A numbered row ("| 7 | `Name` | ...") in the plain form ("| `Name` | ..."), an
// escaped "|" back to "|" and "—" or "none" (no parameters) to an empty cell.
std::string ObjectMembersPlainRow(const std::string& line) {
  std::string row = line;
  // Drops the number cell: "| 7 | `Name` |" is cut at its second bar and gets a new leading one.
  if (row.size() > 2 && row[0] == '|' && std::isdigit(static_cast<unsigned char>(row[2]))) {
    const auto bar = row.find('|', 1);
    row = bar == std::string::npos ? std::string() : "|" + row.substr(bar + 1);
  }
  // The replacement "|  |" matches neither pattern, so each search ends, and starting again from
  // the front catches neighbouring cells that share a bar.
  for (const char* empty : {"| \u2014 |", "| none |"})
    for (auto at = row.find(empty); at != std::string::npos; at = row.find(empty)) row.replace(at, std::strlen(empty), "|  |");
  // An escaped bar becomes "+" here, because MembersOf splits the row at every "|" and a real bar
  // would cut the cell in two.
  for (auto at = row.find("\\|"); at != std::string::npos; at = row.find("\\|")) row.replace(at, 2, "+");
  return row;
}

// The member rows of a class in a table, without constructors, destructor and assignment.
std::vector<MemberRow> MembersOf(const std::string& table, const std::string& cls) {
  // A table that cannot be opened simply gives no rows; the minimum number of calls in the first
  // test catches that.
  std::ifstream in(SourcePath("Scripting/scriptapi/" + table));
  std::vector<MemberRow> rows;
  std::string line;
  bool inClass = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) {
      // The name must end the line or be followed by a space, so "Path" does not take the section
      // of "PathList". The 9 is the length of "## class ", and the size is compared before the
      // index is used.
      inClass = line.rfind("## class " + cls, 0) == 0 && (line.size() == 9 + cls.size() || line[9 + cls.size()] == ' ');
      continue;
    }
    line = ObjectMembersPlainRow(line);
    if (!inClass || line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    // Without the leading bar the first cell is the member's name and the second its parameters.
    std::stringstream cellStream(line.substr(1));
    for (std::string cell; std::getline(cellStream, cell, '|');) cells.push_back(TrimText(cell));
    const std::string& name = cells[0];
    if (name == cls || name == "~" + cls || name == "operator=") continue;
    MemberRow row{name, {}};
    std::stringstream params(cells[1]);
    for (std::string p; std::getline(params, p, ',');)
      if (!TrimText(p).empty()) row.types.push_back(ParameterType(p));
    rows.push_back(row);
  }
  return rows;
}

// A script argument of the type; empty for a type the generator does not know.
std::string ArgumentFor(const std::string& type, int& floatRefs) {
  // The keys must match the text that ParameterType returns, spacing included. The object names in
  // the values are globals that Generated declares.
  static const std::map<std::string, std::string> values = {
      {"int", "1"},
      {"unsigned int", "8"},
      {"float", "1.5f"},
      {"const float", "1.5f"},
      {"bool", "true"},
      {"unsigned char", "255"},
      {"const char*", "\"Name\""},
      {"const Vector&", "vec"},
      {"Vector&", "vec"},
      {"Actor*", "&someActor"},
      {"GameObject*", "&someObject"},
      {"const GameObject*", "&someObject"},
      {"GameObject&", "someObject"},
      {"Path*", "&somePath"},
      {"Person*", "&somePerson"},
      {"FireObjectList&", "fires"},
      {"const float accuracy", "1.5f"},
  };
  // Each float reference of a call gets its own element: three of them give r[0], r[1] and r[2].
  // The remainder keeps the index inside r[9].
  if (type == "float&") return "r[" + std::to_string(floatRefs++ % 9) + "]";
  if (auto it = values.find(type); it != values.end()) return it->second;
  // Any other single capitalised word is taken for an enumeration and gets a cast, such as
  // "(PathType)1". A class passed by value would match too, so it needs an entry in the map.
  static const std::regex enumeration("^[A-Z][A-Za-z]*$");
  if (std::regex_match(type, enumeration)) return "(" + type + ")1";
  return "";
}

// A function of the script that calls every member once on the handle h.
std::string CallsOf(const std::string& table, const std::string& cls, int* calls, std::string* unknown) {
  std::string text = "void Call" + cls + "(" + cls + "& h) {\n";
  for (const MemberRow& row : MembersOf(table, cls)) {
    // Counting starts again for each member, so its first float reference is r[0].
    int floatRefs = 0;
    std::string args;
    bool known = true;
    for (const std::string& type : row.types) {
      const std::string arg = ArgumentFor(type, floatRefs);
      // The loop goes on after an unknown type, so every one in the row is reported, while the
      // call itself is left out to keep the script compiling.
      if (arg.empty()) {
        known = false;
        *unknown += cls + "::" + row.name + " (" + type + ") ";
      }
      args += (args.empty() ? "" : ", ") + arg;
    }
    if (!known) continue;
    text += "  h." + row.name + "(" + args + ");\n";
    ++*calls;
  }
  return text + "}\n";
}

class ObjectMembersTest : public ScriptWorldFixture {
 protected:
  // The globals come first in the text because the generated calls use them as arguments. They are
  // default handles, so they stay invalid until a test assigns them.
  int Generated(int* calls) {
    std::string unknown;
    std::string text =
        "Vector vec(1, 2, 3);\n"
        "float r[9];\n"
        "Actor someActor;\n"
        "GameObject someObject;\n"
        "Path somePath;\n"
        "Person somePerson;\n"
        "FireObjectList fires;\n";
    text += CallsOf("gameobject.api", "GameObject", calls, &unknown);
    text += CallsOf("fireobject.api", "FireObject", calls, &unknown);
    text += CallsOf("path.api", "Path", calls, &unknown);
    text += CallsOf("openhouse.api", "OpenHouse", calls, &unknown);
    text += CallsOf("spawnpoint.api", "SpawnPoint", calls, &unknown);
    EXPECT_EQ(unknown, "") << "types the generator gives no argument";
    const int pid = Start("members.script", text);
    EXPECT_GT(pid, 0) << console.All();
    return pid;
  }
};

TEST_F(ObjectMembersTest, EveryMemberOnInvalidHandles) {
  int calls = 0;
  const int pid = Generated(&calls);
  ASSERT_GT(pid, 0);
  // Without a lower bound, unread tables would give empty functions and the test would pass
  // without calling anything.
  EXPECT_GT(calls, 400) << "every row of the five tables";
  const int before = gScene->GetActorCount();
  // Eval takes an expression, so a lambda called on the spot holds the declaration of a fresh,
  // invalid handle.
  for (const char* call :
       {"CallGameObject(someObject)", "[]{ FireObject f; CallFireObject(f); }()", "[]{ Path p; CallPath(p); }()",
        "[]{ OpenHouse o; CallOpenHouse(o); }()", "[]{ SpawnPoint s; CallSpawnPoint(s); }()"})
    Eval(pid, call);
  EXPECT_EQ(gScene->GetActorCount(), before) << "invalid handles make nothing";
  // Global arrays start at zero, and r[0] is the first output of every call with float references.
  EXPECT_EQ(EvalInt(pid, "r[0] == 0 && r[8] == 0"), 1) << "no output reference written";
}

TEST_F(ObjectMembersTest, EveryMemberOnBareObjects) {
  Add(new EGenericObject(ACTOR_OBJECT), u"Bare");
  Add(new EVehicle(), u"BareCar");
  Add(new EPerson(), u"BarePerson");
  Add(new EOpenHouse(), u"BareHouse");
  gScene->CreateFireObject(false)->SetName(BLWString(u"BareFire"));
  gScene->CreatePath()->SetName(BLWString(u"BarePath"));
  gScene->CreateSpawnPoint()->SetName(BLWString(u"BareSpawn"));
  int calls = 0;
  const int pid = Generated(&calls);
  ASSERT_GT(pid, 0);
  // Fills the argument globals with valid handles before any member is called, so members that
  // take another object get a real one.
  Eval(pid, "[]{ GameObjectList l(\"BareCar\"); someObject = *l.GetObject(0); }()");
  Eval(pid, "[]{ ActorList l(\"BarePerson\"); somePerson = Person(l.GetActor(0)); someActor = *l.GetActor(0); }()");
  Eval(pid, "[]{ PathList l(\"BarePath\"); somePath = *l.GetPath(0); }()");
  // The GameObject members run on four kinds of object, as the handle type covers them all.
  for (const char* name : {"Bare", "BareCar", "BarePerson", "BareHouse"})
    Eval(pid,
         std::string("[]{ GameObjectList l(\"") + name + "\"); GameObject o = *l.GetObject(0); CallGameObject(o); }()");
  Eval(pid, "[]{ OpenHouseList l(\"BareHouse\"); OpenHouse o = *l.GetOpenHouse(0); CallOpenHouse(o); }()");
  Eval(pid, "[]{ FireObjectList l(\"BareFire\"); FireObject f = *l.GetFireObject(0); CallFireObject(f); }()");
  Eval(pid, "[]{ PathList l(\"BarePath\"); Path p = *l.GetPath(0); CallPath(p); }()");
  Eval(pid, "[]{ SpawnPointList l(\"BareSpawn\"); SpawnPoint s = *l.GetSpawnPoint(0); CallSpawnPoint(s); }()");
  // No result is compared in this test; what counts is that every call returns.
  SUCCEED() << calls << " members on bare objects";
}

}  // namespace
}  // namespace ScriptApi
