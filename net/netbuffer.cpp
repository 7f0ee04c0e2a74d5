/*
 * Serialises numbers, texts and addresses into one owned array and reads them back in the order
 * they were written. The positions keep 0 <= mReadPos <= mLength <= mCapacity: writes ask Room
 * first and reads ask Unread. As the flags stay raised, a caller can run a whole sequence and test
 * for errors once at the end. A refused write does not block a later, smaller one, so the contents
 * are incomplete once the overflow flag is up.
 */
#include "net/netbuffer.h"

#include <cstring>
#include <string>

#include "net/netaddress.h"

NetBuffer::NetBuffer() : NetBuffer(kDefaultCapacity) {}

NetBuffer::NetBuffer(int capacity) {
  mCapacity = capacity > 0 ? capacity : 0;
  // A capacity of 0 still gets one byte of storage, but mCapacity stays 0 and Room refuses any
  // byte.
  mData = new uint8_t[mCapacity > 0 ? mCapacity : 1];
}

NetBuffer::~NetBuffer() { delete[] mData; }

bool NetBuffer::AddLength(int count) {
  // Unlike Room, a refusal here does not raise the overflow flag.
  if (count < 0 || count > GetFree()) return false;
  mLength += count;
  return true;
}

bool NetBuffer::Room(int count) {
  // Compares with the space left, because mLength + count could overflow an int for a huge count.
  if (count >= 0 && count <= mCapacity - mLength) return true;
  mWriteOverflow = true;
  return false;
}

bool NetBuffer::Unread(int count) {
  if (count >= 0 && count <= mLength - mReadPos) return true;
  mReadError = true;
  return false;
}

void NetBuffer::WriteU8(uint8_t value) { WriteBytes(&value, 1); }

void NetBuffer::WriteU16(uint16_t value) {
  // Shifts fix the byte order whatever the machine's own: 0x1234 is stored as 34 12.
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  WriteBytes(bytes, 2);
}

void NetBuffer::WriteU32(uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  WriteBytes(bytes, 4);
}

void NetBuffer::WriteFloat(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  WriteU32(bits);
}

int NetBuffer::WriteString(const char* text) {
  if (text == nullptr) text = "";
  const int count = static_cast<int>(std::strlen(text)) + 1;
  // The terminator counts: "abc" written at length 10 takes 4 bytes, returns 10 and leaves length
  // 14.
  if (!Room(count)) return -1;
  const int at = mLength;
  WriteBytes(text, count);
  return at;
}

int NetBuffer::WriteWString(const char16_t* text) {
  if (text == nullptr) text = u"";
  int units = 0;
  while (text[units] != 0) ++units;
  // Checked for the whole text, so the loop cannot stop halfway: "ab" needs 2 * 2 + 2 = 6 bytes.
  if (!Room(2 * units + 2)) return -1;
  const int at = mLength;
  for (int i = 0; i <= units; ++i) WriteU16(static_cast<uint16_t>(text[i]));
  return at;
}

void NetBuffer::WriteBytes(const void* source, int count) {
  if (count <= 0 || source == nullptr || !Room(count)) return;
  std::memcpy(mData + mLength, source, static_cast<size_t>(count));
  mLength += count;
}

void NetBuffer::WriteAddress(const NetAddress& address) {
  // Asks for all six bytes at once, so that an address is not written without its port.
  if (!Room(6)) return;
  WriteBytes(address.GetIP(), 4);
  WriteU16(address.GetPort());
}

void NetBuffer::Append(const NetBuffer& other) { WriteBytes(other.mData, other.mLength); }

uint8_t NetBuffer::ReadU8() {
  if (!Unread(1)) return 0xFF;
  return mData[mReadPos++];
}

uint16_t NetBuffer::ReadU16() {
  if (!Unread(2)) return 0xFFFF;
  const uint16_t value = static_cast<uint16_t>(mData[mReadPos] | mData[mReadPos + 1] << 8);
  mReadPos += 2;
  return value;
}

uint32_t NetBuffer::ReadU32() {
  if (!Unread(4)) return 0xFFFFFFFFu;
  uint32_t value = 0;
  // Starts at the last byte, the most significant: 78 56 34 12 becomes 0x12345678.
  for (int i = 3; i >= 0; --i) value = value << 8 | mData[mReadPos + i];
  mReadPos += 4;
  return value;
}

