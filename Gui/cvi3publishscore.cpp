/*
 * Holds a score and play time while the player answers yes or no. AskPublish must store both
 * before the press arrives, since the yes branch passes them on to the name entry. Both answers
 * hide the dialog first, so it is gone before the next screen opens.
 */
#include "Gui/cvi3publishscore.h"

#include "Game/game.h"
#include "Gui/cvi3lobbyfinish.h"
#include "Gui/cvi3newhighscore.h"
#include "Gui/freeplayendlink.h"
#include "Gui/freeplayendscreens.h"
#include "Gui/frontcontroller.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"

CVi3PublishScore::~CVi3PublishScore() = default;

bool CVi3PublishScore::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mYes = dynamic_cast<UIGeneralButton*>(FindElementById("btnYes"));
  mNo = dynamic_cast<UIGeneralButton*>(FindElementById("btnNo"));
  return true;
}

void CVi3PublishScore::Clear() {
  mYes = mNo = nullptr;
  UIModalDialog::Clear();
}

void CVi3PublishScore::AskPublish(int score, int playTime) {
  mScore = score;
  mPlayTime = playTime;
  Show();
}

bool CVi3PublishScore::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  // The answer comes with the press of the left button.
  if (event.GetType() == UIE_PRESSED && sender != nullptr) {
    if (sender == mYes) {
      Hide();
      GetNewHighscore().OpenEntry(nullptr, mScore, mPlayTime, true);
      return true;
    }
    if (sender == mNo) {
      Hide();
      // Multiplayer returns to the lobby's finish screen; otherwise the free play round ends.
      if (gGame != nullptr && gGame->IsMultiplayerMode()) GetLobbyFinish().ShowScoreNotPublished();
      else GetFreeplayEndLink().endGame();
      return true;
    }
  }
  return UIModalDialog::OnEvent(event);
}
