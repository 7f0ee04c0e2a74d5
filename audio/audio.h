#pragma once
// Start and end of the sound output.
class Audio {
 public:
  // "Init Audio..."; false on failure (the caller goes on without sound).
  static bool Initialize();
  // Whether sound runs (between a successful Initialize and DestroyAudio).
  static bool IsRunning();
};

// "Destroy Audio...".
void DestroyAudio();
