#pragma once
// The integrity check of the installation's Specs files: one digest over twenty files
// of "<exec><base>specs/" compared with the first four bytes of "xml.key" there. The outcome
// goes into z4_xmlcheckpassed, which decides whether scores may be published.
#include <cstddef>
#include <cstdint>
#include <vector>

class SpecFileDigest {
 public:
  static constexpr int kFileCount = 20;
  // The twenty files in the order they are read.
  static const char* const kFiles[kFileCount];

  // One step per byte, one step closing each file.
  void AddFile(const uint8_t* data, size_t size);
  uint32_t Final() const;

 private:
  void Mix(uint32_t data);
  uint32_t mState[4] = {0, 0, 0, 0};
};

// Runs the check: true when the files match the key (or the language has no check). A missing
// key or file fails and logs.
bool CheckSpecificationFiles();
