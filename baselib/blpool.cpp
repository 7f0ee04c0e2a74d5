/*
 * Serves blocks of up to 256 bytes from free lists, one per 8-byte size class, and larger ones
 * straight from malloc. Blocks carry no header, so BLPoolFree needs the size given at allocation
 * to find the right list. Freed small blocks are kept for reuse and not handed back to the heap.
 */
#include "baselib/blpool.h"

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

namespace {

constexpr size_t kClassCount = 32;
constexpr size_t kLargest = 8 * kClassCount;

struct FreeBlock {
  FreeBlock* next;
};

// One lock per size class: threads that allocate different sizes never meet.
struct SizeClass {
  std::mutex lock;
  FreeBlock* head = nullptr;
};

SizeClass gClasses[kClassCount];

}  // namespace

void* BLPoolAlloc(size_t size) {
  if (size == 0) return nullptr;
  if (size > kLargest) return std::malloc(size);
  // Size 13 gives class 1 and 16 bytes; size 256 gives class 31, the last.
  const size_t k = (size - 1) / 8;
  const size_t rounded = (k + 1) * 8;
  SizeClass& c = gClasses[k];
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (FreeBlock* b = c.head) {
      // Everything behind the link was poisoned on free and must be accessible again before the
      // caller gets it.
      KV4_UNPOISON(b, rounded);
      c.head = b->next;
      return b;
    }
  }
  return std::malloc(rounded);
}

void BLPoolFree(void* block, size_t size) {
  if (size == 0 || block == nullptr) return;
  if (size > kLargest) {
    std::free(block);
    return;
  }
  const size_t k = (size - 1) / 8;
  SizeClass& c = gClasses[k];
  FreeBlock* b = static_cast<FreeBlock*>(block);
  std::lock_guard<std::mutex> guard(c.lock);
  b->next = c.head;
  c.head = b;
  // The link stays readable for the list; the rest is off limits until reuse.
  KV4_POISON(reinterpret_cast<char*>(b) + sizeof(FreeBlock), (k + 1) * 8 - sizeof(FreeBlock));
}
