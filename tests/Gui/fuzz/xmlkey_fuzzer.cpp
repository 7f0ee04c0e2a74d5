// Reads the input as a key and the Specs files of the integrity check: the first four bytes are
// the key, the next byte the number of files (1 to 20), the rest the files' bytes split evenly;
// the digest over them is compared with the key as the check does.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Gui/specfilecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  uint32_t key = 0;
  std::memcpy(&key, data, 4);
  const size_t files = 1 + data[4] % SpecFileDigest::kFileCount;
  const uint8_t* bytes = data + 5;
  const size_t total = size - 5;
  SpecFileDigest digest;
  size_t at = 0;
  for (size_t i = 0; i < files; ++i) {
    const size_t part = i + 1 == files ? total - at : total / files;
    digest.AddFile(bytes + at, part);
    at += part;
  }
  volatile bool passed = digest.Final() == key;
  (void)passed;
  return 0;
}
