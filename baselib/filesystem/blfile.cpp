/*
 * Gives one read, write and seek interface over a device file that may be plain, byte-transformed,
 * zlib-packed or packed and transformed. Configure selects the form; Read and Write then go
 * straight to the device or through the packed stream, and the text and string functions build on
 * those two. mPosition and mSize count content bytes, without header or compression. After
 * ReadAll, reads and seeks work on a memory copy instead of the device. Failures are mostly
 * collected in mError, while return values tell how much was transferred. Close completes a packed
 * file's header, so a written file must be closed before its device goes away.
 */
#include "baselib/filesystem/blfile.h"

#include <zlib.h>

#include <cstring>
#include <new>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"

namespace {

// The factor of the byte transform's key.
constexpr uint8_t kTransformFactor = 0xA7;

uint8_t KeyByte(uint32_t offset) { return static_cast<uint8_t>(offset * kTransformFactor); }
uint8_t SwapHalves(uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); }

// Stores the low byte first on any machine: 0x01020304 becomes 04 03 02 01.
void PutInt32(uint8_t* b, int32_t v) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
}


}  // namespace

// The buffer carries stored bytes between the device and zlib. rawCount is kept apart from
// mPosition because the byte transform is keyed by the place in the compressed data, not in the
// content.
struct BLFile::PackedStream {
  z_stream stream{};
  uint8_t buffer[kBlockSize];
  uint32_t rawCount = 0;  // stored bytes read or written so far
  bool started = false;   // inflate or deflate initialised
};

// The key depends on the byte's offset, so the same offset must be given to Untransform, which
// undoes the two steps in reverse order. The byte 0x41 at offset 1 is XORed with 0xA7 to 0xE6 and
// stored as 0x6E.
void BLFile::Transform(uint8_t* bytes, int32_t count, uint32_t offset) {
  for (int32_t i = 0; i < count; ++i) bytes[i] = SwapHalves(static_cast<uint8_t>(bytes[i] ^ KeyByte(offset + i)));
}

