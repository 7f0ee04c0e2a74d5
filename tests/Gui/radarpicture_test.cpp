// Each bundled map's radar picture: the game finds it beside the map, and the pixel under every
// house's marker shows the house's dark block over the lighter ground; a map without a picture
// shows the radar's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/screenservices.h"
#include "Gui/ingameservices.h"
#include "Gui/radar.h"
#include "engine/io/visimage.h"
#include "gfx/vbitmap.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uigeneralbutton.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/house.h"

namespace {

using VI3Interface::Radar;
using VI3Interface::RadarBlip;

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
  // The picture's pixel under the marker the radar puts at the world position.
  const uint8_t* PixelUnderMarker(const VisImage_cl& picture, const VisVector_cl& position) {
    radar->RemoveAllBlips();
    radar->PlaceBlip(position, Radar::kMark, false);
    if (radar->GetBlips().size() != 1) return nullptr;
    const RadarBlip& blip = radar->GetBlips().front();
    const int x = int((blip.mX - radar->GetDisplayX()) / radar->GetDisplayWidth() * float(picture.m_iWidth));
    const int y = int((blip.mY - radar->GetDisplayY()) / radar->GetDisplayHeight() * float(picture.m_iHeight));
    if (x < 0 || y < 0 || x >= picture.m_iWidth || y >= picture.m_iHeight) return nullptr;
    return &picture.m_Pixels[(size_t(y) * picture.m_iWidth + x) * 4];
  }
  static int Brightest(const uint8_t* rgba) { return std::max({rgba[0], rgba[1], rgba[2]}); }
  Radar* radar = nullptr;
  ScreenServices savedServices;
};

TEST_F(RadarPictureTest, EveryBundledMapsHousesLieOnTheirBlocks) {
  struct Case {
    const char* map;
    int houses;  // houses and open houses on the map
  } const cases[] = {{"freeplay", 16}, {"campaign", 12}, {"multiplayer", 12}, {"tiny", 3}, {"default/default", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    const std::string map = std::string("mod:Maps/") + c.map;
    ASSERT_TRUE(gGame->LoadMap(BLWString((map + ".z4m").c_str()))) << console.All();
    ASSERT_EQ(Narrow(radar->GetRadarTexture()), map + ".dds");
    VisImage_cl picture;
    std::string error;
    ASSERT_TRUE(picture.LoadFromFile((map + ".dds").c_str(), error)) << error;
    EXPECT_EQ(picture.m_iWidth, 128);
    EXPECT_EQ(picture.m_iHeight, 128);
    // The ground at the picture's corner is light; nothing on these maps stands there.
    EXPECT_GT(Brightest(&picture.m_Pixels[0]), 100);
    std::vector<VisVector_cl> houses;
    for (auto* n = gScene->mHouses.First(); n != nullptr; n = gScene->mHouses.Next(n))
      houses.push_back(n->value->GetPosition());
    for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
      houses.push_back(n->value->GetPosition());
    EXPECT_EQ(int(houses.size()), c.houses);
    for (const VisVector_cl& house : houses) {
      const uint8_t* pixel = PixelUnderMarker(picture, house);
      ASSERT_NE(pixel, nullptr) << house.x << ", " << house.y;
      EXPECT_LT(Brightest(pixel), 70) << house.x << ", " << house.y << ": " << int(pixel[0]) << " " << int(pixel[1])
                                      << " " << int(pixel[2]);
    }
  }
}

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
