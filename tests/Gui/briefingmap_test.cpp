// The briefing map: routes from the symbols and waypoints, vehicles moving along them, the boxes
// of the five nearest inside the map without overlap, the icon ring and the times shown.
#include "Gui/cvi3briefingmap.h"

#include <gtest/gtest.h>

#include "Game/orderscreens.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/ingameservices.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

class BriefingMapTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    map = ingame::BriefingMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetMapBox(), nullptr);
    CVi3BriefingMap::ResetIconRings();
    map->Reset();
    map->ShowElements();
    // Symbols 24 wide: their centres are the given points.
    map->SetBasePosition(100.0f, 300.0f);
    map->SetMissionPosition(700.0f, 300.0f);
    map->Update();
    ASSERT_TRUE(map->AreRoutesReady());
  }
  CVi3BriefingMap* map = nullptr;
};

TEST_F(BriefingMapTest, RoutesRunThroughTheirWaypointsAndAreMeasuredFromTheMission) {
  EXPECT_FLOAT_EQ(map->GetRouteLength(0), 600.0f);
  map->SetRoute(1, {{100.0f, 100.0f}, {700.0f, 100.0f}});
  EXPECT_FALSE(map->AreRoutesReady());
  EXPECT_FLOAT_EQ(map->GetRouteLength(1), 1.0f);  // not ready
  map->Update();
  EXPECT_FLOAT_EQ(map->GetRouteLength(1), 200.0f + 600.0f + 200.0f);
  const CVi3BriefingMap::Route& water = map->GetRoute(1);
  ASSERT_EQ(water.segments.size(), 3u);
  EXPECT_FLOAT_EQ(water.segments[2].from, 0.0f);
  EXPECT_FLOAT_EQ(water.segments[2].to, 200.0f);
  EXPECT_FLOAT_EQ(water.segments[0].to, 1000.0f);
  struct Case {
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
  UIStaticBitmap* icon = map->GetVehicles()[0].icon;
  ASSERT_EQ(icon, map->GetIcon(0));
  EXPECT_FALSE(icon->IsSleeping());
  map->Update();
  EXPECT_NEAR(icon->GetX() + icon->GetWidth() / 2, 100.0f, 0.01f);
  map->AddElapsedTime(30.0f);
  map->Update();
  EXPECT_NEAR(icon->GetX() + icon->GetWidth() / 2, 400.0f, 0.01f);
  EXPECT_NEAR(icon->GetY() + icon->GetHeight() / 2, 300.0f, 0.01f);
  map->AddElapsedTime(30.5f);
  map->Update();
  EXPECT_TRUE(map->GetVehicles().empty());
  EXPECT_TRUE(icon->IsSleeping());
  EXPECT_EQ(map->GetBoxesInUse(), 0);
}

TEST_F(BriefingMapTest, TheGamesStepTimeReachesTheMapThroughTheOrderScreens) {
  OrderScreenServices services;
  FillIngameOrderScreenServices(services);
  SetOrderScreenServices(services);
  map->AddOrderedVehicle(0, 8, 3, 60.0f);
  map->Update();
  UIStaticBitmap* icon = map->GetVehicles()[0].icon;
  for (int i = 0; i < 600; ++i) orderscreens::AddMapElapsedTime(0.05f);
  map->Update();
  EXPECT_NEAR(icon->GetX() + icon->GetWidth() / 2, 400.0f, 0.1f);
  // A mission unloaded or a scene read: no vehicle stays on the map.
  orderscreens::ResetInGameMap();
  EXPECT_TRUE(map->GetVehicles().empty());
  EXPECT_TRUE(icon->IsSleeping());
  SetOrderScreenServices(OrderScreenServices());
}

TEST_F(BriefingMapTest, AVehicleWithoutTravelTimeStandsAtTheMission) {
  for (float travel : {0.0f, -5.0f}) {
    map->ReaddVehicle(0, 24, 1, travel, 4.0f);
    map->Update();
    const CVi3BriefingMap::Vehicle& v = map->GetVehicles().back();
    EXPECT_NEAR(v.icon->GetX() + v.icon->GetWidth() / 2, 700.0f, 0.01f) << travel;
  }
}

TEST_F(BriefingMapTest, TheNearestFiveHaveBoxesInsideTheMapWithoutOverlap) {
  // Six clustered near the mission, one far away.
  for (int i = 0; i < 5; ++i) map->AddOrderedVehicle(0, 6, i + 1, 100.0f + 2.0f * i);
  map->AddOrderedVehicle(0, 9, 9, 1000.0f);
  map->AddElapsedTime(90.0f);
  map->Update();
  EXPECT_EQ(map->GetBoxesInUse(), 5);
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
    EXPECT_GE(r.left, 25.0f) << n;
    EXPECT_GE(r.top, 25.0f) << n;
    EXPECT_LE(r.right, w - 5.0f) << n;
    EXPECT_LE(r.bottom, h - 5.0f) << n;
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
  map->Update();
  EXPECT_GE(map->GetVehicles().back().box, 0);
}

TEST_F(BriefingMapTest, TheIconRingWrapsAfterThirtyAndTimesRoundUp) {
  for (int i = 0; i < CVi3BriefingMap::kIcons; ++i) map->AddOrderedVehicle(2, 22, 1, 500.0f);
  map->AddOrderedVehicle(2, 22, 1, 500.0f);
  EXPECT_EQ(map->GetVehicles().back().icon, map->GetIcon(0));
  EXPECT_EQ(map->GetVehicles().front().icon, nullptr);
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
  EXPECT_EQ(CVi3BriefingMap::GetIconFile(99), nullptr);
}

TEST_F(BriefingMapTest, NoVehiclesWhileTheRoutesAreNotReadyOrInCampaignFreePlay) {
  map->SetBasePosition(120.0f, 300.0f);
  map->AddOrderedVehicle(0, 6, 1, 10.0f);
  EXPECT_TRUE(map->GetVehicles().empty());
  map->Update();
  gGame->SetFreeplay(true, 2);
  map->AddOrderedVehicle(0, 6, 1, 10.0f);
  EXPECT_TRUE(map->GetVehicles().empty());
  gGame->SetFreeplay(false, 0);
  // Hidden elements: the icons and boxes go, the routes stay.
  map->AddOrderedVehicle(0, 6, 1, 10.0f);
  map->HideElements();
  EXPECT_TRUE(map->GetVehicles()[0].icon->IsSleeping());
  EXPECT_TRUE(map->IsHidden());
  map->Reset();
  EXPECT_TRUE(map->GetVehicles().empty());
  EXPECT_FALSE(map->AreRoutesReady());
}

}  // namespace
