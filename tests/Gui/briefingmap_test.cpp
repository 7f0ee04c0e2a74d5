// The briefing map: routes from the symbols and waypoints, vehicles moving along them, the boxes
// of the five nearest inside the map without overlap, the icon ring and the times shown; in
// campaign free play the unlocked missions as points and the start of the next one.
#include "Gui/cvi3briefingmap.h"

#include <gtest/gtest.h>

#include "Game/ecampaign.h"
#include "Game/orderscreens.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/ingameservices.h"
#include "tests/Gui/ingamefixture.h"
#include "baselib/xml/xmldocument.h"
#include "tests/support/narrow.h"
#include "engine/render/visscreenmask.h"
#include "engine/render/vistextureobject.h"
#include "gfx/vbitmap.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uirgba.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// Gives its tests a shown map with ready routes: base at (100, 300), mission at (700, 300), so
// route 0 is a straight line of 600 units. Expected positions below follow from these numbers, and
// changing them means recalculating the tests.
class BriefingMapTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
    // here before the map is touched.
    if (HasFatalFailure()) return;
    map = ingame::BriefingMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetMapBox(), nullptr);
    // The icon ring belongs to the class, not to one map. Without this the tests expecting
    // GetIcon(0) would depend on how many icons earlier tests had used.
    CVi3BriefingMap::ResetIconRings();
    map->Reset();
    map->ShowElements();
    // Symbols 24 wide: their centres are the given points.
    map->SetBasePosition(100.0f, 300.0f);
    map->SetMissionPosition(700.0f, 300.0f);
    // The setters only store the positions. The routes are built and measured here, and vehicles
    // added before this are refused.
    map->Update();
    ASSERT_TRUE(map->AreRoutesReady());
  }
  // Borrowed from the in-game services; the fixture never deletes it.
  CVi3BriefingMap* map = nullptr;
};

TEST_F(BriefingMapTest, RoutesRunThroughTheirWaypointsAndAreMeasuredFromTheMission) {
  EXPECT_FLOAT_EQ(map->GetRouteLength(0), 600.0f);
  // The waypoints are given from the base towards the mission: up 200 from the base, 600 across,
  // down 200 to the mission, 1000 in all.
  map->SetRoute(1, {{100.0f, 100.0f}, {700.0f, 100.0f}});
  EXPECT_FALSE(map->AreRoutesReady());
  // An unmeasured route answers 1, not 0, so a caller can't tell from the length that it isn't
  // ready; AreRoutesReady tells that.
  EXPECT_FLOAT_EQ(map->GetRouteLength(1), 1.0f);  // not ready
  map->Update();
  EXPECT_FLOAT_EQ(map->GetRouteLength(1), 200.0f + 600.0f + 200.0f);
  const CVi3BriefingMap::Route& water = map->GetRoute(1);
  ASSERT_EQ(water.segments.size(), 3u);
  // Segments are stored from base to mission but their distances count from the mission. The last
  // one therefore spans 0 to 200, and the first one ends at 1000.
  EXPECT_FLOAT_EQ(water.segments[2].from, 0.0f);
  EXPECT_FLOAT_EQ(water.segments[2].to, 200.0f);
  EXPECT_FLOAT_EQ(water.segments[0].to, 1000.0f);
  struct Case {
    // Distance 500 uses up the 200 units of the last segment, then goes 300 back along y = 100,
    // from x = 700 to 400. 200 falls exactly on a waypoint and 1000 on the base.
    float distance, x, y;
  } const cases[] = {{0, 700, 300}, {100, 700, 200}, {200, 700, 100}, {500, 400, 100}, {1000, 100, 300}};
  for (const Case& c : cases) {
    const auto p = map->PointAt(1, c.distance);
    EXPECT_NEAR(p.first, c.x, 0.01f) << c.distance;
    EXPECT_NEAR(p.second, c.y, 0.01f) << c.distance;
  }
}

