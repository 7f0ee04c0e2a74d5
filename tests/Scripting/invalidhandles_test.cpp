// A script generated from the member tables of the game's classes calls
// every member once on an empty handle (or without a session's objects),
// with null texts and handles, NaN numbers and out-of-range enumerators:
// each gives its fallback, nothing crashes. A second script does the same
// for every row of every table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "router/eroutefinder.h"
#include "tests/Scripting/scriptworld.h"

namespace {

struct TableRow {
  std::string scope;  // "class Person", "namespace Game"
  std::string name;
  std::vector<std::string> params;
};

std::string TrimCell(std::string text) {
  const auto first = text.find_first_not_of(" `");
  const auto last = text.find_last_not_of(" `");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<std::string> SplitParams(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (char c : text) {
    if (c == '(' || c == '<') ++depth;
    if (c == ')' || c == '>') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(TrimCell(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!TrimCell(cur).empty()) out.push_back(TrimCell(cur));
  return out;
}

// A numbered row ("| 7 | `Name` | ...") in the plain form ("| `Name` | ..."), an
// escaped "|" back to "|" and "—" or "none" (no parameters) to an empty cell.
std::string InvalidHandlesPlainRow(const std::string& line) {
  std::string row = line;
  if (row.size() > 2 && row[0] == '|' && std::isdigit(static_cast<unsigned char>(row[2]))) {
    const auto bar = row.find('|', 1);
    row = bar == std::string::npos ? std::string() : "|" + row.substr(bar + 1);
  }
  for (const char* empty : {"| \u2014 |", "| none |"})
    for (auto at = row.find(empty); at != std::string::npos; at = row.find(empty)) row.replace(at, std::strlen(empty), "|  |");
  for (auto at = row.find("\\|"); at != std::string::npos; at = row.find("\\|")) row.replace(at, 2, "+");
  return row;
}

std::vector<TableRow> ReadTable(const std::string& file) {
  std::ifstream in(std::string(KV4_SCRIPT_API_DIR) + "/" + file);
  EXPECT_TRUE(in.good()) << file;
  std::vector<TableRow> rows;
  std::string line, scope;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) {
      scope = line.substr(3);
      const auto continued = scope.find(" (continued)");
      if (continued != std::string::npos) scope.erase(continued);
      continue;
    }
    line = InvalidHandlesPlainRow(line);
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream ss(line.substr(1));
    std::string cell;
    while (std::getline(ss, cell, '|')) cells.push_back(cell);
    if (cells.size() < 3) continue;
    TableRow row{scope, TrimCell(cells[0]), SplitParams(TrimCell(cells[1]))};
    rows.push_back(row);
  }
  return rows;
}

// The argument a parameter gets, with the declarations it needs.
std::string Argument(std::string param, std::string& locals, int& counter) {
  const auto eq = param.find('=');
  if (eq != std::string::npos) param = TrimCell(param.substr(0, eq));
  // The type: everything but the last word.
  const auto space = param.find_last_of(" ");
  std::string type = space == std::string::npos ? param : TrimCell(param.substr(0, space));
  if (space != std::string::npos && (param.back() == '&' || param.back() == '*')) type = param;
  const std::string local = "a" + std::to_string(counter++);
  const bool isConst = type.rfind("const ", 0) == 0;
  const std::string bare = TrimCell(isConst ? type.substr(6) : type);
  if (bare.back() == '&') {
    const std::string base = TrimCell(bare.substr(0, bare.size() - 1));
    if (isConst) return base + "()";
    locals += "\t" + base + " " + local + "{};\n";
    return local;
  }
  if (type == "char*") {
    locals += "\tchar " + local + "[4] = {};\n";
    return local;
  }
  if (bare.back() == '*') return "(" + type + ")nullptr";  // typed: overloads by pointer type stay apart
  if (bare == "float" || bare == "double") return "__builtin_nanf(\"\")";
  if (bare == "int") return "-1";
  if (bare == "bool") return "true";
  if (bare == "unsigned int" || bare == "unsigned char" || bare == "unsigned short") return "0";
  if (bare == "Vector") return "Vector()";
  return "(" + bare + ")-1";  // an enumerator out of range
}

std::string CallsOf(const std::vector<TableRow>& rows) {
  std::string out;
  int counter = 0;
  for (const TableRow& row : rows) {
    if (row.name.rfind("operator", 0) == 0 || row.name[0] == '~') continue;
    std::string object;
    if (row.scope.rfind("class ", 0) == 0) {
      std::string cls = row.scope.substr(6);
      cls = cls.substr(0, cls.find(' '));
      if (row.name == cls) continue;  // constructors
      object = "h_" + cls + ".";
    } else if (row.scope.rfind("namespace ", 0) == 0) {
      object = row.scope.substr(10) + "::";
    } else {
      continue;
    }
    std::string locals, args;
    for (const std::string& p : row.params) {
      if (!args.empty()) args += ", ";
      args += Argument(p, locals, counter);
    }
    out += "{\n" + locals + "\t(void)" + object + row.name + "(" + args + ");\n}\n";
  }
  return out;
}

// The rows that are not called, with their reasons: they stop in the
// debugger, end or suspend the calling process, or load a map.
bool LeftOutOfTheWholeRun(const TableRow& row) {
  static const std::set<std::string> names = {
      "namespace System::Break",      // stops in the debugger
      "namespace System::Sleep",      // suspends the calling process
      "namespace Process::Sleep",     // suspends a process
      "namespace Process::Kill",      // ends a process (without an id the calling one)
      "class EditorScript::LoadMap",  // loads a map
      "namespace Game::LoadMap",      // loads a map
  };
  const std::string scope = row.scope.substr(0, row.scope.find(" :"));
  return names.count(scope + "::" + row.name) > 0;
}

// The handle a class's rows are called on: a default-made object, for a
// script base class one made under a class name of its own.
std::string HandleOf(const std::string& cls) {
  static const std::set<std::string> scriptBases = {"SystemScript", "EditorScript", "CommandScript", "MissionScript"};
  if (scriptBases.count(cls) > 0) return cls + " h_" + cls + "(\"CLASS_Handle\", \"Handle\");\n";
  if (cls == "SDialog") return "SDialog h_SDialog(\"nowhere.xml\");\n";
  return cls + " h_" + cls + ";\n";
}

std::string CallsOfEveryRow(const std::vector<TableRow>& rows, std::set<std::string>& handles, int& counter,
                            int& calls) {
  std::string out;
  for (const TableRow& row : rows) {
    if (row.name.rfind("operator", 0) == 0 || row.name[0] == '~' || LeftOutOfTheWholeRun(row)) continue;
    std::string object;
    const std::string scope = row.scope.substr(0, row.scope.find(" :"));
    if (scope.rfind("class ", 0) == 0 || scope.rfind("struct ", 0) == 0) {
      const std::string cls = scope.substr(scope.find(' ') + 1);
      if (row.name == cls || cls.find("::") != std::string::npos) continue;  // constructors, nested records
      handles.insert(cls);
      object = "h_" + cls + ".";
    } else if (scope.rfind("namespace ", 0) == 0) {
      object = scope.substr(10) + "::";
    } else if (scope.rfind("static class ", 0) == 0) {
      object = scope.substr(13) + "::";
    } else if (scope != "global") {
      continue;  // unions and opaque classes have no rows to call
    }
    std::string locals, args;
    for (const std::string& p : row.params) {
      if (!args.empty()) args += ", ";
      args += Argument(p, locals, counter);
    }
    out += "{\n" + locals + "\t(void)" + object + row.name + "(" + args + ");\n}\n";
    ++calls;
  }
  return out;
}

using InvalidHandlesTest = ScriptWorldFixture;

TEST_F(InvalidHandlesTest, EveryMemberOnInvalidHandlesGivesItsFallback) {
  std::string calls;
  for (const char* table : {"person.api", "vehicle.api", "game.api", "camera.api", "audio.api", "weather.api",
                            "scriptinterface.api", "pathtest.api"})
    calls += CallsOf(ReadTable(table));
  ASSERT_GT(calls.size(), 1000u);
  const std::string script = "Person h_Person;\nVehicle h_Vehicle;\nPathTest h_PathTest;\nint done = 0;\n"
                             "void CallAll()\n{\n" + calls + "\tdone = 1;\n}\n";
  const int pid = Start("invalid.script", script);
  ASSERT_GT(pid, 0) << console.All();
  Eval(pid, "CallAll()");
  EXPECT_EQ(EvalInt(pid, "done"), 1);
  // The calls ran: the refused fog colour and the tick were reported.
  EXPECT_TRUE(console.Mentions("?Weather::SetFogColor: no colour component -1")) << console.All();
  EXPECT_TRUE(console.Mentions("Game-Tick: 0")) << console.All();
  // Again without a scene or a session: still the fallbacks.
  EScene* scene = gScene;
  VI3::Game* game = gGame;
  gScene = nullptr;
  gGame = nullptr;
  Eval(pid, "CallAll()");
  gScene = scene;
  gGame = game;
  EXPECT_EQ(EvalInt(pid, "done"), 1);
  ERouteFinder::GetInstance()->ClearPathTests();
}

TEST_F(InvalidHandlesTest, EveryRowOfEveryTableOnEmptyHandles) {
  std::vector<std::string> tables;
  for (const auto& entry : std::filesystem::directory_iterator(KV4_SCRIPT_API_DIR))
    if (entry.path().extension() == ".api") tables.push_back(entry.path().filename().string());
  std::sort(tables.begin(), tables.end());
  ASSERT_GE(tables.size(), 25u);
  std::set<std::string> handles;
  std::string calls;
  int counter = 0, count = 0;
  for (const std::string& table : tables) calls += CallsOfEveryRow(ReadTable(table), handles, counter, count);
  ASSERT_GT(count, 1300);
  std::string script;
  for (const std::string& cls : handles) script += HandleOf(cls);
  script += "int done = 0;\nvoid CallAll()\n{\n" + calls + "\tdone = 1;\n}\n";
  const int pid = Start("everyrow.script", script);
  ASSERT_GT(pid, 0) << console.All();
  Eval(pid, "CallAll()");
  EXPECT_EQ(EvalInt(pid, "done"), 1) << console.All();
  EXPECT_TRUE(scheduler->FindProcess(pid) != nullptr) << "the process goes on";
  ERouteFinder::GetInstance()->ClearPathTests();
}

}  // namespace
