// The pontoon-bridge vehicle: the pontoon count, the crane rope, the boat's
// falls, drives and turns, the bridge laid by the install protocol step by
// step, destruction with the boat on the truck, and the save block with the
// boat Init made and a pontoon prototype from outside the data devices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehicleroleblf.h"
#include "world/ebridgeinstallpoint.h"
#include "world/eprototypemanager.h"

namespace {

// The fixture puts a box in the pontoon's place and drives the role by hand. A test calls Update
// step by step and writes mBoatState itself, taking the part of the install action, then waits for
// state 3, to which the states it starts come back. Tests take what they added out of gScene again
// at their end.
class PontoonBridge : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // The pontoon: the bundled box under the pontoon's name.
    Put("base/Prototypes/Vehicles/TEC/fgrb_ponton_super.z4p",
        ReadFile(SourcePath("data/base/Prototypes/Objects/Misc/box.z4p")));
    // The file has to be in place before this load reads it. The box's length of 100 also decides
    // the spacing the laying test expects.
    EPrototypeManager::GetInstance()->LoadUnlisted(::Prototype::kVehicles,
                                                   BLWString(VehicleRoleBLF::kPontoonPrototype));
  }
  // Builds a truck at the origin whose child offsets are the very values
  // InitBuildsTheBoatAndTheLegs compares with. The names Support1 and support2 differ in case, and
  // both legs are still expected to be found. Without the boat child the vehicle keeps its role,
  // but that role's Init returns false.
  EVehicle* Truck(bool withBoat = true) {
    std::vector<Child> children{{u"Support1", kSmall, VisVector_cl(100, 120, 0)},
                                {u"support2", kSmall, VisVector_cl(100, -120, 0)}};
    if (withBoat) children.push_back({u"Boat", kBox, VisVector_cl(-100, 0, 150)});
    EVehicle* vehicle = Make(Design(VehicleRoleBLF::kType, children), VisVector_cl(0, 0, 0));
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleBLF::kType);
    return vehicle;
  }
  // The area is unrotated and centred at x 1000, so halfLength 250 spans x 750 to 1250.
  // PontoonCount takes the same half length. The point is handed to the scene, and tests end it
  // with RemoveActor.
  EBridgeInstallPoint* Crossing(float halfLength) {
    auto* point = new EBridgeInstallPoint();
    point->mArea.SetExtents(VisVector_cl(halfLength, 200, 10));
    point->mArea.SetCentreAndRotation(VisVector_cl(1000, 0, 0), Rz(0.0f));
    gScene->AddActor(point, false);
    return point;
  }
  // The cast is unchecked, so it holds only for a vehicle of type VehicleRoleBLF::kType, as Truck
  // builds it.
  static VehicleRoleBLF& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleBLF*>(vehicle->GetRole()); }
  // The version is set before the block is written, and the readers of rebuilt streams below set
  // the same one.
  static std::unique_ptr<MemoryArchive> Saved(VehicleRoleBLF& blf) {
    auto stream = std::make_unique<MemoryArchive>();
    stream->SetVersion(EScene::kSaveStreamVersion);
    EXPECT_TRUE(blf.SerializeTo(*stream));
    return stream;
  }
};

TEST_F(PontoonBridge, TheCountOfPontoonsIsTakenInSinglePrecision) {
  struct Case {
    float half;
    int count;
  };
  // The first edge lies between half lengths 100 and 101. Zero and negative lengths give 0, not a
  // negative count.
  for (const Case& c : {Case{100.0f, 0}, Case{101.0f, 1}, Case{202.0f, 2}, Case{250.0f, 2}, Case{0.0f, 0},
                        Case{-50.0f, 0}})
    EXPECT_EQ(VehicleRoleBLF::PontoonCount(c.half), c.count) << c.half;
}

