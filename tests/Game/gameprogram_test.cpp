// The program playing missions, as a new user would: typed console lines,
// each after the output line it waits for. The mission fixtures run from a
// modification folder over the bundled data.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/bundledbase.h"
#include "tests/support/files.h"
#include "tests/support/kv4program.h"
#include "tests/support/process.h"

namespace {

class GameProgramTest : public Kv4ProgramTest {
 protected:
  void SetUp() override {
    Kv4ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(LinkBundledBase(dir.File("base")));
    std::filesystem::create_directories(dir.File("save"));
    std::filesystem::create_directories(dir.File("mods"));
    std::filesystem::copy(SourcePath("tests/Game/data"), dir.File("mods/test"),
                          std::filesystem::copy_options::recursive);
  }

  TypedRun Play(const std::vector<TypedStep>& steps) {
    return RunTyped(dir.Path(), "KV4_VIDEO=null ALSOFT_DRIVERS=null ./kv4 -game -mod test", steps, 90.0);
  }

  // The lines of text between the first line that equals from and the next
  // line that equals to.
  static std::vector<std::string> Between(const std::string& text, const std::string& from, const std::string& to) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
      if (!inside && line == from) {
        inside = true;
      } else if (inside && line == to) {
        break;
      } else if (inside) {
        lines.push_back(line);
      }
    }
    return lines;
  }
};

