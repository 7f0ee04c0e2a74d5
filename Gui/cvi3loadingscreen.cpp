#include "Gui/cvi3loadingscreen.h"

CVi3LoadingScreen* gLoadingScreen = nullptr;

CVi3LoadingScreen::CVi3LoadingScreen() = default;

CVi3LoadingScreen::~CVi3LoadingScreen() {
  if (gLoadingScreen == this) gLoadingScreen = nullptr;
}

// The screen has no layout yet: only its state is kept.
void CVi3LoadingScreen::Show(const char*) {
  mShown = true;
  mProgress = 0.0f;
}

void CVi3LoadingScreen::SetBackground(int, int) {}
void CVi3LoadingScreen::SetFirstText(const BLWString&) {}
void CVi3LoadingScreen::SetTitle(const BLWString&) {}
void CVi3LoadingScreen::SetDateText(const BLWString&) {}

void CVi3LoadingScreen::SetProgress(float fraction) {
  if (!(fraction >= 0.0f)) fraction = 0.0f;  // also NaN
  if (fraction > 1.0f) fraction = 1.0f;
  mProgress = fraction;
}

void CVi3LoadingScreen::Close() { mShown = false; }
