#pragma once
// Structured fuzzing of binary blocks: a valid block made by the fuzzer itself is cut to a length
// and has bytes replaced as the input says, so that the reader meets inputs near its format.
// Input: two bytes of length (little-endian, modulo the block's size + 1), then triples of a
// two-byte offset and a byte. An input whose first byte is 0xff is taken as the block itself.
#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> EditedBlock(const std::vector<uint8_t>& valid, const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == 0xff) return std::vector<uint8_t>(data + 1, data + size);
  std::vector<uint8_t> block = valid;
  if (size >= 2) {
    const size_t length = (size_t(data[0]) | size_t(data[1]) << 8) % (valid.size() + 1);
    block.resize(length);
  }
  for (size_t i = 2; i + 2 < size; i += 3) {
    if (block.empty()) break;
    const size_t at = (size_t(data[i]) | size_t(data[i + 1]) << 8) % block.size();
    block[at] = data[i + 2];
  }
  return block;
}
