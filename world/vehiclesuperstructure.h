#pragma once
// VehicleSuperstructure: a superstructure part entry of a vehicle prototype.
#include "world/prototypechild.h"

class VehicleSuperstructure : public PrototypeChild {
 public:
  VehicleSuperstructure() : PrototypeChild(kSuperstructure) {}
  explicit VehicleSuperstructure(Prototype* prototype) : PrototypeChild(kSuperstructure, prototype) {}

  PrototypeChild* Clone() const override { return new VehicleSuperstructure(*this); }
  // The base, then an empty "VehicleSuperstructure".
  PrototypeNode Write(const PrototypeNode& parent) const override;
};
