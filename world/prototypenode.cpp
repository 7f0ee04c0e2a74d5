/*
 * Carries out each access to a prototype element on whichever tree the node wraps, the text one or
 * the binary one. A node that wraps neither finds nothing and ignores writes, so callers can chain
 * lookups and test IsValid only at the end. Getters report presence through their result, which
 * lets callers fill in a default first. ParseNumbers stands apart and splits a text into floats.
 */
#include "world/prototypenode.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/binaryxmlnode.h"
#include "baselib/xml/xmlelement.h"

// A failed lookup wraps a null pointer, which makes the result invalid; loops over siblings end on
// that.
PrototypeNode PrototypeNode::FirstChild(const char* name) const {
  if (mXml != nullptr) return PrototypeNode(mXml->FirstChildElement(name));
  if (mBinary != nullptr) return PrototypeNode(mBinary->FindChild(BLWString(name)));
  return PrototypeNode();
}

PrototypeNode PrototypeNode::NextSibling(const char* name) const {
  if (mXml != nullptr) return PrototypeNode(mXml->NextSiblingElement(name));
  if (mBinary != nullptr) return PrototypeNode(mBinary->NextSiblingElement(BLWString(name)));
  return PrototypeNode();
}

// The local element dies on return, so the node wraps the pointer that the insert call gives back.
PrototypeNode PrototypeNode::AddChild(const char* name) const {
  if (mXml != nullptr) {
    const XmlElement child(name);
    return PrototypeNode(static_cast<XmlElement*>(mXml->InsertEndChild(child)));
  }
  if (mBinary != nullptr) {
    const BinaryXMLNode child{BLWString(name)};
    return PrototypeNode(static_cast<BinaryXMLNode*>(mBinary->LinkEndChild(child)));
  }
  return PrototypeNode();
}

// The binary form compares names only, so a true answer does not promise that a typed getter will
// succeed.
bool PrototypeNode::Has(const char* name) const {
  if (mXml != nullptr) return mXml->Attribute(name) != nullptr;
  if (mBinary != nullptr) {
    for (const BinaryXMLAttribute* a = mBinary->FirstAttribute(); a != nullptr; a = a->Next())
      if (a->Name() == BLWString(name)) return true;
  }
  return false;
}

// In the text form a missing attribute leaves the value alone, but one that is present without a
// number overwrites it with 0 and still answers true.
bool PrototypeNode::GetInt(const char* name, int* value) const {
  if (mXml != nullptr) {
    const char16_t* text = mXml->Attribute(name);
    if (text == nullptr) return false;
    *value = BLLeadingInt(BLString(text).Text());
    return true;
  }
  return mBinary != nullptr && mBinary->GetInt(BLWString(name), value);
}

bool PrototypeNode::GetFloat(const char* name, float* value) const {
  if (mXml != nullptr) {
    const char16_t* text = mXml->Attribute(name);
    if (text == nullptr) return false;
    *value = BLLeadingFloat(BLString(text).Text());
    return true;
  }
  return mBinary != nullptr && mBinary->GetFloat(BLWString(name), value);
}

// Reading into a local keeps the caller's value unchanged on failure in both forms.
bool PrototypeNode::GetFlag(const char* name, bool* value) const {
  int number = 0;
  if (!GetInt(name, &number)) return false;
  *value = number != 0;
  return true;
}

bool PrototypeNode::GetText(const char* name, BLWString* value) const {
  if (mXml != nullptr) {
    const char16_t* text = mXml->Attribute(name);
    if (text == nullptr) return false;
    *value = BLWString(text);
    return true;
  }
  return mBinary != nullptr && mBinary->GetWString(BLWString(name), value);
}

bool PrototypeNode::GetNarrow(const char* name, BLString* value) const {
  BLWString text;
  if (!GetText(name, &text)) return false;
  *value = text.ToNarrow();
  return true;
}

// The binary integer is reinterpreted as unsigned, so -1 gives 0xffffffff. Text is read in base
// 16: "ff" gives 255.
bool PrototypeNode::GetHex(const char* name, uint32_t* value) const {
  if (mBinary != nullptr) {
    int number = 0;
    if (!mBinary->GetInt(BLWString(name), &number)) return false;
    *value = static_cast<uint32_t>(number);
    return true;
  }
  if (mXml == nullptr) return false;
  const char16_t* text = mXml->Attribute(name);
  if (text == nullptr) return false;
  *value = static_cast<uint32_t>(std::strtoul(BLString(text).Text(), nullptr, 16));
  return true;
}

void PrototypeNode::SetInt(const char* name, int value) const {
  if (mXml != nullptr) mXml->SetAttribute(name, value);
  if (mBinary != nullptr) mBinary->SetInt(BLWString(name), value);
}

// The format must take exactly one double. With "%.1f", 2.56 is stored as "2.6" in the text form,
// while the binary form keeps the float unrounded.
void PrototypeNode::SetFloat(const char* name, float value, const char* textFormat) const {
  if (mXml != nullptr) mXml->SetAttribute(name, BLString::Printf(textFormat, static_cast<double>(value)).Text());
  if (mBinary != nullptr) mBinary->SetFloat(BLWString(name), value);
}

void PrototypeNode::SetHex(const char* name, uint32_t value) const {
  if (mXml != nullptr) mXml->SetAttribute(name, BLString::Printf("%08x", value).Text());
  if (mBinary != nullptr) mBinary->SetInt(BLWString(name), static_cast<int>(value));
}

void PrototypeNode::SetText(const char* name, const BLWString& value) const {
  if (mXml != nullptr) mXml->SetAttribute(name, value.Text());
  if (mBinary != nullptr) mBinary->SetAttribute(BLWString(name), value);
}

// Null is replaced before either tree sees it, so the attribute is still written.
void PrototypeNode::SetText(const char* name, const char* value) const {
  if (mXml != nullptr) mXml->SetAttribute(name, value != nullptr ? value : "");
  if (mBinary != nullptr) mBinary->SetAttribute(BLWString(name), BLString(value != nullptr ? value : ""));
}

// Stops at the first thing that is not a number and keeps what came before: "1, 2.5 x" with a
// count of 3 answers 2 and leaves the third value alone.
int ParseNumbers(const BLString& text, float* values, int count) {
  const char* p = text.Text();
  int read = 0;
  while (read < count) {
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    if (*p == 0) break;
    float value = 0.0f;
    // std::from_chars skips no blanks itself, hence the loop above, and it ignores the locale, so
    // the decimal sign is always a point.
    const std::from_chars_result parsed = std::from_chars(p, p + std::strlen(p), value);
    if (parsed.ec != std::errc() || parsed.ptr == p) break;
    values[read++] = value;
    p = parsed.ptr;
  }
  return read;
}
