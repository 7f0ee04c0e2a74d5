#pragma once
// Vehicles of the bundled prototypes in a scene on the null engine, beside
// the persons of the person fixture.
#include <string>
#include <vector>

#include "tests/units/personfixture.h"
#include "world/eprototypemanager.h"
#include "world/prototypevehicle.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"

class VehicleFixture : public PersonFixture {
 protected:
  static constexpr const char16_t* kCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";

  // A vehicle of the bundled prototype in the scene.
  EVehicle* Vehicle(const char16_t* file = kCar, const VisVector_cl& position = VisVector_cl(0, 0, 0)) {
    EGenericObject* object = Create(file, position);
    EXPECT_NE(object, nullptr);
    EXPECT_TRUE(object == nullptr || object->mType == ACTOR_VEHICLE);
    return static_cast<EVehicle*>(object);
  }

  // An empty vehicle (as a map or save names one) in the scene.
  EVehicle* Bare() { return static_cast<EVehicle*>(gScene->AddActor(new EVehicle(), false)); }

  // Every bundled vehicle prototype below Prototypes/Vehicles, loaded.
  std::vector<PrototypeVehicle*> BundledVehicles() {
    manager()->SetLoadOnScan(true);
    manager()->Scan();
    manager()->SetLoadOnScan(false);
    std::vector<PrototypeVehicle*> out;
    manager()->ForEach([&out](Prototype* p) {
      auto* vehicle = dynamic_cast<PrototypeVehicle*>(p);
      if (vehicle != nullptr &&
          std::string(p->mFileName.ToNarrow().c_str()).find("Prototypes/Vehicles/") != std::string::npos)
        out.push_back(vehicle);
    });
    return out;
  }
};
