// The transport-evacuation vehicle: its slots and their limits, the units
// made from a filled menu record and carried hidden, entries that cannot be
// made, the destruction's counters, the turbine played once, and its save
// block.
#include <gtest/gtest.h>

#include <string>

#include "actions/eactiondeleteowner.h"
#include "actions/eactionunloadtransevac.h"
#include "tests/units/superstructurefixture.h"
#include "units/transevacload.h"
#include "units/vehicleroletransevac.h"
#include "world/scenelink.h"

namespace {

// The callbacks set on the scene link capture nothing, so the record they hand out and empty lives
// in a function static. It outlasts a single test, and SetUp therefore assigns a fresh one.
TransEvacLoad& Menu() {
  static TransEvacLoad menu;
  return menu;
}

// Making a transporter already takes in the menu record: the role asks the link for it, builds the
// units it names and has it cleared. A test must therefore fill Menu(), or set the link's callback
// to null, before it calls Transporter().
class TransEvac : public SuperstructureFixture {
 protected:
  // A fatal failure in the base SetUp leaves just that function, so it is asked for here before
  // the link is touched.
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    Menu() = TransEvacLoad();
    cleared = 0;
    SceneLink& link = GetSceneLink();
    link.transEvacMenu = [] { return static_cast<const TransEvacLoad*>(&Menu()); };
    link.clearTransEvacMenu = [] {
      Menu() = TransEvacLoad();
      ++cleared;
    };
    // Firefighter is the one unit name known here. False for another name is what leaves a menu
    // person unmade.
    link.unitPrototypes = [](const BLWString& unit, BLWString& prototype, BLWString& second) {
      if (unit != u"Firefighter") return false;
      prototype = BLWString(kFirefighter);
      second = BLWString(u"");
      return true;
    };
  }
  EVehicle* Transporter() {
    EVehicle* vehicle = Make(Design(VehicleRoleTransEvac::kType, {{u"turbine", kSmall, VisVector_cl(0, 0, 300)},
                                                                 {u"DummyDoor", kBox, VisVector_cl(-300, 0, 0)}}),
                             VisVector_cl(2000, 0, 0));
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleTransEvac::kType);
    return vehicle;
  }
  static VehicleRoleTransEvac& Role(EVehicle* vehicle) {
    return *static_cast<VehicleRoleTransEvac*>(vehicle->GetRole());
  }
  // Static because the clearing callback, which has no capture, counts in it; SetUp puts it back
  // to 0.
  static int cleared;
};
int TransEvac::cleared = 0;

// With no menu callback the slots start empty, so the limits are counted from zero.
TEST_F(TransEvac, TheSlotsHoldEightVehiclesAndTwelvePersonsHidden) {
  Menu() = TransEvacLoad();
  GetSceneLink().transEvacMenu = nullptr;
  EVehicle* vehicle = Transporter();
  VehicleRoleTransEvac& te = Role(vehicle);
  ASSERT_NE(te.GetTurbine(), nullptr);
  ASSERT_NE(te.GetDummyDoor(), nullptr);
  // Nine cars are offered: i = 0 to 7 are taken and i = 8 is refused. The persons go the same way,
  // with 12 taken and the thirteenth refused.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(te.AddVehicle(Vehicle(kCar, VisVector_cl(0, 500.0f * i, 0))), i < 8) << i;
  for (int i = 0; i < 13; ++i) EXPECT_EQ(te.AddPerson(Person(kCivilian, VisVector_cl(0, 0, 0))), i < 12) << i;
  EXPECT_FALSE(te.AddPerson(nullptr));
  EXPECT_EQ(te.GetNumVehicles(), 8);
  EXPECT_EQ(te.GetNumPersons(), 12);
  EXPECT_TRUE(te.GetVehicle(0)->mHidden);
  EXPECT_TRUE(te.GetPerson(11)->mHidden);
  // One past the last vehicle slot, and below it a negative person index: both give null instead
  // of reading outside the slots.
  EXPECT_EQ(te.GetVehicle(8), nullptr);
  EXPECT_EQ(te.GetPerson(-1), nullptr);
  EVehicle* first = te.GetVehicle(0);
  // The second removal finds the car gone and changes nothing, so the count falls from 8 to 7
  // once.
  EXPECT_TRUE(te.RemoveVehicle(first));
  EXPECT_FALSE(te.RemoveVehicle(first));
  EXPECT_EQ(te.GetNumVehicles(), 7);
  EXPECT_TRUE(te.AddVehicle(first));  // the freed slot
  gScene->RemoveActor(vehicle);
}

