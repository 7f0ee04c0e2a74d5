/*
 * Prints an attribute as name, equals sign and quoted value, and parses that form back. Parse
 * returns the place after the value, or null on failure; errors are recorded on the document only
 * when one was set.
 */
#include "baselib/xml/xmlattribute.h"

#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmllinks.h"
#include "baselib/xml/xmlsyntax.h"

namespace {

// Records a malformed attribute at the place on the document, when there is one; null.
const char16_t* Malformed(XmlDocument* document, const char16_t* at) {
  if (document != nullptr) document->SetError(XmlDocument::kErrorReadingAttributes, at);
  return nullptr;
}

}  // namespace

XmlAttribute::XmlAttribute(const char* name, const char* value) : mName(name), mValue(value) {}
XmlAttribute::XmlAttribute(const char* name, const char16_t* value) : mName(name), mValue(value) {}
XmlAttribute::XmlAttribute(const char16_t* name, const char16_t* value) : mName(name), mValue(value) {}

XmlAttribute* XmlAttribute::Next() const { return AttributeRing<XmlAttribute>::Next(*this); }

XmlAttribute* XmlAttribute::Previous() const { return AttributeRing<XmlAttribute>::Previous(*this); }

void XmlAttribute::Print(XmlString& output, int depth) const {
  (void)depth;
  // A value that holds a double quote is put in single quotes; any other value gets double quotes.
  const char16_t quote = mValue.Find(u'"') >= 0 ? u'\'' : u'"';
  XmlEscape(mName, output);
  output.Append(u'=');
  output.Append(quote);
  XmlEscape(mValue, output);
  output.Append(quote);
}

void XmlAttribute::StreamOut(XmlString& output) const { Print(output, 0); }

const char16_t* XmlAttribute::Parse(const char16_t* p) { return Parse(p, nullptr); }

const char16_t* XmlAttribute::Parse(const char16_t* p, bool* thisPlatform) {
  if (thisPlatform != nullptr) *thisPlatform = false;
  p = XmlSkipWhiteSpace(p);
  // Reaching the end before a name starts returns null without recording an error.
  if (p == nullptr || *p == 0) return nullptr;

  const char16_t* nameStart = p;
  p = XmlReadName(p, &mName);
  // Tested before white space is skipped, so the equals sign must follow the name directly. It is
  // a prefix test: any value that begins with the word matches.
  if (thisPlatform != nullptr && p != nullptr) *thisPlatform = XmlStringEqual(p, u"=\"WINDOWS", true);
  if (p == nullptr || *p == 0) return Malformed(mDocument, p != nullptr ? p : nameStart);
  p = XmlSkipWhiteSpace(p);
  if (p == nullptr || *p != '=') return Malformed(mDocument, p);
  p = XmlSkipWhiteSpace(p + 1);
  if (p == nullptr || *p == 0) return Malformed(mDocument, p);

  if (*p == '"' || *p == '\'') {
    // The text ends at the same quote that opened it, so 'a"b' gives a"b.
    const char16_t end[2] = {*p, 0};
    return XmlReadText(p + 1, &mValue, false, end);
  }
  // An unquoted value runs to white space, "/" or ">", taken literally.
  const char16_t* start = p;
  while (*p != 0 && !XmlIsWhiteSpace(*p) && *p != '/' && *p != '>') ++p;
  // For a=12/> the value is 12 and parsing resumes at the slash; for a=> the value is empty.
  mValue = XmlString(start, static_cast<int>(p - start));
  return p;
}
