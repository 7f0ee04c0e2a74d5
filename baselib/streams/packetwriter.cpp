/*
 * Encodes values into the attached block, the counterpart of PacketReader. Each form is reduced to
 * unsigned bytes, words or raw blocks, which Put checks against the room left, copies and steps
 * over. Floating-point values for the compact forms are first rounded through Floor and then
 * narrowed to their field. Composite writes chain their parts with &&, so nothing is written after
 * the first part that fails, and the order of the parts is the order in which the reader expects
 * them.
 */
#include "baselib/streams/packetwriter.h"

#include <cmath>
#include <cstring>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

namespace {

// floor(x) as an integer; NaN gives 0 and huge values are held at +-2^40 so
// that the conversion stays defined (the fields keep their low bits).
int64_t Floor(float x) {
  // Only NaN differs from itself; it must be caught here because converting it to an integer is
  // undefined.
  if (!(x == x)) return 0;
  const float f = std::floor(x);
  if (f > 1099511627776.0f) return int64_t{1} << 40;
  if (f < -1099511627776.0f) return -(int64_t{1} << 40);
  return static_cast<int64_t>(f);
}

constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace

bool PacketWriter::Put(const uint8_t* bytes, int count) {
  // Checked before the copy, so a block that does not fit is left out whole and the cursor stays.
  if (CheckOverflow(count)) return false;
  if (count > 0) std::memcpy(mPosition, bytes, count);
  mPosition += count;
  return true;
}

bool PacketWriter::WriteInt8(int8_t value) { return WriteUInt8(static_cast<uint8_t>(value)); }

bool PacketWriter::WriteUInt8(uint8_t value) { return Put(&value, 1); }

bool PacketWriter::WriteInt16(int16_t value) { return WriteUInt16(static_cast<uint16_t>(value)); }

bool PacketWriter::WriteUInt16(uint16_t value) {
  const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  return Put(b, 2);
}

bool PacketWriter::WriteInt32(int32_t value) { return WriteUInt32(static_cast<uint32_t>(value)); }

bool PacketWriter::WriteUInt32(uint32_t value) {
  const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                        static_cast<uint8_t>(value >> 24)};
  return Put(b, 4);
}

bool PacketWriter::WriteInt31(int32_t value) {
  constexpr int32_t kLow = -(1 << 30);
  constexpr int32_t kHigh = (1 << 30) - 1;
  // The clamp makes value >> 15 fit the signed second field: the limits give -32768 and 32767.
  if (value < kLow) value = kLow;
  if (value > kHigh) value = kHigh;
  const uint16_t low = static_cast<uint16_t>(value & 0x7FFF);
  // Within this range bit 14 equals the sign, so 15 bits are enough: -1 goes out as 0x7FFF alone.
  // 20000 needs both fields, 0xCE20 and then 0.
  if (value >= -16384 && value <= 16383) return WriteUInt16(low);
  return WriteUInt16(static_cast<uint16_t>(low | 0x8000)) && WriteInt16(static_cast<int16_t>(value >> 15));
}

bool PacketWriter::WriteScaled(int32_t value) {
  const uint16_t sign = value < 0 ? 0x8000 : 0;
  // Widened to 64 bits first, because the magnitude of INT32_MIN does not fit in 32.
  int64_t m = value < 0 ? -static_cast<int64_t>(value) : value;
  uint16_t field;
  if (m < 16384) {
    field = static_cast<uint16_t>(m);
  } else {
    int k = 0;
    // 100000 is halved twice to 25000; clearing the low 4 bits gives 24992, and with k = 2 the
    // field is 24994, read back as 99968. From 16384 to 32767 k stays 0, but the value still drops
    // to a multiple of 16.
    while (m >= 32768 && k < 16) {
      m >>= 1;
      ++k;
    }
    // k has only 4 bits, so magnitudes from 2^30 up take the largest field instead, which reads
    // back as 32752 << 15 = 1073217536.
    field = k < 16 ? static_cast<uint16_t>((m & ~int64_t{0xF}) | k) : 32767;
  }
  return WriteUInt16(static_cast<uint16_t>(field | sign));
}

bool PacketWriter::WriteFloat(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return WriteUInt32(bits);
}

bool PacketWriter::WriteAngle16(float degrees) {
  // Narrowing keeps the angle modulo a full turn: 360 gives 65536, stored as 0, and -90 gives
  // -16384, stored as 49152.
  return WriteUInt16(static_cast<uint16_t>(Floor(degrees * 65536.0f / 360.0f + 0.5f)));
}

bool PacketWriter::WriteAngle8(float degrees) {
  return WriteUInt8(static_cast<uint8_t>(Floor(degrees * 256.0f / 360.0f + 0.5f)));
}

