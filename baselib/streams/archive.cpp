/*
 * Moves typed values to and from a file as little-endian bytes. Write overloads encode into a
 * small buffer and pass it through WriteValue to WriteRaw, which gathers bytes until Flush; reads
 * go through ReadValue or ReadCount to ReadExact, which tells a cut value from the plain end of
 * the file. OpenFile resets the state that reading and writing share, so a successful OpenRead or
 * OpenWrite has to come before any value. The composite values at the end are built from the plain
 * overloads and so follow the same byte order, tag and failure rules.
 */
#include "baselib/streams/archive.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <new>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blformat.h"
#include "baselib/core/colour.h"
#include "baselib/console/console.h"
#include "baselib/core/randomgenerator.h"
#include "baselib/strings/textutil.h"
#include "engine/math/vismatrix4x4.h"

namespace {

// Shared by all archives. Both pointers are null until SetParticleStateFunctions is called, so the
// particle overloads test them before each call.
ParticleStateFunctions gParticleState = {nullptr, nullptr};

// Shifts instead of a memory copy keep the file layout independent of the host's byte order:
// 0x1234 is stored as 34 12.
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutFloat(uint8_t* p, float f) {
  // The bit pattern is copied, not converted, so every float value survives: 1.0f is 0x3F800000
  // and is stored as 00 00 80 3F.
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutU32(p, bits);
}

uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t GetU32(const uint8_t* p) {
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

float GetFloat(const uint8_t* p) {
  const uint32_t bits = GetU32(p);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Each component lies outside the range of a short, so no position decoded from three shorts can
// equal it.
const VisVector_cl kInvalidPosition(-65500.0f, 65500.0f, -65500.0f);

// Truncated toward zero and kept inside -32767..32767: -32768 marks the
// invalid position.
short CompactComponent(float c) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it. The
  // range tests guard the cast in the same way: -12.9 gives -12, 40000 gives 32767.
  if (!(c == c)) return 0;  // NaN
  if (c >= 32767.0f) return 32767;
  if (c <= -32767.0f) return -32767;
  return static_cast<short>(c);
}

}  // namespace

Archive::Archive() = default;

Archive::~Archive() {
  // Closing also flushes, so values still gathered in the write buffer reach the file when an
  // archive is simply destroyed.
  CloseFile();
  delete[] mScratch;
}

void Archive::SetParticleStateFunctions(const ParticleStateFunctions& functions) { gParticleState = functions; }

// The scratch buffer is made on first use and then kept until the destructor, so archives without
// particle effects never pay for it.
bool Archive::AllocateScratch() {
  if (mScratch == nullptr) mScratch = new (std::nothrow) uint8_t[kScratchSize];
  return mScratch != nullptr;
}

void Archive::ReportDamage(const char* format, ...) {
  // Set before the early return: later damage must stop the reads even when its log line is
  // suppressed.
  mDamaged = true;
  if (mDamageReported) return;
  mDamageReported = true;
  char text[512];
  va_list args;
  va_start(args, format);
  BLVFormat(text, sizeof text, format, args);
  va_end(args);
  LogPrintf("?Archive \"%S\": %s", mName.Text(), text);
}

// Leaves both damage flags alone, so each refusal is logged and later reads go on. The caller has
// to skip the refused bytes itself.
void Archive::ReportRefused(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  BLVFormat(text, sizeof text, format, args);
  va_end(args);
  LogPrintf("?Archive \"%S\": %s", mName.Text(), text);
}

// ---------------------------------------------------------------- the file

void Archive::CloseFile() {
  if (mFile == nullptr) return;
  // Must come before the buffer is freed and the file closed, as the gathered bytes exist nowhere
  // else.
  Flush();
  delete[] mWriteBuffer;
  mWriteBuffer = nullptr;
  mBuffered = 0;
  BLFileSystem::Close(mFile);
}

int Archive::Remaining() {
  if (mFile == nullptr) return 0;
  const int left = mFile->GetSize() - mFile->GetPosition();
  // A position past the end counts as nothing left, so callers can compare against the result
  // without meeting a negative number.
  return left > 0 ? left : 0;
}

void Archive::Flush() {
  if (mFile == nullptr || mBuffered == 0) return;
  const int count = mBuffered;
  // Emptied before the write, so bytes that fail to go out are not sent a second time by the next
  // Flush or CloseFile.
  mBuffered = 0;
  if (mFile->Write(mWriteBuffer, count) != count) WriteFailed();
}

void Archive::WriteFailed() {
  // The file keeps its error flag, so the device does not put it in place of
  // the old one.
  mFile->SetError(true);
  // The flag is shared with ReportDamage: one log line per opened archive, while the file's error
  // flag is set on every failure.
  if (mDamageReported) return;
  mDamageReported = true;
  LogPrintf("?Archive \"%S\": could not write to the file", mName.c_str());
}

int Archive::WriteRaw(const void* bytes, int count) {
  if (mFile == nullptr || count <= 0) return 0;
  // Without a buffer, as when OpenWrite could not allocate one, each value goes straight to the
  // file.
  if (mWriteBuffer == nullptr) {
    const int written = mFile->Write(bytes, count);
    if (written != count) WriteFailed();
    return written;
  }
  // Small values are gathered; a large block goes out at once.
  if (mBuffered + count > kWriteBufferSize) Flush();
  // What was gathered earlier has been flushed by now, so the direct write keeps the order. With
  // 65000 bytes gathered, a value of 1000 bytes causes a flush and is then gathered; a block of
  // 70000 causes a flush and goes out directly.
  if (count >= kWriteBufferSize) {
    const int written = mFile->Write(bytes, count);
    if (written != count) WriteFailed();
    return written;
  }
  std::memcpy(mWriteBuffer + mBuffered, bytes, count);
  mBuffered += count;
  // Gathered bytes count as written. If they fail later in Flush, that shows in the file's error
  // flag and the log, not in this return value.
  return count;
}

bool Archive::ReadExact(void* bytes, int count, const char* what) {
  if (mFile == nullptr || mDamaged) return false;
  const int left = Remaining();
  // Running out exactly between two values is a normal end, so the archive is not marked damaged.
  // With 3 bytes left and 4 wanted, the value is cut and the archive is damaged.
  if (left == 0) return false;  // the end of the file: no value follows
  if (left < count) {
    ReportDamage("%s cut off by the end of the file", what);
    return false;
  }
  if (mFile->Read(bytes, count) != count) {
    ReportDamage("%s could not be read", what);
    return false;
  }
  return true;
}

bool Archive::ReadValue(void* bytes, int count, const char* what) {
  if (mFile == nullptr) return false;
  if (mTagged) {
    uint8_t tag[4];
    if (!ReadExact(tag, 4, what)) return false;
    // ReadExact would take the end of the file here for a normal one, but a tag without its value
    // is damage.
    if (Remaining() == 0) {
      ReportDamage("%s missing after its type tag", what);
      return false;
    }
  }
  return ReadExact(bytes, count, what);
}

void Archive::Skip(int count) {
  // A count beyond the rest of the file is ignored, not shortened; callers check or clamp it
  // first.
  if (mFile != nullptr && count > 0 && count <= Remaining()) mFile->Seek(count, 2);
}

bool Archive::OpenFile(const char16_t* name, int mode) {
  // Runs before the name and flags change, so a failure while flushing the previous file is logged
  // under that file's name.
  CloseFile();
  mName = name;
  mWriting = false;
  mTagged = false;
  mDamageReported = false;
  mDamaged = false;
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr || name == nullptr) return false;
  mFile = fs->Open(mName, mode, true, 0);
  return mFile != nullptr;
}

