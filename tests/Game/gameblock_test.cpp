// The game's parts of the save stream: the clock record and the game block, their round trip,
// the older stream versions, the mission script a block may name and damaged blocks.
#include <gtest/gtest.h>

#include <string>

#include "Game/cameracontrol.h"
#include "Game/controlscreens.h"
#include "Game/ecampaign.h"
#include "Game/game.h"
#include "Game/orderscreens.h"
#include "Game/screens.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"

namespace {

using Game = VI3::Game;

class GameBlockTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    ResetCameraControl();
  }
  void TearDown() override {
    ResetCameraControl();
    GameFixture::TearDown();
  }

  // The block (and the clock record first when asked) as a file's bytes.
  std::string Write(bool clock, int version = 280) {
    {
      Archive out;
      EXPECT_TRUE(out.OpenWrite("save:block.sav", nullptr, 0, BLFM_WRITE));
      out.SetVersion(version);
      if (clock) {
        EXPECT_TRUE(gGame->WriteClock(out));
      }
      EXPECT_TRUE(gGame->SerializeTo(out));
    }
    return Get("save/block.sav");
  }

  // Reads the bytes as a stream of the version: the clock record first from 272 on.
  bool Read(const std::string& bytes, int version) {
    Put("save/load.sav", bytes);
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    if (!in.OpenRead("save:load.sav", &header, &size, BLFM_READ, false)) return false;
    delete[] header;
    in.SetVersion(version);
    return gGame->ReadClock(in) && gGame->SerializeFrom(in);
  }

  // A session with values of its own in the saved fields.
  void Fill() {
    gGame->SetMission(Mission());
    for (int i = 0; i < 7; ++i) gGame->GetClock().Step(0.05f, 0.0f);
    gGame->SetStepCounter(7);
    gGame->SetOrderTargetMode(true);
    GetCameraControl().zMovement = false;
    gGame->EnableUpdateMissionOnPause(true);
    gGame->SetNavigatorCounter("Burning Houses");
    gGame->AddSendToTarget(12);
    gGame->AddSendToTarget(40);
  }
};

TEST_F(GameBlockTest, ABlockReadBackWritesTheSameBytes) {
  Fill();
  const std::string first = Write(true);
  NewGame();
  ResetCameraControl();
  ASSERT_TRUE(Read(first, 280)) << console.All();
  EXPECT_EQ(gGame->GetClock().GetStepCount(), 7u);
  EXPECT_EQ(gGame->GetStepCounter(), 7);
  EXPECT_TRUE(gGame->IsOrderTargetMode());
  EXPECT_FALSE(GetCameraControl().zMovement);
  EXPECT_TRUE(gGame->IsUpdateMissionOnPause());
  EXPECT_EQ(BLString(gGame->GetNavigatorCounter()), BLString("Burning Houses"));
  ASSERT_EQ(gGame->GetSendToTargets().size(), 2u);
  EXPECT_EQ(gGame->GetSendToTargets()[1], 40);
  // The saved step time is never used: a loaded game starts with one step period.
  EXPECT_FLOAT_EQ(gGame->GetStepAccumulator(), 0.05f);
  EXPECT_EQ(Write(true), first);
}

// A save made while the menu paused the game (or in a cut scene, which is not saved) holds the
// input lock; the loaded game takes the player's input.
TEST_F(GameBlockTest, ALoadedGameIsNotLockedByThePauseOrCutSceneItWasSavedIn) {
  Fill();
  gGame->Pause(false);
  ASSERT_TRUE(gGame->IsInputLocked());
  const std::string paused = Write(true);
  gGame->Resume();
  gGame->SetInputLock(true);
  const std::string locked = Write(true);
  for (const std::string& bytes : {paused, locked}) {
    NewGame();
    ASSERT_TRUE(Read(bytes, 280)) << console.All();
    EXPECT_FALSE(gGame->IsInputLocked());
    EXPECT_FALSE(gGame->IsPaused());
  }
}

