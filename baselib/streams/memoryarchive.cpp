/*
 * Writes typed values into a BitStream it owns and reads them back. The stream carries no type
 * marks, so a reader must ask for the same types in the same order as the writer. Texts, data
 * blocks and nested streams have a 32-bit count in front, which ReadCount checks against the bits
 * left before anything is allocated or copied. The stream is allocated without exceptions and can
 * be null: the public calls test for that, while ReadCount and the float helpers rely on their
 * callers having done so. Most calls return the number of payload bits, with 0 for failure.
 */
#include "baselib/streams/memoryarchive.h"

#include <cstring>
#include <memory>
#include <new>

#include "baselib/streams/bitstream.h"
#include "baselib/core/colour.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "engine/math/vismatrix4x4.h"

namespace {

// memcpy carries the exact bit pattern across without breaking the aliasing rules, so negative
// zero and NaN patterns are kept by this step.
uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

float BitsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Restores the read position of a stream unless Keep is called: a value read
// in several parts is read whole or not at all.
class ReadGuard {
 public:
  // The stream must not be null; callers test it before they create the guard.
  explicit ReadGuard(BitStream* stream) : mStream(stream), mStart(stream->GetReadPosition()) {}
  ~ReadGuard() {
    if (!mKeep) mStream->SetReadPosition(mStart);
  }
  void Keep() { mKeep = true; }

 private:
  BitStream* mStream;
  int mStart;
  bool mKeep = false;
};

}  // namespace

MemoryArchive::MemoryArchive() : mStream(new (std::nothrow) BitStream()) {}

// The copy has its own blocks and starts reading at bit 0, wherever the read position of the
// source stands.
MemoryArchive::MemoryArchive(const BitStream& stream) : mStream(new (std::nothrow) BitStream(stream)) {}

MemoryArchive::~MemoryArchive() { delete mStream; }

// The bits are added after what the archive already holds; nothing is replaced. The input must
// have (bitCount + 7) / 8 readable bytes.
void MemoryArchive::SetData(const uint8_t* bytes, int bitCount) {
  if (bytes == nullptr || bitCount <= 0 || mStream == nullptr) return;
  if (bitCount > BitStream::kMaxBits) bitCount = BitStream::kMaxBits;
  const int byteCount = (bitCount + 7) / 8;
  const int blockCount = (byteCount + BitStream::kBlockBytes - 1) / BitStream::kBlockBytes;
  std::unique_ptr<const uint8_t*[]> blocks(new (std::nothrow) const uint8_t*[blockCount]);
  if (blocks == nullptr) return;
  // These point straight into the caller's memory, which therefore only has to stay valid during
  // this call.
  for (int i = 0; i < blockCount; ++i) blocks[i] = bytes + i * BitStream::kBlockBytes;
  // The stream copies whole blocks: the last one is read from a full copy.
  uint8_t last[BitStream::kBlockBytes] = {};
  // For 300 bits there are 38 bytes in 2 blocks, so 6 bytes are copied here. Reading a full
  // 32-byte block from the input would run 26 bytes past its end.
  std::memcpy(last, blocks[blockCount - 1], byteCount - (blockCount - 1) * BitStream::kBlockBytes);
  blocks[blockCount - 1] = last;
  BitStream part(blocks.get(), blockCount, bitCount);
  // part starts at bit 0, but the archive may end in the middle of a byte; Append shifts the bits
  // into place.
  mStream->Append(part, bitCount);
}

std::vector<uint8_t> MemoryArchive::GetBytes() {
  // A started byte counts in full: 13 bits give 2 bytes, and the unused low bits of the last one
  // are zero.
  std::vector<uint8_t> bytes(static_cast<size_t>((GetSize() + 7) / 8));
  if (!bytes.empty()) GetData(bytes.data());
  return bytes;
}

// The copy covers the stream from its start, whatever the read position, and leaves that position
// alone. The buffer needs (length + 7) / 8 bytes.
void MemoryArchive::GetData(uint8_t* buffer) {
  if (buffer == nullptr || mStream == nullptr) return;
  const int byteCount = (mStream->GetLength() + 7) / 8;
  const std::vector<uint8_t*>& blocks = mStream->GetBlocks();
  // The loop is bounded by the length and not by the block list, which can hold spare blocks after
  // a Reset.
  for (int offset = 0, i = 0; offset < byteCount; offset += BitStream::kBlockBytes, ++i) {
    const int n = byteCount - offset < BitStream::kBlockBytes ? byteCount - offset : BitStream::kBlockBytes;
    std::memcpy(buffer + offset, blocks[i], n);
  }
}

