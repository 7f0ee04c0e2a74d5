// The application's commands and setting handlers: the prototype flag
// report, the particle detail factor, quit ending the typed input.
#include "main/appcommands.h"

#include "baselib/commands/commandmanager.h"
#include "baselib/core/blinit.h"
#include "gfx/particlemanager.h"
#include "tests/app/appfixture.h"

namespace {

class AppCommandsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    InstallAppCommands();
  }
  // The result tells that the line was taken as a command, not that it succeeded: the refused file
  // names below return true as well.
  static bool Run(const char* line) { return CommandManager::GetInstance()->Execute(line); }
};

TEST_F(AppCommandsTest, FlagReportLines) {
  // A column pairs a bit of the low half with the same bit of the high half. 0x00010001 has bits 0
  // and 16, so column one reads "ok"; 0x3F has six low bits without partners, so all six read
  // "unnötig"; 0x00200020 fills only the sixth. The path loses its part up to the first slash.
  EXPECT_EQ(ListFlagsLine(BLWString(u"mod:Prototypes/Objects/bin.z4p"), BLWString(u"bin"), 0x00010001u),
            "Objects/bin.z4p;bin;ok;-;-;-;-;-;");
  EXPECT_EQ(ListFlagsLine(BLWString(u"a/b"), BLWString(u"p"), 0x0000003Fu), "b;p;unnötig;unnötig;unnötig;unnötig;unnötig;unnötig;");
  EXPECT_EQ(ListFlagsLine(BLWString(u"none"), BLWString(u"p"), 0x00200020u), "none;p;-;-;-;-;-;ok;");
}

TEST_F(AppCommandsTest, ListFlagsWritesIntoTheProgramFolderOnly) {
  EXPECT_TRUE(Run("listflags"));
  EXPECT_TRUE(console.Printed("Usage: LISTFLAGS <filename>"));
  EXPECT_TRUE(Run("listflags flags.txt"));
  EXPECT_EQ(Get("flags.txt"), "File;Prototype;Physics;Childred;Lights;Fire;Traits;General;\n");
  EXPECT_TRUE(console.Mentions("Prototype editing flags written to "));
  // A parent folder, an absolute path and a subfolder are all refused; a bare file name is what
  // passes.
  for (const char* bad : {"listflags ../outside.txt", "listflags /tmp/kv4-listflags.txt", "listflags sub/x.txt"}) {
    // Emptied so that the message for the previous name cannot satisfy this check.
    console.printed.clear();
    EXPECT_TRUE(Run(bad));
    EXPECT_TRUE(console.Mentions("?Could not open file ")) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists("/tmp/kv4-listflags.txt"));
}

TEST_F(AppCommandsTest, ParticleDetailFactors) {
  // 0, 1 and 2 give 1, 2 and 4; values outside that range fall back to 1, so 3 does not become 8.
  const int cases[][2] = {{0, 1}, {1, 2}, {2, 4}, {3, 1}, {-1, 1}};
  for (const auto& c : cases) EXPECT_EQ(ParticleDetailFactor(c[0]), c[1]) << c[0];
  cvar::z4_particledetail().SetInt(2);
  EXPECT_EQ(ParticleManager::GetInstance()->GetDetailLevel(), 4);
  cvar::z4_particledetail().SetInt(3);
  EXPECT_EQ(ParticleManager::GetInstance()->GetDetailLevel(), 1);
  cvar::z4_detaillevel().SetInt(7);  // accepted
  EXPECT_EQ(cvar::z4_detaillevel().GetInt(), 7);
  // Replaces the 7, which would otherwise stay set for the tests that follow.
  cvar::z4_detaillevel().SetInt(2);
}

// That no typed line runs after it is shown by the program's own test.
TEST_F(AppCommandsTest, QuitRequestsTheEnd) {
  EXPECT_TRUE(Run("quit"));
  // The command returns to its caller; the end shows only in this flag.
  EXPECT_FALSE(BLIsRunning());
}

}  // namespace
