// The radar: both mappings with the aspect bands, the refused empty extent, blips shared within
// 4 units, the 10 s flash, camera slots with their round trip, pings only in multiplayer.
#include "Gui/radar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uistaticbitmap.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

using VI3Interface::Radar;

class RadarTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    radar = ingame::Radar();
    ASSERT_NE(radar, nullptr);
    radar->FinishShow();
  }
  Radar* radar = nullptr;
};

TEST_F(RadarTest, TheLayoutsStylesAndTheMapSize) {
  EXPECT_FLOAT_EQ(radar->GetMapWidth(), 200.0f);
  EXPECT_FLOAT_EQ(radar->GetMapHeight(), 160.0f);
  for (int s = 0; s < Radar::kStyleCount; ++s) {
    EXPECT_FALSE(radar->GetStyle(s).mImage.IsEmpty()) << Radar::kStyleNames[s];
    EXPECT_FLOAT_EQ(radar->GetStyle(s).mWidth, 8.0f) << Radar::kStyleNames[s];
  }
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(radar->GetFilter(i)) << i;
  EXPECT_EQ(Narrow(radar->GetPositionButton(1)->GetTooltip()), "ID_TOOLTIP_RADAR_POSITION2");
  EXPECT_FALSE(console.Mentions("Unknown attribute") || console.Mentions("Invalid node") || console.Mentions("failed"))
      << console.All();
}

TEST_F(RadarTest, BothMappingsAndTheAspectBands) {
  struct Case {
    float maxX, maxY, minX, minY;
    float x, y, w, h;
  } const cases[] = {
      // Wider than the map: equal bands above and below.
      {1000, 400, 0, 0, 0, 40, 200, 80},
      // Taller: equal bands left and right.
      {400, 1000, 0, 0, 68, 0, 64, 160},
      // The map's own aspect.
      {500, 400, -500, -400, 0, 0, 200, 160},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(radar->SetWorldBounds(c.maxX, c.maxY, c.minX, c.minY));
    EXPECT_FLOAT_EQ(radar->GetDisplayX(), c.x);
    EXPECT_FLOAT_EQ(radar->GetDisplayY(), c.y);
    EXPECT_FLOAT_EQ(radar->GetDisplayWidth(), c.w);
    EXPECT_FLOAT_EQ(radar->GetDisplayHeight(), c.h);
    float rx = 0, ry = 0;
    // The world's top left corner is the display's top left.
    radar->WorldToRadar(c.minX, c.maxY, rx, ry);
    EXPECT_NEAR(rx, c.x, 1e-3);
    EXPECT_NEAR(ry, c.y, 1e-3);
    radar->WorldToRadar(c.maxX, c.minY, rx, ry);
    EXPECT_NEAR(rx, c.x + c.w, 1e-3);
    EXPECT_NEAR(ry, c.y + c.h, 1e-3);
    // And back.
    const float wx = c.minX + (c.maxX - c.minX) * 0.3f, wy = c.minY + (c.maxY - c.minY) * 0.7f;
    radar->WorldToRadar(wx, wy, rx, ry);
    float x = 0, y = 0;
    radar->RadarToWorld(rx, ry, x, y);
    EXPECT_NEAR(x, wx, 1e-2);
    EXPECT_NEAR(y, wy, 1e-2);
  }
}

TEST_F(RadarTest, AnExtentWithoutAreaIsRefused) {
  ASSERT_TRUE(radar->SetWorldBounds(1000, 800, 0, 0));
  const float w = radar->GetDisplayWidth();
  struct Case {
    float maxX, maxY, minX, minY;
  } const cases[] = {{0, 800, 0, 0}, {1000, 5, 1000, 5}, {100, 100, 100, 0}, {-5, 100, 0, 0}, {NAN, 10, 0, 0}};
  for (const Case& c : cases) {
    console.printed.clear();
    EXPECT_FALSE(radar->SetWorldBounds(c.maxX, c.maxY, c.minX, c.minY));
    EXPECT_TRUE(console.Mentions("!Radar::SetWorldBounds")) << console.All();
    EXPECT_FLOAT_EQ(radar->GetDisplayWidth(), w);
  }
  // Without any bounds: no blips, and the update leaves the marker.
  Radar fresh;
  EXPECT_FALSE(fresh.SetWorldBounds(10, 10, 10, 0));
  fresh.PlaceBlip(VisVector_cl(1, 1, 0), Radar::kMark, true);
  EXPECT_TRUE(fresh.GetBlips().empty());
}

