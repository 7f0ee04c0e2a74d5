#pragma once
// The loading screen: a background picture, a title, texts and a progress bar.
#include "baselib/strings/blwstring.h"

class CVi3LoadingScreen {
 public:
  CVi3LoadingScreen();
  virtual ~CVi3LoadingScreen();
  CVi3LoadingScreen(const CVi3LoadingScreen&) = delete;
  CVi3LoadingScreen& operator=(const CVi3LoadingScreen&) = delete;

  // Shows the screen with a localised text id (such as
  // "ID_MULTIPLAYER_PREPARINGLOBBY").
  void Show(const char* textId);
  // The background picture for the mission index and the free-play kind.
  void SetBackground(int missionIndex, int freeplayKind);
  void SetFirstText(const BLWString& text);
  void SetTitle(const BLWString& text);
  void SetDateText(const BLWString& text);
  // The progress bar, 0..1 (values outside are clamped).
  void SetProgress(float fraction);
  void Close();

  bool IsShown() const { return mShown; }
  float GetProgress() const { return mProgress; }

 private:
  bool mShown = false;
  float mProgress = 0.0f;
};

// The loading screen; created with the main menu, null before.
extern CVi3LoadingScreen* gLoadingScreen;