TEST_F(TransEvac, AFilledMenuRecordGivesItsUnitsHiddenInsideAndTheUnloading) {
  // The bad entry, index 3, lies among the first eight and uses up its place: 8 - 1 = 7 cars, and
  // the ninth and tenth entries do not move up. The persons behave alike, with index 5 among the
  // first twelve: 12 - 1 = 11.
  for (int i = 0; i < 10; ++i) {
    TransEvacLoad::Vehicle entry;
    entry.prototype = BLWString(i == 3 ? u"mod:Prototypes/Vehicles/Civil/none.z4p" : kCar);
    entry.passengers = 2;
    entry.transports = 1;
    entry.speed = 450.0f;
    Menu().vehicles.push_back(entry);
  }
  for (int i = 0; i < 14; ++i) Menu().persons.push_back({BLWString(i == 5 ? u"Nobody" : u"Firefighter")});
  EVehicle* vehicle = Transporter();
  VehicleRoleTransEvac& te = Role(vehicle);
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(Menu().IsEmpty());
  // 8 entries read, one without a prototype; 12 read, one unknown.
  EXPECT_EQ(te.GetNumVehicles(), 7);
  EXPECT_EQ(te.GetNumPersons(), 11);
  EVehicle* carried = te.GetVehicle(0);
  ASSERT_NE(carried, nullptr);
  EXPECT_TRUE(carried->mHidden);
  EXPECT_EQ(carried->mMaxPassengers, 2);
  EXPECT_EQ(carried->mMaxTransports, 1);
  // The record's 450 arrives as 50, a ninth of it, so the speed is converted and not copied.
  EXPECT_FLOAT_EQ(carried->mSpeed, 50.0f);
  EXPECT_TRUE(te.GetPerson(0)->mHidden);
  EXPECT_TRUE(vehicle->IsCurrentAction(EActionUnloadTransEvac::kClassName));
  EXPECT_FALSE(vehicle->mSelectable);
  // Zero stands for a turbine not yet played. The first Update replaces it.
  EXPECT_EQ(te.mSound, 0);
  te.Update();
  EXPECT_NE(te.mSound, 0);  // played once
  Expect(te.GetTurbine()->mPosition, vehicle->mPosition + vehicle->mRotation * VisVector_cl(0, 0, 300));
  gScene->RemoveActor(vehicle);
}

TEST_F(TransEvac, DestroyedItCountsItsLoadAsLost) {
  GetSceneLink().transEvacMenu = nullptr;
  EVehicle* vehicle = Transporter();
  VehicleRoleTransEvac& te = Role(vehicle);
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, 800, 0));
  EPerson* a = Person(kFirefighter);
  EPerson* b = Person(kFirefighter);
  te.AddVehicle(car);
  te.AddPerson(a);
  te.AddPerson(b);
  vehicle->Destroy();
  // The car counts once, while a lost firefighter counts in two counters, as squad and as person.
  // Two of them therefore give 2 and 2.
  EXPECT_EQ(Counter("Burnt Vehicles"), 1);
  EXPECT_EQ(Counter("Squad deaths"), 2);
  EXPECT_EQ(Counter("Person deaths"), 2);
  // The units are given an action that deletes them later, so their pointers can still be asked
  // here.
  EXPECT_TRUE(car->IsCurrentAction(EActionDeleteOwner::kClassName));
  EXPECT_TRUE(a->IsCurrentAction(EActionDeleteOwner::kClassName));
  EXPECT_EQ(te.GetNumPersons(), 0);
  EXPECT_EQ(te.GetTurbine(), nullptr);
  EXPECT_EQ(te.mAuxObjects.GetCount(), 0);
  gScene->RemoveActor(vehicle);
}

TEST_F(TransEvac, TheSaveBlockRoundTripsWithoutPlayingTheTurbineAgain) {
  GetSceneLink().transEvacMenu = nullptr;
  EVehicle* vehicle = Transporter();
  VehicleRoleTransEvac& te = Role(vehicle);
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, 800, 0));
  EPerson* person = Person(kFirefighter);
  te.AddVehicle(car);
  te.AddPerson(person);
  WriteArchive("te.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(te.SerializeTo(out)); });
  EVehicle* other = Transporter();
  // Set to 0 so that the -1 expected below can come just from reading the block; being other than
  // 0, it does not count as not yet played.
  Role(other).mSound = 0;
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "te.sav", 280));
  ASSERT_TRUE(Role(other).SerializeFrom(in));
  EXPECT_EQ(in.GetBytesLeft(), 0);
  // Both transporters share one scene, so the block read by the second leads to the same car and
  // person objects.
  EXPECT_EQ(Role(other).GetVehicle(0), car);
  EXPECT_EQ(Role(other).GetPerson(0), person);
  EXPECT_EQ(Role(other).GetNumPersons(), 1);
  EXPECT_EQ(Role(other).mSound, -1);
  const std::string whole = ReadFile("te.sav");
  // The cuts stay longer than 8 bytes because the archive itself must still open; the refusal then
  // comes from the role's own reading.
  for (size_t cut = whole.size() - 1; cut > 8; cut -= 3) {
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive part;
    ASSERT_TRUE(OpenArchive(part, "cut.sav", 280));
    EXPECT_FALSE(Role(other).SerializeFrom(part)) << cut;
  }
  EXPECT_TRUE(console.Mentions("VehicleRoleTransEvac of vehicle"));
  gScene->RemoveActor(other);
  gScene->RemoveActor(vehicle);
}

}  // namespace
