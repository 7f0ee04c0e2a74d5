#pragma once
// A stream of PCM that its owner feeds as it decodes it (a video's sound): 16-bit mono or
// stereo frames queued in up to eight device buffers and played as 2-D sound, at the player's
// video volume unless told otherwise. A source that ran dry plays again with the next frames.
#include <cstdint>
#include <vector>

class APcmStream {
 public:
  static constexpr int kBuffers = 8;

  APcmStream();
  ~APcmStream();
  APcmStream(const APcmStream&) = delete;
  APcmStream& operator=(const APcmStream&) = delete;

  // False without a sound device or for channels other than 1 or 2 or a rate out of range.
  bool Open(int channels, int rate);
  void Close();
  bool IsOpen() const { return mSource != 0; }
  // Queues count interleaved frames; false when every buffer is still queued (the caller
  // tries again later) or on failure.
  bool Queue(const int16_t* frames, int count);
  // Buffers free for Queue, after taking back those that have been played.
  int GetFreeBuffers();
  // Seconds queued and not yet heard.
  double GetQueuedSeconds() const;
  bool Play();
  void Pause();
  // Stops and drops what is queued.
  void Stop();
  bool IsPlaying() const { return mPlaying; }
  // A linear volume, 0 .. 1.
  void SetVolume(float volume);

 private:
  void Reclaim();

  unsigned mSource = 0;
  unsigned mBuffers[kBuffers] = {};
  std::vector<unsigned> mFree;
  std::vector<int> mFrames;  // frames per queued buffer, oldest first
  int mChannels = 0;
  int mRate = 0;
  bool mPlaying = false;
};
