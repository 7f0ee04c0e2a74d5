// The free-play block of a save game through EFreeplay::SerializeFrom. Whatever the input
// holds, the reader reports and goes on, and a taken block is written again and read back to
// the same bytes. Each input is read in the current layout and in the one before the weather's
// block joined it, through the checked reads of a file and as the game loads, from the file held
// in memory: both take the same blocks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/registrations/registerall.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "freeplay/efreeplay.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/support/files.h"
#include "world/escene.h"

namespace {

std::string FreeplayBlockBytes(EFreeplay& freeplay, const std::string& path, int version) {
  {
    Archive out;
    if (!out.OpenWrite(path.c_str(), nullptr, 0, BLFM_WRITE)) std::abort();
    out.SetVersion(version);
    if (!freeplay.SerializeTo(out)) std::abort();
  }
  const std::string bytes = ReadFile(path);
  std::remove(path.c_str());
  return bytes;
}

bool ReadFreeplayBlock(EFreeplay& freeplay, const std::string& path, int version, bool ahead = false) {
  Archive in;
  uint8_t* header = nullptr;
  int size = 0;
  if (!in.OpenRead(path.c_str(), &header, &size, BLFM_READ, ahead)) return false;
  delete[] header;
  in.SetVersion(version);
  return freeplay.SerializeFrom(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterAll();
    return true;
  }();
  (void)registered;
  if (size > 1 << 20) return 0;
  static const LocalInputFile input("block.sav");
  static const LocalInputFile output("again.sav");
  for (int version : {static_cast<int>(EScene::kSaveStreamVersion),
                      static_cast<int>(EScene::kFreeplayWeatherBlockVersion) - 1}) {
    if (!input.Write(data, size)) return 0;
    EFreeplay freeplay;
    freeplay.Setup(0);
    const bool taken = ReadFreeplayBlock(freeplay, input.Path(), version);
    EFreeplay loaded;
    loaded.Setup(0);
    if (ReadFreeplayBlock(loaded, input.Path(), version, true) != taken) std::abort();
    std::remove(input.Path().c_str());
    if (!taken) continue;
    const std::string after = FreeplayBlockBytes(freeplay, output.Path(), version);
    if (FreeplayBlockBytes(loaded, output.Path(), version) != after) std::abort();
    WriteFile(input.Path(), after);
    EFreeplay again;
    again.Setup(0);
    if (!ReadFreeplayBlock(again, input.Path(), version)) std::abort();
    std::remove(input.Path().c_str());
    if (FreeplayBlockBytes(again, output.Path(), version) != after) std::abort();
  }
  return 0;
}