bool Archive::OpenRead(const char16_t* name, uint8_t** header, int* headerSize, int mode, bool readAhead) {
  if (header != nullptr) *header = nullptr;
  if (headerSize != nullptr) *headerSize = 0;
  if (!OpenFile(name, mode)) return false;
  if (readAhead) mFile->ReadAll();

  uint8_t tagged;
  if (!ReadExact(&tagged, 1, "tagged byte")) {
    // An empty file makes ReadExact fail without a report, so it is reported here. If ReadExact
    // has already logged, this adds no second line.
    ReportDamage("no archive header");
    CloseFile();
    return false;
  }
  // Has to be set before ReadCount, because the header's length already carries a tag in a tagged
  // file.
  mTagged = tagged != 0;
  const int n = ReadCount(1, kMaxDataBytes, "header");
  uint8_t* bytes = n > 0 ? new (std::nothrow) uint8_t[n] : nullptr;
  if (n < 0 || (n > 0 && (bytes == nullptr || !ReadExact(bytes, n, "header")))) {
    // Covers a file that ends right after the tagged byte, which the lower reads treat as a plain
    // end.
    if (n == -1 && Remaining() == 0) ReportDamage("no archive header");
    delete[] bytes;
    CloseFile();
    return false;
  }
  if (header != nullptr) {
    *header = bytes;
    if (headerSize != nullptr) *headerSize = n;
  } else {
    // A caller that passes no header pointer still gets the archive placed at the first value; the
    // bytes were read only to move past them.
    delete[] bytes;
  }
  return true;
}

