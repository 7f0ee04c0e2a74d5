// The vehicle information window: the default crew within the seats, adding and removing members,
// the price panel with the budget, the count buttons, the order that reaches the order stack and
// the crew's alternative prototypes drawn from the screens' own generator.
#include "Game/controlscreens.h"
#include "Game/emission.h"
#include "Game/eorderstack.h"
#include "Game/freeplayservices.h"
#include "Game/game.h"
#include "Game/screenservices.h"
#include "Gui/controlscreenservices.h"
#include "Gui/cvi3addinfodialog.h"
#include "Gui/ingameservices.h"
#include "Gui/screenrandom.h"
#include "Gui/uivi3blinktext.h"
#include "Gui/uivi3simplebutton.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/core/gamerandom.h"
#include "tests/Gui/orderingfixture.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"

TEST_F(OrderingTest, TwoSeatsWithADefaultCrewOfThreeTakeTwo) {
  OpenInfo(u"ENGINE");
  CVi3VehicleInfo* info = Info();
  ASSERT_TRUE(info->HasRecord());
  EXPECT_EQ(info->GetRecord().seats, 2);
  EXPECT_EQ(info->CountChosenCrew(), 2);
  EXPECT_EQ(info->GetSeatsUsed(), 2);
  EXPECT_FALSE(info->AddCrew(0));
  EXPECT_EQ(info->CountChosenCrew(), 2);
  // The chosen buttons: two members enabled, the rest empty, disabled seats.
  EXPECT_FALSE(info->GetChosenCrew(0)->IsDisabled());
  EXPECT_FALSE(info->GetChosenCrew(1)->IsDisabled());
  EXPECT_TRUE(info->GetChosenCrew(2)->IsDisabled());
  EXPECT_FALSE(info->GetChosenCrew(2)->HasValue());
}

TEST_F(OrderingTest, RemovingAMemberShiftsTheLastIntoItsPlace) {
  // A record of its own: three seats, three crew slots.
  VehicleInfoRecord record;
  record.seats = 3;
  record.price = 100;
  record.direct = true;
  record.unitName = BLWString(u"ENGINE");
  record.prototype = BLWString(u"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p");
  for (int i = 0; i < 3; ++i) {
    record.crew[i].slot = i;
    record.crew[i].seats = 1;
    record.crew[i].price = 10 * (i + 1);
    record.crew[i].unitName = BLWString::Printf(u"M%d", i);
  }
  CVi3VehicleInfo* info = Info();
  info->ShowRecord(record);
  info->FinishShow();
  ASSERT_TRUE(info->AddCrew(0));
  ASSERT_TRUE(info->AddCrew(1));
  ASSERT_TRUE(info->AddCrew(2));
  EXPECT_EQ(info->VehiclePrice(), 160);
  info->RemoveCrew(0);
  EXPECT_EQ(info->CountChosenCrew(), 2);
  EXPECT_EQ(info->GetChosenSlot(0), 2);
  EXPECT_EQ(info->GetChosenSlot(1), 1);
  EXPECT_EQ(info->GetChosenSlot(2), -1);
  EXPECT_EQ(info->GetChosenCrew(0)->GetValue(), 2);
  EXPECT_EQ(info->VehiclePrice(), 150);
  // By name: the last member of that name goes; voice control's names work only while visible.
  EXPECT_TRUE(info->RemoveCrewByName(BLWString(u"m1")));
  EXPECT_EQ(info->CountChosenCrew(), 1);
  EXPECT_TRUE(info->IsCrewOffered(BLWString(u"M0")));
  EXPECT_TRUE(info->AddCrewByName(BLWString(u"M0")));
  EXPECT_EQ(info->GetChosenSlot(1), 0);
  info->HideAnimated();
  Frames(20);
  EXPECT_FALSE(info->IsCrewOffered(BLWString(u"M0")));
  EXPECT_FALSE(info->AddCrewByName(BLWString(u"M0")));
}