bool PacketWriter::WriteUnit16(float value) { return WriteUInt16(static_cast<uint16_t>(Floor(value * 65535.0f + 0.5f))); }

// Expects 0..1, where 0.5 gives 128 and 1 gives 255; nothing here clamps the value.
bool PacketWriter::WriteUnit8(float value) { return WriteUInt8(static_cast<uint8_t>(Floor(value * 255.0f + 0.5f))); }

bool PacketWriter::WriteVector(const VisVector_cl& v) { return WriteFloat(v.x) && WriteFloat(v.y) && WriteFloat(v.z); }

bool PacketWriter::WritePosition(const VisVector_cl& v) {
  // Adding 0.5 before the floor rounds to the nearest whole unit, halves upwards: 2.5 becomes 3
  // and -2.5 becomes -2.
  return WriteInt31(static_cast<int32_t>(Floor(v.x + 0.5f))) && WriteInt31(static_cast<int32_t>(Floor(v.y + 0.5f))) &&
         WriteInt31(static_cast<int32_t>(Floor(v.z + 0.5f)));
}

bool PacketWriter::WritePositionTenths(const VisVector_cl& v) {
  // One decimal survives: 12.34 becomes 123, read back as 12.3. Large coordinates lose more
  // through the Scaled form.
  return WriteScaled(static_cast<int32_t>(Floor(v.x * 10.0f + 0.5f))) &&
         WriteScaled(static_cast<int32_t>(Floor(v.y * 10.0f + 0.5f))) &&
         WriteScaled(static_cast<int32_t>(Floor(v.z * 10.0f + 0.5f)));
}

bool PacketWriter::WriteDirection(const VisVector_cl& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  int64_t tenths = Floor(length * 10.0f + 0.5f);
  // Floor can return up to 2^40, which must be held to 32 bits before the cast.
  if (tenths > INT32_MAX) tenths = INT32_MAX;
  if (!WriteScaled(static_cast<int32_t>(tenths))) return false;
  // The reader stops at a length of 0 as well, so both sides must agree that no angle bytes
  // follow.
  if (tenths == 0) return true;
  VisVector_cl unit = v;
  if (length >= 0.000001f) unit = VisVector_cl(v.x / length, v.y / length, v.z / length);
  float z = unit.z;
  // Rounding in the division can leave z slightly beyond 1, where asin would return NaN.
  if (z > 1.0f) z = 1.0f;
  if (z < -1.0f) z = -1.0f;
  return WriteAngle8(std::atan2(unit.y, unit.x) * kRadToDeg) && WriteAngle8(std::asin(z) * kRadToDeg);
}

bool PacketWriter::WriteWString(const BLWString& text) { return WriteWString(text.c_str()); }

bool PacketWriter::WriteString(const BLString& text) { return WriteString(text.c_str()); }

bool PacketWriter::WriteWString(const char16_t* text) {
  int n = 0;
  if (text != nullptr)
    while (text[n] != 0 && n <= 32767) ++n;
  if (n > 32767) {
    // A negative count never fits, so this records an overflow, unless the buffer is quiet,
    // without writing or moving.
    CheckOverflow(-1);
    return false;
  }
  if (!WriteInt16(static_cast<int16_t>(n))) return false;
  for (int i = 0; i < n; ++i)
    if (!WriteUInt16(text[i])) return false;
  return true;
}

bool PacketWriter::WriteString(const char* text) {
  const size_t n = text != nullptr ? std::strlen(text) : 0;
  if (n > 32767) {
    CheckOverflow(-1);
    return false;
  }
  // For a null text n is 0, so only the length goes out and Put does not touch the pointer.
  return WriteInt16(static_cast<int16_t>(n)) && Put(reinterpret_cast<const uint8_t*>(text), static_cast<int>(n));
}

bool PacketWriter::WriteStringZ(const char* text) {
  if (text == nullptr) text = "";
  for (size_t i = 0;; ++i) {
    // The terminator is written before the loop tests for it, so the reader finds its end mark; a
    // null text becomes that single zero byte.
    if (!WriteInt8(static_cast<int8_t>(text[i]))) return false;
    if (text[i] == 0) return true;
  }
}

bool PacketWriter::WriteBool(bool value) { return WriteInt8(value ? 1 : 0); }

bool PacketWriter::WriteShortValue(int value) { return WriteUInt16(static_cast<uint16_t>(value)); }

bool PacketWriter::WriteBytes(const void* bytes, int count) {
  if (bytes == nullptr && count > 0) return false;
  return Put(static_cast<const uint8_t*>(bytes), count);
}
