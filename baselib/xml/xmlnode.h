#pragma once
// XmlBase and XmlNode: the node tree of the XML document model.
//
// A node owns its children (a doubly linked list); destroying a node destroys
// its subtree. Every name lookup ignores the case of ASCII letters. Narrow
// name arguments are UTF-8.
#include <cstdint>

#include "baselib/xml/xmlstring.h"

class XmlDocument;
class XmlElement;
template <class Node>
struct ChildList;

// Common base of nodes and attributes.
class XmlBase {
 public:
  virtual ~XmlBase() = default;
  // Appends the indented form at depth (four spaces per level) to output.
  virtual void Print(XmlString& output, int depth) const = 0;
  // Appends the compact form to output.
  virtual void StreamOut(XmlString& output) const = 0;
  // Reads this piece from the text; returns the position after it, or null.
  virtual const char16_t* Parse(const char16_t* p) = 0;
};

class XmlNode : public XmlBase {
 public:
  enum Kind { kDocument = 0, kElement = 1, kComment = 2, kUnknown = 3, kText = 4, kDeclaration = 5 };

  ~XmlNode() override;
  XmlNode(const XmlNode&) = delete;
  XmlNode& operator=(const XmlNode&) = delete;

  int Type() const { return mKind; }
  // A deep copy without a parent, or null when memory runs out.
  virtual XmlNode* Clone() const = 0;

  const char16_t* Value() const { return mValue.c_str(); }
  const XmlString& ValueStr() const { return mValue; }
  void SetValue(const char* value) { mValue = value; }
  void SetValue(const char16_t* value) { mValue = value; }

  uint32_t GetUserData() const { return mUserData; }
  void SetUserData(uint32_t data) { mUserData = data; }

  XmlNode* Parent() const { return mParent; }
  XmlNode* FirstChild() const { return mFirstChild; }
  XmlNode* LastChild() const { return mLastChild; }
  XmlNode* PreviousSibling() const { return mPrev; }
  XmlNode* NextSibling() const { return mNext; }

  XmlNode* FirstChild(const char* name) const;
  XmlNode* FirstChild(const char16_t* name) const;
  XmlNode* NextSibling(const char* name) const;
  XmlNode* NextSibling(const char16_t* name) const;
  // previous's next sibling, or the first child when previous is null.
  XmlNode* IterateChildren(const XmlNode* previous) const;
  XmlNode* IterateChildren(const char16_t* name, const XmlNode* previous) const;

  XmlElement* FirstChildElement() const;
  XmlElement* FirstChildElement(const char* name) const;
  XmlElement* FirstChildElement(const char16_t* name) const;
  XmlElement* NextSiblingElement() const;
  XmlElement* NextSiblingElement(const char* name) const;
  XmlElement* NextSiblingElement(const char16_t* name) const;

  // This node or the nearest ancestor that is a document; null when none.
  XmlDocument* GetDocument() const;

  // Destroys every child.
  void Clear();
  // Takes the node over and appends it; returns it.
  XmlNode* LinkEndChild(XmlNode* node);
  // Append or insert a clone of node (the caller keeps node); the clone, or
  // null when cloning fails or the reference is not a child of this node.
  XmlNode* InsertEndChild(const XmlNode& node);
  XmlNode* InsertBeforeChild(XmlNode* reference, const XmlNode& node);
  XmlNode* InsertAfterChild(XmlNode* reference, const XmlNode& node);
  // Replaces the child by a clone of with and destroys the child.
  XmlNode* ReplaceChild(XmlNode* child, const XmlNode& with);
  // Unlinks and destroys the child; false when it is not a child of this node.
  bool RemoveChild(XmlNode* child);

 protected:
  explicit XmlNode(Kind kind) : mKind(kind) {}
  // Copies the value and the user data word into a clone.
  void CopyTo(XmlNode* target) const;
  // Sets the error of the document the node belongs to, when there is one, at
  // the place in the text being parsed (null: not known here).
  void SetDocumentError(int code, const char16_t* at = nullptr) const;
  // Appends clones of the children of this node to target; false when one fails.
  bool CloneChildrenTo(XmlNode* target) const;
  // Makes the node that starts at p (skipping white space), with parent as
  // its parent but not linked; null when p is not at "<" or memory runs out.
  static XmlNode* Identify(XmlNode* parent, const char16_t* p);

  XmlNode* mParent = nullptr;
  int mKind;
  XmlNode* mFirstChild = nullptr;
  XmlNode* mLastChild = nullptr;
  XmlString mValue;
  XmlNode* mPrev = nullptr;
  XmlNode* mNext = nullptr;
  uint32_t mUserData = 0;

  friend class XmlElement;
  friend class XmlDocument;
  friend struct ChildList<XmlNode>;
};

// Appends the compact form of node to output.
XmlString& operator<<(XmlString& output, const XmlNode& node);
