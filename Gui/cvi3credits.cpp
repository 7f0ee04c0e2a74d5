/*
 * Scrolls the credits box upwards on each update, restarts it after its whole content has passed,
 * and closes on the cancel button.
 */
#include "Gui/cvi3credits.h"

#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/uivi3creditsbox.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"

bool CVi3Credits::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mBox = dynamic_cast<UIVi3CreditsBox*>(FindElementById("boxCredits"));
  mBtnCancel = dynamic_cast<UIGeneralButton*>(FindElementById("btnCancel"));
  AcquireMenuVideo();
  mAcquired = true;
  return true;
}

void CVi3Credits::Clear() {
  mBox = nullptr;
  mBtnCancel = nullptr;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

void CVi3Credits::Update() {
  UITransitionDialog::Update();
  if (mBox == nullptr) return;
  const UIManager* manager = UIManager::GetExisting();
  // Scaling by frame time keeps the speed independent of the frame rate.
  const float frame = manager != nullptr ? manager->GetFrameTime() : 0.0f;
  float y = mBox->GetY() - kScrollSpeed * frame;
  // With a content height of 1000, y runs down to -1000 and then jumps to 0.
  if (0.0f - y > mBox->GetContentHeight()) y = 0.0f;
  mBox->SetY(y);
}

bool CVi3Credits::OnEvent(const UIEvent& event) {
  // Reacts to the press, not the release.
  if (event.GetType() == UIE_PRESSED && event.GetSender() != nullptr && event.GetSender() == mBtnCancel) {
    Close();
    return true;
  }
  return UITransitionDialog::OnEvent(event);
}