void BLFile::Untransform(uint8_t* bytes, int32_t count, uint32_t offset) {
  for (int32_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(SwapHalves(bytes[i]) ^ KeyByte(offset + i));
}

BLFile::BLFile(BLFSDevice* device, int mode) : mDevice(device), mMode(mode) {}

BLFile::~BLFile() { Close(); }

// Plain and transformed files need no setup and cannot fail here. After a failure the packed
// stream stays marked as not started, so later packed reads and writes set mError and return 0.
bool BLFile::Configure(uint32_t kind, int mode) {
  mPackedForm = (kind & BLFF_PACKED) != 0;
  mTransformed = (kind & BLFF_TRANSFORMED) != 0;
  mMode = mode;
  if (!mPackedForm) return true;
  if (mPacked == nullptr) mPacked = new (std::nothrow) PackedStream();
  bool ok = mPacked != nullptr;
  if (ok && mode == BLFM_READ) {
    // An empty input at the buffer's end makes the first read fetch a block from the device.
    mPacked->stream.next_in = mPacked->buffer + kBlockSize;
    mPacked->stream.avail_in = 0;
    ok = inflateInit(&mPacked->stream) == Z_OK;
  } else if (ok && mode == BLFM_WRITE) {
    ok = deflateInit(&mPacked->stream, 9) == Z_OK;
  } else if (ok) {
    BLFSGatedPrintf("!Mode APPEND not allowed on compressed files.");
    ok = false;
  }
  if (ok) {
    mPacked->started = true;
    mPacked->rawCount = 0;
    return true;
  }
  BLFSGatedPrintf("!Failed to open compressed file.");
  mError = true;
  return false;
}

void BLFile::EndPacked() {
  if (mPacked == nullptr) return;
  if (mPacked->started) {
    int result = Z_OK;
    // zlib needs the end call that matches the init call, so mMode must still be the mode given to
    // Configure.
    if (mMode == BLFM_READ) {
      result = inflateEnd(&mPacked->stream);
    } else {
      // The stream has no final block, so zlib reports the end as premature.
      result = deflateEnd(&mPacked->stream);
      if (result == Z_DATA_ERROR) result = Z_OK;
    }
    if (result != Z_OK) mError = true;
    mPacked->started = false;
  }
  delete mPacked;
  mPacked = nullptr;
}

void BLFile::Close() {
  // The content size is known only now, so it goes into the header at offset 8 at the end. It is
  // written directly through the device, neither packed nor transformed, and before EndPacked
  // clears the stream that this test relies on. A second Close finds nothing left to do, which
  // lets the destructor call it as well.
  if (mPacked != nullptr && mPacked->started && mMode == BLFM_WRITE && mDevice != nullptr && mDeviceHandle != nullptr) {
    uint8_t size[4];
    PutInt32(size, mSize);
    if (mDevice->Seek(this, 8, 0) != 8 || mDevice->Write(this, size, 4) != 4) mError = true;
  }
  EndPacked();
  if (mDeviceHandle != nullptr) {
    if (mDevice != nullptr)
      mDevice->Close(this);
    else
      mError = true;
    mDeviceHandle = nullptr;
  }
  delete[] mMemory;
  mMemory = nullptr;
}

// Returns the bytes delivered, which may be fewer than asked. Bad arguments or a file opened for
// writing set mError; a count of 0 does not.
int32_t BLFile::Read(void* buffer, int32_t count) {
  if (mDevice == nullptr || mMode == BLFM_WRITE || buffer == nullptr || count < 0) {
    mError = true;
    return 0;
  }
  if (count == 0) return 0;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  // ReadAll reads into mMemory itself, and that one read has to reach the device instead of
  // copying the block onto itself.
  if (mMemory != nullptr && out != mMemory) {
    int32_t n = mSize - mPosition;
    if (n > count) n = count;
    if (n <= 0) return 0;
    std::memcpy(out, mMemory + mPosition, static_cast<size_t>(n));
    mPosition += n;
    return n;
  }
  if (mPackedForm) return ReadPacked(out, count);
  const int32_t got = mDevice->Read(this, out, count);
  if (got <= 0) return 0;
  // Uses the position before the read as key offset, so it must come before mPosition moves.
  if (mTransformed) Untransform(out, got, static_cast<uint32_t>(mPosition));
  mPosition += got;
  return got;
}

int32_t BLFile::ReadPacked(uint8_t* out, int32_t count) {
  if (mPacked == nullptr || !mPacked->started) {
    mError = true;
    return 0;
  }
  // The stream holds exactly the stored size: a read asks for no more, so
  // that only a stream that ends early counts as damaged.
  if (count > mSize - mPosition) count = mSize - mPosition;
  if (count <= 0) return 0;
  z_stream& z = mPacked->stream;
  z.next_out = out;
  z.avail_out = static_cast<uInt>(count);
  int result = Z_OK;
  while (result == Z_OK && z.avail_out > 0) {
    if (z.avail_in == 0) {
      const int32_t got = mDevice->Read(this, mPacked->buffer, kBlockSize);
      const int32_t n = got > 0 ? got : 0;
      // Decoded with the count of stored bytes before this block; rawCount may advance only
      // afterwards, or the key would no longer match.
      if (mTransformed) Untransform(mPacked->buffer, n, mPacked->rawCount);
      mPacked->rawCount += static_cast<uint32_t>(n);
      z.next_in = mPacked->buffer;
      z.avail_in = static_cast<uInt>(n);
    }
    // If the device has no more data, inflate makes no progress and returns Z_BUF_ERROR, which
    // ends the loop and is treated as damage below.
    result = inflate(&z, Z_SYNC_FLUSH);
  }
  const int32_t produced = count - static_cast<int32_t>(z.avail_out);
  mPosition += produced;
  if (result != Z_OK && result != Z_STREAM_END) {
    BLFSGatedPrintf("!Failed to read data of compressed file %S.", mName.Text());
    mError = true;
  }
  return produced;
}

int32_t BLFile::Write(const void* buffer, int32_t count) {
  if (mDevice == nullptr || mMode == BLFM_READ || buffer == nullptr || count < 0) {
    mError = true;
    return 0;
  }
  if (count == 0) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  if (mPackedForm) return WritePacked(in, count);
  int32_t written = 0;
  if (mTransformed) {
    // The caller's data is const, so the transform works on a copy, one block at a time.
    static thread_local uint8_t scratch[kBlockSize];
    while (written < count) {
      int32_t piece = count - written;
      if (piece > kBlockSize) piece = kBlockSize;
      std::memcpy(scratch, in + written, static_cast<size_t>(piece));
      // mPosition moves only after the loop, so the bytes already written are added to get this
      // piece's key offset.
      Transform(scratch, piece, static_cast<uint32_t>(mPosition + written));
      const int32_t put = mDevice->Write(this, scratch, piece);
      if (put > 0) written += put;
      // A short write ends the loop; what did arrive is still counted in the position.
      if (put != piece) break;
    }
  } else {
    const int32_t put = mDevice->Write(this, in, count);
    written = put > 0 ? put : 0;
  }
  mPosition += written;
  // Overwriting inside the file leaves the size alone; only writing past the end raises it.
  if (mPosition > mSize) mSize = mPosition;
  return written;
}

int32_t BLFile::WritePacked(const uint8_t* in, int32_t count) {
  if (mPacked == nullptr || !mPacked->started) {
    mError = true;
    return 0;
  }
  z_stream& z = mPacked->stream;
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = static_cast<uInt>(count);
  bool failed = false;
  // Until the input is taken and the flushed output has fitted the buffer.
  for (;;) {
    z.next_out = mPacked->buffer;
    z.avail_out = kBlockSize;
    // The sync flush pushes out what has been taken so far, so a call leaves no content waiting
    // inside zlib. If the output fills the buffer exactly, one more round is needed to learn
    // whether anything remains, and Z_BUF_ERROR is then the normal answer.
    const int result = deflate(&z, Z_SYNC_FLUSH);
    const int32_t produced = kBlockSize - static_cast<int32_t>(z.avail_out);
    if (produced > 0) {
      if (mTransformed) Transform(mPacked->buffer, produced, mPacked->rawCount);
      if (mDevice->Write(this, mPacked->buffer, produced) != produced) failed = true;
      mPacked->rawCount += static_cast<uint32_t>(produced);
    }
    if (failed) break;
    if (result == Z_BUF_ERROR) break;  // nothing left to do
    if (result != Z_OK) {
      failed = true;
      break;
    }
    if (z.avail_in == 0 && z.avail_out > 0) break;
  }
  if (failed) {
    BLFSGatedPrintf("!Failed to write data in compressed file.");
    mError = true;
  }
  const int32_t consumed = count - static_cast<int32_t>(z.avail_in);
  mPosition += count;
  if (mPosition > mSize) mSize = mPosition;
  return consumed;
}

// Origin 0 counts from the start, 1 from the end and 2 from the current position. From the end, a
// packed file takes the distance backwards: with 100 bytes in memory, position 90 is offset 10 for
// a packed file and -10 for others. In memory the target is clamped to the content.
int32_t BLFile::Seek(int32_t offset, int origin) {
  if (mMemory != nullptr) {
    // The content is in memory: the device's position no longer counts.
    int64_t target = offset;
    if (origin == 1) target = mPackedForm ? static_cast<int64_t>(mSize) - offset : static_cast<int64_t>(mSize) + offset;
    if (origin == 2) target = static_cast<int64_t>(mPosition) + offset;
    if (target < 0) target = 0;
    if (target > mSize) target = mSize;
    mPosition = static_cast<int32_t>(target);
    return mPosition;
  }
  if (mPackedForm) return SeekPacked(offset, origin);
  if (mDevice == nullptr) return mPosition;
  // The device counts the header but mPosition does not. The header is added for origin 0 alone,
  // since the other origins are relative to places the device already knows, and it is taken off
  // the result again.
  const int32_t header = mTransformed ? kHeaderSize : 0;
  int32_t deviceOffset = offset;
  if (origin == 0) deviceOffset = offset + header;
  const int32_t result = mDevice->Seek(this, deviceOffset, origin);
  if (result < header) {
    // Never into the header: back to where the file was.
    mDevice->Seek(this, mPosition + header, 0);
    return mPosition;
  }
  mPosition = result - header;
  return mPosition;
}

// A compressed stream cannot jump, so moving forward means reading and discarding, or writing
// zeros in write mode. Moving back from 500 to 200 while reading restarts the stream and unpacks
// 200 bytes again, which makes backward seeks costly.
int32_t BLFile::SeekPacked(int32_t offset, int origin) {
  int32_t target = 0;
  if (origin == 0)
    target = offset;
  else if (origin == 1)
    target = mSize - offset;
  else if (origin == 2)
    target = mPosition + offset;
  if (target == mPosition) return mPosition;
  static thread_local uint8_t scratch[kBlockSize];
  if (mMode == BLFM_WRITE) {
    if (target < mPosition) {
      BLFSGatedPrintf("!Can't rewind compressed file in write mode.");
      mError = true;
      return 0;
    }
    // The scratch block is shared with the read branch below, so it may hold another file's
    // content and must be cleared before it is written as filler.
    std::memset(scratch, 0, sizeof scratch);
    while (mPosition < target && !mError) {
      int32_t piece = target - mPosition;
      if (piece > kBlockSize) piece = kBlockSize;
      if (Write(scratch, piece) != piece) break;
    }
    return mPosition;
  }
  if (mPacked == nullptr || !mPacked->started || mDevice == nullptr) return mPosition;
  if (target < mPosition) {
    // The zlib state, the input buffer, rawCount and the device position must go back together;
    // the stored data starts right behind the header.
    inflateReset(&mPacked->stream);
    mPacked->stream.next_in = mPacked->buffer + kBlockSize;
    mPacked->stream.avail_in = 0;
    mPacked->rawCount = 0;
    mPosition = 0;
    mDevice->Seek(this, kHeaderSize, 0);
  }
  while (mPosition < target) {
    int32_t piece = target - mPosition;
    if (piece > kBlockSize) piece = kBlockSize;
    // A short read ends the skipping, and the position actually reached is returned.
    if (Read(scratch, piece) != piece) break;
  }
  return mPosition;
}

// Loads the whole content so that later reads and seeks no longer touch the device. It refuses an
// empty file, a file already loaded and one with an earlier error.
bool BLFile::ReadAll() {
  if (mDeviceHandle == nullptr || mError || mMode != BLFM_READ || mSize <= 0 || mMemory != nullptr) return false;
  // Allocated before the rewind, so running out of memory leaves the position and mError as they
  // were and the file can still be read from the device.
  uint8_t* copy = new (std::nothrow) uint8_t[static_cast<size_t>(mSize)];
  if (copy == nullptr) {
    BLFSGatedPrintf("?BLFile::ReadAll(\"%S\"): no memory for %d bytes", mName.Text(), mSize);
    return false;
  }
  // Must happen while mMemory is null, because Seek would otherwise move just the memory position
  // and not the device.
  if (mPosition != 0) Seek(0, 0);
  mMemory = copy;
  const int32_t got = mPosition == 0 ? Read(copy, mSize) : 0;
  if (got != mSize) {
    LogPrintf("?BLFile::ReadAll(\"%S\"): read %d of %d bytes", mName.Text(), got, mSize);
    mMemory = nullptr;
    delete[] copy;
    mError = true;
    return false;
  }
  // The load itself advanced the position to the end; reads from memory start over at 0.
  mPosition = 0;
  return true;
}

// Reads a full buffer, cuts it at the first newline and seeks back over the surplus. With
// "ab\r\ncd" and capacity 16, six bytes arrive, the text becomes "ab", the seek is -2 and the
// result is 4. The result includes the line ending, so an empty line gives at least 1 and differs
// from the end of the file. On a packed file that is not in memory, the step back restarts
// decompression.
int32_t BLFile::ReadLine(char* buffer, int32_t capacity) {
  if (mDevice == nullptr || mMode == BLFM_WRITE || buffer == nullptr || capacity <= 0) {
    mError = true;
    return 0;
  }
  const int32_t got = Read(buffer, capacity);
  int32_t result = got;
  for (int32_t i = 0; i < got; ++i) {
    if (buffer[i] != '\n') continue;
    buffer[i] = 0;
    if (i > 0 && buffer[i - 1] == '\r') buffer[i - 1] = 0;
    result = i + 1;
    if (result < got) Seek(result - got, 2);
    break;
  }
  if (!mError && result < capacity) buffer[result] = 0;
  return result;
}

// Takes one two-byte character at a time, low byte first, so it never needs to seek back. Carriage
// returns are dropped wherever they stand. The result counts stored characters without the line
// ending, so an empty line gives 0.
int32_t BLFile::ReadLineW(char16_t* buffer, int32_t capacity) {
  if (mDevice == nullptr || mMode == BLFM_WRITE || buffer == nullptr || capacity <= 0) {
    mError = true;
    return 0;
  }
  int32_t stored = 0;
  while (stored < capacity) {
    uint8_t bytes[2];
    if (Read(bytes, 2) != 2) {
      buffer[stored] = 0;
      break;
    }
    const char16_t c = static_cast<char16_t>(bytes[0] | (bytes[1] << 8));
    if (c == 13) continue;
    if (c == 10) {
      buffer[stored] = 0;
      break;
    }
    buffer[stored++] = c;
  }
  return stored;
}

// The capacity is in characters but the result is in bytes, without the terminator. For "ab" read
// with capacity 10 from a long file, 20 bytes arrive, the seek goes back 14 to just behind the
// terminator, and the result is 4.
int32_t BLFile::ReadWStringZ(char16_t* buffer, int32_t capacity) {
  if (mDevice == nullptr || mMode == BLFM_WRITE || buffer == nullptr || capacity <= 0) {
    mError = true;
    return 0;
  }
  const int32_t got = Read(buffer, 2 * capacity);
  const int32_t chars = got / 2;
  for (int32_t i = 0; i < chars; ++i) {
    if (buffer[i] != 0) continue;
    if (2 * (i + 1) < got) Seek(2 * (i + 1) - got, 2);
    return 2 * i;
  }
  if (chars < capacity) buffer[chars] = 0;
  return got;
}

// The text's present capacity limits the read, and it is not enlarged here, so the caller reserves
// room first. Below two characters the text is emptied and the file position stays.
int32_t BLFile::ReadWString(BLWString& text) {
  // One character of the buffer stays for the terminator.
  const int32_t capacity = text.Capacity();
  if (capacity < 2) {
    text = u"";
    return 0;
  }
  char16_t* buffer = text.GetBuffer();
  const int32_t result = ReadWStringZ(buffer, capacity - 1);
  buffer[capacity - 1] = 0;
  return result;
}

// Writes the characters without a terminator, so a reader needs a line ending or a known length to
// find the end.
int32_t BLFile::WriteText(const char* text) {
  if (text == nullptr) return 0;
  return Write(text, static_cast<int32_t>(std::strlen(text)));
}

int32_t BLFile::WriteWText(const char16_t* text) {
  if (text == nullptr) return 0;
  return Write(text, 2 * static_cast<int32_t>(BLWStrLen(text)));
}

int32_t BLFile::WriteWStringZ(const char16_t* text) {
  // Null is written as a lone terminator, two bytes, so that ReadWStringZ still finds a string in
  // this place.
  if (text == nullptr) text = u"";
  return Write(text, 2 * (static_cast<int32_t>(BLWStrLen(text)) + 1));
}

int32_t BLFile::WriteWString(const BLWString& text) { return WriteWStringZ(text.c_str()); }

namespace {

// The length, then the bytes of the text with its terminator; true when
// every byte was written.
bool WriteCounted(BLFile* file, int32_t length, const void* text, int32_t bytes) {
  // The length counts characters without the terminator, while bytes includes it. "abc" takes 4 +
  // 4 = 8 bytes as a BLString and 4 + 8 = 12 as a BLWString.
  uint8_t prefix[4];
  PutInt32(prefix, length);
  int32_t n = file->Write(prefix, 4);
  n += file->Write(text, bytes);
  return n == bytes + 4;
}

// The stored length, when the rest of the file can hold its characters.
bool ReadLength(BLFile* file, int32_t unit, int32_t& length) {
  uint8_t prefix[4];
  if (file->Read(prefix, 4) != 4) return false;
  // The top byte is shifted as unsigned, because a value of 128 or more would reach the sign bit
  // of an int.
  length = static_cast<int32_t>(prefix[0] | (prefix[1] << 8) | (prefix[2] << 16) | (static_cast<uint32_t>(prefix[3]) << 24));
  // Computed in 64 bits, so a huge stored length cannot overflow. Length 3 with unit 2 needs 8
  // bytes, terminator included. Checking against the rest of the file keeps a damaged length from
  // causing a huge reservation in the callers.
  const int64_t need = (static_cast<int64_t>(length) + 1) * unit;
  const int64_t rest = static_cast<int64_t>(file->GetSize()) - file->GetPosition();
  if (length < 0 || need > rest) {
    LogPrintf("?ReadString(\"%S\"): stored length %d does not fit the file", file->GetName().Text(), length);
    return false;
  }
  return true;
}

}  // namespace

bool WriteString(BLFile* file, const BLString& text) {
  if (file == nullptr) return false;
  const char* s = text.Text();
  const int32_t length = static_cast<int32_t>(std::strlen(s));
  return WriteCounted(file, length, s, length + 1);
}

bool WriteWString(BLFile* file, const BLWString& text) {
  if (file == nullptr) return false;
  const char16_t* s = text.Text();
  const int32_t length = static_cast<int32_t>(BLWStrLen(s));
  return WriteCounted(file, length, s, 2 * length + 2);
}

bool ReadString(BLFile* file, BLString& text) {
  if (file == nullptr) return false;
  int32_t length = 0;
  if (!ReadLength(file, 1, length)) return false;
  text.Reserve(length);
  char* buffer = text.GetBuffer();
  const int32_t got = file->Read(buffer, length + 1);
  // Ends the text whatever byte the file held there; after a short read the next line cuts it at
  // the characters that arrived. The result is true only if the stored terminator was read too.
  buffer[length] = 0;
  if (got < length) buffer[got > 0 ? got : 0] = 0;
  return got == length + 1;
}

bool ReadWString(BLFile* file, BLWString& text) {
  if (file == nullptr) return false;
  int32_t length = 0;
  if (!ReadLength(file, 2, length)) return false;
  text.Reserve(length);
  char16_t* buffer = text.GetBuffer();
  const int32_t got = file->Read(buffer, 2 * length + 2);
  buffer[length] = 0;
  // Halving drops an incomplete character: 5 of the 6 bytes of "abc" leave "ab".
  if (got < 2 * length) buffer[got > 0 ? got / 2 : 0] = 0;
  return got == 2 * length + 2;
}
