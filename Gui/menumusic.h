#pragma once
// The menu music of the game screens.
class MenuMusic {
 public:
  static void Play(const char* file);
  static void Stop();
  static bool IsPlaying();
};