TEST_F(RadarTest, BlipsOfAStyleWithinFourUnitsAreShared) {
  ASSERT_TRUE(radar->SetWorldBounds(200, 160, 0, 0));  // one radar unit per world unit
  radar->PlaceBlip(VisVector_cl(50, 50, 0), Radar::kFireDeptVehicle, false);
  radar->PlaceBlip(VisVector_cl(53, 50, 0), Radar::kFireDeptVehicle, false);
  EXPECT_EQ(radar->CountBlips(Radar::kFireDeptVehicle), 1);
  radar->PlaceBlip(VisVector_cl(51, 50, 0), Radar::kFireDeptVehicle, false);
  // The nearer one becomes the target.
  ASSERT_EQ(radar->GetBlips().size(), 1u);
  EXPECT_FLOAT_EQ(radar->GetBlips()[0].mTargetX, 51.0f);
  // Farther than 4, or another style: a blip of its own.
  radar->PlaceBlip(VisVector_cl(55, 50, 0), Radar::kFireDeptVehicle, false);
  radar->PlaceBlip(VisVector_cl(50, 50, 0), Radar::kPoliceVehicle, false);
  EXPECT_EQ(radar->CountBlips(Radar::kFireDeptVehicle), 2);
  EXPECT_EQ(radar->CountBlips(Radar::kPoliceVehicle), 1);
  // Blips are children of the clip; elements are recycled per style.
  radar->RemoveAllBlips();
  EXPECT_TRUE(radar->GetBlips().empty());
}

// Fire blips follow the scene's burning objects from refresh to refresh: objects set alight, put
// out, removed from the world and hidden.
TEST_F(RadarTest, FireBlipsFollowTheScenesBurningObjects) {
  ASSERT_TRUE(radar->SetWorldBounds(200, 160, 0, 0));
  mission->SetCounter(BLString("Usable Objects"), 1);
  auto object = [&](float x) {
    auto* o = new EGenericObject(ACTOR_OBJECT);
    EXPECT_NE(gScene->AddActor(o, false), nullptr);
    o->SetPosition(VisVector_cl(x, 50, 0));
    return o;
  };
  auto burn = [&](EGenericObject* o) {
    EFireObject* fire = gScene->CreateFireObject(false);
    fire->mActive = fire->mBurning = true;
    fire->mOwner = o;
    o->mFireChildren.Add(fire);
    return fire;
  };
  auto fires = [&] {
    Frames(7, 0.1);  // past the refresh interval
    return radar->CountBlips(Radar::kFire);
  };
  EGenericObject* first = object(20);
  EGenericObject* second = object(100);
  EXPECT_EQ(fires(), 0);
  burn(first);
  EXPECT_EQ(fires(), 1);
  EFireObject* fire = burn(second);
  EXPECT_EQ(fires(), 2);
  fire->mBurning = false;
  EXPECT_EQ(fires(), 1);
  EGenericObject* third = object(150);
  burn(third);
  EXPECT_EQ(fires(), 2);
  gScene->RemoveActor(third);
  EXPECT_EQ(fires(), 1);
  first->Hide();
  EXPECT_EQ(fires(), 0);
}

// The cells' table finds every cell's blips as it grows, and starts empty after a clear.
TEST(RadarCellIndexTest, EveryCellKeepsItsBlipsThroughGrowthAndClears) {
  VI3Interface::RadarCellIndex index;
  EXPECT_EQ(index.Find(7), nullptr);
  for (int round = 0; round < 2; ++round) {
    for (uint32_t i = 0; i < 3000; ++i) index.Add(i % 1000 * 0x10000001ull, i);
    for (uint64_t cell = 0; cell < 1000; ++cell) {
      const std::vector<uint32_t>* blips = index.Find(cell * 0x10000001ull);
      ASSERT_NE(blips, nullptr) << cell;
      EXPECT_EQ(*blips, (std::vector<uint32_t>{static_cast<uint32_t>(cell), static_cast<uint32_t>(cell + 1000),
                                               static_cast<uint32_t>(cell + 2000)}))
          << cell;
    }
    EXPECT_EQ(index.Find(1000 * 0x10000001ull), nullptr);
    index.Clear();
    EXPECT_EQ(index.Find(0), nullptr);
    EXPECT_EQ(index.Find(5 * 0x10000001ull), nullptr);
  }
}

TEST_F(RadarTest, ANewIncidentFlashesForTenSeconds) {
  ASSERT_TRUE(radar->SetWorldBounds(200, 160, 0, 0));
  radar->AddMissionSpot(VisVector_cl(100, 80, 0));
  ASSERT_EQ(radar->GetBlips().size(), 1u);
  UIStaticBitmap* element = radar->GetBlips()[0].mElement;
  ASSERT_NE(element, nullptr);
  // Frames of 0.1 s: on for 1 s, off for 0.5 s.
  struct Step {
    int frames;
    bool shown;
  } const steps[] = {{5, true}, {6, false}, {3, false}, {2, true}, {8, true}, {3, false}};
  for (const Step& s : steps) {
    Frames(s.frames, 0.1);
    EXPECT_EQ(!element->IsSleeping(), s.shown) << s.frames;
  }
  Frames(90, 0.1);
  // After ten seconds it stops flashing; unseen, it goes at the next refresh.
  EXPECT_TRUE(radar->GetBlips().empty() || !radar->GetBlips()[0].mFlashing);
}

