#pragma once
// CVi3MPAlarm: the multiplayer alarm window at the right edge. In the alarm view it counts down
// the time left of the local player's alarm turn and passes the turn on ("btnNext"); in the
// player view it lists the players with the holder of the turn in red. The navigator's turn
// display switches the views; a player who opened it himself keeps it open.
#include "Gui/uitransitiondialog.h"

class UIGeneralButton;
class UIStaticText;

class CVi3MPAlarm : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Supervisor/MPAlarm.xml";

  ~CVi3MPAlarm() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  void ShowAnimated() override;
  void HideAnimated() override;
  bool OnEvent(const UIEvent& event) override;

  void ShowAlarm();
  void ShowPlayers();

  bool IsAlarmView() const { return mAlarmView; }
  bool IsPinnedOpen() const { return mPinnedOpen; }
  UIStaticText* GetCountdown() const { return mCountdownText; }
  UIStaticText* GetPlayerText(int index) const { return mPlayerTexts[index & 3]; }

 private:
  static float AlarmSeconds();
  bool SupervisorVisible() const;

  UIGeneralButton* mOpenButton = nullptr;
  UIGeneralButton* mCloseButton = nullptr;
  UIGeneralButton* mNextButton = nullptr;
  UIStaticText* mCountdownText = nullptr;
  UIStaticText* mPlayerTexts[4] = {nullptr, nullptr, nullptr, nullptr};
  UIElement* mPlayersBox = nullptr;
  UIElement* mAlarmBox = nullptr;
  // The last countdown value shown; the time of the players' last refresh (its own, so that the
  // list refreshes at once and not only once the clock passed the alarm's seconds).
  float mLastValue = 60.0f;
  float mLastRefresh = -100000000.0f;
  bool mAlarmView = false;
  bool mPinnedOpen = false;
};
