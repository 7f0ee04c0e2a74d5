// The wire types of the events' fields.
#include "multiplayer/mpfield.h"

#include <cmath>
#include <cstring>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/streamstringdictionary.h"

namespace mpfield {

namespace {

// A count of units of unitBits bits is refused beyond its cap or the bits left.
bool CountFits(Archive& stream, uint32_t count, uint32_t cap, int unitBits, const char* what) {
  // The stream reports whole bytes, while a bool takes a single bit, so up to seven further bits
  // are allowed for. With 10 bytes left the limit is 87 bits: a wide text of 5 units (80 bits)
  // fits, one of 6 (96 bits) does not.
  const int64_t bitsLeft = int64_t(stream.GetBytesLeft()) * 8 + 7;
  // The product is taken in 64 bits because a count near 2^32 times the unit size would overflow
  // 32 bits. The readers make this test before they size a buffer, so a huge count from the wire
  // never leads to a huge allocation.
  if (count <= cap && int64_t(count) * unitBits <= bitsLeft) return true;
  LogPrintf("?multiplayer: %s of %u (at most %u, %lld bits left) refused", what, count, cap,
            static_cast<long long>(bitsLeft));
  return false;
}

// The narrow and the wide dictionary kinds go through this one instance and so share its state.
StreamStringDictionary& Dictionary() { return *StreamStringDictionary::GetInstance(); }

}  // namespace

// These widths must agree with what the Write functions put on the wire: a vector is three 32-bit
// floats (96), a rotation four (128), a colour four bytes (32). Texts, byte blocks, dictionary
// texts, id lists and custom fields fall to the default.
int FixedBits(Kind kind) {
  switch (kind) {
    case kInt32: case kUInt32: case kFloat: case kColour: case kPlayer: return 32;
    case kBool: return 1;
    case kInt8: case kUInt8: case kReceiver: return 8;
    case kUInt16: return 16;
    case kDouble: return 64;
    case kVector: return 96;
    case kRotation: return 128;
    case kMatrix: return 288;
    default: return -1;
  }
}

// The names are indexed by the enum value, so a new Kind needs its name at the same position. The
// range test relies on kCustom staying the last enumerator; a value outside gives "?".
const char* KindName(Kind kind) {
  static const char* const kNames[] = {"int32", "uint32", "float", "bool", "int8", "uint8", "uint16",
                                       "double", "vector", "rotation", "matrix", "colour", "text", "wide text",
                                       "byte block", "dictionary text", "dictionary wide text", "player",
                                       "receiver", "id list", "custom"};
  return kind >= 0 && kind <= kCustom ? kNames[kind] : "?";
}

bool Finite(float value) { return std::isfinite(value); }
bool Finite(const VisVector_cl& value) { return Finite(value.x) && Finite(value.y) && Finite(value.z); }

bool WriteInt32(Archive& stream, int32_t value) { return stream.Write(static_cast<int>(value)) != 0; }
// The value is read into a local first and handed over only on success, so a failed read leaves
// the caller's variable as it was. Most readers below keep this rule.
bool ReadInt32(Archive& stream, int32_t& value) {
  int v = 0;
  if (stream.Read(v) == 0) return false;
  value = v;
  return true;
}

bool WriteUInt32(Archive& stream, uint32_t value) { return stream.Write(static_cast<unsigned int>(value)) != 0; }
bool ReadUInt32(Archive& stream, uint32_t& value) {
  unsigned int v = 0;
  if (stream.Read(v) == 0) return false;
  value = v;
  return true;
}

bool WriteFloat(Archive& stream, float value) { return stream.Write(value) != 0; }
bool ReadFloat(Archive& stream, float& value) {
  float v = 0.0f;
  if (stream.Read(v) == 0) return false;
  // ReadVector and ReadRotation are built on this function, so a NaN or an infinity in one
  // component refuses the whole vector or rotation.
  if (!Finite(v)) {
    LogPrintf("?multiplayer: a float that is no number refused");
    return false;
  }
  value = v;
  return true;
}

bool WriteBool(Archive& stream, bool value) { return stream.Write(value) != 0; }
// Here the caller's variable goes straight to the stream, without the local copy the other scalar
// readers use.
bool ReadBool(Archive& stream, bool& value) { return stream.Read(value) != 0; }

bool WriteInt8(Archive& stream, int8_t value) { return stream.Write(static_cast<char>(value)) != 0; }
bool ReadInt8(Archive& stream, int8_t& value) {
  char v = 0;
  if (stream.Read(v) == 0) return false;
  // Whether plain char is signed depends on the platform; the cast makes the byte 0xFE come out as
  // -2 either way, which ReadReceiver depends on.
  value = static_cast<int8_t>(v);
  return true;
}

bool WriteUInt8(Archive& stream, uint8_t value) { return stream.Write(static_cast<unsigned char>(value)) != 0; }
bool ReadUInt8(Archive& stream, uint8_t& value) {
  unsigned char v = 0;
  if (stream.Read(v) == 0) return false;
  value = v;
  return true;
}

bool WriteUInt16(Archive& stream, uint16_t value) { return stream.Write(static_cast<unsigned short>(value)) != 0; }
bool ReadUInt16(Archive& stream, uint16_t& value) {
  unsigned short v = 0;
  if (stream.Read(v) == 0) return false;
  value = v;
  return true;
}

// The bit pattern travels as two 32-bit words, low word first: 1.0 is 0x3FF0000000000000 and goes
// out as 0x00000000, then 0x3FF00000. memcpy takes the bits over without breaking the aliasing
// rules.
bool WriteDouble(Archive& stream, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return WriteUInt32(stream, static_cast<uint32_t>(bits & 0xffffffffu)) &&
         WriteUInt32(stream, static_cast<uint32_t>(bits >> 32));
}
bool ReadDouble(Archive& stream, double& value) {
  uint32_t low = 0, high = 0;
  if (!ReadUInt32(stream, low) || !ReadUInt32(stream, high)) return false;
  // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // The words are read in the order WriteDouble sends them.
  const uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
  double v = 0.0;
  std::memcpy(&v, &bits, sizeof v);
  if (!std::isfinite(v)) {
    LogPrintf("?multiplayer: a double that is no number refused");
    return false;
  }
  value = v;
  return true;
}

bool WriteVector(Archive& stream, const VisVector_cl& value) {
  return WriteFloat(stream, value.x) && WriteFloat(stream, value.y) && WriteFloat(stream, value.z);
}
bool ReadVector(Archive& stream, VisVector_cl& value) {
  // Working on a copy keeps the caller's vector whole: if z fails after x and y were read, none of
  // the three changes.
  VisVector_cl v = value;
  if (!ReadFloat(stream, v.x) || !ReadFloat(stream, v.y) || !ReadFloat(stream, v.z)) return false;
  value = v;
  return true;
}

bool WriteRotation(Archive& stream, const Quaternion& value) {
  return WriteFloat(stream, value.x) && WriteFloat(stream, value.y) && WriteFloat(stream, value.z) &&
         WriteFloat(stream, value.w);
}
bool ReadRotation(Archive& stream, Quaternion& value) {
  Quaternion q = value;
  if (!ReadFloat(stream, q.x) || !ReadFloat(stream, q.y) || !ReadFloat(stream, q.z) || !ReadFloat(stream, q.w))
    return false;
  value = q;
  return true;
}

bool WriteColour(Archive& stream, const ::Colour& value) {
  return WriteUInt8(stream, value.GetRed()) && WriteUInt8(stream, value.GetGreen()) &&
         WriteUInt8(stream, value.GetBlue()) && WriteUInt8(stream, value.GetAlpha());
}
bool ReadColour(Archive& stream, ::Colour& value) {
  uint8_t c[4] = {};
  // The bytes arrive as red, green, blue, alpha, the order of WriteColour, and are passed on in
  // that order.
  for (uint8_t& part : c)
    if (!ReadUInt8(stream, part)) return false;
  value = ::Colour(c[0], c[1], c[2], c[3]);
  return true;
}

// The wire holds the count and then the characters, with no terminator. ReadText refuses more than
// kMaxText characters, so a sender has to stay within that.
bool WriteText(Archive& stream, const BLString& value) {
  const int n = value.Length();
  if (!WriteUInt32(stream, static_cast<uint32_t>(n))) return false;
  const char* text = value.c_str();
  for (int i = 0; i < n; ++i)
    if (stream.Write(text[i]) == 0) return false;
  return true;
}
bool ReadText(Archive& stream, BLString& value) {
  uint32_t n = 0;
  if (!ReadUInt32(stream, n) || !CountFits(stream, n, kMaxText, 8, "a text")) return false;
  // The extra zero element ends the string, since data() passes no length along. CountFits has
  // already held n to 4096, so n + 1 cannot wrap.
  std::vector<char> text(n + 1, '\0');
  for (uint32_t i = 0; i < n; ++i)
    if (stream.Read(text[i]) == 0) return false;
  value = BLString(text.data());
  return true;
}

bool WriteWide(Archive& stream, const BLWString& value) {
  const int n = value.Length();
  if (!WriteUInt32(stream, static_cast<uint32_t>(n))) return false;
  const char16_t* text = value.Text();
  for (int i = 0; i < n; ++i)
    if (!WriteUInt16(stream, static_cast<uint16_t>(text[i]))) return false;
  return true;
}
// The count is in 16-bit units, not bytes: a text at the cap of 4096 units needs 8192 bytes left
// in the stream, while a narrow one needs 4096.
bool ReadWide(Archive& stream, BLWString& value) {
  uint32_t n = 0;
  if (!ReadUInt32(stream, n) || !CountFits(stream, n, kMaxText, 16, "a wide text")) return false;
  std::vector<char16_t> text(n + 1, u'\0');
  for (uint32_t i = 0; i < n; ++i) {
    uint16_t unit = 0;
    if (!ReadUInt16(stream, unit)) return false;
    // A zero unit would end the text early; it stands for nothing a peer may send.
    text[i] = unit != 0 ? static_cast<char16_t>(unit) : u'?';
  }
  value = BLWString(text.data());
  return true;
}

bool WriteBytes(Archive& stream, const std::vector<uint8_t>& value) {
  if (!WriteUInt32(stream, static_cast<uint32_t>(value.size()))) return false;
  for (uint8_t byte : value)
    if (!WriteUInt8(stream, byte)) return false;
  return true;
}
bool ReadBytes(Archive& stream, std::vector<uint8_t>& value) {
  uint32_t n = 0;
  if (!ReadUInt32(stream, n) || !CountFits(stream, n, Archive::kMaxDataBytes, 8, "a byte block")) return false;
  std::vector<uint8_t> bytes(n);
  for (uint8_t& byte : bytes)
    if (!ReadUInt8(stream, byte)) return false;
  // The swap comes only after the last byte has been read, so a block cut short leaves the old
  // content; it also avoids copying the buffer. A count of 0 succeeds and empties the value.
  value.swap(bytes);
  return true;
}

// The four dictionary functions add no check of their own: form, limits and success are the
// dictionary's.
bool WriteDict(Archive& stream, const BLString& value) { return Dictionary().Write(stream, value); }
bool ReadDict(Archive& stream, BLString& value) { return Dictionary().Read(stream, value); }
bool WriteDictWide(Archive& stream, const BLWString& value) { return Dictionary().WriteWide(stream, value); }
bool ReadDictWide(Archive& stream, BLWString& value) { return Dictionary().ReadWide(stream, value); }

bool WritePlayer(Archive& stream, int32_t value) { return WriteInt32(stream, value); }
bool ReadPlayer(Archive& stream, int32_t& value) {
  int32_t v = 0;
  if (!ReadInt32(stream, v)) return false;
  // The range is tested on reading only; WritePlayer sends what it is given. So 3 and -1 arrive,
  // while 4 is logged and fails the read.
  if (v < -1 || v > 3) {
    LogPrintf("?multiplayer: player index %d refused (0 to 3, or -1)", v);
    return false;
  }
  value = v;
  return true;
}

bool WriteReceiver(Archive& stream, int8_t value) { return WriteInt8(stream, value); }
bool ReadReceiver(Archive& stream, int8_t& value) {
  int8_t v = 0;
  if (!ReadInt8(stream, v)) return false;
  if (v < -2 || v > 3) {
    LogPrintf("?multiplayer: receiver %d refused (0 to 3, -1 or -2)", v);
    return false;
  }
  value = v;
  return true;
}

bool WriteIdList(Archive& stream, const std::vector<int32_t>& value) {
  if (!WriteInt32(stream, static_cast<int32_t>(value.size()))) return false;
  for (int32_t id : value)
    if (!WriteInt32(stream, id)) return false;
  return true;
}
bool ReadIdList(Archive& stream, std::vector<int32_t>& value) {
  int32_t n = 0;
  if (!ReadInt32(stream, n)) return false;
  // The count is signed on the wire, so a negative one is turned away before the cast, where -1
  // would become 4294967295. That case fails without a log line; a count that is too large gets
  // one from CountFits.
  if (n < 0 || !CountFits(stream, static_cast<uint32_t>(n), kMaxIds, 32, "an id list")) return false;
  std::vector<int32_t> ids(static_cast<size_t>(n), -1);
  for (int32_t& id : ids)
    if (!ReadInt32(stream, id)) return false;
  value.swap(ids);
  return true;
}

}  // namespace mpfield
