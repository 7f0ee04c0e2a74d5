#pragma once
// The radar's blips by style and cell: an open-addressed table of a power-of-two size whose lists
// keep their room when the table is emptied, since the radar fills it again on every refresh.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VI3Interface {

class RadarCellIndex {
 public:
  // Empties every cell; the table and the lists keep their room.
  void Clear();
  void Add(uint64_t key, uint32_t index);
  // The blips of the cell, null for none.
  const std::vector<uint32_t>* Find(uint64_t key) const;

 private:
  struct Slot {
    uint64_t key = 0;
    bool used = false;
    std::vector<uint32_t> list;
  };
  size_t Home(uint64_t key) const;
  void Grow();

  std::vector<Slot> mSlots;
  size_t mUsed = 0;
};

}  // namespace VI3Interface
