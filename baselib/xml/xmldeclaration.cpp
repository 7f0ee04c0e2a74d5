#include "baselib/xml/xmldeclaration.h"

#include <new>

#include "baselib/xml/xmlattribute.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlsyntax.h"

namespace {

void AppendField(XmlString& output, const char16_t* name, const XmlString& value, bool escape) {
  output.Append(name);
  output.Append(u"=\"", 2);
  if (escape)
    XmlEscape(value, output);
  else
    output.Append(value);
  output.Append(u"\" ", 2);
}

}  // namespace

XmlDeclaration::XmlDeclaration() : XmlNode(kDeclaration) {}

XmlDeclaration::XmlDeclaration(const char* version, const char* encoding, const char* standalone)
    : XmlNode(kDeclaration), mVersion(version), mEncoding(encoding), mStandalone(standalone) {}

XmlDeclaration::XmlDeclaration(const char16_t* version, const char16_t* encoding, const char16_t* standalone)
    : XmlNode(kDeclaration), mVersion(version), mEncoding(encoding), mStandalone(standalone) {}

void XmlDeclaration::Print(XmlString& output, int depth) const {
  (void)depth;
  output.Append(u"<?xml ", 6);
  if (!mVersion.IsEmpty()) AppendField(output, u"version", mVersion, false);
  if (!mStandalone.IsEmpty()) AppendField(output, u"standalone", mStandalone, false);
  output.Append(u"?>", 2);
}

void XmlDeclaration::StreamOut(XmlString& output) const {
  output.Append(u"<?xml ", 6);
  if (!mVersion.IsEmpty()) AppendField(output, u"version", mVersion, true);
  if (!mEncoding.IsEmpty()) AppendField(output, u"encoding", mEncoding, true);
  if (!mStandalone.IsEmpty()) AppendField(output, u"standalone", mStandalone, true);
  output.Append(u"?>", 2);
}

const char16_t* XmlDeclaration::Parse(const char16_t* p) {
  p = XmlSkipWhiteSpace(p);
  if (!XmlStringEqual(p, u"<?xml", false)) {
    SetDocumentError(XmlDocument::kErrorParsingDeclaration, p);
    return nullptr;
  }
  p += 5;
  mVersion = u"";
  mEncoding = u"";
  mStandalone = u"";
  while (p != nullptr && *p != 0) {
    if (*p == '>') return p + 1;
    p = XmlSkipWhiteSpace(p);
    XmlString* field = nullptr;
    if (XmlStringEqual(p, u"version", false))
      field = &mVersion;
    else if (XmlStringEqual(p, u"encoding", false))
      field = &mEncoding;
    else if (XmlStringEqual(p, u"standalone", false))
      field = &mStandalone;
    if (field != nullptr) {
      // Read without a document: a malformed one records no error.
      XmlAttribute attribute;
      p = attribute.Parse(p);
      if (p != nullptr) *field = attribute.ValueStr();
    } else {
      while (p != nullptr && *p != 0 && *p != '>' && !XmlIsWhiteSpace(*p)) ++p;
    }
  }
  return nullptr;
}

XmlNode* XmlDeclaration::Clone() const {
  XmlDeclaration* copy = new (std::nothrow) XmlDeclaration();
  if (copy == nullptr) return nullptr;
  CopyTo(copy);
  copy->mVersion = mVersion;
  copy->mEncoding = mEncoding;
  copy->mStandalone = mStandalone;
  return copy;
}
