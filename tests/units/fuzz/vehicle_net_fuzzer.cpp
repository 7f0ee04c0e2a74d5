// A vehicle's network record from the input, the first byte choosing the
// prototype (its controller); the same record is read again by a vehicle
// with a state twin.
#include <cstddef>
#include <cstdint>

#include "baselib/streams/memoryarchive.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/units/fuzz/vehicleprototypes.h"
#include "units/evehicle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  if (size < 1 || size > 65536) return 0;
  Prototype* prototype = FuzzVehiclePrototype(input.Path(), data[0]);
  {
    MemoryArchive stream;
    stream.SetData(data + 1, static_cast<int>((size - 1) * 8));
    EVehicle vehicle(prototype);
    vehicle.ReadNetUpdate(&stream);
  }
  MemoryArchive stream;
  stream.SetData(data + 1, static_cast<int>((size - 1) * 8));
  EVehicle vehicle(prototype);
  EVehicle twin(prototype, true);
  twin.mIsTwin = true;
  vehicle.mStateTwin = &twin;
  vehicle.ReadNetUpdate(&stream);
  vehicle.mStateTwin = nullptr;
  return 0;
}
