// A campaign mission's start hands the scene's briefing points (the base, the mission and its label,
// the routes, which the mission's map brings) to the in-game briefing map, as a load and free
// play's start do. The test's world takes no bundled map: the mission script's run puts the points
// into the scene in the map's place (the entries name no map file).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/orderscreens.h"
#include "app/scriptservices.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "world/escene.h"

namespace {

// Whether the next mission's scene has briefing points.
bool gWithPoints = false;

int RunMissionScript(const char16_t*, int, bool) {
  (new EMission())->SetOwnedByGame(true);
  gScene->ClearMapTables();
  if (!gWithPoints) return 0;
  gScene->mWaypointBase[0] = 219.0f;
  gScene->mWaypointBase[1] = 70.0f;
  gScene->mWaypointTarget[0] = 330.0f;
  gScene->mWaypointTarget[1] = 200.0f;
  gScene->mMapWaypoints[1] = {{250.0f, 120.0f}, {300.0f, 180.0f}};
  gScene->mWaypointMission = "M_HOUSEFIRE_ON_SCENE";
  return 0;
}

class CampaignMissionStartTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("base/Specs"));
    Put("base/Specs/campaign.xml",
        "<?xml version=\"1.0\" ?>\n<campaign version=\"1\">\n"
        "<mission index=\"2\" order=\"0\" />\n<mission index=\"3\" order=\"1\" />\n</campaign>\n");
    ECampaign::Create();
    orderscreens::ResetHeadless();
    ScriptServices scripts;
    scripts.runScript = RunMissionScript;
    SetScriptServices(scripts);
  }
  void TearDown() override {
    SetScriptServices(ScriptServices());
    orderscreens::ResetHeadless();
    ECampaign::Destroy();
    GameFixture::TearDown();
  }
  static ECampaign& C() { return *ECampaign::GetInstance(); }
};

TEST_F(CampaignMissionStartTest, TheStartHandsTheScenesBriefingPointsToTheBriefingMap) {
  ASSERT_TRUE(C().LoadCampaign());
  orderscreens::Headless().inGamePage = true;
  gWithPoints = true;
  ASSERT_TRUE(C().StartMission(2, 0)) << console.All();
  const OrderHeadless& shown = orderscreens::Headless();
  ASSERT_EQ(shown.restoredMaps, 1) << console.All();
  EXPECT_EQ(shown.map.base[0], 219.0f);
  EXPECT_EQ(shown.map.base[1], 70.0f);
  EXPECT_EQ(shown.map.target[0], 330.0f);
  EXPECT_EQ(shown.map.target[1], 200.0f);
  ASSERT_EQ(shown.map.routes[1].size(), 2u);
  EXPECT_EQ(shown.map.routes[1][1].first, 300.0f);
  EXPECT_TRUE(shown.map.routes[0].empty());
  EXPECT_EQ(BLString(shown.map.title), BLString("M_HOUSEFIRE_ON_SCENE"));
  // The map is emptied first: nothing of the mission before stays on it.
  const int resets = shown.mapResets;
  EXPECT_GE(resets, 1);
  // The next mission's scene without points leaves none.
  gWithPoints = false;
  ASSERT_TRUE(C().StartMission(3, 0));
  EXPECT_EQ(shown.restoredMaps, 2);
  EXPECT_GT(shown.mapResets, resets);
  EXPECT_EQ(shown.map.target[0], 0.0f);
  EXPECT_TRUE(shown.map.routes[1].empty());
  EXPECT_EQ(BLString(shown.map.title), BLString(""));
}

TEST_F(CampaignMissionStartTest, WithoutTheInGamePageNothingIsHandedOn) {
  ASSERT_TRUE(C().LoadCampaign());
  gWithPoints = true;
  ASSERT_TRUE(C().StartMission(2, 0));
  EXPECT_EQ(orderscreens::Headless().restoredMaps, 0);
}

}  // namespace
