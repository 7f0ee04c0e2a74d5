// The campaign's third mission, the traffic accident, on the bundled data: listed after the house
// fire with its award, its commands on the units that use them, and played headless as a player
// plays it (the lines of tests/Game/lines; the crew's work and the tow ordered by the mission
// driver's clicks): won with a save and a load in the middle, and lost when nobody frees the
// trapped driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "tests/Game/gamefixture.h"
#include "tests/Game/missionprogramrun.h"
#include "tests/support/files.h"
#include "tests/support/kv4program.h"

namespace {

// Gives each test its own campaign and award list, read from copies of the two bundled spec files
// placed in the fixture's directory.
class AccidentCampaignTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("base/Specs"));
    for (const char* file : {"campaign.xml", "awards.xml"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/Specs/") + file),
                                 dir.File(std::string("base/Specs/") + file));
    ECampaign::Create();
    EAwardList::Create();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, the base fixture last.
    EAwardList::Destroy();
    ECampaign::Destroy();
    GameFixture::TearDown();
  }
  static ECampaign& C() { return *ECampaign::GetInstance(); }
  static EAwardList& A() { return *EAwardList::GetInstance(); }
};

TEST_F(AccidentCampaignTest, TheCampaignListsThreeMissionsAndTheAccidentOpensOnceTheHouseFireIsPlayed) {
  ASSERT_TRUE(C().LoadCampaign());
  const char* const names[] = {"ID_CAMPAIGN_YARD", "ID_CAMPAIGN_HOUSEFIRE", "ID_CAMPAIGN_ACCIDENT"};
  for (int order = 0; order < 3; ++order) {
    const ECampaignMission* mission = C().FindMissionByOrder(order);
    ASSERT_NE(mission, nullptr) << order;
    EXPECT_EQ(std::string(mission->narrowName.Text()), names[order]);
  }
  // Orders count from 0, so 3 lies past the end, while FindMission below takes the mission's own
  // index, for which 3 is the accident.
  EXPECT_EQ(C().FindMissionByOrder(3), nullptr);
  const ECampaignMission* accident = C().FindMission(3);
  ASSERT_NE(accident, nullptr);
  EXPECT_EQ(std::string(accident->script.ToNarrow().Text()), "mod:/Scripts/Game/Mission/m_accident.script");
  EXPECT_EQ(std::string(accident->map.ToNarrow().Text()), "mod:/Maps/m_accident.z4m");
  EXPECT_TRUE(std::filesystem::exists(SourcePath("data/base/Scripts/Game/Mission/m_accident.script")));
  EXPECT_TRUE(std::filesystem::exists(SourcePath("data/base/Maps/m_accident.z4m")));
  // Not before the house fire has a score.
  C().SetCurrentMission(1);
  // A score for mission 1 alone moves the next mission to 2; the accident comes up as 3 only after
  // mission 2 has its score too.
  C().SetScore(40);
  EXPECT_EQ(C().GetNextMissionIndex(), 2);
  C().SetCurrentMission(2);
  C().SetScore(55);
  EXPECT_EQ(C().GetNextMissionIndex(), 3);
}

TEST_F(AccidentCampaignTest, TheTechnicalRescueAwardNeedsSixtyFivePercent) {
  // Emptied first, so that the check for a question mark below sees only what loading the awards
  // prints.
  console.printed.clear();
  ASSERT_TRUE(A().Load());
  EXPECT_FALSE(console.Mentions("?")) << console.All();
  EXPECT_EQ(A().CountAwardsForMission(3), 1);
  const EAward* award = A().FindAward(3, 0.65f);
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->id, BLString("technical"));
  // Together with the find at 0.65 this pins the threshold from both sides: 0.64 earns nothing.
  EXPECT_EQ(A().FindAward(3, 0.64f), nullptr);
  EXPECT_NE(A().FindAward(2, 0.9f), award);
}

// The prototypes that cut free and tow list those commands; the others do not.
TEST(AccidentCommands, TheShearsAndTheTowAreListedOnTheUnitsThatUseThem) {
  // The command is searched for with its quotes, so a longer name that merely contains it does not
  // count as listed.
  struct Case {
    const char* prototype;
    const char* command;
    bool listed;
  };
  const Case cases[] = {
      {"Persons/Fire Department/firefighter.z4p", "\"CutFree\"", true},
      {"Persons/THW/engineer.z4p", "\"CutFree\"", true},
      {"Persons/Ambulance/doctor.z4p", "\"CutFree\"", false},
      {"Vehicles/Fire Department/asf.z4p", "\"Tow\"", true},
      {"Vehicles/Fire Department/fireengine.z4p", "\"Tow\"", false},
  };
  for (const Case& c : cases) {
    const std::string text = ReadFile(SourcePath(std::string("data/base/Prototypes/") + c.prototype));
    // An empty text would let the cases that expect no command pass without having looked at
    // anything.
    ASSERT_FALSE(text.empty()) << c.prototype;
    EXPECT_EQ(text.find(c.command) != std::string::npos, c.listed) << c.prototype << " " << c.command;
  }
  for (const char* script : {"CutFree", "Tow"})
    EXPECT_TRUE(std::filesystem::exists(
        SourcePath(std::string("data/base/Scripts/Game/Command/") + script + ".script")))
        << script;
}

