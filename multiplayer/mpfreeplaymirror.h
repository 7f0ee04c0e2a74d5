#pragma once
// What a client keeps of its host's free play: the score, the incidents shown, whether the
// match has finished, the music level.
namespace mpevents {

struct FreeplayMirror {
  int score = 0;
  int shownIncidents = 0;
  bool finished = false;
  float musicLevel = 0.0f;
};

FreeplayMirror& GetFreeplayMirror();
void ResetFreeplayMirror();

}  // namespace mpevents
