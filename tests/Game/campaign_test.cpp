// The campaign and the awards: the campaign file with its defaults, the progress in both
// spellings with medal 0 and the further-campaign flag, the score file tied to the machine,
// the next-mission questions, and the award file with its checks and its matches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Game/controlscreens.h"
#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/missionhooks.h"
#include "Game/screens.h"
#include "app/scriptservices.h"
#include "baselib/commands/commandmanager.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"

namespace {

// Writes small campaign, progress, score and award files into the fixture's directory, lets the
// singletons ECampaign and EAwardList read them, and checks their answers and the console lines.
// Both objects live from SetUp to TearDown, so C() and A() are valid only in between. A file has
// to be put in place before the load that reads it. What a mission start shows is read back from
// the headless screen records. The two objects work together: the campaign's medals and final
// mission decide whether the award list gives the special award.
class CampaignTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the failure is asked
    // for here before anything is built on a half-made fixture.
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("base"));
    ECampaign::Create();
    EAwardList::Create();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, and before the base fixture.
    EAwardList::Destroy();
    ECampaign::Destroy();
    GameFixture::TearDown();
  }
  static ECampaign& C() { return *ECampaign::GetInstance(); }
  static EAwardList& A() { return *EAwardList::GetInstance(); }
  // Wraps the mission elements in the root element and only writes the file; the test still has to
  // call LoadCampaign.
  void Campaign(const std::string& missions) {
    Put("base/Specs/campaign.xml", "<?xml version=\"1.0\" ?>\n<campaign version=\"1\">\n" + missions + "</campaign>\n");
  }
};

TEST_F(CampaignTest, AMissionWithoutAttributesTakesTheDefaults) {
  // The first entry covers the budget of -1, which counts as no budget given and becomes 999999.
  // The second has no attributes: its index comes out as 4 and its order as 3, so the order does
  // not run on from the 7 before it.
  Campaign("<mission index=\"3\" order=\"7\" budget=\"-1\" final=\"1\" />\n<mission />\n");
  ASSERT_TRUE(C().LoadCampaign());
  ASSERT_EQ(C().GetEntryCount(), 2);
  const ECampaignMission* m = C().GetEntry(1);
  EXPECT_EQ(m->index, 4);
  EXPECT_EQ(m->order, 3);
  EXPECT_EQ(m->name.ToNarrow(), BLString("UNKNOWN"));
  EXPECT_EQ(m->map.ToNarrow(), BLString("mod:/Maps/default/default.z4m"));
  EXPECT_EQ(m->script.ToNarrow(), BLString("mod:/Scripts/Game/Mission/empty.script"));
  EXPECT_EQ(m->budget, 999999);
  EXPECT_EQ(m->transevacBudget, 10000);
  EXPECT_EQ(C().GetEntry(0)->budget, 999999);
  EXPECT_EQ(C().GetFinalMissionIndex(), 3);
  EXPECT_TRUE(console.Mentions("Campaign: 2 entries loaded"));
  EXPECT_EQ(C().FindMission(-1), nullptr);
  EXPECT_EQ(C().FindMission(4), m);
}

TEST_F(CampaignTest, AMissingOrRootlessFileIsReported) {
  EXPECT_FALSE(C().LoadCampaign());
  EXPECT_TRUE(console.Mentions("?Could not load campaign data"));
  // A declaration without a root element gets past the opening of the file and fails later, hence
  // another message than for the missing file.
  Put("base/Specs/campaign.xml", "<?xml version=\"1.0\" ?>\n");
  EXPECT_FALSE(C().LoadCampaign());
  EXPECT_TRUE(console.Mentions("?Error in campaign data"));
  EXPECT_EQ(C().GetEntryCount(), 0);
}

