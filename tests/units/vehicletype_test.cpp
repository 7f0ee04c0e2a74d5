// The vehicle types and the controller factory: every type number's
// controller and classes, the same type again, a type without a class of
// its own, the television helicopter, state twins and unit numbers, and the
// vehicle's state after its construction: no seats without prototype, no
// fire object or controller Init in the editor, a path that ends parking.
#include <gtest/gtest.h>

#include <set>

#include "tests/units/vehiclefixture.h"
#include "units/vehicleroleheli.h"
#include "units/vehicletype.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

class VehicleTypes : public VehicleFixture {};

TEST_F(VehicleTypes, TheTableHoldsThirtySixDistinctTypes) {
  std::set<int> numbers;
  for (int i = 0; i < vehicletype::kCount; ++i) numbers.insert(vehicletype::At(i).mNumber);
  EXPECT_EQ(numbers.size(), 36u);
  EXPECT_EQ(vehicletype::Find(500), nullptr);  // the scripts' filter value is no type
  EXPECT_EQ(vehicletype::Find(36), nullptr);
  EXPECT_STREQ(vehicletype::Find(25)->mScriptName, "VT_TAXI");
  EXPECT_STREQ(vehicletype::Find(400)->mScriptName, "VT_AMBULANCE_TRANSEVAC");
}

TEST_F(VehicleTypes, EveryTypeInstallsItsControllerWithItsClasses) {
  // The types that only store their number in the current controller.
  const std::set<int> numberOnly = {3, 4, 14, 15, 17, 19, 20, 21, 23, 24, 300};
  const std::set<int> civil = {0, 25, 26, 27, 28, 29};
  const std::set<int> helicopter = {16, 22, 102};
  const std::set<int> flying = {16, 22, 29, 102};
  for (int i = 0; i < vehicletype::kCount; ++i) {
    const int type = vehicletype::At(i).mNumber;
    SCOPED_TRACE(type);
    EVehicle* vehicle = Bare();
    vehicle->SetVehicleRole(type == 7 ? 8 : 7);  // start from a controller of another class
    VehicleRole* before = vehicle->GetRole();
    vehicle->SetVehicleRole(type);
    ASSERT_NE(vehicle->GetRole(), nullptr);
    EXPECT_EQ(vehicle->GetVehicleType(), type);
    EXPECT_EQ(vehicle->GetRole()->mOwner, vehicle);
    EXPECT_EQ(vehicle->GetRole() == before, numberOnly.count(type) == 1);
    EXPECT_EQ(vehicle->IsCivil(), civil.count(type) == 1);
    EXPECT_EQ(vehicle->IsHelicopter(), helicopter.count(type) == 1);
    EXPECT_EQ(vehicle->IsFlying(), flying.count(type) == 1);
    EXPECT_EQ(vehicle->GetCommandableFlag(), civil.count(type) == 0);
    EXPECT_EQ(vehicletype::IsBoat(type), type == 10 || type == 12);
  }
  // A number of no row is a squad vehicle that keeps its controller.
  EVehicle* odd = Bare();
  VehicleRole* plain = odd->GetRole();
  odd->SetVehicleRole(77);
  EXPECT_EQ(odd->GetRole(), plain);
  EXPECT_EQ(odd->GetVehicleType(), 77);
  EXPECT_FALSE(odd->IsCivil());
}

TEST_F(VehicleTypes, TheSameTypeAgainMakesNoNewController) {
  EVehicle* vehicle = Bare();
  vehicle->SetVehicleRole(16);
  VehicleRole* heli = vehicle->GetRole();
  vehicle->SetVehicleRole(16);
  EXPECT_EQ(vehicle->GetRole(), heli);
}

TEST_F(VehicleTypes, ATypeWithoutAClassKeepsTheControllerAndOnlyChangesItsNumber) {
  EVehicle* vehicle = Bare();
  vehicle->SetVehicleRole(22);
  VehicleRole* heli = vehicle->GetRole();
  ASSERT_TRUE(vehicle->IsHelicopter());
  vehicle->SetVehicleRole(3);
  EXPECT_EQ(vehicle->GetRole(), heli);
  EXPECT_EQ(vehicle->GetVehicleType(), 3);
  EXPECT_FALSE(vehicle->IsHelicopter());  // type tests read the number
  EXPECT_TRUE(vehicle->IsFlying());       // the class still flies
}

TEST_F(VehicleTypes, TheTelevisionHelicopterFliesButIsNoHelicopterAndNoUnit) {
  EVehicle* vehicle = Bare();
  vehicle->SetVehicleRole(29);
  EXPECT_TRUE(vehicle->IsFlying());
  EXPECT_FALSE(vehicle->IsHelicopter());
  EXPECT_TRUE(vehicle->IsCivil());
  EXPECT_FALSE(vehicle->GetCommandableFlag());
  EXPECT_NE(dynamic_cast<VehicleRoleHeli*>(vehicle->GetRole()), nullptr);
}

