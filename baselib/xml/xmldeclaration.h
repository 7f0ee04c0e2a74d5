#pragma once
// XmlDeclaration: the <?xml ...?> line with its version, encoding and
// standalone texts.
#include "baselib/xml/xmlnode.h"

class XmlDeclaration : public XmlNode {
 public:
  XmlDeclaration();
  XmlDeclaration(const char* version, const char* encoding, const char* standalone);
  XmlDeclaration(const char16_t* version, const char16_t* encoding, const char16_t* standalone);

  const char16_t* Version() const { return mVersion.c_str(); }
  const char16_t* Encoding() const { return mEncoding.c_str(); }
  const char16_t* Standalone() const { return mStandalone.c_str(); }

  void Print(XmlString& output, int depth) const override;
  void StreamOut(XmlString& output) const override;
  const char16_t* Parse(const char16_t* p) override;
  XmlNode* Clone() const override;

 private:
  XmlString mVersion;
  XmlString mEncoding;
  XmlString mStandalone;
};
