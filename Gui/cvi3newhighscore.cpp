/*
 * Asks for a name and then sends the score on its way. OpenEntry stores the list, score, play time
 * and mode, and Confirm or Cancel later acts on these stored values, so it has to run first. Each
 * of the two ends picks its follow-up from the mode and from whether the game is multiplayer, then
 * hides the dialog. The name field keeps its text between openings, which lets a player reuse the
 * last name.
 */
#include "Gui/cvi3newhighscore.h"

#include <string>

#include "Game/game.h"
#include "Gui/cvi3localhighscore.h"
#include "Gui/cvi3lobbyfinish.h"
#include "Gui/freeplayendlink.h"
#include "Gui/freeplayendscreens.h"
#include "Gui/frontcontroller.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "freeplay/ehighscorelist.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace {

const char16_t* const kNewHighscoreForbidden = u"\"";

bool EntryMultiplayer() { return gGame != nullptr && gGame->IsMultiplayerMode(); }

// Tolerates null, because the layout may lack the element.
void EntryShow(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

// Multiplayer uses the local player's name. Otherwise z4_playername is taken, and s_username when
// that is null or empty.
BLWString DefaultEntryName() {
  if (EntryMultiplayer()) return gGame->GetLocalPlayerName();
  const char* name = cvar::z4_playername().GetString();
  if (name != nullptr && name[0] != 0) return BLString(name).ToWide();
  return BLString(cvar::s_username().GetString()).ToWide();
}

}  // namespace

CVi3NewHighscore::~CVi3NewHighscore() = default;

bool CVi3NewHighscore::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mCongratulation = dynamic_cast<UIStaticText*>(FindElementById("textCongratulation"));
  mMessage = dynamic_cast<UIStaticText*>(FindElementById("textMessage"));
  mEnterName = dynamic_cast<UIStaticText*>(FindElementById("textEnterName"));
  mEditName = dynamic_cast<UITextEdit*>(FindElementById("editName"));
  mOk = dynamic_cast<UIGeneralButton*>(FindElementById("btnOk"));
  mCancel = dynamic_cast<UIGeneralButton*>(FindElementById("btnCancel"));
  if (mEditName != nullptr) {
    mEditName->SetForbiddenChars(BLWString(kNewHighscoreForbidden));
    // Remembers the layout's own limit before publish mode replaces it, so that OpenEntry can
    // restore it for a local entry.
    mLayoutMaxLength = mEditName->GetMaxTextLength();
  }
  return true;
}

void CVi3NewHighscore::Clear() {
  mCongratulation = mMessage = mEnterName = nullptr;
  mEditName = nullptr;
  mOk = mCancel = nullptr;
  UIModalDialog::Clear();
}

// The list is only borrowed and must outlive the dialog's use of it, since Confirm and Cancel
// still reach it.
void CVi3NewHighscore::OpenEntry(EHighscoreList* list, int score, int playTime, bool publish) {
  mList = list;
  mScore = score;
  mPlayTime = playTime;
  mPublish = publish;
  const bool multiplayer = EntryMultiplayer();
  EntryShow(mCongratulation, !publish);
  EntryShow(mMessage, !publish);
  if (!publish) {
    if (mMessage != nullptr)
      mMessage->SetTextID(BLWString(multiplayer ? u"ID_MULTIPLAYER_NEWHIGHSCORE_MESSAGE" : u"ID_CHALLENGE_NEWHIGHSCORE_MESSAGE"));
    if (mEnterName != nullptr)
      mEnterName->SetTextID(
          BLWString(multiplayer ? u"ID_MULTIPLAYER_NEWHIGHSCORE_ENTERNAME" : u"ID_CHALLENGE_NEWHIGHSCORE_ENTERNAME"));
  }
  Show();
  if (mEditName == nullptr) return;
  mEditName->SetForbiddenChars(BLWString(kNewHighscoreForbidden));
  // A name already typed is kept unless the field is empty or the game has changed between single
  // and multiplayer, where the default name differs.
  if (mEditName->GetText().IsEmpty() || multiplayer != mLastWasMultiplayer) mEditName->SetText(DefaultEntryName());
  mEditName->SetMaxTextLength(publish ? kMaxPublishNameLength : mLayoutMaxLength);
  // The text may stem from a local entry with a longer limit, so it is cut explicitly: a name of
  // 75 characters keeps its first 60.
  if (publish && mEditName->GetText().Length() > kMaxPublishNameLength)
    mEditName->SetText(mEditName->GetText().Left(kMaxPublishNameLength));
  if (UIManager* manager = UIManager::GetExisting()) manager->SetFocus(mEditName);
  // Comes after the text is final, so the caret stands behind the last character.
  mEditName->SetCaret(mEditName->GetText().Length());
  mLastWasMultiplayer = multiplayer;
}

// Publish mode asks free play for a ranking code; local mode adds the score to the list.
void CVi3NewHighscore::Confirm() {
  const BLWString name = mEditName != nullptr ? mEditName->GetText() : BLWString(u"");
  if (mPublish) {
    std::string code;
    const bool made = GetFreeplayEndLink().rankingCode(name, mPlayTime, code);
    if (!made) LogPrintf("?no ranking code was made: z4_rankingkey is empty");
    // The lobby finish is told of success and failure alike. In single player the page opens only
    // with a code, but the game ends either way.
    if (EntryMultiplayer()) {
      CVi3LobbyFinish& finish = GetLobbyFinish();
      if (made) finish.ShowScorePublished(BLString(code.c_str()));
      else finish.ShowScoreNotPublished();
    } else {
      if (made) OpenRankingPage(BLString(code.c_str()));
      GetFreeplayEndLink().endGame();
    }
  } else if (mList != nullptr) {
    const int rank = mList->Add(name, mScore, mPlayTime);
    // Only a rank above 0 counts as a new entry, so the file is not written for a score that
    // missed the list. The list is shown in both cases.
    if (rank > 0 && !mList->Save()) LogPrintf("?the high-score list %s was not saved", mList->GetFile().Text());
    GetLocalHighscore().Show(mList, rank, mScore, mPlayTime);
  }
  Hide();
}

// Still leads on to the next screen: the local list appears with rank 0, as nothing was added, the
// lobby finish hears that nothing was published, or the game ends.
void CVi3NewHighscore::Cancel() {
  if (!mPublish) {
    if (mList != nullptr) GetLocalHighscore().Show(mList, 0, mScore, mPlayTime);
  } else if (EntryMultiplayer()) {
    GetLobbyFinish().ShowScoreNotPublished();
  } else {
    GetFreeplayEndLink().endGame();
  }
  Hide();
}

bool CVi3NewHighscore::OpenRankingPage(const BLString& code) { return freeplayend::OpenRankingPage(code); }

bool CVi3NewHighscore::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  // Without this check an event lacking a sender would match a button that the layout does not
  // have, as both are null.
  if (sender != nullptr) {
    // Enter in the name field does the same as OK.
    if ((event.GetType() == UIE_RELEASED && sender == mOk) || (event.GetType() == UIE_ENTER && sender == mEditName)) {
      Confirm();
      return true;
    }
    if (event.GetType() == UIE_RELEASED && sender == mCancel) {
      Cancel();
      return true;
    }
  }
  return UIModalDialog::OnEvent(event);
}
