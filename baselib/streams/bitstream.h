#pragma once
// BitStream: a growable sequence of bits over 32-byte blocks of the shared
// BlockPool, with a length in bits (writes append there) and a read position.
//
// Bit layout: stream bit k is bit 7 - k % 8 of byte k / 8 (the first bit of a
// byte is its most significant one). A value of n bits goes out as its bytes
// from the least significant to the most significant, each byte highest bit
// first; when n is not a multiple of 8 the last byte gives only its low n % 8
// bits, highest first. A byte-aligned 32-bit value therefore lies in the
// stream as its four little-endian bytes.
//
// A read that needs more bits than remain after the read position fails and
// changes nothing; so does a write for which no block can be had.
//
// A negative value written signed in fewer bits than it needs arrives with its
// sign bit set: every bit from the top written bit upward counts as 1, so -9
// written in 4 bits reads back as -1.
#include <cstdint>
#include <vector>

#include "baselib/streams/blockpool.h"

class BitStream;

// The coder behind Compress and Decompress; the network code installs it.
class BitStreamCoder {
 public:
  virtual ~BitStreamCoder() = default;
  // A new stream, or null when the coder fails.
  virtual BitStream* Compress(const BitStream& source) = 0;
  virtual BitStream* Decompress(const BitStream& source) = 0;
};

class BitStream {
 public:
  static constexpr int kBlockBytes = BlockPool::kBlockSize;
  static constexpr int kBlockBits = kBlockBytes * 8;
  // Longest stream: 128 MiB.
  static constexpr int kMaxBits = 1 << 30;

  BitStream() = default;
  // A copy in new blocks: same bits and length, read position 0.
  BitStream(const BitStream& other);
  // Copies bitCount bits (at most blockCount whole blocks) from the blocks.
  BitStream(const uint8_t* const* blocks, int blockCount, int bitCount);
  // Every block goes back to the pool.
  ~BitStream();
  BitStream& operator=(const BitStream&) = delete;

  // Mode 0 or 2: empty (length and read position 0, the blocks kept for the
  // next writes); mode 1: read position 0. Returns the mode.
  int Reset(int mode);

  int GetLength() const { return mLength; }
  int GetReadPosition() const { return mReadPos; }
  int GetRemaining() const { return mLength - mReadPos; }
  // Clamped to 0 .. length.
  void SetReadPosition(int bit);
  const std::vector<uint8_t*>& GetBlocks() const { return mBlocks; }
  // Byte i of the stream (0 beyond the length).
  uint8_t GetByte(int i) const;

  // Unsigned n bits (n up to 32, or 64; 0 writes nothing).
  bool WriteBits(uint32_t value, int n);
  bool WriteBits64(uint64_t value, int n);
  // The value in two's complement of n bits; n clamped to 1..64, 1..32,
  // 1..16, 1..8.
  bool WriteSigned(int64_t value, int n);
  bool WriteSigned(int32_t value, int n);
  bool WriteSigned(int16_t value, int n);
  bool WriteSigned(int8_t value, int n);
  bool WriteRaw32(uint32_t value) { return WriteBits(value, 32); }
  bool WriteBit(bool value) { return WriteBits(value ? 1u : 0u, 1); }
  bool WriteBytes(const uint8_t* bytes, int count);
  // Appends at most maxBits bits of other, copied from its start; other's
  // read position is set to 0 and ends after the copied bits. Returns the
  // number appended (0 when no block can be had).
  int Append(BitStream& other, int maxBits);

  bool ReadBits(uint32_t& value, int n);
  bool ReadBits64(uint64_t& value, int n);
  // Extends the top bit of the n-bit field; n clamped as for WriteSigned.
  bool ReadSigned(int64_t& value, int n);
  bool ReadSigned(int32_t& value, int n);
  bool ReadSigned(int16_t& value, int n);
  bool ReadSigned(int8_t& value, int n);
  bool ReadRaw32(uint32_t& value) { return ReadBits(value, 32); }
  bool ReadBit(bool& value);
  bool ReadBytes(uint8_t* bytes, int count);
  // Moves at most maxBits unread bits to the end of other. False when no bit
  // remains (or other cannot grow).
  bool CopyUnreadTo(BitStream& other, int maxBits);

  // New streams from the installed coder; null when none is installed or it
  // fails.
  BitStream* Compress() const;
  BitStream* Decompress() const;
  static void SetCoder(BitStreamCoder* coder);
  static BitStreamCoder* GetCoder();

 private:
  // Makes room for extra more bits; false (nothing changed) when it cannot.
  bool Reserve(int extra);
  // Appends the low k (1..8) bits of bits, highest first. Room must exist.
  void Put(uint32_t bits, int k);
  // The k (1..8) bits at position pos, as a number.
  uint32_t Get(int pos, int k) const;
  // Appends count bits of other starting at its bit from. Room must exist.
  void CopyBits(const BitStream& other, int from, int count);

  std::vector<uint8_t*> mBlocks;
  int mLength = 0;
  int mReadPos = 0;
};
