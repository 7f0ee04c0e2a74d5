// Reads the input as the world's save stream (an archive, tagged or not as
// its first byte says) into a scene, and writes a world that was read back.
#include <cstddef>
#include <cstdint>

#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/escene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.sav");
  static const LocalInputFile output("output.sav");
  static bool ready = [] {
    gScene = new EScene();
    return true;
  }();
  (void)ready;
  if (!input.Write(data, size)) return 0;
  bool read = false;
  {
    Archive archive;
    if (!archive.OpenRead(BLWString(input.Path().c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) return 0;
    read = gScene->SerializeFrom(archive);
  }
  if (read) {
    Archive out;
    if (out.OpenWrite(BLWString(output.Path().c_str()).c_str(), nullptr, 0, BLFM_WRITE)) gScene->SerializeTo(out);
  }
  return 0;
}
