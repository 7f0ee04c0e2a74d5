// The command line: modes, the modification after "-mod", the mission, and
// names made safe for a console command line.
#include "app/commandline.h"

#include <gtest/gtest.h>

#include "app/registrations/registerall.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvarmanager.h"
#include "tests/support/recordingconsole.h"

namespace {

// The first argument gives the mode, without regard to case, and the number of arguments decides
// the rest. With two, the second is the mission, even if it reads "-mod". With three and "-mod" in
// the middle, the third is the modification. With four, both stay empty.
TEST(CommandLineTest, ModesModsAndMissions) {
  struct {
    const char* text;
    int mode;
    const char* mission;
    const char* mod;
  } cases[] = {
      {"", 2, "", ""},
      {"-editor", 1, "", ""},
      {"-EDITOR", 1, "", ""},
      {"-game", 2, "", ""},
      {"-Safe", 3, "", ""},
      {"-video", 4, "", ""},
      {"-fast", 2, "", ""},                          // unknown: the game
      {"-game harbour", 2, "harbour", ""},            // two arguments: a mission
      {"-editor harbour", 1, "harbour", ""},          // whatever the first is
      {"-safe -mod \"My Mod\"", 3, "", "My Mod"},     // quotes removed
      {"-safe -mod MyMod", 3, "", "MyMod"},
      {"-game -MOD MyMod", 2, "", "MyMod"},
      {"-game -mod", 2, "-mod", ""},                  // two arguments again
      {"-game -mod a b", 2, "", ""},                  // four arguments: neither
      {"-game,harbour", 2, "harbour", ""},            // commas separate too
      {"-safe -mod \"", 3, "", ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = CommandLine::Parse(c.text);
    EXPECT_EQ(line.mode, c.mode) << c.text;
    EXPECT_EQ(line.mission, c.mission) << c.text;
    EXPECT_EQ(line.mod, c.mod) << c.text;
  }
}

TEST(CommandLineTest, ArgumentsFromTheSystemAreJoinedAsTyped) {
  // Element 0 is the program's name and does not count. "My Mod" arrives as one element with a
  // space in it and has to stay one argument when the line is joined; split in two it would make
  // four arguments and the modification would be lost.
  const char* withSpace[] = {"kv4", "-safe", "-mod", "My Mod"};
  CommandLine line = CommandLine::Parse(4, withSpace);
  EXPECT_EQ(line.mode, 3);
  EXPECT_EQ(line.mod, "My Mod");
  const char* none[] = {"kv4"};
  line = CommandLine::Parse(1, none);
  EXPECT_EQ(line.mode, 2);
  EXPECT_TRUE(line.mission.IsEmpty());
  const char* mission[] = {"kv4", "-game", "harbour"};
  EXPECT_EQ(CommandLine::Parse(3, mission).mission, "harbour");
}

// The command handler is a plain function with no object behind it, so what it receives is passed
// to the test through this global.
BLString gReceived;
bool RecordCommand(const BLString& args) {
  gReceived = args;
  return true;
}

TEST(CommandLineTest, EscapedTextCannotAddStatementsOrReadVariables) {
  RegisterAll();
  RecordingConsole console;
  static ConsoleCommand probe("cmdline_probe", RecordCommand);
  // Unescaped, the "$ " in the second name would start a new statement that sets fs_basepath, and
  // "$fs_basepath" in the third would be read as a variable. Each name has to reach the command
  // unchanged.
  struct {
    const char* name;
  } names[] = {{"harbour"}, {"harbour$ set fs_basepath evil/"}, {"a$fs_basepath"}, {"$$"},
               {"\"quoted$ part\"$ quit"}, {"trailing$"}};
  for (const auto& n : names) {
    // Cleared each time, so that a command that did not run cannot pass with the text of the name
    // before.
    gReceived = "";
    const BLString line = BLString::Printf("cmdline_probe %s", EscapeCommandText(n.name).c_str());
    EXPECT_TRUE(CommandManager::GetInstance()->Execute(line.c_str())) << n.name;
    EXPECT_EQ(gReceived, n.name) << n.name;
  }
  // The final check that the embedded "set" was never carried out.
  EXPECT_STREQ(ConfigVarManager::GetInstance()->Find("fs_basepath")->GetString(), "base/");
}

}  // namespace