bool Archive::OpenWrite(const char16_t* name, const uint8_t* header, int headerSize, int mode) {
  if (!OpenFile(name, mode)) return false;
  mWriting = true;
  // A failed allocation is tolerated, since WriteRaw then writes unbuffered.
  mWriteBuffer = new (std::nothrow) uint8_t[kWriteBufferSize];
  const uint8_t untagged = 0;
  // A missing header is still written as a length of 0, which returns 4. A result of 0 from Write
  // therefore means failure, not an empty header.
  if (WriteRaw(&untagged, 1) != 1 ||
      Write(static_cast<const void*>(header), header != nullptr && headerSize > 0 ? headerSize : 0) == 0) {
    CloseFile();
    mWriting = false;
    return false;
  }
  return true;
}

bool Archive::Pack() {
  if (!mWriting) return false;
  // The written file is closed first, so that everything written is in it
  // and nothing is written through the old handle afterwards.
  CloseFile();
  mWriting = false;
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file = fs != nullptr ? fs->Open(mName, BLFM_READ, true, 0) : nullptr;
  if (file == nullptr) {
    LogPrintf("Could not open File");
    // From here on the result is true whatever happens; failures to reopen, read or store the file
    // show only in the log.
    return true;
  }
  if (file->IsPacked()) {
    LogPrintf("The File is already packed");
    fs->Close(file);
    return true;
  }
  const int size = file->GetSize();
  // At least one byte is requested, so that null means a failed allocation even for an empty file.
  uint8_t* buffer = new (std::nothrow) uint8_t[size > 0 ? size : 1];
  const int got = buffer != nullptr && size > 0 ? file->Read(buffer, size) : 0;
  // The whole content is in memory and the read handle closed before the same name is opened for
  // writing.
  fs->Close(file);
  if (buffer == nullptr || got < size) {
    LogPrintf("Could not read File");
    delete[] buffer;
    return true;
  }
  BLFile* packed = fs->Open(mName, BLFM_WRITE, false, BLFF_PACKED);
  if (packed == nullptr) {
    LogPrintf("Could not write File");
  } else {
    if (size > 0 && packed->Write(buffer, size) != size) LogPrintf("Could not write File");
    fs->Close(packed);
  }
  delete[] buffer;
  return true;
}

const uint8_t* Archive::GetBytesAhead(int& count) {
  count = 0;
  // Tagged files are excluded because their type tags lie between the values, and a reader of raw
  // bytes would take them for data.
  if (mFile == nullptr || mWriting || mTagged || mDamaged || mFile->GetMemory() == nullptr) return nullptr;
  // At the end of the file the count is 0 but the pointer is not null, so callers have to test the
  // count as well.
  count = Remaining();
  return mFile->GetMemory() + mFile->GetPosition();
}

// Clamped because Skip ignores a count that is too large: with 10 bytes left, 12 moves the
// position by 10. A negative count moves nothing.
void Archive::Advance(int count) { Skip(std::min(count, Remaining())); }

int Archive::GetFileSize() {
  if (mFile == nullptr) return 0;
  // Gathered bytes are not yet part of the file's size.
  Flush();
  return mFile->GetSize();
}

// ------------------------------------------------------------ the encoding

bool Archive::OpenRead(const char* name, uint8_t** header, int* headerSize, int mode, bool readAhead) {
  const BLWString wide(name);
  return OpenRead(wide.c_str(), header, headerSize, mode, readAhead);
}

bool Archive::OpenWrite(const char* name, const uint8_t* header, int headerSize, int mode) {
  const BLWString wide(name);
  return OpenWrite(wide.c_str(), header, headerSize, mode);
}