// Empty fixtures: each gives its test a suite name of its own, by which it can be run alone.
class AccidentMissionWinTest : public MissionProgramRun {};
class AccidentMissionLoseTest : public MissionProgramRun {};

// Checks the script of the win path without playing it: a line whose verb is not on the list below
// fails, so a step that a player could not take cannot slip into the file unnoticed.
TEST(AccidentMissionLines, TheWinPathTakesOnlyAPlayersSteps) {
  const std::vector<TypedStep> steps = MissionLines("m_accident_win.txt");
  ASSERT_FALSE(steps.empty());
  int clicks = 0;
  for (const TypedStep& step : steps) {
    const std::string verb = step.line.substr(0, step.line.find(' '));
    // A verb counts when it ends in "token" and has something before it; the bare word does not.
    const bool token = verb.size() > 5 && verb.compare(verb.size() - 5, 5, "token") == 0;
    const bool click = verb == "click" || verb == "clickon";
    clicks += click ? 1 : 0;
    EXPECT_TRUE(token || click || verb == "mission" || verb == "serto" || verb == "serfrom" || verb == "set" ||
                verb == "echo" || verb == "quit")
        << step.line;
  }
  // A lower bound only; the played run below expects exactly nine click reports.
  EXPECT_GE(clicks, 8);
}

TEST_F(AccidentMissionWinTest, TheDriverCutFreeTreatedAndTakenAwayAndTheWreckTowedWinsAcrossASaveInTheMiddle) {
  const TypedRun run = PlayByHand("m_accident_win.txt");
  // A failedStep of -1 means that no step failed. This stops the test at once, as the output of a
  // broken run would only add follow-on failures.
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  ExpectNoErrorLine();
  const std::string& out = run.output;
  EXPECT_NE(out.find("Starting campaign mission 3 (ID_CAMPAIGN_ACCIDENT)"), std::string::npos) << out;
  EXPECT_NE(out.find(" destroyed 1 enclosed 1, driver "), std::string::npos) << out;
  // Each search starts where the previous milestone was found, so the milestones must appear in
  // this order and not merely somewhere in the output. The save and load fall between the
  // treatment and the stretcher.
  size_t at = 0;
  for (const char* milestone :
       {"m_accident: opening done", "m_accident: engine at the crash", "m_accident: firefighter out",
        "m_accident: driver cut free", "m_accident: ambulance crew out", "m_accident: driver treated",
        "m_accident: saved", "m_accident: loaded", "m_accident: driver on the stretcher",
        "m_accident: driver in the ambulance", "m_accident: ambulance gone to hospital", "m_accident: wreck loaded",
        "m_accident: wreck on the tow truck", "m_accident: wreck towed away", "m_accident: road clear",
        "MissionSucceeded.RequestShow"}) {
    const size_t next = out.find(milestone, at);
    // Has to be fatal: the position found is the start of the next search.
    ASSERT_NE(next, std::string::npos) << milestone << "\n" << out;
    at = next;
  }
  const std::string saved = RestOfLine(out, "m_accident: saved phase 1");
  // Whatever the save line reports after its phase must come back word for word in the load line,
  // including the driver's part, which the next check leaves open.
  EXPECT_EQ(saved, RestOfLine(out, "m_accident: loaded phase 1"));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // figures fit the milestones: freed and treated are done by then, while boarding and loading the
  // wreck are still to come.
  EXPECT_EQ(saved.rfind(", objectives 2 of 4, freed 1, treated 1, aboard 0, loaded up 0, trapped 0, driver ", 0), 0u)
      << saved;
  EXPECT_EQ(out.find("m_accident: lost"), std::string::npos) << out;
  EXPECT_EQ(LinesStarting(out, "missiondriver: clicked").size(), 9u) << out;
}

// The counterpart of the win: the loss must be reported with the driver's death as its reason, and
// neither the rescue nor the success screen may show up anywhere in the output.
TEST_F(AccidentMissionLoseTest, TheTrappedDriverLeftInTheWreckDiesAndLosesTheMission) {
  const TypedRun run = Play("m_accident_lose.txt");
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("m_accident: lost (M_ACCIDENT_FAIL_DRIVER)"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("m_accident: driver cut free"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("MissionSucceeded.RequestShow"), std::string::npos) << run.output;
}

}  // namespace
