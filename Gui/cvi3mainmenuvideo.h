#pragma once
// CVi3MainMenuVideo: the looping video behind every menu screen, in a window of its own. Menu
// screens acquire it when they load and release it when they clear, so it runs while at least
// one of them is open. The video and the screens' title scene show only while no running game
// stands behind the menus: over a game the player sees his game, paused, and no video box.
#include "ui/uinonmodaldialog.h"

class UIStaticVideo;

class CVi3MainMenuVideo : public UINonModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/mainmenu_video.xml";

  bool LoadLayout() override;
  void Clear() override;
  // Follows a game that starts or ends behind the open menus.
  void Update() override;

  void Acquire();
  // Force drops every use at once.
  void Release(bool force);
  int GetUseCount() const { return mUseCount; }
  UIStaticVideo* GetVideo() const { return mVideo; }
  // Whether the video window shows and its video runs.
  bool IsPlaying() const { return mPlaying; }

 private:
  // The title scenes and the video as a game behind the menus asks.
  void FollowGame(bool gameBehind);
  void SetPlaying(bool playing);

  UIStaticVideo* mVideo = nullptr;
  int mUseCount = 0;
  bool mPlaying = false;
  bool mGameBehind = false;
};

// Whether a running game stands behind the menu screens (a mission or free play that runs).
bool GameBehindMenus();
// Shows or takes away the picture of the title scene of every menu screen that holds one.
void ShowMenuTitleScenes(bool shown);

// The window of the main-menu set, or null; what menu screens acquire and release.
void AcquireMenuVideo();
void ReleaseMenuVideo(bool force);
