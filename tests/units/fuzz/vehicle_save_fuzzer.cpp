// A vehicle's save state from the input: the first byte chooses the vehicle's
// prototype (its controller) and the stream, an archive file (tagged or not,
// as its first byte says) or the bits of a memory archive as a multiplayer
// order carries them. What reads is written to a memory archive and read
// again into a state twin.
#include <cstddef>
#include <cstdint>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/units/fuzz/vehicleprototypes.h"
#include "units/evehicle.h"

namespace {

constexpr int kVersion = 279;

void ReadBack(EVehicle& vehicle, Prototype* prototype) {
  MemoryArchive copy;
  copy.SetVersion(kVersion);
  if (!vehicle.SerializeTo(copy)) return;
  EVehicle twin(prototype, true);
  twin.mIsTwin = true;
  twin.SerializeFrom(copy);
}

void FromFile(const std::string& path, Prototype* prototype) {
  Archive archive;
  if (!archive.OpenRead(BLWString(path.c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) return;
  archive.SetVersion(kVersion);
  EVehicle vehicle(prototype);
  if (vehicle.SerializeFrom(archive)) ReadBack(vehicle, prototype);
}

void FromMemory(const uint8_t* data, size_t size, Prototype* prototype) {
  if (size > 65536) return;
  MemoryArchive stream;
  stream.SetVersion(kVersion);
  stream.SetData(data, static_cast<int>(size * 8));
  EVehicle vehicle(prototype);
  if (vehicle.SerializeFrom(stream)) ReadBack(vehicle, prototype);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.sav");
  if (size < 1) return 0;
  if (!input.Write(data + 1, size - 1)) return 0;
  Prototype* prototype = FuzzVehiclePrototype(input.Path(), data[0]);
  if (data[0] / kFuzzVehicleKinds % 2 == 0)
    FromFile(input.Path(), prototype);
  else
    FromMemory(data + 1, size - 1, prototype);
  return 0;
}
