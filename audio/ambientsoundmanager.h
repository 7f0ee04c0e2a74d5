#pragma once
// The ambient sounds of a scene: the loops of the ambient areas and the three
// fire ambience loops of burning objects.
#include "audio/asampleslot.h"

class AmbientSoundManager {
 public:
  static constexpr int kFireLoops = 3;

  AmbientSoundManager();
  ~AmbientSoundManager();  // releases the loops
  AmbientSoundManager(const AmbientSoundManager&) = delete;
  AmbientSoundManager& operator=(const AmbientSoundManager&) = delete;

  // Loads the fire loops "mod:/Audio/Ambient/fire01.wav" to "fire03.wav";
  // a loop that cannot be loaded is logged and stays silent.
  void Init();
  // Releases every loop.
  void Shutdown();
  bool IsFireLoopLoaded(int index) const { return index >= 0 && index < kFireLoops && mFireLoaded[index]; }

 private:
  ASampleSlot mFireLoops[kFireLoops];
  bool mFireLoaded[kFireLoops] = {false, false, false};
};
