#pragma once
// CVi3Objectives: fills the objectives and briefing pages of the base window: the mission's
// briefing text, or up to ten rows of the mission's objectives or of free play's announced events
// (newest first, with their time of day, state and score; a row's button flies the camera there).
// A plain object over the elements of the window it is set up on; its entries travel with the
// saved game.
#include <deque>

#include "baselib/core/colour.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"
#include "ui/uirgba.h"

class Archive;
class UIContainer;
class UIElement;
class UIEvent;
class UIGeneralButton;
class UIStaticText;
class UIToggleButton;

struct ObjectiveEntry {
  BLWString textId;
  int32_t hour = 0, minute = 0, third = 0;
  float time = 0.0f;
  VisVector_cl position;
  int32_t id = 0;
  int32_t state = 0;  // 0 running, 1 solved, 2 failed
  int32_t score = 0;
};

class CVi3Objectives {
 public:
  static constexpr int kRows = 10;
  static constexpr int kMaxTextIdLength = 4096;
  // A camera this near its target does not fly.
  static constexpr float kNearEnough = 50.0f;

  CVi3Objectives() = default;
  virtual ~CVi3Objectives();
  virtual bool OnEvent(const UIEvent& event);
  // The elements of the window (the base window); true.
  virtual bool Setup(UIContainer* window);
  virtual void Update();
  virtual bool Write(Archive& archive);
  // False (logged with the field) for a damaged block: the entries are emptied.
  virtual bool Read(Archive& archive);

  void ShowBriefing();
  void ShowObjectives();
  void SetBriefingText(const char* id);
  void EnableFreeplayList();
  void DisableFreeplayList() { mFreeplayList = false; }
  void AddEntry(const BLWString& textId, const VisVector_cl& position, int id);
  void SetEntryState(int id, bool solved, int score);
  // False when the row holds no entry or the camera is already there.
  bool JumpToEntry(int row);
  void Refresh();
  // The objectives window unlocked for tutorial mode: the base window's objectives tab and its
  // open and close buttons answer the mouse there (locked until a script unlocks it).
  void SetTutorialUsable(bool usable);
  // The base window's briefing tab blinks or stops.
  void BlinkTab(bool on);
  bool IsTutorialUsable() const { return mTutorialUsable; }

  const std::deque<ObjectiveEntry>& GetEntries() const { return mEntries; }
  bool IsListShown() const { return mListShown; }
  bool IsBriefingShown() const { return mBriefingShown; }
  bool IsFreeplayList() const { return mFreeplayList; }
  UIStaticText* GetRowText(int row) const { return Valid(row) ? mTexts[row] : nullptr; }
  UIStaticText* GetRowStatus(int row) const { return Valid(row) ? mStatus[row] : nullptr; }
  UIStaticText* GetRowScore(int row) const { return Valid(row) ? mScores[row] : nullptr; }
  UIGeneralButton* GetRowSelect(int row) const { return Valid(row) ? mSelect[row] : nullptr; }
  UIToggleButton* GetRowTick(int row) const { return Valid(row) ? mTicks[row] : nullptr; }

 private:
  static bool Valid(int row) { return row >= 0 && row < kRows; }
  void MissionRows();
  void FreeplayRows();

  UIElement* mBox = nullptr;
  UIStaticText* mMainText = nullptr;
  bool mListShown = false;
  bool mBriefingShown = true;
  bool mFreeplayList = false;
  UIToggleButton* mTicks[kRows] = {};
  UIStaticText* mTexts[kRows] = {};
  UIStaticText* mStatus[kRows] = {};
  UIStaticText* mScores[kRows] = {};
  UIGeneralButton* mSelect[kRows] = {};
  Colour mMissionColour = UIRgba(255, 255, 255, 255);
  Colour mRunning[2] = {UIRgba(255, 255, 255, 255), UIRgba(255, 255, 255, 255)};
  Colour mFailed[2] = {UIRgba(255, 255, 255, 255), UIRgba(255, 255, 255, 255)};
  Colour mSolved[2] = {UIRgba(255, 255, 255, 255), UIRgba(255, 255, 255, 255)};
  std::deque<ObjectiveEntry> mEntries;
  bool mChanged = false;
  bool mTutorialUsable = false;
};
