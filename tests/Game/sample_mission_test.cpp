// The bundled sample mission played headless on the bundled data, as a new
// user would: the console lines of tests/Game/lines, each typed once the
// output shows the text before it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Game/missionprogramrun.h"
#include "tests/support/files.h"
#include "tests/support/kv4program.h"
#include "tests/support/process.h"
#include "tests/support/sanitizer.h"

namespace {

class SampleMissionWinTest : public MissionProgramRun {};
class SampleMissionTwiceTest : public MissionProgramRun {};
class SampleMissionLoseTest : public MissionProgramRun {};

// A state line without its countdown's seconds, and those seconds (-1 without).
std::string SampleWithoutCountdown(const std::string& line) {
  const size_t at = line.find(", countdown ");
  if (at == std::string::npos) return line;
  const size_t end = line.find(',', at + 1);
  return line.substr(0, at) + (end == std::string::npos ? std::string() : line.substr(end));
}
int SampleCountdown(const std::string& line) {
  const size_t at = line.find(", countdown ");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 12);
}

// The milestones without the countdown, whose seconds at a save follow the typing's pace.
std::vector<std::string> SampleMilestones(const std::string& output) {
  std::vector<std::string> lines = LinesStarting(output, "m_sample: ");
  for (std::string& line : lines) line = line.substr(0, line.find(", countdown"));
  return lines;
}

TEST_F(SampleMissionWinTest, TheWinPathEndsWithTheSuccessScreenAndASaveInTheMiddleKeepsTheMission) {
  const TypedRun run = Play("m_sample_win.txt");
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  ExpectNoErrorLine();
  const std::string& out = run.output;
  EXPECT_NE(out.find("Starting campaign mission 1 (ID_CAMPAIGN_YARD)"), std::string::npos) << out;
  // The milestones in their order.
  size_t at = 0;
  for (const char* milestone : {"m_sample: engine on scene", "m_sample: engine in the yard", "m_sample: saved",
                                "m_sample: loaded", "m_sample: crew in the yard", "m_sample: send the engine home",
                                "m_sample: engine gone home", "MissionSucceeded.RequestShow"}) {
    const size_t next = out.find(milestone, at);
    ASSERT_NE(next, std::string::npos) << milestone << "\n" << out;
    at = next;
  }
  // The state the save wrote is the state the load read: phase, objectives, countdown, crew.
  const std::string saved = RestOfLine(out, "m_sample: saved phase 2");
  const std::string loaded = RestOfLine(out, "m_sample: loaded phase 2");
  // The load tells its state at its first step, whose countdown tick may end a second.
  EXPECT_EQ(SampleWithoutCountdown(saved), SampleWithoutCountdown(loaded));
  EXPECT_LE(SampleCountdown(saved) - SampleCountdown(loaded), 1) << saved << " / " << loaded;
  EXPECT_GE(SampleCountdown(saved) - SampleCountdown(loaded), 0) << saved << " / " << loaded;
  EXPECT_EQ(saved.rfind(", objectives 1 of 2, countdown ", 0), 0u) << saved;
  EXPECT_NE(saved.find(", crew 0 0"), std::string::npos) << saved;
  EXPECT_EQ(out.find("m_sample: lost"), std::string::npos) << out;
}

TEST_F(SampleMissionTwiceTest, TheWinPathPlaysAlikeTwice) {
  // Both plays are the win test's path: under the sanitizers they would only repeat it.
  if (kUnderSanitizer) GTEST_SKIP() << "the normal run compares the two plays";
  const TypedRun first = Play("m_sample_win.txt");
  ASSERT_EQ(first.failedStep, -1) << first.output;
  const TypedRun second = Play("m_sample_win.txt");
  ASSERT_EQ(second.failedStep, -1) << second.output;
  const std::vector<std::string> a = SampleMilestones(first.output);
  EXPECT_GE(a.size(), 8u) << first.output;
  EXPECT_EQ(a, SampleMilestones(second.output)) << first.output << "\n----\n" << second.output;
}

TEST_F(SampleMissionLoseTest, TheEngineInTheDangerZoneLosesTheMission) {
  const TypedRun run = Play("m_sample_lose.txt");
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("m_sample: lost (M_SAMPLE_FAIL_DANGER)"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("MissionSucceeded.RequestShow"), std::string::npos) << run.output;
}

// The countdown shortened from the console: the four minutes of m_sample_time.txt run at about
// twice the speed on the null backend, too long for a test.
TEST_F(SampleMissionLoseTest, TheCountdownRunningOutLosesTheMission) {
  const TypedRun run = Play("m_sample_countdown.txt");
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("m_sample: lost (M_SAMPLE_FAIL_TIME)"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("m_sample: engine in the yard"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("MissionSucceeded.RequestShow"), std::string::npos) << run.output;
}

}  // namespace
