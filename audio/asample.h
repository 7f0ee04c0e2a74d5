#pragma once
// A sample: one decoded sound file in a device buffer, played by a source of its own, with
// its 3-D settings when made with ASC_3D. Samples of the same file share the buffer: a
// duplicate keeps playing when the sample it was made from is released.
#include <memory>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

// The device buffer of a decoded file, shared by every sample made from it.
class ASampleBuffer {
 public:
  ASampleBuffer();
  ~ASampleBuffer();
  ASampleBuffer(const ASampleBuffer&) = delete;
  ASampleBuffer& operator=(const ASampleBuffer&) = delete;
  unsigned GetId() const { return mId; }
  bool IsValid() const { return mId != 0; }

 private:
  unsigned mId = 0;
};

class ASample {
 public:
  // 3-D modes.
  enum { kModeDisabled = 0, kModeNormal = 1, kModeHeadRelative = 2 };

  ASample(int id, int flags, bool duplicate, const BLWString& file, std::shared_ptr<ASampleBuffer> buffer);
  virtual ~ASample();
  ASample(const ASample&) = delete;
  ASample& operator=(const ASample&) = delete;

  bool Play(bool looping);
  // Plays again with the looping flag of the last Play.
  bool Resume();
  void Stop();
  bool IsPlaying() const;
  // Device buffers are never lost here.
  bool IsBufferLost() const { return false; }
  // Hundredths of a decibel, -10000 (silence) to 0.
  bool SetVolume(int hundredthsDb);
  bool GetVolume(int& hundredthsDb) const;
  // World coordinates; the device hears (x, 0, -y). Deferred positions wait for the commit.
  bool SetPosition(float x, float y, float z, bool immediate);
  bool GetPosition(float& x, float& y, float& z) const;
  bool SetMinDistance(float distance, bool commitSoon);
  bool SetMaxDistance(float distance, bool commitSoon);
  float GetMinDistance() const { return mMinDistance; }
  float GetMaxDistance() const { return mMaxDistance; }
  bool SetMode(int mode, bool immediate);
  int GetMode() const { return mMode; }
  // The 3-D settings of a new 3-D sample: distances 1250 and 640000, normal mode, at 0.
  bool SetDefaults3D();
  // Applies the deferred settings.
  void Commit();
  // Puts another buffer under the source (a reload); the play state and offset stay.
  bool ReplaceBuffer(std::shared_ptr<ASampleBuffer> buffer);

  int GetId() const { return mId; }
  int GetFlags() const { return mFlags; }
  bool Is3D() const { return (mFlags & 1) != 0; }
  bool IsDuplicate() const { return mDuplicate; }
  const BLWString& GetFileName() const { return mFileName; }
  bool IsLooping() const { return mLooping; }
  bool IsValid() const { return mSource != 0; }
  unsigned GetSource() const { return mSource; }
  const std::shared_ptr<ASampleBuffer>& GetBuffer() const { return mBuffer; }

 private:
  void ApplyPosition();
  void ApplyDistances();

  int mId;
  int mFlags;
  bool mDuplicate;
  BLWString mFileName;
  std::shared_ptr<ASampleBuffer> mBuffer;
  unsigned mSource = 0;
  int mMode = kModeDisabled;
  float mMinDistance = 0.0f;
  float mMaxDistance = 0.0f;
  float mPosition[3] = {0, 0, 0};
  float mVelocity[3] = {0, 0, 0};
  int mVolume = 0;
  bool mLooping = false;
  bool mPositionPending = false;
  bool mDistancePending = false;
};

// Gain of hundredths of a decibel: 10^(v / 2000).
float GainOfHundredthsDb(int hundredthsDb);
