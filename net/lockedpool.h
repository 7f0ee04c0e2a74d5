#pragma once
// LockedPool<T>: the free lists of the network's short-lived objects. Each pool
// hands out elements of one type from raw blocks it recycles, guarded by its
// own lock, so that one thread may take an element and another give it back.
// A pool that runs dry doubles (as many new blocks as are handed out) and
// gives what it grew by back to the heap once the elements come back
// (BLFreeBlockQueue); taken blocks come from the front of the free queue and
// return to its back. Releasing null, an element of another pool or one that
// is already free changes nothing.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "baselib/containers/blfreeblockqueue.h"
#include "baselib/threads/blcriticalsection.h"

class LockedPoolBase {
 public:
  LockedPoolBase(const char* name, size_t elementSize, int initialCount);
  // Frees every block, handed out or free, without running destructors.
  virtual ~LockedPoolBase();
  LockedPoolBase(const LockedPoolBase&) = delete;
  LockedPoolBase& operator=(const LockedPoolBase&) = delete;

  const char* GetName() const { return mName; }
  int GetInitialCount() const { return mQueue.GetInitialCount(); }
  int GetBlockCount();
  int GetFreeCount();
  int GetInUseCount();

  // The pools that exist now, in creation order (for checks that every
  // element came back).
  static int GetPoolCount();
  static LockedPoolBase* GetPool(int index);

 protected:
  // A raw block, null when memory is exhausted.
  void* TakeBlock();
  // True when the element is handed out by this pool; it then counts as
  // returning, and FinishRelease must follow after its destructor ran.
  bool BeginRelease(const void* element);
  void FinishRelease(void* element);

 private:
  const char* mName;
  BLCriticalSection mLock;
  BLFreeBlockQueue mQueue;
};

template <class T>
class LockedPool : public LockedPoolBase {
 public:
  LockedPool(const char* name, int initialCount) : LockedPoolBase(name, sizeof(T), initialCount) {}

  // An element constructed in place, or null when memory is exhausted.
  template <class... Args>
  T* Acquire(Args&&... args) {
    void* block = TakeBlock();
    return block != nullptr ? new (block) T(std::forward<Args>(args)...) : nullptr;
  }

  // Destroys the element and recycles its block.
  void Release(T* element) {
    if (!BeginRelease(element)) return;
    element->~T();
    FinishRelease(element);
  }
};
