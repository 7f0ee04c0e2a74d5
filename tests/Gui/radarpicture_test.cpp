// The radar's picture of a map: a map without a picture shows the radar's own.
#include <gtest/gtest.h>

#include <string>

#include "Game/screenservices.h"
#include "Gui/ingameservices.h"
#include "Gui/radar.h"
#include "gfx/vbitmap.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uigeneralbutton.h"

namespace {

using VI3Interface::Radar;

class RadarPictureTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    radar = ingame::Radar();
    ASSERT_NE(radar, nullptr);
    radar->FinishShow();
    gScene->InitTerrain();
    // The game's screens: the map load hands the radar its picture and bounds.
    savedServices = GetScreenServices();
    ScreenServices services = savedServices;
    FillIngameScreenServices(services);
    SetScreenServices(services);
  }
  void TearDown() override {
    SetScreenServices(savedServices);
    IngameTest::TearDown();
  }
  Radar* radar = nullptr;
  ScreenServices savedServices;
};

// A map without its own picture shows the radar's picture of the layout at the layout's place, not
// the picture of the map loaded before it.
TEST_F(RadarPictureTest, AMapWithoutAPictureShowsTheRadarsOwn) {
  auto* map = dynamic_cast<UIGeneralButton*>(radar->FindElementById("radar_map"));
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->GetRecord(UIS_NORMAL).image, nullptr);
  const std::string layoutImage = Narrow(map->GetRecord(UIS_NORMAL).image->GetName());
  const UIButtonStateRecord layout = map->GetRecord(UIS_NORMAL);
  ASSERT_TRUE(gGame->LoadMap(BLWString(u"mod:Maps/m_sample.z4m")));
  ASSERT_EQ(Narrow(radar->GetRadarTexture()), "mod:Maps/m_sample.dds");
  ASSERT_TRUE(gGame->LoadMap(BLWString(u"mod:Maps/town.z4m")));
  EXPECT_EQ(Narrow(radar->GetRadarTexture()), "");
  for (int state = 0; state < 4; ++state) {
    const UIButtonStateRecord& record = map->GetRecord(state);
    EXPECT_FLOAT_EQ(record.x, layout.x) << state;
    EXPECT_FLOAT_EQ(record.y, layout.y) << state;
    EXPECT_FLOAT_EQ(record.width, layout.width) << state;
    EXPECT_FLOAT_EQ(record.height, layout.height) << state;
    if (state == UIS_NORMAL) {
      ASSERT_NE(record.image, nullptr);
      EXPECT_EQ(Narrow(record.image->GetName()), layoutImage);
      float w = 0, h = 0;
      record.image->GetImageSize(w, h);
      EXPECT_FLOAT_EQ(w, layout.imageWidth);
      EXPECT_FLOAT_EQ(h, layout.imageHeight);
    } else {
      EXPECT_EQ(record.image, nullptr) << state;
    }
  }
  // A map with its picture fits it over its bounds again.
  ASSERT_TRUE(gGame->LoadMap(BLWString(u"mod:Maps/m_sample.z4m")));
  EXPECT_EQ(Narrow(radar->GetRadarTexture()), "mod:Maps/m_sample.dds");
  EXPECT_FLOAT_EQ(map->GetRecord(UIS_NORMAL).width, radar->GetDisplayWidth());
  ASSERT_NE(map->GetRecord(UIS_NORMAL).image, nullptr);
  EXPECT_NE(Narrow(map->GetRecord(UIS_NORMAL).image->GetName()).find("m_sample.dds"), std::string::npos);
}

}  // namespace
