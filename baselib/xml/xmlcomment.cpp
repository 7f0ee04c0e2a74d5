/*
 * Prints, parses and clones a comment node, whose mValue holds the text between the markers.
 */
#include "baselib/xml/xmlcomment.h"

#include <new>

#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlsyntax.h"

void XmlComment::Print(XmlString& output, int depth) const {
  XmlIndent(output, depth);
  output.Append(u"<!--", 4);
  // The text goes out as it stands here, whereas StreamOut escapes it and does not indent.
  output.Append(mValue);
  output.Append(u"-->", 3);
}

void XmlComment::StreamOut(XmlString& output) const {
  output.Append(u"<!--", 4);
  XmlEscape(mValue, output);
  output.Append(u"-->", 3);
}

const char16_t* XmlComment::Parse(const char16_t* p) {
  p = XmlSkipWhiteSpace(p);
  if (!XmlStringEqual(p, u"<!--", false)) {
    SetDocumentError(XmlDocument::kErrorParsingComment, p);
    return nullptr;
  }
  // Reading starts after the four characters of the opening marker.
  return XmlReadText(p + 4, &mValue, false, u"-->");
}

XmlNode* XmlComment::Clone() const {
  XmlComment* copy = new (std::nothrow) XmlComment();
  if (copy != nullptr) CopyTo(copy);
  return copy;
}
