#pragma once
// The sound device: an OpenAL device and its context. It is initialised exactly while a device
// is open. The loopback device renders on request instead of playing (tests, benchmarks).
#include "baselib/core/singleton.h"

class BLString;
class ConfigVar;
struct ALCdevice_struct;
struct ALCcontext_struct;

class AMixer : public Singleton<AMixer> {
 public:
  // The instance while one exists; never creates it.
  static AMixer* GetExisting() { return sExisting; }

  static constexpr int kMonoSources = 512;
  static constexpr int kStereoSources = 128;

  AMixer();
  ~AMixer() override;

  // The default device with the mixing rate a_mixfrequency; writes a_mixspeakercfg. False
  // when no device can be opened ("no sound device: sound is off", see HasNoDevice) or its
  // context cannot be made (logged).
  bool Initialize();
  // A loopback device rendering floats (stereo, or mono with a_mixchannels 1 after
  // SetupMixer) at the frequency.
  bool InitializeLoopback(int frequency);
  // Applies a_mixfrequency (and, on the loopback device, a_mixchannels) to the open device;
  // false without a device.
  bool SetupMixer();
  void Release();
  bool IsInitialized() const { return mDevice != nullptr; }
  bool IsLoopback() const { return mLoopback; }
  // After an Initialize that found no device, until the next one.
  bool HasNoDevice() const { return mNoDevice; }
  int GetFrequency() const;
  // Mixes the next frames of the loopback device into out (channels floats per frame).
  bool Render(float* out, int frames);
  int GetLoopbackChannels() const { return mLoopbackChannels; }

  // Change handler of a_mixchannels, a_mixfrequency and a_mixbitrate.
  static bool OnMixerSettingChanged(ConfigVar& var, int phase, const BLString& text);

 private:
  bool CreateContext(const int* attributes);
  bool QuerySpeakerConfig();
  void FillAttributes(int* attributes, bool loopback) const;

  ALCdevice_struct* mDevice = nullptr;
  ALCcontext_struct* mContext = nullptr;
  bool mLoopback = false;
  bool mNoDevice = false;
  int mLoopbackChannels = 2;
  int mLoopbackType = 0;
  static inline AMixer* sExisting = nullptr;
};
