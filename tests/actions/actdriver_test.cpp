// The action driver's scenarios (tests/actions/data/*.script): each passes
// all its expectations, plainly and with the world saved, wiped and read
// back at the step its first line names ("# roundtrip K"); both runs answer
// alike (positions within 0.01).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "actions/eactioncreator.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace actdriver_test {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Equal word by word, numbers within 0.01 (and the commas after them).
bool Alike(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = Words(a), y = Words(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] == y[i]) continue;
    char* endX = nullptr;
    char* endY = nullptr;
    const double u = std::strtod(x[i].c_str(), &endX), v = std::strtod(y[i].c_str(), &endY);
    if (endX == x[i].c_str() || endY == y[i].c_str() || std::string(endX) != std::string(endY)) return false;
    if (std::fabs(u - v) > 0.0101) return false;
  }
  return true;
}

class ActDriver : public ::testing::TestWithParam<std::string> {
 protected:
  std::string Run(const std::string& script, const std::string& arguments, int* code) {
    const std::string all = RunWithInput(dir.Path(), std::string("KV4_SOURCE_DIR=") + SourcePath("") + " " +
                                                         ACTDRIVER_PATH + " " + arguments,
                                         script, code);
    std::string out;
    for (const std::string& line : Lines(all))
      if (line.rfind("?", 0) != 0) out += line + "\n";
    return out;
  }
  TempDir dir;
};

TEST_P(ActDriver, TheScenarioPassesAndSurvivesARoundTrip) {
  const std::string script = ReadFile(SourcePath("tests/actions/data/" + GetParam() + ".script"));
  ASSERT_EQ(script.rfind("# roundtrip ", 0), 0u) << "the first line names the round trip's step";
  const int step = std::atoi(script.c_str() + 12);
  ASSERT_GT(step, 0);

  // A "# map <name>" line names the bundled map (the driver's own otherwise).
  std::string map;
  const size_t at = script.find("\n# map ");
  if (at != std::string::npos) {
    const size_t from = at + 7, end = script.find('\n', from);
    map = "--map " + script.substr(from, end == std::string::npos ? std::string::npos : end - from) + " ";
  }

  int code = -1;
  const std::string plain = Run(script, map, &code);
  EXPECT_EQ(code, 0) << plain;
  const std::vector<std::string> plainLines = Lines(plain);
  ASSERT_FALSE(plainLines.empty());
  EXPECT_NE(plainLines.back().find(" passed, 0 failed"), std::string::npos) << plain;
  EXPECT_EQ(plainLines.back().rfind("0 passed", 0), std::string::npos) << "the scenario expects something";

  const std::string tripped = Run(script, map + "--roundtrip " + std::to_string(step), &code);
  EXPECT_EQ(code, 0) << tripped;
  const std::vector<std::string> trippedLines = Lines(tripped);
  ASSERT_EQ(trippedLines.size(), plainLines.size()) << tripped;
  for (size_t i = 0; i < plainLines.size(); ++i)
    EXPECT_TRUE(Alike(plainLines[i], trippedLines[i])) << plainLines[i] << "\n" << trippedLines[i];
}

// Listed from the source folder the build names, so that the list exists
// before any test runs. The scenarios are dealt into four suites (every fourth
// from the one given), each a process of its own beside the others.
std::vector<std::string> Scenarios(size_t part) {
  std::vector<std::string> names;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(ACTDRIVER_SCENARIOS, failed))
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> dealt;
  for (size_t i = part; i < names.size(); i += 4) dealt.push_back(names[i]);
  return dealt;
}

std::string ScenarioName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Scenarios, ActDriver, ::testing::ValuesIn(Scenarios(0)), ScenarioName);
INSTANTIATE_TEST_SUITE_P(ScenariosB, ActDriver, ::testing::ValuesIn(Scenarios(1)), ScenarioName);
INSTANTIATE_TEST_SUITE_P(ScenariosC, ActDriver, ::testing::ValuesIn(Scenarios(2)), ScenarioName);
INSTANTIATE_TEST_SUITE_P(ScenariosD, ActDriver, ::testing::ValuesIn(Scenarios(3)), ScenarioName);

// The registered classes, in the order of the registrations' list.
std::vector<std::string> RegisteredClasses() {
  std::vector<std::string> names;
  const std::string list = ReadFile(SourcePath("app/registrations/actionclasses.def"));
  const std::string mark = "KV4_ACTION_CLASS(";
  for (size_t at = list.find(mark); at != std::string::npos; at = list.find(mark, at + 1)) {
    const size_t from = at + mark.size(), to = list.find(')', from);
    if (to != std::string::npos && list.compare(from, 7, "EAction") == 0) names.push_back(list.substr(from, to - from));
  }
  return names;
}

// Built and pushed by the driver, but in no scenario's push line: the basket's rise is pushed by
// the step into the basket (ladder.script, ladderwindow.script, ladderrescue.script); the turn of
// the basket's ladder, the loader's bucket, cooling and the connector check have their own tests
// (cooling and the check need a laid hose or a connector truck); the felling's end is pushed by
// the axe's use in felling.script.
bool InNoScenarioYet(const std::string& name) {
  for (const char* later : {"EActionBasketUp", "EActionCheckFreeConnector", "EActionCool", "EActionMoveBucket",
                            "EActionTurnBase", "EActionTreeChopped"})
    if (name == later) return true;
  return false;
}

TEST(ActDriverTable, EveryRegisteredClassHasACreatorAPushAndARoundTripCase) {
  const std::vector<std::string> classes = RegisteredClasses();
  ASSERT_EQ(classes.size(), 128u);

  TempDir dir;
  int code = -1;
  const std::string out =
      RunWithInput(dir.Path(), std::string("KV4_SOURCE_DIR=") + SourcePath("") + " " + ACTDRIVER_PATH,
                   "create b box 0 0\n"
                   "push b EActionNoSuchThing append\n"
                   "expect no class\n"
                   "classes\n"
                   "quit\n",
                   &code);
  EXPECT_EQ(code, 0) << out;
  std::string pushes;
  for (const std::string& line : Lines(out))
    if (line.rfind("classes:", 0) == 0) pushes = line + " ";
  ASSERT_FALSE(pushes.empty()) << out;

  // Every scenario runs with a round trip, so a push in one is a round-trip case.
  std::string scenarios;
  for (size_t part = 0; part < 4; ++part)
    for (const std::string& name : Scenarios(part))
      scenarios += ReadFile(SourcePath("tests/actions/data/" + name + ".script")) + "\n";

  for (const std::string& name : classes) {
    EXPECT_NE(FindBuiltInAction(name.c_str()), nullptr) << name << " has no creator";
    EXPECT_NE(pushes.find(" " + name + " "), std::string::npos) << name << " has no push in the driver";
    if (InNoScenarioYet(name)) continue;
    bool pushed = false;
    for (const std::string& line : Lines(scenarios)) {
      const std::vector<std::string> w = Words(line);
      if (w.size() >= 4 && w[0] == "push" && w[2] == name) pushed = true;
    }
    EXPECT_TRUE(pushed) << name << " is pushed in no scenario";
  }
}

}  // namespace actdriver_test
