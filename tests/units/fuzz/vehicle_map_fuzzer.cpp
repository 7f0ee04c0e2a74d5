// A vehicle's map block from the input (after its actor part), the first
// byte choosing the prototype the vehicle is made of. What reads is written
// to a file and read again.
#include <cstddef>
#include <cstdint>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/units/fuzz/vehicleprototypes.h"
#include "units/evehicle.h"

namespace {

bool Read(EVehicle& vehicle, const std::string& path) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  BLFile* file = fs->Open(BLWString(path.c_str()), BLFM_READ, false);
  if (file == nullptr) return false;
  const bool ok = vehicle.ReadFromMap(file);
  fs->Close(file);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  static const LocalInputFile output("copy.bin");
  if (size < 1) return 0;
  if (!input.Write(data + 1, size - 1)) return 0;
  Prototype* prototype = FuzzVehiclePrototype(input.Path(), data[0]);
  EVehicle vehicle(prototype);
  if (!Read(vehicle, input.Path())) return 0;
  BLFileSystem* fs = BLFileSystem::GetInstance();
  BLFile* file = fs->Open(BLWString(output.Path().c_str()), BLFM_WRITE, false);
  if (file == nullptr) return 0;
  const bool written = vehicle.WriteToMap(file);
  fs->Close(file);
  EVehicle again(prototype);
  if (written) Read(again, output.Path());
  return 0;
}
