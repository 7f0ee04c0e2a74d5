#include "Gui/radarcellindex.h"

#include <utility>

namespace VI3Interface {

void RadarCellIndex::Clear() {
  if (mUsed == 0) return;
  for (Slot& slot : mSlots) {
    slot.used = false;
    slot.list.clear();
  }
  mUsed = 0;
}

size_t RadarCellIndex::Home(uint64_t key) const {
  // Fibonacci hashing spreads neighbouring cells over the table.
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (mSlots.size() - 1);
}

const std::vector<uint32_t>* RadarCellIndex::Find(uint64_t key) const {
  if (mUsed == 0) return nullptr;
  const size_t mask = mSlots.size() - 1;
  for (size_t i = Home(key);; i = (i + 1) & mask) {
    const Slot& slot = mSlots[i];
    if (!slot.used) return nullptr;
    if (slot.key == key) return &slot.list;
  }
}

void RadarCellIndex::Add(uint64_t key, uint32_t index) {
  if ((mUsed + 1) * 2 > mSlots.size()) Grow();
  const size_t mask = mSlots.size() - 1;
  for (size_t i = Home(key);; i = (i + 1) & mask) {
    Slot& slot = mSlots[i];
    if (!slot.used) {
      slot.used = true;
      slot.key = key;
      slot.list.clear();
      slot.list.push_back(index);
      ++mUsed;
      return;
    }
    if (slot.key == key) {
      slot.list.push_back(index);
      return;
    }
  }
}

void RadarCellIndex::Grow() {
  std::vector<Slot> old;
  old.swap(mSlots);
  mSlots.resize(old.empty() ? 256 : old.size() * 2);
  const size_t mask = mSlots.size() - 1;
  for (Slot& from : old) {
    if (!from.used) continue;
    size_t i = Home(from.key);
    while (mSlots[i].used) i = (i + 1) & mask;
    mSlots[i] = std::move(from);
  }
}

}  // namespace VI3Interface
