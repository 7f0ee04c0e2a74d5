#pragma once
// NetBuffer: a byte buffer with one write position (the length) and one read
// position, for the version-check transfer and the socket layer. Numbers are
// little-endian. A write that would pass the capacity writes nothing and
// raises writeOverflow; a read that would pass the length returns a fixed
// value (0xFF, 0xFFFF, 0xFFFFFFFF, -1.0), leaves the position and raises
// readError. Both flags stay set until Clear or Reset.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class NetAddress;

class NetBuffer {
 public:
  static constexpr int kDefaultCapacity = 2048;

  NetBuffer();
  explicit NetBuffer(int capacity);
  virtual ~NetBuffer();
  NetBuffer(const NetBuffer&) = delete;
  NetBuffer& operator=(const NetBuffer&) = delete;

  uint8_t* GetData() { return mData; }
  const uint8_t* GetData() const { return mData; }
  int GetLength() const { return mLength; }
  int GetCapacity() const { return mCapacity; }
  int GetReadPos() const { return mReadPos; }
  int GetFree() const { return mCapacity - mLength; }
  int GetUnread() const { return mLength - mReadPos; }
  bool HasReadError() const { return mReadError; }
  bool HasWriteOverflow() const { return mWriteOverflow; }
  // Marks count more bytes of the free tail as written (a receive into it);
  // false and nothing changed when they do not fit.
  bool AddLength(int count);

  void WriteU8(uint8_t value);
  void WriteU16(uint16_t value);
  void WriteU32(uint32_t value);
  void WriteFloat(float value);
  // The bytes and the terminating 0; returns where the copy starts, -1 when
  // it does not fit.
  int WriteString(const char* text);
  int WriteString(const BLString& text) { return WriteString(text.c_str()); }
  // UTF-16 units and the terminating 0 (2 x length + 2 bytes).
  int WriteWString(const char16_t* text);
  int WriteWString(const BLWString& text) { return WriteWString(text.c_str()); }
  void WriteBytes(const void* source, int count);
  // Four address bytes, then the port (little-endian).
  void WriteAddress(const NetAddress& address);
  // The other buffer's bytes 0 to its length.
  void Append(const NetBuffer& other);

  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  float ReadFloat();
  // Up to the terminating 0 (consumed), at most max - 1 characters when max
  // is not negative; the target is always terminated (it must hold max
  // characters, or the unread bytes when max is negative).
  void ReadString(char* target, int max);
  void ReadString(BLString& target, int max);
  void ReadWString(char16_t* target, int max);
  void ReadWString(BLWString& target, int max);
  // Copies nothing and raises readError when fewer than count bytes are left.
  void ReadBytes(void* target, int count);
  void ReadAddress(NetAddress& address);
  bool Skip(int count);

  // Length, read position and both flags to 0.
  void Clear();
  // A new storage when the capacity differs, then Clear.
  void Reset(int capacity);
  // Moves the unread bytes to the front.
  void Compact();

 private:
  // Room for count more bytes at the length; raises writeOverflow when none.
  bool Room(int count);
  // count unread bytes; raises readError when there are not.
  bool Unread(int count);

  uint8_t* mData = nullptr;
  int mLength = 0;
  int mCapacity = 0;
  int mReadPos = 0;
  bool mReadError = false;
  bool mWriteOverflow = false;
};
