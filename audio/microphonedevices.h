#pragma once
// What the microphone's calibration works on: the recording mixer's microphone line and list of
// recording sources, and a recording device of 8-bit mono sound.
#include <cstdint>
#include <string>
#include <vector>

class MicrophoneMixerDevice {
 public:
  virtual ~MicrophoneMixerDevice() = default;
  // Every operation opens the mixer, works and closes it again.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // The microphone line's capture switch (on: not muted).
  virtual bool SetCaptureSwitch(bool on) = 0;
  virtual bool GetCaptureVolumeRange(long& minimum, long& maximum) = 0;
  virtual bool SetCaptureVolume(long value) = 0;
  // The recording sources by name with their selection; singleSelect: exactly one is chosen.
  virtual bool GetSources(std::vector<std::string>& names, std::vector<bool>& selected, bool& singleSelect) = 0;
  virtual bool SetSources(const std::vector<bool>& selected) = 0;
};

class MicrophoneCapture {
 public:
  virtual ~MicrophoneCapture() = default;
  // 8-bit unsigned mono at the rate, with room for the frames.
  virtual bool Open(int rate, int frames) = 0;
  virtual bool Start() = 0;
  // Moves up to max recorded bytes into out; the number moved.
  virtual int Read(uint8_t* out, int max) = 0;
  virtual void Stop() = 0;
  virtual bool Close() = 0;
};
