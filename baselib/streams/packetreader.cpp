/*
 * Decodes packet fields from the attached block at the shared cursor. Bytes pass through Get,
 * which checks the room before it copies and advances; the two counted string reads check for
 * themselves and then use the cursor directly. The wider and compact forms are built from the
 * smaller reads, so a failure below comes back as false through each layer. Fields carry no type
 * tags, so the calls must follow the order in which they were written.
 */
#include "baselib/streams/packetreader.h"

#include <cmath>
#include <cstring>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

}  // namespace

bool PacketReader::Get(uint8_t* bytes, int count) {
  // The check comes before the copy and the advance, so a refused read leaves the cursor where it
  // was. A count of 0 succeeds without touching the pointers.
  if (CheckOverflow(count)) return false;
  if (count > 0) std::memcpy(bytes, mPosition, count);
  mPosition += count;
  return true;
}

bool PacketReader::ReadInt8(int8_t& value) {
  uint8_t b;
  if (!Get(&b, 1)) return false;
  value = static_cast<int8_t>(b);
  return true;
}

bool PacketReader::ReadUInt8(uint8_t& value) { return Get(&value, 1); }

bool PacketReader::ReadInt16(int16_t& value) {
  uint16_t v;
  if (!ReadUInt16(v)) return false;
  value = static_cast<int16_t>(v);
  return true;
}

