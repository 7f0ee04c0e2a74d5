// Reads the input as a map file through the map layer into a scene whose
// floor colour map holds 2 x 2 samples, and writes a map that was read back
// through the layer.
#include <cstddef>
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/mapfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.z4m");
  static const LocalInputFile output("output.z4m");
  static bool ready = [] {
    gScene = new EScene();
    const uint16_t samples[4] = {32512, 32512, 32512, 32512};
    gScene->SetHeightMap(2, 2, samples);
    return true;
  }();
  (void)ready;
  if (!input.Write(data, size)) return 0;
  if (MapFile::Load(BLWString(input.Path().c_str()))) MapFile::Save(BLWString(output.Path().c_str()));
  return 0;
}
