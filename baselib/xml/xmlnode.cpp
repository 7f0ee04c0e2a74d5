/*
 * Links, searches and copies the nodes of an XML tree. Pointer work on the sibling lists goes
 * through ChildList, while the searches walk mNext directly and report a miss as null. The
 * inserting methods clone their argument before they touch a list, so a failed clone leaves the
 * tree as it was. Identify makes a new node from text and points it at its parent early, because
 * SetDocumentError climbs the parent links to reach the document.
 */
#include "baselib/xml/xmlnode.h"

#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "baselib/xml/xmllinks.h"
#include "baselib/xml/xmlsyntax.h"

#include <new>

XmlNode::~XmlNode() { Clear(); }

void XmlNode::Clear() { ChildList<XmlNode>::DeleteAll(this); }

// Links are left alone, so a fresh clone has no parent, siblings or children until CloneChildrenTo
// and the link calls add them.
void XmlNode::CopyTo(XmlNode* target) const {
  target->mValue = mValue;
  target->mUserData = mUserData;
}

// With no document among the ancestors the error is dropped, so a caller must also signal failure
// through its own result.
void XmlNode::SetDocumentError(int code, const char16_t* at) const {
  if (XmlDocument* document = GetDocument()) document->SetError(code, at);
}

bool XmlNode::CloneChildrenTo(XmlNode* target) const {
  for (const XmlNode* child = mFirstChild; child != nullptr; child = child->mNext) {
    XmlNode* copy = child->Clone();
    // Copies linked before the failure stay in target and belong to it.
    if (copy == nullptr) return false;
    target->LinkEndChild(copy);
  }
  return true;
}

XmlNode* XmlNode::Identify(XmlNode* parent, const char16_t* p) {
  p = XmlSkipWhiteSpace(p);
  // The skip yields null at the end of the text. Plain text also ends here, so a null result alone
  // does not mean an error.
  if (p == nullptr || *p != '<') return nullptr;
  XmlNode* node;
  // The markup tests are case-sensitive prefix tests: "<?xml" gives a declaration, "<a" an
  // element, while "<!DOCTYPE" and "</a" fall through to XmlUnknown.
  if (XmlStringEqual(p, u"<?xml", false))
    node = new (std::nothrow) XmlDeclaration();
  else if (XmlIsAlpha(p[1]) || p[1] == '_')
    node = new (std::nothrow) XmlElement(u"");
  else if (XmlStringEqual(p, u"<!--", false))
    node = new (std::nothrow) XmlComment();
  else
    node = new (std::nothrow) XmlUnknown();
  if (node == nullptr) {
    parent->SetDocumentError(XmlDocument::kErrorOutOfMemory);
    return nullptr;
  }
  // Set before linking, so that the node can already reach the document through GetDocument. The
  // caller must still link the node or delete it.
  node->mParent = parent;
  return node;
}

XmlNode* XmlNode::FirstChild(const char* name) const {
  // Converted once for the whole walk. A null name gives a string without a buffer, which equals
  // nothing, so the result is null. Nodes of every kind are compared by value, not just elements.
  const XmlString wide(name);
  for (XmlNode* node = mFirstChild; node != nullptr; node = node->mNext)
    if (node->mValue == wide) return node;
  return nullptr;
}

XmlNode* XmlNode::FirstChild(const char16_t* name) const {
  for (XmlNode* node = mFirstChild; node != nullptr; node = node->mNext)
    if (node->mValue.Equals(name)) return node;
  return nullptr;
}

XmlNode* XmlNode::NextSibling(const char* name) const {
  const XmlString wide(name);
  for (XmlNode* node = mNext; node != nullptr; node = node->mNext)
    if (node->mValue == wide) return node;
  return nullptr;
}

XmlNode* XmlNode::NextSibling(const char16_t* name) const {
  for (XmlNode* node = mNext; node != nullptr; node = node->mNext)
    if (node->mValue.Equals(name)) return node;
  return nullptr;
}

XmlNode* XmlNode::IterateChildren(const XmlNode* previous) const {
  // Reads previous, so previous must still exist: a loop that removes children has to fetch the
  // next one first.
  return previous == nullptr ? mFirstChild : previous->mNext;
}