TEST_F(GameProgramTest, AMissionPlaysToItsWin) {
  const TypedRun run = Play({
      {"", "set s_debug 1"},
      {"", "mission m_test"},
      {"Process mod:/scripts/game/mission/m_test.script (", "ps"},
      {"process(es).", "mission ../x"},
      {"mission step 30", "printcounters"},
      {"Coolable Objects: 1", "eval Mission::IncCounter(\"Win\")"},
      {"MissionSucceeded.RequestShow", "echo speed after the win $z4_gamespeed"},
      {"speed after the win", "quit"},
  });
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  const std::string& out = run.output;
  EXPECT_NE(out.find("Process mod:/scripts/game/mission/m_test.script ("), std::string::npos);
  EXPECT_NE(out.find(") started"), std::string::npos);
  // No error line from the mission's start (its reset of the session, the
  // first screen line once s_debug is set) to its first hook.
  const std::string log = Log();
  const size_t start = log.find("screens: Navigator.Reset");
  const size_t hooked = log.find("hook Start");
  ASSERT_NE(start, std::string::npos) << log;
  ASSERT_NE(hooked, std::string::npos) << log;
  EXPECT_EQ(log.substr(start, hooked - start).find("\n?"), std::string::npos) << log.substr(start, hooked - start);
  // The command scripts run at the lowest priority.
  for (const char* command : {"testcommand.script", "testcommand2.script"}) {
    const size_t at = out.find(command);
    ASSERT_NE(at, std::string::npos) << command;
    const size_t line = out.rfind('\n', at);
    EXPECT_NE(out.substr(line, at - line).find("LOWEST"), std::string::npos) << out.substr(line, at - line);
  }
  EXPECT_NE(out.find("The mission name ../x is no plain name in the mission folder"), std::string::npos);
  // The 95 counters of the object pass.
  const std::vector<std::string> counters = Between(out, "printcounters", "eval Mission::IncCounter(\"Win\")");
  int named = 0;
  for (const std::string& line : counters) named += line.find(": ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(named, 95) << out;
  EXPECT_NE(out.find("\nObjects: "), std::string::npos);
  EXPECT_NE(out.find("\nCoolable Objects: 1\n"), std::string::npos);
  // The won mission: its screen, and the game paused.
  EXPECT_NE(out.find("MissionSucceeded.RequestShow"), std::string::npos);
  // A paused game runs at the crawl of 0.001.
  EXPECT_NE(out.find("speed after the win 0.001"), std::string::npos) << out;
}

TEST_F(GameProgramTest, AFaultingMissionIsReportedAndTheGameGoesOn) {
  const TypedRun run = Play({
      {"", "mission m_fault"},
      {"script fault in", "ps"},
      {"process(es).", "randomlist 2"},
      {"\n2\n", "quit"},
  });
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  const size_t fault = run.output.find("script fault in");
  const std::string line = run.output.substr(fault, run.output.find('\n', fault) - fault);
  EXPECT_NE(line.find("OnTimer"), std::string::npos) << line;
  EXPECT_NE(line.find("m_fault.script:"), std::string::npos) << line;
  const std::vector<std::string> listed = Between(run.output, "ps", "randomlist 2");
  for (const std::string& entry : listed) EXPECT_EQ(entry.find("m_fault"), std::string::npos) << entry;
}

TEST_F(GameProgramTest, AMissionThatDoesNotCompilePlaysWithoutItsScript) {
  const TypedRun run = Play({
      {"", "mission m_broken"},
      {"m_broken.script:", "printcounters"},
      {"Coolable Objects: 1", "quit"},
  });
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(GameProgramTest, ACampaignMissionStartsByItsNumber) {
  const TypedRun run = Play({
      {"Campaign: 1 entries loaded", "mission 1"},
      {"Starting campaign mission 1 (Harbour fire)", "ps"},
      {"process(es).", "mission 7"},
      {"mission 7", "quit"},
  });
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  const std::vector<std::string> listed = Between(run.output, "ps", "mission 7");
  bool script = false;
  for (const std::string& entry : listed) script = script || entry.find("m_test.script") != std::string::npos;
  EXPECT_TRUE(script) << run.output;
  // A number the campaign does not hold is no campaign mission.
  EXPECT_EQ(run.output.find("Starting campaign mission 7"), std::string::npos);
}

TEST_F(GameProgramTest, VoiceControlWithoutAMicrophoneSaysSoOnce) {
  // The rig's language is German: the recogniser takes the English model and says so once the
  // game's frames run; the null sound driver records nothing, which the game reports once and
  // plays on.
  const TypedRun run = Play({
      {"Campaign: 1 entries loaded", "set z4_voiceactive 1"},
      {"", "mission m_test"},
      {"the microphone could not be opened", "echo voice after"},
      {"\nvoice after", "quit"},
  });
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  const std::string line = "Voice control: the microphone could not be opened";
  const size_t first = run.output.find(line);
  EXPECT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("no speech model for the language 'de', the English one is used"), std::string::npos);
}

TEST_F(GameProgramTest, ARecordingOfANamedBoxPlaysBackWithoutAnErrorLine) {
  const TypedRun run = Play({
      {"Campaign: 1 entries loaded", "mission m_record"},
      {"mission step 30", "z4_recordobj Box1"},
      {"", "z4_beginrecord r1"},
      {"mission step 130", "z4_endrecord"},
      {"", "z4_play r1"},
      {"", "idinfo 1"},
      {"1: Box1", "echo waiting"},
      {"mission step 260", "quit"},
  });
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(std::filesystem::file_size(dir.File("save/r1.rec")) > 0);
  EXPECT_TRUE(std::filesystem::file_size(dir.File("save/r1.reca")) > 0);
  // The log keeps the error marks the console drops; the test modification has no info file.
  std::istringstream log(ReadFile(dir.File("logfile.txt")));
  std::string line;
  while (std::getline(log, line)) {
    if (line.rfind('?', 0) == 0) {
      EXPECT_NE(line.find("z4mod.info"), std::string::npos) << line;
    }
  }
}

// A save written, read back and written again in one frame holds the same stream behind its
// time-stamped header but for two values that a load starts anew: the clock's physics step value
// (the physics restart from step 0 after the load) and the game block's step accumulator (one
// step, 0.05 s); a second round trip changes nothing. The saves come after the mission's fade-in
// from black (two seconds), which a load would start anew.
TEST_F(GameProgramTest, ASaveReadBackAndWrittenAgainHoldsTheSameGameBlock) {
  const TypedRun run = Play({
      {"Campaign: 1 entries loaded", "mission m_record"},
      {"mission step 130", "serto s1$ serfrom s1$ serto s2$ serfrom s2$ serto s3"},
      {"", "echo saved"},
      {"saved", "quit"},
  });
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("\n?"), std::string::npos) << run.output;
  // Behind the archive's flag byte, its block length and the 9756 bytes of the header.
  constexpr size_t kHeader = 1 + 4 + 9756;
  std::string streams[3];
  for (int i = 0; i < 3; ++i) {
    streams[i] = ReadFile(dir.File("base/s" + std::to_string(i + 1) + ".z4s"));
    ASSERT_GT(streams[i].size(), kHeader) << i;
    streams[i] = streams[i].substr(kHeader);
  }
  EXPECT_TRUE(streams[1] == streams[2]) << "a second round trip changed the stream";
  ASSERT_EQ(streams[0].size(), streams[1].size());
  // The differing bytes, in runs of at most four: each is one of the two restarted values.
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < streams[0].size(); ++i) {
    if (streams[0][i] == streams[1][i]) continue;
    if (!runs.empty() && i - runs.back().first < 4) runs.back().second = i;
    else runs.emplace_back(i, i);
  }
  EXPECT_LE(runs.size(), 2u);
  const std::string zero(4, '\0'), oneStep("\xcd\xcc\x4c\x3d", 4);  // 0 and the float 0.05
  for (const auto& [first, last] : runs) {
    bool restarted = false;
    for (size_t at = first >= 3 ? first - 3 : 0; at <= first && !restarted; ++at)
      restarted = last < at + 4 && (streams[1].compare(at, 4, zero) == 0 || streams[1].compare(at, 4, oneStep) == 0);
    EXPECT_TRUE(restarted) << "the stream differs at " << first << " to " << last;
  }
}

}  // namespace
