// Reads a soot-patch file: the input's first four bytes give the sizes of
// two fire children, the rest is the ".smu" file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.smu");
  if (size < 4) return 0;
  if (!input.Write(data + 4, size - 4)) return 0;
  const std::string base = input.Path().substr(0, input.Path().size() - 4) + ".z4p";
  Prototype prototype(Prototype::kObjects, BLWString(u"Fuzz"), BLWString(base.c_str()), false);
  for (int i = 0; i < 2; ++i) {
    PrototypeFireChild* fire = new PrototypeFireChild(BLWString(u"f"), VisVector_cl(), 1, 2, BLString("Wood"));
    fire->mSootWidth = static_cast<int8_t>(data[2 * i]);
    fire->mSootHeight = static_cast<int8_t>(data[2 * i + 1]);
    prototype.AddFireChild(fire);
  }
  prototype.LoadSmutPatches();
  int64_t total = 0;
  for (int i = 0; i < prototype.mFireChildren.GetCount(); ++i) {
    const PrototypeFireChild* fire = prototype.mFireChildren[i];
    // Cells are there exactly when the sizes fit the file.
    if (fire->mSootData.size() != size_t(fire->mSootWidth) * size_t(fire->mSootHeight) * 40 && fire->HasSootData())
      __builtin_trap();
    total += int64_t(fire->mSootData.size());
  }
  if (total > int64_t(size)) __builtin_trap();
  return 0;
}
