// Reads the scene grid's map block and, from the same input as an archive,
// its save block; a grid that read a block writes it back.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/scenegrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  static const LocalInputFile output("output.bin");
  static auto grid = std::make_unique<SceneGrid>();
  if (!input.Write(data, size)) return 0;
  BLFileSystem* fs = BLFileSystem::GetInstance();
  const BLWString name(input.Path().c_str());
  if (BLFile* file = fs->Open(name, BLFM_READ, false)) {
    const bool read = grid->ReadMap(file);
    fs->Close(file);
    if (read) {
      if (BLFile* out = fs->Open(BLWString(output.Path().c_str()), BLFM_WRITE, false)) {
        grid->WriteMap(out);
        fs->Close(out);
      }
    }
  }
  Archive archive;
  if (archive.OpenRead(name.c_str(), nullptr, nullptr, BLFM_READ, false)) grid->SerializeFrom(archive);
  return 0;
}
