#pragma once
// PrototypeVehicleWheel: a wheel entry of a vehicle prototype.
#include "world/prototypechild.h"

class PrototypeVehicleWheel : public PrototypeChild {
 public:
  PrototypeVehicleWheel() : PrototypeChild(kWheel) {}
  explicit PrototypeVehicleWheel(Prototype* prototype) : PrototypeChild(kWheel, prototype) {}

  PrototypeChild* Clone() const override { return new PrototypeVehicleWheel(*this); }
  // The base, then "VehicleWheel" with "Steering".
  PrototypeNode Write(const PrototypeNode& parent) const override;
  void Read(const PrototypeNode& element) override;

  // The wheel turns with the steering.
  bool mSteering = false;
};