TEST_F(CampaignTest, ProgressRoundTripsWithMedalZeroAndTheFurtherCampaignFlag) {
  Campaign("<mission index=\"1\" order=\"0\" />\n<mission index=\"2\" order=\"1\" final=\"1\" />\n");
  ASSERT_TRUE(C().LoadCampaign());
  // SetScore and SetMedal take no mission index; they write to the current mission, so it must be
  // set first.
  C().SetCurrentMission(1);
  C().SetScore(70);
  // A worse result does not replace a better one: after 70, the 40 is dropped.
  C().SetScore(40);
  EXPECT_EQ(C().GetScore(1), 70);
  C().SetMedal(0);
  C().SetMedal(3);
  C().SetTutorialDone(true);
  C().SetFurtherCampaignStarted(true);
  C().SetUnitUpgradeLevel(BLWString(u"Firefighter"), 2);
  // Upgrade ids are compared without regard to case, and a lower level does not replace a higher
  // one, so level 2 stands after this call.
  C().SetUnitUpgradeLevel(BLWString(u"FIREFIGHTER"), 1);
  ASSERT_TRUE(C().SaveProgress());
  ASSERT_TRUE(C().LoadProgress());
  EXPECT_EQ(C().GetScore(1), 70);
  EXPECT_TRUE(C().IsUnplayed(2));
  EXPECT_TRUE(C().HasMedal(0));
  EXPECT_TRUE(C().HasMedal(3));
  EXPECT_FALSE(C().HasMedal(1));
  EXPECT_TRUE(C().IsTutorialDone());
  EXPECT_TRUE(C().IsFurtherCampaignStarted());
  EXPECT_EQ(C().GetUnitUpgradeLevel(BLWString(u"firefighter")), 2);
}

TEST_F(CampaignTest, ProgressOfEitherSpellingIsRead) {
  Campaign("<mission index=\"1\" order=\"0\" />\n");
  for (const char* spelling : {"UnitUpgrades", "unitupgrades"}) {
    // The child element is the list's name without its last letter: UnitUpgrades holds
    // UnitUpgrade, unitupgrades holds unitupgrade.
    const std::string element = std::string(spelling).substr(0, std::string(spelling).size() - 1);
    Put("base/Save/campaignprogress.xml", std::string("<progress><") + spelling + "><" + element +
                                              " id=\"Medic\" level=\"3\" /></" + spelling + "></progress>\n");
    // No LoadProgress follows, so the level found below shows that LoadCampaign reads the progress
    // file as well.
    ASSERT_TRUE(C().LoadCampaign());
    EXPECT_EQ(C().GetUnitUpgradeLevel(BLWString(u"MEDIC")), 3) << spelling;
  }
}

TEST_F(CampaignTest, TheScoreFileBelongsToItsMachine) {
  C().SetTotalScore(12345);
  ASSERT_TRUE(C().SaveScore()) << console.All();
  // Cleared so that the 12345 below can only come from the file.
  C().SetTotalScore(0);
  ASSERT_TRUE(C().LoadScore());
  EXPECT_EQ(C().GetTotalScore(), 12345);
  // A file of another machine, and one whose integrity word is wrong, leave the score.
  uint32_t words[3];
  // One changed bit in the machine word is enough to make the decoding fail, although the words
  // themselves were encoded consistently.
  ECampaign::EncodeScore(ECampaign::MachineWord() ^ 0x100u, 999, words);
  int32_t total = 0;
  EXPECT_FALSE(ECampaign::DecodeScore(ECampaign::MachineWord(), words, total));
  ECampaign::EncodeScore(ECampaign::MachineWord(), 999, words);
  words[1] ^= 1u;
  EXPECT_FALSE(ECampaign::DecodeScore(ECampaign::MachineWord(), words, total));
  std::string bytes = Get("base/Save/score.sav");
  // Three words of 32 bits make 12 bytes.
  ASSERT_EQ(bytes.size(), 12u);
  // One flipped bit in the first byte spoils the stored file; the failed load must then leave the
  // total of 12345 as it was.
  bytes[0] = static_cast<char>(bytes[0] ^ 0x40);
  Put("base/Save/score.sav", bytes);
  EXPECT_FALSE(C().LoadScore());
  EXPECT_EQ(C().GetTotalScore(), 12345);
  EXPECT_TRUE(console.Mentions("?"));
}

