/*
 * Lets the player choose between endless free play and the challenge and starts the chosen kind.
 * The checked state of the two toggle buttons is the only record of the choice: Select writes it,
 * and StartSelected reads it back on OK. The start goes through a replaceable function, by default
 * the game's own StartFreeplay. While its layout is loaded the menu also holds the menu video,
 * which Clear or the destructor gives back.
 */
#include "Gui/cvi3freeplaymenu.h"

#include "Game/game.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/frontcontroller.h"
#include "baselib/console/console.h"
#include "ui/uibox.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uitogglebutton.h"

namespace {

void StartGameFreeplay(int kind) {
  if (gGame == nullptr) {
    LogPrintf("?CVi3FreeplayMenu: no game to start free play in");
    return;
  }
  gGame->StartFreeplay(kind, BLString(""));
}

// Never null, because SetStartFunction turns null into the default; StartSelected therefore calls
// it without a test.
CVi3FreeplayMenu::StartFunction sStart = StartGameFreeplay;

}  // namespace

void CVi3FreeplayMenu::SetStartFunction(StartFunction start) { sStart = start != nullptr ? start : StartGameFreeplay; }

CVi3FreeplayMenu::~CVi3FreeplayMenu() {
  if (mAcquired) ReleaseMenuVideo(false);
}

bool CVi3FreeplayMenu::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mCancel = dynamic_cast<UIGeneralButton*>(FindElementById("btnCancel"));
  mOk = dynamic_cast<UIGeneralButton*>(FindElementById("btnOk"));
  mSelectEndless = dynamic_cast<UIToggleButton*>(FindElementById("btnSelectNeverending"));
  mSelectChallenge = dynamic_cast<UIToggleButton*>(FindElementById("btnSelectChallenge"));
  mBoxEndless = dynamic_cast<UIBox*>(FindElementById("boxNeverending"));
  mBoxChallenge = dynamic_cast<UIBox*>(FindElementById("boxChallenge"));
  // The ranking is not shown here; a layout may leave it out.
  for (const char* id : {"textRanking", "textRankingTitle", "bmpMedal0", "bmpMedal1", "bmpMedal2"})
    if (UIBase* element = FindElementById(id))
      if (UIElement* e = element->AsElement()) e->Hide();
  // Has to follow the lookups above, since Select skips toggles and boxes that are still null.
  SelectEndless();
  AcquireMenuVideo();
  // Set only after the video was acquired. Clear resets it after the release, so the destructor
  // does not release the same hold again.
  mAcquired = true;
  return true;
}

void CVi3FreeplayMenu::Clear() {
  mCancel = mOk = nullptr;
  mSelectEndless = mSelectChallenge = nullptr;
  mBoxEndless = mBoxChallenge = nullptr;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

// Sets both toggles and both boxes outright instead of flipping them. Clicking the option that is
// already chosen therefore leaves it checked, and the two never end up checked together.
void CVi3FreeplayMenu::Select(bool challenge) {
  if (mSelectEndless != nullptr) mSelectEndless->SetChecked(!challenge);
  if (mSelectChallenge != nullptr) mSelectChallenge->SetChecked(challenge);
  if (mBoxEndless != nullptr) {
    if (challenge) mBoxEndless->Hide();
    else mBoxEndless->Show();
  }
  if (mBoxChallenge != nullptr) {
    if (challenge) mBoxChallenge->Show();
    else mBoxChallenge->Hide();
  }
}

void CVi3FreeplayMenu::SelectEndless() { Select(false); }
void CVi3FreeplayMenu::SelectChallenge() { Select(true); }
bool CVi3FreeplayMenu::IsChallengeSelected() const { return mSelectChallenge != nullptr && mSelectChallenge->IsChecked(); }
bool CVi3FreeplayMenu::IsEndlessSelected() const { return mSelectEndless != nullptr && mSelectEndless->IsChecked(); }

void CVi3FreeplayMenu::StartSelected() {
  // 1 is the challenge and 0 endless. With neither toggle checked, or both absent from the layout,
  // it stays -1 and OK does nothing, leaving the menus open.
  int kind = -1;
  if (IsChallengeSelected()) kind = 1;
  else if (IsEndlessSelected()) kind = 0;
  if (kind < 0) return;
  // The kind is already in a local here, so the start no longer needs the toggles, whose pointers
  // Clear drops. Both menus close before the game is told to start.
  if (gMainMenu != nullptr && gMainMenu->IsOpen()) gMainMenu->Close();
  if (IsOpen()) Close();
  sStart(kind);
}

bool CVi3FreeplayMenu::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (event.GetType() == UIE_RELEASED && sender != nullptr) {
    if (sender == mCancel) {
      Close();
      return true;
    }
    if (sender == mOk) {
      StartSelected();
      return true;
    }
    if (sender == mSelectEndless) {
      SelectEndless();
      return true;
    }
    if (sender == mSelectChallenge) {
      SelectChallenge();
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}