TEST_F(PontoonBridge, InitBuildsTheBoatAndTheLegsOutsideTheScene) {
  EVehicle* vehicle = Truck();
  VehicleRoleBLF& blf = Role(vehicle);
  ASSERT_NE(blf.GetBoat(), nullptr);
  ASSERT_NE(blf.GetSupport(0), nullptr);
  ASSERT_NE(blf.GetSupport(1), nullptr);
  EXPECT_TRUE(blf.BoatIsOwn());
  // The boat and the two legs make three. The save test relies on the boat being one of these when
  // it expects the count to fall by one.
  EXPECT_EQ(blf.mAuxObjects.GetCount(), 3);
  EXPECT_NE(blf.mPontoonPrototype, nullptr);
  // The parts follow on Update. A quarter turn moves the boat's offset of 100 from the x axis to
  // the y axis and leaves its height of 150.
  vehicle->SetRotation(Rz(90.0f));
  blf.Update();
  Expect(blf.GetBoat()->mPosition, Rz(90.0f) * VisVector_cl(-100, 0, 150), 0.5f);
  Expect(blf.GetSupport(0)->mPosition, Rz(90.0f) * VisVector_cl(100, 120, 0), 0.5f);
  gScene->RemoveActor(vehicle);
  // Without a boat child Init fails; the vehicle keeps the controller.
  EVehicle* bare = Truck(false);
  EXPECT_FALSE(Role(bare).Init());
  EXPECT_EQ(Role(bare).GetBoat(), nullptr);
  gScene->RemoveActor(bare);
}

TEST_F(PontoonBridge, TheRopeWindsToItsTargetAndHidesAtZero) {
  EVehicle* vehicle = Truck();
  VehicleRoleBLF& blf = Role(vehicle);
  // The 40 updates leave room to spare, since the rope may stop up to 2 short of its target.
  blf.SetRopeTarget(200.0f);
  for (int i = 0; i < 40; ++i) blf.Update();
  EXPECT_NEAR(blf.RopeLength(), 200.0f, 2.0f);
  EXPECT_TRUE(blf.GetRope().IsShown());
  // From 200 to 30: 10 a step, stopping within 2.
  blf.SetRopeTarget(30.0f);
  float previous = blf.RopeLength();
  for (int i = 0; i < 40; ++i) {
    blf.Update();
    const float now = blf.RopeLength();
    // A step either stands still or shortens the rope by exactly 10. A step the wrong way would
    // give a difference of -10 and fail both halves. The 170 from 200 to 30 takes about 17 of the
    // 40 steps, and the rest must not move.
    EXPECT_TRUE(std::fabs(previous - now) < 1e-3f || std::fabs(previous - now - 10.0f) < 1e-3f) << i;
    previous = now;
  }
  EXPECT_LE(std::fabs(blf.RopeLength() - 30.0f), 2.0f);
  blf.SetRopeTarget(0.0f);
  // A target of zero hides the rope at once, with no Update between, while showing it again takes
  // a target and one Update.
  EXPECT_FALSE(blf.GetRope().IsShown());
  EXPECT_FALSE(blf.mRopeActive);
  blf.SetRopeTarget(50.0f);
  blf.Update();
  EXPECT_TRUE(blf.GetRope().IsShown());
  gScene->RemoveActor(vehicle);
}

