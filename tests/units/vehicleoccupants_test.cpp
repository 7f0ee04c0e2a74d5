// Passenger seats and stretcher places: boarding and leaving, seats taken
// away (the persons get out beside the vehicle), the queries, the gangster
// in the police's getaway car, the patients counted dead on arrival by the
// vehicle's type, the occupants removed with the vehicle, the enclosed
// person found by name, the persons a map seats.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "physics/phobject.h"
#include "tests/units/vehiclefixture.h"
#include "world/mapfile.h"
#include "units/eperson.h"
#include "world/escene.h"

namespace {

class VehicleOccupants : public VehicleFixture {};

TEST_F(VehicleOccupants, PersonsBoardTheFirstFreeSeatAndLeaveIt) {
  EVehicle* car = Vehicle();
  EPerson* a = Person();
  EPerson* b = Person();
  ASSERT_TRUE(car->AddPassenger(a));
  ASSERT_TRUE(car->AddPassenger(b));
  EXPECT_TRUE(a->mHidden);
  EXPECT_EQ(a->GetEnteredCarID(), car->mID);
  EXPECT_EQ(car->GetPassengerIndex(b), 1);
  EXPECT_EQ(car->GetNumPassengers(), 2);
  EXPECT_EQ(car->GetFreePassengers(), 1);
  ASSERT_TRUE(car->RemovePassenger(a));
  EXPECT_FALSE(a->mHidden);
  EXPECT_EQ(a->GetEnteredCarID(), -1);
  EXPECT_FALSE(car->RemovePassenger(a));
  EXPECT_EQ(car->GetPassengerIndex(a), -1);
  EXPECT_EQ(car->GetPassengerIndex(nullptr), -1);
  EPerson* c = Person();
  ASSERT_TRUE(car->AddPassenger(c));
  EXPECT_EQ(car->GetPassengerIndex(c), 0);  // the freed first seat
  EXPECT_FALSE(car->AddPassenger(nullptr));
  // No stretcher places on the car.
  EXPECT_FALSE(car->AddTransport(Person()));
  EXPECT_EQ(car->GetFreeTransports(), 0);
}

TEST_F(VehicleOccupants, FewerSeatsLetTheOthersOutBesideTheVehicle) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(500, 500, 0));
  car->SetMaxPassengers(4, false);
  EPerson* people[4];
  for (EPerson*& p : people) {
    p = Person();
    ASSERT_TRUE(car->AddPassenger(p));
  }
  car->SetMaxPassengers(2, false);
  EXPECT_EQ(car->mMaxPassengers, 2);
  EXPECT_EQ(car->mPassengers.size(), 2u);
  EXPECT_EQ(car->GetPassengerIndex(people[0]), 0);
  EXPECT_EQ(car->GetPassengerIndex(people[1]), 1);
  EXPECT_EQ(car->GetFreePassengers(), 0);
  for (EPerson* left : {people[2], people[3]}) {
    EXPECT_FALSE(left->mHidden);
    EXPECT_EQ(left->GetEnteredCarID(), -1);
    EXPECT_GT(left->GetDistanceXYToPoint(car->mPosition), car->mRadiusXY);
  }
  // Dropping the occupants empties every seat the same way.
  car->SetMaxPassengers(3, true);
  EXPECT_EQ(car->GetNumPassengers(), 0);
  EXPECT_EQ(car->GetFreePassengers(), 3);
  EXPECT_FALSE(people[0]->mHidden);
  // Counts beyond the bound are cut to it.
  car->SetMaxTransports(1000, false);
  EXPECT_EQ(car->mMaxTransports, EVehicle::kMaxSeats);
  car->SetMaxTransports(-3, false);
  EXPECT_EQ(car->mMaxTransports, 0);
}

TEST_F(VehicleOccupants, AGangsterInThePolicesGetawayCarMakesItCivil) {
  EVehicle* car = Vehicle();
  car->SetVehicleRole(19);
  ASSERT_FALSE(car->IsCivil());
  EPerson* gangster = Person();
  gangster->SetRole(ROLE_GANGSTER, false);
  VehicleRole* role = car->GetRole();
  ASSERT_TRUE(car->AddPassenger(gangster));
  EXPECT_TRUE(car->IsCivil());
  EXPECT_EQ(car->GetRole(), role);  // no new controller
}

