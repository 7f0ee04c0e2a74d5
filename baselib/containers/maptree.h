#pragma once
// maptree: an ordered map on a red-black tree, safe to change while it is
// being walked.
//
// A walker calls Lock(true), walks with First/Next and calls Lock(false).
// While the map is locked, removals only flag their nodes as deleted; Find,
// First and Next skip flagged nodes, and the last unlock frees them. Nodes
// never move: removal relinks nodes instead of copying keys and values, so a
// node pointer stays valid until that node itself is removed.
//
// Keys order by std::less: integers signed, pointers by address, strings by
// their case-insensitive operator<. Equal keys may coexist when the inserter
// allows duplicates; a new equal key goes to the right of the old one.
#include <functional>
#include <new>

#include "baselib/core/blerror.h"

template <class K, class V>
class maptree {
 public:
  static constexpr int kRed = 0;
  static constexpr int kBlack = 1;

  struct Node {
    Node* parent;
    Node* left;
    Node* right;
    K key;
    V value;
    int colour;
    bool deleted;
  };

  maptree() = default;
  maptree(const maptree& other) { CopyFrom(other); }
  maptree& operator=(const maptree& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  ~maptree() { Clear(); }

  // Number of live entries.
  int GetCount() const { return mCount; }
  bool IsLocked() const { return mLockCount > 0; }

  // A live node with the key, or null.
  Node* Find(const K& key) const {
    Node* n = mRoot;
    while (n != nullptr) {
      if (Less(key, n->key))
        n = n->left;
      else if (Less(n->key, key))
        n = n->right;
      else
        return n->deleted ? FindLiveEqual(key) : n;
    }
    return nullptr;
  }

  // Without duplicates an existing node is returned with its value unchanged.
  // Null when no node can be allocated; the map is then unchanged.
  Node* Insert(const K& key, const V& value, bool allowDuplicates = false) {
    if (!allowDuplicates) {
      if (Node* existing = Find(key)) return existing;
    }
    Node* node = new (std::nothrow) Node{nullptr, nullptr, nullptr, key, value, kRed, false};
    if (node == nullptr) return nullptr;
    InsertNode(node);
    return node;
  }

  bool Remove(const K& key) { return RemoveAt(Find(key)); }

  // Removes the node, or only flags it while the map is locked.
  bool RemoveAt(Node* node) {
    if (node == nullptr || node->deleted) return false;
    if (mLockCount > 0) {
      node->deleted = true;
      mDirty = true;
      --mCount;
    } else {
      RemoveNode(node);
    }
    return true;
  }

  // Walks nest: the purge waits for the outermost unlock.
  void Lock(bool lock) {
    if (lock) {
      ++mLockCount;
      return;
    }
    if (mLockCount > 0) --mLockCount;
    if (mLockCount == 0 && mDirty) Purge();
  }

  Node* First() const {
    Node* n = Leftmost(mRoot);
    while (n != nullptr && n->deleted) n = Successor(n);
    return n;
  }

  Node* Next(Node* node) const {
    Node* n = Successor(node);
    while (n != nullptr && n->deleted) n = Successor(n);
    return n;
  }

  // Frees every node at once, also while locked; the lock count stays.
  void Clear() {
    FreeSubtree(mRoot);
    mRoot = nullptr;
    mCount = 0;
    mDirty = false;
  }

 private:
  static bool Less(const K& a, const K& b) { return std::less<K>()(a, b); }
  static int ColourOf(const Node* n) { return n != nullptr ? n->colour : kBlack; }

  static Node* Leftmost(Node* n) {
    if (n == nullptr) return nullptr;
    while (n->left != nullptr) n = n->left;
    return n;
  }

  // In-order successor, flagged nodes included.
  static Node* Successor(Node* n) {
    if (n == nullptr) return nullptr;
    if (n->right != nullptr) return Leftmost(n->right);
    Node* p = n->parent;
    while (p != nullptr && n == p->right) {
      n = p;
      p = p->parent;
    }
    return p;
  }

  // The first live node among the nodes equal to key (a flagged node was
  // found first, but a live duplicate may sit next to it in key order).
  Node* FindLiveEqual(const K& key) const {
    Node* n = mRoot;
    Node* first = nullptr;
    while (n != nullptr) {
      if (Less(n->key, key)) {
        n = n->right;
      } else {
        if (!Less(key, n->key)) first = n;
        n = n->left;
      }
    }
    for (; first != nullptr && !Less(key, first->key); first = Successor(first))
      if (!first->deleted) return first;
    return nullptr;
  }

  // Puts v (may be null) in u's place under u's parent.
  void Transplant(Node* u, Node* v) {
    if (u->parent == nullptr)
      mRoot = v;
    else if (u == u->parent->left)
      u->parent->left = v;
    else
      u->parent->right = v;
    if (v != nullptr) v->parent = u->parent;
  }

  void RotateLeft(Node* x) {
    Node* y = x->right;
    x->right = y->left;
    if (y->left != nullptr) y->left->parent = x;
    Transplant(x, y);
    y->left = x;
    x->parent = y;
  }

  void RotateRight(Node* x) {
    Node* y = x->left;
    x->left = y->right;
    if (y->right != nullptr) y->right->parent = x;
    Transplant(x, y);
    y->right = x;
    x->parent = y;
  }

  void InsertNode(Node* node) {
    ++mCount;
    node->left = node->right = nullptr;
    if (mRoot == nullptr) {
      node->parent = nullptr;
      node->colour = kBlack;
      mRoot = node;
      return;
    }
    Node* p = mRoot;
    for (;;) {
      Node*& child = Less(node->key, p->key) ? p->left : p->right;
      if (child == nullptr) {
        child = node;
        break;
      }
      p = child;
    }
    node->parent = p;
    node->colour = kRed;
    Node* x = node;
    while (x != mRoot && x->parent->colour == kRed) {
      Node* parent = x->parent;
      Node* grand = parent->parent;
      if (parent == grand->left) {
        Node* uncle = grand->right;
        if (ColourOf(uncle) == kRed) {
          parent->colour = kBlack;
          uncle->colour = kBlack;
          grand->colour = kRed;
          x = grand;
        } else {
          if (x == parent->right) {
            x = parent;
            RotateLeft(x);
            parent = x->parent;
          }
          parent->colour = kBlack;
          grand->colour = kRed;
          RotateRight(grand);
        }
      } else {
        Node* uncle = grand->left;
        if (ColourOf(uncle) == kRed) {
          parent->colour = kBlack;
          uncle->colour = kBlack;
          grand->colour = kRed;
          x = grand;
        } else {
          if (x == parent->left) {
            x = parent;
            RotateRight(x);
            parent = x->parent;
          }
          parent->colour = kBlack;
          grand->colour = kRed;
          RotateLeft(grand);
        }
      }
    }
    mRoot->colour = kBlack;
  }

  // Immediate removal, whatever the lock.
  void RemoveNode(Node* z) {
    Node* x;
    Node* xParent;
    int removedColour = z->colour;
    if (z->left == nullptr) {
      x = z->right;
      xParent = z->parent;
      Transplant(z, z->right);
    } else if (z->right == nullptr) {
      x = z->left;
      xParent = z->parent;
      Transplant(z, z->left);
    } else {
      // The successor takes z's place, relinked, with z's colour.
      Node* y = Leftmost(z->right);
      removedColour = y->colour;
      x = y->right;
      if (y->parent == z) {
        xParent = y;
      } else {
        xParent = y->parent;
        Transplant(y, y->right);
        y->right = z->right;
        y->right->parent = y;
      }
      Transplant(z, y);
      y->left = z->left;
      y->left->parent = y;
      y->colour = z->colour;
    }
    if (removedColour == kBlack) RemoveFixup(x, xParent);
    if (!z->deleted) --mCount;
    delete z;
  }

  void RemoveFixup(Node* x, Node* parent) {
    while (x != mRoot && ColourOf(x) == kBlack) {
      if (x == parent->left) {
        Node* w = parent->right;
        if (ColourOf(w) == kRed) {
          w->colour = kBlack;
          parent->colour = kRed;
          RotateLeft(parent);
          w = parent->right;
        }
        if (ColourOf(w->left) == kBlack && ColourOf(w->right) == kBlack) {
          w->colour = kRed;
          x = parent;
          parent = x->parent;
        } else {
          if (ColourOf(w->right) == kBlack) {
            w->left->colour = kBlack;
            w->colour = kRed;
            RotateRight(w);
            w = parent->right;
          }
          w->colour = parent->colour;
          parent->colour = kBlack;
          w->right->colour = kBlack;
          RotateLeft(parent);
          x = mRoot;
        }
      } else {
        Node* w = parent->left;
        if (ColourOf(w) == kRed) {
          w->colour = kBlack;
          parent->colour = kRed;
          RotateRight(parent);
          w = parent->left;
        }
        if (ColourOf(w->right) == kBlack && ColourOf(w->left) == kBlack) {
          w->colour = kRed;
          x = parent;
          parent = x->parent;
        } else {
          if (ColourOf(w->left) == kBlack) {
            w->right->colour = kBlack;
            w->colour = kRed;
            RotateLeft(w);
            w = parent->left;
          }
          w->colour = parent->colour;
          parent->colour = kBlack;
          w->left->colour = kBlack;
          RotateRight(parent);
          x = mRoot;
        }
      }
    }
    if (x != nullptr) x->colour = kBlack;
  }

  void Purge() {
    for (Node* n = Leftmost(mRoot); n != nullptr;) {
      Node* next = Successor(n);
      if (n->deleted) RemoveNode(n);
      n = next;
    }
    mDirty = false;
  }

  static void FreeSubtree(Node* n) {
    while (n != nullptr) {
      FreeSubtree(n->left);
      Node* right = n->right;
      delete n;
      n = right;
    }
  }

  // Copies the other tree node by node in the same shape and colours.
  // Flagged nodes come along flagged and are purged here unless this map is
  // locked. When a node cannot be allocated the map ends up empty.
  void CopyFrom(const maptree& other) {
    bool failed = false;
    bool flagged = false;
    mRoot = CopySubtree(other.mRoot, nullptr, failed, flagged);
    if (failed) {
      BLError("Out of memory", 1, "baselib/maptree", 990);
      Clear();
      return;
    }
    mCount = other.mCount;
    if (flagged) {
      mDirty = true;
      if (mLockCount == 0) Purge();
    }
  }

  static Node* CopySubtree(const Node* from, Node* parent, bool& failed, bool& flagged) {
    if (from == nullptr || failed) return nullptr;
    Node* node = new (std::nothrow) Node{parent, nullptr, nullptr, from->key, from->value, from->colour, from->deleted};
    if (node == nullptr) {
      failed = true;
      return nullptr;
    }
    if (from->deleted) flagged = true;
    node->left = CopySubtree(from->left, node, failed, flagged);
    node->right = CopySubtree(from->right, node, failed, flagged);
    if (failed) {
      FreeSubtree(node);
      return nullptr;
    }
    return node;
  }

  int mCount = 0;
  Node* mRoot = nullptr;
  int mLockCount = 0;
  bool mDirty = false;
};
