#pragma once
// The microphone's level for the voice control: unmutes the microphone line, makes it the
// recording source, sets its recording volume and calibrates that volume from a short test
// recording while the user holds Space and speaks. The volume is kept in z4_voicevolume (any
// negative value: not calibrated).
#include <memory>

#include "baselib/core/singleton.h"

class MicrophoneCapture;
class MicrophoneMixerDevice;

class MicrophoneMixer : public Singleton<MicrophoneMixer> {
 public:
  static constexpr int kRate = 11025;
  static constexpr int kMaxSeconds = 60;
  static constexpr int kCloseTries = 10;
  using Progress = void (*)(float share);

  // With z4_voicevolume at 0 or more: unmutes, selects the microphone and sets that volume.
  MicrophoneMixer();
  ~MicrophoneMixer() override;

  // Replaces the mixer and the recording device (tests); null: the default ones.
  void SetDevices(std::unique_ptr<MicrophoneMixerDevice> mixer, std::unique_ptr<MicrophoneCapture> capture);

  void Unmute();
  // Clamps the volume to 0 .. 1 and sets min + volume x (max - min) of the line's range.
  void SetVolume(float volume);
  // Selects every source named exactly "Microphone", "Mikrofon" or "Mic"; a single-select list
  // gives up the others.
  void SelectMicrophone();
  // Records for the seconds while Space is held; false when the recording fails, is empty or
  // Space was let go early (the volume then stays). Otherwise sets the volume from the peak.
  // A worker thread measures without pumping the window's events (the main thread does that).
  bool MeasureLevel(int seconds, Progress progress, bool pumpEvents = true);

  // The volume a recording at volume 0.5 calls for.
  static float VolumeForRecording(const unsigned char* bytes, int count);

 private:
  MicrophoneMixerDevice& Mixer();
  MicrophoneCapture& Capture();

  std::unique_ptr<MicrophoneMixerDevice> mMixer;
  std::unique_ptr<MicrophoneCapture> mCapture;
};
