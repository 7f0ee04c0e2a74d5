/*
 * Stores a bit sequence in pooled blocks and moves values in and out of it in pieces of at most
 * eight bits. A write first calls Reserve for its full size and then appends at mLength, by Put or
 * by block copies; a read checks the remaining length once and then advances mReadPos. Put
 * combines bits with OR, so the kept blocks must hold zeros past mLength, and the block
 * constructor and Reset restore that state. Compress and Decompress hand the whole stream to one
 * coder shared by the process.
 */
#include "baselib/streams/bitstream.h"

#include <atomic>
#include <cstring>

#include "baselib/console/console.h"
#include "baselib/streams/blockpool.h"

namespace {

// The atomic covers only the pointer. The coder is not owned here: replacing it deletes nothing,
// so it must outlive the calls that use it.
std::atomic<BitStreamCoder*> gCoder{nullptr};

int Clamp(int n, int low, int high) { return n < low ? low : (n > high ? high : n); }

// The test for 64 is needed because shifting a 64-bit value by 64 is undefined in C++.
uint64_t LowBits(uint64_t value, int n) { return n >= 64 ? value : (value & ((uint64_t{1} << n) - 1u)); }

// Flipping the sign bit and subtracting it again extends it upward. With n = 4, 1111 gives 15 ^ 8
// = 7 and 7 - 8 = -1, while 0111 gives 15 - 8 = 7. n must be at least 1, which ReadSigned ensures
// by clamping.
int64_t SignExtend(uint64_t value, int n) {
  if (n >= 64) return static_cast<int64_t>(value);
  const uint64_t sign = uint64_t{1} << (n - 1);
  value = LowBits(value, n);
  return static_cast<int64_t>((value ^ sign) - sign);
}

// The n-bit field of a signed value: a negative value keeps its sign bit
// even when it does not fit (every bit from n - 1 upward is set).
uint64_t SignedField(int64_t value, int n) {
  uint64_t bits = static_cast<uint64_t>(value);
  // For -9 in 4 bits the low bits are 0111; setting everything from bit 3 upward makes the field
  // 1111. A positive value is simply cut to its low n bits.
  if (value < 0) bits |= ~uint64_t{0} << (n - 1);
  return LowBits(bits, n);
}

}  // namespace

BitStream::BitStream(const BitStream& other) {
  // mLength is still 0 here, so this takes just the blocks the other length needs, which can be
  // fewer than the other stream kept after a Reset. On failure the copy stays empty.
  if (!Reserve(other.mLength)) return;
  for (size_t i = 0; i < mBlocks.size(); ++i) std::memcpy(mBlocks[i], other.mBlocks[i], kBlockBytes);
  mLength = other.mLength;
}

BitStream::BitStream(const uint8_t* const* blocks, int blockCount, int bitCount) {
  if (blocks == nullptr || blockCount <= 0 || bitCount <= 0) return;
  // Limiting the block count first keeps the product in the next line within an int.
  if (blockCount > kMaxBits / kBlockBits) blockCount = kMaxBits / kBlockBits;
  if (bitCount > blockCount * kBlockBits) bitCount = blockCount * kBlockBits;
  if (!Reserve(bitCount)) return;
  for (size_t i = 0; i < mBlocks.size(); ++i) {
    // A null entry leaves its block as Acquire delivered it, so that stretch of the stream reads
    // as zeros.
    if (blocks[i] != nullptr) std::memcpy(mBlocks[i], blocks[i], kBlockBytes);
  }
  // Bits past the length must be zero: writes combine into them.
  const int used = bitCount - (static_cast<int>(mBlocks.size()) - 1) * kBlockBits;
  uint8_t* last = mBlocks.back();
  const int fullBytes = used / 8;
  // For 300 bits the second block uses 44: five full bytes and four bits. The mask 0xFF00 >> 4 is
  // cut to 0xF0, which keeps the four bits at the top of byte 5, and clearing then starts at byte
  // 6.
  if (used % 8 != 0) last[fullBytes] &= static_cast<uint8_t>(0xFF00u >> (used % 8));
  const int firstClear = (used + 7) / 8;
  std::memset(last + firstClear, 0, kBlockBytes - firstClear);
  mLength = bitCount;
}