// The objectives window's briefing and the tips after a load: the campaign mission's ids, and for a
// mission started outside the campaign the blank texts of its start, never "ID_-1".
TEST_F(GameBlockTest, ALoadShowsTheCampaignMissionsBriefingAndNoneOutsideTheCampaign) {
  ECampaign::Create();
  const struct {
    int mission;
    const char* briefing;
    const char16_t* tips;
  } cases[] = {{3, "ID_03", u"M03_TIPS"}, {12, "ID_12", u"M12_TIPS"}, {-1, "", u" "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mission);
    NewGame();
    Fill();
    ECampaign::GetInstance()->SetCurrentMission(c.mission);
    const std::string bytes = Write(true);
    NewGame();
    screens::ResetHeadless();
    ASSERT_TRUE(Read(bytes, 280)) << console.All();
    EXPECT_EQ(screens::Headless().objectivesMission, BLString(c.briefing));
    EXPECT_EQ(screens::Headless().tips, BLWString(c.tips));
    EXPECT_EQ(ECampaign::GetInstance()->GetCurrentMission(), c.mission);
  }
  ECampaign::Destroy();
}

TEST_F(GameBlockTest, ALoadedTransportMissionKeepsItsDepartmentsLocked) {
  ECampaign::Create();
  Put("base/Specs/campaign.xml",
      "<?xml version=\"1.0\" ?>\n<campaign version=\"1\">\n"
      "<mission index=\"3\" order=\"0\" />\n<mission index=\"4\" order=\"1\" transevac=\"1\" />\n</campaign>\n");
  ASSERT_TRUE(ECampaign::GetInstance()->LoadCampaign());
  for (const int index : {4, 3}) {
    SCOPED_TRACE(index);
    NewGame();
    Fill();
    Mission()->SetIndex(index);
    const std::string bytes = Write(true);
    NewGame();
    gGame->SetMission(Mission());
    screens::ResetHeadless();
    ASSERT_TRUE(Read(bytes, 280)) << console.All();
    EXPECT_EQ(screens::Headless().departmentSwitches, index != 4);
  }
  ECampaign::Destroy();
}

// Stream 271 holds the clock inside the block after the fade; 264 has no paused-update flag.
TEST_F(GameBlockTest, TheInGameMapTakesTheScenesCampaignMapStateAfterALoad) {
  Fill();
  const std::string bytes = Write(true);
  gScene->mWaypointBase[0] = 10.0f;
  gScene->mWaypointBase[1] = 20.0f;
  gScene->mWaypointTarget[0] = 300.0f;
  gScene->mWaypointTarget[1] = 400.0f;
  gScene->mMapWaypoints[0] = {{1.0f, 2.0f}, {3.0f, 4.0f}};
  gScene->mMapWaypoints[2] = {{5.0f, 6.0f}};
  gScene->mWaypointMission = "ID_MISSION_03";
  // Without the in-game page nothing is restored.
  orderscreens::ResetHeadless();
  NewGame();
  ASSERT_TRUE(Read(bytes, 280)) << console.All();
  EXPECT_EQ(orderscreens::Headless().restoredMaps, 0);

  orderscreens::ResetHeadless();
  orderscreens::Headless().inGamePage = true;
  NewGame();
  const int resets = orderscreens::Headless().mapResets;
  ASSERT_TRUE(Read(bytes, 280)) << console.All();
  const OrderHeadless& screens = orderscreens::Headless();
  // The map before the load is emptied first, so that no vehicle travels on it twice.
  EXPECT_EQ(screens.mapResets, resets + 1);
  ASSERT_EQ(screens.restoredMaps, 1);
  EXPECT_EQ(screens.map.base[1], 20.0f);
  EXPECT_EQ(screens.map.target[0], 300.0f);
  ASSERT_EQ(screens.map.routes[0].size(), 2u);
  EXPECT_EQ(screens.map.routes[0][1].second, 4.0f);
  EXPECT_TRUE(screens.map.routes[1].empty());
  ASSERT_EQ(screens.map.routes[2].size(), 1u);
  EXPECT_EQ(BLString(screens.map.title), BLString("ID_MISSION_03"));
  orderscreens::ResetHeadless();
}

