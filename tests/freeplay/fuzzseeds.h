#pragma once
// The seed inputs of the free-play block fuzzer (tests/freeplay/fuzz/block): the tests that build
// a block compare it with its committed seed, and with KV4_UPDATE_REFERENCE=1 write it there
// instead (devtools/freeplay_make_fuzz.sh), so that the fuzzer starts from today's streams.
#include <cstdlib>
#include <string>

#include "tests/support/files.h"

inline std::string FreeplayBlockSeedPath(const std::string& name) {
  return SourcePath("tests/freeplay/fuzz/block/" + name);
}

// True when the committed seed holds the bytes (or they were just written as it).
inline bool MatchesFreeplayBlockSeed(const std::string& name, const std::string& bytes) {
  const char* update = std::getenv("KV4_UPDATE_REFERENCE");
  if (update != nullptr && std::string(update) == "1") return WriteFile(FreeplayBlockSeedPath(name), bytes);
  return ReadFile(FreeplayBlockSeedPath(name), "<missing>") == bytes;
}
