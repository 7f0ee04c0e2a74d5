// The campaign's second mission, the house fire, on the bundled data: listed after the yard
// with its award, and played headless as a player plays it (the lines of tests/Game/lines,
// each typed once the output shows the text before it; the crew's work ordered by the mission
// driver's clicks): won with a save and a load in the middle, and lost when nobody treats the
// injured woman.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "tests/Game/missionprogramrun.h"
#include "tests/support/kv4program.h"
#include "tests/support/process.h"

namespace {

// The bundled campaign and awards, read in the game's own fixture.
class HouseFireCampaignTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("base/Specs"));
    for (const char* file : {"campaign.xml", "awards.xml"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/Specs/") + file),
                                 dir.File(std::string("base/Specs/") + file));
    ECampaign::Create();
    EAwardList::Create();
  }
  void TearDown() override {
    EAwardList::Destroy();
    ECampaign::Destroy();
    GameFixture::TearDown();
  }
  static ECampaign& C() { return *ECampaign::GetInstance(); }
  static EAwardList& A() { return *EAwardList::GetInstance(); }
};

TEST_F(HouseFireCampaignTest, TheHouseFireComesSecondAndOpensOnceTheYardIsPlayed) {
  ASSERT_TRUE(C().LoadCampaign());
  const ECampaignMission* fire = C().FindMission(2);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(std::string(fire->narrowName.Text()), "ID_CAMPAIGN_HOUSEFIRE");
  EXPECT_EQ(std::string(fire->script.ToNarrow().Text()), "mod:/Scripts/Game/Mission/m_housefire.script");
  EXPECT_EQ(std::string(fire->map.ToNarrow().Text()), "mod:/Maps/m_housefire.z4m");
  EXPECT_EQ(C().FindMissionByOrder(1), fire);
  EXPECT_TRUE(std::filesystem::exists(SourcePath("data/base/Scripts/Game/Mission/m_housefire.script")));
  EXPECT_TRUE(std::filesystem::exists(SourcePath("data/base/Maps/m_housefire.z4m")));
  // The yard first; once it has a score the house fire is next.
  EXPECT_EQ(C().GetNextMissionIndex(), 1);
  C().SetCurrentMission(1);
  C().SetScore(40);
  EXPECT_EQ(C().GetNextMissionIndex(), 2);
}

TEST_F(HouseFireCampaignTest, TheRescueServiceAwardNeedsSixtyPercent) {
  console.printed.clear();
  ASSERT_TRUE(A().Load());
  EXPECT_FALSE(console.Mentions("?")) << console.All();
  EXPECT_EQ(A().CountAwardsForMission(2), 1);
  const EAward* award = A().FindAward(2, 0.6f);
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->category, 1);  // the ambulance's medal
  EXPECT_EQ(A().FindAward(2, 0.59f), nullptr);
  // The yard keeps its own.
  ASSERT_NE(A().FindAward(1, 0.5f), nullptr);
  EXPECT_NE(A().FindAward(1, 0.5f), award);
}

class HouseFireMissionWinTest : public MissionProgramRun {};
class HouseFireMissionLoseTest : public MissionProgramRun {};

// The win path's steps are a player's: voice tokens and clicks, besides starting the mission,
// saving and loading it, showing the debug lines, echoing and quitting.
TEST(HouseFireMissionLines, TheWinPathTakesOnlyAPlayersSteps) {
  const std::vector<TypedStep> steps = MissionLines("m_housefire_win.txt");
  ASSERT_FALSE(steps.empty());
  int clicks = 0;
  for (const TypedStep& step : steps) {
    const std::string verb = step.line.substr(0, step.line.find(' '));
    const bool token = verb.size() > 5 && verb.compare(verb.size() - 5, 5, "token") == 0;
    const bool click = verb == "click" || verb == "clickon";
    clicks += click ? 1 : 0;
    EXPECT_TRUE(token || click || verb == "mission" || verb == "serto" || verb == "serfrom" || verb == "set" ||
                verb == "echo" || verb == "quit")
        << step.line;
  }
  EXPECT_GE(clicks, 5);
}

TEST_F(HouseFireMissionWinTest, TheFireOutTheWomanTreatedAndTakenAwayWinsAndASaveInTheMiddleKeepsTheMission) {
  const TypedRun run = PlayByHand("m_housefire_win.txt");
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  ExpectNoErrorLine();
  const std::string& out = run.output;
  EXPECT_NE(out.find("Starting campaign mission 2 (ID_CAMPAIGN_HOUSEFIRE)"), std::string::npos) << out;
  EXPECT_NE(out.find("m_housefire: on scene (house 2 burning 1,"), std::string::npos) << out;
  size_t at = 0;
  for (const char* milestone :
       {"m_housefire: opening done", "m_housefire: ambulance at the house", "m_housefire: ambulance crew out",
        "m_housefire: fire out", "m_housefire: patient treated", "m_housefire: saved", "m_housefire: loaded",
        "m_housefire: patient on the stretcher", "m_housefire: patient in the ambulance",
        "m_housefire: send the ambulance to hospital", "m_housefire: ambulance gone to hospital",
        "MissionSucceeded.RequestShow"}) {
    const size_t next = out.find(milestone, at);
    ASSERT_NE(next, std::string::npos) << milestone << "\n" << out;
    at = next;
  }
  // The state the save wrote is the state the load read.
  const std::string saved = RestOfLine(out, "m_housefire: saved phase 1");
  EXPECT_EQ(saved, RestOfLine(out, "m_housefire: loaded phase 1"));
  EXPECT_EQ(saved.rfind(", objectives 2 of 3, fire out 1, treated 1, aboard 0, patient ", 0), 0u) << saved;
  EXPECT_EQ(out.find("m_housefire: lost"), std::string::npos) << out;
  // Every click reached its unit.
  EXPECT_EQ(LinesStarting(out, "missiondriver: clicked").size(), 5u) << out;
}

TEST_F(HouseFireMissionLoseTest, TheInjuredWomanLeftUntreatedDiesAndLosesTheMission) {
  const TypedRun run = Play("m_housefire_lose.txt");
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("m_housefire: lost (M_HOUSEFIRE_FAIL_PATIENT)"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("m_housefire: patient treated"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("MissionSucceeded.RequestShow"), std::string::npos) << run.output;
}

}  // namespace