int Archive::WriteValue(int32_t tag, const void* bytes, int count) {
  if (mFile == nullptr) return 0;
  // OpenFile clears mTagged, so files started by OpenWrite get no tags here.
  if (mTagged) {
    uint8_t t[4];
    PutU32(t, static_cast<uint32_t>(tag));
    if (WriteRaw(t, 4) != 4) return 0;
  }
  return WriteRaw(bytes, count) == count ? count : 0;
}

int Archive::ReadCount(int unitBytes, int maxCount, const char* what) {
  uint8_t b[4];
  if (!ReadValue(b, 4, what)) return -1;
  const int32_t n = static_cast<int32_t>(GetU32(b));
  // The length is checked before anyone allocates or reads by it. A negative one is refused too,
  // so -1 stays free to mean failure.
  if (n < 0 || n > maxCount) {
    ReportDamage("%s length %d out of range", what, n);
    return -1;
  }
  // Multiplied in 64 bits, so the product cannot overflow. A wide string of 100 characters needs
  // 200 bytes; with 150 left it is refused as damage.
  if (static_cast<int64_t>(n) * unitBytes > Remaining()) {
    ReportDamage("%s length %d beyond the end of the file", what, n);
    return -1;
  }
  return n;
}

int Archive::WriteFloats(int32_t tag, const float* values, int count) {
  // Room for 16 floats, the 4x4 matrix being the largest caller; a higher count would overrun the
  // buffer.
  uint8_t b[64];
  for (int i = 0; i < count; ++i) PutFloat(b + 4 * i, values[i]);
  return WriteValue(tag, b, 4 * count);
}

bool Archive::ReadFloats(float* values, int count, const char* what) {
  uint8_t b[64];
  // The bytes land in the local buffer first, so the caller's floats change only once all of them
  // have been read.
  if (!ReadValue(b, 4 * count, what)) return false;
  for (int i = 0; i < count; ++i) values[i] = GetFloat(b + 4 * i);
  return true;
}

// The stream operations do nothing in this class and return 0.
int Archive::WriteStream(MemoryArchive*) { return 0; }
int Archive::ReadStream(MemoryArchive*) { return 0; }
int Archive::AppendStream(MemoryArchive*) { return 0; }

int Archive::Write(const float* four) { return four != nullptr ? WriteFloats(kTagFloat4, four, 4) : 0; }

int Archive::Write(ParticleEffect* effect) {
  if (effect == nullptr || mFile == nullptr) return 0;
  if (!AllocateScratch()) return 0;
  int n = 0;
  if (gParticleState.write != nullptr) {
    n = gParticleState.write(effect, mScratch, kScratchSize);
    if (n < 0 || n > kScratchSize) {
      LogPrintf("?Archive \"%S\": particle effect state of %d bytes not stored", mName.c_str(), n);
      // An empty block is still written below, so the reader finds a length in this place and the
      // values after it stay aligned. The same happens when no write function is installed.
      n = 0;
    }
  } else {
    LogPrintf("?Archive \"%S\": particle effects cannot be stored without the particle system", mName.c_str());
  }
  return Write(static_cast<const void*>(mScratch), n);
}

int Archive::Write(const VisMatrix4x4_cl& m) { return WriteFloats(kTagMatrix4, m.m, 16); }

int Archive::Write(const VisMatrix3x3_cl& m) { return WriteFloats(kTagMatrix3, m.m, 9); }

int Archive::Write(bool value) {
  // Stored as exactly one byte of 0 or 1, whatever size the compiler gives bool; the read takes
  // any nonzero byte as true.
  const uint8_t b = value ? 1 : 0;
  return WriteValue(kTagBool, &b, 1);
}

int Archive::Write(const Colour& colour) {
  const uint8_t b[4] = {colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha()};
  return WriteValue(kTagColour, b, 4);
}

int Archive::Write(const VisVector_cl& v) {
  const float xyz[3] = {v.x, v.y, v.z};
  return WriteFloats(kTagVector, xyz, 3);
}

int Archive::Write(short value) {
  uint8_t b[2];
  PutU16(b, static_cast<uint16_t>(value));
  return WriteValue(kTagShort, b, 2);
}

int Archive::Write(unsigned short value) {
  uint8_t b[2];
  PutU16(b, value);
  return WriteValue(kTagUShort, b, 2);
}

int Archive::Write(unsigned char value) { return WriteValue(kTagUChar, &value, 1); }