TEST_F(BriefingMapTest, AVehicleTravelsItsRouteAndLeavesWhenItsTimeIsUp) {
  map->AddOrderedVehicle(0, 8, 3, 60.0f);
  ASSERT_EQ(map->GetVehicles().size(), 1u);
  // The pointer is kept because the vehicle's entry disappears on arrival, while the icon belongs
  // to the map's ring and is only put to sleep.
  UIStaticBitmap* icon = map->GetVehicles()[0].icon;
  ASSERT_EQ(icon, map->GetIcon(0));
  EXPECT_FALSE(icon->IsSleeping());
  map->Update();
  EXPECT_NEAR(icon->GetX() + icon->GetWidth() / 2, 100.0f, 0.01f);
  // Half of the 60 seconds leaves half of the 600 units, so the centre is at x = 400. The icon is
  // moved by the next Update.
  map->AddElapsedTime(30.0f);
  map->Update();
  EXPECT_NEAR(icon->GetX() + icon->GetWidth() / 2, 400.0f, 0.01f);
  EXPECT_NEAR(icon->GetY() + icon->GetHeight() / 2, 300.0f, 0.01f);
  // This makes 60.5 seconds in all, clearly past the 60, so the result doesn't hang on an exact
  // float comparison.
  map->AddElapsedTime(30.5f);
  map->Update();
  EXPECT_TRUE(map->GetVehicles().empty());
  EXPECT_TRUE(icon->IsSleeping());
  EXPECT_EQ(map->GetBoxesInUse(), 0);
}

TEST_F(BriefingMapTest, TheGamesStepTimeReachesTheMapThroughTheOrderScreens) {
  OrderScreenServices services;
  FillIngameOrderScreenServices(services);
  // The orderscreens functions reach the map through this installed table, so it must be set
  // before they are called.
  SetOrderScreenServices(services);
  map->AddOrderedVehicle(0, 8, 3, 60.0f);
  map->Update();
  UIStaticBitmap* icon = map->GetVehicles()[0].icon;
  // 600 steps of 0.05 s add up to 30 s, half the trip. The many float additions gather rounding
  // error, hence the wider tolerance of 0.1 below.
  for (int i = 0; i < 600; ++i) orderscreens::AddMapElapsedTime(0.05f);
  map->Update();
  EXPECT_NEAR(icon->GetX() + icon->GetWidth() / 2, 400.0f, 0.1f);
  // A mission unloaded or a scene read: no vehicle stays on the map.
  orderscreens::ResetInGameMap();
  EXPECT_TRUE(map->GetVehicles().empty());
  EXPECT_TRUE(icon->IsSleeping());
  // The table is global, so an empty one is put back for the tests that follow.
  SetOrderScreenServices(OrderScreenServices());
}

TEST_F(BriefingMapTest, AVehicleWithoutTravelTimeStandsAtTheMission) {
  // Neither value allows a share of the route to be worked out by dividing by the travel time; the
  // vehicle has to stand at distance 0, x = 700.
  for (float travel : {0.0f, -5.0f}) {
    map->ReaddVehicle(0, 24, 1, travel, 4.0f);
    map->Update();
    // The newest vehicle is at the end, so this reads the one just added even if the one from the
    // first pass is still listed.
    const CVi3BriefingMap::Vehicle& v = map->GetVehicles().back();
    EXPECT_NEAR(v.icon->GetX() + v.icon->GetWidth() / 2, 700.0f, 0.01f) << travel;
  }
}

