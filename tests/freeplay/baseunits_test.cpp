#include <gtest/gtest.h>

#include <string>

#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "freeplay/efreeplay.h"
#include "tests/Game/gamefixture.h"
#include "tests/freeplay/seededsetup.h"
#include "tests/support/files.h"
#include "world/escene.h"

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
  static void Hold(const char16_t* prototype, int count) { gGame->GetOrderableUnits().Set(BLWString(prototype), count); }


  EUnitCatalog catalog;
};

}  // namespace

TEST_F(FreeplayBaseUnitsTest, TheBaseHoldsTheStartingVehiclesAndEveryOfferedVehicleMayBeBought) {
  gGame->SetFreeplay(true, 0);
  catalog.ScanUnits();
  gGame->GetOrderableUnits().Set(BLWString(u"mod:Prototypes/left.z4p"), 3);
  EFreeplay freeplay;
  SetupSeeded(freeplay, 0);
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
    SetupSeeded(freeplay, 3);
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
  SetupSeeded(freeplay, 2);
  EXPECT_EQ(Held(u"mod:Prototypes/left.z4p"), 3);
  EXPECT_EQ(Held(u"mod:Prototypes/engine.z4p"), -1);
}

TEST_F(FreeplayBaseUnitsTest, TheBasesCountsRideInTheSaveAndComeBackOnTheFirstTickAfterTheLoad) {
  gGame->SetFreeplay(true, 0);
  catalog.ScanUnits();
  std::string bytes;
  {
    EFreeplay played;
    SetupSeeded(played, 0);
    // Bought, ordered and a starting vehicle outside the catalogue taken out.
    Hold(u"mod:Prototypes/rtw.z4p", 3);
    Hold(u"mod:Prototypes/engine.z4p", 1);
    Hold(u"mod:Prototypes/boat.z4p", 0);
    bytes = BlockOf(played);
  }
  EFreeplay loaded;
  SetupSeeded(loaded, 0);
  ASSERT_EQ(Held(u"mod:Prototypes/engine.z4p"), 2);
  ASSERT_TRUE(ReadBlock(loaded, bytes));
  // Saved again before the tick hands them back, the block is the same.
  EXPECT_EQ(BlockOf(loaded), bytes);
  loaded.Update();
  EXPECT_EQ(Held(u"mod:Prototypes/rtw.z4p"), 3);
  EXPECT_EQ(Held(u"mod:Prototypes/engine.z4p"), 1);
  EXPECT_EQ(Held(u"mod:Prototypes/boat.z4p"), 0);
  // Handed back, the table is what the next save holds: a later purchase too.
  Hold(u"mod:Prototypes/engine.z4p", 4);
  int engines = -1;
  for (const FreeplayBaseVehicle& unit : loaded.GetBoughtUnitsToSave())
    if (unit.prototype == "mod:Prototypes/engine.z4p") engines = unit.count;
  EXPECT_EQ(engines, 4);
}

TEST_F(FreeplayBaseUnitsTest, ABlockWithoutBoughtCountsLeavesTheStartingBase) {
  gGame->SetFreeplay(true, 0);
  catalog.ScanUnits();
  std::string bytes;
  {
    // Without a catalogue and an empty table nothing is written as bought, as older saves hold it.
    EUnitCatalog* scanned = gUnitCatalog;
    gUnitCatalog = nullptr;
    EFreeplay played;
    SetupSeeded(played, 0);
    gGame->GetOrderableUnits().Clear();
    bytes = BlockOf(played);
    gUnitCatalog = scanned;
  }
  EFreeplay loaded;
  SetupSeeded(loaded, 0);
  ASSERT_TRUE(ReadBlock(loaded, bytes));
  EXPECT_TRUE(loaded.GetSavedBoughtUnits().empty());
  loaded.Update();
  EXPECT_EQ(Held(u"mod:Prototypes/engine.z4p"), 2);
  EXPECT_EQ(Held(u"mod:Prototypes/rtw.z4p"), 0);
  EXPECT_EQ(Held(u"mod:Prototypes/boat.z4p"), 1);
}

TEST_F(FreeplayBaseUnitsTest, ANegativeBoughtCountIsRefusedAndTheBaseStays) {
  gGame->SetFreeplay(true, 0);
  catalog.ScanUnits();
  std::string bytes;
  {
    EFreeplay played;
    SetupSeeded(played, 0);
    Hold(u"mod:Prototypes/engine.z4p", 1);
    bytes = BlockOf(played);
  }
  // The engine's bought count follows its name's last appearance (the starting vehicles come first).
  const std::u16string name = u"mod:Prototypes/engine.z4p";
  const std::string wide(reinterpret_cast<const char*>(name.data()), name.size() * 2);
  const size_t at = bytes.rfind(wide);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.substr(at + wide.size(), 4), std::string("\x01\0\0\0", 4));
  bytes.replace(at + wide.size(), 4, std::string("\xff\xff\xff\xff", 4));
  EFreeplay loaded;
  SetupSeeded(loaded, 0);
  EXPECT_FALSE(ReadBlock(loaded, bytes));
  loaded.Update();
  EXPECT_EQ(Held(u"mod:Prototypes/engine.z4p"), 2);
}
