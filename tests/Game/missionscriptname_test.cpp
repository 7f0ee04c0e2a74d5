// The mission a load names: a save of a map without a mission script asks for none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scriptservices.h"
#include "tests/Game/gamefixture.h"

namespace {

// The replaced runScript service notes each requested path here, so the tests see which script a
// load asks for.
std::vector<std::string> gAskedScripts;

class MissionScriptNameTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gAskedScripts.clear();
    ScriptServices scripts;
    scripts.runScript = [](const char16_t* path, int, bool) {
      // The path is only recorded; no script is executed.
      gAskedScripts.push_back(BLString(path).c_str());
      return 0;
    };
    SetScriptServices(scripts);
  }
  void TearDown() override {
    // The services outlast the fixture, so the default ones go back in.
    SetScriptServices(ScriptServices());
    GameFixture::TearDown();
  }
};

TEST_F(MissionScriptNameTest, AnEmptyNameRunsNoScriptAndPlaysAPlainMission) {
  // LoadMission must still set up a mission that the game owns, just without asking for a script.
  gGame->LoadMission(BLString(""));
  EXPECT_TRUE(gAskedScripts.empty());
  ASSERT_NE(gGame->GetMission(), nullptr);
  EXPECT_TRUE(gGame->GetMission()->IsOwnedByGame());
  EXPECT_TRUE(gGame->GetMissionName().IsEmpty());
}

TEST_F(MissionScriptNameTest, ANamedScriptIsRun) {
  gGame->LoadMission(BLString("mod:/scripts/game/mission/m01.script"));
  EXPECT_EQ(gAskedScripts, std::vector<std::string>{"mod:/scripts/game/mission/m01.script"});
}

}  // namespace
