#pragma once
// cachedlist: a doubly linked list whose released nodes go to a free-node
// cache shared by every cached list of the element type, so that a warm list
// appends without touching the heap. The cache is guarded by a lock of its
// own, since lists of one element type may live on different threads.
#include <mutex>
#include <new>
#include <type_traits>

#include "baselib/core/blerror.h"
#include "baselib/containers/listlinks.h"

template <class T>
class cachedlist {
 public:
  struct Node {
    Node* next;
    T value;
    Node* prev;
  };

  cachedlist() = default;
  cachedlist(const cachedlist&) = delete;
  cachedlist& operator=(const cachedlist&) = delete;
  ~cachedlist() { RemoveAll(); }

  Node* GetHead() const { return mHead; }
  Node* GetTail() const { return mTail; }
  int GetCount() const { return mCount; }

  // Reuses the most recently released node, else allocates one.
  Node* Append(const T& value) {
    Node* node = TakeCached();
    if (node != nullptr) {
      node->value = value;
    } else {
      node = new (std::nothrow) Node{nullptr, value, nullptr};
      if (node == nullptr) {
        BLError("Out of memory", 1, "baselib/cachedlist", mHead == nullptr ? 237 : 250);
        return nullptr;
      }
    }
    listlinks::LinkLast(mHead, mTail, node);
    ++mCount;
    return node;
  }

  // Moves the node to the cache; the handle is left as it was.
  bool Remove(Node* node) {
    if (node == nullptr) return false;
    listlinks::Unlink(mHead, mTail, node);
    --mCount;
    Release(node, node);
    return true;
  }

  // Moves every node to the cache.
  void RemoveAll() {
    if (mHead != nullptr) Release(mHead, mTail);
    mHead = mTail = nullptr;
    mCount = 0;
  }

  // Frees this list's nodes and every cached node of the element type.
  void Purge() {
    listlinks::DeleteChain(mHead);
    mHead = mTail = nullptr;
    mCount = 0;
    Node* cached;
    {
      std::lock_guard<std::mutex> guard(sCacheLock);
      cached = sCache;
      sCache = nullptr;
    }
    listlinks::DeleteChain(cached);
  }

 private:
  static Node* TakeCached() {
    std::lock_guard<std::mutex> guard(sCacheLock);
    Node* node = sCache;
    if (node != nullptr) {
      sCache = node->next;
      if (sCache != nullptr) sCache->prev = nullptr;
    }
    return node;
  }

  // Puts the linked chain first..last at the front of the cache.
  static void Release(Node* first, Node* last) {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      // Cached nodes keep no resources of the values they held.
      for (Node* n = first;; n = n->next) {
        n->value = T();
        if (n == last) break;
      }
    }
    std::lock_guard<std::mutex> guard(sCacheLock);
    first->prev = nullptr;
    last->next = sCache;
    if (sCache != nullptr) sCache->prev = last;
    sCache = first;
  }

  static inline Node* sCache = nullptr;
  static inline std::mutex sCacheLock;

  Node* mHead = nullptr;
  Node* mTail = nullptr;
  int mCount = 0;
};
