// The vehicle browsers and their lists: what a department offers, the rows' states and texts, the
// free-play counts, buying and selling, and the browser's auto-hide.
#include <string>
#include <utility>

#include "Game/eorderstack.h"
#include "Game/game.h"
#include "Gui/freeplaypricing.h"
#include "Gui/frontcontroller.h"
#include "Gui/sysutil.h"
#include "tests/Gui/listrowpicks.h"
#include "tests/Gui/orderingfixture.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"
#include "units/evehicle.h"
#include "world/prototype.h"

TEST_F(OrderingTest, TheFireBrowserListsItsDepartmentsUnitsInCatalogueOrder) {
  UIVi3VehicleList* list = FireBrowser()->GetList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 4);
  const char16_t* expected[] = {u"ENGINE", u"HIDDEN", u"LF", u"SLOW"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list->GetEntry(i)->unitName, BLWString(expected[i])) << i;
  EXPECT_EQ(list->GetDepartment(), BLWString(u"Fire Dept"));
  ASSERT_NE(ingame::VehicleBrowser(2)->GetList(), nullptr);
  EXPECT_EQ(ingame::VehicleBrowser(2)->GetList()->GetItemCount(), 1);  // police
  EXPECT_FALSE(ingame::VehicleBrowser(0)->HasEntries());                // ambulance
  EXPECT_EQ(ingame::FindVehicleBrowser(BLWString(u"fire dept")), FireBrowser());
}

TEST_F(OrderingTest, RowsShowStateTimeAndCountsByTheGame) {
  UIVi3VehicleList* list = FireBrowser()->GetList();
  auto row = [&](int item) { return dynamic_cast<UIVi3VehicleListElement*>(list->GetRow(item)); };
  // A hidden variant is listed with a disabled button.
  ASSERT_NE(row(1), nullptr);
  EXPECT_FALSE(row(0)->GetSelectButton()->IsDisabled());
  EXPECT_TRUE(row(1)->GetSelectButton()->IsDisabled());
  // The price without ",-", the seats image only with seats.
  EXPECT_EQ(ShownText(row(0)->GetPriceText()), "600");
  EXPECT_FALSE(row(0)->GetSlotsImage()->IsSleeping());
  EXPECT_TRUE(row(3)->GetSlotsImage()->IsSleeping());
  // Unavailable with a remaining time of 125 s: 2 minutes and 05 seconds.
  list->SetUnitAvailable(BLWString(u"LF"), false);
  list->SetUnitRemainingTime(BLWString(u"LF"), 125);
  EXPECT_TRUE(row(2)->GetSelectButton()->IsDisabled());
  EXPECT_FALSE(row(2)->GetRemainingTimeText()->IsSleeping());
  const std::string shown = ShownText(row(2)->GetRemainingTimeText());
  EXPECT_NE(shown.find("2"), std::string::npos) << shown;
  EXPECT_NE(shown.find("05"), std::string::npos) << shown;
  list->SetUnitRemainingTime(BLWString(u"LF"), -1);
  EXPECT_TRUE(row(2)->GetRemainingTimeText()->IsSleeping());
  list->SetUnitAvailable(BLWString(u"lf"), true);
  EXPECT_FALSE(row(2)->GetSelectButton()->IsDisabled());
  // The browser rounds a remaining time up to whole seconds.
  FireBrowser()->SetUnitRemainingTime(BLWString(u"LF"), 59.2f);
  EXPECT_EQ(list->FindEntryByName(BLWString(u"LF"))->remainingSeconds, 60);
  // No owned count in a mission.
  EXPECT_TRUE(row(0)->GetCountText()->IsSleeping());
}

