#pragma once
// XmlUnknown: any other tag, kept as the text between its angle brackets.
#include "baselib/xml/xmlnode.h"

class XmlUnknown : public XmlNode {
 public:
  XmlUnknown() : XmlNode(kUnknown) {}

  void Print(XmlString& output, int depth) const override;
  void StreamOut(XmlString& output) const override;
  const char16_t* Parse(const char16_t* p) override;
  XmlNode* Clone() const override;
};
