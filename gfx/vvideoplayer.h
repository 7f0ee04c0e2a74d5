#pragma once
// VVideoPlayer: one video full screen over everything else, through the buffer surface
// "base:Textures\Buffer\videoplayer.dds". PlayVideoUntilKey runs a loop of its own that shows a
// video until it ends or a key or button is pressed.
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class VisScreenMask_cl;
class VVideoTexture;

class VVideoPlayer : public Singleton<VVideoPlayer> {
 public:
  static const char16_t* const kBufferSurface;

  VVideoPlayer();
  // Stop.
  ~VVideoPlayer() override;

  // True when the video started.
  bool PlayVideo(const BLWString& file, bool loop);
  void Stop();
  // Per frame: the video texture's update; stops when it no longer plays.
  void Update();
  VVideoTexture* GetVideoTexture() const { return mTexture; }
  VisScreenMask_cl* GetScreenMask() const { return mMask; }
  bool IsPlaying() const;

  // The mask's target size and position for a video on the screen: the screen's width and the
  // height that keeps the video's aspect ratio, centred vertically.
  static void FitToScreen(int videoWidth, int videoHeight, float screenWidth, float screenHeight, float& width,
                          float& height, float& y);

 private:
  VisScreenMask_cl* mMask = nullptr;
  VVideoTexture* mTexture = nullptr;
};

// Plays the file full screen until it ends or a key or button is pressed.
void PlayVideoUntilKey(const BLWString& file);
void PlayVideoUntilKey(const char* file);