TEST_F(OrderingTest, FreePlayCountsShowStockAndServiceAndRefreshOncePerSecond) {
  gGame->SetFreeplay(true, 0);
  for (const char* p : {"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p", "mod:Prototypes/Vehicles/Fire Department/lf.z4p"})
    gGame->GetOrderableUnits().Set(BLWString(p), 1);
  RefillVehicleBrowsers(false);
  UIVi3VehicleList* list = FireBrowser()->GetList();
  // In free play with counts only the units free play offers are listed.
  ASSERT_EQ(list->GetItemCount(), 2);
  VehicleListEntry* engine = list->FindEntryByName(BLWString(u"ENGINE"));
  ASSERT_NE(engine, nullptr);
  engine->stock = 2;
  list->RefreshItem(engine->index);
  auto* row = dynamic_cast<UIVi3VehicleListElement*>(list->GetRow(engine->index));
  EXPECT_FALSE(row->GetCountText()->IsSleeping());
  EXPECT_EQ(ShownText(row->GetCountText()), "2");
  // Campaign free play shows none.
  gGame->SetFreeplay(true, 2);
  list->RefreshItem(engine->index);
  EXPECT_TRUE(row->GetCountText()->IsSleeping());
  gGame->SetFreeplay(false, 0);
}

// In service: the scene's vehicles of the prototype (any case of its name, not destroyed, above a
// tenth of their energy) and the orders of it, waiting or on their way.
TEST_F(OrderingTest, InServiceCountsTheScenesVehiclesAndTheOrdersOfEachPrototype) {
  gGame->SetFreeplay(true, 0);
  const char* engineFile = "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p";
  for (const char* p : {engineFile, "mod:Prototypes/Vehicles/Fire Department/lf.z4p"})
    gGame->GetOrderableUnits().Set(BLWString(p), 1);
  RefillVehicleBrowsers(false);
  Prototype engine(Prototype::kVehicles, BLWString(u"Fire Department"),
                   BLWString(u"MOD:Prototypes/Vehicles/FIRE Department/FireEngine.z4p"), BLWString(engineFile));
  Prototype other(Prototype::kVehicles, BLWString(u"Fire Department"), BLWString(u"mod:Prototypes/Vehicles/x.z4p"),
                  BLWString(u"mod:Prototypes/Vehicles/x.z4p"));
  struct Placed {
    Prototype* prototype;
    float energy;  // of the maximum
    bool destroyed;
  } const placed[] = {{&engine, 1.0f, false}, {&engine, 0.5f, false}, {&engine, 0.1f, false},
                      {&engine, 1.0f, true},  {&other, 1.0f, false},  {nullptr, 1.0f, false}};
  for (const Placed& p : placed) {
    EVehicle* vehicle = new EVehicle();
    ASSERT_NE(gScene->AddActor(vehicle, false), nullptr);
    // Named only: the test's prototypes have no model to load.
    vehicle->mPrototype = p.prototype;
    vehicle->mEnergy = p.energy * vehicle->mMaxEnergy;
    vehicle->mDestroyed = p.destroyed;
  }
  EOrder order;
  order.prototype = BLWString(u"mod:prototypes/vehicles/fire department/FIREENGINE.z4p");
  gGame->GetOrderStack().PushPending(order);
  UIVi3VehicleList* list = FireBrowser()->GetList();
  list->RefreshCountsNow();
  const VehicleListEntry* engineEntry = list->FindEntryByName(BLWString(u"ENGINE"));
  const VehicleListEntry* lf = list->FindEntryByName(BLWString(u"LF"));
  ASSERT_NE(engineEntry, nullptr);
  ASSERT_NE(lf, nullptr);
  EXPECT_EQ(engineEntry->inService, 3);
  EXPECT_EQ(engineEntry->inService, gScene->CountVehiclesOfPrototype(BLWString(engineFile)) +
                                        gGame->GetOrderStack().CountOrders(BLWString(engineFile)));
  EXPECT_EQ(lf->inService, 0);
  // The periodic refresh a second later counts anew: one more engine arrived.
  EVehicle* arrived = new EVehicle();
  ASSERT_NE(gScene->AddActor(arrived, false), nullptr);
  arrived->mPrototype = &engine;
  list->RefreshCounts();
  EXPECT_EQ(engineEntry->inService, 3) << "not yet a second";
  gGame->SetStepCounter(gGame->GetStepCounter() + static_cast<int>(1.0f / gGame->GetStepLength() + 1.0f));
  list->RefreshCounts();
  EXPECT_EQ(engineEntry->inService, 4);
  gGame->GetOrderStack().Clear();
  gGame->SetFreeplay(false, 0);
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) n->value->mPrototype = nullptr;
}