BitStream::~BitStream() {
  BlockPool* pool = BlockPool::GetInstance();
  if (pool == nullptr) return;  // the pool has freed every block at exit
  for (uint8_t* block : mBlocks) pool->Release(block);
}

int BitStream::Reset(int mode) {
  if (mode == 1) {
    mReadPos = 0;
    return mode;
  }
  // Writes combine into the kept bytes: they must be zero again.
  const int used = (mLength + 7) / 8;
  // Only bytes below the old length can be non-zero, so the cost depends on the length and not on
  // the number of blocks kept. For 300 bits this clears 32 bytes and then 6.
  for (int b = 0; b * kBlockBytes < used; ++b) {
    const int bytes = used - b * kBlockBytes;
    std::memset(mBlocks[b], 0, bytes < kBlockBytes ? bytes : kBlockBytes);
  }
  mLength = 0;
  mReadPos = 0;
  return mode;
}

void BitStream::SetReadPosition(int bit) { mReadPos = Clamp(bit, 0, mLength); }

uint8_t BitStream::GetByte(int i) const {
  if (i < 0 || i >= (mLength + 7) / 8) return 0;
  return mBlocks[i / kBlockBytes][i % kBlockBytes];
}

bool BitStream::Reserve(int extra) {
  if (extra <= 0) return true;
  // Subtracting on this side avoids an overflow that mLength + extra could cause.
  if (extra > kMaxBits - mLength) return false;
  // This is the total number of blocks, rounded up: 250 bits plus 10 more give 515 / 256 = 2.
  const size_t needed = static_cast<size_t>((mLength + extra + kBlockBits - 1) / kBlockBits);
  if (needed <= mBlocks.size()) return true;
  BlockPool* pool = BlockPool::GetInstance();
  if (pool == nullptr) return false;
  const size_t had = mBlocks.size();
  while (mBlocks.size() < needed) {
    uint8_t* block = pool->Acquire();
    if (block == nullptr) {
      // Only the blocks taken by this call go back. mLength has not moved yet, so nothing else
      // needs undoing.
      while (mBlocks.size() > had) {
        pool->Release(mBlocks.back());
        mBlocks.pop_back();
      }
      return false;
    }
    mBlocks.push_back(block);
  }
  return true;
}

// With mLength at bit 6 of a byte and the five bits 10110, room is 2 and rest is 3: 10 fills the
// first byte and 110 goes to the top of the next one. Bits above the low k must be zero, or they
// would be combined into bits already written.
void BitStream::Put(uint32_t bits, int k) {
  const int byte = mLength >> 3;
  const int offset = mLength & 7;
  const int room = 8 - offset;
  uint8_t* p = mBlocks[byte / kBlockBytes] + byte % kBlockBytes;
  if (k <= room) {
    *p = static_cast<uint8_t>(*p | (bits << (room - k)));
  } else {
    const int rest = k - room;
    *p = static_cast<uint8_t>(*p | (bits >> rest));
    const int next = byte + 1;
    uint8_t* q = mBlocks[next / kBlockBytes] + next % kBlockBytes;
    *q = static_cast<uint8_t>(*q | (bits << (8 - rest)));
  }
  mLength += k;
}

uint32_t BitStream::Get(int pos, int k) const {
  const int byte = pos >> 3;
  const int offset = pos & 7;
  // Two bytes are enough for k <= 8 at any offset.
  uint32_t window = static_cast<uint32_t>(mBlocks[byte / kBlockBytes][byte % kBlockBytes]) << 8;
  // The second byte is touched only when the field reaches into it, since at the end of the last
  // block there is no next one.
  if (offset + k > 8) {
    const int next = byte + 1;
    window |= mBlocks[next / kBlockBytes][next % kBlockBytes];
  }
  return (window >> (16 - offset - k)) & ((1u << k) - 1u);
}

