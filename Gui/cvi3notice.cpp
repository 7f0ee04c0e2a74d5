/*
 * Runs one reusable box for messages and questions. The opening methods reset the state left by
 * the previous use, store the listener and let Refresh show the matching elements. A click on
 * either button records the answer before the box closes, so the listener can read it when it
 * recognises the closing through IsClosingFor.
 */
#include "Gui/cvi3notice.h"

#include "baselib/core/blinit.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

bool CVi3Notice::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mTextMessage = dynamic_cast<UIStaticText*>(FindElementById("textMessage"));
  mBtnOk = dynamic_cast<UIGeneralButton*>(FindElementById("btnOk"));
  mBtnCancel = dynamic_cast<UIGeneralButton*>(FindElementById("btnCancel"));
  mBmpModalBackground = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpModalDialogBG"));
  mAnswered = false;
  mListener = nullptr;
  return true;
}

void CVi3Notice::Clear() {
  mTextMessage = nullptr;
  mBtnOk = nullptr;
  mBtnCancel = nullptr;
  mBmpModalBackground = nullptr;
  UITransitionDialog::Clear();
}

void CVi3Notice::SetMessage(const char* textId) {
  if (mTextMessage != nullptr) mTextMessage->SetTextID(BLWString(textId != nullptr ? textId : ""));
}

void CVi3Notice::Show(const char* textId, bool modal, bool hideButtons, UIEventListener* listener) {
  OpenAndShow();
  // Cancels an earlier ShowProgramEnd, so OK on an ordinary message does not quit.
  mEndsProgram = false;
  SetMessage(textId);
  mModal = modal;
  mWithCancel = false;
  mAnswered = false;
  mAccepted = false;
  mListener = listener;
  Refresh();
  // Has to follow Refresh, which shows OK again.
  if (hideButtons) {
    if (mBtnOk != nullptr) mBtnOk->Hide();
    if (mBtnCancel != nullptr) mBtnCancel->Hide();
  }
}

void CVi3Notice::Ask(const char* textId, bool modal, UIEventListener* listener) {
  OpenAndShow();
  mEndsProgram = false;
  SetMessage(textId);
  mModal = modal;
  mWithCancel = true;
  // A question closed without an answer is no yes, whatever the last one heard.
  mAccepted = false;
  mListener = listener;
  // Both buttons are enabled for tutorial mode, so that a question can be answered there too.
  if (mBtnOk != nullptr) mBtnOk->SetTutorialEnabled(true);
  if (mBtnCancel != nullptr) mBtnCancel->SetTutorialEnabled(true);
  Refresh();
}

// Show sets up the state first; the ready text then replaces what SetMessage put in.
void CVi3Notice::ShowText(const BLWString& text, bool modal, UIEventListener* listener) {
  Show(nullptr, modal, false, listener);
  if (mTextMessage != nullptr) mTextMessage->SetText(text);
}

void CVi3Notice::ShowProgramEnd(const BLWString& text) {
  ShowText(text, true, nullptr);
  // Set after ShowText, because Show clears the flag.
  mEndsProgram = true;
}

// Also clears the answered flag and shows OK, so calling it on an open box undoes hidden buttons.
void CVi3Notice::Refresh() {
  if (mBtnOk != nullptr) mBtnOk->Show();
  if (mBtnCancel != nullptr) {
    if (mWithCancel) mBtnCancel->Show();
    else mBtnCancel->Hide();
  }
  if (mBmpModalBackground != nullptr) {
    if (mModal) mBmpModalBackground->Show();
    else mBmpModalBackground->Hide();
  }
  mAnswered = false;
}

bool CVi3Notice::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (event.GetType() == UIE_RELEASED && sender != nullptr &&
      (sender == mBtnOk || sender == mBtnCancel)) {
    mAccepted = sender == mBtnOk;
    mAnswered = true;
    // Copied before closing, so quitting depends on the flag as it was at the click.
    const bool end = mEndsProgram;
    Close();
    Hide();
    if (end) BLRequestQuit();
    return true;
  }
  return UITransitionDialog::OnEvent(event);
}

// A modal box claims points that hit none of its elements, so clicks do not reach what lies
// behind. It does so only while open and not sleeping.
bool CVi3Notice::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  if (UITransitionDialog::Pick(x, y, parent, result)) return true;
  if (!mModal || !IsOpen() || IsSleeping()) return false;
  if (result != nullptr) *result = this;
  return true;
}

// Comparing the listener keeps a screen from taking the answer to another screen's question.
bool CVi3Notice::IsClosingFor(const UIEvent& event, const UIEventListener* listener) const {
  return event.GetType() == UIE_DIALOGCLOSED && event.GetSender() == this && mListener == listener;
}
