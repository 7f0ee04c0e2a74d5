#pragma once
// The Ogg Vorbis decoder: the whole file is read into memory when opened (at most 64 MiB) and
// decoded from there as 16-bit PCM, through vorbisfile with our own read, seek, close and
// tell callbacks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/adecoder.h"

struct OggVorbis_File;

class ADecoderOGG : public ADecoder {
 public:
  static constexpr int32_t kMaxFileSize = 64 * 1024 * 1024;
  static constexpr int kChunk = 4096;

  // Every Ogg file is precached, whatever is asked.
  explicit ADecoderOGG(bool precache);
  ~ADecoderOGG() override;

  bool Open(const BLWString& file) override { return OpenStream(file); }
  bool OpenStream(const BLWString& file);
  // Decodes from bytes in memory (tests); the name only labels the messages.
  bool OpenMemory(const uint8_t* bytes, size_t size, const BLWString& name);
  void Close() override;
  int Reset() override { return StreamReset(); }
  int StreamReset();
  int Read(int size, void* destination) override;
  int GetTotalSize() const override { return 0; }
  int GetMaxChunk() const override { return kChunk; }
  bool GetPosition(double& seconds) const override;
  bool Seek(double seconds) override;
  double GetLength() const override;

  // The memory reader of the callbacks.
  size_t ReadBytes(void* destination, size_t bytes);
  int SeekBytes(int64_t offset, int whence);
  long Tell() const;
  void Rewind() { mPosition = 0; }
  bool HasData() const { return !mData.empty(); }

 private:
  bool OpenPrecached(const BLWString& file);

  std::vector<uint8_t> mData;
  size_t mPosition = 0;
  std::unique_ptr<OggVorbis_File> mVorbis;
};