TEST_F(PontoonBridge, TheBoatFallsIntoTheWaterAndDrivesToItsPlaces) {
  EVehicle* vehicle = Truck();
  VehicleRoleBLF& blf = Role(vehicle);
  EBridgeInstallPoint* crossing = Crossing(250.0f);
  // The install point has to be set before LaunchBoat, because the launch point is worked out from
  // it: 1000 - 157 = 843 along x.
  blf.mInstallPoint = crossing;
  blf.LaunchBoat(0);
  EXPECT_FALSE(blf.BoatIsOwn());
  EGenericObject* boat = blf.GetBoat();
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(gScene->GetObject(boat->mID), boat);
  Expect(blf.mLaunchPoint, VisVector_cl(1000 - 157, 0, 19.5f + 20.0f), 0.01f);
  // From 100 above the water: 13 steps of 0.05 s, about 0.64 s.
  blf.mFallStart = blf.mLaunchPoint.z + 100.0f;
  blf.mFallTime = 0.0f;
  // State 2 is the fall and state 3 the rest after it. Twelve steps make 0.60 s, short of the 0.64
  // s needed, so the thirteenth lands the boat.
  blf.mBoatState = 2;
  int steps = 0;
  // The limit of 100 steps turns a boat that does not land into a failed check instead of an
  // endless loop.
  while (blf.mBoatState == 2 && steps < 100) {
    blf.Update();
    ++steps;
  }
  EXPECT_EQ(steps, 13);
  EXPECT_EQ(blf.mBoatState, 3);
  EXPECT_FLOAT_EQ(boat->mHeight, blf.mLaunchPoint.z);
  // A target exactly 10 away is reached without a move; 10.5 makes one more.
  struct Case {
    float gap;
    bool reached;
    float moved;
  };
  for (const Case& c : {Case{10.0f, true, 0.0f}, Case{10.5f, false, 6.0f}}) {
    boat->SetPosition(VisVector_cl(0, 0, boat->mPosition.z));
    blf.mBoatState = 7;
    // Drive judges the gap before it moves. At 10.5 it reports false and goes 6 forward, although
    // only 4.5 is then left.
    const bool reached = blf.Drive(VisVector_cl(c.gap, 0, 0));
    EXPECT_EQ(reached, c.reached) << c.gap;
    EXPECT_NEAR(boat->mPosition.x, c.moved, 1e-3f) << c.gap;
  }
  // State 5: arrived but 30 degrees off, it turns 2.3 a step without moving.
  boat->SetPosition(blf.mWaypoints[1] + VisVector_cl(5, 0, 0));
  boat->SetRotation(Rz(30.0f));
  // The boat stands 5 from the waypoint, inside the 10 that count as arrived, so only its heading
  // is left to correct.
  blf.mBoatState = 5;
  const VisVector_cl still = boat->mPosition;
  int turns = 0;
  while (blf.mBoatState == 5 && turns < 100) {
    blf.Update();
    ++turns;
  }
  EXPECT_EQ(blf.mBoatState, 3);
  // Twelve turns make 27.6 degrees and thirteen 29.9, so the bound of 12 allows for stopping
  // within one step of the launch heading.
  EXPECT_GE(turns, 12);  // 30 degrees in steps of 2.3
  Expect(boat->mPosition, still, 0.01f);
  Expect(boat->mRotation, blf.mLaunchRotation);
  // Rocking turns only the entity.
  const VisMatrix3x3_cl saved = boat->mRotation;
  for (int i = 0; i < 20; ++i) blf.Rock();
  Expect(boat->mRotation, saved);
  gScene->RemoveActor(vehicle);
  gScene->RemoveActor(crossing);
}

