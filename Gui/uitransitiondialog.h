#pragma once
// UITransitionDialog: a non-modal window that slides between two positions or fades in and out
// when it is shown and hidden; the base of most in-game windows and main-menu screens. The
// speed's sign records whether the window was last shown (positive) or hidden (negative).
#include "ui/uinonmodaldialog.h"

class Archive;

class UITransitionDialog : public UINonModalDialog {
 public:
  enum Mode { kNone = 0, kSlide = 1, kFade = 2 };

  UITransitionDialog() = default;
  ~UITransitionDialog() override;

  void Update() override;

  virtual void ShowAnimated();
  virtual void HideAnimated();
  virtual void FinishShow();
  virtual void FinishHide();
  // Opens with no parent, then Show.
  virtual void OpenAndShow();
  virtual void CloseWindow();
  // One boolean of a save: finished shown or hidden, without a transition.
  virtual void ReadVisibility(Archive& archive);
  virtual void WriteVisibility(Archive& archive);

  void SetSlide(float shownX, float shownY, float hiddenX, float hiddenY, float duration);
  void SetFade(float duration);
  bool IsVisible() const;
  bool IsAnimating() const { return mMode != kNone && mRunning; }

  int GetTransitionMode() const { return mMode; }
  float GetProgress() const { return mProgress; }
  float GetSpeed() const { return mSpeed; }

 private:
  void PlaceAt(float progress);

  int mMode = kNone;
  float mShownX = 0.0f, mShownY = 0.0f;
  float mHiddenX = 0.0f, mHiddenY = 0.0f;
  float mDuration = 0.0f;
  bool mRunning = false;
  float mSpeed = 1.0f;
  float mProgress = 0.0f;
};