int Archive::Write(char value) {
  const uint8_t b = static_cast<uint8_t>(value);
  return WriteValue(kTagChar, &b, 1);
}

int Archive::Write(float value) {
  uint8_t b[4];
  PutFloat(b, value);
  return WriteValue(kTagFloat, b, 4);
}

int Archive::Write(long value) {
  uint8_t b[4];
  // Where long has 64 bits, the upper half is dropped.
  PutU32(b, static_cast<uint32_t>(value));
  return WriteValue(kTagLong, b, 4);
}

int Archive::Write(unsigned int value) {
  uint8_t b[4];
  PutU32(b, value);
  return WriteValue(kTagUInt, b, 4);
}

int Archive::Write(int value) {
  uint8_t b[4];
  PutU32(b, static_cast<uint32_t>(value));
  return WriteValue(kTagInt, b, 4);
}

int Archive::Write(const BLWString& text) { return Write(text.c_str()); }

int Archive::Write(const BLString& text) { return Write(text.c_str()); }

int Archive::Write(const char16_t* text) {
  if (mFile == nullptr) return 0;
  const int n = text != nullptr ? static_cast<int>(BLWStrLen(text)) : 0;
  uint8_t b[4];
  // The length counts characters, not bytes: "ab" is stored as 02 00 00 00 61 00 62 00, and the
  // result is 8.
  PutU32(b, static_cast<uint32_t>(n));
  if (WriteValue(kTagWString, b, 4) != 4) return 0;
  uint8_t chunk[512];
  for (int done = 0; done < n;) {
    // The text is converted in pieces of at most 256 characters, to fit the chunk of 512 bytes;
    // 600 characters go out as 256, 256 and 88. Only the length carries a tag, so the pieces use
    // WriteRaw.
    int k = n - done < 256 ? n - done : 256;
    for (int i = 0; i < k; ++i) PutU16(chunk + 2 * i, static_cast<uint16_t>(text[done + i]));
    if (WriteRaw(chunk, 2 * k) != 2 * k) return 0;
    done += k;
  }
  return 4 + 2 * n;
}

int Archive::Write(const char* text) {
  if (mFile == nullptr) return 0;
  const int n = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
  uint8_t b[4];
  PutU32(b, static_cast<uint32_t>(n));
  if (WriteValue(kTagString, b, 4) != 4) return 0;
  if (n > 0 && WriteRaw(text, n) != n) return 0;
  // Includes the 4 bytes of the length, whereas the matching read returns only the n bytes of
  // text. The two results cannot be compared directly; wide strings and data blocks behave the
  // same way.
  return 4 + n;
}

int Archive::Write(const void* data, int length) {
  if (mFile == nullptr) return 0;
  if (data == nullptr || length < 0) length = 0;
  uint8_t b[4];
  PutU32(b, static_cast<uint32_t>(length));
  if (WriteValue(kTagData, b, 4) != 4) return 0;
  if (length > 0 && WriteRaw(data, length) != length) return 0;
  return 4 + length;
}

int Archive::Read(float* four) { return four != nullptr && ReadFloats(four, 4, "four floats") ? 16 : 0; }

int Archive::Read(ParticleEffect* effect) {
  if (effect == nullptr || mFile == nullptr) return 0;
  if (!AllocateScratch()) return 0;
  const int n = ReadCount(1, kMaxDataBytes, "particle effect");
  if (n <= 0) return 0;
  if (n > kScratchSize) {
    // Skipped, so that the values after it stay readable.
    ReportRefused("particle effect state of %d bytes is too large", n);
    Skip(n);
    return 0;
  }
  // Read before the installed function is tested, so the position is past the block even when the
  // state cannot be restored.
  if (!ReadExact(mScratch, n, "particle effect")) return 0;
  if (gParticleState.read == nullptr) {
    LogPrintf("?Archive \"%S\": particle effects cannot be restored without the particle system", mName.c_str());
    return 0;
  }
  gParticleState.read(effect, mScratch, n);
  return n;
}

int Archive::Read(VisMatrix4x4_cl& m) { return ReadFloats(m.m, 16, "4x4 matrix") ? 64 : 0; }

int Archive::Read(VisMatrix3x3_cl& m) { return ReadFloats(m.m, 9, "3x3 matrix") ? 36 : 0; }

