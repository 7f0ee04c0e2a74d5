#pragma once
// CVi3MainMenuVideo: the looping video behind every menu screen, in a window of its own. Menu
// screens acquire it when they load and release it when they clear, so it runs while at least
// one of them is open.
#include "ui/uinonmodaldialog.h"

class UIStaticVideo;

class CVi3MainMenuVideo : public UINonModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/mainmenu_video.xml";

  bool LoadLayout() override;
  void Clear() override;

  void Acquire();
  // Force drops every use at once.
  void Release(bool force);
  int GetUseCount() const { return mUseCount; }
  UIStaticVideo* GetVideo() const { return mVideo; }

 private:
  UIStaticVideo* mVideo = nullptr;
  int mUseCount = 0;
};

// The window of the main-menu set, or null; what menu screens acquire and release.
void AcquireMenuVideo();
void ReleaseMenuVideo(bool force);
