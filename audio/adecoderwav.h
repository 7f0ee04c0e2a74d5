#pragma once
// The WAV decoder: 8- or 16-bit PCM, mono or stereo, read from the file's "data" chunk.
#include <cstdint>

#include "audio/adecoder.h"

class BLFile;

class ADecoderWAV : public ADecoder {
 public:
  explicit ADecoderWAV(bool precache) : ADecoder(precache) {}
  ~ADecoderWAV() override;

  bool Open(const BLWString& file) override { return StreamOpen(file); }
  bool StreamOpen(const BLWString& file);
  void Close() override;
  int Reset() override;
  // Reads stop at the end of the data chunk.
  int Read(int size, void* destination) override;
  int GetTotalSize() const override { return mFile != nullptr ? mDataSize : -1; }
  int GetMaxChunk() const override { return mFile != nullptr ? mDataSize : -1; }

  int32_t GetDataStart() const { return mDataStart; }

 private:
  // The file offset just after the size field of the first "data" tag at or after the
  // current position; -1 when there is none.
  int32_t FindDataChunk(int32_t& size);
  bool Fail(const char* format, const BLWString& file);

  BLFile* mFile = nullptr;
  int32_t mDataStart = -1;
  int32_t mDataSize = 0;
};
