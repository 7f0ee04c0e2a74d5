// The game folder's layout step: its own copy of the bundled data, refreshed
// when the data changes, beside a save folder and configuration of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    script = SourcePath("app/gamefolder.cmake");
    WriteFile(dir.File("data/base/Specs/a.xml"), "a of the data");
    WriteFile(dir.File("data/lang/de/Specs/strings.xml"), "de");
    WriteFile(dir.File("data/mods/.keep"), "");
    WriteFile(dir.File("data/kv4.cfg"), "default");
    fs::create_symlink("../lang", dir.File("data/base/lang"));
    fs::create_directories(dir.File("game"));
  }

  // Runs the layout step as the build does.
  void Layout() {
    const std::string command = "cmake -DGAME_DIR=" + dir.File("game") + " -DDATA_DIR=" + dir.File("data") +
                                " -P " + script + " > " + dir.File("layout.log") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir.File("layout.log"));
  }

  TempDir dir;
  std::string script;
};

TEST_F(GameFolderTest, TheGameFolderHoldsACopyThatTheDataRefreshes) {
  // A game folder of an older build, linked to the data.
  for (const char* folder : {"base", "lang", "mods"})
    fs::create_symlink(dir.File(std::string("data/") + folder), dir.File(std::string("game/") + folder));
  WriteFile(dir.File("game/kv4.cfg"), "the player's");
  WriteFile(dir.File("game/save/slot1.sav"), "a save");
  Layout();
  for (const char* folder : {"base", "lang", "mods"}) {
    EXPECT_FALSE(fs::is_symlink(dir.File(std::string("game/") + folder))) << folder;
    EXPECT_TRUE(fs::is_directory(dir.File(std::string("game/") + folder))) << folder;
  }
  EXPECT_EQ(ReadFile(dir.File("game/base/Specs/a.xml")), "a of the data");
  EXPECT_EQ(ReadFile(dir.File("game/base/lang/de/Specs/strings.xml")), "de");  // the folder's own lang/
  EXPECT_EQ(fs::read_symlink(dir.File("game/base/lang")), fs::path("../lang"));
  EXPECT_EQ(ReadFile(dir.File("data/base/Specs/a.xml")), "a of the data");  // the links went, not the data
  EXPECT_EQ(ReadFile(dir.File("game/kv4.cfg")), "the player's");
  EXPECT_EQ(ReadFile(dir.File("game/save/slot1.sav")), "a save");

  // What a run writes stays in the game folder.
  WriteFile(dir.File("game/base/Specs/written.xml"), "by a run");
  EXPECT_FALSE(fs::exists(dir.File("data/base/Specs/written.xml")));

  // A changed data file reaches the copy; the run's file stays.
  WriteFile(dir.File("data/base/Specs/a.xml"), "a, changed");
  fs::last_write_time(dir.File("data/base/Specs/a.xml"),
                      fs::last_write_time(dir.File("game/base/Specs/a.xml")) + std::chrono::seconds(10));
  WriteFile(dir.File("data/base/Specs/b.xml"), "b, new");
  Layout();
  EXPECT_EQ(ReadFile(dir.File("game/base/Specs/a.xml")), "a, changed");
  EXPECT_EQ(ReadFile(dir.File("game/base/Specs/b.xml")), "b, new");
  EXPECT_EQ(ReadFile(dir.File("game/base/Specs/written.xml")), "by a run");
  EXPECT_EQ(ReadFile(dir.File("game/kv4.cfg")), "the player's");
}

TEST_F(GameFolderTest, AFreshGameFolderGetsTheDefaultConfigurationAndASaveFolder) {
  Layout();
  EXPECT_EQ(ReadFile(dir.File("game/kv4.cfg")), "default");
  EXPECT_TRUE(fs::is_directory(dir.File("game/save")));
  EXPECT_EQ(ReadFile(dir.File("game/base/Specs/a.xml")), "a of the data");
  EXPECT_TRUE(fs::exists(dir.File("game/mods/.keep")));
}

// The layout copies a bundled file over one of the game folder whose time differs: a player's file
// bundled in data/ (progress, score, saves) would undo what the player's runs wrote.
TEST(BundledData, HoldsNoFilesOfThePlayer) {
  const fs::path save = SourcePath("data/base/Save");
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(save, ignored))
    ADD_FAILURE() << "a player's file in the bundled data: " << entry.path();
}

}  // namespace
