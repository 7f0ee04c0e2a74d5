#include "baselib/containers/blpool.h"

#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KV4_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KV4_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KV4_POISON(p, n) ((void)(p), (void)(n))
#define KV4_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// Each thread keeps free lists of its own, used without a lock. A thread's
// list that grows past kLocalLimit hands half of it to the shared list of its
// class, and an empty one refills from there, so blocks flow between threads
// that allocate and threads that free. A thread that ends hands its lists
// over as well. Blocks never go back to the heap.

namespace {

constexpr size_t kClassCount = 32;
constexpr size_t kLargest = 8 * kClassCount;
constexpr int kLocalLimit = 256;
constexpr int kBatch = 64;

struct FreeBlock {
  FreeBlock* next;
};

inline size_t BlockSize(size_t k) { return (k + 1) * 8; }

inline void Poison(FreeBlock* b, size_t k) { KV4_POISON(reinterpret_cast<char*>(b) + sizeof(FreeBlock), BlockSize(k) - sizeof(FreeBlock)); }

struct SharedClass {
  std::mutex lock;
  FreeBlock* head = nullptr;
};

SharedClass gShared[kClassCount];

// Plain data, so that it stays usable while the process ends.
struct ThreadCache {
  FreeBlock* head[kClassCount];
  int count[kClassCount];
  bool registered;
  bool finished;  // the thread is ending: frees go to the shared lists
};

thread_local ThreadCache tCache;

void PushShared(size_t k, FreeBlock* first, FreeBlock* last) {
  SharedClass& c = gShared[k];
  std::lock_guard<std::mutex> guard(c.lock);
  last->next = c.head;
  c.head = first;
}

void FlushAll() {
  for (size_t k = 0; k < kClassCount; ++k) {
    FreeBlock* first = tCache.head[k];
    if (first == nullptr) continue;
    FreeBlock* last = first;
    while (last->next != nullptr) last = last->next;
    PushShared(k, first, last);
    tCache.head[k] = nullptr;
    tCache.count[k] = 0;
  }
}

struct CacheFlusher {
  ~CacheFlusher() {
    FlushAll();
    tCache.finished = true;
  }
};

thread_local CacheFlusher tFlusher;

inline void RegisterThread() {
  if (!tCache.registered) {
    tCache.registered = true;
    (void)&tFlusher;  // hands the lists over when the thread ends
  }
}

// Takes up to kBatch blocks of class k from the shared list.
FreeBlock* TakeShared(size_t k, int& taken) {
  SharedClass& c = gShared[k];
  std::lock_guard<std::mutex> guard(c.lock);
  FreeBlock* first = c.head;
  taken = 0;
  if (first == nullptr) return nullptr;
  FreeBlock* last = first;
  taken = 1;
  while (taken < kBatch && last->next != nullptr) {
    last = last->next;
    ++taken;
  }
  c.head = last->next;
  last->next = nullptr;
  return first;
}

FreeBlock* TakeOneShared(size_t k) {
  SharedClass& c = gShared[k];
  std::lock_guard<std::mutex> guard(c.lock);
  FreeBlock* b = c.head;
  if (b != nullptr) c.head = b->next;
  return b;
}

}  // namespace

void* BLPoolAlloc(size_t size) {
  if (size == 0) return nullptr;
  if (size > kLargest) return std::malloc(size);
  const size_t k = (size - 1) / 8;
  if (!tCache.finished) {
    RegisterThread();
    FreeBlock* b = tCache.head[k];
    if (b == nullptr) {
      int taken;
      b = TakeShared(k, taken);
      tCache.head[k] = b;
      tCache.count[k] = taken;
    }
    if (b != nullptr) {
      KV4_UNPOISON(b, BlockSize(k));
      tCache.head[k] = b->next;
      --tCache.count[k];
      return b;
    }
  } else if (FreeBlock* b = TakeOneShared(k)) {
    KV4_UNPOISON(b, BlockSize(k));
    return b;
  }
  return std::malloc(BlockSize(k));
}

void BLPoolFree(void* block, size_t size) {
  if (size == 0 || block == nullptr) return;
  if (size > kLargest) {
    std::free(block);
    return;
  }
  const size_t k = (size - 1) / 8;
  FreeBlock* b = static_cast<FreeBlock*>(block);
  if (tCache.finished) {
    // Poisoned first: once shared, another thread may take and unpoison it.
    Poison(b, k);
    b->next = nullptr;
    PushShared(k, b, b);
    return;
  }
  RegisterThread();
  b->next = tCache.head[k];
  tCache.head[k] = b;
  Poison(b, k);
  if (++tCache.count[k] > kLocalLimit) {
    // Hand the older half over to the shared list.
    FreeBlock* keepLast = b;
    for (int i = 1; i < kLocalLimit / 2; ++i) keepLast = keepLast->next;
    FreeBlock* first = keepLast->next;
    keepLast->next = nullptr;
    FreeBlock* last = first;
    while (last->next != nullptr) last = last->next;
    PushShared(k, first, last);
    tCache.count[k] = kLocalLimit / 2;
  }
}
