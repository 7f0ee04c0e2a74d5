/*
 * Parses a text into a list of top-level nodes and writes that list back. Parse drives the work:
 * it has each node identified, lets the node read itself and goes on from the position the node
 * returns. An error is kept in the document as a flag, a code and a text.
 */
#include "baselib/xmldocument.h"

#include <new>

#include "baselib/xmlsyntax.h"

namespace {

// Indexed by error code, so the order here must follow the codes. The 14 entries cover 0 to 13; -1
// or 14 gets the kError text.
const char16_t* const kErrorTexts[] = {
    u"No error",
    u"Error",
    u"Failed to open file",
    u"Memory allocation failed.",
    u"Error parsing Element.",
    u"Failed to read Element name",
    u"Error reading Element value.",
    u"Error reading Attributes.",
    u"Error: empty tag.",
    u"Error reading end tag.",
    u"Error parsing Unknown.",
    u"Error parsing Comment.",
    u"Error parsing Declaration.",
    u"Error document empty.",
};

}  // namespace

const char16_t* XmlDocument::ErrorText(int code) {
  if (code < 0 || code >= static_cast<int>(sizeof kErrorTexts / sizeof kErrorTexts[0])) return kErrorTexts[kError];
  return kErrorTexts[code];
}

XmlDocument::XmlDocument() : XmlNode(kDocument) {}

XmlDocument::XmlDocument(const char* name) : XmlNode(kDocument) { mValue = name; }

XmlDocument::XmlDocument(const char16_t* name) : XmlNode(kDocument) { mValue = name; }

void XmlDocument::SetError(int code) {
  mError = true;
  mErrorId = code;
  mErrorDesc = ErrorText(code);
}

const char16_t* XmlDocument::Parse(const char16_t* p) {
  XmlParseScope scope;
  if (p == nullptr || *p == 0) {
    SetError(kErrorDocumentEmpty);
    return nullptr;
  }
  p = XmlSkipWhiteSpace(p);
  while (p != nullptr && *p != 0) {
    // A moved pointer means something was skipped. The loop then starts over, so several skips in
    // a row work and the end of the text is tested again before a node is identified.
    const char16_t* skipped = XmlParseScope::SkipDropped(p);
    if (skipped != p) {
      p = XmlSkipWhiteSpace(skipped);
      continue;
    }
    XmlNode* node = Identify(this, p);
    if (node == nullptr) break;
    p = node->Parse(p);
    // The node is linked even if its own parse returned null, so the tree keeps what was read.
    LinkEndChild(node);
    p = XmlSkipWhiteSpace(p);
  }
  return p;
}

void XmlDocument::Print(XmlString& output, int depth) const {
  for (const XmlNode* child = mFirstChild; child != nullptr; child = child->NextSibling()) {
    child->Print(output, depth);
    output.Append(u'\n');
  }
}

void XmlDocument::StreamOut(XmlString& output) const {
  for (const XmlNode* child = mFirstChild; child != nullptr; child = child->NextSibling()) {
    child->StreamOut(output);
    // Streaming ends with the first element; nodes after it are written only by Print.
    if (child->Type() == kElement) break;
  }
}

XmlNode* XmlDocument::Clone() const {
  XmlDocument* copy = new (std::nothrow) XmlDocument();
  if (copy == nullptr) return nullptr;
  CopyTo(copy);
  copy->mError = mError;
  copy->mErrorDesc = mErrorDesc;
  if (!CloneChildrenTo(copy)) {
    // A half-copied tree is dropped, so the caller gets all the children or null.
    delete copy;
    return nullptr;
  }
  return copy;
}
