/*
 * Reads one counted block through a temporary heap buffer into the caller's vector, which is left
 * empty when the stream gives no data.
 */
#include "world/archiveblock.h"

#include <cstring>

#include "baselib/streams/memoryarchive.h"

bool ReadDataBlock(Archive& archive, std::vector<uint8_t>& out) {
  out.clear();
  uint8_t* data = nullptr;
  int length = archive.ReadAlloc(&data);
  if (data == nullptr || length <= 0) {
    delete[] data;
    return false;
  }
  // A memory stream counts bits.
  if (dynamic_cast<MemoryArchive*>(&archive) != nullptr) length /= 8;
  out.assign(data, data + length);
  delete[] data;
  return true;
}