TEST_F(CampaignTest, TheNextMissionFollowsTheHighestPlayedOrder) {
  Campaign("<mission index=\"1\" order=\"0\" />\n<mission index=\"2\" order=\"1\" />\n"
           "<mission index=\"5\" order=\"2\" final=\"1\" />\n<mission index=\"9\" order=\"3\" tutorial=\"1\" />\n");
  ASSERT_TRUE(C().LoadCampaign());
  // With nothing played, the mission of the lowest order comes next.
  EXPECT_EQ(C().GetNextMissionIndex(), 1);
  C().SetCurrentMission(2);
  C().SetScore(10);
  // Mission 2 has order 1, so the next is order 2, which is index 5. Mission 1 is unplayed but
  // lies below the highest played order and is passed over.
  EXPECT_EQ(C().GetNextMissionIndex(), 5);
  // Orders 0, 1 and 2 count, the final mission included; the tutorial at order 3 does not.
  EXPECT_EQ(C().CountMissionsToFinal(), 3);
  EXPECT_EQ(C().GetTutorialMission(), 9);
  // A negative index and one the campaign does not have are both refused.
  EXPECT_FALSE(C().StartMission(-1, 0));
  EXPECT_FALSE(C().StartMission(77, 0));
}

TEST_F(CampaignTest, StartingAMissionShowsItsLoadingScreenAndBriefingTexts) {
  Campaign("<mission index=\"3\" order=\"0\" budget=\"2000\" />\n"
           "<mission index=\"4\" order=\"1\" specialMission=\"1\" transevac=\"1\" />\n");
  ASSERT_TRUE(C().LoadCampaign());
  screens::ResetHeadless();
  ASSERT_TRUE(C().StartMission(3, 0));
  // Held by reference, so the check after the second start sees that start's values without asking
  // again.
  const HeadlessScreens& shown = screens::Headless();
  EXPECT_TRUE(console.Mentions("Load mission"));
  EXPECT_FALSE(shown.loadingShown);  // shown for the load, closed after the start
  EXPECT_FALSE(shown.loadingContinueOffered);
  // The text names carry the mission index with two digits: 3 gives ID_03 and M03_TIPS.
  EXPECT_EQ(shown.objectivesMission, BLString("ID_03"));
  EXPECT_EQ(shown.tips, BLWString(u"M03_TIPS"));
  EXPECT_EQ(shown.campaignMapSigns, -1);
  EXPECT_EQ(C().GetCurrentMission(), 3);
  // A special transport mission shows its signs on the campaign map.
  ASSERT_TRUE(C().StartMission(4, 0));
  EXPECT_EQ(shown.campaignMapSigns, 4);
}

// A mission script whose Start counts its calls.
int gStarts = 0;
// The hooks belong to the mission made inside the script callback, out of the test's reach, so the
// count is kept in a global.
class CountingStartHooks : public MissionHooks {
 public:
  bool Start() override {
    ++gStarts;
    return true;
  }
};

// However the campaign starts a mission (its menu's pending start, the console's mission index, the
// campaign's own call), the mission's Start runs once: its units come and its objectives are set.
TEST_F(CampaignTest, EveryCampaignStartRunsTheMissionsStartOnce) {
  Campaign("<mission index=\"1\" order=\"0\" />\n");
  ASSERT_TRUE(C().LoadCampaign());
  ScriptServices scripts;
  // Stands in for the mission script: it creates the mission and leaves it to the game, so the
  // test neither keeps nor deletes it.
  scripts.runScript = [](const char16_t*, int, bool) {
    (new EMission(std::make_unique<CountingStartHooks>()))->SetOwnedByGame(true);
    return 0;
  };
  SetScriptServices(scripts);
  VI3::Game::InstallCommands();
  // An ASSERT inside these lambdas leaves only the lambda; the checks in the loop still run and
  // name the way that failed.
  const struct {
    const char* how;
    std::function<void()> start;
  } starts[] = {
      {"the pending start of the menus", [] { gGame->ScheduleMissionStart(1, false), gGame->Update(true); }},
      {"the mission command", [] { ASSERT_TRUE(CommandManager::GetInstance()->Execute("mission 1")); }},
      {"the campaign's call", [] { ASSERT_TRUE(C().StartMission(1, 0)); }},
  };
  for (const auto& start : starts) {
    // Reset for each way of starting, because the mission of the previous round is still there
    // when the next one starts.
    gStarts = 0;
    start.start();
    EXPECT_EQ(gStarts, 1) << start.how;
    ASSERT_NE(gGame->GetMission(), nullptr) << start.how;
  }
  // The services are global and would otherwise reach into later tests.
  SetScriptServices(ScriptServices());
}