// The refresh keeps each entry's unit and prototype between refreshes: a reloaded catalogue and an
// entry naming another unit are counted by what they name now.
TEST_F(OrderingTest, TheCountRefreshFollowsAReloadedCatalogueAndRenamedEntries) {
  gGame->SetFreeplay(true, 0);
  const char* engineFile = "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p";
  const char* planeFile = "mod:Prototypes/Vehicles/Fire Department/lf.z4p";
  for (const char* p : {engineFile, planeFile}) gGame->GetOrderableUnits().Set(BLWString(p), 1);
  RefillVehicleBrowsers(false);
  Prototype engine(Prototype::kVehicles, BLWString(u"Fire Department"), BLWString(engineFile), BLWString(engineFile));
  Prototype plane(Prototype::kVehicles, BLWString(u"Fire Department"), BLWString(planeFile), BLWString(planeFile));
  for (Prototype* p : {&engine, &engine, &plane}) {
    EVehicle* vehicle = new EVehicle();
    ASSERT_NE(gScene->AddActor(vehicle, false), nullptr);
    vehicle->mPrototype = p;  // named only: no model to load
  }
  UIVi3VehicleList* list = FireBrowser()->GetList();
  auto shown = [&](const char16_t* unit) {
    const VehicleListEntry* entry = list->FindEntryByName(BLWString(unit));
    EXPECT_NE(entry, nullptr) << BLWString(unit).ToNarrow().Text();
    if (entry == nullptr) return std::make_pair(-1, std::string());
    auto* row = dynamic_cast<UIVi3VehicleListElement*>(list->GetRow(entry->index));
    return std::make_pair(static_cast<int>(entry->inService), row != nullptr ? ShownText(row->GetCountText()) : "");
  };
  list->RefreshCountsNow();
  EXPECT_EQ(shown(u"ENGINE"), std::make_pair(2, std::string("2")));
  EXPECT_EQ(shown(u"LF"), std::make_pair(1, std::string("1")));
  // The catalogue read anew with the two units' prototypes swapped, the lists not filled again.
  catalog.DeleteUnits();
  Vehicle("ENGINE", 0, 600, 2, 90, 3, "", planeFile);
  Vehicle("LF", 0, 2000, 0, 300, 3, "", engineFile);
  list->RefreshCountsNow();
  EXPECT_EQ(shown(u"ENGINE"), std::make_pair(1, std::string("1")));
  EXPECT_EQ(shown(u"LF"), std::make_pair(2, std::string("2")));
  // An entry that names another unit counts that unit's prototype; a unit the catalogue lacks, none.
  VehicleListEntry* first = list->GetEntry(0);
  VehicleListEntry* second = list->GetEntry(1);
  ASSERT_NE(second, nullptr);
  first->unitName = BLWString(u"lf");
  second->unitName = BLWString(u"GONE");
  list->RefreshCountsNow();
  EXPECT_EQ(first->inService, 2);
  EXPECT_EQ(second->inService, 0);
  gGame->SetFreeplay(false, 0);
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) n->value->mPrototype = nullptr;
}

TEST_F(OrderingTest, OnlyOnePlaneMayBeOwned) {
  struct Case {
    const char16_t* unit;
    int stock, inService;
    bool may;
  } const cases[] = {
      {u"LF", 0, 0, true}, {u"LF", 1, 0, false}, {u"LF", 0, 1, false}, {u"ENGINE", 5, 3, true}, {u"ENGINE", 0, 0, true},
  };
  for (const Case& c : cases) {
    VehicleListEntry* entry = Entry(c.unit);
    ASSERT_NE(entry, nullptr);
    entry->stock = c.stock;
    entry->inService = c.inService;
    EXPECT_EQ(entry->MayOwnAnother(), c.may) << BLWString(c.unit).ToNarrow().Text() << " " << c.stock;
  }
}

