#pragma once
// The links both XML tree models share: the child list of XmlNode and
// BinaryXMLBase, and the attribute ring of XmlElement and
// BinaryXMLAttributeSet. Only the tree classes use this; they befriend the
// helper of their own type.
//
// The helpers only link and unlink. What is cloned, counted and deleted stays
// with the tree classes.

// Children as a doubly linked list. Node has mParent, mFirstChild,
// mLastChild, mPrev and mNext.
template <class Node>
struct ChildList {
  // Links node as the last child of parent.
  static void LinkLast(Node* parent, Node* node) {
    node->mParent = parent;
    node->mPrev = parent->mLastChild;
    node->mNext = nullptr;
    if (parent->mLastChild != nullptr)
      parent->mLastChild->mNext = node;
    else
      parent->mFirstChild = node;
    parent->mLastChild = node;
  }

  // Links node right before or after reference, a child of parent.
  static void LinkBefore(Node* parent, Node* reference, Node* node) {
    node->mParent = parent;
    node->mNext = reference;
    node->mPrev = reference->mPrev;
    if (reference->mPrev != nullptr)
      reference->mPrev->mNext = node;
    else
      parent->mFirstChild = node;
    reference->mPrev = node;
  }

  static void LinkAfter(Node* parent, Node* reference, Node* node) {
    node->mParent = parent;
    node->mPrev = reference;
    node->mNext = reference->mNext;
    if (reference->mNext != nullptr)
      reference->mNext->mPrev = node;
    else
      parent->mLastChild = node;
    reference->mNext = node;
  }

  // Links node in the place of child, which is left out of the list with its
  // own links as they were.
  static void LinkInPlaceOf(Node* parent, Node* child, Node* node) {
    node->mParent = parent;
    node->mPrev = child->mPrev;
    node->mNext = child->mNext;
    if (child->mPrev != nullptr)
      child->mPrev->mNext = node;
    else
      parent->mFirstChild = node;
    if (child->mNext != nullptr)
      child->mNext->mPrev = node;
    else
      parent->mLastChild = node;
  }

  // Takes child out of parent's list; its own links stay as they were.
  static void Unlink(Node* parent, Node* child) {
    if (child->mPrev != nullptr)
      child->mPrev->mNext = child->mNext;
    else
      parent->mFirstChild = child->mNext;
    if (child->mNext != nullptr)
      child->mNext->mPrev = child->mPrev;
    else
      parent->mLastChild = child->mPrev;
  }

  // Deletes every child of parent with its subtree and empties the list.
  // No recursion, whatever the depth: a node's children move into the chain
  // before the node itself is deleted.
  static void DeleteAll(Node* parent) {
    Node* node = parent->mFirstChild;
    parent->mFirstChild = nullptr;
    parent->mLastChild = nullptr;
    while (node != nullptr) {
      Node* next = node->mNext;
      if (node->mFirstChild != nullptr) {
        node->mLastChild->mNext = next;
        next = node->mFirstChild;
        node->mFirstChild = nullptr;
        node->mLastChild = nullptr;
      }
      delete node;
      node = next;
    }
  }
};

// Attributes as a ring through an empty sentinel attribute. Attribute has
// mPrev, mNext and mSentinel.
template <class Attribute>
struct AttributeRing {
  // Marks sentinel and makes the ring empty.
  static void Init(Attribute& sentinel) {
    sentinel.mSentinel = true;
    MakeEmpty(sentinel);
  }

  static Attribute* First(const Attribute& sentinel) {
    return sentinel.mNext != &sentinel ? sentinel.mNext : nullptr;
  }

  static Attribute* Last(const Attribute& sentinel) {
    return sentinel.mPrev != &sentinel ? sentinel.mPrev : nullptr;
  }

  // The neighbours of attribute in its ring; null at either end and for an
  // attribute in no ring.
  static Attribute* Next(const Attribute& attribute) {
    return attribute.mNext != nullptr && !attribute.mNext->mSentinel ? attribute.mNext : nullptr;
  }

  static Attribute* Previous(const Attribute& attribute) {
    return attribute.mPrev != nullptr && !attribute.mPrev->mSentinel ? attribute.mPrev : nullptr;
  }

  static void Append(Attribute& sentinel, Attribute* attribute) {
    attribute->mNext = &sentinel;
    attribute->mPrev = sentinel.mPrev;
    sentinel.mPrev->mNext = attribute;
    sentinel.mPrev = attribute;
  }

  // Takes attribute out of its ring; its own links stay as they were.
  static void Unlink(Attribute* attribute) {
    attribute->mPrev->mNext = attribute->mNext;
    attribute->mNext->mPrev = attribute->mPrev;
  }

  // Deletes every attribute of the ring and makes it empty.
  static void DeleteAll(Attribute& sentinel) {
    Attribute* attribute = sentinel.mNext;
    while (attribute != &sentinel) {
      Attribute* next = attribute->mNext;
      delete attribute;
      attribute = next;
    }
    MakeEmpty(sentinel);
  }

 private:
  static void MakeEmpty(Attribute& sentinel) {
    sentinel.mNext = &sentinel;
    sentinel.mPrev = &sentinel;
  }
};