TEST_F(PontoonBridge, TwoPontoonsAreLaidTwoHundredApartAndTheBoatGoes) {
  EVehicle* vehicle = Truck();
  VehicleRoleBLF& blf = Role(vehicle);
  EBridgeInstallPoint* crossing = Crossing(250.0f);
  const int count = VehicleRoleBLF::PontoonCount(250.0f);
  ASSERT_EQ(count, 2);
  // The install action's order, step by step.
  blf.SetSupportsOut(true);
  blf.EnableDriveCommands(false);
  blf.mInstallPoint = crossing;
  // The condition is tested before each Update, so one that already holds costs no step. After
  // 3000 steps it gives up and returns what the condition says then.
  auto runUntil = [&](auto done) {
    for (int i = 0; i < 3000 && !done(); ++i) blf.Update();
    return done();
  };
  blf.SetRopeTarget(200.0f);
  // The rope may stop up to 2 from its target, so waiting for exactly 200 could fail. The waits
  // here leave a margin of 5.
  ASSERT_TRUE(runUntil([&] { return blf.RopeLength() >= 195.0f; }));
  blf.SetRopeTarget(30.0f);
  blf.mBoatState = 1;
  ASSERT_TRUE(runUntil([&] { return blf.RopeLength() <= 35.0f; }));
  blf.SetRopeTarget(100.0f);
  ASSERT_TRUE(runUntil([&] { return blf.RopeLength() >= 95.0f; }));
  blf.SetRopeTarget(10.0f);
  // LaunchBoat comes before state 2, since the fall ends at the launch point it sets.
  blf.LaunchBoat(0);
  blf.mBoatState = 2;
  ASSERT_TRUE(runUntil([&] { return blf.mBoatState == 3; }));
  std::vector<EGenericObject*> laid;
  for (int k = 0; k < count; ++k) {
    blf.SetRopeTarget(200.0f);
    ASSERT_TRUE(runUntil([&] { return blf.RopeLength() >= 195.0f; }));
    blf.SetRopeTarget(10.0f);
    blf.CreatePontoon();
    ASSERT_NE(blf.GetPontoon(), nullptr);
    // The pointer is kept here because the role lets go of the pontoon after state 8, while the
    // laid piece is still measured at the end.
    EGenericObject* pontoon = blf.GetPontoon();
    blf.mPontoonOnHook = true;
    blf.mBoatState = 4;
    // Both have to be done, the boat's errand of state 4 and the rope's winding down to 10, before
    // the rope is let out again.
    ASSERT_TRUE(runUntil([&] { return blf.mBoatState == 3 && blf.RopeLength() <= 15.0f; }));
    blf.SetRopeTarget(100.0f);
    ASSERT_TRUE(runUntil([&] { return blf.RopeLength() >= 95.0f; }));
    // The hook flag is cleared before DropPontoon, which itself puts the boat into state 6. The
    // pontoon counts as bridge once that state has run out.
    blf.mPontoonOnHook = false;
    blf.DropPontoon();
    EXPECT_EQ(blf.mBoatState, 6);
    blf.SetRopeTarget(10.0f);
    ASSERT_TRUE(runUntil([&] { return blf.mBoatState == 3; }));
    EXPECT_TRUE(pontoon->mPontonBridge);
    blf.mBoatState = 7;
    ASSERT_TRUE(runUntil([&] { return blf.mBoatState == 3; }));
    blf.mBoatState = 8;
    ASSERT_TRUE(runUntil([&] { return blf.mBoatState == 3; }));
    EXPECT_EQ(blf.GetPontoon(), nullptr);
    laid.push_back(pontoon);
  }
  ASSERT_EQ(laid.size(), 2u);
  // The spacing is the pontoon's length less 12: 100 - 12 = 88 for the box and 212 - 12 = 200 for
  // the bundled one.
  const VisVector_cl gap = laid[0]->mPosition - laid[1]->mPosition;
  // The box pontoon is 100 long: laid 88 apart along the first axis here;
  // the bundled pontoon of 212 lies 200 apart.
  EXPECT_NEAR(std::fabs(gap.x), 100.0f - 12.0f, 0.5f);
  EXPECT_NEAR(gap.y, 0.0f, 0.5f);
  blf.mBoatState = 11;
  blf.SetRopeTarget(0.0f);
  ASSERT_TRUE(runUntil([&] { return blf.mBoatState == 3; }));
  blf.SetSupportsOut(false);
  blf.mInstalled = true;
  blf.EnableDriveCommands(true);
  EGenericObject* boat = blf.ReleaseBoat();
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(blf.GetBoat(), nullptr);
  EXPECT_EQ(gScene->GetObject(boat->mID), boat);
  // The role's pointer is cleared while the crossing still exists, and the crossing is removed
  // last.
  blf.mInstallPoint = nullptr;
  gScene->RemoveActor(vehicle);
  gScene->RemoveActor(crossing);
}

TEST_F(PontoonBridge, ADestroyedVehicleReleasesTheBoatOnItsTruckIntoTheScene) {
  EVehicle* vehicle = Truck();
  VehicleRoleBLF& blf = Role(vehicle);
  // The boat is fetched first, because GetBoat returns null after OnDestroyed. The boat itself
  // lives on in the scene under its ID, while the role has no leg left.
  EGenericObject* boat = blf.GetBoat();
  ASSERT_NE(boat, nullptr);
  blf.OnDestroyed();
  EXPECT_EQ(blf.GetBoat(), nullptr);
  EXPECT_EQ(gScene->GetObject(boat->mID), boat);
  EXPECT_EQ(blf.GetSupport(0), nullptr);
  gScene->RemoveActor(vehicle);
}

