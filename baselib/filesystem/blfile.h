#pragma once
// BLFile: an open file of the file system. Reads, writes and seeks go to the
// file's device; on top of them it offers the packed form (the content as one
// zlib stream), the transformed form (every stored byte passed through a
// position-keyed byte transform), a read-ahead of the whole content into
// memory, and line and string reads and writes in 8-bit and UTF-16 text.
//
// A file in packed or transformed form starts with a 20-byte header
// (little-endian words): 0x1337C0D3, the kind flags, the stored size (the
// unpacked size of a packed file, written at close), 0, 0xECC83F2C. Positions
// and sizes count the content only.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class BLFSDevice;

class BLFile {
 public:
  static constexpr uint32_t kKindWord1 = 0x1337C0D3u;
  static constexpr uint32_t kKindWord2 = 0xECC83F2Cu;
  static constexpr int32_t kHeaderSize = 20;
  static constexpr int32_t kBlockSize = 65536;

  // Every field cleared and the error flag set.
  BLFile(BLFSDevice* device, int mode);
  // Close.
  virtual ~BLFile();
  BLFile(const BLFile&) = delete;
  BLFile& operator=(const BLFile&) = delete;

  // Finishes a packed stream, lets the device release its handle and frees
  // the memory copy.
  virtual void Close();
  // Puts the kind flags in force after the device opened the file. False
  // (with the error flag set) when the packed stream cannot be started.
  virtual bool Configure(uint32_t kind, int mode);
  // Stores the recorded position; the device is not moved.
  virtual void SetPosition(int32_t position) { mPosition = position; }
  // Origin 0 from the start, 1 from the end, 2 from the current position.
  virtual int32_t Seek(int32_t offset, int origin);
  // A packed file gives no more than its stored size: reading past the end
  // returns what is left; only a stream that ends before it is damaged.
  virtual int32_t Read(void* buffer, int32_t count);
  virtual int32_t Write(const void* buffer, int32_t count);
  // One line of 8-bit text: the bytes up to and including "\n", with "\n" and
  // a "\r" before it replaced by 0. Returns the bytes consumed.
  virtual int32_t ReadLine(char* buffer, int32_t capacity);
  // One line of UTF-16 text; "\r" is dropped. Returns the characters stored.
  virtual int32_t ReadLineW(char16_t* buffer, int32_t capacity);
  // A zero-terminated UTF-16 text into the string's own buffer.
  virtual int32_t ReadWString(BLWString& text);
  // A zero-terminated UTF-16 text; returns the bytes of the text read.
  virtual int32_t ReadWStringZ(char16_t* buffer, int32_t capacity);
  virtual int32_t WriteText(const char* text);
  virtual int32_t WriteWText(const char16_t* text);
  virtual int32_t WriteWString(const BLWString& text);  // with its terminator
  virtual int32_t WriteWStringZ(const char16_t* text);  // with its terminator
  virtual bool IsPacked() const { return mPackedForm; }
  virtual bool IsTransformed() const { return mTransformed; }

  // Reads the whole content into memory; later reads copy from there.
  // False when nothing was read ahead.
  bool ReadAll();
  // The content read ahead (GetSize() bytes), null when it was not.
  const uint8_t* GetMemory() const { return mMemory; }

  // For devices.
  const BLWString& GetName() const { return mName; }
  void SetName(const BLWString& name) { mName = name; }
  void* GetDeviceHandle() const { return mDeviceHandle; }
  void SetDeviceHandle(void* handle) { mDeviceHandle = handle; }
  int32_t GetSize() const { return mSize; }
  void SetSize(int32_t size) { mSize = size; }
  int32_t GetPosition() const { return mPosition; }
  bool HasError() const { return mError; }
  void SetError(bool error) { mError = error; }
  BLFSDevice* GetDevice() const { return mDevice; }
  int GetMode() const { return mMode; }

  // The byte transform of stored bytes, keyed by the content offset of the
  // first byte.
  static void Transform(uint8_t* bytes, int32_t count, uint32_t offset);
  static void Untransform(uint8_t* bytes, int32_t count, uint32_t offset);

 private:
  struct PackedStream;
  int32_t ReadPacked(uint8_t* buffer, int32_t count);
  int32_t WritePacked(const uint8_t* buffer, int32_t count);
  int32_t SeekPacked(int32_t offset, int origin);
  void EndPacked();

  BLWString mName;
  void* mDeviceHandle = nullptr;
  int32_t mSize = 0;
  int32_t mPosition = 0;
  bool mError = true;
  PackedStream* mPacked = nullptr;  // buffer and zlib state of the packed form
  uint8_t* mMemory = nullptr;       // the read-ahead copy
  bool mPackedForm = false;
  bool mTransformed = false;
  BLFSDevice* mDevice = nullptr;
  int mMode = 0;
};

// Strings with a length prefix: an int32 length L, then the L characters and
// a terminating 0 (narrow: L + 1 bytes; wide: 2L + 2 bytes). True when every
// byte was written or read; a null file gives false. A read refuses a length
// that is negative or longer than the rest of the file.
bool WriteString(BLFile* file, const BLString& text);
bool WriteWString(BLFile* file, const BLWString& text);
bool ReadString(BLFile* file, BLString& text);
bool ReadWString(BLFile* file, BLWString& text);