TEST_F(OrderingTest, BuyingAndSellingUseTheFreePlayFactors) {
  gGame->SetFreeplay(true, 0);
  freeplaypricing::SetSource([] {
    FreeplayPricing p;
    p.BuyFactor = 2.5f;
    p.SellFactor = 0.5f;
    return p;
  });
  VehicleListEntry* engine = Entry(u"ENGINE");  // 600: buy 1500, sell 750
  ASSERT_NE(engine, nullptr);
  mission->SetMoney(2000);
  const BLWString prototype = engine->GetVariant()->prototype;
  gGame->GetOrderableUnits().Clear();
  engine->Buy();
  EXPECT_EQ(mission->GetMoney(), 500);
  EXPECT_EQ(engine->stock, 1);
  // The bought vehicle stands in the base: the order stack may send it.
  EXPECT_EQ(gGame->GetOrderableUnits().Get(prototype), 1);
  // Not enough money: nothing happens.
  engine->Buy();
  EXPECT_EQ(mission->GetMoney(), 500);
  EXPECT_EQ(engine->stock, 1);
  EXPECT_EQ(gGame->GetOrderableUnits().Get(prototype), 1);
  engine->Sell();
  EXPECT_EQ(mission->GetMoney(), 1250);
  EXPECT_EQ(engine->stock, 0);
  EXPECT_EQ(gGame->GetOrderableUnits().Get(prototype), 0);
  // A client asks its host: nothing changes here.
  gGame->SetGameMode(6);
  engine->Buy();
  engine->Sell();
  EXPECT_EQ(mission->GetMoney(), 1250);
  EXPECT_EQ(engine->stock, 0);
  EXPECT_EQ(gGame->GetOrderableUnits().Get(prototype), 0);
  // The host's booking of the purchase reaches the client: its base holds the vehicle as the host's does.
  engine->Bought();
  EXPECT_EQ(engine->stock, 1);
  EXPECT_EQ(gGame->GetOrderableUnits().Get(prototype), 1);
  engine->Sold();
  EXPECT_EQ(gGame->GetOrderableUnits().Get(prototype), 0);
  EXPECT_EQ(mission->GetMoney(), 1250) << "the client's money follows the host's state";
  gGame->SetGameMode(0);
  gGame->GetOrderableUnits().Clear();
  freeplaypricing::SetSource(nullptr);
  gGame->SetFreeplay(false, 0);
}

// A vehicle sent out of the base that leaves the world whole (home again) may be ordered again; a
// wreck may not, and a client's base follows its host's orders.
TEST_F(OrderingTest, AVehicleBackFromTheWorldMayBeOrderedAgain) {
  gGame->SetFreeplay(true, 0);
  const char* engineFile = "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p";
  const BLWString prototype(engineFile);
  gGame->GetOrderableUnits().Set(prototype, 1);
  RefillVehicleBrowsers(false);
  VehicleListEntry* engine = FireBrowser()->GetList()->FindEntryByName(BLWString(u"ENGINE"));
  ASSERT_NE(engine, nullptr);
  Prototype kind(Prototype::kVehicles, BLWString(u"Fire Department"), prototype, prototype);
  struct Case {
    bool destroyed;
    int mode;
    int orderable, stock;
  } const cases[] = {{false, 0, 1, 1}, {true, 0, 0, 0}, {false, 6, 0, 1}};
  for (const Case& c : cases) {
    gGame->SetGameMode(c.mode);
    gGame->GetOrderableUnits().Set(prototype, 0);
    engine->stock = 0;
    engine->inService = 1;
    EVehicle vehicle;
    vehicle.mPrototype = &kind;
    vehicle.mDestroyed = c.destroyed;
    OnObjectRemoved(&vehicle);
    vehicle.mPrototype = nullptr;
    EXPECT_EQ(gGame->GetOrderableUnits().Get(prototype), c.orderable) << c.destroyed << " " << c.mode;
    EXPECT_EQ(engine->stock, c.stock) << c.destroyed << " " << c.mode;
  }
  gGame->SetGameMode(0);
  gGame->GetOrderableUnits().Clear();
  gGame->SetFreeplay(false, 0);
}

