/*
 * Asks the player to confirm buying or selling a vehicle and passes the answer to the vehicle
 * information window. OpenBuy and OpenSell both go through OpenAs, which counts the free parking
 * places, fills the texts and stores the mode. On OK, OnEvent reads that mode to choose between
 * Buy and Sell; OK and Close both hide the dialog and reset the mode. The dialog itself moves no
 * money and stores neither the unit nor its price.
 */
#include "Gui/cvi3freeplaybuysell.h"

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/localtext.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/freeplaypricing.h"
#include "Gui/ingamewindows.h"
#include "Gui/sysutil.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"

namespace {
UIStaticText* BuySellText(CVi3FreeplayBuySell& dialog, const char* id) {
  return dynamic_cast<UIStaticText*>(dialog.FindElementById(id));
}
}  // namespace

bool CVi3FreeplayBuySell::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mObjectTitle = BuySellText(*this, "textObjectTitle");
  mObjectName = BuySellText(*this, "textObjectName");
  mPriceTitle = BuySellText(*this, "textPriceTitle");
  mPriceValue = BuySellText(*this, "textPriceValue");
  mBudgetTitle = BuySellText(*this, "textBudgetTitle");
  mBudgetValue = BuySellText(*this, "textBudgetValue");
  mMessage = BuySellText(*this, "textMessage");
  mParking = BuySellText(*this, "textParking");
  mOk = dynamic_cast<UIGeneralButton*>(FindElementById("btnOk"));
  mClose = dynamic_cast<UIGeneralButton*>(FindElementById("btnClose"));
  return true;
}

void CVi3FreeplayBuySell::Clear() {
  mObjectTitle = mObjectName = mPriceTitle = mPriceValue = nullptr;
  mBudgetTitle = mBudgetValue = mMessage = mParking = nullptr;
  mOk = mClose = nullptr;
  mMode = kNone;
  UITransitionDialog::Clear();
}

void CVi3FreeplayBuySell::OpenBuy(const BLWString& unitName, int32_t price) { OpenAs(unitName, price, kBuy); }
void CVi3FreeplayBuySell::OpenSell(const BLWString& unitName, int32_t price) { OpenAs(unitName, price, kSell); }

void CVi3FreeplayBuySell::OpenAs(const BLWString& unitName, int32_t price, int mode) {
  int owned = 0;
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot)) owned += browser->CountOwned();
  // Owned vehicles are added up over four browser slots, and a slot without a browser adds
  // nothing: 3 + 0 + 2 + 1 owned with 10 places leaves 4. More vehicles than places gives a
  // negative number, which goes through ClampMoney before it is narrowed to int.
  const int64_t freePlaces = static_cast<int64_t>(freeplaypricing::Get().MaxParkingSpace) - owned;
  if (mParking != nullptr)
    mParking->SetText(BLWString::Printf(u"%d", static_cast<int>(freeplaypricing::ClampMoney(freePlaces))));
  mMode = mode;
  const bool buy = mode == kBuy;
  if (mObjectTitle != nullptr) mObjectTitle->SetTextID(BLWString(u"ID_FREEPLAY_BUYSELL_VEHICLE"));
  if (mObjectName != nullptr) mObjectName->SetTextID(BLWString::Printf(u"ID_NAME_%s", unitName.c_str()));
  if (mPriceTitle != nullptr)
    mPriceTitle->SetTextID(BLWString(buy ? u"ID_FREEPLAY_BUY_PRICE" : u"ID_FREEPLAY_SELL_PRICE"));
  // The price passed in is the catalogue price. The buy or sell factor is applied here for
  // display, and the result is not handed on to Buy or Sell.
  const int64_t shown = buy ? freeplaypricing::BuyPrice(price) : freeplaypricing::SellPrice(price);
  if (mPriceValue != nullptr) mPriceValue->SetText(FormatMoney(freeplaypricing::ClampMoney(shown), true));
  if (mBudgetTitle != nullptr) mBudgetTitle->SetTextID(BLWString(u"ID_FREEPLAY_BUYSELL_BUDGET"));
  RefreshBudget();
  if (mMessage != nullptr)
    mMessage->SetTextID(BLWString(buy ? u"ID_FREEPLAY_BUY_VEHICLE_MESSAGE" : u"ID_FREEPLAY_SELL_VEHICLE_MESSAGE"));
  if (mOk != nullptr) {
    UIButtonStateRecord& normal = mOk->GetRecord(UIS_NORMAL);
    normal.textId = BLWString(buy ? u"ID_FREEPLAY_BUY" : u"ID_FREEPLAY_SELL");
    normal.text = localtext::Lookup(buy ? "ID_FREEPLAY_BUY" : "ID_FREEPLAY_SELL");
  }
  ShowAnimated();
  // Over the window it was opened from.
  BringToFront();
}

// Reads the money anew at each call and shows 0 without a mission. OpenAs calls it once per
// opening, so a later change of the money appears only after another call.
void CVi3FreeplayBuySell::RefreshBudget() {
  if (mBudgetValue == nullptr) return;
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  mBudgetValue->SetText(FormatMoney(mission != nullptr ? mission->GetMoney() : 0, true));
}

// The mode is dropped as soon as the hide starts, so another OK during the animation finds kNone
// and does not buy or sell a second time.
void CVi3FreeplayBuySell::HideAndForget() {
  HideAnimated();
  mMode = kNone;
}

bool CVi3FreeplayBuySell::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (event.GetType() == UIE_RELEASED && sender != nullptr) {
    if (sender == mOk) {
      // A closed dialog confirms nothing.
      if (mMode != kNone)
        if (CVi3VehicleInfo* info = ingame::VehicleInfo()) {
          if (mMode == kBuy) info->Buy();
          else info->Sell();
        }
      // Has to follow the purchase or sale, because it resets the mode that the choice above
      // depends on.
      HideAndForget();
      return true;
    }
    if (sender == mClose) {
      HideAndForget();
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}

namespace freeplaywindows {
CVi3FreeplayBuySell& BuySell() {
  static CVi3FreeplayBuySell* window = new CVi3FreeplayBuySell();
  return *window;
}
}  // namespace freeplaywindows
