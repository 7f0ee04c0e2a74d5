#include "world/blockreader.h"

#include <cstdarg>
#include <cstdio>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "engine/math/visvector.h"

namespace {

void LogBlockError(const char* block, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  LogPrintf("?%s: %s", block, text);
}

}  // namespace

bool FileBlockReader::Raw(void* value, int32_t size, const char* field) {
  if (mFile != nullptr && mFile->Read(value, size) == size) return true;
  return Fail("cut off in %s", field);
}

bool FileBlockReader::Vector(VisVector_cl& v, const char* field) {
  float f[3];
  if (!Floats(f, 3, field)) return false;
  v.Set(f[0], f[1], f[2]);
  return true;
}

bool FileBlockReader::Narrow(BLString& text, const char* field) {
  if (ReadString(mFile, text)) return true;
  return Fail("cut off or damaged in %s", field);
}

bool FileBlockReader::Wide(BLWString& text, const char* field) {
  if (ReadWString(mFile, text)) return true;
  return Fail("cut off or damaged in %s", field);
}

int64_t FileBlockReader::BytesLeft() const {
  if (mFile == nullptr) return 0;
  return int64_t(mFile->GetSize()) - int64_t(mFile->GetPosition());
}

bool FileBlockReader::Count(int32_t& count, int32_t bound, int32_t entryBytes, const char* field) {
  if (!Int(count, field)) return false;
  const int64_t left = BytesLeft();
  if (count < 0 || count > bound || int64_t(count) * entryBytes > left)
    return Fail("%d %s (at most %d, %lld bytes left)", count, field, bound, static_cast<long long>(left));
  return true;
}

bool FileBlockReader::Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogBlockError(mBlock, format, args);
  va_end(args);
  return false;
}

void FileBlockWriter::Raw(const void* value, int32_t size) {
  if (!mOk) return;
  mOk = mFile != nullptr && mFile->Write(value, size) == size;
}

void FileBlockWriter::Vector(const VisVector_cl& v) {
  const float f[3] = {v.x, v.y, v.z};
  Floats(f, 3);
}

void FileBlockWriter::Narrow(const BLString& text) {
  if (mOk) mOk = WriteString(mFile, text);
}

void FileBlockWriter::Wide(const BLWString& text) {
  if (mOk) mOk = WriteWString(mFile, text);
}

bool ArchiveBlockReader::Int(int32_t& value, const char* field) {
  int v = 0;
  if (mArchive.Read(v) == 0) return Fail("cut off in %s", field);
  value = v;
  return true;
}

bool ArchiveBlockReader::UInt(uint32_t& value, const char* field) {
  unsigned int v = 0;
  if (mArchive.Read(v) == 0) return Fail("cut off in %s", field);
  value = v;
  return true;
}

bool ArchiveBlockReader::Float(float& value, const char* field) {
  float v = 0.0f;
  if (mArchive.Read(v) == 0) return Fail("cut off in %s", field);
  value = v;
  return true;
}

bool ArchiveBlockReader::Bool(bool& value, const char* field) {
  bool v = false;
  if (mArchive.Read(v) == 0) return Fail("cut off in %s", field);
  value = v;
  return true;
}

bool ArchiveBlockReader::Byte(uint8_t& value, const char* field) {
  unsigned char v = 0;
  if (mArchive.Read(v) == 0) return Fail("cut off in %s", field);
  value = v;
  return true;
}

bool ArchiveBlockReader::Vector(VisVector_cl& v, const char* field) {
  VisVector_cl read;
  if (mArchive.Read(read) == 0) return Fail("cut off in %s", field);
  v = read;
  return true;
}

bool ArchiveBlockReader::Narrow(BLString& text, const char* field) {
  text = "";
  const int before = mArchive.GetBytesLeft();
  // An empty text is its length 0 alone; a length the archive refused
  // leaves it damaged.
  if (mArchive.Read(text) != 0 || (before > mArchive.GetBytesLeft() && !mArchive.IsDamaged())) return true;
  return Fail("cut off in %s", field);
}

bool ArchiveBlockReader::Wide(BLWString& text, const char* field) {
  text = BLWString(u"");
  const int before = mArchive.GetBytesLeft();
  // An empty text is its length 0 alone; a length the archive refused
  // leaves it damaged.
  if (mArchive.Read(text) != 0 || (before > mArchive.GetBytesLeft() && !mArchive.IsDamaged())) return true;
  return Fail("cut off in %s", field);
}

bool ArchiveBlockReader::Count(uint32_t& count, uint32_t bound, int32_t entryBytes, const char* field) {
  if (!UInt(count, field)) return false;
  const int64_t left = mArchive.GetBytesLeft();
  if (count > bound || int64_t(count) * entryBytes > left)
    return Fail("%u %s (at most %u, %lld bytes left)", count, field, bound, static_cast<long long>(left));
  return true;
}

bool ArchiveBlockReader::Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogBlockError(mBlock, format, args);
  va_end(args);
  return false;
}
