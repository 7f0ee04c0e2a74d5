#pragma once
// An open-addressing hash set of plain keys, at most half full. Traits give
// `static uint32_t Hash(const Key&)` and `static bool Same(const Key&, const Key&)`.
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Key, typename Traits>
class OpenKeySet {
 public:
  // False when the key is there already.
  bool Insert(const Key& key) {
    if (2 * (mCount + 1) > static_cast<int>(mSlots.size())) Grow();
    const size_t at = Probe(key);
    if (mUsed[at] != 0) return false;
    mUsed[at] = 1;
    mSlots[at] = key;
    ++mCount;
    return true;
  }
  bool Contains(const Key& key) const { return mCount != 0 && mUsed[Probe(key)] != 0; }
  void Clear() {
    mSlots.clear();
    mUsed.clear();
    mCount = 0;
  }
  int GetCount() const { return mCount; }
  // Every key, in slot order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (size_t i = 0; i < mSlots.size(); ++i)
      if (mUsed[i] != 0) visit(mSlots[i]);
  }

 private:
  // The slot holding the key, or the empty slot where it would go.
  size_t Probe(const Key& key) const {
    const size_t mask = mSlots.size() - 1;
    size_t at = Traits::Hash(key) & mask;
    while (mUsed[at] != 0 && !Traits::Same(mSlots[at], key)) at = (at + 1) & mask;
    return at;
  }
  void Grow() {
    std::vector<Key> slots;
    std::vector<uint8_t> used;
    slots.swap(mSlots);
    used.swap(mUsed);
    const size_t size = slots.empty() ? 64 : 2 * slots.size();
    mSlots.assign(size, Key());
    mUsed.assign(size, 0);
    for (size_t i = 0; i < slots.size(); ++i) {
      if (used[i] == 0) continue;
      const size_t at = Probe(slots[i]);
      mUsed[at] = 1;
      mSlots[at] = slots[i];
    }
  }

  std::vector<Key> mSlots;
  std::vector<uint8_t> mUsed;
  int mCount = 0;
};
