/*
 * Shows the current game speed as a picture and follows changes of the z4_gamespeed variable.
 * Refresh compares the level last shown with the current one; a visible window is first faded out,
 * and FinishHide then brings it back with the new level. Update counts down the timer that closes
 * the window at level 1.
 */
#include "Gui/cvi3gamespeedwindow.h"

#include "Gui/cvi3navigator.h"
#include "Gui/ingamewindows.h"
#include "app/registrations/gameregistrations.h"
#include "gfx/vbitmap.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"

CVi3GameSpeedWindow::CVi3GameSpeedWindow() : mShownLevel(CurrentLevel()) {}

CVi3GameSpeedWindow::~CVi3GameSpeedWindow() = default;

// The cast cuts off the fraction: 2.9 counts as level 2, and 0.5 as level 0, for which ShowSpeed
// hides the window.
int CVi3GameSpeedWindow::CurrentLevel() { return static_cast<int>(cvar::z4_gamespeed().GetFloat()); }

bool CVi3GameSpeedWindow::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mIcon = dynamic_cast<UIStaticBitmap*>(FindElementById("speedicon"));
  SetFade(0.1f);
  FinishHide();
  return true;
}

void CVi3GameSpeedWindow::Clear() {
  mIcon = nullptr;
  UITransitionDialog::Clear();
}

void CVi3GameSpeedWindow::ShowSpeed() {
  // Zero means that no countdown runs. Only level 1 starts one, so levels 2 and 3 stay on screen.
  mCloseTimer = 0.0f;
  mShownLevel = CurrentLevel();
  if (mShownLevel < 1) {
    HideAnimated();
    return;
  }
  const char16_t* picture = nullptr;
  if (mShownLevel == 1) {
    picture = u"base:UI/Game/GameSpeedWindow/speed0.dds";
    mCloseTimer = 10.0f;
  } else if (mShownLevel == 2) {
    picture = u"base:UI/Game/GameSpeedWindow/speed1.dds";
  } else if (mShownLevel == 3) {
    picture = u"base:UI/Game/GameSpeedWindow/speed2.dds";
  }
  // From level 4 on there is no picture; the window still opens and the icon keeps its last one.
  if (mIcon != nullptr && picture != nullptr) mIcon->SetBitmap(BLWString(picture), true);
  ShowAnimated();
}

void CVi3GameSpeedWindow::Refresh() {
  if (mShownLevel != CurrentLevel()) {
    if (IsVisible()) HideAnimated();
    else ShowSpeed();
  }
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->RefreshSpeedButtons();
}

void CVi3GameSpeedWindow::ShowAnimated() {
  UITransitionDialog::ShowAnimated();
  Show();
}

void CVi3GameSpeedWindow::FinishHide() {
  UITransitionDialog::FinishHide();
  Hide();
  // Going from 1 to 3 while visible ends here with 1 shown and 3 current, so the window reopens.
  // ShowSpeed stores the new level, which keeps the next hide from reopening it again.
  if (mShownLevel != -1 && mShownLevel != CurrentLevel()) ShowSpeed();
}

void CVi3GameSpeedWindow::Update() {
  UITransitionDialog::Update();
  if (mCloseTimer == 0.0f) return;
  UIManager* manager = UIManager::GetExisting();
  mCloseTimer -= manager != nullptr ? manager->GetFrameTime() : 0.0f;
  if (mCloseTimer <= 0.0f) {
    HideAnimated();
    mCloseTimer = 0.0f;
  }
}
