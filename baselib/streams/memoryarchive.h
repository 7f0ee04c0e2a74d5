#pragma once
// MemoryArchive: the Archive operations over a bit stream in memory, for
// network messages. Widths are in bits: bool 1 bit, char 8, short 16, int,
// long and float 32 (floats keep their IEEE bits); counted values carry an
// unsigned 32-bit count. Writes return the bits written, reads the bits read,
// 0 on failure. A read that fails leaves its target and the read position as
// they were; a count beyond the bits left is refused and logged.
#include <vector>

#include "baselib/streams/archive.h"

class BitStream;

class MemoryArchive : public Archive {
 public:
  MemoryArchive();
  // Over a copy of the stream's bits (read position 0).
  explicit MemoryArchive(const BitStream& stream);
  ~MemoryArchive() override;

  // Appends bitCount bits taken from the bytes, first byte first.
  void SetData(const uint8_t* bytes, int bitCount);
  // Copies the stream into the buffer, which must hold (GetSize() + 7) / 8
  // bytes.
  void GetData(uint8_t* buffer);
  // The stream as bytes, (GetSize() + 7) / 8 of them.
  std::vector<uint8_t> GetBytes();
  // Replace the stream by its coded or decoded form; false (stream kept)
  // when the coder fails.
  bool Compress();
  bool Decompress();
  bool IsCoded() const { return mCoded; }
  BitStream* GetStream() { return mStream; }

  using Archive::Read;

  bool OpenRead(const char16_t* name, uint8_t** header, int* headerSize, int mode, bool readAhead) override;
  bool OpenRead(const char* name, uint8_t** header, int* headerSize, int mode, bool readAhead) override;
  bool OpenWrite(const char16_t* name, const uint8_t* header, int headerSize, int mode) override;
  bool OpenWrite(const char* name, const uint8_t* header, int headerSize, int mode) override;

  // Count of bits, then the other stream's bits from its start.
  int WriteStream(MemoryArchive* stream) override;
  int Write(const float* four) override;
  int Write(ParticleEffect* effect) override;
  int Write(const VisMatrix4x4_cl& m) override;
  int Write(const VisMatrix3x3_cl& m) override;
  int Write(bool value) override;
  int Write(const Colour& colour) override;
  int Write(const VisVector_cl& v) override;
  int Write(short value) override;
  int Write(unsigned short value) override;
  int Write(unsigned char value) override;
  int Write(char value) override;
  int Write(float value) override;
  int Write(long value) override;
  int Write(unsigned int value) override;
  int Write(int value) override;
  int Write(const BLWString& text) override;
  int Write(const BLString& text) override;
  // Count, then the text; the result leaves out the count. A null text
  // writes the count 0.
  int Write(const char16_t* text) override;
  int Write(const char* text) override;
  // Count, then the bytes; a null pointer or a length below 1 writes the
  // count 0 and returns 0.
  int Write(const void* data, int length) override;

  // Count n, then the next n bits of this stream go to the end of the
  // other's; returns n, 0 for a count of 0 or on failure.
  int ReadStream(MemoryArchive* stream) override;
  int Read(float* four) override;
  int Read(ParticleEffect* effect) override;
  int Read(VisMatrix4x4_cl& m) override;
  int Read(VisMatrix3x3_cl& m) override;
  int Read(bool& value) override;
  int Read(Colour& colour) override;
  int Read(VisVector_cl& v) override;
  // 16 (or 8) times the string's capacity; 0 on failure, string unchanged.
  int Read(BLWString& text) override;
  int Read(BLString& text) override;
  int Read(short& value) override;
  int Read(unsigned short& value) override;
  int Read(unsigned char& value) override;
  int Read(char& value) override;
  int Read(float& value) override;
  int Read(long& value) override;
  int Read(unsigned int& value) override;
  int Read(int& value) override;
  // A new text (array delete), an empty one for a count of 0 (result 0);
  // -1 on failure, the pointer then null when the text itself was missing.
  int ReadAlloc(char** text) override;
  // A new buffer (array delete); on any failure, a count of 0 included, the
  // pointer is null and the result 0.
  int ReadAlloc(uint8_t** data) override;
  // Every bit of the other stream from its start, without a count.
  int AppendStream(MemoryArchive* stream) override;
  // The stream's length in bits.
  int GetSize() override;
  // Whole bytes of the bits left to read.
  int GetBytesLeft() override;

  // As ReadAlloc (C text) with 16-bit characters.
  virtual int ReadAlloc(char16_t** text);
  // value + 1 in an unsigned field of the given width, so -1 travels as 0.
  virtual int WriteIndex(int value, int width);
  // Returns 1, or 0 on failure.
  virtual int ReadIndex(int& value, int width);

 private:
  int WriteRaw32(float value);
  bool ReadRaw32(float& value);
  // count floats of 32 bits each; the bits written or read, 0 when fewer
  // bits remain than the read needs.
  int WriteFloats(const float* values, int count);
  int ReadFloats(float* values, int count);
  // A count followed by count units of unitBits bits; -1 (position restored)
  // when it cannot be read or more bits are announced than remain.
  int64_t ReadCount(int unitBits, const char* what);

  BitStream* mStream = nullptr;
  bool mCoded = false;
};
