// Opens the input as a floor texture file and draws a few sectors, so that
// the header's limits, the table's tile numbers and short files are met by
// the loader thread; every tile that loads has one of the two sizes.
#include <cstddef>
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/floortextureset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.zft");
  static FloorTextureSet* set = [] {
    auto* s = new FloorTextureSet();
    s->Init();
    return s;
  }();
  if (!input.Write(data, size)) return 0;
  set->Open(BLWString(input.Path().c_str()));
  for (int sector : {1, 2, 17, 256}) {
    set->GetBaseTexture(sector);
    const size_t bytes = set->TileData(sector - 1).size();
    if (bytes != size_t(FloorTextureSet::kRawTileBytes) && bytes != size_t(FloorTextureSet::kCompressedTileBytes))
      __builtin_trap();
  }
  set->Update();
  return 0;
}