float NetBuffer::ReadFloat() {
  // Needs its own check: the 0xFFFFFFFF that ReadU32 returns on failure would be a NaN as a float,
  // not -1.0.
  if (!Unread(4)) return -1.0f;
  const uint32_t bits = ReadU32();
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void NetBuffer::ReadString(char* target, int max) {
  if (target == nullptr) return;
  int n = 0;
  for (;;) {
    // With max 4, "hello" gives "hel"; "lo" and its terminator stay unread, and the next read
    // starts there.
    if (max >= 0 && n >= max - 1) break;
    // Data that ends without a 0 raises the read error, yet the characters read so far are kept.
    if (!Unread(1)) break;
    const uint8_t c = mData[mReadPos++];
    if (c == 0) break;
    target[n++] = static_cast<char>(c);
  }
  // With max 0 the target has no room even for the terminator.
  if (max != 0) target[n] = '\0';
}

void NetBuffer::ReadString(BLString& target, int max) {
  std::string text;
  for (;;) {
    if (max >= 0 && static_cast<int>(text.size()) >= max - 1) break;
    if (!Unread(1)) break;
    const uint8_t c = mData[mReadPos++];
    if (c == 0) break;
    text += static_cast<char>(c);
  }
  target = text.c_str();
}

void NetBuffer::ReadWString(char16_t* target, int max) {
  if (target == nullptr) return;
  int n = 0;
  for (;;) {
    if (max >= 0 && n >= max - 1) break;
    // Tested before ReadU16, whose 0xFFFF on failure could not be told from a real unit. A single
    // leftover byte stays unread.
    if (!Unread(2)) break;
    const char16_t c = static_cast<char16_t>(ReadU16());
    if (c == 0) break;
    target[n++] = c;
  }
  if (max != 0) target[n] = 0;
}

void NetBuffer::ReadWString(BLWString& target, int max) {
  std::u16string text;
  for (;;) {
    if (max >= 0 && static_cast<int>(text.size()) >= max - 1) break;
    if (!Unread(2)) break;
    const char16_t c = static_cast<char16_t>(ReadU16());
    if (c == 0) break;
    text += c;
  }
  target = text.c_str();
}

void NetBuffer::ReadBytes(void* target, int count) {
  if (count <= 0 || target == nullptr || !Unread(count)) return;
  std::memcpy(target, mData + mReadPos, static_cast<size_t>(count));
  mReadPos += count;
}

void NetBuffer::ReadAddress(NetAddress& address) {
  if (!Unread(6)) return;
  // Read into locals because C++ does not fix the order in which call arguments are evaluated.
  const uint8_t a = ReadU8();
  const uint8_t b = ReadU8();
  const uint8_t c = ReadU8();
  const uint8_t d = ReadU8();
  address.SetIP(a, b, c, d);
  address.SetPort(ReadU16());
}

bool NetBuffer::Skip(int count) {
  // A negative count is refused as a read error, so Skip cannot move backwards.
  if (!Unread(count)) return false;
  mReadPos += count;
  return true;
}

void NetBuffer::Clear() {
  mLength = 0;
  mReadPos = 0;
  mReadError = false;
  mWriteOverflow = false;
}

void NetBuffer::Reset(int capacity) {
  if (capacity < 0) capacity = 0;
  // An equal capacity keeps the storage; otherwise pointers from GetData become invalid.
  if (capacity != mCapacity) {
    delete[] mData;
    mCapacity = capacity;
    mData = new uint8_t[mCapacity > 0 ? mCapacity : 1];
  }
  Clear();
}

void NetBuffer::Compact() {
  if (mReadPos <= 0 || mLength <= 0) return;
  // With length 10 and read position 4, six bytes move to the front, the length becomes 6 and four
  // bytes come free. The ranges can overlap, hence memmove. Offsets returned by WriteString before
  // this no longer fit.
  const int unread = mLength - mReadPos;
  if (unread > 0) std::memmove(mData, mData + mReadPos, static_cast<size_t>(unread));
  mLength = unread > 0 ? unread : 0;
  mReadPos = 0;
}
