// The persons' blocks from the input, the first byte choosing which: 0 a
// person's map block (after its actor and generic parts) with its role
// block, 1 a person's save state (an archive, tagged or not) with its role
// and received energies, 2 a person's network record with its role's part,
// 3 a fire hose's save state. What reads is written back and read again.
#include <cstddef>
#include <cstdint>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/world/fuzz/objectprototype.h"
#include "units/eperson.h"
#include "world/efirehose.h"

namespace {

bool OpenFuzzArchive(Archive& archive, const std::string& path) {
  if (!archive.OpenRead(BLWString(path.c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) return false;
  archive.SetVersion(280);
  return true;
}

void FuzzPersonMap(const std::string& path) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (BLFile* file = fs->Open(BLWString(path.c_str()), BLFM_READ, false)) {
    EPerson person;
    person.ReadFromMap(file);
    fs->Close(file);
  }
}

void FuzzPersonSave(const std::string& path) {
  Archive archive;
  if (!OpenFuzzArchive(archive, path)) return;
  EPerson person;
  if (!person.SerializeFrom(archive)) return;
  MemoryArchive copy;
  copy.SetVersion(280);
  person.SerializeTo(copy);
  EPerson twin;
  twin.mIsTwin = true;
  twin.SerializeFrom(copy);
}

void FuzzPersonDelta(const uint8_t* data, size_t size) {
  if (size > 65536) return;
  MemoryArchive stream;
  stream.SetData(data, static_cast<int>(size * 8));
  EPerson person;
  person.ReadNetUpdate(&stream);
}

void FuzzHoseSave(const std::string& path) {
  Archive archive;
  if (!OpenFuzzArchive(archive, path)) return;
  EFireHose hose(-1);
  if (!hose.SerializeFrom(archive)) return;
  MemoryArchive copy;
  copy.SetVersion(280);
  hose.SerializeTo(copy);
  EFireHose again(-1);
  again.SerializeFrom(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  if (size < 1) return 0;
  if (!input.Write(data + 1, size - 1)) return 0;
  FileFuzzPrototype(input.Path());
  switch (data[0] % 4) {
    case 0: FuzzPersonMap(input.Path()); break;
    case 1: FuzzPersonSave(input.Path()); break;
    case 2: FuzzPersonDelta(data + 1, size - 1); break;
    default: FuzzHoseSave(input.Path()); break;
  }
  return 0;
}