// A transport mission is started through the transport menu, which puts its squad together; while
// it runs the department switches are off and their keys locked.
TEST_F(CampaignTest, ATransportMissionOpensTheTransportMenuAndLocksTheDepartments) {
  Campaign("<mission index=\"3\" order=\"0\" />\n<mission index=\"4\" order=\"1\" transevac=\"1\" />\n");
  ASSERT_TRUE(C().LoadCampaign());
  VI3::Game::InstallCommands();
  controlscreens::ResetHeadless();
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("mission 4"));
  EXPECT_TRUE(controlscreens::Headless().transportMenuShown);
  EXPECT_EQ(controlscreens::Headless().transportMenuMission, 4);
  EXPECT_EQ(gGame->GetMission(), nullptr) << "the menu starts it";
  EXPECT_FALSE(console.Mentions("Starting campaign mission 4")) << console.All();
  // The menu's start: the mission runs with the departments locked.
  screens::ResetHeadless();
  // Called directly, StartMission starts the transport mission without opening the menu; only the
  // command goes through it.
  ASSERT_TRUE(C().StartMission(4, 0));
  EXPECT_FALSE(screens::Headless().departmentSwitches);
  // The next mission clears the lock.
  controlscreens::ResetHeadless();
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("mission 3"));
  EXPECT_FALSE(controlscreens::Headless().transportMenuShown);
  // The screens record was not reset since the locked mission, so this true must have been set by
  // the start of mission 3.
  EXPECT_TRUE(screens::Headless().departmentSwitches);
  EXPECT_TRUE(console.Mentions("Starting campaign mission 3")) << console.All();
}

TEST_F(CampaignTest, TheOutroPlaysFullScreenThenTheMainMenuComes) {
  screens::ResetHeadless();
  C().PlayOutro();
  EXPECT_EQ(screens::Headless().fullscreenVideo, BLWString(u"base:/Video/outro.mpg"));
  EXPECT_TRUE(screens::Headless().mainMenuShown);
}

TEST_F(CampaignTest, UnlockAllOpensEverything) {
  Campaign("<mission index=\"1\" hasCampaign=\"1\" />\n");
  ASSERT_TRUE(C().LoadCampaign());
  EXPECT_FALSE(C().IsQuestSolved(1));
  C().UnlockAll();
  EXPECT_EQ(C().GetScore(1), 100);
  EXPECT_TRUE(C().IsQuestSolved(1));
  EXPECT_TRUE(C().HasAllMedals());
  EXPECT_TRUE(C().IsTutorialDone());
}


