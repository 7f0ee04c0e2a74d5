#pragma once
// stack: a linked stack. The node of the last pop is kept as a spare until
// the next operation, so the popped value stays readable until then.
#include <new>

#include "baselib/core/blerror.h"

template <class T>
class stack {
 public:
  stack() = default;
  stack(const stack&) = delete;
  stack& operator=(const stack&) = delete;
  ~stack() { Clear(); }

  int GetCount() const { return mCount; }
  bool IsEmpty() const { return mCount == 0; }

  // Pushes nothing when no node can be allocated.
  void Push(const T& value) {
    // Copy before the spare goes: the value may be the last popped one.
    Node* node = new (std::nothrow) Node{value, nullptr, mTop};
    FreeSpare();
    if (node == nullptr) {
      BLError("Out of memory", 1, "baselib/stack", 67);
      return;
    }
    if (mTop != nullptr)
      mTop->up = node;
    else
      mBottom = node;
    mTop = node;
    ++mCount;
  }

  // The value stays valid until the next Push, Pop or Clear. An empty stack
  // reports the misuse and yields a default value.
  T& Pop() {
    FreeSpare();
    if (mTop == nullptr) {
      BLError("Pop off empty stack", 2, "baselib/stack", 97);
      mNone = T();
      return mNone;
    }
    Node* node = mTop;
    mTop = node->down;
    if (mTop != nullptr)
      mTop->up = nullptr;
    else
      mBottom = nullptr;
    --mCount;
    mSpare = node;
    return node->value;
  }

  T& Peek() {
    if (mTop == nullptr) {
      BLError("Peek into empty stack", 2, "baselib/stack", 107);
      mNone = T();
      return mNone;
    }
    return mTop->value;
  }

  void Clear() {
    FreeSpare();
    for (Node* n = mBottom; n != nullptr;) {
      Node* up = n->up;
      delete n;
      n = up;
    }
    mBottom = mTop = nullptr;
    mCount = 0;
  }

 private:
  struct Node {
    T value;
    Node* up;
    Node* down;
  };

  void FreeSpare() {
    delete mSpare;
    mSpare = nullptr;
  }

  Node* mBottom = nullptr;
  Node* mTop = nullptr;
  Node* mSpare = nullptr;
  int mCount = 0;
  T mNone{};
};
