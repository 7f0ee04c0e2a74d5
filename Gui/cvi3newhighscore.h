#pragma once
// CVi3NewHighscore: asks for the player's name of a score. In its local mode the score joins the
// free play's high-score list, which then shows; in its publish mode free play makes the ranking
// code of the name, which goes to the online ranking page (single player) or to the lobby finish
// (multiplayer).
#include "Gui/shellwaitcallback.h"
#include "baselib/strings/blstring.h"
#include "ui/uimodaldialog.h"

class EHighscoreList;
class UIGeneralButton;
class UIStaticText;
class UITextEdit;

class CVi3NewHighscore : public UIModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MissionResult/NewHighscore.xml";
  static constexpr int kMaxPublishNameLength = 60;

  ~CVi3NewHighscore() override;
  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  // The list belongs to the finished dialog; null in publish mode.
  void OpenEntry(EHighscoreList* list, int score, int playTime, bool publish);
  void Confirm();
  void Cancel();
  // The online ranking page with the code, while the game waits; false when it is not opened.
  static bool OpenRankingPage(const BLString& code);

  UITextEdit* GetNameEdit() const { return mEditName; }
  UIStaticText* GetMessage() const { return mMessage; }
  UIStaticText* GetEnterName() const { return mEnterName; }
  UIStaticText* GetCongratulation() const { return mCongratulation; }
  bool IsPublishMode() const { return mPublish; }

 private:
  UIStaticText* mCongratulation = nullptr;
  UIStaticText* mMessage = nullptr;
  UIStaticText* mEnterName = nullptr;
  UITextEdit* mEditName = nullptr;
  UIGeneralButton* mOk = nullptr;
  UIGeneralButton* mCancel = nullptr;
  EHighscoreList* mList = nullptr;
  int mScore = 0;
  int mPlayTime = 0;
  bool mPublish = false;
  bool mLastWasMultiplayer = false;
  int mLayoutMaxLength = 0;
};
