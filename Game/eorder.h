#pragma once
// One ordered unit: a vehicle prototype with its crew, price, speed and where it goes after
// arriving. Copied by value into the order stack and into the order event.
#include <cstdint>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class Archive;
class EVehicle;

struct EOrder {
  // Most crew names an order carries in a save or an event.
  static constexpr int32_t kMaxCrew = 64;

  int32_t passengers = 0;
  int32_t transports = 0;
  float remaining = 0.0f;
  float speed = 0.0f;
  int32_t price = 0;
  BLWString prototype;
  EVehicle* vehicle = nullptr;  // set on arrival until the vehicle is placed
  std::vector<BLWString> crew;
  bool hasTarget = false;
  VisVector_cl target;
  BLWString label;
  int32_t player = 0;

  bool SerializeTo(Archive& archive) const;
  // False (with a line naming what failed) for a damaged order.
  // withVehicle false: a record that says a vehicle follows is refused before it is read (a
  // client's order names its unit, never its state).
  bool SerializeFrom(Archive& archive, bool withVehicle = true);
};
