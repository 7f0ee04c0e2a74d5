/*
 * Stores typed attributes and turns them into a binary form and back. An attribute is written as
 * its name, a 32-bit type and then a value whose layout depends on that type; a set is a 32-bit
 * count followed by its attributes. GetSize, Read and Write each spell out this layout, so a
 * change to one must be made in all three. The buffer overloads wrap the cursor and writer
 * overloads, which let a set pass one stream through its attributes. Sets link their attributes in
 * a ring around mSentinel and own them.
 */
#include "baselib/xml/binaryxmlattribute.h"

#include <cstring>
#include <new>

#include "baselib/xml/xmllinks.h"

bool BinaryXMLAttribute::GetInt(int* value) const {
  // The type must match exactly, with no conversion: GetInt on an attribute holding a float
  // returns false.
  if (mType != kInt) return false;
  *value = mNumber.i;
  return true;
}

bool BinaryXMLAttribute::GetFloat(float* value) const {
  if (mType != kFloat) return false;
  *value = mNumber.f;
  return true;
}

bool BinaryXMLAttribute::GetDouble(double* value) const {
  if (mType != kDouble) return false;
  *value = mNumber.d;
  return true;
}

bool BinaryXMLAttribute::GetWString(BLWString* value) const {
  if (mType != kString) return false;
  *value = mText;
  return true;
}

bool BinaryXMLAttribute::GetString(BLString* value) const {
  if (mType != kString) return false;
  *value = mText.ToNarrow();
  return true;
}

void BinaryXMLAttribute::SetInt(int value) {
  // Drops text left from an earlier SetString, since only kString uses mText.
  mText = BLWString(nullptr);
  mType = kInt;
  mNumber.i = value;
}

void BinaryXMLAttribute::SetFloat(float value) {
  mText = BLWString(nullptr);
  mType = kFloat;
  mNumber.f = value;
}

void BinaryXMLAttribute::SetDouble(double value) {
  mText = BLWString(nullptr);
  mType = kDouble;
  mNumber.d = value;
}

void BinaryXMLAttribute::SetString(const BLWString& value) {
  mText = value;
  mType = kString;
  // Writing the double clears all eight bytes of the union, not just the four that i and f use.
  mNumber.d = 0;
}

BinaryXMLAttribute* BinaryXMLAttribute::Next() const { return AttributeRing<BinaryXMLAttribute>::Next(*this); }

BinaryXMLAttribute* BinaryXMLAttribute::Previous() const { return AttributeRing<BinaryXMLAttribute>::Previous(*this); }

int64_t BinaryXMLAttribute::GetSize() const {
  // The 4 is the type word, present even when no value follows; a kDouble attribute therefore
  // takes its name's size plus 12.
  int64_t size = BinaryXMLTextSize(mName) + 4;
  switch (mType) {
    case kInt:
    case kFloat: return size + 4;
    case kDouble: return size + 8;
    case kString: return size + BinaryXMLTextSize(mText);
    default: return size;
  }
}

bool BinaryXMLAttribute::Read(BinaryXMLCursor& in) {
  uint32_t type;
  if (!in.ReadText(&mName) || !in.ReadU32(&type)) return false;
  mText = BLWString(nullptr);
  mNumber.d = 0;
  // The number is kept as read, even outside the enum, so Write puts the same type back.
  mType = static_cast<int>(type);
  switch (mType) {
    case kInt:
    case kFloat: {
      uint32_t bits;
      if (!in.ReadU32(&bits)) return false;
      // i and f share the same four bytes, so one bit copy serves both types and keeps a float's
      // exact pattern.
      std::memcpy(&mNumber.i, &bits, 4);
      return true;
    }
    case kDouble: {
      uint64_t bits;
      if (!in.ReadU64(&bits)) return false;
      std::memcpy(&mNumber.d, &bits, 8);
      return true;
    }
    case kString: return in.ReadText(&mText);
    default: return true;  // nothing follows an unknown type
  }
}

void BinaryXMLAttribute::Write(BinaryXMLWriter& out) const {
  out.WriteText(mName);
  out.WriteU32(static_cast<uint32_t>(mType));
  switch (mType) {
    case kInt:
    case kFloat: {
      uint32_t bits;
      std::memcpy(&bits, &mNumber.i, 4);
      out.WriteU32(bits);
      break;
    }
    case kDouble: {
      uint64_t bits;
      std::memcpy(&bits, &mNumber.d, 8);
      out.WriteU64(bits);
      break;
    }
    case kString: out.WriteText(mText); break;
    default: break;
  }
}

