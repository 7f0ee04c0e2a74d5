#pragma once
// A decoder turns a sound file of the file system into PCM bytes: WAV files whole or as a
// stream, Ogg Vorbis files as a stream only (their total size is 0).
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ADecoder {
 public:
  explicit ADecoder(bool precache) : mPrecache(precache) {}
  virtual ~ADecoder() = default;
  ADecoder(const ADecoder&) = delete;
  ADecoder& operator=(const ADecoder&) = delete;

  // The decoder of the file's extension (".wav" or ".ogg", any case), not yet opened; null
  // (logged) for any other. The caller closes and deletes it.
  static ADecoder* CreateFromURL(const BLWString& file, bool precache);

  virtual bool Open(const BLWString& file) = 0;
  virtual void Close() = 0;
  // Back to the start of the PCM data; -1 when closed.
  virtual int Reset() = 0;
  // Up to size bytes; fewer at the end, -1 on error.
  virtual int Read(int size, void* destination) = 0;
  // The PCM bytes of the whole file; 0 or less for a decoder that can only stream.
  virtual int GetTotalSize() const = 0;
  virtual int GetMaxChunk() const = 0;
  virtual bool GetPosition(double& seconds) const {
    (void)seconds;
    return false;
  }
  virtual bool Seek(double seconds) {
    (void)seconds;
    return false;
  }
  virtual double GetLength() const { return 0.0; }

  int GetChannels() const { return mChannels; }
  int GetRate() const { return mRate; }
  int GetBits() const { return mBits; }
  // Bytes of one sample frame.
  int GetBlockAlign() const { return mBits / 8 * mChannels; }
  bool IsPrecached() const { return mPrecache; }

 protected:
  int mChannels = 0;
  int mRate = 0;
  int mBits = 0;
  bool mPrecache;
};