bool MemoryArchive::Compress() {
  if (mStream == nullptr) return false;
  BitStream* coded = mStream->Compress();
  if (coded == nullptr) return false;
  // The old stream is the coder's input, so it is deleted only after a result exists; when the
  // coder fails the archive keeps its content. Pointers to the old stream are invalid from here
  // on.
  delete mStream;
  mStream = coded;
  mCoded = true;
  return true;
}

bool MemoryArchive::Decompress() {
  if (mStream == nullptr) return false;
  BitStream* plain = mStream->Decompress();
  if (plain == nullptr) return false;
  delete mStream;
  mStream = plain;
  mCoded = true;
  return true;
}

// The four open calls ignore their arguments and report success, as the content lives in memory
// and there is nothing to open.
bool MemoryArchive::OpenRead(const char16_t*, uint8_t**, int*, int, bool) { return true; }
bool MemoryArchive::OpenRead(const char*, uint8_t**, int*, int, bool) { return true; }
bool MemoryArchive::OpenWrite(const char16_t*, const uint8_t*, int, int) { return true; }
bool MemoryArchive::OpenWrite(const char*, const uint8_t*, int, int) { return true; }

// The size is in bits, whereas GetBytesLeft counts whole unread bytes: 15 unread bits give 1.
int MemoryArchive::GetSize() { return mStream != nullptr ? mStream->GetLength() : 0; }

int MemoryArchive::GetBytesLeft() { return mStream != nullptr ? mStream->GetRemaining() / 8 : 0; }

// Returns the count, or -1 with the read position where it was. A count of 0 is valid. An accepted
// count times unitBits is at most the bits left, so callers can convert the result to int.
int64_t MemoryArchive::ReadCount(int unitBits, const char* what) {
  uint32_t n;
  const int start = mStream->GetReadPosition();
  if (!mStream->ReadBits(n, 32)) return -1;
  // The product is formed in 64 bits: the largest 32-bit count times 16 would not fit in 32.
  if (static_cast<int64_t>(n) * unitBits > mStream->GetRemaining()) {
    LogPrintf("?MemoryArchive: %s of %u units announced, only %d bits left in the message", what, n,
              mStream->GetRemaining());
    mStream->SetReadPosition(start);
    return -1;
  }
  return n;
}

// ---------------------------------------------------------------- streams

int MemoryArchive::WriteStream(MemoryArchive* stream) {
  if (mStream == nullptr || stream == nullptr || stream->mStream == nullptr) return 0;
  // The length is taken before the count goes out, so an archive written into itself announces and
  // copies only its earlier bits.
  const int length = stream->mStream->GetLength();
  if (!mStream->WriteBits(static_cast<uint32_t>(length), 32)) return 0;
  // The returned length leaves out the 32 bits of the count. An empty stream also gives 0,
  // although its count has been written.
  return mStream->Append(*stream->mStream, length) == length ? length : 0;
}

int MemoryArchive::ReadStream(MemoryArchive* stream) {
  if (mStream == nullptr || stream == nullptr || stream->mStream == nullptr) return 0;
  // The guard also puts back the count when the bits cannot be copied because the target cannot
  // grow.
  ReadGuard guard(mStream);
  const int64_t n = ReadCount(1, "stream");
  if (n <= 0) return 0;
  // The bits are added behind whatever the target already holds, and its read position is not
  // changed.
  if (!mStream->CopyUnreadTo(*stream->mStream, static_cast<int>(n))) return 0;
  guard.Keep();
  return static_cast<int>(n);
}

// No count goes in front here, so the reader has to know the contents or their length. The source
// is copied from its first bit, not from its read position.
int MemoryArchive::AppendStream(MemoryArchive* stream) {
  if (mStream == nullptr || stream == nullptr || stream->mStream == nullptr) return 0;
  return mStream->Append(*stream->mStream, stream->mStream->GetLength());
}

