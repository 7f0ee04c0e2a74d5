// Runs the program headless on a scratch copy of the bundled data (base/
// copied, not linked): the small map starts as a game, is saved, wiped and
// loaded again, and saved once more; both saves hold the same world stream
// behind their time-stamped headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/main/kv4fixture.h"
#include "tests/support/files.h"

namespace {

class Kv4Persist : public Kv4ProgramTest {
 protected:
  void SetUp() override {
    Kv4ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("save"));
    std::filesystem::copy(SourcePath("data/base"), dir.File("base"), std::filesystem::copy_options::recursive);
  }
};

// The save-game header: 9756 bytes of header behind the archive's flag byte
// and block length, then the stream.
std::string WorldStream(const std::string& file) {
  const std::string bytes = ReadFile(file);
  constexpr size_t kHeader = 1 + 4 + 9756;
  return bytes.size() > kHeader ? bytes.substr(kHeader) : std::string();
}

TEST_F(Kv4Persist, SceneSurvivesSaveWipeAndLoad) {
  int code = -1;
  const std::string out = Run(
      "quitgame\n"
      "startgame tiny\n"
      "sceneinfo\n"
      "idinfo 1\n"
      "serto rt$ wipescene$ sceneinfo$ serfrom rt$ sceneinfo$ serto rt2\n"
      "quit\n",
      &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> info = Lines(out, "GeneriObjects:");
  ASSERT_EQ(info.size(), 3u) << out;
  EXPECT_EQ(info[0], "GeneriObjects:5 persons:0 vehicles:0 houses:1 openhouses:0");
  EXPECT_EQ(info[1], "GeneriObjects:0 persons:0 vehicles:0 houses:0 openhouses:0");
  EXPECT_EQ(info[2], "GeneriObjects:5 persons:0 vehicles:0 houses:1 openhouses:0");
  EXPECT_FALSE(Lines(out, "Object").empty()) << out;
  EXPECT_FALSE(Lines(out, "1: ").empty()) << out;
  EXPECT_NE(out.find("(mod:Prototypes/Objects/Misc/box.z4p)"), std::string::npos) << out;
  const std::string first = WorldStream(dir.File("base/rt.z4s"));
  const std::string second = WorldStream(dir.File("base/rt2.z4s"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second) << "the world streams differ";
}

// The small map's fires, force field and force volume live in the game and
// go through a save and a load unchanged.
TEST_F(Kv4Persist, FiresAndForcesOfTheSmallMap) {
  int code = -1;
  const std::string out = Run(
      "quitgame\n"
      "startgame tiny\n"
      "idinfo 9\n"
      "idinfo 14\n"
      "idinfo 15\n"
      "serto ff$ wipescene$ serfrom ff$ serto ff2$ idinfo 15\n"
      "quit\n",
      &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(Lines(out, "Fire object").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "Force field").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "Force volume").size(), 2u) << out;
  const std::string first = WorldStream(dir.File("base/ff.z4s"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == WorldStream(dir.File("base/ff2.z4s"))) << "the world streams differ";
}

TEST_F(Kv4Persist, SaveNamesOutsideTheBaseFolderAreRefused) {
  int code = -1;
  const std::string out = Run("startgame tiny\nserto ../escape\nserto /tmp/x\nserfrom a.b\nquit\n", &code);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("escape.z4s")));
  EXPECT_EQ(Lines(out, "serto: \"").size(), 2u) << out;
  EXPECT_EQ(Lines(out, "serfrom: \"").size(), 1u) << out;
}

}  // namespace
