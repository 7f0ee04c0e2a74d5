/*
 * Runs the chat screen players share after a match. Loading the layout binds the widgets and takes
 * a hold on the menu video, which is given back by whichever comes first, clearing or destruction.
 * A score result opens the dialog if needed, replaces the waiting text and, on a host, is queued
 * for the clients as an event. Closing ends the game through a replaceable function.
 */
#include "Gui/cvi3lobbyfinish.h"

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/frontcontroller.h"
#include "Gui/peertext.h"
#include "Gui/uivi3scrolltext.h"
#include "baselib/filesystem/blfssettings.h"
#include "multiplayer/mpmadeevents.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace {

void EndTheGame() {
  if (gGame != nullptr) gGame->EndGame(false);
}

// Never null: the setter swaps null for EndTheGame, so CloseWindow calls it without a check.
CVi3LobbyFinish::EndFunction sEnd = EndTheGame;

// True also implies that gGame exists, so callers use gGame behind it without testing again.
bool HostWithClients() { return gGame != nullptr && gGame->IsServerSessionMode(); }

}  // namespace

void CVi3LobbyFinish::SetEndFunction(EndFunction end) { sEnd = end != nullptr ? end : EndTheGame; }

// Without a game the answer is false, which selects the plain mission-finished text. Kind 4 with
// no active modification gives true, kind 3 gives false.
bool CVi3LobbyFinish::CanPublish() {
  if (gGame == nullptr || !BLFSSettings::ActiveMod().IsEmpty()) return false;
  const int kind = gGame->GetFreeplayKind();
  return kind == 1 || kind == 4;
}

CVi3LobbyFinish::~CVi3LobbyFinish() {
  if (mAcquired) ReleaseMenuVideo(false);
}

bool CVi3LobbyFinish::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mFinish = dynamic_cast<UIGeneralButton*>(FindElementById("btnFinish"));
  mMessage = dynamic_cast<UIStaticText*>(FindElementById("textMessage"));
  mEditChat = dynamic_cast<UITextEdit*>(FindElementById("editChat"));
  mScrollChat = dynamic_cast<UIVi3ScrollText*>(FindElementById("scrollChat"));
  mSendChat = dynamic_cast<UIGeneralButton*>(FindElementById("btnSendChat"));
  if (mEditChat != nullptr) {
    mEditChat->SetMaxTextLength(peertext::kMaxChatLength);
    mEditChat->ClearReplaceOnType();
  }
  // Acquired only once the layout has loaded. After a failed load mAcquired stays false, and
  // neither Clear nor the destructor releases a hold that was not taken.
  AcquireMenuVideo();
  mAcquired = true;
  return true;
}

void CVi3LobbyFinish::Clear() {
  mFinish = mSendChat = nullptr;
  mMessage = nullptr;
  mEditChat = nullptr;
  mScrollChat = nullptr;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

void CVi3LobbyFinish::OpenAndShow() {
  UITransitionDialog::OpenAndShow();
  // The client's network, held since its end screens opened, runs again: the chat and the
  // host's word on the score reach it.
  if (gGame != nullptr && gGame->IsClientMode()) gGame->SendClientReady();
  if (mEditChat != nullptr)
    if (UIManager* manager = UIManager::GetExisting()) manager->SetFocus(mEditChat);
  // Each opening writes this text afresh, so a result message has to be set after OpenAndShow, not
  // before.
  if (mMessage != nullptr)
    mMessage->SetTextID(BLWString(CanPublish() ? u"ID_MULTIPLAYER_WAIT_FOR_PUBLISHING_SCORE" : u"ID_FREEPLAY_MISSION_FINISHED"));
  Show();
}

void CVi3LobbyFinish::ShowScorePublished(const BLString& ranking) {
  if (!IsOpen()) OpenAndShow();
  if (mMessage != nullptr) mMessage->SetTextID(BLWString(u"ID_MULTIPLAYER_SCORE_PUBLISHED"));
  if (HostWithClients()) {
    // The event is handed over to the queue and not touched or deleted here afterwards.
    MPPublishScoreEvent* event = new MPPublishScoreEvent();
    event->mRanking = ranking;
    gGame->QueueEventForClients(event);
  }
  screens::OpenRankingPage(ranking);
}

void CVi3LobbyFinish::ShowScoreNotPublished() {
  if (!IsOpen()) OpenAndShow();
  if (mMessage != nullptr)
    mMessage->SetTextID(BLWString(CanPublish() ? u"ID_MULTIPLAYER_SCORE_NOT_PUBLISHED" : u"ID_FREEPLAY_MISSION_FINISHED"));
  if (HostWithClients()) gGame->QueueEventForClients(new MPScoreNotPublished());
}

void CVi3LobbyFinish::AddChatLine(const BLWString& sender, const BLWString& text) {
  if (mScrollChat != nullptr)
    mScrollChat->AddText(FormatChatLine(sender.Text(), text.Text()), Colour(static_cast<uint8_t>(255), 255, 255, 255));
}

// The end function runs even if the dialog is already closed.
void CVi3LobbyFinish::CloseWindow() {
  if (IsOpen()) Close();
  sEnd();
}

void CVi3LobbyFinish::SendChat() {
  if (mEditChat == nullptr || mEditChat->GetText().IsEmpty()) return;
  const BLWString name = gGame != nullptr ? gGame->GetLocalPlayerName() : BLWString(u"");
  ::SendChatMessage(name.Text(), mEditChat->GetText().Text());
  // The field is emptied only after its text has been sent, and the focus returns to it so that
  // the player can type on after clicking the button.
  mEditChat->SetText(BLWString(u""));
  if (UIManager* manager = UIManager::GetExisting()) manager->SetFocus(mEditChat);
}

bool CVi3LobbyFinish::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  // A widget absent from the layout is a null member. Without this test an event with no sender
  // would match it, for example closing the screen when mFinish is null.
  if (sender != nullptr) {
    if (event.GetType() == UIE_RELEASED && sender == mFinish) {
      CloseWindow();
      return true;
    }
    if ((event.GetType() == UIE_RELEASED && sender == mSendChat) || (event.GetType() == UIE_ENTER && sender == mEditChat)) {
      SendChat();
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}