bool PacketReader::ReadUInt16(uint16_t& value) {
  uint8_t b[2];
  if (!Get(b, 2)) return false;
  // Put together by shifts, low byte first, so the result does not depend on the byte order of the
  // machine.
  value = static_cast<uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool PacketReader::ReadInt32(int32_t& value) {
  uint32_t v;
  if (!ReadUInt32(v)) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool PacketReader::ReadUInt32(uint32_t& value) {
  uint8_t b[4];
  if (!Get(b, 4)) return false;
  // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
          (static_cast<uint32_t>(b[3]) << 24);
  return true;
}

bool PacketReader::ReadInt31(int32_t& value) {
  uint16_t a;
  if (!ReadUInt16(a)) return false;
  // Bit 15 only tells whether a second field follows. In the short form 0x7FFF gives (0x7FFF ^
  // 0x4000) - 0x4000 = -1.
  const int32_t low = a & 0x7FFF;
  if ((a & 0x8000) == 0) {
    value = (low ^ 0x4000) - 0x4000;  // sign from bit 14
    return true;
  }
  int16_t b;
  if (!ReadInt16(b)) return false;
  // The low part is never negative; the second field carries the sign. For -20000 the parts are
  // 12768 and -1, and 12768 - 32768 = -20000. The shift is done unsigned because b may be
  // negative.
  value = low + static_cast<int32_t>(static_cast<uint32_t>(static_cast<int32_t>(b)) << 15);
  return true;
}

bool PacketReader::ReadScaled(int32_t& value) {
  int16_t a;
  if (!ReadInt16(a)) return false;
  int32_t m = a & 0x7FFF;
  // From 16384 up, the low 4 bits are a shift count and no part of the magnitude: 24994 is 24992
  // with count 2, giving 24992 << 2 = 99968.
  if (m > 16383) m = (m & ~0xF) << (a & 0xF);
  value = a < 0 ? -m : m;
  return true;
}

bool PacketReader::ReadFloat(float& value) {
  uint32_t bits;
  if (!ReadUInt32(bits)) return false;
  std::memcpy(&value, &bits, 4);
  return true;
}

bool PacketReader::ReadAngle16(float& degrees) {
  uint16_t v;
  if (!ReadUInt16(v)) return false;
  // The result lies in 0 up to but not including 360, so an angle written as -90 comes back as
  // 270.
  degrees = static_cast<float>(v) * 360.0f / 65536.0f;
  return true;
}

bool PacketReader::ReadAngle8(float& degrees) {
  uint8_t v;
  if (!ReadUInt8(v)) return false;
  degrees = static_cast<float>(v) * 360.0f / 256.0f;
  return true;
}

bool PacketReader::ReadUnit16(float& value) {
  uint16_t v;
  if (!ReadUInt16(v)) return false;
  // Dividing by 65535, not 65536, lets the largest field give exactly 1.
  value = static_cast<float>(v) / 65535.0f;
  return true;
}

bool PacketReader::ReadUnit8(float& value) {
  uint8_t v;
  if (!ReadUInt8(v)) return false;
  value = static_cast<float>(v) / 255.0f;
  return true;
}

bool PacketReader::ReadVector(VisVector_cl& v) {
  float x, y, z;
  if (!ReadFloat(x) || !ReadFloat(y) || !ReadFloat(z)) return false;
  v = VisVector_cl(x, y, z);
  return true;
}

bool PacketReader::ReadPosition(VisVector_cl& v) {
  int32_t x, y, z;
  // Each coordinate takes 2 or 4 bytes depending on its size, so the three must be read in
  // sequence; v is set only once all have arrived.
  if (!ReadInt31(x) || !ReadInt31(y) || !ReadInt31(z)) return false;
  v = VisVector_cl(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  return true;
}

bool PacketReader::ReadPositionTenths(VisVector_cl& v) {
  int32_t x, y, z;
  if (!ReadScaled(x) || !ReadScaled(y) || !ReadScaled(z)) return false;
  v = VisVector_cl(static_cast<float>(x) * 0.1f, static_cast<float>(y) * 0.1f, static_cast<float>(z) * 0.1f);
  return true;
}

bool PacketReader::ReadDirection(VisVector_cl& v) {
  int32_t d;
  if (!ReadScaled(d)) return false;
  // The writer sends no angles after a length of 0, so reading them here would eat the bytes of
  // the next field.
  if (d == 0) {
    v = VisVector_cl(0.0f, 0.0f, 0.0f);
    return true;
  }
  float azimuth, elevation;
  if (!ReadAngle8(azimuth) || !ReadAngle8(elevation)) return false;
  const float a = azimuth * kDegToRad;
  const float e = elevation * kDegToRad;
  const float l = static_cast<float>(d) * 0.1f;
  // Elevation arrives in 0..360, but sine and cosine give the same as for the signed angle: length
  // 20 with angle bytes 0 and 192 means 270 degrees up and 2.0 long, which is (0, 0, -2) apart
  // from rounding.
  v = VisVector_cl(std::cos(e) * std::cos(a) * l, std::cos(e) * std::sin(a) * l, std::sin(e) * l);
  return true;
}

bool PacketReader::ReadWString(BLWString& text) {
  int16_t n;
  if (!ReadInt16(n)) return false;
  // The whole text is checked at once, since the loop below reads at mPosition without further
  // checks. 2 * n is at most 65534 and cannot overflow.
  if (n < 0 || CheckOverflow(2 * n)) return false;
  // Built in a local string, so that text changes only when everything has succeeded.
  BLWString result(static_cast<int>(n));
  char16_t* out = result.GetBuffer();
  if (out == nullptr) return false;
  for (int i = 0; i < n; ++i) out[i] = static_cast<char16_t>(mPosition[2 * i] | (mPosition[2 * i + 1] << 8));
  out[n] = 0;
  mPosition += 2 * n;
  text = static_cast<BLWString&&>(result);
  return true;
}

bool PacketReader::ReadString(BLString& text) {
  int16_t n;
  if (!ReadInt16(n)) return false;
  // A negative length is refused before it can reach the allocation or the copy.
  if (n < 0 || CheckOverflow(n)) return false;
  BLString result(static_cast<int>(n));
  char* out = result.GetBuffer();
  if (out == nullptr) return false;
  std::memcpy(out, mPosition, n);
  out[n] = 0;
  mPosition += n;
  text = static_cast<BLString&&>(result);
  return true;
}

bool PacketReader::ReadStringZ(char* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return false;
  for (int i = 0; i < capacity; ++i) {
    int8_t c;
    // At the end of the packet the terminator takes the place of the missing character, so the
    // buffer holds what was read before it.
    if (!ReadInt8(c)) {
      buffer[i] = 0;
      return false;
    }
    buffer[i] = static_cast<char>(c);
    if (c == 0) return true;
  }
  // No terminator came within capacity characters, so the last one gives way to it: capacity 4 and
  // "abcd" leave "abc", with all four bytes consumed.
  buffer[capacity - 1] = 0;
  return false;
}

bool PacketReader::ReadBool(bool& value) {
  uint8_t b;
  if (!ReadUInt8(b)) return false;
  value = b != 0;
  return true;
}

bool PacketReader::ReadShortValue(int& value) {
  uint16_t v;
  if (!ReadUInt16(v)) return false;
  // The field is not sign-extended: -1 written by WriteShortValue reads back as 65535.
  value = v;
  return true;
}

bool PacketReader::ReadBytes(void* bytes, int count) {
  // A null pointer is accepted only when there is nothing to copy; a negative count is refused in
  // Get.
  if (bytes == nullptr && count > 0) return false;
  return Get(static_cast<uint8_t*>(bytes), count);
}
