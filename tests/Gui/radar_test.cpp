// The radar: both mappings with the aspect bands, the refused empty extent, blips shared within
// 4 units, the 10 s flash, camera slots with their round trip, pings only in multiplayer.
#include "Gui/radar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "gfx/vbitmap.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uigeneralbutton.h"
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

// The map picture lies where the blips and the clicks put the world, the whole picture stretched
// over it, whether the picture or the bounds come first.
TEST_F(RadarTest, TheWholeMapPictureCoversTheDisplayRectangle) {
  auto* map = dynamic_cast<UIGeneralButton*>(radar->FindElementById("radar_map"));
  ASSERT_NE(map, nullptr);
  for (const bool pictureFirst : {true, false}) {
    if (pictureFirst) radar->SetRadarTexture(u"mod:Maps/m_sample.dds");
    ASSERT_TRUE(radar->SetWorldBounds(10000, 10000, -10000, -10000));
    if (!pictureFirst) radar->SetRadarTexture(u"mod:Maps/m_sample.dds");
    for (int state = 0; state < 4; ++state) {
      const UIButtonStateRecord& record = map->GetRecord(state);
      EXPECT_FLOAT_EQ(record.x, radar->GetDisplayX()) << state;
      EXPECT_FLOAT_EQ(record.y, radar->GetDisplayY()) << state;
      EXPECT_FLOAT_EQ(record.width, 160.0f) << state;
      EXPECT_FLOAT_EQ(record.height, 160.0f) << state;
      ASSERT_NE(record.image, nullptr) << state;
      float w = 0, h = 0, tw = 0, th = 0;
      record.image->GetImageSize(w, h);
      record.image->GetTextureSize(tw, th);
      EXPECT_GT(tw, 0.0f);
      EXPECT_FLOAT_EQ(w, tw) << state;
      EXPECT_FLOAT_EQ(h, th) << state;
    }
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

// Placements over the map and beyond its edges share blips exactly as a plain search of every
// blip does: the first blip of the style within 4 units, whose target becomes the nearest point.
TEST_F(RadarTest, SharingMatchesASearchOfEveryBlipOnAndBeyondTheMap) {
  ASSERT_TRUE(radar->SetWorldBounds(200, 160, 0, 0));
  struct Model {
    float x, y, targetX, targetY, best;
    int style;
  };
  std::vector<Model> model;
  uint32_t seed = 12345;
  auto next = [&](int range) {
    seed = seed * 214013u + 2531011u;
    return static_cast<int>((seed >> 16) & 0x7fff) % range;
  };
  for (int i = 0; i < 3000; ++i) {
    // From 40 units before the map to 40 beyond it, in quarter units.
    const float x = static_cast<float>(next(1120)) * 0.25f - 40.0f, y = static_cast<float>(next(960)) * 0.25f - 40.0f;
    const int style = next(2) == 0 ? Radar::kFireDeptVehicle : Radar::kPolicePerson;
    radar->PlaceBlip(VisVector_cl(x, y, 0), style, false);
    float rx = 0.0f, ry = 0.0f;
    radar->WorldToRadar(x, y, rx, ry);
    Model* found = nullptr;
    float distance = 0.0f;
    for (Model& m : model) {
      const float d = std::hypot(m.x - rx, m.y - ry);
      if (m.style == style && d <= Radar::kShareDistance) {
        found = &m;
        distance = d;
        break;
      }
    }
    if (found == nullptr)
      model.push_back(Model{rx, ry, rx, ry, 1e12f, style});
    else if (distance < found->best)
      *found = Model{found->x, found->y, rx, ry, distance, style};
  }
  const std::vector<VI3Interface::RadarBlip>& blips = radar->GetBlips();
  ASSERT_EQ(blips.size(), model.size());
  for (size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(blips[i].mStyle, model[i].style) << i;
    EXPECT_EQ(blips[i].mX, model[i].x) << i;
    EXPECT_EQ(blips[i].mY, model[i].y) << i;
    EXPECT_EQ(blips[i].mTargetX, model[i].targetX) << i;
    EXPECT_EQ(blips[i].mTargetY, model[i].targetY) << i;
  }
  radar->RemoveAllBlips();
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

// The grids list each style's blips per cell, file cells beyond them under their border cells
// with their own cell kept, and start empty after a clear.
TEST(RadarCellIndexTest, CellsKeepTheirBlipsPerStyleAndCellsBeyondTheGridFallIntoItsBorder) {
  VI3Interface::RadarCellIndex index;
  index.SetGrid(-2, 10, 4, 3);
  auto blipsOf = [&](int style, int gx, int gy) {
    std::vector<uint32_t> out;
    for (uint32_t i = index.First(style, gx, gy); i != VI3Interface::RadarCellIndex::kEnd; i = index.Next(i))
      out.push_back(i);
    return out;
  };
  EXPECT_TRUE(blipsOf(0, 0, 0).empty());
  EXPECT_TRUE(blipsOf(7, 0, 0).empty());
  for (int round = 0; round < 2; ++round) {
    struct Cell {
      int column, row, style, gridColumn, gridRow;
    } const cells[] = {
        {-2, 10, 0, 0, 0},
        {1, 12, 0, 3, 2},
        {0, 11, 5, 2, 1},  // inside
        {-50, 11, 0, 0, 1},
        {9, 10, 0, 3, 0},
        {0, -7, 5, 2, 0},  // beyond a side
        {2000000000, 2000000000, 0, 3, 2},
        {-2000000000, 99, 5, 0, 2},  // far beyond
        {1, 12, 5, 3, 2},            // another style
    };
    for (const Cell& c : cells) index.Add(c.column, c.row, c.style);
    ASSERT_EQ(index.GetCount(), std::size(cells));
    for (uint32_t i = 0; i < std::size(cells); ++i) {
      const Cell& c = cells[i];
      EXPECT_EQ(index.GridColumn(c.column), c.gridColumn) << i;
      EXPECT_EQ(index.GridRow(c.row), c.gridRow) << i;
      EXPECT_EQ(index.Column(i), c.column) << i;
      EXPECT_EQ(index.Row(i), c.row) << i;
      EXPECT_EQ(index.Style(i), c.style) << i;
    }
    // The last filed first, each style apart.
    EXPECT_EQ(blipsOf(0, 0, 0), (std::vector<uint32_t>{0}));
    EXPECT_EQ(blipsOf(0, 3, 2), (std::vector<uint32_t>{6, 1}));
    EXPECT_EQ(blipsOf(5, 3, 2), (std::vector<uint32_t>{8}));
    EXPECT_EQ(blipsOf(5, 2, 1), (std::vector<uint32_t>{2}));
    EXPECT_EQ(blipsOf(0, 0, 1), (std::vector<uint32_t>{3}));
    EXPECT_EQ(blipsOf(5, 2, 0), (std::vector<uint32_t>{5}));
    EXPECT_EQ(blipsOf(5, 0, 2), (std::vector<uint32_t>{7}));
    EXPECT_TRUE(blipsOf(0, 1, 1).empty());
    EXPECT_TRUE(blipsOf(3, 3, 2).empty());
    index.Clear();
    EXPECT_EQ(index.GetCount(), 0u);
    for (int style : {0, 5})
      for (int gx = 0; gx < 4; ++gx)
        for (int gy = 0; gy < 3; ++gy) EXPECT_TRUE(blipsOf(style, gx, gy).empty()) << style << " " << gx << " " << gy;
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
