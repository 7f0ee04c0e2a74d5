#pragma once
// CVi3VehicleInfo: the in-game window where an order is put together: the unit chosen in a
// vehicle browser with its turning preview, price and seats, the crew members that may go along
// and those chosen, its equipment, the number of vehicles and the budget; in free play also buying,
// selling and the free parking spaces. OK sends the order to the base, target OK to a point still
// to be chosen. The add-info window beside it describes the vehicle, a member or an item.
// Money sums are made in 64 bits; a total that does not fit, or is negative, orders nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "Gui/uitransitiondialog.h"
#include "Gui/vehicleinforecord.h"

class CVi3AddInfoDialog;
struct EOrder;
class EGenericObject;
class UIBase;
class UIElement;
class UIGeneralButton;
class UIModelPreview;
class UIPreviewable;
class UIStaticBitmap;
class UIStaticText;
class UIVi3BlinkText;
class UIVi3SimpleButton;
struct VehicleListEntry;

class CVi3VehicleInfo : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/VehicleBrowser/VehicleInfo.xml";
  static constexpr char16_t kSuffix = u'p';
  static constexpr int kSlots = VehicleInfoRecord::kSlots;
  static constexpr const char16_t* kFreeSeatImage = u"mod:ui/game/Infobar/infoscreen_ico_leer.dds";
  static constexpr const char16_t* kNoSeatImage = u"mod:ui/game/vehiclebrowser/empty.dds";

  CVi3VehicleInfo();
  ~CVi3VehicleInfo() override;

  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  void ShowAnimated() override;
  void HideAnimated() override;
  void FinishShow() override;
  void FinishHide() override;

  // Mission mode or free-play mode (texts, boxes, background).
  void SetFreeplayMode(bool freeplay);
  bool IsFreeplayMode() const { return mFreeplayMode; }

  // The browser's click: opened with the record, crew panel, crew and buttons refreshed.
  void ShowRecord(const VehicleInfoRecord& record);
  void SetRecord(const VehicleInfoRecord* record);
  void ResetCrewPanel();
  void ClearCrew();
  void RefreshButtons();
  bool AddCrew(int slot);
  void RemoveCrew(int position);
  // Voice control: only while the window is visible.
  bool AddCrewByName(const BLWString& unitName);
  bool RemoveCrewByName(const BLWString& unitName);
  bool IsCrewOffered(const BLWString& unitName) const;
  int CountChosenCrew() const { return mCrewCount; }
  void BlinkCrewButton(const BLWString& unitName, bool on);
  // False when the pressed button is disabled.
  bool Order(bool withTarget);
  // What OK (without target) and target OK (with one) do: the order placed and the window
  // hidden; false when that button is disabled.
  bool PlaceOrders(bool withTarget);
  // The records the last order put together.
  const std::vector<EOrder>& GetLastOrders() const;
  void Buy();
  void Sell();
  void RefreshOrderButtons();
  void RefreshBuyButton();
  void RefreshPricePanel();
  static bool ShouldPause();
  bool IsHoldingPause() const;
  void SetPreviewRotation(bool on);
  void ReassignPreviewEffects();

  // The crew price of a slot (free play: growing with the members of its kind on the map).
  int64_t CrewPrice(int slot) const;
  // The per-vehicle price: the vehicle's and its chosen crew's.
  int64_t VehiclePrice() const;
  int64_t TotalPrice() const { return VehiclePrice() * mOrderCount; }

  const VehicleInfoRecord& GetRecord() const { return mRecord; }
  bool HasRecord() const { return mHasRecord; }
  int GetOrderCount() const { return mOrderCount; }
  void SetOrderCount(int count) { mOrderCount = count < 1 ? 1 : count; }
  int GetSeatsUsed() const { return mSeatsUsed; }
  int64_t GetRemainingBudget() const { return mRemaining; }
  // The slot index of a chosen position, -1 when empty.
  int GetChosenSlot(int position) const;
  bool PausedTheGame() const { return mPaused; }
  bool IsTargetMode() const { return mTargetMode; }
  EGenericObject* GetVehiclePreview() const { return mVehiclePreview; }
  EGenericObject* GetCrewPreview() const { return mCrewPreview; }
  CVi3AddInfoDialog* GetAddInfo() const { return mAddInfo; }
  // The browser entry of the record's prototype, or null.
  VehicleListEntry* FindEntry() const;

  UIGeneralButton* GetOk() const { return mOk; }
  UIGeneralButton* GetTargetOk() const { return mTargetOk; }
  UIGeneralButton* GetCountUp() const { return mCountUp; }
  UIGeneralButton* GetCountDown() const { return mCountDown; }
  UIGeneralButton* GetBuy() const { return mBuy; }
  UIGeneralButton* GetSell() const { return mSell; }
  UIVi3SimpleButton* GetOfferedCrew(int i) const { return mPotCrew[i]; }
  UIVi3SimpleButton* GetChosenCrew(int i) const { return mActCrew[i]; }
  UIVi3SimpleButton* GetEquipment(int i) const { return mEquip[i]; }
  UIVi3BlinkText* GetRemainingBudgetText() const { return mRemainingText; }
  UIStaticText* GetBudgetText() const { return mBudget; }
  UIStaticText* GetPriceText() const { return mPrice; }
  UIStaticText* GetCountText() const { return mCount; }
  UIStaticText* GetParkingText() const { return mParking; }
  UIStaticText* GetHelpText() const { return mHelp; }
  UIStaticText* GetVehicleCounter() const { return mVehicleCounter; }
  UIElement* GetOverlay() const { return mOverlay; }

 private:
  void RemoveVehiclePreview();
  void RemoveCrewPreview();
  void Activate();
  void Deactivate();
  void ShowMemberInfo(int slot);
  void ShowEquipmentInfo(int index);
  void ShowVehicleDescription();
  void UpdateAddInfo();
  void UpdateHelpText();
  void SetCrewIcons(UIVi3SimpleButton* button, int slot);
  void EmptySeat(int position);
  int64_t Money() const;
  void ShowRemaining(int64_t amount);
  static bool Enabled(const UIGeneralButton* button);
  static void SetEnabled(UIGeneralButton* button, bool on);
  static void SetShown(UIElement* element, bool on);

  VehicleInfoRecord mRecord;
  bool mHasRecord = false;
  bool mFreeplayMode = false;
  int64_t mRemaining = 0;
  int mCrewCount = 0;
  int mSeatsUsed = 0;
  int mOrderCount = 1;
  int mChosen[kSlots] = {-1, -1, -1, -1, -1, -1};
  bool mPaused = false;
  bool mTargetMode = false;
  bool mPendingOpen = false;
  EGenericObject* mVehiclePreview = nullptr;  // owned, never in the scene
  EGenericObject* mCrewPreview = nullptr;     // owned, never in the scene
  std::unique_ptr<UIPreviewable> mVehicleItem;
  std::unique_ptr<UIPreviewable> mCrewItem;
  BLWString mCrewPrototype;
  CVi3AddInfoDialog* mAddInfo = nullptr;  // owned through the manager
  const UIBase* mHelpFocus = nullptr;
  int mAddInfoSlot = -1;
  std::vector<EOrder> mLastOrders;

  UIModelPreview* mModel = nullptr;
  UIStaticText* mBudget = nullptr;
  UIStaticText* mName = nullptr;
  UIVi3SimpleButton* mPotCrew[kSlots] = {};
  UIVi3SimpleButton* mActCrew[kSlots] = {};
  UIVi3SimpleButton* mEquip[kSlots] = {};
  UIElement* mBoxFreeplay = nullptr;
  UIElement* mBoxMission = nullptr;
  UIGeneralButton* mIcon = nullptr;
  UIGeneralButton* mOk = nullptr;
  UIGeneralButton* mTargetOk = nullptr;
  UIGeneralButton* mCancel = nullptr;
  UIGeneralButton* mBuy = nullptr;
  UIGeneralButton* mSell = nullptr;
  UIStaticText* mParkingTitle = nullptr;
  UIStaticText* mParking = nullptr;
  UIStaticBitmap* mBackground = nullptr;
  UIStaticText* mPrice = nullptr;
  UIStaticText* mVehicleCounter = nullptr;
  UIStaticText* mHelp = nullptr;
  UIVi3BlinkText* mRemainingText = nullptr;
  UIElement* mPauseOverlay = nullptr;
  UIGeneralButton* mInfo = nullptr;
  UIElement* mOverlay = nullptr;
  UIStaticText* mCount = nullptr;
  UIGeneralButton* mCountUp = nullptr;
  UIGeneralButton* mCountDown = nullptr;
};
