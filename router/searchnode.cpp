/*
 * Hands out search nodes with fresh ids, recycles their memory and keeps each node's link list in
 * order. AddLink inserts at the ascending place and drops duplicates, which is what lets HasLink
 * search by halves. The id counter and the free list are shared by the whole process without a
 * lock.
 */
#include "router/searchnode.h"

#include <new>

#include "baselib/containers/blpool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KV4_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KV4_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KV4_POISON(p, n) ((void)(p), (void)(n))
#define KV4_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

int32_t SearchNode::sIdCounter = 0;

namespace {

// Node-sized blocks given back, for the next nodes; refilled from the pool.
// The main thread only, as every search.
struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* gFreeNodes = nullptr;

}  // namespace

// The links live in the small-block pool, as the node does.
SearchNode::SearchNode() : id(++sIdCounter) { links.SetPooled(true); }

void SearchNode::MoveIdCounterPast(int32_t id) {
  // The counter only rises: at 40, an id of 25 changes nothing, while 90 makes the next node 91.
  if (id > sIdCounter) sIdCounter = id;
}

bool SearchNode::HasLink(int32_t node) const {
  int lo = 0, hi = links.GetCount();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (links[mid] < node)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < links.GetCount() && links[lo] == node;
}

void SearchNode::AddLink(int32_t node) {
  int at = links.GetCount();
  while (at > 0 && links[at - 1] > node) --at;
  if (at > 0 && links[at - 1] == node) return;
  // Room for the few links most nodes get, made at once.
  if (links.GetSize() == 0 && !links.SetSize(kFirstLinks)) return;
  // Add only makes room at the end; the shift then opens the gap. Adding 5 to 3, 7, 9 gives 3, 7,
  // 9, 5, then 3, 5, 7, 9.
  if (links.Add(node) < 0) return;
  for (int i = links.GetCount() - 1; i > at; --i) links[i] = links[i - 1];
  links[at] = node;
}

void SearchNode::RemoveLink(int32_t node) {
  for (int i = 0; i < links.GetCount(); ++i)
    if (links[i] == node) {
      links.RemoveAt(i);
      return;
    }
}

void* SearchNode::operator new(size_t size) {
  if (size == sizeof(SearchNode) && gFreeNodes != nullptr) {
    FreeBlock* block = gFreeNodes;
    KV4_UNPOISON(block, sizeof(SearchNode));
    gFreeNodes = block->next;
    return block;
  }
  void* block = BLPoolAlloc(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void SearchNode::operator delete(void* block, size_t size) {
  if (block == nullptr) return;
  if (size != sizeof(SearchNode)) {
    BLPoolFree(block, size);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = gFreeNodes;
  gFreeNodes = free;
  // The first bytes stay readable, as they hold the link to the next free block.
  KV4_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock), sizeof(SearchNode) - sizeof(FreeBlock));
}
