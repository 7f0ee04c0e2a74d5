#pragma once
// CVi3FreeplayBuySell: free play's confirmation of a purchase or a sale: the unit's name, its
// price, the budget and the free parking places; OK has the vehicle information window buy or
// sell its unit.
#include <cstdint>

#include "Gui/uitransitiondialog.h"

class UIGeneralButton;
class UIStaticText;

class CVi3FreeplayBuySell : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Freeplay/FreeplayBuySell.xml";
  enum Mode { kNone = -1, kBuy = 0, kSell = 1 };

  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  // The unit's name and its catalogue price (before the free-play factors).
  void OpenBuy(const BLWString& unitName, int32_t price);
  void OpenSell(const BLWString& unitName, int32_t price);
  void RefreshBudget();

  int GetMode() const { return mMode; }
  UIGeneralButton* GetOk() const { return mOk; }
  UIGeneralButton* GetClose() const { return mClose; }
  UIStaticText* GetPriceValue() const { return mPriceValue; }
  UIStaticText* GetBudgetValue() const { return mBudgetValue; }
  UIStaticText* GetParking() const { return mParking; }
  UIStaticText* GetObjectName() const { return mObjectName; }
  UIStaticText* GetMessage() const { return mMessage; }

 private:
  void OpenAs(const BLWString& unitName, int32_t price, int mode);
  void HideAndForget();

  UIStaticText* mObjectTitle = nullptr;
  UIStaticText* mObjectName = nullptr;
  UIStaticText* mPriceTitle = nullptr;
  UIStaticText* mPriceValue = nullptr;
  UIStaticText* mBudgetTitle = nullptr;
  UIStaticText* mBudgetValue = nullptr;
  UIStaticText* mMessage = nullptr;
  UIStaticText* mParking = nullptr;
  UIGeneralButton* mOk = nullptr;
  UIGeneralButton* mClose = nullptr;
  int mMode = kNone;
};

namespace freeplaywindows {
CVi3FreeplayBuySell& BuySell();
}  // namespace freeplaywindows
