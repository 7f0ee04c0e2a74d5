#pragma once
// BinaryXMLBase: the node part shared by the document and element nodes of a
// parameter document. A node owns its children; names compare ignoring case.
//
// Binary form of a node: its name (a text), the child count, then for each
// child its kind (0 document, 1 element) and its node; an element follows
// its last child with its attribute set.
#include "baselib/xml/binaryxmlitem.h"
#include "baselib/strings/blwstring.h"

class BinaryXMLNode;
template <class Node>
struct ChildList;

class BinaryXMLBase : public BinaryXMLItem {
 public:
  enum Kind { kDocument = 0, kElement = 1 };

  ~BinaryXMLBase() override;
  BinaryXMLBase(const BinaryXMLBase&) = delete;
  BinaryXMLBase& operator=(const BinaryXMLBase&) = delete;

  int Type() const { return mKind; }
  // A deep copy without a parent, or null when memory runs out.
  virtual BinaryXMLBase* Clone() const = 0;

  const BLWString& Name() const { return mName; }
  void SetName(const BLWString& name) { mName = name; }

  BinaryXMLBase* Parent() const { return mParent; }
  BinaryXMLBase* FirstChild() const { return mFirstChild; }
  BinaryXMLBase* LastChild() const { return mLastChild; }
  BinaryXMLBase* NextSibling() const { return mNext; }
  BinaryXMLBase* PreviousSibling() const { return mPrev; }
  int GetChildCount() const { return mChildCount; }

  // Destroys all children.
  void Clear();
  // Append or insert a clone of node (the caller keeps node); the clone, or
  // null when cloning fails or the reference is not a child of this node.
  BinaryXMLBase* LinkEndChild(const BinaryXMLBase& node);
  BinaryXMLBase* InsertBeforeChild(BinaryXMLBase* reference, const BinaryXMLBase& node);
  BinaryXMLBase* InsertAfterChild(BinaryXMLBase* reference, const BinaryXMLBase& node);
  // Replaces the child by a clone of with and destroys the child.
  BinaryXMLBase* ReplaceChild(BinaryXMLBase* child, const BinaryXMLBase& with);
  // Unlinks and destroys the child; false when it is not a child of this node.
  bool RemoveChild(BinaryXMLBase* child);

  // Lookups by name, forward from the first child or the next sibling,
  // backward from the last child or the previous sibling.
  BinaryXMLBase* FirstChild(const BLWString& name) const;
  BinaryXMLBase* LastChild(const BLWString& name) const;
  BinaryXMLBase* NextSibling(const BLWString& name) const;
  BinaryXMLBase* PreviousSibling(const BLWString& name) const;
  BinaryXMLNode* FirstChildElement() const;
  BinaryXMLNode* NextSiblingElement() const;
  // The first child element with that name (documents are passed over).
  BinaryXMLNode* FindChild(const BLWString& name) const;
  BinaryXMLNode* NextSiblingElement(const BLWString& name) const;

  int64_t GetSize() const override;
  int64_t Read(const uint8_t* data, int64_t size) override;
  int64_t Write(uint8_t* data, int64_t size) const override;
  // Reads the node at depth; false when the data are damaged or nested too deep.
  bool Read(BinaryXMLCursor& in, int depth);
  void Write(BinaryXMLWriter& out) const;

 protected:
  explicit BinaryXMLBase(Kind kind) : mKind(kind) {}
  // Takes the node over and appends it.
  void Append(BinaryXMLBase* node);
  // Appends clones of the children to target; false when one fails.
  bool CloneChildrenTo(BinaryXMLBase* target) const;
  // The attribute set of an element; nothing for a document.
  virtual int64_t GetAttributesSize() const { return 0; }
  virtual bool ReadAttributes(BinaryXMLCursor& in) {
    (void)in;
    return true;
  }
  virtual void WriteAttributes(BinaryXMLWriter& out) const { (void)out; }

  BinaryXMLBase* mParent = nullptr;
  int mKind;
  int mChildCount = 0;
  BinaryXMLBase* mFirstChild = nullptr;
  BinaryXMLBase* mLastChild = nullptr;
  BLWString mName;
  BinaryXMLBase* mPrev = nullptr;
  BinaryXMLBase* mNext = nullptr;

  friend struct ChildList<BinaryXMLBase>;
};