TEST_F(BriefingMapTest, TheNearestFiveHaveBoxesInsideTheMapWithoutOverlap) {
  // Six clustered near the mission, one far away.
  for (int i = 0; i < 5; ++i) map->AddOrderedVehicle(0, 6, i + 1, 100.0f + 2.0f * i);
  // After 90 s the five above have 10 to 18 s left and stand 60 to 100 units from the mission.
  // This one has 910 of 1000 s left and is 546 units away, so it gets no box.
  map->AddOrderedVehicle(0, 9, 9, 1000.0f);
  map->AddElapsedTime(90.0f);
  map->Update();
  EXPECT_EQ(map->GetBoxesInUse(), 5);
  // The count 9 is used by this vehicle alone and serves as its mark.
  int far = -1;
  for (size_t i = 0; i < map->GetVehicles().size(); ++i)
    if (map->GetVehicles()[i].count == 9) far = static_cast<int>(i);
  ASSERT_GE(far, 0);
  EXPECT_EQ(map->GetVehicles()[static_cast<size_t>(far)].box, -1);
  const float w = map->GetMapBox()->GetWidth(), h = map->GetMapBox()->GetHeight();
  std::vector<BriefingMapRect> rects;
  for (int n = 0; n < CVi3BriefingMap::kBoxes; ++n) {
    ASSERT_TRUE(map->GetBox(n).inUse) << n;
    const BriefingMapRect r = map->BoxRect(n);
    // The margin is wider at the left and top (25) than at the right and bottom (5).
    EXPECT_GE(r.left, 25.0f) << n;
    EXPECT_GE(r.top, 25.0f) << n;
    EXPECT_LE(r.right, w - 5.0f) << n;
    EXPECT_LE(r.bottom, h - 5.0f) << n;
    // Each box is compared with those before it, which covers all pairs. The comparisons are
    // strict, so boxes may share an edge.
    for (const BriefingMapRect& o : rects)
      EXPECT_FALSE(r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom) << n;
    rects.push_back(r);
  }
  // The box of the first shows its type, count and time left (10 s, 10.0 s left).
  const CVi3BriefingMap::Vehicle& first = map->GetVehicles()[0];
  ASSERT_GE(first.box, 0);
  auto* time = dynamic_cast<UIStaticText*>(map->GetBox(first.box).parts[6]);
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(Narrow(time->GetText()), "0:10");
  auto* content = dynamic_cast<UIStaticText*>(map->GetBox(first.box).parts[4]);
  EXPECT_EQ(Narrow(content->GetText()), "1");
  // The far one takes the box once one of the five has arrived.
  map->AddElapsedTime(10.5f);
  // The first had 10 s left and is gone; the second still has 1.5 s. Four near vehicles and the
  // far one now share five boxes.
  map->Update();
  EXPECT_GE(map->GetVehicles().back().box, 0);
}

TEST_F(BriefingMapTest, TheIconRingWrapsAfterThirtyAndTimesRoundUp) {
  for (int i = 0; i < CVi3BriefingMap::kIcons; ++i) map->AddOrderedVehicle(2, 22, 1, 500.0f);
  // One more than the ring holds: it takes icon 0 away from the oldest vehicle, which stays in the
  // list with a null icon. Code that walks the vehicles must expect that.
  map->AddOrderedVehicle(2, 22, 1, 500.0f);
  EXPECT_EQ(map->GetVehicles().back().icon, map->GetIcon(0));
  EXPECT_EQ(map->GetVehicles().front().icon, nullptr);
  // Part seconds round up before the split into minutes, so the carry is right: 61.2 becomes 62,
  // shown as 1:02, and 599.5 becomes 600, shown as 10:00. Time left shows 0:00 only at zero.
  struct Case {
    float seconds;
    const char* shown;
  } const cases[] = {{61.2f, "1:02"}, {60.0f, "1:00"}, {0.1f, "0:01"}, {0.0f, "0:00"}, {599.5f, "10:00"}};
  for (const Case& c : cases) EXPECT_EQ(Narrow(CVi3BriefingMap::FormatArrivalTime(c.seconds)), c.shown) << c.seconds;
  struct Abbr {
    int type;
    const char* id;
  } const abbr[] = {{1, "ID_ABBR_FGRR"}, {24, "ID_ABBR_RTW"}, {400, "ID_ABBR_TRANSEVAC"}, {25, "ID_STATIC_VEHICLE_NAME"}};
  for (const Abbr& a : abbr) EXPECT_STREQ(CVi3BriefingMap::GetAbbreviationId(a.type), a.id);
  // A type without an icon answers null, not a substitute file.
  EXPECT_EQ(CVi3BriefingMap::GetIconFile(99), nullptr);
}