// Source and target may stand at different bit offsets: Get and Put both treat the first bit as
// the highest, so the order survives whatever the piece size. The read position of other is not
// moved.
void BitStream::CopyBits(const BitStream& other, int from, int count) {
  while (count > 0) {
    const int k = count < 8 ? count : 8;
    Put(other.Get(from, k), k);
    from += k;
    count -= k;
  }
}

bool BitStream::WriteBits(uint32_t value, int n) { return WriteBits64(value, n > 32 ? 32 : n); }

bool BitStream::WriteBits64(uint64_t value, int n) {
  if (n <= 0) return true;
  if (n > 64) n = 64;
  // Room for all n bits is secured before the first Put, so a failed write leaves no partial value
  // behind.
  if (!Reserve(n)) return false;
  for (int shift = 0; shift < n; shift += 8) {
    const int k = n - shift < 8 ? n - shift : 8;
    // Twelve bits of 0xABC go out as 0xBC in eight bits and then 0xA in four.
    Put(static_cast<uint32_t>((value >> shift) & ((1u << k) - 1u)), k);
  }
  return true;
}

bool BitStream::WriteSigned(int64_t value, int n) {
  n = Clamp(n, 1, 64);
  return WriteBits64(SignedField(value, n), n);
}

// The cast selects the int64_t overload; the clamp to the width of the type happens before it. The
// two narrower overloads work the same way.
bool BitStream::WriteSigned(int32_t value, int n) { return WriteSigned(static_cast<int64_t>(value), Clamp(n, 1, 32)); }

bool BitStream::WriteSigned(int16_t value, int n) { return WriteSigned(static_cast<int64_t>(value), Clamp(n, 1, 16)); }

bool BitStream::WriteSigned(int8_t value, int n) { return WriteSigned(static_cast<int64_t>(value), Clamp(n, 1, 8)); }

bool BitStream::WriteBytes(const uint8_t* bytes, int count) {
  if (count <= 0) return true;
  // The count is limited before it is multiplied by 8, so the product cannot overflow.
  if (bytes == nullptr || count > kMaxBits / 8 || !Reserve(count * 8)) return false;
  if ((mLength & 7) == 0) {
    // Whole bytes onto a byte boundary: block-sized copies.
    int at = mLength / 8;
    int left = count;
    while (left > 0) {
      const int offset = at % kBlockBytes;
      const int part = left < kBlockBytes - offset ? left : kBlockBytes - offset;
      std::memcpy(mBlocks[at / kBlockBytes] + offset, bytes, static_cast<size_t>(part));
      bytes += part;
      at += part;
      left -= part;
    }
    mLength += count * 8;
    return true;
  }
  for (int i = 0; i < count; ++i) Put(bytes[i], 8);
  return true;
}

int BitStream::Append(BitStream& other, int maxBits) {
  // The count is fixed before anything is copied, so a stream appended to itself doubles once and
  // the loop ends.
  int count = other.mLength < maxBits ? other.mLength : maxBits;
  other.mReadPos = 0;
  if (count <= 0 || !Reserve(count)) return 0;
  CopyBits(other, 0, count);
  other.mReadPos = count;
  return count;
}

bool BitStream::ReadBits(uint32_t& value, int n) {
  uint64_t wide = 0;
  if (!ReadBits64(wide, n > 32 ? 32 : n)) return false;
  value = static_cast<uint32_t>(wide);
  return true;
}

