#pragma once
// Archive: the typed binary stream every save and recording goes through,
// here over a file of the file system. MemoryArchive gives the same
// operations over a bit stream.
//
// File layout (little-endian, floats IEEE single precision):
//   byte 0        tagged: 0 no type tags, any other value tags present
//   [tag 14]      int32 header length n, then n header bytes
//   values        in the order written, each preceded by its int32 type tag
//                 when the file is tagged
// OpenWrite always writes untagged files; tagged ones are read (the tag is
// skipped, never checked).
//
// Writes return the bytes written for the value (a tag not counted); reads
// the bytes read for the value, 0 when nothing was left. A read that cannot be
// completed leaves its target unchanged and returns 0; a cut value, an
// implausible length or a count beyond the rest of the file is logged and
// marks the archive damaged: every later read fails too, until the next open,
// so that nothing is read misaligned after it.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class BLFile;
class Colour;
class MemoryArchive;
class ParticleEffect;
class RandomGenerator;
class VisMatrix3x3_cl;
class VisMatrix4x4_cl;
class VisVector_cl;

// The particle system's state functions; it installs them at its start.
// write returns the bytes it put into the buffer (at most capacity); read
// returns the bytes it used of the length given.
struct ParticleStateFunctions {
  int (*write)(ParticleEffect* effect, uint8_t* buffer, int capacity);
  int (*read)(ParticleEffect* effect, const uint8_t* buffer, int length);
};

// Type tags of a tagged file.
enum ArchiveTag : int32_t {
  kTagChar = 0,
  kTagFloat = 1,
  kTagInt = 2,
  kTagUInt = 3,
  kTagString = 4,
  kTagVector = 5,
  kTagBool = 6,
  kTagMatrix3 = 7,
  kTagMatrix4 = 8,
  kTagUChar = 9,
  kTagUShort = 10,
  kTagShort = 11,
  kTagLong = 12,
  kTagWString = 13,
  kTagData = 14,
  kTagFloat4 = 15,
  kTagColour = 16,
};

class Archive {
 public:
  static constexpr int kScratchSize = 250000;
  // Longest counted block and string that a read accepts.
  static constexpr int kMaxDataBytes = 64 << 20;
  static constexpr int kMaxStringChars = 16 << 20;

  Archive();
  // Closes the file and frees the scratch buffer.
  virtual ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  // Opens the file (device fallback allowed), reads the tagged byte and the
  // header. The header is handed to the caller (array delete), null and 0
  // when empty. False when the file cannot be opened or its header cannot be
  // read; the archive is then closed.
  virtual bool OpenRead(const char16_t* name, uint8_t** header, int* headerSize, int mode, bool readAhead);
  virtual bool OpenRead(const char* name, uint8_t** header, int* headerSize, int mode, bool readAhead);
  // Opens the file for writing and writes the tagged byte 0 and the header.
  virtual bool OpenWrite(const char16_t* name, const uint8_t* header, int headerSize, int mode);
  virtual bool OpenWrite(const char* name, const uint8_t* header, int headerSize, int mode);
  // Closes the written file and stores it again in the packed form. False
  // when the archive was not opened for writing.
  virtual bool Pack();

  virtual int WriteStream(MemoryArchive* stream);
  virtual int Write(const float* four);
  virtual int Write(ParticleEffect* effect);
  virtual int Write(const VisMatrix4x4_cl& m);
  virtual int Write(const VisMatrix3x3_cl& m);
  virtual int Write(bool value);
  virtual int Write(const Colour& colour);
  virtual int Write(const VisVector_cl& v);
  virtual int Write(short value);
  virtual int Write(unsigned short value);
  virtual int Write(unsigned char value);
  virtual int Write(char value);
  virtual int Write(float value);
  // A long travels as 32 bits.
  virtual int Write(long value);
  virtual int Write(unsigned int value);
  virtual int Write(int value);
  virtual int Write(const BLWString& text);
  virtual int Write(const BLString& text);
  // Length in characters (0 for null), then the text without terminator.
  virtual int Write(const char16_t* text);
  virtual int Write(const char* text);
  // Length, then the bytes (none for null).
  virtual int Write(const void* data, int length);

