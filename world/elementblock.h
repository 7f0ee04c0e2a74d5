#pragma once
// What the map blocks and save states of the map elements share: the name a
// block's log lines carry ("Liquid 12"), and the refusal of a block newer
// than the reader knows, with a "?" line naming the element, its id and both
// versions.
#include <cstdint>

class ElementBlockName {
 public:
  ElementBlockName(const char* kind, int id);
  const char* Text() const { return mText; }

 private:
  char mText[64];
};

// False (logged) when the version lies above the newest.
bool AcceptBlockVersion(const char* kind, int id, uint32_t version, uint32_t newest);
