#pragma once
// The vehicle prototypes the vehicle fuzzers choose from by their first
// byte: a plain car, a taxi, a bus, a delivery car, a helicopter, the
// vehicles with superstructures (crane, decontamination, ladder, light mast,
// roof cannon, aircraft, fire boat, large pump, water cannon, hose
// connectors, transport evacuation), a lift-arm helicopter, a getaway car,
// both transporters, a fire boat, a wheel loader and a pontoon-bridge
// vehicle, each
// filed in the catalogue once (in the fuzzer's temporary folder, where the
// catalogue writes their files) with the type its controller comes from.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "baselib/strings/blwstring.h"
#include "tests/world/fuzz/objectprototype.h"
#include "world/eprototypemanager.h"
#include "world/prototypevehicle.h"

constexpr int kFuzzVehicleKinds = 23;

// The prototype of kind % kFuzzVehicleKinds ("fuzzcar.z4p" ... "fuzztransevac.z4p").
inline Prototype* FuzzVehiclePrototype(const std::string& inputPath, int kind) {
  struct Kind {
    const char16_t* file;
    int32_t type;
  };
  static const Kind kKinds[kFuzzVehicleKinds] = {{u"fuzzcar.z4p", 0},
                                                 {u"fuzztaxi.z4p", 25},
                                                 {u"fuzzbus.z4p", 26},
                                                 {u"fuzzdelivery.z4p", 27},
                                                 {u"fuzzheli.z4p", 16},
                                                 {u"fuzzbkf.z4p", 1},
                                                 {u"fuzzdekonp.z4p", 5},
                                                 {u"fuzzdlk.z4p", 6},
                                                 {u"fuzzrw.z4p", 7},
                                                 {u"fuzztlf.z4p", 8},
                                                 {u"fuzzlf.z4p", 9},
                                                 {u"fuzzflb.z4p", 10},
                                                 {u"fuzzlpf.z4p", 11},
                                                 {u"fuzzwaw.z4p", 18},
                                                 {u"fuzzgtf.z4p", 200},
                                                 {u"fuzztransevac.z4p", 400},
                                                 {u"fuzzliftarm.z4p", 102},
                                                 {u"fuzzgetaway.z4p", 28},
                                                 {u"fuzztfmb.z4p", 13},
                                                 {u"fuzztrl.z4p", 101},
                                                 {u"fuzzfmb.z4p", 12},
                                                 {u"fuzzrl.z4p", 100},
                                                 {u"fuzzblf.z4p", 2}};
  static Prototype* prototypes[kFuzzVehicleKinds] = {};
  static const bool filed = [&] {
    FileFuzzPrototype(inputPath);
    EPrototypeManager* manager = EPrototypeManager::GetInstance();
    for (int i = 0; i < kFuzzVehicleKinds; ++i) {
      Prototype* prototype = manager->NewPrototype(Prototype::kVehicles, BLWString(u"Fuzz"), BLWString(kKinds[i].file));
      if (prototype == nullptr) return false;
      static_cast<PrototypeVehicle*>(prototype)->mTaskType = kKinds[i].type;
      prototypes[i] = prototype;
    }
    return true;
  }();
  (void)filed;
  return prototypes[((kind % kFuzzVehicleKinds) + kFuzzVehicleKinds) % kFuzzVehicleKinds];
}
