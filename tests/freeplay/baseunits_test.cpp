#include <gtest/gtest.h>

#include <string>

#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "freeplay/efreeplay.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"

namespace {

class FreeplayBaseUnitsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    Vehicle("Ambulance/Ambulance", "AMBULANCE", "mod:Prototypes/rtw.z4p");
    Vehicle("Fire Department/Engine", "ENGINE", "mod:Prototypes/engine.z4p");
    Put("base/Units/Vehicles/Police/Campaign/unit.xml",
        "<unit id=\"CAMPAIGNONLY\"><campaign><missions value=\"1\"><prototype name=\"mod:Prototypes/cop.z4p\"/>"
        "</missions></campaign></unit>\n");
    Put("base/Specs/freeplaybase.xml",
        "<freeplaybase><vehicle prototype=\"mod:Prototypes/engine.z4p\" count=\"2\"/>"
        "<vehicle prototype=\"mod:Prototypes/boat.z4p\" count=\"1\"/></freeplaybase>\n");
    gUnitCatalog = &catalog;
  }
  void TearDown() override {
    gUnitCatalog = nullptr;
    GameFixture::TearDown();
  }
  void Vehicle(const std::string& folder, const char* id, const char* prototype) {
    Put("base/Units/Vehicles/" + folder + "/unit.xml",
        std::string("<unit id=\"") + id + "\"><freeplay><missions value=\"22\"><prototype name=\"" + prototype +
            "\"/><price value=\"400\"/></missions></freeplay></unit>\n");
  }
  static int Held(const char16_t* prototype) { return gGame->GetOrderableUnits().Get(BLWString(prototype)); }

  EUnitCatalog catalog;
};

}  // namespace

TEST_F(FreeplayBaseUnitsTest, TheBaseHoldsTheStartingVehiclesAndEveryOfferedVehicleMayBeBought) {
  gGame->SetFreeplay(true, 0);
  catalog.ScanUnits();
  gGame->GetOrderableUnits().Set(BLWString(u"mod:Prototypes/left.z4p"), 3);
  EFreeplay freeplay;
  freeplay.Setup(0);
  EXPECT_EQ(Held(u"mod:Prototypes/rtw.z4p"), 0);
  EXPECT_EQ(Held(u"mod:Prototypes/engine.z4p"), 2);
  // A starting vehicle outside the catalogue stands in the base all the same.
  EXPECT_EQ(Held(u"mod:Prototypes/boat.z4p"), 1);
  // Free play's own table: nothing of an earlier game stays, and a unit without a free-play
  // variant is not offered.
  EXPECT_EQ(Held(u"mod:Prototypes/left.z4p"), -1);
  EXPECT_EQ(Held(u"mod:Prototypes/cop.z4p"), -1);
}

// A multiplayer free play's host runs the orders of every player, and its clients show what may be
// ordered: both start with the catalogue and the multiplayer starting vehicles.
TEST_F(FreeplayBaseUnitsTest, AHostAndItsClientsStartWithTheMultiplayerBase) {
  Put("base/Specs/freeplaybase_mp.xml",
      "<freeplaybase_mp><vehicle prototype=\"mod:Prototypes/engine.z4p\" count=\"3\"/></freeplaybase_mp>\n");
  struct Case {
    const char* name;
    int mode;
  };
  for (const Case& c : {Case{"host", VI3::Game::kHostMatch}, Case{"client", VI3::Game::kClientMatch}}) {
    SCOPED_TRACE(c.name);
    gGame->SetGameMode(c.mode);
    gGame->SetFreeplay(true, 3);
    catalog.ScanUnits();
    gGame->GetOrderableUnits().Clear();
    EFreeplay freeplay;
    freeplay.Setup(3);
    EXPECT_EQ(Held(u"mod:Prototypes/engine.z4p"), 3);
    EXPECT_EQ(Held(u"mod:Prototypes/rtw.z4p"), 0);
    EXPECT_EQ(Held(u"mod:Prototypes/boat.z4p"), -1) << "the single player's base is not read";
  }
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
}

TEST_F(FreeplayBaseUnitsTest, TheCampaignsFreePlayKeepsTheTableItHas) {
  gGame->SetFreeplay(true, 2);
  catalog.ScanUnits();
  gGame->GetOrderableUnits().Set(BLWString(u"mod:Prototypes/left.z4p"), 3);
  EFreeplay freeplay;
  freeplay.Setup(2);
  EXPECT_EQ(Held(u"mod:Prototypes/left.z4p"), 3);
  EXPECT_EQ(Held(u"mod:Prototypes/engine.z4p"), -1);
}
