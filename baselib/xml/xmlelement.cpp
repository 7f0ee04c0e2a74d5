#include "baselib/xml/xmlelement.h"

#include <new>
#include <string>

#include "baselib/strings/blformat.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmllinks.h"
#include "baselib/xml/xmlsyntax.h"

namespace {

// The leading decimal integer of a text, read as BLLeadingInt reads it.
int LeadingInteger(const char16_t* text) {
  std::string narrow(BLUtf16ToUtf8(text, -1, nullptr, 0), '\0');
  BLUtf16ToUtf8(text, -1, narrow.data(), narrow.size() + 1);
  return BLLeadingInt(narrow.c_str());
}

}  // namespace

XmlElement::XmlElement(const char* name) : XmlNode(kElement) {
  mValue = name;
  AttributeRing<XmlAttribute>::Init(mAttributes);
}

XmlElement::XmlElement(const char16_t* name) : XmlNode(kElement) {
  mValue = name;
  AttributeRing<XmlAttribute>::Init(mAttributes);
}

XmlElement::~XmlElement() { AttributeRing<XmlAttribute>::DeleteAll(mAttributes); }

XmlAttribute* XmlElement::FindAttribute(const XmlString& name) const {
  for (XmlAttribute* attribute = mAttributes.mNext; attribute != &mAttributes; attribute = attribute->mNext)
    if (attribute->mName == name) return attribute;
  return nullptr;
}

const char16_t* XmlElement::Attribute(const char* name) const {
  const XmlAttribute* attribute = FindAttribute(XmlString(name));
  return attribute != nullptr ? attribute->Value() : nullptr;
}

const char16_t* XmlElement::Attribute(const char16_t* name) const {
  const XmlAttribute* attribute = FindAttribute(XmlString(name));
  return attribute != nullptr ? attribute->Value() : nullptr;
}

const char16_t* XmlElement::Attribute(const char* name, int* value) const {
  const char16_t* text = Attribute(name);
  if (value != nullptr) *value = text != nullptr ? LeadingInteger(text) : 0;
  return text;
}

const char16_t* XmlElement::Attribute(const char16_t* name, int* value) const {
  const char16_t* text = Attribute(name);
  if (value != nullptr) *value = text != nullptr ? LeadingInteger(text) : 0;
  return text;
}

void XmlElement::AppendAttribute(XmlAttribute* attribute) { AttributeRing<XmlAttribute>::Append(mAttributes, attribute); }

void XmlElement::SetAttributeValue(const XmlString& name, const XmlString& value) {
  XmlAttribute* attribute = FindAttribute(name);
  if (attribute != nullptr) {
    attribute->mValue = value;
    return;
  }
  attribute = new (std::nothrow) XmlAttribute();
  if (attribute == nullptr) {
    SetDocumentError(XmlDocument::kErrorOutOfMemory);
    return;
  }
  attribute->mName = name;
  attribute->mValue = value;
  AppendAttribute(attribute);
}

void XmlElement::SetAttribute(const char* name, const char* value) { SetAttributeValue(XmlString(name), XmlString(value)); }
void XmlElement::SetAttribute(const char* name, const char16_t* value) {
  SetAttributeValue(XmlString(name), XmlString(value));
}
void XmlElement::SetAttribute(const char16_t* name, const char16_t* value) {
  SetAttributeValue(XmlString(name), XmlString(value));
}

void XmlElement::SetAttribute(const char* name, int value) {
  char text[16];
  BLFormat(text, sizeof text, "%d", value);
  SetAttributeValue(XmlString(name), XmlString(text));
}

XmlAttribute* XmlElement::FirstAttribute() const { return AttributeRing<XmlAttribute>::First(mAttributes); }

XmlAttribute* XmlElement::LastAttribute() const { return AttributeRing<XmlAttribute>::Last(mAttributes); }

