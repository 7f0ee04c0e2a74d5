#include "router/searchopenlist.h"

#include <mutex>

namespace {

// The blocks given back, for the next lists; made once and kept to the end,
// so that a list destroyed late in the program's exit still finds them.
struct SpareBlocks {
  std::mutex lock;
  std::vector<std::unique_ptr<SearchItem[]>> blocks;
};

SpareBlocks& Spares() {
  static SpareBlocks* spares = new SpareBlocks();
  return *spares;
}

}  // namespace

SearchOpenList::~SearchOpenList() { ReleaseBlocks(); }

int SearchOpenList::GetSpareBlockCount() {
  SpareBlocks& spares = Spares();
  std::lock_guard<std::mutex> hold(spares.lock);
  return static_cast<int>(spares.blocks.size());
}

void SearchOpenList::ReleaseBlocks() {
  if (mBlocks.empty()) return;
  SpareBlocks& spares = Spares();
  std::lock_guard<std::mutex> hold(spares.lock);
  for (Block& block : mBlocks)
    if (static_cast<int>(spares.blocks.size()) < kSpareBlocks) spares.blocks.push_back(std::move(block));
  mBlocks.clear();
}

void SearchOpenList::Clear() {
  mHeap.clear();
  ReleaseBlocks();
  mUsed = 0;
  mFree.clear();
  mClaimed = mHeld = -1;
}

void SearchOpenList::Reserve(int items) {
  if (items <= 0) return;
  mHeap.reserve(static_cast<size_t>(items));
  mFree.reserve(static_cast<size_t>(items));
  mBlocks.reserve(static_cast<size_t>((items + kBlockItems - 1) / kBlockItems));
}

SearchItem& SearchOpenList::Claim() {
  int32_t index;
  if (!mFree.empty()) {
    index = mFree.back();
    mFree.pop_back();
  } else {
    index = mUsed++;
    if ((static_cast<size_t>(index) >> kBlockShift) >= mBlocks.size()) {
      SpareBlocks& spares = Spares();
      std::unique_lock<std::mutex> hold(spares.lock);
      if (!spares.blocks.empty()) {
        mBlocks.push_back(std::move(spares.blocks.back()));
        spares.blocks.pop_back();
      } else {
        hold.unlock();
        mBlocks.push_back(Block(new SearchItem[kBlockItems]));
      }
    }
  }
  mClaimed = index;
  return Slot(index);
}

void SearchOpenList::PushClaimed() {
  const int32_t index = mClaimed;
  if (index < 0) return;
  mClaimed = -1;
  const Entry moving{Slot(index).f, index};
  size_t at = mHeap.size();
  mHeap.push_back(moving);
  while (at > 0) {
    const size_t parent = (at - 1) / 2;
    if (!(mHeap[parent].f > moving.f)) break;
    mHeap[at] = mHeap[parent];
    at = parent;
  }
  mHeap[at] = moving;
}

void SearchOpenList::Push(const SearchItem& item) {
  Claim() = item;
  PushClaimed();
}

void SearchOpenList::ReleaseHeld() {
  if (mHeld < 0) return;
  if (mHeap.empty()) {
    // Every slot is free again; the blocks stay for the next pushes.
    mUsed = 0;
    mFree.clear();
  } else {
    mFree.push_back(mHeld);
  }
  mHeld = -1;
}

int32_t SearchOpenList::PopEntry() {
  ReleaseHeld();
  const size_t n = mHeap.size();
  const int32_t top = mHeap[0].item;
  if (n > 1) {
    const Entry last = mHeap[n - 1];
    const size_t m = n - 1;
    size_t hole = 0;
    for (;;) {
      const size_t left = 2 * hole + 1, right = left + 1;
      if (left >= m) break;
      // right <= m < n: its entry may be read even when it is the last one,
      // so the choice of child is worked out without a branch to guess.
      const size_t pick = static_cast<size_t>((right < m) & !(mHeap[right].f > mHeap[left].f));
      const size_t child = left + pick;
      mHeap[hole] = mHeap[child];
      hole = child;
    }
    while (hole > 0) {
      const size_t parent = (hole - 1) / 2;
      if (!(mHeap[parent].f > last.f)) break;
      mHeap[hole] = mHeap[parent];
      hole = parent;
    }
    mHeap[hole] = last;
  }
  mHeap.pop_back();
  mHeld = top;
  return top;
}

void SearchOpenList::Pop(SearchItem& out) {
  if (mHeap.empty()) return;
  out = Slot(PopEntry());
  ReleaseHeld();
}

const SearchItem* SearchOpenList::Take() {
  if (mHeap.empty()) {
    ReleaseHeld();
    return nullptr;
  }
  return &Slot(PopEntry());
}
