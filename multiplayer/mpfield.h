#pragma once
// The wire types of the events' fields: each kind names the value it holds and how it is
// written and read. A read fails (false) when the bits end, a count passes its cap or the bits
// left, a float is no number or infinite, or a player index is out of its range; the events'
// readers stop there.
#include <cstdint>
#include <vector>

#include "baselib/core/colour.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"
#include "world/quaternion.h"

class Archive;

namespace mpfield {

enum Kind {
  kInt32,
  kUInt32,
  kFloat,
  kBool,
  kInt8,
  kUInt8,
  kUInt16,
  kDouble,
  kVector,
  kRotation,
  kMatrix,
  kColour,
  kText,
  kWide,
  kBytes,
  kDict,
  kDictWide,
  kPlayer,    // int32 player index 0..3, or -1 for none
  kReceiver,  // int8 player index 0..3, -1 for all, -2 for none
  kIdList,    // int32 count, then that many int32 ids
  kCustom,    // written by the event's own code (a record, a conditional field)
};

// Longest plain text, ids in a list.
constexpr int kMaxText = 4096;
constexpr int kMaxIds = 16384;

// The kind's bits for a value that takes a fixed width; -1 for counted or custom kinds.
int FixedBits(Kind kind);
const char* KindName(Kind kind);

// The default colour of a message: opaque white.
inline ::Colour White() { return ::Colour(uint8_t(255), uint8_t(255), uint8_t(255), uint8_t(255)); }

bool Finite(float value);
bool Finite(const VisVector_cl& value);

bool WriteInt32(Archive& stream, int32_t value);
bool ReadInt32(Archive& stream, int32_t& value);
bool WriteUInt32(Archive& stream, uint32_t value);
bool ReadUInt32(Archive& stream, uint32_t& value);
bool WriteFloat(Archive& stream, float value);
bool ReadFloat(Archive& stream, float& value);
bool WriteBool(Archive& stream, bool value);
bool ReadBool(Archive& stream, bool& value);
bool WriteInt8(Archive& stream, int8_t value);
bool ReadInt8(Archive& stream, int8_t& value);
bool WriteUInt8(Archive& stream, uint8_t value);
bool ReadUInt8(Archive& stream, uint8_t& value);
bool WriteUInt16(Archive& stream, uint16_t value);
bool ReadUInt16(Archive& stream, uint16_t& value);
bool WriteDouble(Archive& stream, double value);
bool ReadDouble(Archive& stream, double& value);
bool WriteVector(Archive& stream, const VisVector_cl& value);
bool ReadVector(Archive& stream, VisVector_cl& value);
bool WriteRotation(Archive& stream, const Quaternion& value);
bool ReadRotation(Archive& stream, Quaternion& value);
bool WriteColour(Archive& stream, const ::Colour& value);
bool ReadColour(Archive& stream, ::Colour& value);
bool WriteText(Archive& stream, const BLString& value);
bool ReadText(Archive& stream, BLString& value);
bool WriteWide(Archive& stream, const BLWString& value);
bool ReadWide(Archive& stream, BLWString& value);
bool WriteBytes(Archive& stream, const std::vector<uint8_t>& value);
bool ReadBytes(Archive& stream, std::vector<uint8_t>& value);
bool WriteDict(Archive& stream, const BLString& value);
bool ReadDict(Archive& stream, BLString& value);
bool WriteDictWide(Archive& stream, const BLWString& value);
bool ReadDictWide(Archive& stream, BLWString& value);
bool WritePlayer(Archive& stream, int32_t value);
bool ReadPlayer(Archive& stream, int32_t& value);
bool WriteReceiver(Archive& stream, int8_t value);
bool ReadReceiver(Archive& stream, int8_t& value);
bool WriteIdList(Archive& stream, const std::vector<int32_t>& value);
bool ReadIdList(Archive& stream, std::vector<int32_t>& value);

// The kinds as the generated events name them: the value type and its two functions.
#define KV4_MP_KIND(Name, Type)                                                              \
  struct Name {                                                                              \
    using type = Type;                                                                       \
    static constexpr Kind kKind = k##Name;                                                   \
    static bool Write(Archive& stream, const Type& value) { return Write##Name(stream, value); } \
    static bool Read(Archive& stream, Type& value) { return Read##Name(stream, value); }      \
  };
KV4_MP_KIND(Int32, int32_t)
KV4_MP_KIND(UInt32, uint32_t)
KV4_MP_KIND(Float, float)
KV4_MP_KIND(Bool, bool)
KV4_MP_KIND(Int8, int8_t)
KV4_MP_KIND(UInt8, uint8_t)
KV4_MP_KIND(UInt16, uint16_t)
KV4_MP_KIND(Double, double)
KV4_MP_KIND(Vector, VisVector_cl)
KV4_MP_KIND(Rotation, Quaternion)
KV4_MP_KIND(Colour, ::Colour)
KV4_MP_KIND(Text, BLString)
KV4_MP_KIND(Wide, BLWString)
KV4_MP_KIND(Bytes, std::vector<uint8_t>)
KV4_MP_KIND(Dict, BLString)
KV4_MP_KIND(DictWide, BLWString)
KV4_MP_KIND(Player, int32_t)
KV4_MP_KIND(Receiver, int8_t)
KV4_MP_KIND(IdList, std::vector<int32_t>)
#undef KV4_MP_KIND

// Kinds that only describe a landed class's field.
struct Matrix {
  static constexpr Kind kKind = kMatrix;
};
struct Custom {
  static constexpr Kind kKind = kCustom;
};

}  // namespace mpfield
