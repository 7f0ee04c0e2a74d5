#pragma once
// Start and end of the sound system, and its part of every frame: the stream refill, the
// listener's commit and the player's channels.
class Audio {
 public:
  // "Init Audio...": the player with its 64 channels, the device, the sample manager and the
  // listener, then the frame's update on the update chain. False at the first failure: the
  // game goes on silent.
  static bool Initialize();
  // The same on OpenAL's loopback device, which renders on request (tests, benchmarks).
  static bool InitializeLoopback(int frequency);
  // Between the start of Initialize and DestroyAudio.
  static bool IsRunning();
  // While running without a sound device: sound references succeed without a sample, and the
  // commands that need the device answer kSoundOffLine.
  static bool IsSoundOff();
  static constexpr const char* kSoundOffLine = "no sound device: sound is off";
  // The update-chain callback; always 0.
  static int Update();
};

// "Destroy Audio..."; nothing unless the sound system was started.
void DestroyAudio();
