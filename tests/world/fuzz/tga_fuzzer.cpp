// Imports the input as the image of a floor texture: the TGA header's
// fields, ID field and origin, and files shorter than their header claims.
#include <cstddef>
#include <cstdint>
#include <string>

#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/floortextureimport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.tga");
  static const std::string output = input.Path() + ".zft";
  if (!input.Write(data, size)) return 0;
  for (bool compressed : {false, true}) {
    FloorTextureImport import;
    if (!import.Begin(BLWString(input.Path().c_str()), BLWString(output.c_str()), compressed)) continue;
    // Each step converts a strip or a tile; a started import ends.
    int steps = 0;
    while (import.IsRunning() && import.Step() < 1.0f)
      if (++steps > 64 * 64 + 1) __builtin_trap();
  }
  return 0;
}