int Archive::Read(bool& value) {
  uint8_t b;
  if (!ReadValue(&b, 1, "bool")) return 0;
  value = b != 0;
  return 1;
}

int Archive::Read(Colour& colour) {
  uint8_t b[4];
  if (!ReadValue(b, 4, "colour")) return 0;
  colour.SetRed(b[0]);
  colour.SetGreen(b[1]);
  colour.SetBlue(b[2]);
  colour.SetAlpha(b[3]);
  return 4;
}

int Archive::Read(VisVector_cl& v) {
  float xyz[3];
  if (!ReadFloats(xyz, 3, "vector")) return 0;
  v.x = xyz[0];
  v.y = xyz[1];
  v.z = xyz[2];
  return 12;
}

int Archive::Read(BLWString& text) {
  // Counted in units of 2 bytes, so the check against the rest of the file covers the whole text
  // before memory is allocated for it.
  const int n = ReadCount(2, kMaxStringChars, "wide string");
  if (n <= 0) return 0;
  uint8_t* bytes = new (std::nothrow) uint8_t[2 * static_cast<size_t>(n)];
  if (bytes == nullptr) return 0;
  if (!ReadExact(bytes, 2 * n, "wide string")) {
    delete[] bytes;
    return 0;
  }
  // Filled apart and moved into the caller's string at the end, so a failure on the way leaves
  // that string as it was.
  BLWString result(n);
  char16_t* out = result.GetBuffer();
  if (out == nullptr) {
    delete[] bytes;
    return 0;
  }
  for (int i = 0; i < n; ++i) out[i] = static_cast<char16_t>(GetU16(bytes + 2 * i));
  out[n] = 0;
  delete[] bytes;
  text = static_cast<BLWString&&>(result);
  return 2 * n;
}

int Archive::Read(BLString& text) {
  const int n = ReadCount(1, kMaxStringChars, "string");
  if (n <= 0) return 0;
  BLString result(n);
  char* out = result.GetBuffer();
  if (out == nullptr || !ReadExact(out, n, "string")) return 0;
  out[n] = 0;
  text = static_cast<BLString&&>(result);
  return n;
}

int Archive::Read(short& value) {
  uint8_t b[2];
  if (!ReadValue(b, 2, "short")) return 0;
  value = static_cast<short>(GetU16(b));
  return 2;
}

int Archive::Read(unsigned short& value) {
  uint8_t b[2];
  if (!ReadValue(b, 2, "unsigned short")) return 0;
  value = GetU16(b);
  return 2;
}

int Archive::Read(unsigned char& value) {
  uint8_t b;
  if (!ReadValue(&b, 1, "unsigned char")) return 0;
  value = b;
  return 1;
}

int Archive::Read(char& value) {
  uint8_t b;
  if (!ReadValue(&b, 1, "char")) return 0;
  value = static_cast<char>(b);
  return 1;
}

int Archive::Read(float& value) {
  uint8_t b[4];
  if (!ReadValue(b, 4, "float")) return 0;
  value = GetFloat(b);
  return 4;
}

int Archive::Read(long& value) {
  uint8_t b[4];
  if (!ReadValue(b, 4, "long")) return 0;
  // Goes through a signed 32-bit value so that the sign is kept where long is wider: FF FF FF FF
  // reads as -1, not 4294967295.
  value = static_cast<int32_t>(GetU32(b));
  return 4;
}

int Archive::Read(unsigned int& value) {
  uint8_t b[4];
  if (!ReadValue(b, 4, "unsigned int")) return 0;
  value = GetU32(b);
  return 4;
}

int Archive::Read(int& value) {
  uint8_t b[4];
  if (!ReadValue(b, 4, "int")) return 0;
  value = static_cast<int32_t>(GetU32(b));
  return 4;
}

int Archive::ReadAlloc(char** text) {
  if (text == nullptr) return 0;
  const int n = ReadCount(1, kMaxStringChars, "string");
  if (n <= 0) return 0;
  // One byte more than the stored length, for the terminator, which is neither in the file nor
  // counted in the result.
  char* buffer = new (std::nothrow) char[static_cast<size_t>(n) + 1];
  if (buffer == nullptr) return 0;
  if (!ReadExact(buffer, n, "string")) {
    delete[] buffer;
    return 0;
  }
  buffer[n] = 0;
  *text = buffer;
  return n;
}

