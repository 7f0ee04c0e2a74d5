/*
 * Shows one text by its id and can close it when the game clock reaches a deadline. ShowHelpText
 * stores the id as pending; if the window is visible it just starts the fade-out, and FinishHide
 * then sets the pending text and fades in again. CloseHelpText empties the pending id, so no text
 * follows.
 */
#include "Gui/cvi3helptextwindow.h"

#include "Game/game.h"
#include "ui/uistatictext.h"

CVi3HelptextWindow::~CVi3HelptextWindow() = default;

float CVi3HelptextWindow::GameTime() { return gGame != nullptr ? gGame->GetClock().GetGameTime() : 0.0f; }

bool CVi3HelptextWindow::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mText = dynamic_cast<UIStaticText*>(FindElementById("helptext"));
  SetFade(0.5f);
  FinishHide();
  return true;
}

void CVi3HelptextWindow::Clear() {
  mText = nullptr;
  UITransitionDialog::Clear();
}

void CVi3HelptextWindow::ShowHelpText(const BLWString& id, float seconds) {
  mCloseTime = seconds != 0.0f ? GameTime() + seconds : 0.0f;
  mPendingId = id;
  if (IsVisible()) {
    HideAnimated();
    return;
  }
  if (mText != nullptr) mText->SetTextID(id);
  ShowAnimated();
}

void CVi3HelptextWindow::CloseHelpText() {
  mPendingId = BLWString();
  mCloseTime = 0.0f;
  if (IsVisible()) HideAnimated();
}

void CVi3HelptextWindow::ShowAnimated() {
  UITransitionDialog::ShowAnimated();
  Show();
}

void CVi3HelptextWindow::FinishHide() {
  UITransitionDialog::FinishHide();
  Hide();
  // After a timed close the pending id still equals the one in the element, so the window stays
  // hidden.
  if (mText != nullptr && !mPendingId.IsEmpty() && mPendingId != mText->GetTextID()) {
    mText->SetTextID(mPendingId);
    ShowAnimated();
  }
}

void CVi3HelptextWindow::Update() {
  UITransitionDialog::Update();
  if (mCloseTime != 0.0f && GameTime() >= mCloseTime) {
    HideAnimated();
    mCloseTime = 0.0f;
  }
}
