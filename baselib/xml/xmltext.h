/*
 * Declares the node type for character data, which overrides the XmlNode calls for printing,
 * streaming, parsing and cloning.
 */
#pragma once
// XmlText: the text between tags.
#include "baselib/xml/xmlnode.h"

class XmlText : public XmlNode {
 public:
  explicit XmlText(const char16_t* text);

  void Print(XmlString& output, int depth) const override;
  void StreamOut(XmlString& output) const override;
  const char16_t* Parse(const char16_t* p) override;
  XmlNode* Clone() const override;
};
