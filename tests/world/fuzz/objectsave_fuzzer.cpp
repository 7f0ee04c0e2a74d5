// Reads a generic object's save block from the input as an archive (tagged
// or not, as its first byte says) in stream version 280, as a saved object
// and as a state copy, and writes a read object back.
#include <cstddef>
#include <cstdint>

#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/world/fuzz/objectprototype.h"
#include "world/egenericobject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.sav");
  if (!input.Write(data, size)) return 0;
  FileFuzzPrototype(input.Path());
  Archive archive;
  if (!archive.OpenRead(BLWString(input.Path().c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) return 0;
  archive.SetVersion(280);
  EGenericObject object(ACTOR_OBJECT);
  if (object.SerializeFrom(archive)) {
    MemoryArchive copy;
    copy.SetVersion(280);
    object.SerializeTo(copy);
    EGenericObject twin(ACTOR_OBJECT);
    twin.mIsTwin = true;
    twin.SerializeFrom(copy);
  }
  return 0;
}
