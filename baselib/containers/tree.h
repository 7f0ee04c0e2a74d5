/*
 * Insert descends from the root by key, hangs a red node where it meets a leaf, then recolours and
 * rotates upwards until no red node has a red parent. Find goes down by the same ordering. Both
 * rely on two helper nodes made by the constructor: a header above the root and one sentinel in
 * place of missing children. If either cannot be allocated the header stays null, which Insert and
 * Find test first.
 */
#pragma once
// tree: a plain red-black tree of int keys with a one-byte value, built on a
// shared sentinel leaf. Duplicates are always inserted; there is no removal.
#include <cstdint>
#include <new>

#include "baselib/core/blerror.h"

class tree {
 public:
  static constexpr int kRed = 0;
  static constexpr int kBlack = 1;

  // Callers may set value through the pointer Insert returns, but key and links must stay as they
  // are: the search order rests on them.
  struct Node {
    int colour;
    Node* parent;
    Node* left;
    Node* right;
    int32_t key;
    uint8_t value;
  };

  tree() {
    mSentinel = new (std::nothrow) Node{kBlack, nullptr, nullptr, nullptr, 0, 0};
    if (mSentinel == nullptr) {
      BLError("Out of memory", 1, "baselib/tree", 155);
      return;
    }
    mSentinel->parent = mSentinel->left = mSentinel->right = mSentinel;
    mHeader = new (std::nothrow) Node{kBlack, mSentinel, mSentinel, mSentinel, 0, 0};
    if (mHeader == nullptr) BLError("Out of memory", 1, "baselib/tree", 164);
  }
  tree(const tree&) = delete;
  tree& operator=(const tree&) = delete;
  ~tree() {
    if (mHeader != nullptr) FreeSubtree(mHeader->left);
    delete mHeader;
    delete mSentinel;
  }

  int GetCount() const { return mCount; }

  // A new node with value 0; null when it cannot be allocated.
  Node* Insert(int32_t key) {
    if (mHeader == nullptr) return nullptr;
    Node* node = new (std::nothrow) Node{kRed, nullptr, mSentinel, mSentinel, key, 0};
    if (node == nullptr) {
      BLError("Out of memory", 1, "baselib/tree", 250);
      return nullptr;
    }
    Node* parent = mHeader;
    for (Node* n = mHeader->left; n != mSentinel; n = key < n->key ? n->left : n->right) parent = n;
    node->parent = parent;
    if (parent == mHeader || key < parent->key)
      parent->left = node;
    else
      parent->right = node;

    Node* x = node;
    // The root is black between insertions, so a red parent is not the root and the grandparent is
    // a real node.
    while (x != mHeader->left && x->parent->colour == kRed) {
      Node* p = x->parent;
      Node* g = p->parent;
      if (p == g->left) {
        Node* uncle = g->right;
        if (uncle->colour == kRed) {
          p->colour = uncle->colour = kBlack;
          g->colour = kRed;
          x = g;
        } else {
          if (x == p->right) {
            x = p;
            RotateLeft(x);
            p = x->parent;
          }
          p->colour = kBlack;
          g->colour = kRed;
          RotateRight(g);
        }
      } else {
        Node* uncle = g->left;
        if (uncle->colour == kRed) {
          p->colour = uncle->colour = kBlack;
          g->colour = kRed;
          x = g;
        } else {
          // An inner child is first turned into an outer one. Inserting 10, 20, 15 rotates 20
          // right, then 10 left, which leaves a black 15 above a red 10 and 20.
          if (x == p->left) {
            x = p;
            RotateRight(x);
            p = x->parent;
          }
          p->colour = kBlack;
          g->colour = kRed;
          RotateLeft(g);
        }
      }
    }
    // Recolouring can carry red up to the root, and a first node arrives here red.
    mHeader->left->colour = kBlack;
    ++mCount;
    return node;
  }

  Node* Find(int32_t key) const {
    if (mHeader == nullptr) return nullptr;
    for (Node* n = mHeader->left; n != mSentinel;) {
      // Among duplicates this is the one nearest the root, not the oldest: after three inserts of
      // 5, a rotation has put the second on top.
      if (n->key == key) return n;
      n = n->key < key ? n->right : n->left;
    }
    return nullptr;
  }

  // For walks: the root, and the leaf every missing child points to.
  Node* GetRoot() const { return mHeader != nullptr ? mHeader->left : nullptr; }
  // A walk ends at this node, not at null; for an empty tree GetRoot returns it too.
  const Node* GetSentinel() const { return mSentinel; }

 private:
  // The header stands above the root: the root is its left child.
  void Replace(Node* old, Node* with) {
    Node* p = old->parent;
    if (p == mHeader || old == p->left)
      p->left = with;
    else
      p->right = with;
    with->parent = p;
  }

  void RotateLeft(Node* x) {
    Node* y = x->right;
    x->right = y->left;
    // The sentinel is shared by the whole tree, so its parent link is left alone.
    if (y->left != mSentinel) y->left->parent = x;
    Replace(x, y);
    y->left = x;
    x->parent = y;
  }

  void RotateRight(Node* x) {
    Node* y = x->left;
    x->left = y->right;
    if (y->right != mSentinel) y->right->parent = x;
    Replace(x, y);
    y->right = x;
    x->parent = y;
  }

  void FreeSubtree(Node* n) {
    // Recursion takes the left side and the loop the right, whose link is read before the node is
    // deleted.
    while (n != mSentinel && n != nullptr) {
      FreeSubtree(n->left);
      Node* right = n->right;
      delete n;
      n = right;
    }
  }

  Node* mHeader = nullptr;
  Node* mSentinel = nullptr;
  int mCount = 0;
};
