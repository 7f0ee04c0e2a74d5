#pragma once
// PacketReader: reads what PacketWriter wrote (see packetwriter.h for the
// forms). A primitive read that would pass the end reads nothing and leaves
// its target unchanged; a composite read stops at the first part that fails
// and leaves its target unchanged.
#include <cstdint>

#include "baselib/streams/packetbuffer.h"

class BLString;
class BLWString;
class VisVector_cl;

class PacketReader : public PacketBuffer {
 public:
  bool ReadInt8(int8_t& value);
  bool ReadUInt8(uint8_t& value);
  bool ReadInt16(int16_t& value);
  bool ReadUInt16(uint16_t& value);
  bool ReadInt32(int32_t& value);
  bool ReadUInt32(uint32_t& value);
  bool ReadInt31(int32_t& value);
  bool ReadScaled(int32_t& value);
  bool ReadFloat(float& value);
  bool ReadAngle16(float& degrees);
  bool ReadAngle8(float& degrees);
  bool ReadUnit16(float& value);
  bool ReadUnit8(float& value);
  bool ReadVector(VisVector_cl& v);
  bool ReadPosition(VisVector_cl& v);
  bool ReadPositionTenths(VisVector_cl& v);
  bool ReadDirection(VisVector_cl& v);
  // False for a negative length or when the text is cut; the string is then
  // unchanged.
  bool ReadWString(BLWString& text);
  bool ReadString(BLString& text);
  // Characters up to the terminator into a buffer of capacity characters.
  // False when capacity characters go by without a terminator or the packet
  // ends; the buffer then holds what fitted, terminated, when capacity > 0.
  bool ReadStringZ(char* buffer, int capacity);
  bool ReadBool(bool& value);
  // An unsigned 16-bit field.
  bool ReadShortValue(int& value);
  bool ReadBytes(void* bytes, int count);

 private:
  bool Get(uint8_t* bytes, int count);
};