TEST_F(BriefingMapTest, NoVehiclesWhileTheRoutesAreNotReadyOrInCampaignFreePlay) {
  // Moving an end point makes the routes unready again. A vehicle added now is dropped, not
  // queued: the list is still empty after the Update below.
  map->SetBasePosition(120.0f, 300.0f);
  map->AddOrderedVehicle(0, 6, 1, 10.0f);
  EXPECT_TRUE(map->GetVehicles().empty());
  map->Update();
  // Mode 2 is the campaign kind of free play, where the map shows mission points instead of
  // vehicles.
  gGame->SetFreeplay(true, 2);
  map->AddOrderedVehicle(0, 6, 1, 10.0f);
  EXPECT_TRUE(map->GetVehicles().empty());
  gGame->SetFreeplay(false, 0);
  // Hidden elements: the icons and boxes go, the routes stay.
  map->AddOrderedVehicle(0, 6, 1, 10.0f);
  map->HideElements();
  EXPECT_TRUE(map->GetVehicles()[0].icon->IsSleeping());
  EXPECT_TRUE(map->IsHidden());
  // Unlike hiding, a reset drops the vehicles and the routes; positions and an Update are needed
  // before vehicles can be added again.
  map->Reset();
  EXPECT_TRUE(map->GetVehicles().empty());
  EXPECT_FALSE(map->AreRoutesReady());
}

// Campaign free play over a campaign whose missions the scene's mission information places.
class MissionPointsTest : public BriefingMapTest {
 protected:
  void SetUp() override {
    BriefingMapTest::SetUp();
    if (HasFatalFailure()) return;
    // Only missions given a position through Place can then become points.
    gScene->mMissionInfos.Clear();
    gGame->SetFreeplay(true, 2);
  }
  // The campaign, its current mission and the free play mode are shared by all tests, so they are
  // put back before the base fixture is taken down.
  void TearDown() override {
    if (CVi3TransevacMenu* menu = ingame::TransevacMenu()) menu->Deactivate();
    Campaign(u"", u"<progress/>");
    ECampaign::GetInstance()->ResetCurrent();
    gGame->SetFreeplay(false, 0);
    BriefingMapTest::TearDown();
  }
  static void Campaign(const std::u16string& missions, const char16_t* progress) {
    XmlDocument campaign, played;
    campaign.Parse((u"<campaign version=\"1\">" + missions + u"</campaign>").c_str());
    ECampaign::GetInstance()->ReadCampaign(campaign);
    played.Parse(progress);
    ECampaign::GetInstance()->ReadProgress(played);
  }
  // The index is both the key and the info's own index, so the two agree. The coordinates are
  // expected unchanged as the point's position.
  void Place(int index, int x, int y) {
    MissionInfo info;
    info.mIndex = index;
    info.mPointX = x;
    info.mPointY = y;
    gScene->mMissionInfos.Insert(index, info);
  }
  int ShownPoints() const {
    int shown = 0;
    for (int i = 0; i < CVi3BriefingMap::kMissionPoints; ++i)
      if (!map->GetMissionPoint(i)->IsSleeping()) ++shown;
    return shown;
  }
  // The name of the file the point's picture was made from.
  static std::string ImageOf(const UIElement* point) {
    // The point must be a general button. Any later missing link gives an empty name, so the test
    // fails with a message instead of crashing.
    const VBitmap* image = point->AsGeneralButton()->GetRecord(UIS_HIGHLIGHTED).image;
    const VisScreenMask_cl* mask = image != nullptr ? image->GetScreenMask() : nullptr;
    const VTextureObject* texture = mask != nullptr ? mask->GetTextureObject() : nullptr;
    return texture != nullptr ? texture->GetFilename() : "";
  }
};

