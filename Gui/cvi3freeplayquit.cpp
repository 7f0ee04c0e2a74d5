/*
 * Asks whether to go on, finish, leave or open the main menu, and offers the finish button that
 * suits single player, host or client. ShowQuit pauses a running single-player game, and a
 * multiplayer game is not paused. Each answer hides the dialog first and then decides for itself
 * whether the game resumes. Finishing and leaving go through the end link, which takes over from
 * there.
 */
#include "Gui/cvi3freeplayquit.h"

#include <cstring>

#include "Game/game.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/freeplayendlink.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"

namespace {

void QuitShow(UIGeneralButton* button, bool shown) {
  if (button == nullptr) return;
  if (shown) button->Show();
  else button->Hide();
}

// No game counts as single player. A false result therefore proves that gGame exists, which
// ShowQuit relies on when it asks for the server or client mode.
bool QuitSinglePlayer() { return gGame == nullptr || !gGame->IsMultiplayerMode(); }

}  // namespace

CVi3FreeplayQuit::~CVi3FreeplayQuit() = default;

bool CVi3FreeplayQuit::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mContinue = dynamic_cast<UIGeneralButton*>(FindElementById("btnContinue"));
  mFinish = dynamic_cast<UIGeneralButton*>(FindElementById("btnFinish"));
  mFinishServer = dynamic_cast<UIGeneralButton*>(FindElementById("btnFinishMPServer"));
  mFinishClient = dynamic_cast<UIGeneralButton*>(FindElementById("btnFinishMPClient"));
  mMainMenu = dynamic_cast<UIGeneralButton*>(FindElementById("btnMainMenu"));
  return true;
}

void CVi3FreeplayQuit::Clear() {
  mContinue = mFinish = mFinishServer = mFinishClient = mMainMenu = nullptr;
  UIModalDialog::Clear();
}

// The id must not be null, as strcmp reads it. Null comes back for an unknown id and also for a
// button the layout does not have.
UIGeneralButton* CVi3FreeplayQuit::GetButton(const char* id) const {
  if (std::strcmp(id, "btnContinue") == 0) return mContinue;
  if (std::strcmp(id, "btnFinish") == 0) return mFinish;
  if (std::strcmp(id, "btnFinishMPServer") == 0) return mFinishServer;
  if (std::strcmp(id, "btnFinishMPClient") == 0) return mFinishClient;
  if (std::strcmp(id, "btnMainMenu") == 0) return mMainMenu;
  return nullptr;
}

void CVi3FreeplayQuit::ShowQuit() {
  const bool single = QuitSinglePlayer();
  const bool host = !single && gGame->IsServerMode();
  const bool client = !single && gGame->IsClientMode();
  QuitShow(mFinish, single);
  QuitShow(mFinishServer, host);
  QuitShow(mFinishClient, client);
  Show();
  if (UIManager* manager = UIManager::GetExisting())
    if (manager->GetCursor() != nullptr) manager->GetCursor()->Show();
  // A game that is already paused, for instance under the pause page, is not paused a second time.
  if (single && gGame != nullptr && !gGame->IsPaused()) gGame->Pause(false);
}

void CVi3FreeplayQuit::Continue() {
  Hide();
  CVi3PausePage* pause = ingame::PausePage();
  // A pause page that is open but sleeping does not count as shown. If it is shown, the game has
  // to stay paused behind it, so Continue only hides this dialog.
  const bool pauseShown = pause != nullptr && pause->IsOpen() && !pause->IsSleeping();
  if (QuitSinglePlayer() && !pauseShown && gGame != nullptr) gGame->Resume();
}

bool CVi3FreeplayQuit::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (event.GetType() != UIE_RELEASED || sender == nullptr) return UIModalDialog::OnEvent(event);
  if (sender == mContinue) {
    Continue();
    return true;
  }
  // Single player and host share this path. The game is resumed before it is finished, through the
  // navigator if there is one and directly otherwise.
  if (sender == mFinish || sender == mFinishServer) {
    Hide();
    if (CVi3Navigator* navigator = ingame::Navigator()) navigator->ResumeGame();
    else if (gGame != nullptr) gGame->Resume();
    GetFreeplayEndLink().finishFreeplay("ID_FREEPLAY_FINISHED_BY_USER", "");
    return true;
  }
  // A client ends the game for itself and does not call finishFreeplay. There is nothing to
  // resume, since ShowQuit pauses only in single player.
  if (sender == mFinishClient) {
    Hide();
    GetFreeplayEndLink().endGame();
    return true;
  }
  // Does not resume: a single-player game paused by ShowQuit remains paused when the main menu
  // opens.
  if (sender == mMainMenu) {
    Hide();
    if (gMainMenu != nullptr && !gMainMenu->IsOpen()) gMainMenu->OpenAndShow();
    return true;
  }
  return UIModalDialog::OnEvent(event);
}
