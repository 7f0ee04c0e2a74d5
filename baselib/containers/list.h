#pragma once
// list: a doubly linked list whose node pointers serve callers as handles.
#include <cstddef>
#include <new>

#include "baselib/containers/blpool.h"
#include "baselib/core/blerror.h"
#include "baselib/containers/listlinks.h"

template <class T>
class list {
 public:
  struct Node {
    Node* next;
    T value;
    Node* prev;
    // Nodes come and go with every insertion: from the small-block pool.
    static void* operator new(size_t size) {
      if (void* block = BLPoolAlloc(size)) return block;
      throw std::bad_alloc();
    }
    static void* operator new(size_t size, const std::nothrow_t&) noexcept { return BLPoolAlloc(size); }
    static void operator delete(void* block, size_t size) noexcept {
      if (block != nullptr) BLPoolFree(block, size);
    }
  };

  list() = default;
  list(const list& other) {
    for (Node* n = other.mHead; n != nullptr; n = n->next) Append(n->value);
  }
  list& operator=(const list& other) {
    if (this != &other) {
      Clear();
      for (Node* n = other.mHead; n != nullptr; n = n->next) Append(n->value);
    }
    return *this;
  }
  ~list() { Clear(); }

  Node* GetHead() const { return mHead; }
  Node* GetTail() const { return mTail; }
  int GetCount() const { return mCount; }

  // Null when no node can be allocated; the list is then unchanged.
  Node* Append(const T& value) {
    Node* node = new (std::nothrow) Node{nullptr, value, mTail};
    if (node == nullptr) {
      BLError("Out of memory", 1, "baselib/list", mHead == nullptr ? 183 : 194);
      return nullptr;
    }
    listlinks::LinkLast(mHead, mTail, node);
    ++mCount;
    return node;
  }

  Node* Prepend(const T& value) {
    Node* node = new (std::nothrow) Node{mHead, value, nullptr};
    if (node == nullptr) {
      BLError("Out of memory", 1, "baselib/list", 211);
      return nullptr;
    }
    if (mHead != nullptr)
      mHead->prev = node;
    else
      mTail = node;
    mHead = node;
    ++mCount;
    return node;
  }

  // A new node directly behind after (at the head when after is null); null
  // when no node can be allocated.
  Node* InsertAfter(Node* after, const T& value) {
    if (after == nullptr) return Prepend(value);
    Node* node = new (std::nothrow) Node{after->next, value, after};
    if (node == nullptr) {
      BLError("Out of memory", 1, "baselib/list", 262);
      return nullptr;
    }
    if (after->next != nullptr)
      after->next->prev = node;
    else
      mTail = node;
    after->next = node;
    ++mCount;
    return node;
  }

  // compare(a, b) < 0 when a belongs before b. Equal values keep the order of
  // insertion: the new one goes after them.
  template <class Compare>
  Node* InsertSorted(const T& value, Compare compare) {
    Node* node = new (std::nothrow) Node{nullptr, value, nullptr};
    if (node == nullptr) {
      BLError("Out of memory", 1, "baselib/list", 320);
      return nullptr;
    }
    if (mHead == nullptr) {
      mHead = mTail = node;
    } else if (compare(node->value, mHead->value) < 0) {
      node->next = mHead;
      mHead->prev = node;
      mHead = node;
    } else {
      Node* after = mHead;
      while (after->next != nullptr && compare(node->value, after->next->value) >= 0) after = after->next;
      node->prev = after;
      node->next = after->next;
      if (after->next != nullptr)
        after->next->prev = node;
      else
        mTail = node;
      after->next = node;
    }
    ++mCount;
    return node;
  }

  // Takes the node out of the list without freeing it.
  Node* Unlink(Node* node) {
    if (node == nullptr) return nullptr;
    listlinks::Unlink(mHead, mTail, node);
    node->next = node->prev = nullptr;
    --mCount;
    return node;
  }

  // Frees the node and clears the handle; false for a null handle.
  bool RemoveAt(Node*& handle) {
    if (handle == nullptr) return false;
    delete Unlink(handle);
    handle = nullptr;
    return true;
  }

  Node* Find(const T& value) const {
    for (Node* n = mHead; n != nullptr; n = n->next)
      if (n->value == value) return n;
    return nullptr;
  }

  bool Remove(const T& value) {
    Node* node = Find(value);
    return RemoveAt(node);
  }

  void Clear() {
    listlinks::DeleteChain(mHead);
    mHead = mTail = nullptr;
    mCount = 0;
  }

 private:
  Node* mHead = nullptr;
  Node* mTail = nullptr;
  int mCount = 0;
};