TEST_F(OrderingTest, OkFollowsTheBudgetAndTheRemainingBudgetBlinks) {
  // Money 1000, the engine 600 and one member of 300: 900, OK enabled.
  OpenInfo(u"ENGINE");
  CVi3VehicleInfo* info = Info();
  info->RemoveCrew(1);
  EXPECT_EQ(info->TotalPrice(), 900);
  EXPECT_FALSE(info->GetOk()->IsDisabled());
  EXPECT_FALSE(info->GetTargetOk()->IsDisabled());
  EXPECT_FALSE(info->GetRemainingBudgetText()->IsBlinking());
  EXPECT_EQ(ShownText(info->GetPriceText()), "900,-");
  // One more vehicle: 1800, OK disabled, the remaining budget blinks.
  EXPECT_TRUE(info->GetCountUp()->IsDisabled());  // 1800 is not below 1000
  info->SetOrderCount(2);
  info->RefreshPricePanel();
  EXPECT_EQ(info->TotalPrice(), 1800);
  EXPECT_TRUE(info->GetOk()->IsDisabled());
  EXPECT_TRUE(info->GetRemainingBudgetText()->IsBlinking());
  EXPECT_FALSE(info->GetCountDown()->IsDisabled());
  // A disabled OK orders nothing.
  EXPECT_FALSE(info->Order(false));
  EXPECT_TRUE(gGame->GetOrderStack().GetTransit().empty());
}

TEST_F(OrderingTest, PricesOfModDataNeitherOverflowNorPay) {
  VehicleInfoRecord record;
  record.seats = 1;
  record.price = 2000000000;
  record.direct = true;
  record.unitName = BLWString(u"ENGINE");
  record.prototype = BLWString(u"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p");
  record.crew[0].slot = 0;
  record.crew[0].seats = 1;
  record.crew[0].price = 2000000000;
  CVi3VehicleInfo* info = Info();
  mission->SetMoney(2147483647);
  info->ShowRecord(record);
  info->FinishShow();
  ASSERT_TRUE(info->AddCrew(0));
  EXPECT_EQ(info->TotalPrice(), int64_t{4000000000});
  EXPECT_TRUE(info->GetOk()->IsDisabled());
  EXPECT_FALSE(info->Order(false));
  // A negative total would pay the player: no order either.
  record.price = -500;
  record.crew[0].price = 0;
  info->ShowRecord(record);
  EXPECT_LT(info->TotalPrice(), 0);
  EXPECT_TRUE(info->GetOk()->IsDisabled());
  EXPECT_TRUE(gGame->GetOrderStack().GetTransit().empty());
  EXPECT_EQ(mission->GetMoney(), 2147483647);
}

TEST_F(OrderingTest, ThePlaneAndMultiplayerOrderOneVehicle) {
  mission->SetMoney(100000);
  struct Case {
    const char16_t* unit;
    int mode;
    bool countButtons;
  } const cases[] = {{u"ENGINE", 0, true}, {u"LF", 0, false}, {u"ENGINE", 3, false}};
  for (const Case& c : cases) {
    gGame->SetGameMode(c.mode);
    OpenInfo(c.unit);
    EXPECT_EQ(!Info()->GetCountUp()->IsDisabled(), c.countButtons) << c.mode;
    Info()->SetOrderCount(2);
    Info()->RefreshPricePanel();
    EXPECT_EQ(!Info()->GetCountDown()->IsDisabled(), c.countButtons) << c.mode;
    Info()->HideAnimated();
    Frames(20);
  }
  gGame->SetGameMode(0);
}

