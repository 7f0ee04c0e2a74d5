// The fire-fighting aircraft: no drop without a drop point, the cloud near
// the point, a pass at 250 that never drops, the drop once with what it
// spares, the way home queued once beyond the boundary, and its blocks.
#include <gtest/gtest.h>

#include <string>

#include "actions/eactionlist.h"
#include "actions/eactionreturntobase.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehiclerolelf.h"
#include "world/scenelink.h"

namespace {

// What the extinguish hook was last called with and how often. The hook's lambda captures nothing,
// so it reaches this record through the static Get.
struct Drops {
  static Drops& Get() {
    static Drops drops;
    return drops;
  }
  int count = 0;
  VisVector_cl point;
  float radius = 0.0f;
};

class FireFightingAircraft : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    // The record is static and outlives a test, so the count has to start from zero each time.
    Drops::Get() = Drops();
    GetSceneLink().missionLFExtinguish = [](const VisVector_cl& point, float radius) {
      ++Drops::Get().count;
      Drops::Get().point = point;
      Drops::Get().radius = radius;
    };
  }
  EVehicle* Aircraft(const VisVector_cl& at) {
    EVehicle* vehicle = Make(Design(VehicleRoleLF::kType, {}), at);
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleLF::kType);
    return vehicle;
  }
  static VehicleRoleLF& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleLF*>(vehicle->GetRole()); }
  // The aircraft flies along x at the height, from x0 to x1 by 50 a step.
  static void Fly(EVehicle* vehicle, float x0, float x1, float y, bool* cloud = nullptr) {
    for (float x = x0; x <= x1; x += 50.0f) {
      vehicle->mPosition = VisVector_cl(x, y, 2000.0f);
      Role(vehicle).Update();
      if (cloud != nullptr) *cloud = *cloud || Role(vehicle).mCloudOn;
    }
  }
};

TEST_F(FireFightingAircraft, WithoutADropPointNothingIsDroppedNearTheOrigin) {
  // The path crosses x = 0 only 100 to the side of the origin. If an unset drop point were taken
  // for the origin, the cloud would show, as it does on a pass at 250.
  EVehicle* aircraft = Aircraft(VisVector_cl(-3000, 100, 2000));
  bool cloud = false;
  Fly(aircraft, -3000, 3000, 100, &cloud);
  EXPECT_FALSE(cloud);
  EXPECT_FALSE(Role(aircraft).mDropped);
  EXPECT_EQ(Drops::Get().count, 0);
  gScene->RemoveActor(aircraft);
}

TEST_F(FireFightingAircraft, APassAt250ShowsTheCloudButNeverDrops) {
  EVehicle* aircraft = Aircraft(VisVector_cl(-3000, 250, 2000));
  // The distance counts in the plane, since the height of 2000 alone would exceed the cloud's
  // 1000. It is 250 at its least, at x = 500, and about 2512 at the end of the flight.
  Role(aircraft).mDropPoint = VisVector_cl(500, 0, 0);
  bool cloud = false;
  Fly(aircraft, -3000, 3000, 250, &cloud);
  EXPECT_TRUE(cloud);
  EXPECT_FALSE(Role(aircraft).mCloudOn);  // off again beyond 1000
  EXPECT_FALSE(Role(aircraft).mDropped);
  EXPECT_EQ(Drops::Get().count, 0);
  gScene->RemoveActor(aircraft);
}

TEST_F(FireFightingAircraft, TheDropHarmsOnceAndSparesAircraftAndHelicopters) {
  EVehicle* aircraft = Aircraft(VisVector_cl(-3000, 0, 2000));
  Role(aircraft).mDropPoint = VisVector_cl(500, 0, 0);
  // Within the radius of 750 lie the car (about 224 from the point), the helicopter (about 141)
  // and the person (100); the far car at 1500 is outside.
  EVehicle* car = Vehicle(kCar, VisVector_cl(700, 100, 0));
  EVehicle* helicopter = Vehicle(kCar, VisVector_cl(400, -100, 0));
  // The helicopter is the same car with another role number, so its role is what spares it.
  helicopter->SetVehicleRole(16);
  EVehicle* far = Vehicle(kCar, VisVector_cl(500, 1500, 0));
  EPerson* person = Person(kCivilian, VisVector_cl(600, 0, 0));
  const float carEnergy = car->mEnergy, heliEnergy = helicopter->mEnergy, farEnergy = far->mEnergy;
  const float health = person->mHealth;
  const float own = aircraft->mEnergy;
  Fly(aircraft, -3000, 3000, 0);
  ASSERT_TRUE(Role(aircraft).mDropped);
  EXPECT_EQ(Drops::Get().count, 1);
  Expect(Drops::Get().point, VisVector_cl(500, 0, 0));
  EXPECT_EQ(Drops::Get().radius, 750.0f);
  // Damage may still be pending rather than taken off the energy, so the two are added before
  // comparing.
  EXPECT_NE(car->mEnergy + car->mPendingDamage, carEnergy);
  EXPECT_EQ(helicopter->mEnergy, heliEnergy);
  EXPECT_EQ(helicopter->mPendingDamage, 0.0f);
  EXPECT_EQ(far->mEnergy, farEnergy);
  // The aircraft flies straight over the point and must not be harmed by its own drop.
  EXPECT_EQ(aircraft->mEnergy, own);
  // Either sign of harm will do: lost health or a state other than normal.
  EXPECT_TRUE(person->mHealth < health || person->GetState() != EPerson::PERSONSTATE_NORMAL);
  // A second pass over the point does nothing.
  const float after = car->mEnergy + car->mPendingDamage;
  Fly(aircraft, -3000, 3000, 0);
  // The record was not reset between the passes, so 1 is the total for both.
  EXPECT_EQ(Drops::Get().count, 1);
  EXPECT_EQ(car->mEnergy + car->mPendingDamage, after);
  gScene->RemoveActor(aircraft);
}