void XmlElement::Print(XmlString& output, int depth) const {
  XmlIndent(output, depth);
  output.Append(u'<');
  output.Append(mValue);
  for (const XmlAttribute* attribute = FirstAttribute(); attribute != nullptr; attribute = attribute->Next()) {
    output.Append(u' ');
    attribute->Print(output, depth);
  }
  if (mFirstChild == nullptr) {
    output.Append(u" />", 3);
    return;
  }
  if (mFirstChild == mLastChild && mFirstChild->Type() == kText) {
    output.Append(u'>');
    mFirstChild->Print(output, depth + 1);
  } else {
    output.Append(u'>');
    for (const XmlNode* child = mFirstChild; child != nullptr; child = child->NextSibling()) {
      if (child->Type() != kText) output.Append(u'\n');
      child->Print(output, depth + 1);
    }
    output.Append(u'\n');
    XmlIndent(output, depth);
  }
  output.Append(u"</", 2);
  output.Append(mValue);
  output.Append(u'>');
}

void XmlElement::StreamOut(XmlString& output) const {
  output.Append(u'<');
  output.Append(mValue);
  for (const XmlAttribute* attribute = FirstAttribute(); attribute != nullptr; attribute = attribute->Next()) {
    output.Append(u' ');
    attribute->StreamOut(output);
  }
  if (mFirstChild == nullptr) {
    output.Append(u" />", 3);
    return;
  }
  output.Append(u'>');
  for (const XmlNode* child = mFirstChild; child != nullptr; child = child->NextSibling()) child->StreamOut(output);
  output.Append(u"</", 2);
  output.Append(mValue);
  output.Append(u'>');
}

