#pragma once
// BinaryXMLNode: an element of a parameter document, with typed attributes.
// There is no conversion between types: an integer attribute is not found
// by GetFloat, and a number stored as text is not found by GetInt.
#include "baselib/xml/binaryxmlattribute.h"
#include "baselib/xml/binaryxmlbase.h"

class BinaryXMLNode : public BinaryXMLBase {
 public:
  BinaryXMLNode() : BinaryXMLBase(kElement) {}
  explicit BinaryXMLNode(const BLWString& name) : BinaryXMLBase(kElement) { mName = name; }

  // True and the value when the attribute exists with that type; otherwise
  // false and the output is left alone.
  bool GetInt(const BLWString& name, int* value) const;
  bool GetFloat(const BLWString& name, float* value) const;
  bool GetDouble(const BLWString& name, double* value) const;
  bool GetString(const BLWString& name, BLString* value) const;
  bool GetWString(const BLWString& name, BLWString* value) const;
  // True and value != 0 for an integer attribute; otherwise false, and the
  // output is false as well.
  bool GetBool(const BLWString& name, bool* value) const;

  // Replace the type and value of the attribute with that name, or append one.
  void SetAttribute(const BLWString& name, const BLWString& value);
  void SetAttribute(const BLWString& name, const BLString& value);
  void SetAttribute(const BLWString& name, const char* value);
  void SetAttribute(const BLWString& name, const char16_t* value);
  void SetInt(const BLWString& name, int value);
  void SetFloat(const BLWString& name, float value);
  void SetDouble(const BLWString& name, double value);
  void SetBool(const BLWString& name, bool value);
  void RemoveAttribute(const BLWString& name);

  BinaryXMLAttribute* FirstAttribute() const { return mAttributes.First(); }
  BinaryXMLAttribute* LastAttribute() const { return mAttributes.Last(); }
  int GetAttributeCount() const { return mAttributes.Count(); }

  BinaryXMLBase* Clone() const override;

 protected:
  int64_t GetAttributesSize() const override { return mAttributes.GetSize(); }
  bool ReadAttributes(BinaryXMLCursor& in) override { return mAttributes.Read(in); }
  void WriteAttributes(BinaryXMLWriter& out) const override { mAttributes.Write(out); }

 private:
  // The attribute with that name, appended when missing; null when memory runs out.
  BinaryXMLAttribute* Slot(const BLWString& name);

  BinaryXMLAttributeSet mAttributes;
};
