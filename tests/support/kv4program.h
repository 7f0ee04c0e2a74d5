#pragma once
// Test fixture of the program tests (tests/main, tests/Game): the built program copied into a
// temporary folder of its own and run there headless, on OpenAL's null sound
// driver, with a configuration that reads the console from standard input and
// skips the processor measurement.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "baselib/console/configfile.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

class Kv4ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    std::filesystem::copy_file(KV4_PATH, dir.File("kv4"));
    Configure("");
  }

  // The configuration the next run reads: the console on standard input, no
  // processor measurement, German (the language the program tests read), and the extra entries.
  void Configure(const std::string& extra) {
    WriteFile(dir.File("kv4.cfg"),
              "<config>\n<var name='s_startupconsole' value='1'/>\n"
              "<var name='z4_firststart' value='0'/>\n<var name='s_language' value='de'/>\n" +
                  extra + "</config>\n");
  }

  // The shell command that runs the program in its folder with the arguments.
  std::string Command(const std::string& arguments) {
    return CommandIn(dir.Path(), "KV4_VIDEO=null ALSOFT_DRIVERS=null ./kv4 " + arguments);
  }

  // Runs the program with the input; its output, and its exit code in code.
  std::string Run(const std::string& input, int* code = nullptr, const std::string& arguments = "-game") {
    return RunWithInput(dir.Path(), "KV4_VIDEO=null ALSOFT_DRIVERS=null ./kv4 " + arguments, input, code);
  }

  // The value the configuration file holds for a name, "<none>" without one,
  // "<unreadable>" when the file cannot be read.
  std::string Saved(const char* name) {
    ConfigFile file;
    if (file.Read(dir.File("kv4.cfg").c_str()) != ConfigFile::kOk) return "<unreadable>";
    for (int i = 0; i < file.GetCount(); ++i)
      if (file.GetEntry(i).name == BLWString(name)) return file.GetEntry(i).value.ToNarrow().c_str();
    return "<none>";
  }

  std::string Log() { return ReadFile(dir.File("logfile.txt")); }

  TempDir dir;
};
