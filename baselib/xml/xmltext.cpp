/*
 * Holds character data as one string: parsing fills it up to the next tag, and both output paths
 * write it through the same escaping.
 */
#include "baselib/xml/xmltext.h"

#include <new>

#include "baselib/xml/xmlsyntax.h"

XmlText::XmlText(const char16_t* text) : XmlNode(kText) { mValue = text; }

void XmlText::Print(XmlString& output, int depth) const {
  (void)depth;
  XmlEscape(mValue, output);
}

void XmlText::StreamOut(XmlString& output) const { XmlEscape(mValue, output); }

const char16_t* XmlText::Parse(const char16_t* p) {
  bool found = false;
  // Input that ends before a "<" leaves found false, and the returned pointer is then not moved
  // back.
  const char16_t* end = XmlReadText(p, &mValue, true, u"<", &found);
  // Stop at the "<" that ended the text.
  return found ? end - 1 : end;
}

XmlNode* XmlText::Clone() const {
  XmlText* copy = new (std::nothrow) XmlText(u"");
  if (copy != nullptr) CopyTo(copy);
  return copy;
}
