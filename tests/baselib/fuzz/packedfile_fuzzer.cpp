// Reads a stored file through the local device: the input is the whole file
// (a header of the packed or transformed form, or none, and the content).
// Reads in pieces, seeks back and forth, reads lines and reads it all.
#include <cstddef>
#include <cstdint>
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "localinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  if (!input.Write(data, size)) return 0;
  BLFileSystem* fs = BLFileSystem::GetInstance();
  const BLWString name(input.Path().c_str());
  uint8_t buffer[4096];
  if (BLFile* file = fs->Open(name, BLFM_READ, false)) {
    int32_t total = 0;
    for (int i = 0; i < 64; ++i) {
      const int32_t got = file->Read(buffer, 1 + (i * 97) % 1500);
      if (got <= 0) break;
      total += got;
    }
    file->Seek(total / 2, 0);
    file->Read(buffer, sizeof buffer);
    file->Seek(-7, 2);
    char line[64];
    file->ReadLine(line, sizeof line);
    file->Seek(0, 1);
    fs->Close(file);
  }
  if (BLFile* file = fs->Open(name, BLFM_READ, false)) {
    if (file->ReadAll()) {
      file->Seek(file->GetSize() / 3, 0);
      file->Read(buffer, sizeof buffer);
    }
    fs->Close(file);
  }
  return 0;
}