TEST_F(PontoonBridge, TheSaveBlockKeepsTheStateAndForgetsNothingItMade) {
  EVehicle* vehicle = Truck();
  VehicleRoleBLF& blf = Role(vehicle);
  blf.SetRopeTarget(120.0f);
  // Target and length differ, so a reader that swapped the two fields would be noticed.
  blf.mRopeLength = 80.0f;
  blf.mBoatState = 0;
  blf.mRockAngle[0] = 1.5f;
  auto stream = Saved(blf);
  const int bits = stream->GetSize();
  EVehicle* other = Truck();
  VehicleRoleBLF& read = Role(other);
  ASSERT_TRUE(read.SerializeFrom(*stream));
  EXPECT_TRUE(read.BoatIsOwn());  // -2: the boat Init made stays
  EXPECT_EQ(read.mRopeTarget, 120.0f);
  EXPECT_EQ(read.mRopeLength, 80.0f);
  EXPECT_EQ(read.mRockAngle[0], 1.5f);
  EXPECT_EQ(read.mPontoonPrototype, blf.mPontoonPrototype);
  // Cut blocks fail.
  auto whole = Saved(blf);
  // GetSize counts bits, so the size is rounded up to bytes with one to spare: 100 bits would give
  // 14 bytes.
  std::vector<uint8_t> bytes(size_t(bits + 7) / 8 + 1);
  whole->GetData(bytes.data());
  // Steps of 23 bits make the cuts fall inside bytes and fields as well as between them.
  for (int cut = 0; cut < bits; cut += 23) {
    MemoryArchive part;
    part.SetVersion(EScene::kSaveStreamVersion);
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(read.SerializeFrom(part)) << cut;
  }
  // Without a boat (-1) the boat Init made is deleted, not forgotten.
  EVehicle* boatless = Truck(false);
  auto none = Saved(Role(boatless));
  const int auxBefore = read.mAuxObjects.GetCount();
  ASSERT_TRUE(read.SerializeFrom(*none));
  EXPECT_EQ(read.GetBoat(), nullptr);
  // The count falls by one, which shows that the boat also left the list of auxiliary objects and
  // not just the role's pointer.
  EXPECT_EQ(read.mAuxObjects.GetCount(), auxBefore - 1);
  gScene->RemoveActor(boatless);
  gScene->RemoveActor(other);
  gScene->RemoveActor(vehicle);
}

TEST_F(PontoonBridge, APontoonPrototypeFromOutsideTheDataDevicesIsRefused) {
  EVehicle* vehicle = Truck();
  VehicleRoleBLF& blf = Role(vehicle);
  auto stream = Saved(blf);
  std::vector<uint8_t> bytes(size_t(stream->GetSize() + 7) / 8 + 1);
  stream->GetData(bytes.data());
  // Rewrite the block with a hostile name in place of the prototype's.
  MemoryArchive hostile;
  hostile.SetVersion(EScene::kSaveStreamVersion);
  // The fields have to follow the order in which SerializeFrom reads them. The -2 in front keeps
  // the boat that Init made, as in the save test.
  hostile.Write(-2);
  hostile.Write(-1);
  hostile.Write(VisVector_cl(0, 0, 0));
  hostile.Write(VisMatrix3x3_cl());
  hostile.Write(BLString("base:../../home/user/.profile"));
  for (int i = 0; i < 4; ++i) hostile.Write(0.0f);
  hostile.Write(false);
  hostile.Write(false);
  hostile.Write(-1);
  for (int i = 0; i < 6; ++i) hostile.Write(VisVector_cl(0, 0, 0));
  hostile.Write(0);
  hostile.Write(0);
  hostile.Write(false);
  hostile.Write(0.0f);
  hostile.Write(VisVector_cl(0, 0, 0));
  hostile.Write(VisVector_cl(0, 0, 0));
  hostile.Write(0.0f);
  hostile.Write(false);
  for (int i = 0; i < 3; ++i) hostile.Write(0.0f);
  // The block as a whole still loads. A refused name costs the role its pontoon prototype and
  // leaves a line in the console.
  ASSERT_TRUE(blf.SerializeFrom(hostile));
  EXPECT_EQ(blf.mPontoonPrototype, nullptr);
  EXPECT_NE(console.All().find("refused prototype name"), std::string::npos);
  blf.mInstallPoint = nullptr;
  blf.CreatePontoon();  // nothing without an install point or a prototype
  EXPECT_EQ(blf.GetPontoon(), nullptr);
  gScene->RemoveActor(vehicle);
}

}  // namespace
