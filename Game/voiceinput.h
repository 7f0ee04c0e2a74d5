#pragma once
// Voice control from the microphone: while z4_voiceactive is set, the recording device's sound
// goes to the recogniser each frame and the sentences it hears run as voice token lines.
#include <memory>
#include <vector>

#include "Game/voicerecognizer.h"
#include "baselib/core/singleton.h"

class MicrophoneCapture;

class VoiceInput : public Singleton<VoiceInput> {
 public:
  // The capture holds this many frames (two seconds).
  static constexpr int kCaptureFrames = 2 * VoiceRecognizer::kSampleRate;

  VoiceInput();
  ~VoiceInput() override;

  // Once a frame: starts, feeds or stops the voice input after z4_voiceactive.
  static void Pump();

  // Replaces the recording device (tests); null: the default one.
  void SetCapture(std::unique_ptr<MicrophoneCapture> capture);
  // Reads what was recorded and runs the sentences that ended; the lines issued.
  int Update();
  void Stop();
  bool IsRunning() const { return mRunning; }

 private:
  bool Start();

  std::unique_ptr<MicrophoneCapture> mCapture;
  VoiceRecognizer mRecognizer;
  std::vector<uint8_t> mBytes;
  std::vector<int16_t> mSamples;
  bool mRunning = false;
  // Starting failed: not tried again until voice control is switched off and on.
  bool mFailed = false;
};
