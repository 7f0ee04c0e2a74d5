// Runs the program headless twice: saved settings survive a restart, unsaved
// and read-only ones do not, the configuration file is range-checked, and the
// listings show every registration.
#include <gtest/gtest.h>

#include <string>

#include "tests/main/kv4fixture.h"
#include "tests/support/files.h"

namespace {

int CountLines(const std::string& text, const std::string& prefix) {
  return static_cast<int>(Lines(text, prefix).size());
}

// The console part of the output: from the echo of the first typed line on.
std::string Typed(const std::string& output, const std::string& first) {
  const size_t at = output.find("\n" + first);
  return at == std::string::npos ? std::string() : output.substr(at + 1);
}

class Kv4RestartTest : public Kv4ProgramTest {
 protected:
  // Runs the game with the input and "quit"; it ends with exit code 0.
  std::string RunAndQuit(const std::string& input) {
    int code = -1;
    const std::string output = Run(input + "quit\n", &code);
    EXPECT_EQ(code, 0);
    return output;
  }
};

TEST_F(Kv4RestartTest, SavedVariablesSurviveARestartAndUnsavedOnesDoNot) {
  const std::string first = RunAndQuit(
      "set z4_detaillevel 1$ set z4_gamespeed 2$ set a_musicvolume 0.7$ set z4_playername Ann\n"
      "set r_wireframe on$ set z4_ver_minor 9$ set r_fov 0$ set s_mousespeed 101\n"
      "echo $z4_detaillevel $z4_gamespeed $a_musicvolume $z4_playername $r_wireframe $z4_ver_minor $r_fov\n");
  EXPECT_NE(first.find("z4_ver_minor is read only.\n"), std::string::npos) << first;
  EXPECT_NE(first.find("r_fov: allowed values are > 0\n"), std::string::npos) << first;
  EXPECT_NE(first.find("s_mousespeed: valid range 1..100\n"), std::string::npos) << first;
  EXPECT_NE(first.find("\n1 2 0.7 Ann 1 3 160\n"), std::string::npos) << first;

  EXPECT_EQ(Saved("z4_detaillevel"), "1");
  EXPECT_EQ(Saved("a_musicvolume"), "0.7");
  EXPECT_EQ(Saved("z4_playername"), "Ann");
  EXPECT_EQ(Saved("s_mousespeed"), "60");
  EXPECT_EQ(Saved("r_ds_size"), "512");  // read-only and saved
  EXPECT_EQ(Saved("z4_gamespeed"), "<none>");
  EXPECT_EQ(Saved("r_wireframe"), "<none>");
  EXPECT_EQ(Saved("z4_ver_minor"), "<none>");

  const std::string second =
      RunAndQuit("echo $z4_detaillevel $z4_gamespeed $a_musicvolume $z4_playername $r_wireframe $z4_ver_minor $r_fov\n");
  EXPECT_EQ(Typed(second, "echo $z4_detaillevel"),
            "echo $z4_detaillevel $z4_gamespeed $a_musicvolume $z4_playername $r_wireframe $z4_ver_minor $r_fov\n"
            "1 1. 0.7 Ann 0 3 160\n"
            "quit\n" + Typed(second, "quit\n").substr(5));
}

TEST_F(Kv4RestartTest, TheConfigurationFileSetsReadOnlySavedVariablesAndIsRangeChecked) {
  Configure("  <var name='r_ds_size' value='1024'/>\n"
            "  <var name='fs_modpath' value='mymods/'/>\n"
            "  <var name='s_mousespeed' value='0'/>\n"
            "  <var name='r_geomem_size' value='32'/>\n");
  const std::string output = RunAndQuit("echo $r_ds_size $fs_modpath $s_mousespeed $r_geomem_size\nset r_ds_size 256\n");
  EXPECT_NE(output.find("echo $r_ds_size $fs_modpath $s_mousespeed $r_geomem_size\n"
                        "1024 mymods/ 60 32\n"
                        "set r_ds_size 256\n"
                        "r_ds_size is read only.\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(Saved("r_ds_size"), "1024");
  EXPECT_EQ(Saved("fs_modpath"), "mymods/");
  EXPECT_EQ(Saved("s_mousespeed"), "60");  // 0 was refused by its range
}

TEST_F(Kv4RestartTest, ListingsShowEveryRegistration) {
  const std::string output = Typed(RunAndQuit("cmdlist\nset\n"), "cmdlist\n");
  // One line per command after the echo of the typed line, one per variable.
  const size_t listStart = output.find("cmdlist\n") + 8;
  const size_t listEnd = output.find("set\n[");
  ASSERT_NE(listEnd, std::string::npos);
  EXPECT_EQ(CountLines(output.substr(listStart, listEnd - listStart), ""), 145);
  EXPECT_EQ(CountLines(output, "["), 330);
  EXPECT_NE(output.find("\n[i][-p-] r_fov = \"160\"\n"), std::string::npos);
  EXPECT_NE(output.find("\n[s][-p-] master_server_addr = \"\"\n"), std::string::npos) << "no server list built in";
}

}  // namespace