// ------------------------------------------------------------------ writes

int MemoryArchive::WriteRaw32(float value) { return mStream->WriteRaw32(FloatBits(value)) ? 32 : 0; }

bool MemoryArchive::ReadRaw32(float& value) {
  uint32_t bits;
  if (!mStream->ReadRaw32(bits)) return false;
  value = BitsFloat(bits);
  return true;
}

// Each float reserves its own room, so a result below 32 * count means that some were not written.
int MemoryArchive::WriteFloats(const float* values, int count) {
  int n = 0;
  for (int i = 0; i < count; ++i) n += WriteRaw32(values[i]);
  return n;
}

int MemoryArchive::ReadFloats(float* values, int count) {
  // Checking the whole group first means the single reads cannot fail, and a short stream leaves
  // both array and position unchanged.
  if (mStream->GetRemaining() < 32 * count) return 0;
  for (int i = 0; i < count; ++i) ReadRaw32(values[i]);
  return 32 * count;
}

int MemoryArchive::Write(const float* four) {
  return mStream != nullptr && four != nullptr ? WriteFloats(four, 4) : 0;
}

// Nothing is written for this type, and its Read takes nothing either, so the two stay in step.
int MemoryArchive::Write(ParticleEffect*) { return 0; }

int MemoryArchive::Write(const VisMatrix4x4_cl& m) { return mStream != nullptr ? WriteFloats(m.m, 16) : 0; }

int MemoryArchive::Write(const VisMatrix3x3_cl& m) { return mStream != nullptr ? WriteFloats(m.m, 9) : 0; }

// A bool takes a single bit, so the values after it usually no longer start on a byte boundary.
int MemoryArchive::Write(bool value) { return mStream != nullptr && mStream->WriteBit(value) ? 1 : 0; }

int MemoryArchive::Write(const Colour& colour) {
  if (mStream == nullptr) return 0;
  // The order in the stream is fixed here as red, green, blue, alpha, independent of how Colour
  // stores them; Read depends on the same order.
  const uint8_t b[4] = {colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha()};
  return mStream->WriteBytes(b, 4) ? 32 : 0;
}

int MemoryArchive::Write(const VisVector_cl& v) {
  if (mStream == nullptr) return 0;
  return WriteRaw32(v.x) + WriteRaw32(v.y) + WriteRaw32(v.z);
}

int MemoryArchive::Write(short value) {
  return mStream != nullptr && mStream->WriteSigned(static_cast<int16_t>(value), 16) ? 16 : 0;
}

int MemoryArchive::Write(unsigned short value) { return mStream != nullptr && mStream->WriteBits(value, 16) ? 16 : 0; }

int MemoryArchive::Write(unsigned char value) { return mStream != nullptr && mStream->WriteBits(value, 8) ? 8 : 0; }

int MemoryArchive::Write(char value) {
  // Whether plain char is signed depends on the platform; going through int8_t makes the field the
  // same everywhere.
  return mStream != nullptr && mStream->WriteSigned(static_cast<int8_t>(value), 8) ? 8 : 0;
}

int MemoryArchive::Write(float value) { return mStream != nullptr ? WriteRaw32(value) : 0; }

// A long takes 32 bits in the stream even where the platform gives it 64, so only values in the
// int32_t range come back unchanged.
int MemoryArchive::Write(long value) {
  return mStream != nullptr && mStream->WriteSigned(static_cast<int32_t>(value), 32) ? 32 : 0;
}

int MemoryArchive::Write(unsigned int value) { return mStream != nullptr && mStream->WriteBits(value, 32) ? 32 : 0; }

int MemoryArchive::Write(int value) { return mStream != nullptr && mStream->WriteSigned(value, 32) ? 32 : 0; }

int MemoryArchive::Write(const BLWString& text) { return Write(text.c_str()); }

// The length is found again by strlen, so text behind an embedded zero character is not written.
int MemoryArchive::Write(const BLString& text) { return Write(text.c_str()); }

