#pragma once
// PacketWriter: writes little-endian values, several in compact forms, into
// the attached block. Every primitive write checks that it fits first; a
// composite write stops at the first part that does not fit and returns
// false with the earlier parts written.
//
// Compact forms:
//   Int31     -16384..16383: one 16-bit field, bit 15 clear, the low 15 bits;
//             otherwise the low 15 bits with bit 15 set, then a signed 16-bit
//             field holding value >> 15 (values clamped to -2^30 .. 2^30-1)
//   Scaled    one 16-bit field: bit 15 the sign; a magnitude below 16384 as it
//             is, else halved k times until below 32768 and stored with its
//             low 4 bits replaced by k; 32767 when 15 halvings do not suffice
//   Angle16/8 degrees as floor(a * 65536 / 360 + 0.5) or floor(a * 256 / 360
//             + 0.5), low 16 or 8 bits
//   Unit16/8  floor(v * 65535 + 0.5) or floor(v * 255 + 0.5)
//   Direction the length in tenths (Scaled); when not 0, azimuth and
//             elevation of the unit vector as Angle8
#include <cstdint>

#include "baselib/streams/packetbuffer.h"

class BLString;
class BLWString;
class VisVector_cl;

class PacketWriter : public PacketBuffer {
 public:
  bool WriteInt8(int8_t value);
  bool WriteUInt8(uint8_t value);
  bool WriteInt16(int16_t value);
  bool WriteUInt16(uint16_t value);
  bool WriteInt32(int32_t value);
  bool WriteUInt32(uint32_t value);
  bool WriteInt31(int32_t value);
  bool WriteScaled(int32_t value);
  bool WriteFloat(float value);
  bool WriteAngle16(float degrees);
  bool WriteAngle8(float degrees);
  bool WriteUnit16(float value);
  bool WriteUnit8(float value);
  bool WriteVector(const VisVector_cl& v);
  // floor(c + 0.5) of x, y, z as Int31.
  bool WritePosition(const VisVector_cl& v);
  // floor(c * 10 + 0.5) of x, y, z as Scaled.
  bool WritePositionTenths(const VisVector_cl& v);
  bool WriteDirection(const VisVector_cl& v);
  // Length as a signed 16-bit field, then the characters (2 bytes each for
  // wide text). A text of more than 32767 characters is refused.
  bool WriteWString(const BLWString& text);
  bool WriteString(const BLString& text);
  bool WriteWString(const char16_t* text);
  bool WriteString(const char* text);
  // Every character and the terminator, one byte each.
  bool WriteStringZ(const char* text);
  bool WriteBool(bool value);
  // The low 16 bits.
  bool WriteShortValue(int value);
  bool WriteBytes(const void* bytes, int count);

 private:
  bool Put(const uint8_t* bytes, int count);
};