TEST_F(VehicleOccupants, PatientsLeavingTheMapCountDeadByTheVehiclesThreshold) {
  RunMission();
  const struct {
    int type;
    float life;
    int deaths;
  } cases[] = {{24, 0.2f, 1}, {20, 0.29f, 1}, {22, 0.2f, 0}, {102, 0.1f, 1}, {24, 0.35f, 0}, {8, 0.01f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    FakeMission::Get().counters.clear();
    EVehicle* ambulance = Vehicle();
    ambulance->SetVehicleRole(c.type);
    ambulance->SetMaxTransports(1, false);
    EPerson* patient = Person();
    patient->mState = EPerson::PERSONSTATE_INJURED;
    patient->mLife = c.life * patient->mMaxLife;
    ASSERT_TRUE(ambulance->AddTransport(patient));
    const int id = patient->mID;
    ambulance->Remove();
    EXPECT_EQ(Counter("Civil deaths"), c.deaths);
    EXPECT_EQ(gScene->GetPerson(id), nullptr);
    EXPECT_EQ(ambulance->GetNumTransported(), 0);
  }
}

TEST_F(VehicleOccupants, ADeletedVehicleTakesItsOccupantsAndTheEnclosedPersonAlong) {
  EVehicle* car = Vehicle();
  EPerson* rider = Person();
  EPerson* trapped = Person();
  trapped->SetName(BLWString(u"Trapped Driver"));
  ASSERT_TRUE(car->AddPassenger(rider));
  car->mEnclosedPerson = BLWString(u"trapped driver");
  EXPECT_FALSE(car->HasEnclosedPerson());  // the flag is not set yet
  car->SetFlag(OF_PERSON_ENCLOSED);
  ASSERT_TRUE(car->HasEnclosedPerson());
  EXPECT_EQ(car->GetEnclosedPerson(), trapped);  // names compare folded
  const int riderId = rider->mID, trappedId = trapped->mID;
  gScene->RemoveActor(car);
  EXPECT_EQ(gScene->GetPerson(riderId), nullptr);
  EXPECT_EQ(gScene->GetPerson(trappedId), nullptr);
}

// The persons a map seats in a vehicle take its free seats in the list's
// order; a missing one, one already in another vehicle and one beyond the
// seats are left out with a warning each, and seating again changes nothing.
TEST_F(VehicleOccupants, TheMapsSeatedPersonsTakeTheirSeatsAndTheOthersAreLeftOut) {
  EVehicle* car = Vehicle();  // three seats
  EVehicle* other = Vehicle(kCar, VisVector_cl(1000, 0, 0));
  EPerson* a = Person();
  EPerson* b = Person();
  EPerson* elsewhere = Person();
  EPerson* c = Person();
  EPerson* beyond = Person();
  ASSERT_TRUE(other->AddPassenger(elsewhere));
  const int32_t missing = 9999;
  ASSERT_EQ(gScene->GetPerson(missing), nullptr);
  car->mMapPassengers = {a->mID, missing, elsewhere->mID, b->mID, c->mID, beyond->mID};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    console.printed.clear();
    car->SeatMapPassengers();
    EXPECT_EQ(car->mPassengers, std::vector<int32_t>({a->mID, b->mID, c->mID}));
    for (EPerson* seated : {a, b, c}) {
      EXPECT_TRUE(seated->mHidden);
      EXPECT_EQ(seated->GetEnteredCar(), car);
    }
    EXPECT_EQ(elsewhere->GetEnteredCar(), other);
    EXPECT_FALSE(beyond->mHidden);
    EXPECT_EQ(beyond->GetEnteredCar(), nullptr);
    EXPECT_TRUE(console.Mentions("passenger 9999 missing")) << console.All();
    EXPECT_TRUE(console.Mentions("sits in vehicle " + std::to_string(other->mID))) << console.All();
    EXPECT_TRUE(console.Mentions("no free seat for passenger " + std::to_string(beyond->mID))) << console.All();
  }
}

TEST_F(VehicleOccupants, ASquadDoctorOnBoardIsFound) {
  EVehicle* car = Vehicle();
  EPerson* crew = Person(kFirefighter);
  ASSERT_TRUE(car->AddPassenger(crew));
  EXPECT_EQ(car->HasSquadDoctorPassenger(), crew->GetRole() == ROLE_SQUAD && crew->IsDoctor());
  EXPECT_FALSE(car->HasSquadDogTransported());
}

}  // namespace

namespace {

// A vehicle that becomes commandable while its physics is off responds to
// collisions by forces of 5; a rigid body keeps none.
TEST_F(VehicleOccupants, ACommandableVehiclesCollisionObjectRespondsByForcesOf5) {
  EVehicle* car = Vehicle();
  ASSERT_NE(car->mPhysicsObject, nullptr);
  ASSERT_NE(car->mPhysicsObject->GetKind(), PHObject::kPhysicsObject);
  car->SetCommandable(false);
  car->mPhysicsEnabled = false;
  car->mPhysicsObject->SetForceResponse(0.0f);
  car->SetCommandable(true);
  EXPECT_FLOAT_EQ(car->mPhysicsObject->GetForceResponse(), 5.0f);
  car->SetCollisionResponseByForces(0.0f);
  EXPECT_FLOAT_EQ(car->mPhysicsObject->GetForceResponse(), 0.0f);
}

}  // namespace
