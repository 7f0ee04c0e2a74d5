/*
 * Keeps a tag as raw text without interpreting it and writes it back between angle brackets,
 * unescaped.
 */
#include "baselib/xml/xmlunknown.h"

#include <new>

#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlsyntax.h"

void XmlUnknown::Print(XmlString& output, int depth) const {
  XmlIndent(output, depth);
  output.Append(u'<');
  output.Append(mValue);
  output.Append(u'>');
}

void XmlUnknown::StreamOut(XmlString& output) const {
  output.Append(u'<');
  output.Append(mValue);
  output.Append(u'>');
}

const char16_t* XmlUnknown::Parse(const char16_t* p) {
  p = XmlSkipWhiteSpace(p);
  if (p == nullptr || *p != '<') {
    SetDocumentError(XmlDocument::kErrorParsingUnknown, p);
    return nullptr;
  }
  // The value excludes both brackets: "<!A b>" gives "!A b". The first ">" ends it, even inside
  // quotes; without one, the rest of the input becomes the value.
  const char16_t* start = ++p;
  while (*p != 0 && *p != '>') ++p;
  mValue = XmlString(start, static_cast<int>(p - start));
  return *p == '>' ? p + 1 : p;
}

XmlNode* XmlUnknown::Clone() const {
  XmlUnknown* copy = new (std::nothrow) XmlUnknown();
  if (copy != nullptr) CopyTo(copy);
  return copy;
}
