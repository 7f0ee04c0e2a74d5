#pragma once
// XmlElement: a tagged node with an ordered attribute set.
#include "baselib/xml/xmlattribute.h"
#include "baselib/xml/xmlnode.h"

class XmlElement : public XmlNode {
 public:
  explicit XmlElement(const char* name);
  explicit XmlElement(const char16_t* name);
  ~XmlElement() override;

  // The value of the attribute with that name (u"" when empty), or null.
  const char16_t* Attribute(const char* name) const;
  const char16_t* Attribute(const char16_t* name) const;
  // As above; value, when given, receives the leading decimal integer of the
  // text (0 when there is none or the attribute is absent).
  const char16_t* Attribute(const char* name, int* value) const;
  const char16_t* Attribute(const char16_t* name, int* value) const;

  // Replaces the value of the attribute with that name (keeping its spelling),
  // or appends a new attribute.
  void SetAttribute(const char* name, const char* value);
  void SetAttribute(const char* name, const char16_t* value);
  void SetAttribute(const char16_t* name, const char16_t* value);
  void SetAttribute(const char* name, int value);

  XmlAttribute* FirstAttribute() const;
  XmlAttribute* LastAttribute() const;

  void Print(XmlString& output, int depth) const override;
  void StreamOut(XmlString& output) const override;
  const char16_t* Parse(const char16_t* p) override;
  XmlNode* Clone() const override;

 private:
  XmlAttribute* FindAttribute(const XmlString& name) const;
  void SetAttributeValue(const XmlString& name, const XmlString& value);
  void AppendAttribute(XmlAttribute* attribute);
  const char16_t* ReadValue(const char16_t* p);
  // The platform section starting with attribute (already read up to p).
  const char16_t* ReadPlatformSection(const char16_t* p, XmlAttribute* attribute, bool thisPlatform,
                                      const XmlString& endTag);

  // A ring of attributes around an empty sentinel.
  XmlAttribute mAttributes;
};
