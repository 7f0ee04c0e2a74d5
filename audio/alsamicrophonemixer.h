#pragma once
// The recording mixer of the default sound card through ALSA's simple mixer: the microphone is
// the element named "Mic", "Microphone" or "Mikrofon" (else the last element that records), the
// recording sources are the card's enumerated capture source, or else its capture switches.
#include <string>

#include "audio/microphonedevices.h"

struct _snd_mixer;
struct _snd_mixer_elem;

class AlsaMicrophoneMixer : public MicrophoneMixerDevice {
 public:
  AlsaMicrophoneMixer();
  ~AlsaMicrophoneMixer() override;

  bool Open() override;
  void Close() override;
  bool SetCaptureSwitch(bool on) override;
  bool GetCaptureVolumeRange(long& minimum, long& maximum) override;
  bool SetCaptureVolume(long value) override;
  bool GetSources(std::vector<std::string>& names, std::vector<bool>& selected, bool& singleSelect) override;
  bool SetSources(const std::vector<bool>& selected) override;

 private:
  _snd_mixer_elem* Microphone() const;
  _snd_mixer_elem* SourceList() const;

  _snd_mixer* mMixer = nullptr;
};