TEST_F(OrderingTest, OkPutsTheOrderOnTheStackWithItsDelay) {
  mission->SetMoney(5000);
  OpenInfo(u"ENGINE");
  CVi3VehicleInfo* info = Info();
  ASSERT_FALSE(info->GetOk()->IsDisabled());
  ASSERT_TRUE(info->Order(false));
  ASSERT_EQ(info->GetLastOrders().size(), 1u);
  const EOrder& order = info->GetLastOrders()[0];
  EXPECT_EQ(order.prototype, BLWString(u"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p"));
  EXPECT_EQ(order.crew.size(), 2u);
  EXPECT_EQ(order.price, 1200);
  EXPECT_FLOAT_EQ(order.remaining, 1200.0f / 90.0f);
  EXPECT_EQ(order.label, BLWString(u"ENGINE"));
  // The bundled prototype is known: the order leaves and costs its price.
  EXPECT_EQ(gGame->GetOrderStack().GetTransit().size(), 1u);
  EXPECT_EQ(mission->GetMoney(), 5000 - 1200);
}

TEST_F(OrderingTest, AUnitWithoutSpeedLeavesWithoutDelayAndALine) {
  OpenInfo(u"SLOW");
  // The unit has no crew and costs 100; the order's delay is 0 and the line names it.
  ASSERT_TRUE(Info()->Order(false));
  EXPECT_TRUE(console.Mentions("SLOW has a speed of 0"));
}

TEST_F(OrderingTest, TheSameSeedDrawsTheSameCrewPrototypes) {
  mission->SetMoney(100000);
  auto draw = [&](unsigned seed) {
    screenrandom::Seed(seed);
    OpenInfo(u"ENGINE");
    std::vector<std::string> crews;
    for (int n = 0; n < 8; ++n) {
      EXPECT_TRUE(Info()->Order(false)) << n;
      for (const EOrder& order : Info()->GetLastOrders())
        for (const BLWString& member : order.crew) crews.push_back(member.ToNarrow().Text());
    }
    Info()->HideAnimated();
    Frames(20);
    return crews;
  };
  const unsigned game = GameRandState();
  const std::vector<std::string> first = draw(77);
  ASSERT_EQ(first.size(), 16u);
  EXPECT_EQ(draw(77), first);
  // Both prototypes are drawn over the sixteen members.
  int alternatives = 0;
  for (const std::string& p : first) alternatives += p.find("crew2") != std::string::npos ? 1 : 0;
  EXPECT_GT(alternatives, 0);
  EXPECT_LT(alternatives, 16);
  // The game's own generator is not moved by the screens.
  EXPECT_EQ(GameRandState(), game);
}

TEST_F(OrderingTest, TheHelpTextFollowsTheFocusedCrewButton) {
  OpenInfo(u"ENGINE");
  CVi3VehicleInfo* info = Info();
  auto pointAt = [&](UIElement* element) {
    float x = 0, y = 0;
    element->GetScreenPosition(x, y);
    PointAt(x + element->GetWidth() / 2, y + element->GetHeight() / 2);
    Frame();
  };
  pointAt(info->GetOfferedCrew(0));
  ASSERT_FALSE(info->GetHelpText()->IsSleeping());
  EXPECT_EQ(info->GetHelpText()->GetTextID(), BLWString(u"ID_STATIC_HELP_ADD_CREW"));
  pointAt(info->GetChosenCrew(0));
  EXPECT_EQ(info->GetHelpText()->GetTextID(), BLWString(u"ID_STATIC_HELP_REMOVE_CREW"));
  PointAt(1000, 20);
  Frame();
  EXPECT_TRUE(info->GetHelpText()->IsSleeping());
}