int MemoryArchive::Write(const char16_t* text) {
  if (mStream == nullptr) return 0;
  // A null text is written like an empty one, as a count of 0.
  const int n = text != nullptr ? static_cast<int>(BLWStrLen(text)) : 0;
  if (!mStream->WriteBits(static_cast<uint32_t>(n), 32)) return 0;
  for (int i = 0; i < n; ++i)
    if (!mStream->WriteBits(text[i], 16)) return 0;
  // The count is not included: three characters return 48 while the stream grows by 80 bits.
  return 16 * n;
}

int MemoryArchive::Write(const char* text) {
  if (mStream == nullptr) return 0;
  const int n = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
  if (!mStream->WriteBits(static_cast<uint32_t>(n), 32)) return 0;
  if (!mStream->WriteBytes(reinterpret_cast<const uint8_t*>(text), n)) return 0;
  return 8 * n;
}

int MemoryArchive::Write(const void* data, int length) {
  if (mStream == nullptr) return 0;
  // Null data or a negative length still writes a count of 0, so the reader finds a count in its
  // place.
  if (data == nullptr || length < 0) length = 0;
  if (!mStream->WriteBits(static_cast<uint32_t>(length), 32)) return 0;
  if (length == 0 || !mStream->WriteBytes(static_cast<const uint8_t*>(data), length)) return 0;
  return 8 * length;
}

int MemoryArchive::WriteIndex(int value, int width) {
  if (mStream == nullptr) return 0;
  if (width > 32) width = 32;
  // Adding 1 lets -1 travel as 0. With a width of 4 the range is -1 to 14, where 14 goes out as
  // 15. The addition is unsigned, so it wraps instead of overflowing.
  return width > 0 && mStream->WriteBits(static_cast<uint32_t>(value) + 1u, width) ? width : 0;
}

// ------------------------------------------------------------------- reads

int MemoryArchive::Read(float* four) { return mStream != nullptr && four != nullptr ? ReadFloats(four, 4) : 0; }

int MemoryArchive::Read(ParticleEffect*) { return 0; }

int MemoryArchive::Read(VisMatrix4x4_cl& m) { return mStream != nullptr ? ReadFloats(m.m, 16) : 0; }

int MemoryArchive::Read(VisMatrix3x3_cl& m) { return mStream != nullptr ? ReadFloats(m.m, 9) : 0; }

int MemoryArchive::Read(bool& value) { return mStream != nullptr && mStream->ReadBit(value) ? 1 : 0; }

int MemoryArchive::Read(Colour& colour) {
  // The bytes land in a local array first, so a failed read leaves the colour as it was.
  uint8_t b[4];
  if (mStream == nullptr || !mStream->ReadBytes(b, 4)) return 0;
  colour.SetRed(b[0]);
  colour.SetGreen(b[1]);
  colour.SetBlue(b[2]);
  colour.SetAlpha(b[3]);
  return 32;
}

int MemoryArchive::Read(VisVector_cl& v) {
  // All three floats are required up front, 3 * 32 = 96 bits, so a vector is never half read.
  if (mStream == nullptr || mStream->GetRemaining() < 96) return 0;
  ReadRaw32(v.x);
  ReadRaw32(v.y);
  ReadRaw32(v.z);
  return 96;
}

int MemoryArchive::Read(BLWString& text) {
  char16_t* buffer = nullptr;
  // Only a negative result means failure. An empty text returns 0 and is still assigned.
  if (ReadAlloc(&buffer) < 0) return 0;
  text = BLWString(buffer);  // not cut, unlike assignment from a C text
  delete[] buffer;
  return 16 * text.Capacity();
}

int MemoryArchive::Read(BLString& text) {
  char* buffer = nullptr;
  if (ReadAlloc(&buffer) < 0) return 0;
  text = BLString(buffer);
  delete[] buffer;
  return 8 * text.Capacity();
}

int MemoryArchive::Read(short& value) {
  int16_t v;
  if (mStream == nullptr || !mStream->ReadSigned(v, 16)) return 0;
  value = v;
  return 16;
}

int MemoryArchive::Read(unsigned short& value) {
  uint32_t v;
  if (mStream == nullptr || !mStream->ReadBits(v, 16)) return 0;
  value = static_cast<unsigned short>(v);
  return 16;
}

