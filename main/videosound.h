#pragma once
// VideoSound: the sound of a playing video on an OpenAL PCM stream. Frames the stream cannot take
// yet wait (up to two seconds of them; older ones are dropped) and go first at the next call.
#include <cstdint>
#include <vector>

#include "audio/apcmstream.h"
#include "gfx/gfxservices.h"

class VideoSound : public VideoSoundSink {
 public:
  // Null without a sound device.
  static VideoSound* Create(int sampleRate, int channels);
  ~VideoSound() override;

  void Queue(const int16_t* samples, int frames) override;
  void SetVolume(float volume) override;
  void Stop() override;

 private:
  VideoSound(int sampleRate, int channels) : mRate(sampleRate), mChannels(channels) {}
  void Flush();

  APcmStream mStream;
  int mRate, mChannels;
  std::vector<int16_t> mPending;  // interleaved frames not queued yet
  bool mStarted = false;
};
