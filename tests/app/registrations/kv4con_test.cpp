// Runs the console front-end with typed input and checks what it prints and
// the configuration file it leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "baselib/configfile.h"
#include "../../baselib/recordingconsole.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A copy of the program in a folder of its own, so its configuration file and
// log land there.
class Kv4conTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(KV4CON_PATH, dir.File("kv4con"));
  }

  // Runs the program with the input; returns its output, and its exit code in code.
  std::string Run(const std::string& input, int* code = nullptr) {
    WriteFile(dir.File("input.txt"), input);
    const std::string command = "cd '" + dir.Path() + "' && XDG_RUNTIME_DIR='" + dir.Path() + "' ./kv4con < input.txt > output.txt 2>&1";
    const int status = std::system(command.c_str());
    if (code != nullptr) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ReadFile(dir.File("output.txt"));
  }

  // The value the configuration file holds for a name, or "<none>".
  std::string Saved(const char* name) {
    ConfigFile file;
    if (file.Read(dir.File("kv4con.cfg").c_str()) != ConfigFile::kOk) return "<unreadable>";
    for (int i = 0; i < file.GetCount(); ++i)
      if (file.GetEntry(i).name == BLWString(name)) return file.GetEntry(i).value.ToNarrow().c_str();
    return "<none>";
  }

  TempDir dir;
};

TEST_F(Kv4conTest, RunsTypedLinesAndSavesTheSettings) {
  int code = -1;
  const std::string output = Run(
      "echo hello\n"
      "set s_debug\n"
      "set fs_basepath other/$ echo $fs_basepath\n"
      "echo $fs_basepath\n"
      "set s_modulename x\n"
      "alias greet echo hi\n"
      "greet there\n"
      "run intro\n"
      "quit\n"
      "echo not run\n",
      &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(output,
            "echo hello\n"
            "hello\n"
            "set s_debug\n"
            "[b][-p-] s_debug = off\n"
            "set fs_basepath other/$ echo $fs_basepath\n"
            "base/\n"
            "echo $fs_basepath\n"
            "other/\n"
            "set s_modulename x\n"
            "s_modulename is read only.\n"
            "alias greet echo hi\n"
            "greet there\n"
            "hi there\n"
            "run intro\n"
            "run: command not available\n"
            "quit\n");
  EXPECT_EQ(Saved("fs_basepath"), "other/");
  EXPECT_EQ(Saved("s_language"), "de");
  EXPECT_EQ(Saved("s_modulename"), "<none>");  // not a saved variable

  // The next run starts from the saved settings; the end of the input ends it too.
  EXPECT_EQ(Run("echo $fs_basepath $s_modulename", &code), "echo $fs_basepath $s_modulename\nother/ kv4con\n");
  EXPECT_EQ(code, 0);
}

TEST_F(Kv4conTest, StaysUsableAfterBadInput) {
  WriteFile(dir.File("kv4con.cfg"), "<config><var name='fs_basepath' value='x/'");
  const std::string output = Run(
      "set nosuchvar 1\n"
      "alias loop loop\n"
      "loop\n"
      "nosuchcommand a b\n"
      "echo $fs_basepath\n");
  const std::string cfg = dir.File("kv4con.cfg");
  EXPECT_EQ(output,
            "Configuration file " + cfg + " not used: Error reading Element value.; it was kept as " +
                cfg + ".bad, the settings keep their defaults\n"
                "set nosuchvar 1\n"
                "Couldn't find var 'nosuchvar'\n"
                "alias loop loop\n"
                "loop\n"
                "Recursive command sequence\n"
                "nosuchcommand a b\n"
                "unknown command 'nosuchcommand'\n"
                "echo $fs_basepath\n"
                "base/\n");
  // The damaged file was kept; a good one replaced it at exit.
  EXPECT_EQ(ReadFile(cfg + ".bad"), "<config><var name='fs_basepath' value='x/'");
  EXPECT_EQ(Saved("fs_basepath"), "base/");
}

TEST_F(Kv4conTest, EachRunStartsANewLogFile) {
  WriteFile(dir.File("logfile.txt"), "a line of the previous run\n");
  Run("set nosuchvar 1\necho console only\nquit\n");
  const std::string log = ReadFile(dir.File("logfile.txt"));
  EXPECT_EQ(log.find("a line of the previous run"), std::string::npos);
  EXPECT_NE(log.find("\nCouldn't find var 'nosuchvar'\n"), std::string::npos);
  EXPECT_EQ(log.find("console only"), std::string::npos);
}

}  // namespace