int MemoryArchive::Read(unsigned char& value) {
  uint32_t v;
  if (mStream == nullptr || !mStream->ReadBits(v, 8)) return 0;
  value = static_cast<unsigned char>(v);
  return 8;
}

int MemoryArchive::Read(char& value) {
  int8_t v;
  if (mStream == nullptr || !mStream->ReadSigned(v, 8)) return 0;
  value = static_cast<char>(v);
  return 8;
}

int MemoryArchive::Read(float& value) { return mStream != nullptr && ReadRaw32(value) ? 32 : 0; }

int MemoryArchive::Read(long& value) {
  // A long cannot bind to the int32_t reference that ReadSigned needs, so the value passes through
  // a local, which also fixes the width at 32 bits.
  int32_t v;
  if (mStream == nullptr || !mStream->ReadSigned(v, 32)) return 0;
  value = v;
  return 32;
}

int MemoryArchive::Read(unsigned int& value) {
  uint32_t v;
  if (mStream == nullptr || !mStream->ReadBits(v, 32)) return 0;
  value = v;
  return 32;
}

int MemoryArchive::Read(int& value) {
  int32_t v;
  if (mStream == nullptr || !mStream->ReadSigned(v, 32)) return 0;
  value = v;
  return 32;
}

// The caller receives an array from new[] and must free it with delete[]. The result is the size
// in bits, 0 for an empty text and -1 on failure. After a rejected count *text keeps its old
// value; it is set to null only when the allocation fails.
int MemoryArchive::ReadAlloc(char** text) {
  if (mStream == nullptr || text == nullptr) return -1;
  ReadGuard guard(mStream);
  const int64_t n = ReadCount(8, "string");
  if (n < 0) return -1;
  char* buffer = new (std::nothrow) char[static_cast<size_t>(n) + 1];
  if (buffer == nullptr) {
    *text = nullptr;
    return -1;
  }
  // ReadCount has already confirmed that n * 8 bits remain, so the result needs no test.
  mStream->ReadBytes(reinterpret_cast<uint8_t*>(buffer), static_cast<int>(n));
  buffer[n] = 0;
  *text = buffer;
  guard.Keep();
  return static_cast<int>(8 * n);
}

int MemoryArchive::ReadAlloc(char16_t** text) {
  if (mStream == nullptr || text == nullptr) return -1;
  ReadGuard guard(mStream);
  const int64_t n = ReadCount(16, "wide string");
  if (n < 0) return -1;
  char16_t* buffer = new (std::nothrow) char16_t[static_cast<size_t>(n) + 1];
  if (buffer == nullptr) {
    *text = nullptr;
    return -1;
  }
  for (int64_t i = 0; i < n; ++i) {
    uint32_t c;
    // Each character is read as a 16-bit number and not copied as raw bytes, which keeps the
    // result independent of the byte order of the machine.
    mStream->ReadBits(c, 16);
    buffer[i] = static_cast<char16_t>(c);
  }
  buffer[n] = 0;
  *text = buffer;
  guard.Keep();
  return static_cast<int>(16 * n);
}

// Unlike the text versions, this adds no terminator and clears *data before the other checks, so a
// result of 0 comes with a null pointer. On success the caller owns the array.
int MemoryArchive::ReadAlloc(uint8_t** data) {
  if (data == nullptr) return 0;
  *data = nullptr;
  if (mStream == nullptr) return 0;
  ReadGuard guard(mStream);
  const int64_t n = ReadCount(8, "data block");
  if (n <= 0) return 0;
  uint8_t* buffer = new (std::nothrow) uint8_t[static_cast<size_t>(n)];
  if (buffer == nullptr) return 0;
  mStream->ReadBytes(buffer, static_cast<int>(n));
  *data = buffer;
  guard.Keep();
  return static_cast<int>(8 * n);
}

int MemoryArchive::ReadIndex(int& value, int width) {
  uint32_t v;
  // ReadBits limits the width to 32 itself, matching the limit in WriteIndex.
  if (mStream == nullptr || width <= 0 || !mStream->ReadBits(v, width)) return 0;
  // Undoes the shift of WriteIndex: a stored 0 wraps to the largest unsigned value and becomes -1.
  // Success returns 1 here, not the width.
  value = static_cast<int>(v - 1u);
  return 1;
}
