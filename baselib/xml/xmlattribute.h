#pragma once
// XmlAttribute: a name and a value in an element's attribute set.
#include "baselib/xml/xmlnode.h"

template <class Attribute>
struct AttributeRing;

class XmlAttribute : public XmlBase {
 public:
  XmlAttribute() = default;
  XmlAttribute(const char* name, const char* value);
  XmlAttribute(const char* name, const char16_t* value);
  XmlAttribute(const char16_t* name, const char16_t* value);
  XmlAttribute(const XmlAttribute&) = delete;
  XmlAttribute& operator=(const XmlAttribute&) = delete;

  const char16_t* Name() const { return mName.c_str(); }
  const char16_t* Value() const { return mValue.c_str(); }
  const XmlString& NameStr() const { return mName; }
  const XmlString& ValueStr() const { return mValue; }
  void SetName(const char16_t* name) { mName = name; }
  void SetValue(const char16_t* value) { mValue = value; }
  void SetValue(const XmlString& value) { mValue = value; }

  // The next or previous attribute of the set, null at either end.
  XmlAttribute* Next() const;
  XmlAttribute* Previous() const;

  // The document that receives parse errors; may be null.
  void SetDocument(XmlDocument* document) { mDocument = document; }

  void Print(XmlString& output, int depth) const override;
  void StreamOut(XmlString& output) const override;
  const char16_t* Parse(const char16_t* p) override;
  // Also reports whether the text after the name begins with ="WINDOWS
  // (any case), which marks a platform section for this platform.
  const char16_t* Parse(const char16_t* p, bool* thisPlatform);

 private:
  XmlDocument* mDocument = nullptr;
  XmlString mName;
  XmlString mValue;
  XmlAttribute* mPrev = nullptr;
  XmlAttribute* mNext = nullptr;
  bool mSentinel = false;

  friend class XmlElement;
  friend struct AttributeRing<XmlAttribute>;
};