TEST_F(GameBlockTest, OlderStreamsHoldTheClockAndTheFlagWhereTheyWere) {
  Fill();
  const std::string clockOnly = [&] {
    {
      Archive out;
      EXPECT_TRUE(out.OpenWrite("save:clock.sav", nullptr, 0, BLFM_WRITE));
      EXPECT_TRUE(gGame->WriteClock(out));
    }
    return Get("save/clock.sav");
  }();
  const std::string file = Write(false);
  // Each file starts with the archive's five bytes (the tag switch and an empty header).
  const std::string prefix = file.substr(0, 5), clock = clockOnly.substr(5), block = file.substr(5);
  // The navigator counter closes the block: its length, then its bytes.
  const size_t counter = 4 + std::string("Burning Houses").size();
  const size_t flag = block.size() - counter - 1;
  const struct {
    int version;
    std::string bytes;
    bool pausedUpdate;
  } rows[] = {
      {272, prefix + clock + block, true},
      {271, prefix + block.substr(0, 8) + clock + block.substr(8), true},
      {265, prefix + block.substr(0, 8) + clock + block.substr(8), true},
      {264, prefix + block.substr(0, 8) + clock + block.substr(8, flag - 8) + block.substr(flag + 1), false},
  };
  for (const auto& r : rows) {
    NewGame();
    ASSERT_TRUE(Read(r.bytes, r.version)) << r.version << "\n" << console.All();
    EXPECT_EQ(gGame->GetClock().GetStepCount(), 7u) << r.version;
    EXPECT_EQ(gGame->IsUpdateMissionOnPause(), r.pausedUpdate) << r.version;
    EXPECT_EQ(BLString(gGame->GetNavigatorCounter()), BLString("Burning Houses")) << r.version;
  }
}

// A session runs its burning fires in shares, one a step: a loaded game goes on with the saved
// share, not with the loading session's.
TEST_F(GameBlockTest, TheFiresSharePhaseComesBackFromItsVersionOn) {
  Fill();
  for (int i = 0; i < 3; ++i) gGame->UpdateFireRoundRobin();
  const int phase = gGame->GetFirePhase();
  ASSERT_NE(phase, 0);
  const int version = Game::kFirePhaseVersion;
  const std::string block = Write(true, version);
  const std::string earlier = Write(true, version - 1);
  ASSERT_EQ(block.size(), earlier.size() + 4) << "the phase closes the block";
  NewGame();
  ASSERT_EQ(gGame->GetFirePhase(), 0);
  ASSERT_TRUE(Read(block, version)) << console.All();
  EXPECT_EQ(gGame->GetFirePhase(), phase);
  EXPECT_EQ(Write(true, version), block);
  // An earlier stream has no phase: the session keeps its own.
  NewGame();
  ASSERT_TRUE(Read(earlier, version - 1)) << console.All();
  EXPECT_EQ(gGame->GetFirePhase(), 0);
  // A phase outside the fire table is refused with a line.
  for (const int32_t bad : {-1, Game::kMaxFireSlots}) {
    std::string damaged = block;
    for (int b = 0; b < 4; ++b) damaged[damaged.size() - 4 + b] = static_cast<char>((uint32_t(bad) >> (8 * b)) & 0xff);
    NewGame();
    console.printed.clear();
    EXPECT_FALSE(Read(damaged, version)) << bad;
    EXPECT_TRUE(console.Mentions("fire phase")) << bad << "\n" << console.All();
  }
}