bool BitStream::ReadBits64(uint64_t& value, int n) {
  // A field of no bits succeeds with the value 0 and does not move the read position.
  if (n <= 0) {
    value = 0;
    return true;
  }
  if (n > 64) n = 64;
  // With the whole width checked here, the loop needs no failure path, and value and position stay
  // untouched on a short stream.
  if (n > GetRemaining()) return false;
  uint64_t result = 0;
  for (int shift = 0; shift < n; shift += 8) {
    const int k = n - shift < 8 ? n - shift : 8;
    result |= static_cast<uint64_t>(Get(mReadPos, k)) << shift;
    mReadPos += k;
  }
  value = result;
  return true;
}

bool BitStream::ReadSigned(int64_t& value, int n) {
  n = Clamp(n, 1, 64);
  uint64_t bits;
  if (!ReadBits64(bits, n)) return false;
  value = SignExtend(bits, n);
  return true;
}

bool BitStream::ReadSigned(int32_t& value, int n) {
  int64_t v;
  if (!ReadSigned(v, Clamp(n, 1, 32))) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool BitStream::ReadSigned(int16_t& value, int n) {
  int64_t v;
  if (!ReadSigned(v, Clamp(n, 1, 16))) return false;
  value = static_cast<int16_t>(v);
  return true;
}

bool BitStream::ReadSigned(int8_t& value, int n) {
  int64_t v;
  if (!ReadSigned(v, Clamp(n, 1, 8))) return false;
  value = static_cast<int8_t>(v);
  return true;
}

bool BitStream::ReadBit(bool& value) {
  uint32_t bit;
  if (!ReadBits(bit, 1)) return false;
  value = bit != 0;
  return true;
}

bool BitStream::ReadBytes(uint8_t* bytes, int count) {
  if (count <= 0) return true;
  // Dividing the remainder counts whole bytes only: 20 bits left allow 2 bytes. It also avoids
  // multiplying an unchecked count.
  if (bytes == nullptr || count > GetRemaining() / 8) return false;
  if ((mReadPos & 7) == 0) {
    int at = mReadPos / 8;
    int left = count;
    while (left > 0) {
      const int offset = at % kBlockBytes;
      const int part = left < kBlockBytes - offset ? left : kBlockBytes - offset;
      std::memcpy(bytes, mBlocks[at / kBlockBytes] + offset, static_cast<size_t>(part));
      bytes += part;
      at += part;
      left -= part;
    }
    mReadPos += count * 8;
    return true;
  }
  for (int i = 0; i < count; ++i) {
    bytes[i] = static_cast<uint8_t>(Get(mReadPos, 8));
    mReadPos += 8;
  }
  return true;
}

bool BitStream::CopyUnreadTo(BitStream& other, int maxBits) {
  int count = GetRemaining() < maxBits ? GetRemaining() : maxBits;
  if (count <= 0) return false;
  if (&other == this) {
    // Copy through a temporary so that the source bits stay where they are.
    BitStream part;
    if (!part.Reserve(count)) return false;
    part.CopyBits(*this, mReadPos, count);
    if (!Reserve(count)) return false;
    CopyBits(part, 0, count);
  } else {
    if (!other.Reserve(count)) return false;
    other.CopyBits(*this, mReadPos, count);
  }
  // When the stream copies to itself, length and read position both grow by count, so the number
  // of unread bits stays the same.
  mReadPos += count;
  return true;
}

BitStream* BitStream::Compress() const {
  // The pointer is loaded once, so the null test and the call see the same coder even if SetCoder
  // runs in between.
  BitStreamCoder* coder = gCoder.load();
  if (coder == nullptr) {
    LogPrintf("?BitStream::Compress(): no coder installed");
    return nullptr;
  }
  return coder->Compress(*this);
}

BitStream* BitStream::Decompress() const {
  BitStreamCoder* coder = gCoder.load();
  if (coder == nullptr) {
    LogPrintf("?BitStream::Decompress(): no coder installed");
    return nullptr;
  }
  return coder->Decompress(*this);
}

void BitStream::SetCoder(BitStreamCoder* coder) { gCoder.store(coder); }

BitStreamCoder* BitStream::GetCoder() { return gCoder.load(); }