int Archive::Read(void* buffer, int capacity) {
  const int n = ReadCount(1, kMaxDataBytes, "data block");
  if (n <= 0) return 0;
  // Tested before any byte is copied, so a refused block leaves the buffer untouched. Skipping it
  // keeps the next value readable.
  if (buffer == nullptr || n > capacity) {
    ReportRefused("data block of %d bytes does not fit the buffer of %d bytes", n, capacity);
    Skip(n);
    return 0;
  }
  return ReadExact(buffer, n, "data block") ? n : 0;
}

int Archive::ReadAlloc(uint8_t** data) {
  if (data == nullptr) return 0;
  const int n = ReadCount(1, kMaxDataBytes, "data block");
  if (n <= 0) return 0;
  uint8_t* buffer = new (std::nothrow) uint8_t[n];
  if (buffer == nullptr) return 0;
  // The caller's pointer is set only after a complete read; on failure the new buffer is freed
  // here and nothing is handed over.
  if (!ReadExact(buffer, n, "data block")) {
    delete[] buffer;
    return 0;
  }
  *data = buffer;
  return n;
}

int Archive::GetSize() { return GetFileSize(); }

int Archive::GetBytesLeft() { return Remaining(); }

// ------------------------------------------------------- composite values

int Archive::WriteCompactPosition(const VisVector_cl& v) {
  // One component within 0.1 of its invalid value is enough to store the marker. Such coordinates
  // are outside what the compact form can hold anyway.
  if (std::fabs(v.x - kInvalidPosition.x) < 0.1f || std::fabs(v.y - kInvalidPosition.y) < 0.1f ||
      std::fabs(v.z - kInvalidPosition.z) < 0.1f)
    return Write(static_cast<short>(-32768));
  // z goes first, and the reader decides by this first short. CompactComponent never returns
  // -32768, so a real z cannot be mistaken for the marker. The position (10.7, -3.2, 40000) is
  // stored as 32767, -3, 10 in 6 bytes.
  int n = Write(CompactComponent(v.z));
  n += Write(CompactComponent(v.y));
  n += Write(CompactComponent(v.x));
  return n;
}

int Archive::ReadCompactPosition(VisVector_cl& v) {
  short first;
  int n = Read(first);
  if (n == 0) return 0;
  // The marker stands alone; reading y and x after it would consume the next value.
  if (first == -32768) {
    v = kInvalidPosition;
    return n;
  }
  short y, x;
  const int ny = Read(y);
  const int nx = ny != 0 ? Read(x) : 0;
  // v is assigned only after all three shorts are in, so a cut position leaves it unchanged.
  if (nx == 0) return 0;
  v.z = static_cast<float>(first);
  v.y = static_cast<float>(y);
  v.x = static_cast<float>(x);
  return n + ny + nx;
}

int Archive::WriteRandomState(const RandomGenerator& generator) {
  int n = 0;
  // The cast picks the 32-bit overload, giving four values and 16 bytes, tags not counted.
  for (int i = 0; i < 4; ++i) n += Write(static_cast<unsigned int>(generator.GetState(i)));
  return n;
}

int Archive::ReadRandomState(RandomGenerator& generator) {
  unsigned int state[4];
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const int k = Read(state[i]);
    if (k == 0) return 0;
    n += k;
  }
  // Applied only after all four words were read, so the generator never runs on a mixture of old
  // and restored state.
  for (int i = 0; i < 4; ++i) generator.SetState(i, state[i]);
  return n;
}

int Archive::WritePair(uint64_t value) {
  // The cast keeps the low half: 0x1122334455667788 is stored as 0x55667788, then 0x11223344.
  int n = Write(static_cast<unsigned int>(value));
  n += Write(static_cast<unsigned int>(value >> 32));
  return n;
}

int Archive::ReadPair(uint64_t& value) {
  unsigned int low, high;
  const int a = Read(low);
  const int b = a != 0 ? Read(high) : 0;
  if (b == 0) return 0;
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
  value = static_cast<uint64_t>(low) | (static_cast<uint64_t>(high) << 32);
  return a + b;
}

int Archive::ReadInto(uint32_t* field) {
  unsigned int value;
  // Returns before reading, so a null field leaves the value in the stream and the next read will
  // get it.
  if (field == nullptr) return 0;
  const int n = Read(value);
  if (n != 0) *field = value;
  return n;
}
