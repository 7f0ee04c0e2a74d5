#pragma once
// CVi3Navigator: the in-game window at the bottom of the screen: the four departments' vehicle
// browsers, unit groups 1 to 6, the game speed and the pause, the mission's money, time, counter
// and score texts, and the multiplayer turn state on the department buttons.
#include <cstdint>

#include "Gui/uitransitiondialog.h"
#include "baselib/strings/blwstring.h"

class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;
class UIToggleButton;
class UIVi3BlinkText;

class CVi3Navigator : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Navigator/navigator.xml";
  static constexpr int kDepartments = 4;

  ~CVi3Navigator() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  void SetScoreText(const BLWString& text);
  void SetCountdownColor(float red, float green, float blue);
  void BlinkBudget(bool on, float seconds);
  void BlinkCountdown(bool on, float seconds);
  void ShowCountdownBackground(bool hide);
  void SetCampaignTooltips();
  void SetFreeplayTooltips();

  // The script interface's buttons.
  void BlinkFireDeptButton(bool on);
  void EnableFireDeptButton(bool enable);
  void BlinkAmbulanceButton(bool on);
  void EnableAmbulanceButton(bool enable);
  void BlinkOpenCloseButtons(bool on);
  void UnlockObjectivesWindow() {}

  void EnableDepartments(bool enable);
  void RefreshDepartmentButtons();
  void OnBrowserOpened(UITransitionDialog* browser);
  void OnBrowserClosed(UITransitionDialog* browser);
  void RefreshSpeedButtons();
  void SetSpeed(int speed);
  void PauseGame();
  void ResumeGame();
  // Department 0 fire brigade, 1 police, 2 ambulance, 3 technical units.
  void ToggleDepartment(int department);
  void ToggleOpen();
  void ToggleMainMenu();
  void SetTutorialMode(bool on);
  void ShowMap() {}
  void HideMap() {}

  // Every frame while a mission runs; public for the tests.
  void RefreshTexts();
  void RefreshTurnState();

  // How a browser is asked whether it lists a unit (and one marked new); the vehicle browsers
  // answer once they are built. Tests put their own in.
  struct BrowserQuery {
    int (*unitCount)(UITransitionDialog* browser) = nullptr;
    bool (*hasNewUnit)(UITransitionDialog* browser) = nullptr;
  };
  static void SetBrowserQuery(const BrowserQuery& query);

  // The browser of a department in the front controller's order of the four.
  static UITransitionDialog* Browser(int department);

  UIToggleButton* GetDepartmentButton(int department) const {
    return department >= 0 && department < kDepartments ? mDepartmentButtons[department] : nullptr;
  }
  UIToggleButton* GetSpeedButton(int i) const { return i >= 0 && i < 4 ? mSpeedButtons[i] : nullptr; }
  UIGeneralButton* GetGroupButton(int n) const { return n >= 1 && n <= 6 ? mGroupButtons[n - 1] : nullptr; }
  UIToggleButton* GetGroupStoreButton() const { return mGroupButton; }
  UIGeneralButton* GetOpenButton() const { return mOpenButton; }
  UIGeneralButton* GetCloseButton() const { return mCloseButton; }
  UIGeneralButton* GetTimeOfDayButton() const { return mTimeOfDayButton; }
  UIGeneralButton* GetCountdownButton() const { return mCountdownButton; }
  UIStaticBitmap* GetCountdownBackground() const { return mCountdownBackground; }
  UIVi3BlinkText* GetBudgetText() const { return mBudgetText; }
  UIStaticText* GetTimeText() const { return mTimeText; }
  UIVi3BlinkText* GetCountdownText() const { return mCountdownText; }
  UIStaticText* GetCounterText() const { return mCounterText; }
  bool IsLoaded() const { return mLoaded; }

  // "%02d:%02d" of minutes (not wrapped) and seconds of a tick counter at 20 ticks a second.
  static BLWString FormatMissionTime(int ticks);

 private:
  // A text of the navigator made from a number: made again only for another number, or when the
  // element shows something else meanwhile.
  struct NumberText {
    int64_t value = 0;
    bool set = false;
    BLWString text;
  };
  template <class Format>
  static void ShowNumber(UIStaticText* element, NumberText& shown, int64_t value, Format format);

  int DepartmentOf(const UIBase* sender) const;
  int DepartmentOfBrowser(const UITransitionDialog* browser) const;

  NumberText mShownMoney, mShownTime, mShownCounter;
  UIToggleButton* mDepartmentButtons[kDepartments] = {};
  UIGeneralButton* mOpenButton = nullptr;
  UIGeneralButton* mCloseButton = nullptr;
  UIVi3BlinkText* mBudgetText = nullptr;
  UIStaticText* mTimeText = nullptr;
  UIVi3BlinkText* mCountdownText = nullptr;
  UIStaticText* mCounterText = nullptr;
  UIToggleButton* mGroupButton = nullptr;
  UIGeneralButton* mGroupButtons[6] = {};
  UIToggleButton* mSpeedButtons[4] = {};
  UIStaticBitmap* mCountdownBackground = nullptr;
  UIGeneralButton* mTimeOfDayButton = nullptr;
  UIGeneralButton* mCountdownButton = nullptr;
  bool mLoaded = false;
};
