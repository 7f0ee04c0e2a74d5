#pragma once
// ReadDataBlock: a counted byte block of a save stream into a vector, with
// its length in bytes whatever the archive's unit; the world's readers check
// that length before they apply the block.
#include <cstdint>
#include <vector>

class Archive;

// False when the stream holds no block (or an empty one) there.
bool ReadDataBlock(Archive& archive, std::vector<uint8_t>& out);
