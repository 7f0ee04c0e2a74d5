#pragma once
// A lock-protected table of the network transport: entries in insertion
// order with a key each, used as a queue (PushBack, PopFront) or as a map
// (Find, Remove). Nodes come from a store of free nodes prepared at
// construction; a removed node goes back to the store, and a node is
// allocated only when the store is empty.
#include <new>

#include "baselib/threads/blcriticalsection.h"

template <class K, class V>
class NetKeyedTable {
 public:
  explicit NetKeyedTable(int preparedNodes) {
    for (int i = 0; i < preparedNodes; ++i) {
      Node* node = new (std::nothrow) Node;
      if (node == nullptr) break;
      Release(node);
    }
  }
  ~NetKeyedTable() {
    DeleteChain(mHead);
    DeleteChain(mFree);
  }
  NetKeyedTable(const NetKeyedTable&) = delete;
  NetKeyedTable& operator=(const NetKeyedTable&) = delete;

  // Appends the entry; false when no node can be had.
  bool PushBack(const K& key, const V& value) {
    Guard guard(mLock);
    Node* node = mFree;
    if (node != nullptr) {
      mFree = node->next;
      --mFreeCount;
    } else {
      node = new (std::nothrow) Node;
      if (node == nullptr) return false;
    }
    node->key = key;
    node->value = value;
    node->next = nullptr;
    if (mTail != nullptr) mTail->next = node; else mHead = node;
    mTail = node;
    ++mCount;
    return true;
  }
  // Takes the first entry; false when the table is empty.
  bool PopFront(K& key, V& value) {
    Guard guard(mLock);
    if (mHead == nullptr) return false;
    Node* node = mHead;
    key = node->key;
    value = node->value;
    Unlink(nullptr, node);
    return true;
  }
  // The value of the first entry with the key; false when there is none.
  bool Find(const K& key, V& value) {
    Guard guard(mLock);
    for (Node* node = mHead; node != nullptr; node = node->next)
      if (node->key == key) {
        value = node->value;
        return true;
      }
    return false;
  }
  // Removes the first entry with the key; false when there is none.
  bool Remove(const K& key) {
    Guard guard(mLock);
    for (Node *prev = nullptr, *node = mHead; node != nullptr; prev = node, node = node->next)
      if (node->key == key) {
        Unlink(prev, node);
        return true;
      }
    return false;
  }

  int GetCount() {
    Guard guard(mLock);
    return mCount;
  }
  int GetFreeNodeCount() {
    Guard guard(mLock);
    return mFreeCount;
  }

 private:
  struct Node {
    Node* next = nullptr;
    K key{};
    V value{};
  };
  struct Guard {
    explicit Guard(BLCriticalSection& lock) : mLock(lock) { mLock.Enter(); }
    ~Guard() { mLock.Leave(); }
    BLCriticalSection& mLock;
  };

  void Unlink(Node* prev, Node* node) {
    if (prev != nullptr) prev->next = node->next; else mHead = node->next;
    if (mTail == node) mTail = prev;
    --mCount;
    Release(node);
  }
  void Release(Node* node) {
    node->key = K{};
    node->value = V{};
    node->next = mFree;
    mFree = node;
    ++mFreeCount;
  }
  static void DeleteChain(Node* node) {
    while (node != nullptr) {
      Node* next = node->next;
      delete node;
      node = next;
    }
  }

  BLCriticalSection mLock;
  Node* mHead = nullptr;
  Node* mTail = nullptr;
  Node* mFree = nullptr;
  int mCount = 0;
  int mFreeCount = 0;
};