TEST_F(CampaignTest, AwardsAreCheckedAndMatchedInFileOrder) {
  Put("base/Specs/awards.xml",
      "<awards>\n"
      "<award id=\"fire\" text=\"T1\" image=\"i1.dds\"><condition missionindex=\"4\" minefficiency=\"75\" />"
      "<condition missionindex=\"4\" minefficiency=\"10\" /></award>\n"
      "<award id=\"Police\" text=\"T2\" image=\"i2.dds\"><condition missionindex=\"4\" minefficiency=\"50\" />"
      "<condition minefficiency=\"50\" /></award>\n"
      "<award text=\"T3\" image=\"i3.dds\" />\n"
      "<award id=\"dog\" image=\"i4.dds\" />\n"
      "<award id=\"civil protection\" text=\"T5\" image=\"i5.dds\" />\n"
      "<award id=\"SPECIAL\" text=\"TS\" image=\"s.dds\"><condition missionindex=\"8\" minefficiency=\"0\" /></award>\n"
      "</awards>\n");
  ASSERT_TRUE(A().Load());
  // Fire, Police and civil protection stay. The awards without id or text are dropped, the one
  // without conditions is reported but kept, and the special award is held apart from the count.
  EXPECT_EQ(A().GetCount(), 3);
  for (const char* line : {"?Award without id", "?Award 'dog' without text", "?Condition without missionindex in award 'Police'",
                           "?Mission #4 duplicate in award 'fire'", "?Mission #4 has 3 awards",
                           "?Award 'civil protection' without conditions"})
    EXPECT_TRUE(console.Mentions(line)) << line << "\n" << console.All();
  EXPECT_EQ(A().FindAward(4, 0.75f)->id, BLString("fire"));
  // Efficiency is a fraction, minefficiency a percentage, and reaching the limit is enough. At 0.5
  // the first condition of fire (75) fails, but its second (10) holds, and fire stands before
  // Police in the file.
  EXPECT_EQ(A().FindAward(4, 0.5f)->id, BLString("fire"));
  EXPECT_EQ(A().FindAward(4, 0.05f), nullptr);
  // The special award's conditions are never matched.
  EXPECT_EQ(A().FindAward(8, 1.0f), nullptr);
  EXPECT_EQ(A().FindAwardByCategory(6), A().GetSpecialAward());
  EXPECT_EQ(A().FindAwardById(BLString("special")), A().GetSpecialAward());
  EXPECT_EQ(A().FindAwardById(BLString("POLICE"))->category, 2);
  EXPECT_EQ(A().FindAwardByCategory(5)->id, BLString("civil protection"));
  // Counts conditions rather than awards: two of fire and one of Police.
  EXPECT_EQ(A().CountAwardsForMission(4), 3);
  // The map's own award names a position of the list.
  EXPECT_EQ(A().FindAward(6, 0.6f, 1, 60.0f)->id, BLString("Police"));
  EXPECT_EQ(A().FindAward(6, 0.59f, 1, 60.0f), nullptr);
}

TEST_F(CampaignTest, TheFinalMissionWithAllMedalsEarnsTheSpecialAward) {
  Campaign("<mission index=\"2\" final=\"1\" />\n");
  ASSERT_TRUE(C().LoadCampaign());
  Put("base/Specs/awards.xml",
      "<awards><award id=\"special\" text=\"TS\" image=\"s.dds\" />"
      "<award id=\"fire\" text=\"T\" image=\"i.dds\"><condition missionindex=\"2\" minefficiency=\"0\" /></award></awards>");
  ASSERT_TRUE(A().Load());
  EXPECT_EQ(A().FindAward(2, 0.9f)->id, BLString("fire"));
  // Medals 1 to 5 suffice; medal 0 is not set here and is not asked for.
  for (int type = 1; type <= 5; ++type) C().SetMedal(type);
  EXPECT_EQ(A().FindAward(2, 0.9f), A().GetSpecialAward());
}

TEST_F(CampaignTest, TheBundledFilesLoadWithoutComplaint) {
  // copy_file does not create missing directories.
  std::filesystem::create_directories(dir.File("base/Specs"));
  for (const char* file : {"campaign.xml", "awards.xml"})
    std::filesystem::copy_file(SourcePath(std::string("data/base/Specs/") + file), dir.File(std::string("base/Specs/") + file));
  // Drops what the setup printed, so that a question mark found below comes from the two loads.
  console.printed.clear();
  EXPECT_TRUE(C().LoadCampaign());
  EXPECT_TRUE(A().Load());
  EXPECT_NE(A().GetSpecialAward(), nullptr);
  EXPECT_FALSE(console.Mentions("?")) << console.All();
}

}  // namespace