TEST_F(RadarTest, CameraSlotsTravelWithTheSaveAndMapLoadsClearThem) {
  ASSERT_TRUE(radar->SetWorldBounds(200, 160, 0, 0));
  radar->SetCameraSlot(0, VisVector_cl(1, 2, 3), VisVector_cl(45, 50, 0), VisVector_cl(0.5f, 0.25f, 1));
  radar->SetCameraSlot(2, VisVector_cl(-7, 8, 900), VisVector_cl(90, 40, 0), VisVector_cl(1, 0, 0));
  EXPECT_EQ(Narrow(radar->GetPositionButton(0)->GetTooltip()), "ID_TOOLTIP_RADAR_POSITION_SET");
  MemoryArchive saved;
  ASSERT_TRUE(radar->SerializeTo(saved));
  radar->ClearPosition(0);
  radar->ClearPosition(2);
  radar->FinishHide();
  ASSERT_TRUE(radar->SerializeFrom(saved)) << console.All();
  EXPECT_TRUE(radar->IsVisible());
  EXPECT_TRUE(radar->IsSlotSet(0));
  EXPECT_FALSE(radar->IsSlotSet(1));
  EXPECT_TRUE(radar->IsSlotSet(2));
  EXPECT_FLOAT_EQ(radar->GetSlotPosition(2).z, 900.0f);
  EXPECT_FLOAT_EQ(radar->GetSlotOrientation(0).x, 45.0f);
  EXPECT_FLOAT_EQ(radar->GetSlotExtra(0).y, 0.25f);
  // A right click on a set slot clears it; a new map's bounds clear every slot.
  ClickOn("radar_position1", 1, radar);
  EXPECT_FALSE(radar->IsSlotSet(0));
  EXPECT_EQ(Narrow(radar->GetPositionButton(0)->GetTooltip()), "ID_TOOLTIP_RADAR_POSITION1");
  ASSERT_TRUE(radar->SetWorldBounds(300, 300, 0, 0));
  EXPECT_FALSE(radar->IsSlotSet(2));
}

TEST_F(RadarTest, ADamagedSlotBlockResetsTheRadar) {
  radar->SetCameraSlot(1, VisVector_cl(1, 2, 3), VisVector_cl(0, 0, 0), VisVector_cl(0, 0, 0));
  MemoryArchive full;
  ASSERT_TRUE(radar->SerializeTo(full));
  std::vector<uint8_t> bytes((full.GetSize() + 7) / 8);
  full.GetData(bytes.data());
  for (size_t cut : {size_t(0), size_t(1), bytes.size() / 2, bytes.size() - 1}) {
    radar->SetCameraSlot(1, VisVector_cl(1, 2, 3), VisVector_cl(0, 0, 0), VisVector_cl(0, 0, 0));
    MemoryArchive damaged;
    damaged.SetData(bytes.data(), static_cast<int>(cut * 8));
    console.printed.clear();
    EXPECT_FALSE(radar->SerializeFrom(damaged)) << cut;
    EXPECT_TRUE(console.Mentions("?VI3Interface::Radar")) << console.All();
    EXPECT_FALSE(radar->IsSlotSet(1));
  }
}

TEST_F(RadarTest, PingsOnlyInMultiplayer) {
  ASSERT_TRUE(radar->SetWorldBounds(200, 160, 0, 0));
  EXPECT_FALSE(radar->Ping(10, 10, -1));
  EXPECT_EQ(radar->CountBlips(Radar::kPing), 0);
  gGame->SetGameMode(VI3::Game::kHostMatch);
  EXPECT_TRUE(radar->Ping(10, 10, -1));
  EXPECT_EQ(gGame->GetClientEventCount(), 1);
  EXPECT_EQ(radar->CountBlips(Radar::kPing), 1);
  gGame->SetGameMode(VI3::Game::kClientMatch);
  EXPECT_TRUE(radar->Ping(100, 100, -1));
  EXPECT_EQ(gGame->GetServerEventCount(), 1);
  EXPECT_EQ(radar->CountBlips(Radar::kPing), 2);
}

TEST_F(RadarTest, FiltersSwapTheirImagesAndTheOpenButtonsSlide) {
  radar->ToggleFilter(radar->GetFilterButton(1));
  EXPECT_FALSE(radar->GetFilter(1));
  radar->ToggleFilter(radar->GetFilterButton(1));
  EXPECT_TRUE(radar->GetFilter(1));
  ClickOn("btnClose", 0, radar);
  Frames(20);
  EXPECT_FLOAT_EQ(radar->GetY(), -188.0f);
  EXPECT_TRUE(radar->GetViewSquare()->IsSleeping());
  ClickOn("btnOpen", 0, radar);
  Frames(20);
  EXPECT_FLOAT_EQ(radar->GetY(), 0.0f);
}

TEST_F(RadarTest, IsOverMapTakesTheDisplayRectangleOnly) {
  ASSERT_TRUE(radar->SetWorldBounds(1000, 400, 0, 0));  // bands of 40 above and below
  // The map button lies at (20, 10) in the radar, the radar at (774, 0).
  EXPECT_TRUE(radar->IsOverMap(774 + 20 + 100, 10 + 80));
  EXPECT_FALSE(radar->IsOverMap(774 + 20 + 100, 10 + 20));
  EXPECT_FALSE(radar->IsOverMap(10, 10));
}

}  // namespace
