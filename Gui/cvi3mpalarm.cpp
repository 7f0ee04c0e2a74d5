/*
 * Switches one sliding window between a turn countdown and a player list, with mAlarmView telling
 * Update which of the two to refresh. ShowAlarm and ShowPlayers change the view and do nothing if
 * it is already current, so repeated calls neither restart the slide nor reset the countdown. The
 * open and close buttons move the window without changing the view, and they set the pin that
 * ShowPlayers respects. While the supervisor is visible, view changes finish at once instead of
 * sliding.
 */
#include "Gui/cvi3mpalarm.h"

#include <cmath>

#include "Game/game.h"
#include "Gui/cvi3supervisor.h"
#include "Gui/ingamewindows.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"

namespace {

void AlarmShow(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

}  // namespace

CVi3MPAlarm::~CVi3MPAlarm() = default;

// The game's full turn time in seconds, or 60 without a game; it is the starting value for the
// countdown filter in Update.
float CVi3MPAlarm::AlarmSeconds() { return gGame != nullptr ? gGame->GetTurnTime() : 60.0f; }

bool CVi3MPAlarm::SupervisorVisible() const {
  CVi3Supervisor* supervisor = ingame::Supervisor();
  return supervisor != nullptr && supervisor->IsVisible();
}

bool CVi3MPAlarm::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mOpenButton = dynamic_cast<UIGeneralButton*>(FindElementById("btnOpen"));
  mCloseButton = dynamic_cast<UIGeneralButton*>(FindElementById("btnClose"));
  mNextButton = dynamic_cast<UIGeneralButton*>(FindElementById("btnNext"));
  mCountdownText = dynamic_cast<UIStaticText*>(FindElementById("textCountdown"));
  for (int i = 0; i < 4; ++i) mPlayerTexts[i] = dynamic_cast<UIStaticText*>(FindElementById(BLString::Printf("player%d", i)));
  UIBase* players = FindElementById("boxMP");
  UIBase* alarm = FindElementById("boxMPAlarm");
  mPlayersBox = players != nullptr ? players->AsElement() : nullptr;
  mAlarmBox = alarm != nullptr ? alarm->AsElement() : nullptr;
  AlarmShow(mOpenButton, true);
  AlarmShow(mCloseButton, false);
  mPinnedOpen = false;
  mLastValue = AlarmSeconds();
  // ShowPlayers returns early when the player view is already current, so the flag is set first to
  // make it run in full and hide the alarm box.
  mAlarmView = true;
  ShowPlayers();
  SetSlide(808.0f, 436.0f, 1010.0f, 436.0f, 0.2f);
  return true;
}

void CVi3MPAlarm::Clear() {
  mOpenButton = mCloseButton = mNextButton = nullptr;
  mCountdownText = nullptr;
  for (UIStaticText*& t : mPlayerTexts) t = nullptr;
  mPlayersBox = mAlarmBox = nullptr;
  UITransitionDialog::Clear();
}

void CVi3MPAlarm::ShowAnimated() {
  UITransitionDialog::ShowAnimated();
  mLastValue = AlarmSeconds();
  AlarmShow(mCloseButton, true);
  AlarmShow(mOpenButton, false);
}

void CVi3MPAlarm::HideAnimated() {
  UITransitionDialog::HideAnimated();
  AlarmShow(mCloseButton, false);
  AlarmShow(mOpenButton, true);
}

void CVi3MPAlarm::ShowAlarm() {
  if (mAlarmView) return;
  mAlarmView = true;
  mLastValue = AlarmSeconds();
  ShowAnimated();
  // Ends the slide that ShowAnimated has just begun.
  if (SupervisorVisible()) FinishShow();
  AlarmShow(mAlarmBox, true);
  AlarmShow(mPlayersBox, false);
}

void CVi3MPAlarm::ShowPlayers() {
  if (!mAlarmView) return;
  mAlarmView = false;
  // Far enough in the past that the next Update of the visible window passes the one-second check
  // and fills the list immediately.
  mLastRefresh = -100000000.0f;
  if (!mPinnedOpen) {
    if (SupervisorVisible()) FinishHide();
    else HideAnimated();
  }
  AlarmShow(mAlarmBox, false);
  AlarmShow(mPlayersBox, true);
}

void CVi3MPAlarm::Update() {
  UITransitionDialog::Update();
  if (!IsVisible()) return;
  if (mAlarmView) {
    const float v = gGame != nullptr ? std::round(gGame->GetTurnTimeLeft()) : 0.0f;
    // Ignores a reading more than one second above the last one shown: after 42, a reading of 60
    // is dropped, while 43 or anything lower is accepted. Opening the window resets the last value
    // to the full turn time, which lets a new countdown start high again.
    if (v - mLastValue > 1.0f) return;
    mLastValue = v;
    // An overrun turn stays at zero instead of showing negative time; 125 seconds gives "02m :
    // 05s".
    const int seconds = v > 0.0f ? static_cast<int>(v) : 0;
    if (mCountdownText != nullptr)
      mCountdownText->SetText(BLString::Printf("%02dm : %02ds", seconds / 60, seconds % 60).ToWide());
    return;
  }
  UIManager* manager = UIManager::GetExisting();
  const float now = manager != nullptr ? manager->GetTime() : 0.0f;
  if (now - mLastRefresh < 1.0f) return;
  mLastRefresh = now;
  int shown = 0;
  if (gGame != nullptr)
    for (int p = 0; p < VI3::Game::kMaxPlayers; ++p) {
      GamePlayer& player = gGame->GetPlayer(p);
      // The text index advances only for occupied players, so the list has no gaps: with players 0
      // and 2 present, they take texts 0 and 1.
      if (!player.IsOccupied() || mPlayerTexts[shown] == nullptr) continue;
      UIStaticText* text = mPlayerTexts[shown++];
      text->SetText(player.GetName());
      text->SetColour(p == gGame->GetActivePlayerIndex() ? Colour(static_cast<uint8_t>(255), 0, 0, 255)
                                                         : Colour(static_cast<uint8_t>(255), 255, 255, 255));
      text->Show();
    }
  // Hides the texts left over, such as that of a player who has gone since the last refresh.
  for (int i = shown; i < 4; ++i) AlarmShow(mPlayerTexts[i], false);
}

bool CVi3MPAlarm::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED && event.GetSender() != nullptr) {
    if (event.GetSender() == mCloseButton) {
      HideAnimated();
      // Without the pin, the next change to the player view hides the window again.
      mPinnedOpen = false;
      return true;
    }
    if (event.GetSender() == mOpenButton) {
      ShowAnimated();
      mPinnedOpen = true;
      return true;
    }
    if (event.GetSender() == mNextButton) {
      if (gGame != nullptr) gGame->PassTurn();
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}
