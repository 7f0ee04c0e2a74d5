/*
 * Puts short messages over a running game and takes them down again. Both windows keep raw
 * pointers to the elements their layouts name; a name that is missing or has another type leaves a
 * null pointer, which the methods here skip. Showing either window takes the game out of order
 * target mode. The first window stays until OK is released or other code closes it, while the
 * award window also watches the time in Update. The two objects are reached through the accessors
 * at the end, which make them on first use.
 */
#include "Gui/cvi3ingamenotice.h"

#include "Game/game.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

UIElement* NoticeElement(UIBase* base) { return base != nullptr ? base->AsElement() : nullptr; }

// Both message boxes hold an element called textMessage, so a child is looked up inside its own
// box; a null box gives null.
UIBase* NoticeChild(UIElement* box, const char* id) {
  UIContainer* container = dynamic_cast<UIContainer*>(box);
  return container != nullptr ? container->FindElementById(id) : nullptr;
}

void NoticeLeaveOrderMode() {
  if (gGame != nullptr) gGame->SetOrderTargetMode(false);
}

float NoticeNow() {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetTime() : 0.0f;
}

}  // namespace

bool CVi3IngameNotice::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mButtonsBox = NoticeElement(FindElementById("boxButtons"));
  mMessageWithButtons = dynamic_cast<UIStaticText*>(NoticeChild(mButtonsBox, "textMessage"));
  mOkButton = dynamic_cast<UIGeneralButton*>(NoticeChild(mButtonsBox, "btnOk"));
  mCancelButton = dynamic_cast<UIGeneralButton*>(NoticeChild(mButtonsBox, "btnCancel"));
  mNoButtonsBox = NoticeElement(FindElementById("boxNoButtons"));
  mMessageNoButtons = dynamic_cast<UIStaticText*>(NoticeChild(mNoButtonsBox, "textMessage"));
  mModalBackground = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpModalDialogBG"));
  return true;
}

void CVi3IngameNotice::Show(const char* textId, bool modal, bool withoutButtons) {
  // Opened or shown before any element pointer is read, because LoadLayout is what fills them.
  if (!IsOpen()) OpenAndShow();
  else Show();
  const BLWString id(textId != nullptr ? textId : "");
  UIStaticText* message = withoutButtons ? mMessageNoButtons : mMessageWithButtons;
  if (message != nullptr) message->SetTextID(id);
  if (mButtonsBox != nullptr) {
    if (withoutButtons) mButtonsBox->Hide();
    else mButtonsBox->Show();
  }
  if (mNoButtonsBox != nullptr) {
    if (withoutButtons) mNoButtonsBox->Show();
    else mNoButtonsBox->Hide();
  }
  mModal = modal;
  Refresh();
  NoticeLeaveOrderMode();
}

void CVi3IngameNotice::Refresh() {
  if (mCancelButton != nullptr) mCancelButton->Hide();
  if (mModalBackground != nullptr) {
    if (mModal) mModalBackground->Show();
    else mModalBackground->Hide();
  }
  NoticeLeaveOrderMode();
}

// Only a modal notice that is open and awake widens the pick. The base's hit counts if it also
// names an element; then that element, such as OK, gets the pick.
bool CVi3IngameNotice::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  if (!mModal || !IsOpen() || IsSleeping()) return UITransitionDialog::Pick(x, y, parent, result);
  UIElement* found = nullptr;
  if (UITransitionDialog::Pick(x, y, parent, &found) && found != nullptr) {
    if (result != nullptr) *result = found;
    return true;
  }
  // Taken by the notice itself, so that no click reaches the world below it.
  if (result != nullptr) *result = this;
  return true;
}

bool CVi3IngameNotice::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED && event.GetSender() != nullptr && event.GetSender() == mOkButton) {
    CloseWindow();
    return true;
  }
  return UITransitionDialog::OnEvent(event);
}

bool CVi3NoticeAwardMP::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mOkButton = dynamic_cast<UIGeneralButton*>(FindElementById("btnOk"));
  return true;
}

void CVi3NoticeAwardMP::Clear() {
  mOkButton = nullptr;
  UITransitionDialog::Clear();
}

void CVi3NoticeAwardMP::Show() {
  // Also the base's show step of OpenAndShow below.
  if (IsOpen()) {
    UITransitionDialog::Show();
    return;
  }
  OpenAndShow();
  // The start time is taken only on a real opening: shown at 12.0, it closes in the first update
  // at 17.0 or later.
  mShownAt = NoticeNow();
  NoticeLeaveOrderMode();
}

void CVi3NoticeAwardMP::Update() {
  UITransitionDialog::Update();
  if (IsOpen() && NoticeNow() - mShownAt >= kShownSeconds) CloseWindow();
}

bool CVi3NoticeAwardMP::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_PRESSED && event.GetSender() != nullptr && event.GetSender() == mOkButton) {
    CloseWindow();
    return true;
  }
  return UITransitionDialog::OnEvent(event);
}

namespace ingamenotices {

CVi3IngameNotice& Notice() {
  // Made on the first call and not deleted here, so the reference stays usable for the rest of the
  // run.
  static CVi3IngameNotice* notice = new CVi3IngameNotice();
  return *notice;
}

CVi3NoticeAwardMP& AwardNotice() {
  static CVi3NoticeAwardMP* notice = new CVi3NoticeAwardMP();
  return *notice;
}

void CloseAll() {
  if (Notice().IsOpen()) Notice().CloseWindow();
  if (AwardNotice().IsOpen()) AwardNotice().CloseWindow();
}

}  // namespace ingamenotices
