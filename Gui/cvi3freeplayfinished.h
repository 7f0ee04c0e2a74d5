#pragma once
// CVi3FreeplayFinished: the report of a free play's end with its title, reason, score and play
// time. It holds the free play's high-score list; Continue goes on to the multiplayer score
// screen or straight to the high scores (the entry when the score enters the list).
#include "baselib/strings/blwstring.h"
#include "freeplay/ehighscorelist.h"
#include "ui/uimodaldialog.h"

class UIGeneralButton;
class UIStaticText;

class CVi3FreeplayFinished : public UIModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MissionResult/FreeplayFinished.xml";

  ~CVi3FreeplayFinished() override;
  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  // Free play has ended: the texts, the score and play time, the list of the kind.
  void ShowResult(const BLWString& titleId, const BLWString& reasonId);
  // The high-score entry when the score enters the list, else the local high scores.
  void ContinueToHighscores();

  EHighscoreList& GetList() { return mList; }
  int GetScore() const { return mScore; }
  int GetPlayTime() const { return mPlayTime; }
  UIStaticText* GetInfo() const { return mInfo; }

 private:
  UIStaticText* mTitle = nullptr;
  UIStaticText* mReason = nullptr;
  UIStaticText* mInfo = nullptr;
  UIGeneralButton* mContinue = nullptr;
  EHighscoreList mList;
  int mScore = 0;
  int mPlayTime = 0;
};
