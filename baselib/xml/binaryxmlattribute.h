#pragma once
// BinaryXMLAttribute: a named, typed value of a parameter document node, and
// BinaryXMLAttributeSet, the ordered set of a node's attributes.
#include "baselib/xml/binaryxmlitem.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

template <class Attribute>
struct AttributeRing;

class BinaryXMLAttribute : public BinaryXMLItem {
 public:
  enum Type { kNone = 0, kInt = 1, kFloat = 2, kDouble = 3, kString = 4 };

  BinaryXMLAttribute() = default;
  explicit BinaryXMLAttribute(const BLWString& name) : mName(name) {}
  BinaryXMLAttribute(const BinaryXMLAttribute&) = delete;
  BinaryXMLAttribute& operator=(const BinaryXMLAttribute&) = delete;

  const BLWString& Name() const { return mName; }
  void SetName(const BLWString& name) { mName = name; }
  int Type() const { return mType; }

  // True and the value only when the attribute holds that type; otherwise the
  // output is left alone.
  bool GetInt(int* value) const;
  bool GetFloat(float* value) const;
  bool GetDouble(double* value) const;
  bool GetWString(BLWString* value) const;
  bool GetString(BLString* value) const;

  // Replace type and value.
  void SetInt(int value);
  void SetFloat(float value);
  void SetDouble(double value);
  void SetString(const BLWString& value);

  // The neighbours in the set, null at either end.
  BinaryXMLAttribute* Next() const;
  BinaryXMLAttribute* Previous() const;

  int64_t GetSize() const override;
  int64_t Read(const uint8_t* data, int64_t size) override;
  int64_t Write(uint8_t* data, int64_t size) const override;
  bool Read(BinaryXMLCursor& in);
  void Write(BinaryXMLWriter& out) const;

 private:
  BLWString mName;
  int mType = kNone;
  union {
    int32_t i;
    float f;
    double d;
  } mNumber{};
  BLWString mText;
  BinaryXMLAttribute* mPrev = nullptr;
  BinaryXMLAttribute* mNext = nullptr;
  bool mSentinel = false;

  friend class BinaryXMLAttributeSet;
  friend struct AttributeRing<BinaryXMLAttribute>;
};

class BinaryXMLAttributeSet : public BinaryXMLItem {
 public:
  BinaryXMLAttributeSet();
  ~BinaryXMLAttributeSet() override;
  BinaryXMLAttributeSet(const BinaryXMLAttributeSet&) = delete;
  BinaryXMLAttributeSet& operator=(const BinaryXMLAttributeSet&) = delete;

  int Count() const { return mCount; }
  BinaryXMLAttribute* First() const;
  BinaryXMLAttribute* Last() const;
  // The first attribute with that name (ignoring case), or null.
  BinaryXMLAttribute* Find(const BLWString& name) const;
  // Takes the attribute over and appends it.
  void Add(BinaryXMLAttribute* attribute);
  // Unlinks and destroys the attribute, which must be in this set.
  void Remove(BinaryXMLAttribute* attribute);
  void Clear();

  int64_t GetSize() const override;
  int64_t Read(const uint8_t* data, int64_t size) override;
  int64_t Write(uint8_t* data, int64_t size) const override;
  bool Read(BinaryXMLCursor& in);
  void Write(BinaryXMLWriter& out) const;

 private:
  int mCount = 0;
  BinaryXMLAttribute mSentinel;
};
