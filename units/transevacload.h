#pragma once
// TransEvacLoad: the units the transport-aid menu chose for a
// transport-evacuation vehicle, as the menu hands them down: vehicles by two
// prototype variants with their seats and speed, persons by unit name.
#include <cstdint>
#include <vector>

#include "baselib/strings/blwstring.h"

struct TransEvacLoad {
  struct Vehicle {
    BLWString prototype;
    BLWString second;  // empty: only the first variant
    int32_t passengers = 0;
    int32_t transports = 0;
    float speed = 0.0f;
  };
  struct Person {
    BLWString unit;
  };
  std::vector<Vehicle> vehicles;
  std::vector<Person> persons;

  bool IsEmpty() const { return vehicles.empty() && persons.empty(); }
};
