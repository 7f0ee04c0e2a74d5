/*
 * Reports the end of a free play and leads on to the high scores. ShowResult takes the score and
 * play time from the end link, loads the matching high-score list and then shows the dialog. In
 * single player Continue runs ContinueToHighscores directly; in multiplayer the score screen comes
 * first and by default calls it from its own Continue. ShowResult has to run before either way,
 * since that last step works on the values and the list it stored.
 */
#include "Gui/cvi3freeplayfinished.h"

#include "Game/game.h"
#include "Game/localtext.h"
#include "Gui/cvi3freeplaympscore.h"
#include "Gui/cvi3localhighscore.h"
#include "Gui/cvi3newhighscore.h"
#include "Gui/freeplayendlink.h"
#include "Gui/freeplayresult.h"
#include "Gui/freeplayendscreens.h"
#include "Gui/frontcontroller.h"
#include "multiplayer/mpmatchflowevents.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "ui/uistatictext.h"

CVi3FreeplayFinished::~CVi3FreeplayFinished() = default;

bool CVi3FreeplayFinished::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mTitle = dynamic_cast<UIStaticText*>(FindElementById("textTitle"));
  mReason = dynamic_cast<UIStaticText*>(FindElementById("textReason"));
  mInfo = dynamic_cast<UIStaticText*>(FindElementById("textInfo"));
  mContinue = dynamic_cast<UIGeneralButton*>(FindElementById("btnContinue"));
  return true;
}

void CVi3FreeplayFinished::Clear() {
  mTitle = nullptr;
  mReason = nullptr;
  mInfo = nullptr;
  mContinue = nullptr;
  UIModalDialog::Clear();
}

void CVi3FreeplayFinished::ShowResult(const BLWString& titleId, const BLWString& reasonId) {
  HideIngameGui();
  if (UIManager* manager = UIManager::GetExisting())
    if (manager->GetCursor() != nullptr) manager->GetCursor()->Show();
  if (gGame != nullptr && gGame->IsClientMode()) {
    // The host hears at once that this client waits in the end screens.
    gGame->QueueEventForServer(new MPNetworkPausedEvent());
    // The event must already be queued when this runs, and the hold is set only after the send.
    gGame->ClientSend();
    gGame->SetNetworkHold(true);
  }
  if (mTitle != nullptr) mTitle->SetTextID(titleId);
  if (mReason != nullptr) mReason->SetTextID(reasonId);
  if (mContinue != nullptr) mContinue->Show();
  const FreeplayEndLink& link = GetFreeplayEndLink();
  // Kept in members because the multiplayer score screen may come in between; the high scores then
  // get the same figures that went into the text here.
  mScore = link.score();
  mPlayTime = link.playSeconds();
  const freeplayresult::ChallengeInfo info = freeplayresult::ChallengeInfoOf(mScore, mPlayTime);
  if (mInfo != nullptr)
    mInfo->SetText(localtext::FormatId("ID_CHALLENGE_INFO", {BLWString::Printf(u"%d", info.score),
                                                              BLWString::Printf(u"%d", info.minutes),
                                                              BLWString::Printf(u"%d", info.seconds)}));
  // The list depends on both the kind and the number of players. Without a game it stays as it
  // was.
  if (gGame != nullptr) mList.Load(gGame->GetFreeplayKind(), gGame->GetNumPlayers());
  Show();
}

void CVi3FreeplayFinished::ContinueToHighscores() {
  Hide();
  // Both windows get the address of mList and not a copy, so this dialog has to live as long as
  // they use it.
  if (mList.Qualifies(mScore))
    GetNewHighscore().OpenEntry(&mList, mScore, mPlayTime, false);
  else
    GetLocalHighscore().Show(&mList, 0, mScore, mPlayTime);
}

bool CVi3FreeplayFinished::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED && event.GetSender() != nullptr && event.GetSender() == mContinue) {
    if (gGame != nullptr && gGame->IsMultiplayerMode()) {
      Hide();
      GetFreeplayMPScore().Show();
    } else {
      ContinueToHighscores();
    }
    return true;
  }
  return UIModalDialog::OnEvent(event);
}
