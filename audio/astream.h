#pragma once
// A stream plays a long sound file (music) through a queue of 16 device buffers of one segment
// each (3/16 s of sound; 3 s in all), refilled from a decoder while it plays. A buffer the
// device has played is the stream's notification: a refill fills every played buffer again.
// A source that ran dry in a long frame plays again at its next refill: the stream plays until
// its data ends or it is stopped.
#include <cstdint>
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ADecoder;

class AStream {
 public:
  static constexpr int kSegments = 16;

  AStream(int id, const BLWString& file, int flags);
  ~AStream();
  AStream(const AStream&) = delete;
  AStream& operator=(const AStream&) = delete;

  // Opens the decoder and makes the device objects; false (logged) on failure.
  bool Prepare();
  bool Play(bool looping);
  // One refill; false when the device failed (the stream is then released).
  bool HandleNotification();
  // Whether a refill is due: a played buffer to fill again, or a dry source to restart.
  bool WantsRefill() const;
  void Stop();
  void Pause();
  void Continue();
  bool ClearBuffer();
  // Gives up the decoder and the device objects.
  void Release();
  bool SetVolume(int hundredthsDb);
  int GetVolume() const { return mVolume; }
  // Playing from Play until the data has been heard to its end, or Stop.
  bool IsPlaying();
  bool IsPaused() const { return mPaused; }
  bool SetStartPosition(float seconds);
  // The position heard (the decoder's less what is queued ahead); Ogg only.
  bool GetPlayPosition(double& seconds) const;
  double GetLength() const;

  bool SetPan(int pan);
  bool GetPan(int& pan) const;
  bool SetFrequency(int frequency);
  bool GetFrequency(int& frequency) const;
  bool SetPosition(float x, float y, float z, bool immediate);
  bool SetMinDistance(float distance, bool immediate);
  bool SetMaxDistance(float distance, bool immediate);
  void Commit();

  int GetId() const { return mId; }
  int GetFlags() const { return mFlags; }
  const BLWString& GetFileName() const { return mFileName; }
  int GetSegmentSize() const { return mSegmentSize; }
  int GetBufferSize() const { return mBufferSize; }
  int GetChannels() const { return mChannels; }
  int GetRate() const { return mRate; }
  int GetBits() const { return mBits; }
  bool IsEndOfData() const { return mEndOfData; }
  bool IsLooping() const { return mLooping; }
  // Segments queued and not yet played.
  int GetQueuedAhead() const;
  // Times the source ran dry while the stream played.
  int GetUnderruns() const { return mUnderruns; }

  // The segment of a format: 3/16 s, rounded down to whole frames.
  static int SegmentSize(int channels, int rate, int bits);

 private:
  bool Is3D() const { return (mFlags & 1) != 0; }
  void Rewind();
  void ReclaimPlayed();
  // Fills one free buffer and queues it; false on a decoder or device failure.
  bool WriteSegment();
  void Fail(const char* format);

  int mId;
  BLWString mFileName;
  int mFlags;
  int mChannels = 0;
  int mRate = 0;
  int mBits = 0;
  std::unique_ptr<ADecoder> mDecoder;
  int mBufferSize = 0;
  int mSegmentSize = 0;
  unsigned mSource = 0;
  unsigned mBuffers[kSegments] = {};
  std::vector<unsigned> mFree;
  std::vector<uint8_t> mSegment;
  std::vector<uint8_t> mMono;
  float mStartPosition = 0.0f;
  bool mPaused = false;
  bool mPlaying = false;
  bool mEndOfData = false;
  bool mLooping = false;
  int mVolume = 0;
  int mUnderruns = 0;
  float mPosition[3] = {0, 0, 0};
  float mMinDistance = 50.0f;
  float mMaxDistance = 500.0f;
  bool mPositionPending = false;
  bool mDistancePending = false;
};