TEST_F(GameBlockTest, ABlockNamingAScriptOutsideTheMissionFolderIsRefused) {
  const struct {
    const char* name;
    bool loadable;
  } rows[] = {{"", true},
              {"mod:/scripts/game/mission/m_missing.script", false},
              {"mod:/scripts/game/mission/../command/x.script", false},
              {"mod:/scripts/system/startup.script", false},
              {"/etc/passwd", false},
              {"mod:/scripts/game/mission/sub/../../x.script", false}};
  for (const auto& r : rows) EXPECT_EQ(Game::IsLoadableMissionName(BLString(r.name)), r.loadable) << r.name;
  Put("base/scripts/game/mission/m_here.script", "// a mission\n");
  EXPECT_TRUE(Game::IsLoadableMissionName(BLString("mod:/scripts/game/mission/m_here.script")));
}

TEST_F(GameBlockTest, ADamagedBlockFailsWithALineAndKeepsTheMission) {
  Fill();
  const std::string block = Write(true);
  EMission* running = Mission();
  const size_t cuts[] = {3, 20, 40, block.size() / 2, block.size() - 1};
  for (size_t cut : cuts) {
    console.printed.clear();
    EXPECT_FALSE(Read(block.substr(0, cut), 280)) << cut;
    EXPECT_TRUE(console.Mentions("?")) << cut << "\n" << console.All();
  }
  // A cut in the fields before the mission's name leaves the session alone.
  gGame->ResetSession();
  gGame->SetMission(running);
  EXPECT_FALSE(Read(block.substr(0, 20), 280));
  EXPECT_EQ(gGame->GetMission(), running);
  gGame->SetMission(nullptr);
}

// The windows' blocks as the interface writes them: window n writes n + 100 and n zero bytes'
// worth of padding flags; the reader checks that each gets its own block back.
int gWindowBlocksRead[6];
bool WriteTestWindowBlock(int window, Archive& archive) {
  archive.Write(window + 100);
  for (int i = 0; i < window; ++i) archive.Write(true);
  return true;
}
bool ReadTestWindowBlock(int window, Archive& archive) {
  int value = 0;
  if (archive.Read(value) <= 0 || value != window + 100) return false;
  for (int i = 0; i < window; ++i) {
    bool flag = false;
    if (archive.Read(flag) <= 0 || !flag) return false;
  }
  ++gWindowBlocksRead[window];
  return true;
}

TEST_F(GameBlockTest, EachWindowReadsItsOwnBlockAndAMissingInterfaceSkipsThem) {
  ControlScreenServices services;
  services.writeWindowBlock = WriteTestWindowBlock;
  services.readWindowBlock = ReadTestWindowBlock;
  SetControlScreenServices(services);
  Fill();
  gGame->EnableMultiSelection(false);
  const std::string withWindows = Write(true);
  for (int& n : gWindowBlocksRead) n = 0;
  NewGame();
  ASSERT_TRUE(Read(withWindows, 280)) << console.All();
  for (int window = 0; window < 6; ++window) EXPECT_EQ(gWindowBlocksRead[window], 1) << window;
  EXPECT_FALSE(gGame->IsMultiSelectionEnabled());

  // Read without an interface: the blocks are skipped and the fields after them still read.
  SetControlScreenServices(ControlScreenServices());
  NewGame();
  ASSERT_TRUE(Read(withWindows, 280)) << console.All();
  EXPECT_FALSE(gGame->IsMultiSelectionEnabled());
  EXPECT_EQ(gGame->GetStepCounter(), 7);

  // A window that refuses its block fails the read with a line naming it.
  services.readWindowBlock = [](int window, Archive&) { return window != 2; };
  SetControlScreenServices(services);
  NewGame();
  console.printed.clear();
  EXPECT_FALSE(Read(withWindows, 280));
  EXPECT_TRUE(console.Mentions("window block 2 is damaged")) << console.All();
  SetControlScreenServices(ControlScreenServices());
}

}  // namespace
