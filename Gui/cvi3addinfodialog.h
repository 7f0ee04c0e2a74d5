#pragma once
// CVi3AddInfoDialog: the window beside the vehicle information window that describes the vehicle,
// a crew member or a piece of equipment: a scrolling description, a model preview or an icon, the
// price, a counter and the name, which runs as a marquee when it is wider than its box.
#include "Gui/uitransitiondialog.h"

class UIBox;
class UIGeneralButton;
class UIModelPreview;
class UIStaticBitmap;
class UIStaticText;
class UIVi3ScrollText;

class CVi3AddInfoDialog : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/VehicleBrowser/AddInfo.xml";
  enum Mode { kVehicle = 0, kCrewMember = 1, kEquipment = 2 };

  bool LoadLayout() override;
  void Clear() override;
  // Placed right after the base window in its mode 1, else right before it.
  void ShowAnimated() override;

  // "ID_NAME_%s" of the name; the marquee starts when it is wider than its box.
  void SetName(const BLWString& name);
  // Every 0.5 s of game time while visible, one unit left; it starts again at the box width
  // once it has moved its width + 100 out.
  void StepMarquee(float gameSeconds);
  void SetDescription(const BLWString& textId);
  void Scroll(float delta);

  int GetMode() const { return mMode; }
  void SetMode(int mode) { mMode = mode; }
  const BLWString& GetTextId() const { return mTextId; }
  float GetMarqueeOffset() const { return mMarquee; }
  float GetScrollPosition() const { return mScroll; }

  UIGeneralButton* GetCloseButton() const { return mClose; }
  UIGeneralButton* GetScrollDown() const { return mScrollDown; }
  UIGeneralButton* GetScrollUp() const { return mScrollUp; }
  UIVi3ScrollText* GetScrollText() const { return mScrollText; }
  UIModelPreview* GetModel() const { return mModel; }
  UIStaticBitmap* GetIcon() const { return mIcon; }
  UIStaticText* GetPrice() const { return mPrice; }
  UIStaticText* GetCounter() const { return mCounter; }
  UIStaticText* GetNameText() const { return mName; }

 private:
  UIGeneralButton* mClose = nullptr;
  UIGeneralButton* mScrollDown = nullptr;
  UIGeneralButton* mScrollUp = nullptr;
  UIVi3ScrollText* mScrollText = nullptr;
  UIModelPreview* mModel = nullptr;
  UIStaticBitmap* mIcon = nullptr;
  UIStaticText* mPrice = nullptr;
  UIStaticText* mCounter = nullptr;
  UIStaticText* mName = nullptr;
  UIElement* mNameBox = nullptr;
  int mMode = kVehicle;
  BLWString mTextId;
  float mMarquee = -1.0f;
  float mLastStep = 0.0f;
  float mScroll = 0.0f;
};