XmlNode* XmlElement::Clone() const {
  XmlElement* copy = new (std::nothrow) XmlElement(u"");
  if (copy == nullptr) return nullptr;
  CopyTo(copy);
  for (const XmlAttribute* attribute = FirstAttribute(); attribute != nullptr; attribute = attribute->Next())
    copy->SetAttribute(attribute->Name(), attribute->Value());
  if (!CloneChildrenTo(copy)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

const char16_t* XmlElement::Parse(const char16_t* p) {
  XmlParseScope scope;
  XmlDocument* document = GetDocument();

  p = XmlSkipWhiteSpace(p);
  if (p == nullptr || *p != '<') {
    SetDocumentError(XmlDocument::kErrorParsingElement, p);
    return nullptr;
  }
  const char16_t* start = p;
  p = XmlSkipWhiteSpace(p + 1);
  const bool maybeSection = (document == nullptr || document->HasPlatformSections()) && p != nullptr &&
                            BLToLower(p[0]) == 'i' && BLToLower(p[1]) == 'f';

  p = XmlReadName(p, &mValue);
  if (p == nullptr || *p == 0) {
    SetDocumentError(XmlDocument::kErrorFailedToReadElementName, p != nullptr ? p : start);
    return nullptr;
  }

  if (!XmlParseScope::Enter()) {
    LogPrintf("?XML elements are nested deeper than %d levels", kXmlMaxDepth);
    SetDocumentError(XmlDocument::kErrorParsingElement, start);
    return nullptr;
  }
  struct Leave {
    ~Leave() { XmlParseScope::Leave(); }
  } leave;

  XmlString endTag(u"</");
  endTag.Append(mValue);
  endTag.Append(u'>');

  bool firstAttribute = true;
  for (;;) {
    if (*p == 0) return p;  // the text ended right after an attribute
    p = XmlSkipWhiteSpace(p);
    if (p == nullptr || *p == 0) {
      SetDocumentError(XmlDocument::kErrorReadingAttributes, p);
      return nullptr;
    }
    if (*p == '/') {
      if (p[1] != '>') {
        SetDocumentError(XmlDocument::kErrorParsingEmpty, p);
        return nullptr;
      }
      return p + 2;
    }
    if (*p == '>') {
      p = ReadValue(p + 1);
      if (p == nullptr || *p == 0) return nullptr;
      if (XmlStringEqual(p, endTag.c_str(), true)) return p + endTag.Length();
      SetDocumentError(XmlDocument::kErrorReadingEndTag, p);
      return nullptr;
    }

    XmlAttribute* attribute = new (std::nothrow) XmlAttribute();
    if (attribute == nullptr) {
      SetDocumentError(XmlDocument::kErrorOutOfMemory);
      return nullptr;
    }
    attribute->SetDocument(document);
    const bool decides = maybeSection && firstAttribute;
    bool thisPlatform = false;
    const char16_t* after = attribute->Parse(p, decides ? &thisPlatform : nullptr);
    if (after == nullptr || *after == 0) {
      SetDocumentError(XmlDocument::kErrorParsingElement, p);
      delete attribute;
      return nullptr;
    }
    if (decides && XmlStringEqual(attribute->Name(), u"platform", true))
      return ReadPlatformSection(after, attribute, thisPlatform, endTag);
    firstAttribute = false;

    XmlAttribute* existing = FindAttribute(attribute->mName);
    if (existing != nullptr) {
      existing->mValue = std::move(attribute->mValue);
      delete attribute;
    } else {
      attribute->SetDocument(nullptr);
      AppendAttribute(attribute);
    }
    p = after;
  }
}

const char16_t* XmlElement::ReadPlatformSection(const char16_t* p, XmlAttribute* attribute, bool thisPlatform,
                                                const XmlString& endTag) {
  attribute->SetDocument(nullptr);
  AppendAttribute(attribute);

  const char16_t* close = XmlParseScope::FindSectionClose(p);
  if (close == nullptr) {
    SetDocumentError(XmlDocument::kErrorParsingElement, p);
    return nullptr;
  }
  // The closing tag starts at the last "<" before its "IF>".
  const char16_t* tagStart = close;
  for (const char16_t* q = close; q > p; --q) {
    if (q[-1] == '<') {
      tagStart = q - 1;
      break;
    }
  }

  if (thisPlatform) {
    // The section's content is read in place as content of the parent; its
    // closing tag is dropped.
    const char16_t* q = p;
    while (XmlIsWhiteSpace(*q)) ++q;
    if (*q != '>') {
      SetDocumentError(XmlDocument::kErrorParsingElement, q);
      return nullptr;
    }
    XmlParseScope::DropTag(tagStart, close + 3);
    return q + 1;
  }

  // Another platform: skip everything up to the last ">" before the closing
  // tag, as though the start tag ended there.
  const char16_t* last = nullptr;
  for (const char16_t* q = tagStart - 1; q > p; --q) {
    if (*q == '>') {
      last = q;
      break;
    }
  }
  if (last == nullptr) {
    SetDocumentError(XmlDocument::kErrorParsingElement, p);
    return nullptr;
  }
  const char16_t* end = ReadValue(last + 1);
  if (end == nullptr || *end == 0) return nullptr;
  if (XmlStringEqual(end, endTag.c_str(), true)) return end + endTag.Length();
  SetDocumentError(XmlDocument::kErrorReadingEndTag, end);
  return nullptr;
}

const char16_t* XmlElement::ReadValue(const char16_t* p) {
  p = XmlSkipWhiteSpace(p);
  if (p == nullptr) {
    SetDocumentError(XmlDocument::kErrorReadingElementValue);
    return nullptr;
  }
  while (*p != 0) {
    const char16_t* child = p;
    if (*p == '<') {
      const char16_t* skipped = XmlParseScope::SkipDropped(p);
      if (skipped != p) {
        p = skipped;
      } else {
        if (XmlStringEqual(p, u"</", false)) return p;
        XmlNode* node = Identify(this, p);
        if (node == nullptr) return nullptr;
        p = node->Parse(p);
        LinkEndChild(node);
      }
    } else {
      XmlText* text = new (std::nothrow) XmlText(u"");
      if (text == nullptr) {
        SetDocumentError(XmlDocument::kErrorOutOfMemory);
        return nullptr;
      }
      text->mParent = this;
      p = text->Parse(p);
      if (XmlIsBlank(text->ValueStr()))
        delete text;
      else
        LinkEndChild(text);
    }
    p = XmlSkipWhiteSpace(p);
    if (p == nullptr) {
      SetDocumentError(XmlDocument::kErrorReadingElementValue, child);
      return nullptr;
    }
  }
  return p;
}
