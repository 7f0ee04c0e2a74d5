/*
 * Holds the five end dialogs and drives them as a group. OpenEndScreens leaves them open but
 * hidden, the service functions then bring up the finished or quit dialog on demand, and
 * CloseEndScreens closes them again. Other code reaches them through the function pointers that
 * the two Fill functions install.
 */
#include "Gui/freeplayendscreens.h"

#include "Game/controlscreens.h"
#include "Game/screenservices.h"
#include "Gui/cvi3freeplayfinished.h"
#include "Gui/cvi3freeplaympscore.h"
#include "Gui/cvi3freeplayquit.h"
#include "Gui/cvi3localhighscore.h"
#include "Gui/cvi3newhighscore.h"
#include "Gui/cvi3publishscore.h"
#include "Gui/frontcontroller.h"

// Never deleted: their destructors would run after the interface they belong to is gone.
CVi3FreeplayFinished& GetFreeplayFinished() {
  // Built at the first call; later calls return the same dialog, so references to it stay good for
  // the run.
  static CVi3FreeplayFinished* dialog = new CVi3FreeplayFinished();
  return *dialog;
}

CVi3FreeplayQuit& GetFreeplayQuit() {
  static CVi3FreeplayQuit* dialog = new CVi3FreeplayQuit();
  return *dialog;
}

CVi3NewHighscore& GetNewHighscore() {
  static CVi3NewHighscore* dialog = new CVi3NewHighscore();
  return *dialog;
}

CVi3PublishScore& GetPublishScore() {
  static CVi3PublishScore* dialog = new CVi3PublishScore();
  return *dialog;
}

CVi3LocalHighscore& GetLocalHighscore() {
  static CVi3LocalHighscore* dialog = new CVi3LocalHighscore();
  return *dialog;
}

namespace {

UIDialog* const* EndDialogs() {
  // The null entry ends both loops below, so a new dialog goes before it. The first call also
  // builds the dialogs that do not exist yet.
  static UIDialog* const dialogs[] = {&GetFreeplayFinished(), &GetFreeplayQuit(), &GetNewHighscore(),
                                      &GetPublishScore(), &GetLocalHighscore(), nullptr};
  return dialogs;
}

// The dialogs stand open while hidden, so IsOpen alone would not tell whether one is on screen.
bool EndDialogUp(const UIDialog& dialog) { return dialog.IsOpen() && !dialog.IsSleeping(); }

void EndShowResult(const BLWString& titleId, const BLWString& reasonId) {
  CVi3FreeplayFinished& finished = GetFreeplayFinished();
  // Normally the dialog is already open and hidden; this covers a call made before OpenEndScreens
  // or after CloseEndScreens.
  if (!finished.IsOpen()) finished.Open(nullptr);
  finished.ShowResult(titleId, reasonId);
}

void EndOpenQuit() {
  CVi3FreeplayQuit& quit = GetFreeplayQuit();
  if (!quit.IsOpen()) quit.Open(nullptr);
  quit.ShowQuit();
}

void EndCloseQuit() { GetFreeplayQuit().Continue(); }

}  // namespace

namespace freeplayend {

void OpenEndScreens() {
  for (UIDialog* const* d = EndDialogs(); *d != nullptr; ++d) {
    // A dialog left open is closed first, so Open is not called on one that is still open.
    if ((*d)->IsOpen()) (*d)->Close();
    (*d)->Open(nullptr);
    (*d)->Hide();
  }
}

void CloseEndScreens() {
  for (UIDialog* const* d = EndDialogs(); *d != nullptr; ++d)
    if ((*d)->IsOpen()) (*d)->Close();
}

bool IsResultShown() {
  // The multiplayer score screen counts as a result too, although it is not in EndDialogs and is
  // opened and closed elsewhere.
  return EndDialogUp(GetFreeplayFinished()) || EndDialogUp(GetFreeplayMPScore()) || EndDialogUp(GetNewHighscore()) ||
         EndDialogUp(GetPublishScore()) || EndDialogUp(GetLocalHighscore());
}

bool IsQuitShown() { return EndDialogUp(GetFreeplayQuit()); }

void FillScreenServices(ScreenServices& services) { services.showEndScreen = EndShowResult; }

void FillControlScreenServices(ControlScreenServices& services) {
  services.isFreeplayQuitShown = IsQuitShown;
  services.closeFreeplayQuit = EndCloseQuit;
  services.openFreeplayQuit = EndOpenQuit;
  services.isFreeplayResultShown = IsResultShown;
}

}  // namespace freeplayend
