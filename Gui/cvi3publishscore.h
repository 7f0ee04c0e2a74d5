#pragma once
// CVi3PublishScore: asks whether a challenge's score is to be published online; yes opens the
// name entry in its publish mode.
#include "ui/uimodaldialog.h"

class UIGeneralButton;

class CVi3PublishScore : public UIModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MissionResult/PublishScore.xml";

  ~CVi3PublishScore() override;
  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  void AskPublish(int score, int playTime);
  int GetScore() const { return mScore; }
  int GetPlayTime() const { return mPlayTime; }

 private:
  UIGeneralButton* mYes = nullptr;
  UIGeneralButton* mNo = nullptr;
  int mScore = 0;
  int mPlayTime = 0;
};
