/*
 * Drives a window by a progress value from 0 (hidden) to 1 (shown). The animated calls only set
 * the speed and the running flag; the frame update then advances the progress and places the
 * window until it passes an end, where the finishing call sets the exact final state. Without a
 * mode, the same calls fall back to plain Show and Hide.
 */
#include "Gui/uitransitiondialog.h"

#include <cmath>

#include "baselib/streams/archive.h"
#include "ui/uimanager.h"

UITransitionDialog::~UITransitionDialog() = default;

void UITransitionDialog::Update() {
  UINonModalDialog::Update();
  if (mMode == kNone || !mRunning) return;
  UIManager* manager = UIManager::GetExisting();
  const float frame = manager != nullptr ? manager->GetFrameTime() : 0.0f;
  // A duration of 0.5 gives a speed of 2, so a frame of 0.1 adds 0.2. Without a manager the
  // transition stands still.
  mProgress += frame * mSpeed;
  if (mSpeed > 0.0f && mProgress > 1.0f) {
    FinishShow();
    return;
  }
  if (mSpeed < 0.0f && mProgress < 0.0f) {
    FinishHide();
    return;
  }
  PlaceAt(mProgress);
}

void UITransitionDialog::PlaceAt(float progress) {
  if (mMode == kSlide) {
    // From hidden 100 to shown 300, a progress of 0.25 gives 150.
    SetPosition(mHiddenX + (mShownX - mHiddenX) * progress, mHiddenY + (mShownY - mHiddenY) * progress);
  } else if (mMode == kFade) {
    Colour colour = GetTransform().GetColor();
    // Clamped before the conversion, so the alpha cannot wrap; 0.5 gives 128.
    colour.SetAlpha(static_cast<uint8_t>(std::lround(std::fmin(std::fmax(progress, 0.0f), 1.0f) * 255.0f)));
    SetModulationColor(colour);
  }
}

void UITransitionDialog::ShowAnimated() {
  if (mMode == kNone) {
    Show();
    return;
  }
  // The progress is not reset, so a window caught halfway through hiding turns round from where it
  // is.
  mRunning = true;
  // A duration of zero or less counts as a thousandth, which avoids a division by zero.
  mSpeed = 1.0f / (mDuration > 0.0f ? mDuration : 1e-3f);
}

void UITransitionDialog::HideAnimated() {
  if (mMode == kNone) {
    Hide();
    return;
  }
  mRunning = true;
  mSpeed = -1.0f / (mDuration > 0.0f ? mDuration : 1e-3f);
}

void UITransitionDialog::FinishShow() {
  if (mMode == kNone) Show();
  else PlaceAt(1.0f);
  mRunning = false;
  // The sign must stay positive after the end, because IsVisible reads it.
  mSpeed = 1.0f;
  mProgress = 1.0f;
}

void UITransitionDialog::FinishHide() {
  if (mMode == kNone) Hide();
  else PlaceAt(0.0f);
  mSpeed = -1.0f;
  mRunning = false;
  mProgress = 0.0f;
}

void UITransitionDialog::OpenAndShow() {
  Open(nullptr);
  Show();
}

void UITransitionDialog::CloseWindow() { Close(); }

void UITransitionDialog::ReadVisibility(Archive& archive) {
  bool visible = false;
  archive.Read(visible);
  if (visible) FinishShow();
  else FinishHide();
}

// A window in transition is saved as the state it is heading for, since IsVisible goes by the
// speed's sign.
void UITransitionDialog::WriteVisibility(Archive& archive) { archive.Write(IsVisible()); }

void UITransitionDialog::SetSlide(float shownX, float shownY, float hiddenX, float hiddenY, float duration) {
  mMode = kSlide;
  mShownX = shownX;
  mShownY = shownY;
  mHiddenX = hiddenX;
  mHiddenY = hiddenY;
  mDuration = duration;
  // The mode has to be set by now, as it decides what FinishShow places; the window jumps to its
  // shown position.
  FinishShow();
}

void UITransitionDialog::SetFade(float duration) {
  mDuration = duration;
  mMode = kFade;
  FinishShow();
}

bool UITransitionDialog::IsVisible() const {
  if (!IsOpen()) return false;
  if (mMode != kNone) return mSpeed > 0.0f;
  return !IsSleeping();
}