TEST_F(MissionPointsTest, UnlockedMissionsArePointsInKeyOrderAndTheNextOneBlinksWithItsName) {
  // 3 is a campaign free play whose quest is open: locked. 1 was played, so 2 is next.
  Campaign(u"<mission index=\"1\" order=\"0\" name=\"Yard\"/><mission index=\"2\" order=\"1\" name=\"Harbour\"/>"
           u"<mission index=\"3\" order=\"2\" hasCampaign=\"1\"/><mission index=\"4\" order=\"3\" name=\"Hill\"/>",
           u"<progress><missions><mission index=\"1\" score=\"80\"/></missions></progress>");
  // Placed out of order on purpose: the points must follow the keys 1, 2, 4, not the order of
  // insertion.
  Place(4, 600, 200);
  Place(2, 300, 150);
  Place(3, 400, 100);
  Place(1, 100, 50);
  map->Update();
  EXPECT_EQ(ShownPoints(), 3);
  struct Case {
    int point, mission;
    float x, y;
    bool next;
  } const cases[] = {{0, 1, 100, 50, false}, {1, 2, 300, 150, true}, {2, 4, 600, 200, false}};
  for (const Case& c : cases) {
    UIElement* point = map->GetMissionPoint(c.point);
    EXPECT_EQ(map->GetPointMission(point), c.mission) << c.point;
    EXPECT_FLOAT_EQ(point->GetX(), c.x) << c.point;
    EXPECT_FLOAT_EQ(point->GetY(), c.y) << c.point;
    EXPECT_EQ(point->AsGeneralButton()->IsBlinking(), c.next) << c.point;
    // Neither name contains the other, so finding one rules out the wrong picture.
    EXPECT_NE(ImageOf(point).find(c.next ? "point2_nos3tc" : "point_nos3tc"), std::string::npos) << ImageOf(point);
  }
  EXPECT_EQ(Narrow(map->GetMissionPoint(1)->AsGeneralButton()->GetRecord(UIS_NORMAL).text), "Harbour");
  EXPECT_EQ(map->GetNextMissionPoint(), map->GetMissionPoint(1));
  EXPECT_EQ(map->GetNextPointMission(), 2);
  // The name below the point, centred on its x, yellow; the bare button lies over it.
  UIStaticText* name = map->GetMissionName();
  EXPECT_FALSE(name->IsSleeping());
  EXPECT_EQ(Narrow(name->GetText()), "Harbour");
  EXPECT_FLOAT_EQ(name->GetX(), 300.0f - name->GetWidth() / 2);
  // 16 below the point's y of 150.
  EXPECT_FLOAT_EQ(name->GetY(), 166.0f);
  EXPECT_EQ(name->GetColour(), UIRgba(255, 255, 0, 255));
  EXPECT_FLOAT_EQ(map->GetNextMissionText()->GetX(), name->GetX());
  EXPECT_FLOAT_EQ(map->GetNextMissionText()->GetY(), name->GetY());
  // Mission 3's quest solved: it becomes a point of its own.
  ECampaign::GetInstance()->SetCurrentMission(3);
  ECampaign::GetInstance()->SetQuestSolved(3);
  map->Update();
  EXPECT_EQ(ShownPoints(), 4);
  // This slot held mission 4 before. Slots are dealt out again by key, so a slot's mission must be
  // asked for after an Update, not remembered.
  EXPECT_EQ(map->GetPointMission(map->GetMissionPoint(2)), 3);
}

