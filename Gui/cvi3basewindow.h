#pragma once
// CVi3BaseWindow: the in-game window at the top edge that holds the mission's pages (map,
// objectives, briefing, tips, quests, scores). It slides between collapsed (only its open button
// shows), the ticker line and open, 0.2 s a slide on UI time; its tabs follow the kind of game.
#include "ui/uinonmodaldialog.h"

class Archive;
class UIGeneralButton;
class UIStaticText;
class UIToggleButton;

class CVi3BaseWindow : public UINonModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/BaseWindow/BaseWindow.xml";
  enum State { kCollapsed = 0, kTicker = 1, kOpen = 2 };
  enum Page { kNoPage = 0, kMap = 1, kObjectives = 2, kBriefing = 3, kTips = 4, kQuests = 5, kScores = 6 };
  static constexpr float kCollapsedY = -499.0f;
  static constexpr float kTickerY = -447.0f;
  static constexpr float kOpenY = 0.0f;
  static constexpr int kTabs = 5;
  static constexpr int kScoreRows = 4;

  ~CVi3BaseWindow() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  // Opens with no parent (the layout loads) and shows.
  void OpenAndShow();
  void ShowPage(int page);
  void OpenDefaultPage();
  // The state it goes to.
  int Collapse(bool force);
  void SetState(int state);
  void SetCollapsedImmediately(bool force);
  void SchedulePage(int page, float delay);
  void SetMissionTabs();
  void SetFreeplayTabs();
  void SetCampaignFreeplayTabs();
  void SetButtonsTutorialUsable(bool usable);
  void SetButtonsBlinking(bool blinking);
  // Kept open (the script interface), an open window collapses only when forced: its close
  // button, the ticker and the other windows leave it open.
  void SetKeepOpen(bool keep) { mKeepOpen = keep; }
  bool IsKeptOpen() const { return mKeepOpen; }
  // The front controller's reset: collapsed at once, no ticker line, nothing scheduled.
  void ResetWindow();

  void WriteState(Archive& archive);
  // False (logged with the field) for a damaged block: the window stays collapsed.
  bool ReadState(Archive& archive);

  void SetTickerActive(bool active) { mTickerActive = active; }
  bool IsTickerActive() const { return mTickerActive; }
  int GetState() const { return mState; }
  bool IsMoving() const { return mMoving; }
  int GetPage() const { return mPage; }
  int GetScheduledPage() const { return mScheduledPage; }
  bool IsWaitingForVehicleInfo() const { return mWaitForVehicleInfo; }
  UIToggleButton* GetTab(int index) const { return index >= 0 && index < kTabs ? mTabs[index] : nullptr; }
  // The tab of a page, or null when the kind of game has none.
  UIToggleButton* GetPageTab(int page) const { return page >= 1 && page <= 6 ? mPageTabs[page - 1] : nullptr; }
  UIElement* GetPageBox(int page) const;
  UIElement* GetTickerBox() const { return mTickerBox; }
  UIGeneralButton* GetOpenButton() const { return mOpenButton; }
  UIGeneralButton* GetCloseButton() const { return mCloseButton; }
  UIStaticText* GetScoreName(int row) const { return row >= 0 && row < kScoreRows ? mScoreNames[row] : nullptr; }
  UIStaticText* GetScoreText(int row) const { return row >= 0 && row < kScoreRows ? mScoreTexts[row] : nullptr; }
  UIElement* GetScoreRow(int row) const { return row >= 0 && row < kScoreRows ? mScoreRows[row] : nullptr; }

  // Whether a free-play controller runs (the default page is then the map); the composition root
  // puts the game's answer in, without one the answer is false.
  static void SetFreeplayControllerQuery(bool (*query)());

 private:
  void StartSlide(int state);
  void OpenSlide();
  void HidePages();
  void SetupTab(int index, int page, const char* name);
  void ClearTabs();
  void MoveInfoWindows(bool after);
  void RefreshScores();
  float Now() const;

  UIGeneralButton* mOpenButton = nullptr;
  UIGeneralButton* mCloseButton = nullptr;
  UIElement* mTickerBox = nullptr;
  UIElement* mMapBox = nullptr;
  UIElement* mObjectivesBox = nullptr;
  UIElement* mTipsBox = nullptr;
  UIElement* mQuestsBox = nullptr;
  UIElement* mScoresBox = nullptr;
  UIToggleButton* mTabs[kTabs] = {};
  UIToggleButton* mPageTabs[6] = {};
  UIElement* mScoreRows[kScoreRows] = {};
  UIStaticText* mScoreNames[kScoreRows] = {};
  UIStaticText* mScoreTexts[kScoreRows] = {};
  int mState = kCollapsed;
  bool mMoving = false;
  float mMoveProgress = 0.0f;
  float mMoveStartY = 0.0f;
  bool mTickerActive = false;
  bool mKeepOpen = false;
  bool mWaitForVehicleInfo = false;
  int mPage = kNoPage;
  float mLastScoreRefresh = -1e9f;
  int mScheduledPage = kNoPage;
  float mScheduledDelay = 0.0f;
  float mScheduledTime = 0.0f;
};
