#pragma once
// A bundled campaign mission played headless by the game program on a copy of the bundled data:
// the steps of a line file of tests/Game/lines, and the lines of the output or log to check.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/kv4program.h"
#include "tests/support/process.h"

// The steps of a line file: the awaited text, a tab, the typed line.
inline std::vector<TypedStep> MissionLines(const char* name) {
  std::vector<TypedStep> steps;
  std::istringstream in(ReadFile(SourcePath(std::string("tests/Game/lines/") + name)));
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    steps.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return steps;
}

// The lines of the text that start with the prefix, in order.
inline std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

// The text after the prefix of the first line starting with it.
inline std::string RestOfLine(const std::string& text, const std::string& prefix) {
  const std::vector<std::string> lines = LinesStarting(text, prefix);
  return lines.empty() ? std::string("<none>") : lines.front().substr(prefix.size());
}

// The bundled data is copied, not linked: the game writes beside it (the scripts' prepared
// texts, "serto"'s file).
class MissionProgramRun : public Kv4ProgramTest {
 protected:
  void SetUp() override {
    Kv4ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // Without the "~" files another program test's running game may be writing or removing.
    CopyTree(SourcePath("data/base"), dir.File("base"));
    CopyTree(SourcePath("data/lang"), dir.File("lang"));
    std::filesystem::create_directories(dir.File("save"));
    std::filesystem::create_directories(dir.File("mods"));
  }

  TypedRun Play(const char* lines) { return PlayWith("kv4", lines); }

#ifdef MISSIONDRIVER_PATH
  // The same with the game program that takes a player's clicks (tests/main/missiondriver.cpp).
  TypedRun PlayByHand(const char* lines) {
    std::filesystem::copy_file(MISSIONDRIVER_PATH, dir.File("missiondriver"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(dir.File("kv4.cfg"), dir.File("missiondriver.cfg"),
                               std::filesystem::copy_options::overwrite_existing);
    return PlayWith("missiondriver", lines);
  }
#endif

  TypedRun PlayWith(const char* program, const char* lines) {
    const std::vector<TypedStep> steps = MissionLines(lines);
    EXPECT_FALSE(steps.empty()) << lines;
    return RunTyped(dir.Path(), std::string("KV4_VIDEO=null ALSOFT_DRIVERS=null ./") + program + " -game", steps, 240.0);
  }

  // No error line in the log ("?" at a line's start; the output shows them without it).
  void ExpectNoErrorLine() {
    for (const std::string& line : LinesStarting(Log(), "?")) ADD_FAILURE() << line;
  }
};