TEST(FreeplayPricing, PricesAreFloorsOfTheFactorsAndSumsDoNotOverflow) {
  struct Case {
    int32_t price;
    float buy, sell;
    int64_t bought, sold;
    const char16_t* shown;
  } const cases[] = {
      {125, 10.0f, 0.5f, 1250, 625, u"1.250,-"},
      {100, 9.99f, 0.5f, 999, 500, u"999,-"},
      {1, 1234567.0f, 0.0f, 1234567, 0, u"1.234.567,-"},
  };
  for (const Case& c : cases) {
    static FreeplayPricing p;
    p.BuyFactor = c.buy;
    p.SellFactor = c.sell;
    freeplaypricing::SetSource([] { return p; });
    EXPECT_EQ(freeplaypricing::BuyPrice(c.price), c.bought) << c.price;
    EXPECT_EQ(freeplaypricing::SellPrice(c.price), c.sold) << c.price;
    EXPECT_EQ(FormatMoney(freeplaypricing::ClampMoney(c.bought), true), BLWString(c.shown));
  }
  freeplaypricing::SetSource(nullptr);
  EXPECT_EQ(freeplaypricing::ClampMoney(int64_t{3000000000}), 2147483647);
  EXPECT_EQ(freeplaypricing::ClampMoney(-int64_t{3000000000}), -2147483647 - 1);
  // The crew price grows by SquadPriceGrowth percent per member of the kind on the map.
  EXPECT_EQ(freeplaypricing::CrewPrice(100, 0), 100);
  EXPECT_EQ(freeplaypricing::CrewPrice(100, 2), 110);  // 1.05^2 x 100 = 110.25
}

TEST_F(OrderingTest, TheBrowserClosesAfterFifteenSecondsAwayButNotWhileTheInfoWindowIsUp) {
  CVi3VehicleBrowser* browser = FireBrowser();
  PointAt(900, 700);
  browser->ShowAnimated();
  Frames(10);
  ASSERT_TRUE(browser->IsVisible());
  // 14.9 s away, then back over it: still open, and the countdown starts again.
  PointAt(50, 100);
  EXPECT_FLOAT_EQ(browser->GetCountdown(), CVi3VehicleBrowser::kAutoHideSeconds);
  PointAt(900, 700);  // 0.02 s
  Frames(148, 0.1);
  EXPECT_TRUE(browser->IsVisible());
  PointAt(50, 100);
  EXPECT_FLOAT_EQ(browser->GetCountdown(), CVi3VehicleBrowser::kAutoHideSeconds);
  PointAt(900, 700);
  Frames(150, 0.1);
  EXPECT_FALSE(browser->IsVisible());
  // No countdown while the information window is up.
  browser->ShowAnimated();
  Frames(5);
  OpenInfo(u"ENGINE");
  ASSERT_TRUE(Info()->IsVisible());
  PointAt(900, 740);
  Frames(200, 0.1);
  EXPECT_TRUE(browser->IsVisible());
  EXPECT_TRUE(Info()->IsVisible());
}

TEST_F(OrderingTest, EveryPointOfAVehicleRowAnswersAndAClickOnItsPriceSelectsIt) {
  CVi3VehicleBrowser* browser = FireBrowser();
  PointAt(900, 700);
  browser->ShowAnimated();
  Frames(10);
  ASSERT_TRUE(browser->IsVisible());
  UIVi3VehicleList* list = browser->GetList();
  for (int r = 0; r < list->GetItemCount(); ++r) {
    auto* row = dynamic_cast<UIVi3VehicleListElement*>(list->GetRow(r));
    ASSERT_NE(row, nullptr);
    const auto dead = listrows::DeadPoints(*ui, *row);
    EXPECT_TRUE(dead.empty()) << "row " << r << ": " << listrows::Describe(dead);
  }
  auto* third = dynamic_cast<UIVi3VehicleListElement*>(list->GetRow(2));
  const listrows::Point price = listrows::Middle(*third->GetPriceText());
  Click(price.x, price.y);
  EXPECT_EQ(list->GetSelection(), 2);
}

TEST_F(OrderingTest, AnEmptyBrowserClosesAtOnce) {
  CVi3VehicleBrowser* ambulance = ingame::VehicleBrowser(0);
  ambulance->ShowAnimated();
  Frame();
  EXPECT_FALSE(ambulance->IsVisible());
}
