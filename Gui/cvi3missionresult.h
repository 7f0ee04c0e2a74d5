#pragma once
// The two screens that end a campaign mission. CVi3MissionFailed shows why the mission was lost;
// CVi3MissionSucceeded rates it (time, budget, person and property damage, efficiency) and shows
// a medal earned. Both wait until the base window has collapsed, then slide down from above the
// screen with the message ticker in their own box, and lead on: repeat, next mission, main menu
// or the campaign's end.
#include "Game/missionhooks.h"
#include "Gui/uitransitiondialog.h"

struct EAward;
class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class CVi3MissionFailed : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MissionResult/MissionFailed.xml";

  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  void Show() override;
  void Hide() override;
  void FinishHide() override;
  using UITransitionDialog::Show;

  // Shows the screen once the base window has stopped moving.
  void RequestShow();
  // The in-game interface's reset: hidden at once, nothing pending.
  void ResetHidden();
  bool IsShowPending() const { return mShowPending; }
  UIStaticText* GetReason() const { return mReasonText; }

 private:
  UIStaticText* mReasonText = nullptr;
  UIGeneralButton* mRepeatButton = nullptr;
  UIGeneralButton* mMainMenuButton = nullptr;
  bool mShowPending = false;
};

class CVi3MissionSucceeded : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MissionResult/MissionSucceeded.xml";
  static constexpr const char16_t* kBackground = u"base:UI/Game/MissionResult/background.dds";
  static constexpr const char16_t* kAwardBackground = u"base:UI/Game/MissionResult/background_awards.dds";
  enum Row { kTimeRow = 0, kBudgetRow, kPersonRow, kPropertyRow, kEfficiencyRow, kRows };

  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  void Hide() override;
  void FinishHide() override;
  using UITransitionDialog::Show;

  void RequestShow();
  void ResetHidden();
  // After "btnContinue" with an award: the medal instead of the rows.
  void ShowMedal();
  void NextMission();
  // The ways on after the rows or the medal: to the next mission or to the campaign's end.
  void SetNavigationButtons();

  bool IsShowPending() const { return mShowPending; }
  const EAward* GetAward() const { return mAward; }
  const MissionScoring& GetResults() const { return mResults; }
  UIGeneralButton* GetButton(const char* id) const;
  UIStaticBitmap* GetBackground() const { return mBackground; }
  UIStaticText* GetMedalText() const { return mMedalText; }
  UIStaticText* GetTitle() const { return mTitleText; }
  UIStaticText* GetValueText(int row) const { return row >= 0 && row < kRows ? mValues[row] : nullptr; }
  UIStaticText* GetRowTitle(int row) const { return row >= 0 && row < kRows ? mTitles[row] : nullptr; }
  UIStaticBitmap* GetScale(int row) const { return row >= 0 && row < kRows ? mScales[row] : nullptr; }
  UIStaticBitmap* GetEval(int row) const { return row >= 0 && row < kRows ? mEvals[row] : nullptr; }
  float GetScaleWidth() const { return mScaleWidth; }

 private:
  void ShowResults();
  void FillRows();
  void ShowRows(bool shown);

  UIGeneralButton* mMainMenuButton = nullptr;
  UIGeneralButton* mNextMissionButton = nullptr;
  UIGeneralButton* mContinueButton = nullptr;
  UIGeneralButton* mRepeatButton = nullptr;
  UIGeneralButton* mBackButton = nullptr;
  UIStaticBitmap* mBackground = nullptr;
  UIStaticText* mTitleText = nullptr;
  UIStaticText* mMedalText = nullptr;
  // Per row; a row without one of them has null there.
  UIStaticText* mTitles[kRows] = {};
  UIStaticText* mValues[kRows] = {};
  UIStaticBitmap* mScales[kRows] = {};
  UIStaticBitmap* mEvals[kRows] = {};
  const EAward* mAward = nullptr;
  float mScaleWidth = 0.0f;
  MissionScoring mResults;
  bool mShowPending = false;
};

namespace missionresult {
// The run's two screens; the in-game interface opens them hidden and closes them when it goes.
CVi3MissionFailed& FailedScreen();
CVi3MissionSucceeded& SucceededScreen();
void OpenHidden();
void ResetHidden();
// Either screen that is shown hides (HideIngameGui).
void HideShown();
void CloseAll();
// The running campaign mission again: its TransEvac menu for a transport mission that is not a
// special one, else a pending start of the same index.
void RestartMission();
}  // namespace missionresult
