// The map areas' and buildings' readers: the first byte picks the element and
// the form (map block, save state, network delta; tests/world/fuzz/areainput.h),
// bit 6 whether a single-player game runs; the rest is the block. An element
// that read its block writes it back.
#include <cstddef>
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/world/fuzz/areainput.h"
#include "tests/world/fuzz/objectprototype.h"
#include "world/escene.h"
#include "world/scenelink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  static const LocalInputFile output("output.bin");
  if (size == 0 || !input.Write(data + 1, size - 1)) return 0;
  FileFuzzPrototype(input.Path());
  static const bool ready = [] {
    gScene = new EScene();
    return areafuzz::FileAreaFuzzPrototypes() != nullptr;
  }();
  (void)ready;
  SceneLink& link = GetSceneLink();
  link.gameMode = (data[0] & 64) != 0 ? +[] { return 0; } : +[] { return -1; };
  areafuzz::ReadAreaInput(data, size, BLWString(input.Path().c_str()), BLWString(output.Path().c_str()));
  return 0;
}