  virtual int ReadStream(MemoryArchive* stream);
  virtual int Read(float* four);
  virtual int Read(ParticleEffect* effect);
  virtual int Read(VisMatrix4x4_cl& m);
  virtual int Read(VisMatrix3x3_cl& m);
  virtual int Read(bool& value);
  virtual int Read(Colour& colour);
  virtual int Read(VisVector_cl& v);
  // A stored length of 0 leaves the string as it was.
  virtual int Read(BLWString& text);
  virtual int Read(BLString& text);
  virtual int Read(short& value);
  virtual int Read(unsigned short& value);
  virtual int Read(unsigned char& value);
  virtual int Read(char& value);
  virtual int Read(float& value);
  virtual int Read(long& value);
  virtual int Read(unsigned int& value);
  virtual int Read(int& value);
  // A new text (array delete) with terminator; a stored length of 0 leaves
  // the pointer as it was and returns 0.
  virtual int ReadAlloc(char** text);
  // A counted block into the caller's buffer of capacity bytes; a longer
  // block is refused (and skipped) and gives 0.
  virtual int Read(void* buffer, int capacity);
  // A counted block in a new buffer (array delete); a stored length of 0
  // leaves the pointer as it was and returns 0.
  virtual int ReadAlloc(uint8_t** data);
  virtual int AppendStream(MemoryArchive* stream);
  virtual int GetSize();
  // Bytes between the read position and the end, so that a reader can check
  // a count before it allocates; 0 when nothing is open.
  virtual int GetBytesLeft();

  int GetFileSize();

  // For a reader that takes many values of one record at once: the bytes from the read position
  // to the end, when the file's content is held in memory (read ahead), untagged and the archive
  // is not damaged; null (count 0) otherwise. Advance then moves the read position past the bytes
  // the reader took (at most those left).
  const uint8_t* GetBytesAhead(int& count);
  void Advance(int count);

  // A position as three shorts z, y, x (truncated, clamped to +-32767); the
  // invalid position (-65500, 65500, -65500) as the single short -32768.
  int WriteCompactPosition(const VisVector_cl& v);
  int ReadCompactPosition(VisVector_cl& v);
  int WriteRandomState(const RandomGenerator& generator);
  int ReadRandomState(RandomGenerator& generator);
  // The low 32 bits, then the high 32 bits.
  int WritePair(uint64_t value);
  int ReadPair(uint64_t& value);
  int ReadInto(uint32_t* field);
  int WriteUInt(unsigned int value) { return Write(value); }

  // The stream version: set by the owner before writing, stored by the reader
  // of a stream's version; never written by the archive itself.
  int GetVersion() const { return mVersion; }
  void SetVersion(int version) { mVersion = version; }
  bool IsTagged() const { return mTagged; }
  // A read met damage (or a reader said so): the archive reads nothing more until it is opened
  // again.
  bool IsDamaged() const { return mDamaged; }
  void MarkDamaged() { mDamaged = true; }
  bool IsOpen() const { return mFile != nullptr; }
  const BLWString& GetName() const { return mName; }

  static void SetParticleStateFunctions(const ParticleStateFunctions& functions);

 protected:
  bool mTagged = false;
  BLFile* mFile = nullptr;
  BLWString mName;
  uint8_t* mScratch = nullptr;
  int32_t mVersion = 0;
  bool mWriting = false;

 private:
  void CloseFile();
  // Closes the file, resets the state and opens name (device fallback
  // allowed); false when there is no file.
  bool OpenFile(const char16_t* name, int mode);
  // Hands the gathered writes to the file.
  void Flush();
  void WriteFailed();
  bool AllocateScratch();
  // Bytes left between the position and the end of the file.
  int Remaining();
  int WriteRaw(const void* bytes, int count);
  // Writes the tag (when tagged) and the bytes; returns count or 0.
  int WriteValue(int32_t tag, const void* bytes, int count);
  // Reads exactly count bytes; false (and a log line when the value was cut
  // rather than the file at its end) otherwise.
  bool ReadExact(void* bytes, int count, const char* what);
  // The same after the type tag, when the file is tagged.
  bool ReadValue(void* bytes, int count, const char* what);
  // count floats (at most 16) as one value: the write returns count * 4 or 0;
  // a read that fails leaves the values unchanged.
  int WriteFloats(int32_t tag, const float* values, int count);
  bool ReadFloats(float* values, int count, const char* what);
  // Moves past count bytes when the file holds them.
  void Skip(int count);
  // Skips the tag and reads a counted length; -1 when it cannot be read or
  // lies outside 0 .. maxCount units of unitBytes bytes, or beyond the file.
  int ReadCount(int unitBytes, int maxCount, const char* what);
  // Logs the damage (the first line of an archive only) and marks the archive damaged.
  void ReportDamage(const char* format, ...);
  // Logs a value that is refused and skipped; the archive reads on.
  void ReportRefused(const char* format, ...);

  static constexpr int kWriteBufferSize = 65536;
  bool mDamageReported = false;
  bool mDamaged = false;
  uint8_t* mWriteBuffer = nullptr;
  int mBuffered = 0;
};
