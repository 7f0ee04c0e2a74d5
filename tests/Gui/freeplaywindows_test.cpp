// Free play's earning window and its buy/sell dialog.
#include <gtest/gtest.h>

#include "Gui/cvi3earning.h"
#include "Gui/cvi3freeplaybuysell.h"
#include "Gui/freeplaypricing.h"
#include "tests/Gui/orderingfixture.h"
#include "ui/uievent.h"

namespace {

// The pricing source is a plain function without arguments, so the values it returns live at file
// scope. It returns a copy on each call; a test changes the fields here and the next read sees
// them.
FreeplayPricing gFreeplayWindowsPricing;
FreeplayPricing FreeplayWindowsPricing() { return gFreeplayWindowsPricing; }

class FreeplayWindowsTest : public OrderingTest {
 protected:
  // The pricing goes back to its defaults before it becomes the source, so no values from an
  // earlier test remain.
  void SetUp() override {
    OrderingTest::SetUp();
    gFreeplayWindowsPricing = FreeplayPricing();
    freeplaypricing::SetSource(&FreeplayWindowsPricing);
  }
  // The source and the game mode are put back while the game still exists, before the base class
  // tears down; the check covers a set-up that left no game.
  void TearDown() override {
    freeplaypricing::SetSource(nullptr);
    if (gGame != nullptr) gGame->SetGameMode(VI3::Game::kSinglePlayer);
    OrderingTest::TearDown();
  }
  CVi3Earning& Earning() { return freeplaywindows::Earning(); }
  CVi3FreeplayBuySell& BuySell() { return freeplaywindows::BuySell(); }
};

TEST_F(FreeplayWindowsTest, TheWindowsOpenHiddenWithTheInterfaceAndCloseWithIt) {
  EXPECT_TRUE(Earning().IsOpen());
  EXPECT_FALSE(Earning().IsVisible());
  EXPECT_TRUE(BuySell().IsOpen());
  EXPECT_FALSE(BuySell().IsVisible());
  EXPECT_EQ(BuySell().GetMode(), CVi3FreeplayBuySell::kNone);
  // The accessors still return usable windows after the interface is destroyed; the windows are
  // merely closed, and creating the interface again opens them.
  DestroyIngameGui();
  EXPECT_FALSE(Earning().IsOpen());
  EXPECT_FALSE(BuySell().IsOpen());
  ASSERT_TRUE(CreateIngameGui());
  EXPECT_TRUE(Earning().IsOpen());
  ASSERT_NE(Earning().GetMessage(), nullptr);
}

TEST_F(FreeplayWindowsTest, TheIncomeIsPaidUpToTheMaximumAndAClientOnlyReportsIt) {
  // The earning is the smaller of the income and the room left below the maximum, and never
  // negative. With 950 in hand, an income of 100 and a maximum of 1000, only 50 is paid. In the
  // last case 2147483600 + 1000 does not fit in 32 bits, so the room of 47 has to be found without
  // that sum overflowing.
  struct Case {
    const char* name;
    int money, income, maximum;
    bool client;
    int64_t earning;
    int moneyAfter;
    bool shown;
  };
  const Case cases[] = {
      {"part of the income up to the maximum", 950, 100, 1000, false, 50, 1000, true},
      {"the whole income below the maximum", 100, 100, 1000, false, 100, 200, true},
      {"at the maximum", 1000, 100, 1000, false, 0, 1000, false},
      {"above the maximum", 1500, 100, 1000, false, 0, 1500, false},
      {"a client reports but does not pay", 950, 100, 1000, true, 50, 950, true},
      {"no 32-bit overflow near the top", 2147483600, 1000, 2147483647, false, 47, 2147483647, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window may still be visible from the case before, which would spoil the check in the
    // cases that expect no window.
    Earning().FinishHide();
    gGame->SetGameMode(c.client ? VI3::Game::kClientMatch : VI3::Game::kSinglePlayer);
    gFreeplayWindowsPricing.Earnings = c.income;
    gFreeplayWindowsPricing.MaxBudget = c.maximum;
    mission->SetMoney(c.money);
    // Switched on anew for each case, so that the check below can tell whether ShowEarning ended
    // it.
    gGame->SetOrderTargetMode(true);
    EXPECT_EQ(Earning().ShowEarning(), c.earning);
    EXPECT_EQ(mission->GetMoney(), c.moneyAfter);
    EXPECT_EQ(Earning().IsVisible(), c.shown);
    // Showing the window ends the order mode; no window leaves it.
    EXPECT_EQ(gGame->IsOrderTargetMode(), !c.shown);
    if (c.shown) {
      const std::string message = ShownText(Earning().GetMessage());
      EXPECT_NE(message.find(std::to_string(c.earning)), std::string::npos) << message;
    }
  }
}

TEST_F(FreeplayWindowsTest, TheCloseButtonHidesTheEarningWindow) {
  gFreeplayWindowsPricing.Earnings = 100;
  gFreeplayWindowsPricing.MaxBudget = 1000;
  mission->SetMoney(950);
  ASSERT_EQ(Earning().ShowEarning(), 50);
  // Jumps to the end of the show, so the button can be clicked without waiting for an animation.
  Earning().FinishShow();
  Frame();
  ASSERT_TRUE(Earning().IsVisible());
  ClickOn("btnClose", 0, &Earning());
  Frames(30);
  EXPECT_FALSE(Earning().IsVisible());
  // The 50 were paid when the window was shown; closing it adds nothing.
  EXPECT_EQ(mission->GetMoney(), 1000);
}

TEST_F(FreeplayWindowsTest, PricesShowAsMoneyWithTheFreePlayFactors) {
  struct Case {
    int32_t price;
    float buyFactor, sellFactor;
    bool buy;
    const char* shown;
  };
  // A sale uses both factors: 1000 * 1.25 * 0.5 = 625, half of what buying costs at that moment. A
  // result beyond the int range is held at its top, so 2000000000 * 10 shows as 2.147.483.647.
  // Dots separate the thousands.
  const Case cases[] = {
      {1000, 1.25f, 0.5f, true, "1.250,-"},   {1000, 1.25f, 0.5f, false, "625,-"},
      {999, 1.0f, 1.0f, true, "999,-"},       {1234567, 1.0f, 1.0f, true, "1.234.567,-"},
      {2000000000, 10.0f, 0.5f, true, "2.147.483.647,-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    gFreeplayWindowsPricing.BuyFactor = c.buyFactor;
    gFreeplayWindowsPricing.SellFactor = c.sellFactor;
    if (c.buy) BuySell().OpenBuy(BLWString(u"ENGINE"), c.price);
    else BuySell().OpenSell(BLWString(u"ENGINE"), c.price);
    EXPECT_EQ(BuySell().GetMode(), c.buy ? CVi3FreeplayBuySell::kBuy : CVi3FreeplayBuySell::kSell);
    EXPECT_EQ(ShownText(BuySell().GetPriceValue()), c.shown);
    EXPECT_TRUE(BuySell().IsVisible());
    // One button serves both modes; its text ID changes with the mode.
    EXPECT_EQ(BuySell().GetOk()->GetRecord(UIS_NORMAL).textId.ToNarrow(),
              BLString(c.buy ? "ID_FREEPLAY_BUY" : "ID_FREEPLAY_SELL"));
  }
}

TEST_F(FreeplayWindowsTest, TheDialogShowsTheBudgetAndTheFreeParkingPlaces) {
  gGame->SetFreeplay(true, 0);
  PrepareIngameGuiForFreeplay();
  mission->SetMoney(12345);
  BuySell().OpenBuy(BLWString(u"ENGINE"), 600);
  EXPECT_EQ(ShownText(BuySell().GetBudgetValue()), "12.345,-");
  EXPECT_EQ(ShownText(BuySell().GetParking()), "30");
  // The dialog gets the bare name and puts "ID_NAME_" in front of it to form the text ID.
  EXPECT_EQ(BuySell().GetObjectName()->GetTextID().ToNarrow(), BLString("ID_NAME_ENGINE"));
  EXPECT_EQ(BuySell().GetMessage()->GetTextID().ToNarrow(), BLString("ID_FREEPLAY_BUY_VEHICLE_MESSAGE"));
  // The money display's refresh reaches the visible dialog.
  mission->SetMoney(500);
  RefreshMoneyDisplays();
  EXPECT_EQ(ShownText(BuySell().GetBudgetValue()), "500,-");
  gGame->SetFreeplay(false, 0);
}

TEST_F(FreeplayWindowsTest, OkBuysTheInformationWindowsUnitAndACloseConfirmsNothing) {
  gGame->SetFreeplay(true, 0);
  gGame->GetOrderableUnits().Set(BLWString(u"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p"), 0);
  PrepareIngameGuiForFreeplay();
  mission->SetMoney(100000);
  OpenInfo(u"ENGINE");
  Frame();
  // The 600 is only the price the dialog displays. OK buys the unit in the information window at
  // that unit's own price, which is why 6000 leaves the budget below.
  BuySell().OpenBuy(BLWString(u"ENGINE"), 600);
  BuySell().FinishShow();
  Frame();
  ClickOn("btnOk", 0, &BuySell());
  EXPECT_EQ(mission->GetMoney(), 100000 - 6000);
  EXPECT_EQ(BuySell().GetMode(), CVi3FreeplayBuySell::kNone);
  // Sell, then close: the closed dialog's OK does nothing.
  BuySell().OpenSell(BLWString(u"ENGINE"), 600);
  BuySell().FinishShow();
  Frame();
  ClickOn("btnClose", 0, &BuySell());
  EXPECT_EQ(BuySell().GetMode(), CVi3FreeplayBuySell::kNone);
  // The event is handed to the dialog directly, since a hidden button cannot be clicked. It is
  // reported as handled, but with the mode at kNone nothing is sold.
  EXPECT_TRUE(BuySell().OnEvent(UIEvent(UIE_RELEASED, BuySell().GetOk())));
  EXPECT_EQ(mission->GetMoney(), 100000 - 6000);
  gGame->SetFreeplay(false, 0);
}

// The information window's buy and sell buttons ask first: the confirmation shows the price, and
// only its OK buys or sells.
TEST_F(FreeplayWindowsTest, TheBuyAndSellButtonsAskBeforeTheyBuyOrSell) {
  gGame->SetFreeplay(true, 0);
  // The unit is listed with a count of 0, so the stock checked below comes from the purchase
  // alone.
  gGame->GetOrderableUnits().Set(BLWString(u"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p"), 0);
  PrepareIngameGuiForFreeplay();
  mission->SetMoney(100000);
  OpenInfo(u"ENGINE");
  Frame();
  ClickOn("btnFreeplayBuy", 0, Info());
  // The click on the buy button has only opened the question; the money is untouched until OK.
  EXPECT_EQ(mission->GetMoney(), 100000);
  EXPECT_TRUE(BuySell().IsVisible());
  EXPECT_EQ(BuySell().GetMode(), CVi3FreeplayBuySell::kBuy);
  EXPECT_EQ(ShownText(BuySell().GetPriceValue()), "6.000,-");
  BuySell().FinishShow();
  Frame();
  ClickOn("btnOk", 0, &BuySell());
  EXPECT_EQ(mission->GetMoney(), 100000 - 6000);
  EXPECT_EQ(Entry(u"ENGINE")->stock, 1);
  // Lets the confirmation finish closing before the next click on the information window.
  Frames(20);
  ClickOn("btnFreeplaySell", 0, Info());
  EXPECT_EQ(BuySell().GetMode(), CVi3FreeplayBuySell::kSell);
  EXPECT_EQ(Entry(u"ENGINE")->stock, 1);
  BuySell().FinishShow();
  Frame();
  ClickOn("btnOk", 0, &BuySell());
  // Selling returns 3000, half of the 6000 paid, which leaves 97000.
  EXPECT_EQ(mission->GetMoney(), 100000 - 6000 + 3000);
  EXPECT_EQ(Entry(u"ENGINE")->stock, 0);
  gGame->SetFreeplay(false, 0);
}

}  // namespace