TEST_F(MissionPointsTest, AtMostTwentyFivePointsAndNoneOutsideCampaignFreePlay) {
  std::u16string missions;
  for (int i = 1; i <= 30; ++i) {
    missions += BLWString::Printf(u"<mission index=\"%d\" order=\"%d\"/>", i, i).Text();
    Place(i, 10 * i, 20);
  }
  Campaign(missions, u"<progress/>");
  map->Update();
  EXPECT_EQ(ShownPoints(), 25);
  // Slots fill from the smallest key, so slot 24 holds mission 25 and missions 26 to 30 get none.
  EXPECT_EQ(map->GetPointMission(map->GetMissionPoint(24)), 25);
  // Free play is still on, but mode 0 is not the campaign kind: the points go to sleep and answer
  // mission -1.
  gGame->SetFreeplay(true, 0);
  map->Update();
  EXPECT_EQ(ShownPoints(), 0);
  EXPECT_EQ(map->GetPointMission(map->GetMissionPoint(0)), -1);
}

TEST_F(MissionPointsTest, ThePointOrItsNameStartsTheNextMissionATransportOneThroughItsSquadMenu) {
  Campaign(u"<mission index=\"5\" order=\"0\"/><mission index=\"6\" order=\"1\" transevac=\"1\"/>",
           u"<progress/>");
  Place(5, 200, 100);
  Place(6, 400, 100);
  map->Update();
  ASSERT_EQ(map->GetNextPointMission(), 5);
  // Another point starts nothing.
  EXPECT_FALSE(map->OnEvent(UIEvent(UIE_PRESSED, map->GetMissionPoint(1))));
  EXPECT_EQ(gGame->GetPendingMission(), 0);
  EXPECT_TRUE(map->OnEvent(UIEvent(UIE_PRESSED, map->GetNextMissionText())));
  EXPECT_EQ(gGame->GetPendingMission(), 5);
  EXPECT_TRUE(gGame->GetPendingMissionFlag());
  // Clears the scheduled start, so the check for 0 further down shows that the transport mission
  // scheduled nothing itself.
  gGame->ScheduleMissionStart(0, false);
  // The name is yellow while the pointer is off the point and white while over it.
  UIGeneralButton* point = map->GetNextMissionPoint()->AsGeneralButton();
  point->Highlight();
  // The map recolours the name but answers false, so a state change doesn't count as handled,
  // unlike a press that starts a mission.
  EXPECT_FALSE(map->OnEvent(UIEvent(UIE_STATECHANGED, point)));
  EXPECT_EQ(map->GetMissionName()->GetColour(), UIRgba(255, 255, 255, 255));
  point->Unhighlight();
  map->OnEvent(UIEvent(UIE_STATECHANGED, point));
  EXPECT_EQ(map->GetMissionName()->GetColour(), UIRgba(255, 255, 0, 255));
  // Mission 5 played: the transport mission 6 is next, and its point opens the squad menu.
  map->Reset();
  Campaign(u"<mission index=\"5\" order=\"0\"/><mission index=\"6\" order=\"1\" transevac=\"1\"/>",
           u"<progress><missions><mission index=\"5\" score=\"60\"/></missions></progress>");
  // The reset forgets the next point, and reading a campaign doesn't find a new one; only Update
  // does.
  EXPECT_EQ(map->GetNextMissionPoint(), nullptr);
  map->Update();
  ASSERT_EQ(map->GetNextPointMission(), 6);
  EXPECT_TRUE(map->OnEvent(UIEvent(UIE_PRESSED, map->GetNextMissionPoint())));
  // A transport mission isn't scheduled by the press. The squad menu opens holding its key, 6, and
  // nothing is pending yet.
  EXPECT_EQ(gGame->GetPendingMission(), 0);
  ASSERT_NE(ingame::TransevacMenu(), nullptr);
  EXPECT_TRUE(ingame::TransevacMenu()->IsOpen());
  EXPECT_EQ(ingame::TransevacMenu()->GetMissionKey(), 6);
}

}  // namespace
