// Reads a generic object's map block from the input (after its actor part),
// as a plain object and as a house (each block followed by its own version,
// then refused at its end: no scene), and writes a read object back.
#include <cstddef>
#include <cstdint>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/world/fuzz/objectprototype.h"
#include "world/house.h"
#include "world/object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  static const LocalInputFile output("output.bin");
  if (!input.Write(data, size)) return 0;
  FileFuzzPrototype(input.Path());
  BLFileSystem* fs = BLFileSystem::GetInstance();
  const BLWString name(input.Path().c_str());
  if (BLFile* file = fs->Open(name, BLFM_READ, false)) {
    EGenericObject object(ACTOR_OBJECT);
    const bool read = object.ReadFromMap(file);
    fs->Close(file);
    if (read) {
      if (BLFile* out = fs->Open(BLWString(output.Path().c_str()), BLFM_WRITE, false)) {
        object.WriteToMap(out);
        fs->Close(out);
      }
    }
  }
  if (BLFile* file = fs->Open(name, BLFM_READ, false)) {
    Object object;
    object.ReadFromMap(file);
    fs->Close(file);
  }
  if (BLFile* file = fs->Open(name, BLFM_READ, false)) {
    House house;
    house.ReadFromMap(file);
    fs->Close(file);
  }
  return 0;
}
