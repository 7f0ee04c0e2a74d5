#pragma once
// Checked reads of the map and save-stream blocks of the scene, its tables
// and the conditions: each read names the block and the field it reads for,
// so that a short read, a count beyond the bytes left or beyond its named
// bound is logged ("?<block>: ...") and fails the block before anything is
// allocated. Writes on a map file collect their failure in one flag.
#include <cstdint>

#include "baselib/streams/archive.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class BLFile;
class VisVector_cl;

// What made a load fail, so that the line that refuses it can say so: the
// first failure a reader noted while the watch was on, else the last error
// line ("?...") printed meanwhile.
class LoadFailure {
 public:
  // Kept when it is the first since the watch began.
  static void Note(const char* text);
  // The failure, or a general text when nothing said what it was.
  static BLString What();
};

// Watches one load (a scope): clears what an earlier load left and listens
// to the console's error lines until it ends.
class LoadFailureWatch {
 public:
  LoadFailureWatch();
  ~LoadFailureWatch();
  LoadFailureWatch(const LoadFailureWatch&) = delete;
  LoadFailureWatch& operator=(const LoadFailureWatch&) = delete;
};

// A file as a refusal line names it: its name, the device that holds it and
// the file's own path: "mod:/maps/x.z4m" (device "mod", file /game/base/maps/x.z4m).
BLString DescribeLoadFile(const BLWString& name);

// Raw little-endian values of a map file.
class FileBlockReader {
 public:
  FileBlockReader(BLFile* file, const BLString& block) : mFile(file), mBlock(block) {}

  bool Raw(void* value, int32_t size, const char* field);
  bool Int(int32_t& value, const char* field) { return Raw(&value, 4, field); }
  bool UInt(uint32_t& value, const char* field) { return Raw(&value, 4, field); }
  bool Float(float& value, const char* field) { return Raw(&value, 4, field); }
  bool Byte(uint8_t& value, const char* field) { return Raw(&value, 1, field); }
  bool Floats(float* values, int count, const char* field) { return Raw(values, 4 * count, field); }
  bool Vector(VisVector_cl& v, const char* field);
  bool Narrow(BLString& text, const char* field);
  bool Wide(BLWString& text, const char* field);
  // A count of entries of at least entryBytes each that must fit the bytes
  // left and the bound.
  bool Count(int32_t& count, int32_t bound, int32_t entryBytes, const char* field);
  int64_t BytesLeft() const;
  // Logs "?<block>: <text>" and answers false.
  bool Fail(const char* format, ...);

 private:
  BLFile* mFile;
  BLString mBlock;
};

class FileBlockWriter {
 public:
  explicit FileBlockWriter(BLFile* file) : mFile(file) {}

  void Raw(const void* value, int32_t size);
  void Int(int32_t value) { Raw(&value, 4); }
  void UInt(uint32_t value) { Raw(&value, 4); }
  void Float(float value) { Raw(&value, 4); }
  void Byte(uint8_t value) { Raw(&value, 1); }
  void Floats(const float* values, int count) { Raw(values, 4 * count); }
  void Vector(const VisVector_cl& v);
  void Narrow(const BLString& text);
  void Wide(const BLWString& text);
  bool Ok() const { return mOk; }
  BLFile* File() const { return mFile; }

 private:
  BLFile* mFile;
  bool mOk = true;
};

// Typed values of an archive. A failed read marks the archive damaged, and
// every later read of that archive fails, in this block or the next, until the
// archive is opened again.
class ArchiveBlockReader {
 public:
  ArchiveBlockReader(Archive& archive, const BLString& block) : mArchive(archive), mBlock(block) {}

  bool Int(int32_t& value, const char* field);
  bool UInt(uint32_t& value, const char* field);
  bool Float(float& value, const char* field);
  bool Bool(bool& value, const char* field);
  bool Byte(uint8_t& value, const char* field);
  bool Vector(VisVector_cl& v, const char* field);
  // A stored length of 0 is the empty text.
  bool Narrow(BLString& text, const char* field);
  bool Wide(BLWString& text, const char* field);
  // A count of entries of at least entryBytes each (tags not counted).
  bool Count(uint32_t& count, uint32_t bound, int32_t entryBytes, const char* field);
  bool Fail(const char* format, ...);
  // The archive read, for blocks of their own within this one.
  Archive& GetArchive() const { return mArchive; }

 protected:
  // One value, read as the archive's type Stored; fails on a damaged archive,
  // so that nothing after the damage is read misaligned.
  template <class Stored, class Value>
  bool Scalar(Value& value, const char* field) {
    Stored read{};
    if (mArchive.IsDamaged() || mArchive.Read(read) == 0) return Fail("cut off in %s", field);
    value = static_cast<Value>(read);
    return true;
  }

  Archive& mArchive;
  BLString mBlock;
};
