/*
 * Presents one award in a modal dialog. ShowAward opens the window if needed, which must come
 * before the text and picture are set, and pressing the close button hides the window without
 * closing it.
 */
#include "Gui/cvi3trophywindow.h"

#include "Game/eawardlist.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

bool CVi3TrophyWindow::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mText = dynamic_cast<UIStaticText*>(FindElementById("textAward"));
  mBackground = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpAwardBackground"));
  mClose = dynamic_cast<UIGeneralButton*>(FindElementById("btnClose"));
  return true;
}

void CVi3TrophyWindow::Clear() {
  mText = nullptr;
  mBackground = nullptr;
  mClose = nullptr;
  UIModalDialog::Clear();
}

void CVi3TrophyWindow::ShowAward(const EAward& award) {
  if (!IsOpen()) Open(nullptr);
  Show();
  if (mText != nullptr) mText->SetTextID(award.text);
  // An award without an image keeps the picture that is already there.
  if (mBackground != nullptr && !award.image.IsEmpty()) mBackground->ChangeBitmap(award.image, false);
}

bool CVi3TrophyWindow::OnEvent(const UIEvent& event) {
  // The null test keeps an event without a sender from matching a close button that was not found.
  if (event.GetType() == UIE_PRESSED && event.GetSender() != nullptr && event.GetSender() == mClose) {
    Hide();
    return true;
  }
  return UIModalDialog::OnEvent(event);
}
