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

  int code = -1;
  const std::string plain = Run(script, "", &code);
  EXPECT_EQ(code, 0) << plain;
  const std::vector<std::string> plainLines = Lines(plain);
  ASSERT_FALSE(plainLines.empty());
  EXPECT_NE(plainLines.back().find(" passed, 0 failed"), std::string::npos) << plain;
  EXPECT_EQ(plainLines.back().rfind("0 passed", 0), std::string::npos) << "the scenario expects something";

  const std::string tripped = Run(script, "--roundtrip " + std::to_string(step), &code);
  EXPECT_EQ(code, 0) << tripped;
  const std::vector<std::string> trippedLines = Lines(tripped);
  ASSERT_EQ(trippedLines.size(), plainLines.size()) << tripped;
  for (size_t i = 0; i < plainLines.size(); ++i)
    EXPECT_TRUE(Alike(plainLines[i], trippedLines[i])) << plainLines[i] << "\n" << trippedLines[i];
}

// Listed from the source folder the build names, so that the list exists
// before any test runs.
std::vector<std::string> Scenarios() {
  std::vector<std::string> names;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(ACTDRIVER_SCENARIOS, failed))
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ActDriver, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ActDriverTable, EveryClassHereHasAPush) {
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
  for (const char* name : {"EActionWait", "EActionNOP", "EActionExecuteCommand", "EActionDeleteOwner",
                           "EActionRotateTarget", "EActionSwitchAnim", "EActionInterruptAnim", "EActionShowHide",
                           "EActionAppear", "EActionDisappear", "EActionEnableEffect", "EActionEmitParticles",
                           "EActionLightOn", "EActionFindPath", "EActionMove", "EActionEvade", "EActionTurnTo",
                           "EActionMoveToPoint", "EActionUsePath", "EActionFlyTo", "EActionHeliFollow",
                           "EActionRedirect", "EActionRedirectCar", "EActionReturnToBase", "EActionSetStunned",
                           "EActionPickUp", "EActionDrop", "EActionRepair", "EActionLiftWithCrane",
                           "EActionDropWithCrane", "EActionContaminationByObject", "EActionContaminationByVehicle",
                           "EActionDive", "EActionLetDownEngineer", "EActionLiftWithRope", "EActionEvacuatePerson",
                           "EActionLetDownOnRope", "EActionUnfastenPerson", "EActionInstall", "EActionDeinstall",
                           "EActionEnterBasket", "EActionBasketUp", "EActionTurnBase", "EActionBasketDown",
                           "EActionMoveBucket", "EActionTreeChopped", "EActionUseEquipment", "EActionUse"})
    EXPECT_NE(out.find(std::string(" ") + name), std::string::npos) << name << "\n" << out;
}

}  // namespace actdriver_test