TEST_F(OrderingTest, TheWindowPausesOnlyBySinglePlayerMissionsOnEasyLevels) {
  struct Case {
    int difficulty;
    bool freeplay;
    int mode;
    bool pause;
  } const cases[] = {{0, false, 0, true}, {1, false, 0, true}, {2, false, 0, false}, {0, true, 0, false},
                     {0, false, 3, false}};
  for (const Case& c : cases) {
    cvar::z4_difficulty().SetInt(c.difficulty);
    gGame->SetFreeplay(c.freeplay, 0);
    gGame->SetGameMode(c.mode);
    EXPECT_EQ(CVi3VehicleInfo::ShouldPause(), c.pause) << c.difficulty << c.freeplay << c.mode;
  }
  gGame->SetFreeplay(false, 0);
  gGame->SetGameMode(0);
  cvar::z4_difficulty().SetInt(0);
  cvar::z4_gamespeed().SetFloat(1.0f);
  // The keys ask the window through the control services whether it holds the pause.
  ControlScreenServices control;
  FillControlScreenServices(control);
  SetControlScreenServices(control);
  EXPECT_FALSE(controlscreens::CrewHoldsPause());
  OpenInfo(u"ENGINE");
  EXPECT_TRUE(Info()->IsHoldingPause());
  EXPECT_TRUE(controlscreens::CrewHoldsPause());
  EXPECT_TRUE(gGame->IsPaused());
  Info()->HideAnimated();
  Frames(20);
  EXPECT_FALSE(Info()->IsHoldingPause());
  EXPECT_FALSE(controlscreens::CrewHoldsPause());
  EXPECT_FALSE(gGame->IsPaused());
  SetControlScreenServices(ControlScreenServices());
  cvar::z4_difficulty().SetInt(1);
}

TEST_F(OrderingTest, TheFreePlayModeShowsParkingAndBuysThroughTheWindow) {
  gGame->SetFreeplay(true, 0);
  gGame->GetOrderableUnits().Set(BLWString(u"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p"), 0);
  PrepareIngameGuiForFreeplay();
  ASSERT_TRUE(Info()->IsFreeplayMode());
  mission->SetMoney(100000);
  OpenInfo(u"ENGINE");
  CVi3VehicleInfo* info = Info();
  Frame();
  EXPECT_EQ(ShownText(info->GetParkingText()), "30/30");
  // No vehicle owned: no order, the overlay over the preview.
  EXPECT_TRUE(info->GetOk()->IsDisabled());
  EXPECT_FALSE(info->GetOverlay()->IsSleeping());
  ASSERT_FALSE(info->GetBuy()->IsDisabled());
  info->Buy();
  EXPECT_EQ(mission->GetMoney(), 100000 - 6000);
  Frame();
  EXPECT_EQ(ShownText(info->GetParkingText()), "29/30");
  EXPECT_TRUE(info->GetOverlay()->IsSleeping());
  EXPECT_FALSE(info->GetSell()->IsDisabled());
  gGame->SetFreeplay(false, 0);
}

// The money's displays follow a change of the money while the window is up: the budget, the rest,
// and the order buttons, also in free play's per-frame refresh.
TEST_F(OrderingTest, TheBudgetAndTheOrderButtonsFollowTheMoneyWhileTheWindowIsUp) {
  gGame->SetFreeplay(true, 0);
  gGame->GetOrderableUnits().Set(BLWString(u"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p"), 0);
  PrepareIngameGuiForFreeplay();
  mission->SetMoney(100000);
  OpenInfo(u"ENGINE");
  CVi3VehicleInfo* info = Info();
  info->Buy();
  Frames(2);
  EXPECT_EQ(ShownText(info->GetBudgetText()), "94.000,-");
  EXPECT_EQ(ShownText(info->GetRemainingBudgetText()), "92.800,-");
  EXPECT_FALSE(info->GetOk()->IsDisabled());
  mission->SetMoney(1000);
  RefreshMoneyDisplays();
  EXPECT_EQ(ShownText(info->GetBudgetText()), "1.000,-");
  EXPECT_TRUE(info->GetOk()->IsDisabled());
  Frames(2);
  EXPECT_TRUE(info->GetOk()->IsDisabled()) << "the per-frame refresh enabled it again";
  mission->SetMoney(5000);
  RefreshMoneyDisplays();
  Frames(2);
  EXPECT_FALSE(info->GetOk()->IsDisabled());
  gGame->SetFreeplay(false, 0);
}