TEST_F(FireFightingAircraft, BeyondTheBoundaryTheWayHomeIsQueuedOnce) {
  // A square from -4000 to 4000 on both axes, its corners given in order around it.
  for (auto [x, y] : {std::pair{-4000.0f, -4000.0f}, {4000.0f, -4000.0f}, {4000.0f, 4000.0f}, {-4000.0f, 4000.0f}})
    gScene->mMapInnerBoundaries.AddVertex(x, y, 0.0f);
  EVehicle* aircraft = Aircraft(VisVector_cl(0, 0, 2000));
  // The aircraft has a drop point and has already dropped, so no drop takes place and only the way
  // home is left to observe.
  Role(aircraft).mDropPoint = VisVector_cl(1, 1, 0);
  Role(aircraft).mDropped = true;
  Fly(aircraft, 0, 5000, 0);
  EXPECT_FALSE(aircraft->HasAction(EActionReturnToBase::kClassName));  // 1800 behind is still inside
  // The point tested lies 1800 behind the aircraft: at x = 5000 it is at 3200, inside 4000, and it
  // passes the edge once x exceeds 5800, which happens during this stretch.
  Fly(aircraft, 5000, 6000, 0);
  ASSERT_TRUE(aircraft->IsCurrentAction(EActionReturnToBase::kClassName));
  EAction* first = aircraft->mActions.GetHead();
  Fly(aircraft, 6000, 7000, 0);
  // The same pointer and a count of 1 together show that the action was neither replaced nor
  // queued a second time on the later steps.
  EXPECT_EQ(aircraft->mActions.GetHead(), first);
  EXPECT_EQ(aircraft->mActions.GetCount(), 1);
  gScene->RemoveActor(aircraft);
}

TEST_F(FireFightingAircraft, TheSaveBlockRoundTripsAndEveryCutFails) {
  EVehicle* aircraft = Aircraft(VisVector_cl(0, 0, 2000));
  VehicleRoleLF& lf = Role(aircraft);
  lf.mDropPoint = VisVector_cl(300, 400, 0);
  lf.mDropRadius = 600.0f;
  lf.mDropped = true;
  lf.SetCloud(true);
  WriteArchive("lf.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(lf.SerializeTo(out)); });
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "lf.sav", 280));
  EVehicle* other = Aircraft(VisVector_cl(0, 0, 2000));
  VehicleRoleLF& read = Role(other);
  ASSERT_TRUE(read.SerializeFrom(in)) << console.All();
  // The reader has to take exactly the bytes written, or whatever follows the block in a save
  // would be read from the wrong place.
  EXPECT_EQ(in.GetBytesLeft(), 0);
  EXPECT_TRUE(read.mCloudOn);
  // Compared with the writer's cloud instead of expected to exist, so the test holds whether or
  // not SetCloud made an object.
  EXPECT_EQ(read.GetCloud() != nullptr, lf.GetCloud() != nullptr);
  EXPECT_TRUE(read.mDropped);
  EXPECT_EQ(read.mDropRadius, 600.0f);
  Expect(read.mDropPoint, VisVector_cl(300, 400, 0));
  const std::string whole = ReadFile("lf.sav");
  // Cuts run from one byte short down to 9 bytes. The archive itself still has to open each time,
  // so that the failure comes from the role's block.
  for (size_t cut = whole.size() - 1; cut > 8; --cut) {
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive part;
    ASSERT_TRUE(OpenArchive(part, "cut.sav", 280));
    EXPECT_FALSE(read.SerializeFrom(part)) << cut;
  }
  gScene->RemoveActor(other);
  gScene->RemoveActor(aircraft);
}

TEST_F(FireFightingAircraft, TheDeltaSendsTheDropPoint) {
  EVehicle* host = Aircraft(VisVector_cl(0, 0, 2000));
  EVehicle* client = Aircraft(VisVector_cl(0, 0, 2000));
  Twin(host);
  Twin(client);
  // Without a stream the call only reports what has changed: 0 at first, 2 once the drop point is
  // set. That 2 is then passed back with a stream to write the change.
  EXPECT_EQ(Role(host).WriteNetUpdate(nullptr, 0), 0);
  Role(host).mDropPoint = VisVector_cl(700, 800, 0);
  EXPECT_EQ(Role(host).WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive stream;
  EXPECT_EQ(Role(host).WriteNetUpdate(&stream, 2), 1);
  ASSERT_TRUE(Role(client).ReadNetUpdate(&stream));
  Expect(Role(client).mDropPoint, VisVector_cl(700, 800, 0));
  // Writing also brings the host's twin up to date, so the same point is not reported again.
  EXPECT_EQ(Role(host).WriteNetUpdate(nullptr, 0), 0);
}

}  // namespace
