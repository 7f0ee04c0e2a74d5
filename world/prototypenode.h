#pragma once
// PrototypeNode: one element of a prototype file in either of its forms, the
// XML text (attributes are texts) or the binary parameter document (typed
// attributes). The prototype readers and writers go through it, so that one
// piece of code handles both forms; where the forms differ (absent
// attributes, number formats) the callers ask IsBinary.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class BinaryXMLNode;
class XmlElement;

class PrototypeNode {
 public:
  PrototypeNode() = default;
  explicit PrototypeNode(XmlElement* element) : mXml(element) {}
  explicit PrototypeNode(BinaryXMLNode* node) : mBinary(node) {}

  bool IsValid() const { return mXml != nullptr || mBinary != nullptr; }
  bool IsBinary() const { return mBinary != nullptr; }
  XmlElement* Xml() const { return mXml; }
  BinaryXMLNode* Binary() const { return mBinary; }

  // Child elements by name; an invalid node when there is none.
  PrototypeNode FirstChild(const char* name) const;
  PrototypeNode NextSibling(const char* name) const;
  // Appends a new empty child element and answers it.
  PrototypeNode AddChild(const char* name) const;

  // True when the attribute is present (in the binary form: with that type).
  // The text form gives the text's leading number, 0 when it has none.
  bool GetInt(const char* name, int* value) const;
  bool GetFloat(const char* name, float* value) const;
  // A flag: the integer is not 0.
  bool GetFlag(const char* name, bool* value) const;
  bool GetText(const char* name, BLWString* value) const;
  bool GetNarrow(const char* name, BLString* value) const;
  // Present with any type.
  bool Has(const char* name) const;

  void SetInt(const char* name, int value) const;
  void SetFlag(const char* name, bool value) const { SetInt(name, value ? 1 : 0); }
  // A float attribute in the binary form, the value in the format in the text form.
  void SetFloat(const char* name, float value, const char* textFormat) const;
  // An integer in the binary form, hexadecimal "%08x" text in the text form.
  void SetHex(const char* name, uint32_t value) const;
  // A hexadecimal number of the text form, an integer of the binary form.
  bool GetHex(const char* name, uint32_t* value) const;
  void SetText(const char* name, const BLWString& value) const;
  void SetText(const char* name, const char* value) const;

 private:
  XmlElement* mXml = nullptr;
  BinaryXMLNode* mBinary = nullptr;
};

// Reads up to count numbers separated by blanks (and commas) from the text
// into values, leaving the rest of values alone; answers how many it read.
int ParseNumbers(const BLString& text, float* values, int count);