// Each start of play picks the information window's mode, and the session's reset of the
// interface that follows keeps it: free play offers buying and selling, the campaign's free play
// and a mission order from their budget.
TEST_F(OrderingTest, EachStartPicksTheInformationWindowsModeAndTheResetAfterItKeepsIt) {
  const ScreenServices savedScreens = GetScreenServices();
  ScreenServices screens;
  FillIngameScreenServices(screens);
  SetScreenServices(screens);
  const FreeplayServices savedFreeplay = GetFreeplayServices();
  FreeplayServices freeplay;
  freeplay.create = [] { return new EMission(); };
  SetFreeplayServices(freeplay);
  const struct {
    const char* start;
    VI3::Game::Mode mode;
    int kind;
    bool freeplayMode;
  } cases[] = {
      {"endless free play", VI3::Game::kSinglePlayer, 0, true},
      {"challenge free play", VI3::Game::kSinglePlayer, 1, true},
      {"the campaign's free play", VI3::Game::kSinglePlayer, 2, false},
      {"a host's endless free play", VI3::Game::kHostStarting, 3, true},
      {"a host's challenge free play", VI3::Game::kHostStarting, 4, true},
  };
  for (const auto& c : cases) {
    Info()->SetFreeplayMode(!c.freeplayMode);
    gGame->SetGameMode(c.mode);
    gGame->StartFreeplay(c.kind, BLString(""));
    // The host's match begins when the players are ready, with the same reset.
    if (c.mode == VI3::Game::kHostStarting) gGame->StartMatch();
    EXPECT_EQ(Info()->IsFreeplayMode(), c.freeplayMode) << c.start;
    EXPECT_EQ(Info()->GetBuy()->IsSleeping(), !c.freeplayMode) << c.start;
    EXPECT_EQ(Info()->GetSell()->IsSleeping(), !c.freeplayMode) << c.start;
  }
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
  gGame->ResetSession();
  gGame->SetFreeplay(false, 0);
  gGame->SetMission(mission.get());
  Info()->SetFreeplayMode(true);
  gGame->PrepareMissionStart();
  EXPECT_FALSE(Info()->IsFreeplayMode()) << "a mission";
  SetFreeplayServices(savedFreeplay);
  SetScreenServices(savedScreens);
}

// An equipment slot's image base is the catalogue's icon, which holds the unit's folder already
// (it was prefixed once more, so no equipment button found its pictures).
TEST_F(OrderingTest, AnEquipmentSlotTakesTheCataloguesIconAsItStands) {
  XmlDocument document;
  document.Parse(u"<unit id=\"KIT\"/>");
  catalog.LoadEquipment(document, BLWString(u"mod:Units/Equipment/Test/KIT/unit.xml"));
  EEquipmentItem* kit = catalog.FindEquipment(BLWString(u"KIT"));
  ASSERT_NE(kit, nullptr);
  EVehicleVariant variant;
  variant.equipment.push_back(kit);
  VehicleInfoRecord record;
  record.Fill(variant);
  ASSERT_EQ(record.UsedEquipment(), 1);
  EXPECT_EQ(std::string(record.equipment[0].image.ToNarrow().Text()), "mod:Units/Equipment/Test/KIT/icon");
}


// The preview shows the unit's model: the preview object takes its model as a placed vehicle does,
// and nothing of it is filed in the scene.
TEST_F(OrderingTest, ThePreviewObjectHasItsModelAndStaysOutOfTheScene) {
  const int actors = gScene->mActors.GetCount();
  OpenInfo(u"ENGINE");
  EGenericObject* preview = Info()->GetVehiclePreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_NE(preview->mEntity, nullptr);
  EXPECT_EQ(gScene->GetActor(preview->mID), nullptr);
  EXPECT_EQ(gScene->mActors.GetCount(), actors);
  Info()->HideAnimated();
  Frames(20);
  EXPECT_EQ(Info()->GetVehiclePreview(), nullptr);
  EXPECT_EQ(gScene->mActors.GetCount(), actors);
}