TEST_F(VehicleTypes, SquadVehiclesGetAUnitNumberInAGameButTwinsNever) {
  RunMission();
  EVehicle* squad = Bare();
  squad->SetVehicleRole(8);
  EXPECT_GT(squad->mVoiceNumber, 0);
  EVehicle* civil = Bare();
  civil->SetVehicleRole(25);
  EXPECT_EQ(civil->mVoiceNumber, -1);
  EVehicle twin(true);
  twin.SetVehicleRole(8);
  EXPECT_EQ(twin.mVoiceNumber, -1);
}

TEST_F(VehicleTypes, ANewVehicleOfThePrototypeStandsParkedWithItsFields) {
  EVehicle* car = Vehicle();
  EXPECT_EQ(car->GetVehicleType(), 0);
  EXPECT_TRUE(car->IsCivil());
  EXPECT_TRUE(car->IsParking());
  EXPECT_FLOAT_EQ(car->mEnergy, 5000.0f);
  EXPECT_FLOAT_EQ(car->mMaxEnergy, 5000.0f);
  EXPECT_EQ(car->mMaxPassengers, 3);
  EXPECT_EQ(car->mPassengers.size(), 3u);
  EXPECT_EQ(car->mMaxTransports, 0);
  EXPECT_FLOAT_EQ(car->mResistanceShot, 0.5f);
  EXPECT_FLOAT_EQ(car->mSmokeLevelDuration, 2.0f);
  EXPECT_FLOAT_EQ(car->mSpeed, 15.0f);
  EXPECT_FLOAT_EQ(car->GetSpeed(), 15.0f);
  EXPECT_TRUE(car->mSelectable);
  EXPECT_EQ(car->mSiren, -1);
  EXPECT_EQ(car->mTrainSound, -1);
  EXPECT_EQ(car->mIncident, -1);
  EXPECT_EQ(car->mFireObjectId, -1);  // no game: no fire object
}

TEST_F(VehicleTypes, InAGameTheVehicleGetsItsOwnFireObject) {
  RunMission();
  EVehicle* car = Vehicle();
  EFireObject* fire = car->GetFireObject();
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->mOwner, car);
  EVehicle twin(true);
  EXPECT_EQ(twin.mFireObjectId, -1);
  const int id = fire->mID;
  gScene->RemoveActor(car);
  EXPECT_EQ(gScene->GetFireObject(id), nullptr);
}

TEST_F(VehicleTypes, AVehicleWithoutPrototypeHasNoSeatsUntilItsBlockIsRead) {
  EVehicle* vehicle = Bare();
  EXPECT_EQ(vehicle->mMaxPassengers, 0);
  EXPECT_EQ(vehicle->mMaxTransports, 0);
  EXPECT_TRUE(vehicle->mPassengers.empty());
  EXPECT_FALSE(vehicle->AddPassenger(Person()));
}

// In the editor the vehicle gets no fire object and its controller no Init
// (a taxi's Init would cut the seats to one); in a game both.
TEST_F(VehicleTypes, TheEditorsVehicleHasNoFireObjectAndItsControllerNoInit) {
  for (bool editor : {true, false}) {
    SCOPED_TRACE(editor);
    FakeGame::Editor() = editor;
    FakeGame::Mode() = editor ? -1 : 0;
    EVehicle* taxi = Vehicle();
    taxi->SetVehicleRole(25);
    EXPECT_EQ(taxi->GetFireObject() == nullptr, editor);
    EXPECT_EQ(taxi->mMaxPassengers, editor ? 3 : 1);
    gScene->RemoveActor(taxi);
    // In the editor a removed object is the editor's to keep for undo or to free.
    if (editor) delete taxi;
  }
  FakeGame::Editor() = false;
}

TEST_F(VehicleTypes, APathEndsParkingAndClearingItDoesNot) {
  EPath* road = gScene->CreatePath();
  road->SetName(BLWString(u"road"));
  road->mPoints.AddPoint(VisVector_cl(0, 0, 0));
  road->mPoints.AddPoint(VisVector_cl(2000, 0, 0));
  road->UpdateLanes();
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    EVehicle* car = Vehicle();
    ASSERT_TRUE(car->IsParking());
    car->SetObjectPath(nullptr, true, 10.0f, false);
    EXPECT_TRUE(car->IsParking());
    if (way == 0)
      car->SetObjectPath(road, true, 10.0f, false);
    else
      car->SetObjectPathNamed(u"road", true, 10.0f, false);
    EXPECT_FALSE(car->IsParking());
    EXPECT_EQ(car->GetCurrentPath(), road);
    gScene->RemoveActor(car);
  }
}

TEST_F(VehicleTypes, ADestroyedVehicleOnlyAcceptsClearingItsPath) {
  EVehicle* car = Vehicle();
  car->mDestroyed = true;
  EXPECT_EQ(car->SetObjectPathNamed(u"anything", true, 10.0f, false), 0);
  car->SetObjectPath(nullptr, true, 10.0f, false);
  EXPECT_EQ(car->GetCurrentPath(), nullptr);
}

}  // namespace
