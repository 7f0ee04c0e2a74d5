/*
 * Shows the local high score table and routes the player onwards from it. Loading binds the rows
 * and their two colours; Show fills them from the list and leaves one of three buttons as the way
 * on. Releasing that button hides the table and ends the game, opens the lobby finish screen or
 * asks about publishing. The two numbers given to Show are kept for that last step.
 */
#include "Gui/cvi3localhighscore.h"

#include "Game/game.h"
#include "Game/localtext.h"
#include "Gui/cvi3lobbyfinish.h"
#include "Gui/cvi3publishscore.h"
#include "Gui/freeplayendlink.h"
#include "Gui/freeplayendscreens.h"
#include "Gui/frontcontroller.h"
#include "freeplay/ehighscorelist.h"
#include "ui/uicontainer.h"
#include "ui/uidefine.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"

namespace {

// Falls back to opaque white when the dialog, the define or its textcolor attribute is missing.
Colour HighscoreDefineColour(UIContainer* dialog, const char* name) {
  if (dialog != nullptr)
    if (UIDefine* define = dialog->FindDefine(BLString(name), false))
      if (const char16_t* value = define->FindAttribute(u"textcolor")) return Colour(value);
  return Colour(static_cast<uint8_t>(255), 255, 255, 255);
}

void HighscoreShow(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

// Both tests need a multiplayer game, so in single player neither holds, and the lobby button is
// not chosen.
bool HighscoreClient() { return gGame != nullptr && gGame->IsMultiplayerMode() && gGame->IsClientMode(); }
bool HighscoreHost() { return gGame != nullptr && gGame->IsMultiplayerMode() && !gGame->IsClientMode(); }

}  // namespace

CVi3LocalHighscore::~CVi3LocalHighscore() = default;

bool CVi3LocalHighscore::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mTitle = dynamic_cast<UIStaticText*>(FindElementById("textTitle"));
  mMainMenu = dynamic_cast<UIGeneralButton*>(FindElementById("btnMainMenu"));
  mLobby = dynamic_cast<UIGeneralButton*>(FindElementById("btnLobby"));
  mContinue = dynamic_cast<UIGeneralButton*>(FindElementById("btnContinue"));
  mHighlight = HighscoreDefineColour(this, "defHLColor");
  mNormal = HighscoreDefineColour(this, "defNormalColor");
  for (int i = 0; i < kRows; ++i) {
    Row& row = mRows[i];
    UIBase* box = FindElementById(BLString::Printf("player%d", i));
    UIContainer* container = box != nullptr ? box->AsContainer() : nullptr;
    row.box = box != nullptr ? box->AsElement() : nullptr;
    // The box is stored before this skip, so a row that is no container can still be shown or
    // hidden, while its text pointers stay null.
    if (container == nullptr) continue;
    row.rank = dynamic_cast<UIStaticText*>(container->FindElementById(BLString("textRank")));
    row.name = dynamic_cast<UIStaticText*>(container->FindElementById(BLString("textName")));
    row.score = dynamic_cast<UIStaticText*>(container->FindElementById(BLString("textScore")));
    row.time = dynamic_cast<UIStaticText*>(container->FindElementById(BLString("textTime")));
    row.date = dynamic_cast<UIStaticText*>(container->FindElementById(BLString("textDate")));
  }
  return true;
}

void CVi3LocalHighscore::Clear() {
  mTitle = nullptr;
  mMainMenu = mLobby = mContinue = nullptr;
  for (Row& row : mRows) row = Row();
  UIModalDialog::Clear();
}

// Can be called again with another list, as visibility, colours and texts of the rows are set
// anew. A null list counts as empty and hides each row; entries beyond kRows are not shown.
void CVi3LocalHighscore::Show(const EHighscoreList* list, int highlightedRank, int first, int second) {
  mFirst.Set(first);
  mSecond.Set(second);
  int players = gGame != nullptr ? gGame->GetNumPlayers() : 2;
  // The multiplayer titles are built from at least two players: kind 3 with a count of 1 gives
  // ID_MULTIPLAYER_RANKING_FREEPLAY_2.
  if (players < 2) players = 2;
  const int kind = gGame != nullptr ? gGame->GetFreeplayKind() : -1;
  if (mTitle != nullptr) {
    // For other kinds, including -1 when there is no game, the title keeps the text it had.
    if (kind == 0) mTitle->SetTextID(BLWString(u"ID_SINGLEPLAYER_RANKING_FREEPLAY"));
    else if (kind == 1) mTitle->SetTextID(BLWString(u"ID_SINGLEPLAYER_RANKING_CHALLENGE"));
    else if (kind == 3) mTitle->SetTextID(BLWString::Printf(u"ID_MULTIPLAYER_RANKING_FREEPLAY_%d", players));
    else if (kind == 4) mTitle->SetTextID(BLWString::Printf(u"ID_MULTIPLAYER_RANKING_CHALLENGE_%d", players));
  }
  UIGeneralButton* way = mMainMenu;
  // The order decides. A client goes to the lobby even if publishing is possible, while a host
  // goes there only if it is not. Single player without publishing keeps the main menu button.
  if (HighscoreClient()) way = mLobby;
  else if (freeplayend::IsPublishingPossible()) way = mContinue;
  else if (HighscoreHost()) way = mLobby;
  for (UIGeneralButton* button : {mMainMenu, mLobby, mContinue}) HighscoreShow(button, button == way);
  const int count = list != nullptr ? list->GetCount() : 0;
  for (int i = 0; i < kRows; ++i) {
    Row& row = mRows[i];
    const bool used = i < count;
    HighscoreShow(row.box, used);
    if (!used) continue;
    const EHighscoreEntry& entry = list->GetEntry(i);
    // Ranks count from 1 and rows from 0: highlightedRank 3 colours row 2, and 0 highlights
    // nothing.
    const Colour& colour = i + 1 == highlightedRank ? mHighlight : mNormal;
    for (UIStaticText* text : {row.rank, row.name, row.score, row.time, row.date}) {
      if (text == nullptr) continue;
      text->SetColour(colour);
      text->Show();
    }
    // The rank text is coloured and shown above but gets no new content here, unlike the other
    // four.
    if (row.name != nullptr) row.name->SetText(entry.name);
    if (row.score != nullptr) row.score->SetText(BLWString::Printf(u"%d", entry.score));
    if (row.time != nullptr) row.time->SetText(entry.FormatPlayTime());
    if (row.date != nullptr) row.date->SetText(entry.FormatDate());
  }
  UIModalDialog::Show();
}

bool CVi3LocalHighscore::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (event.GetType() == UIE_RELEASED && sender != nullptr) {
    if (sender == mMainMenu) {
      Hide();
      GetFreeplayEndLink().endGame();
      return true;
    }
    if (sender == mLobby) {
      Hide();
      // A client just opens the screen and waits for the host's result. A host gets this button
      // when publishing is not possible, so it announces that outcome, which also reaches its
      // clients.
      if (HighscoreClient()) GetLobbyFinish().OpenAndShow();
      else GetLobbyFinish().ShowScoreNotPublished();
      return true;
    }
    if (sender == mContinue) {
      Hide();
      GetPublishScore().AskPublish(mFirst.Get(), mSecond.Get());
      return true;
    }
  }
  return UIModalDialog::OnEvent(event);
}