XmlNode* XmlNode::IterateChildren(const char16_t* name, const XmlNode* previous) const {
  return previous == nullptr ? FirstChild(name) : previous->NextSibling(name);
}

XmlElement* XmlNode::FirstChildElement() const {
  for (XmlNode* node = mFirstChild; node != nullptr; node = node->mNext)
    if (node->mKind == kElement) return static_cast<XmlElement*>(node);
  return nullptr;
}

XmlElement* XmlNode::FirstChildElement(const char* name) const {
  const XmlString wide(name);
  // For a null name c_str() would give an empty text, which can match an element whose value is
  // empty. Passing null keeps a null name matching nothing.
  return FirstChildElement(wide.HasBuffer() ? wide.c_str() : nullptr);
}

XmlElement* XmlNode::FirstChildElement(const char16_t* name) const {
  // A node of another kind can carry the same value, so the search resumes behind it until an
  // element turns up.
  for (XmlNode* node = FirstChild(name); node != nullptr; node = node->NextSibling(name))
    if (node->mKind == kElement) return static_cast<XmlElement*>(node);
  return nullptr;
}

XmlElement* XmlNode::NextSiblingElement() const {
  for (XmlNode* node = mNext; node != nullptr; node = node->mNext)
    if (node->mKind == kElement) return static_cast<XmlElement*>(node);
  return nullptr;
}

XmlElement* XmlNode::NextSiblingElement(const char* name) const {
  const XmlString wide(name);
  return NextSiblingElement(wide.HasBuffer() ? wide.c_str() : nullptr);
}

XmlElement* XmlNode::NextSiblingElement(const char16_t* name) const {
  for (XmlNode* node = NextSibling(name); node != nullptr; node = node->NextSibling(name))
    if (node->mKind == kElement) return static_cast<XmlElement*>(node);
  return nullptr;
}

XmlDocument* XmlNode::GetDocument() const {
  for (const XmlNode* node = this; node != nullptr; node = node->mParent)
    if (node->mKind == kDocument) return static_cast<XmlDocument*>(const_cast<XmlNode*>(node));
  return nullptr;
}

XmlNode* XmlNode::LinkEndChild(XmlNode* node) {
  if (node == nullptr) return nullptr;
  ChildList<XmlNode>::LinkLast(this, node);
  return node;
}

XmlNode* XmlNode::InsertEndChild(const XmlNode& node) {
  // The clone is complete before it is linked, so a node can be inserted below itself without the
  // copy including itself.
  XmlNode* copy = node.Clone();
  if (copy == nullptr) return nullptr;
  return LinkEndChild(copy);
}

XmlNode* XmlNode::InsertBeforeChild(XmlNode* reference, const XmlNode& node) {
  // Tested before cloning, so a wrong reference costs no allocation.
  if (reference == nullptr || reference->mParent != this) return nullptr;
  XmlNode* copy = node.Clone();
  if (copy == nullptr) return nullptr;
  ChildList<XmlNode>::LinkBefore(this, reference, copy);
  return copy;
}

XmlNode* XmlNode::InsertAfterChild(XmlNode* reference, const XmlNode& node) {
  if (reference == nullptr || reference->mParent != this) return nullptr;
  XmlNode* copy = node.Clone();
  if (copy == nullptr) return nullptr;
  ChildList<XmlNode>::LinkAfter(this, reference, copy);
  return copy;
}

XmlNode* XmlNode::ReplaceChild(XmlNode* child, const XmlNode& with) {
  if (child == nullptr || child->mParent != this) return nullptr;
  XmlNode* copy = with.Clone();
  if (copy == nullptr) return nullptr;
  ChildList<XmlNode>::LinkInPlaceOf(this, child, copy);
  child->mParent = nullptr;
  // Deleted last, because with may be the child itself or a node below it and must be intact while
  // it is cloned.
  delete child;
  return copy;
}

bool XmlNode::RemoveChild(XmlNode* child) {
  if (child == nullptr || child->mParent != this) return false;
  // Unlinked first, since the list must not keep pointers to a deleted node.
  ChildList<XmlNode>::Unlink(this, child);
  delete child;
  return true;
}

XmlString& operator<<(XmlString& output, const XmlNode& node) {
  node.StreamOut(output);
  return output;
}
