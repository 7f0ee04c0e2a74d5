#pragma once
// The full-screen video player.
class VVideoPlayer {
 public:
  // The per-frame step.
  static void Update();
  static bool IsPlaying();
};