int64_t BinaryXMLAttribute::Read(const uint8_t* data, int64_t size) {
  BinaryXMLCursor in{data, data + size};
  // Success gives the number of bytes consumed, which may be less than size; -1 means the data
  // could not be read.
  return Read(in) ? in.p - data : -1;
}

int64_t BinaryXMLAttribute::Write(uint8_t* data, int64_t size) const {
  BinaryXMLWriter out{data, data + size};
  Write(out);
  // The individual writes go unchecked; the writer's failed flag is tested once, here at the end.
  return out.failed ? -1 : out.p - data;
}

BinaryXMLAttributeSet::BinaryXMLAttributeSet() { AttributeRing<BinaryXMLAttribute>::Init(mSentinel); }

BinaryXMLAttributeSet::~BinaryXMLAttributeSet() { Clear(); }

BinaryXMLAttribute* BinaryXMLAttributeSet::First() const { return AttributeRing<BinaryXMLAttribute>::First(mSentinel); }

BinaryXMLAttribute* BinaryXMLAttributeSet::Last() const { return AttributeRing<BinaryXMLAttribute>::Last(mSentinel); }

BinaryXMLAttribute* BinaryXMLAttributeSet::Find(const BLWString& name) const {
  // The ring leads back to the sentinel, which ends the walk; an empty set ends at once because
  // the sentinel is then its own neighbour.
  for (BinaryXMLAttribute* a = mSentinel.mNext; a != &mSentinel; a = a->mNext)
    if (a->mName == name) return a;
  return nullptr;
}

void BinaryXMLAttributeSet::Add(BinaryXMLAttribute* attribute) {
  AttributeRing<BinaryXMLAttribute>::Append(mSentinel, attribute);
  ++mCount;
}

void BinaryXMLAttributeSet::Remove(BinaryXMLAttribute* attribute) {
  // Unlinking comes first because it needs the attribute's own links, which the delete destroys.
  AttributeRing<BinaryXMLAttribute>::Unlink(attribute);
  delete attribute;
  --mCount;
}

void BinaryXMLAttributeSet::Clear() {
  AttributeRing<BinaryXMLAttribute>::DeleteAll(mSentinel);
  mCount = 0;
}

int64_t BinaryXMLAttributeSet::GetSize() const {
  // The leading count takes four bytes, so an empty set has size 4.
  int64_t size = 4;
  for (const BinaryXMLAttribute* a = First(); a != nullptr; a = a->Next()) size += a->GetSize();
  return size;
}

bool BinaryXMLAttributeSet::Read(BinaryXMLCursor& in) {
  uint32_t count;
  if (!in.ReadU32(&count)) return false;
  // Each attribute takes at least its name count and its type.
  if (static_cast<int64_t>(count) > in.Left() / 8) {
    // With 20 bytes left at most two attributes could fit, so a count of 3 is refused before
    // anything is allocated.
    in.failed = true;
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    BinaryXMLAttribute* attribute = new (std::nothrow) BinaryXMLAttribute();
    if (attribute == nullptr) {
      in.failed = true;
      return false;
    }
    if (!attribute->Read(in)) {
      // The attribute is not in the set yet, so it must be freed here; those added in earlier
      // rounds stay in the set.
      delete attribute;
      return false;
    }
    Add(attribute);
  }
  return true;
}

void BinaryXMLAttributeSet::Write(BinaryXMLWriter& out) const {
  out.WriteU32(static_cast<uint32_t>(mCount));
  for (const BinaryXMLAttribute* a = First(); a != nullptr; a = a->Next()) a->Write(out);
}

int64_t BinaryXMLAttributeSet::Read(const uint8_t* data, int64_t size) {
  BinaryXMLCursor in{data, data + size};
  return Read(in) ? in.p - data : -1;
}

int64_t BinaryXMLAttributeSet::Write(uint8_t* data, int64_t size) const {
  BinaryXMLWriter out{data, data + size};
  Write(out);
  return out.failed ? -1 : out.p - data;
}
