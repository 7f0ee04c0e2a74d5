#pragma once
// CVi3GameSpeedWindow: the small window that shows the game speed (1, 2 or 3). It fades in when
// the speed changes and, at the normal speed, out again by itself after ten seconds.
#include "Gui/uitransitiondialog.h"

class UIStaticBitmap;

class CVi3GameSpeedWindow : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/GameSpeedWindow/GameSpeedWindow.xml";

  CVi3GameSpeedWindow();
  ~CVi3GameSpeedWindow() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  void ShowAnimated() override;
  void FinishHide() override;

  void ShowSpeed();
  void Refresh();
  // The integer value of z4_gamespeed.
  static int CurrentLevel();

  int GetShownLevel() const { return mShownLevel; }
  float GetCloseTimer() const { return mCloseTimer; }
  UIStaticBitmap* GetIcon() const { return mIcon; }

 private:
  UIStaticBitmap* mIcon = nullptr;
  int mShownLevel = -1;
  float mCloseTimer = 0.0f;
};
