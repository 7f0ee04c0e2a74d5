#pragma once
// Vehicles with superstructures on the null engine: vehicle prototypes made
// here, of a type and with named children whose parts are the bundled box
// models (so that their lengths are known), in a running mission.
#include <memory>
#include <string>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "engine/math/vismath.h"
#include "tests/units/vehiclefixture.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypevehicle.h"

class SuperstructureFixture : public VehicleFixture {
 protected:
  // Models along x: car 420, box 100, crate 80, hydrant 30.
  static constexpr const char16_t* kLong = u"mod:Models/Vehicles/Civil/car.v3o";
  static constexpr const char16_t* kBox = u"mod:Models/Objects/Misc/box.v3o";
  static constexpr const char16_t* kCrateModel = u"mod:Models/Objects/Misc/crate.v3o";
  static constexpr const char16_t* kSmall = u"mod:Models/Objects/Street/hydrant.v3o";
  static constexpr const char16_t* kCrate = u"mod:Prototypes/Objects/Misc/crate.z4p";

  struct Child {
    const char16_t* name;
    const char16_t* model;
    VisVector_cl position;
    VisMatrix3x3_cl rotation = VisMatrix3x3_cl();
  };

  void SetUp() override {
    VehicleFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
  }
  void TearDown() override {
    FakeGame::Mode() = -1;
    VehicleFixture::TearDown();
    mVehicles.clear();
    mParts.clear();
  }

  // A part prototype of the model, owned by the fixture.
  ::Prototype* Part(const char16_t* name, const char16_t* model) {
    auto part = std::make_unique<::Prototype>(::Prototype::kVehicleParts, BLWString(u"mod:Prototypes/Vehicles/Parts/"),
                                            BLWString(name), BLWString(name));
    part->mModelName = BLWString(model);
    part->mPlacement = 0;
    mParts.push_back(std::move(part));
    return mParts.back().get();
  }

  // A vehicle prototype of the type with the children, owned by the fixture.
  PrototypeVehicle* Design(int type, const std::vector<Child>& children, const char16_t* body = kLong) {
    auto vehicle = std::make_unique<PrototypeVehicle>(BLWString(u"mod:Prototypes/Vehicles/Test/"),
                                                      BLWString(u"Test vehicle"), BLWString(u"test.z4p"));
    vehicle->mModelName = BLWString(body);
    vehicle->mTaskType = type;
    vehicle->mPlacement = 0;
    for (const Child& c : children) {
      PrototypeChild* entry = vehicle->AddChild(Part(c.name, c.model));
      entry->mName = BLWString(c.name);
      entry->mPosition = c.position;
      entry->mRotation = c.rotation;
    }
    mVehicles.push_back(std::move(vehicle));
    return mVehicles.back().get();
  }

  EVehicle* Make(PrototypeVehicle* prototype, const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    EGenericObject* object = gScene->CreateObject(prototype, -1);
    EXPECT_NE(object, nullptr);
    if (object == nullptr) return nullptr;
    object->SetPosition(at);
    return static_cast<EVehicle*>(object);
  }

  // A crate whose fire burns (or not), at the position.
  EGenericObject* Crate(const VisVector_cl& at, bool burning = true) {
    EGenericObject* crate = Create(kCrate, at);
    if (crate != nullptr && burning) SetBurning(crate, true);
    return crate;
  }
  static void SetBurning(EGenericObject* object, bool on) {
    for (int i = 0; i < object->mFireChildren.GetCount(); ++i) {
      object->mFireChildren[i]->mActive = on;
      object->mFireChildren[i]->mBurning = on;
    }
  }

  // The vehicle's state twin as the scene makes it, the controller's state
  // copied through its save block (the scene's copy would look the
  // prototype up by its file, which these have not). The scene owns it.
  EVehicle* Twin(EVehicle* vehicle) {
    gScene->mCreatingStateCopy[0] = gScene->mCreatingStateCopy[1] = true;
    auto* twin = new EVehicle(vehicle->mPrototype, true);
    twin->mID = vehicle->mID;
    twin->mIsTwin = true;
    MemoryArchive stream;
    stream.SetVersion(EScene::kSaveStreamVersion);
    EXPECT_TRUE(vehicle->GetRole()->SerializeTo(stream));
    EXPECT_TRUE(twin->GetRole()->SerializeFrom(stream));
    gScene->mCreatingStateCopy[0] = gScene->mCreatingStateCopy[1] = false;
    gScene->ReleaseStateCopy(vehicle);
    vehicle->mStateTwin = twin;
    return twin;
  }

  static void Expect(const VisVector_cl& got, const VisVector_cl& want, float tolerance = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
  }
  static void Expect(const VisMatrix3x3_cl& got, const VisMatrix3x3_cl& want, float tolerance = 0.0001f) {
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(got.m[i], want.m[i], tolerance) << i;
  }
  static VisMatrix3x3_cl Rz(float degrees) { return VisMath_cl::EulerToMatrix(degrees, 0.0f, 0.0f); }

 private:
  std::vector<std::unique_ptr<PrototypeVehicle>> mVehicles;
  std::vector<std::unique_ptr<::Prototype>> mParts;
};
