/*
 * Reads and writes the single values of map files and archives, and turns a short or implausible
 * read into a logged line and a false result. The Fail of either reader logs through
 * LogBlockError, which also offers the text to LoadFailure. A LoadFailureWatch around a load
 * clears the stored texts and hooks the console's line callback; the texts outlive the watch, so
 * What can still be asked once it has ended. This state is shared by all watches, and nested ones
 * act as one.
 */
#include "world/blockreader.h"

#include <cstdarg>
#include <cstdio>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "engine/math/visvector.h"
#include "world/floortextureset.h"

namespace {

BLString gFirstLoadFailure;
BLString gLastErrorLine;
int gLoadWatches = 0;
Console* gWatchedConsole = nullptr;
Console::LineCallback gPreviousLineCallback = nullptr;

// Keeps the latest line that starts with '?', without that mark, and hands each line on to the
// callback it displaced, so that the earlier listener still gets its output.
void WatchErrorLine(const BLString& line) {
  if (line.Length() > 1 && line[0] == '?') gLastErrorLine = line.Mid(1, line.Length() - 1);
  if (gPreviousLineCallback != nullptr) gPreviousLineCallback(line);
}

void LogBlockError(const char* block, const char* format, va_list args) {
  char text[512];
  // A text longer than the buffer is cut to 511 characters and still ends in a null.
  std::vsnprintf(text, sizeof text, format, args);
  LogPrintf("?%s: %s", block, text);
  LoadFailure::Note(BLString::Printf("%s (%s)", text, block).Text());
}

}  // namespace

void LoadFailure::Note(const char* text) {
  // Only the first text is kept, so the more general failures that callers report afterwards
  // cannot hide the cause.
  if (gFirstLoadFailure.IsEmpty() && text != nullptr) gFirstLoadFailure = text;
}

BLString LoadFailure::What() {
  if (!gFirstLoadFailure.IsEmpty()) return gFirstLoadFailure;
  if (!gLastErrorLine.IsEmpty()) return gLastErrorLine;
  return BLString("a block could not be read");
}

LoadFailureWatch::LoadFailureWatch() {
  // Only the outermost watch clears and hooks. If a nested one did so too, it would save
  // WatchErrorLine as the previous callback, and that function would then call itself without end.
  if (gLoadWatches++ > 0) return;
  gFirstLoadFailure = "";
  gLastErrorLine = "";
  gWatchedConsole = Console::GetCurrent();
  gPreviousLineCallback = gWatchedConsole->GetLineCallback();
  gWatchedConsole->SetLineCallback(WatchErrorLine);
}

LoadFailureWatch::~LoadFailureWatch() {
  if (--gLoadWatches > 0) return;
  // The old callback goes back only while this hook is still in place on the same console; a
  // callback that someone else set meanwhile stays.
  if (gWatchedConsole == Console::GetCurrent() && gWatchedConsole->GetLineCallback() == WatchErrorLine)
    gWatchedConsole->SetLineCallback(gPreviousLineCallback);
  gWatchedConsole = nullptr;
  gPreviousLineCallback = nullptr;
}

BLString DescribeLoadFile(const BLWString& name) {
  BLString text = BLString::Printf("\"%S\"", name.Text());
  BLFileSystem* files = BLFileSystem::GetExisting();
  BLFSDevice* device = nullptr;
  BLWString path;
  if (files == nullptr || !files->Resolve(name, device, path) || device == nullptr) return text + " (no such device)";
  text += BLString::Printf(" (device \"%S\"", device->GetName().Text());
  const BLWString real = RealFilePath(name);
  if (real.Length() > 0 && real != name) text += BLString::Printf(", file %S", real.Text());
  return text + ")";
}

bool FileBlockReader::Raw(void* value, int32_t size, const char* field) {
  if (mFile != nullptr && mFile->Read(value, size) == size) return true;
  return Fail("cut off in %s", field);
}

bool FileBlockReader::Vector(VisVector_cl& v, const char* field) {
  // The floats go through a local array, so v keeps its value when the read fails.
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
  // The product is formed in 64 bits: 1,000,000,000 entries of 20 bytes would overflow 32 bits and
  // could then pass as a small size.
  if (count < 0 || count > bound || int64_t(count) * entryBytes > left)
    return Fail("%d %s (at most %d, %lld bytes left)", count, field, bound, static_cast<long long>(left));
  return true;
}

bool FileBlockReader::Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogBlockError(mBlock.Text(), format, args);
  va_end(args);
  return false;
}

void FileBlockWriter::Raw(const void* value, int32_t size) {
  // After the first failure nothing more is written, so a caller can write a whole record and ask
  // Ok once at the end.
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

bool ArchiveBlockReader::Int(int32_t& value, const char* field) { return Scalar<int>(value, field); }
bool ArchiveBlockReader::UInt(uint32_t& value, const char* field) { return Scalar<unsigned int>(value, field); }
bool ArchiveBlockReader::Float(float& value, const char* field) { return Scalar<float>(value, field); }
bool ArchiveBlockReader::Bool(bool& value, const char* field) { return Scalar<bool>(value, field); }
bool ArchiveBlockReader::Byte(uint8_t& value, const char* field) { return Scalar<unsigned char>(value, field); }
bool ArchiveBlockReader::Vector(VisVector_cl& v, const char* field) { return Scalar<VisVector_cl>(v, field); }

// A text reads as empty only when its stored length was 0: a length beyond
// the file or the archive's maximum damages the archive, and the read fails.
bool ArchiveBlockReader::Narrow(BLString& text, const char* field) {
  text = "";
  const int before = mArchive.GetBytesLeft();
  if (!mArchive.IsDamaged() && mArchive.Read(text) != 0) return true;
  // A result of 0 can also mean an empty text. The stored length has then been consumed, so fewer
  // bytes are left than before; if nothing was consumed, the stream had ended and the read fails.
  if (!mArchive.IsDamaged() && before > mArchive.GetBytesLeft()) return true;
  return Fail("cut off or damaged in %s", field);
}

bool ArchiveBlockReader::Wide(BLWString& text, const char* field) {
  text = BLWString(u"");
  const int before = mArchive.GetBytesLeft();
  if (!mArchive.IsDamaged() && mArchive.Read(text) != 0) return true;
  if (!mArchive.IsDamaged() && before > mArchive.GetBytesLeft()) return true;
  return Fail("cut off or damaged in %s", field);
}

bool ArchiveBlockReader::Count(uint32_t& count, uint32_t bound, int32_t entryBytes, const char* field) {
  if (!UInt(count, field)) return false;
  const int64_t left = mArchive.GetBytesLeft();
  // The count is unsigned, so a stored -1 arrives as 4294967295 and is caught by the bound.
  if (count > bound || int64_t(count) * entryBytes > left)
    return Fail("%u %s (at most %u, %lld bytes left)", count, field, bound, static_cast<long long>(left));
  return true;
}

bool ArchiveBlockReader::Fail(const char* format, ...) {
  // This also covers values that were read whole but refused, such as a count that is too large:
  // what follows them could not be read in step.
  mArchive.MarkDamaged();
  va_list args;
  va_start(args, format);
  LogBlockError(mBlock.Text(), format, args);
  va_end(args);
  return false;
}
