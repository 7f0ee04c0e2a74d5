#pragma once
// XmlComment: the text of a comment, without its markers.
#include "baselib/xml/xmlnode.h"

class XmlComment : public XmlNode {
 public:
  XmlComment() : XmlNode(kComment) {}

  void Print(XmlString& output, int depth) const override;
  void StreamOut(XmlString& output) const override;
  const char16_t* Parse(const char16_t* p) override;
  XmlNode* Clone() const override;
};
