// The getaway car: the skid legs, the top speed running out once per step,
// the rifle with its shooting sequence and event, the save block with the
// rifle's prototype name kept inside the data devices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/eaction.h"
#include "app/registrations/engineregistrations.h"
#include "app/vcamera.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/vismath.h"
#include "gfx/screenoverlays.h"
#include "tests/units/superstructurefixture.h"
#include "units/eperson.h"
#include "units/mpaddrifletogetawaycarevent.h"
#include "units/personrolegangster.h"
#include "units/prototypename.h"
#include "units/vehiclerolegetaway.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"

namespace {

// Update answers kRunning, so the action does not end by itself. While it is in the list, a car
// with burst tyres counts as driven and keeps its top speed; with an empty list it stops in the
// next step, as the climb-out test below relies on.
class DrivingAction : public EAction {
 public:
  unsigned char GetClassId() const override { return 3; }
  const char* GetClassName() const override { return "EActionTestDriving"; }
  int Update() override { return kRunning; }
};

class GetawayCar : public SuperstructureFixture {
 protected:
  // Builds a vehicle whose role is VehicleRoleGetaway. withRifle only puts the "Rifle" child into
  // the design, which gives the mounting point and rotation; the role has no rifle object until
  // AddRifle or RestoreRifle is called. Role() below casts without a check and relies on the type
  // expected here.
  EVehicle* Car(bool withRifle = true) {
    std::vector<Child> children;
    if (withRifle) children.push_back({u"Rifle", kSmall, VisVector_cl(10, -40, 120), Rz(-90.0f)});
    EVehicle* vehicle = Make(Design(VehicleRoleGetaway::kType, children), VisVector_cl(200, 100, 0));
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleGetaway::kType);
    return vehicle;
  }
  static VehicleRoleGetaway& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleGetaway*>(vehicle->GetRole()); }
  // Copies the first bits of a finished stream into a new one, to imitate a truncated save.
  // GetSize counts bits, so the buffer is rounded up to bytes and gets one spare: 20 bits give 27
  // / 8 = 3, plus 1, so 4 bytes. The version has to be set again because the new archive does not
  // take it from the old one here.
  static std::unique_ptr<MemoryArchive> Cut(MemoryArchive& whole, int bits) {
    std::vector<uint8_t> bytes(size_t(whole.GetSize() + 7) / 8 + 1);
    whole.GetData(bytes.data());
    auto part = std::make_unique<MemoryArchive>();
    part->SetVersion(EScene::kSaveStreamVersion);
    part->SetData(bytes.data(), bits);
    return part;
  }
  // The result lies between -180 and 180. The headings used here reach at most 70 + 15 = 85
  // degrees, so plain subtraction needs no wrap-around.
  static float HeadingDegrees(const VisVector_cl& v) { return std::atan2(v.y, v.x) * 57.29578f; }
};

// The four inputs are fractions from 0 to 1. The expected values follow 100 + 100 * r1 and 100 +
// 150 * r2 for the leg lengths and -15 + 30 * t for the turns: r2 = 0.5 gives 175, t1 = 0.5 gives
// 0 degrees.
TEST_F(GetawayCar, BothSkidLegsTurnAtMostFifteenDegreesFromTheHeading) {
  struct Case {
    float r1, r2, t1, t2;
    float firstLength, secondLength, firstTurn, secondTurn;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f, 100.0f, 100.0f, -15.0f, -15.0f},
      {1.0f, 1.0f, 1.0f, 1.0f, 200.0f, 250.0f, 15.0f, 15.0f},
      {0.5f, 0.5f, 0.5f, 1.0f, 150.0f, 175.0f, 0.0f, 15.0f},
  };
  // The heading of 70 degrees shows that the points turn with the car; at heading 0 world and car
  // axes coincide and a missing rotation would go unnoticed.
  for (float heading : {0.0f, 70.0f}) {
    const VisVector_cl p(10, 20, 0);
    for (const Case& c : cases) {
      VisVector_cl base, first, second;
      VehicleRoleGetaway::SkidTargets(p, Rz(heading), c.r1, c.r2, c.t1, c.t2, base, first, second);
      Expect(base, p + Rz(heading) * VisVector_cl(50, 0, 0), 0.01f);
      const VisVector_cl a = first - base, b = second - first;
      EXPECT_NEAR(std::sqrt(a.x * a.x + a.y * a.y), c.firstLength, 0.01f);
      EXPECT_NEAR(std::sqrt(b.x * b.x + b.y * b.y), c.secondLength, 0.01f);
      // Against the car's heading, not against each other.
      EXPECT_NEAR(HeadingDegrees(a) - heading, c.firstTurn, 0.01f);
      // In the first case both legs must read -15. Were the second turn added to the first, this
      // would be -30.
      EXPECT_NEAR(HeadingDegrees(b) - heading, c.secondTurn, 0.01f);
    }
  }
}

// BurstTyres takes the current path speed as the top speed, and from then on Update alone lowers
// it. GetMaxSpeed must stay a plain query, since callers may ask any number of times within a
// step.
TEST_F(GetawayCar, TheTopSpeedRunsOutInThreeHundredThirtyFourStepsNotSpeedQueries) {
  EVehicle* vehicle = Car();
  VehicleRoleGetaway& car = Role(vehicle);
  EXPECT_EQ(car.GetMaxSpeed(), 0.0f);
  vehicle->mPathSpeed = 10.0f;
  car.BurstTyres();
  EXPECT_TRUE(car.mTyresBurst);
  EXPECT_EQ(car.mTopSpeed, 10.0f);
  EXPECT_EQ(car.mSkidTimer, 0.0f);
  // The slower speed makes a repeated burst visible: if the call took the speed again, the top
  // speed would drop from 10 to 3.
  vehicle->mPathSpeed = 3.0f;
  car.BurstTyres();  // already burst
  EXPECT_EQ(car.mTopSpeed, 10.0f);
  // Without a path the skid waits; the timer keeps counting.
  vehicle->GetActionList()->Append(new DrivingAction());
  // Twenty steps bring the timer to 1.0, so each adds 0.05. The top speed stays whole because the
  // skid has not been done yet.
  for (int i = 0; i < 20; ++i) car.Update();
  EXPECT_NEAR(car.mSkidTimer, 1.0f, 1e-4f);
  EXPECT_EQ(car.mTopSpeed, 10.0f);
  // Skidded: every step takes 0.03, whatever the speed is asked.
  car.mSkidTimer = -1.0f;
  int steps = 0;
  // The limit of 1000 ends the loop with a failed count, not a hang, if the car does not come to a
  // stop.
  while (!car.WasStopped() && steps < 1000) {
    // If asking lowered the speed as well, these five queries would end the run several times
    // sooner than expected.
    for (int q = 0; q < 5; ++q) car.GetMaxSpeed();
    car.Update();
    ++steps;
  }
  // 333 steps take 9.99 of the 10 and leave 0.01, so one more step is needed.
  EXPECT_EQ(steps, 334);
  EXPECT_EQ(car.GetMaxSpeed(), 0.0f);
  EXPECT_TRUE(car.WasStopped());
  EXPECT_FALSE(car.mTyresBurst);
  // Stopping also replaces the driving action, although that action would have run on for ever.
  EXPECT_TRUE(vehicle->IsCurrentAction("EActionWait"));
  gScene->RemoveActor(vehicle);
}

TEST_F(GetawayCar, ADestroyedCarKeepsItsTyres) {
  EVehicle* vehicle = Car();
  vehicle->mDestroyed = true;
  Role(vehicle).BurstTyres();
  EXPECT_FALSE(Role(vehicle).mTyresBurst);
  gScene->RemoveActor(vehicle);
}

TEST_F(GetawayCar, TheRifleTakesOutShootsAndTakesInWhileTheCarDrives) {
  EVehicle* vehicle = Car();
  VehicleRoleGetaway& car = Role(vehicle);
  EVehicle* target = Vehicle(kCar, VisVector_cl(900, 100, 0));
  car.ShootOut(target, 50.0f);  // no rifle yet
  EXPECT_FALSE(car.IsShooting());
  FakeGame::Mode() = 3;
  // In mode 3 AddRifle both mounts the rifle and queues one event with the vehicle's id, from
  // which the clients mount theirs.
  ASSERT_TRUE(car.AddRifle());
  ASSERT_EQ(FakeGame::Queued().size(), 1u);
  EXPECT_EQ(static_cast<MPAddRifleToGetawayCarEvent*>(FakeGame::Queued()[0].get())->mVehicleId, vehicle->mID);
  // No drive-by shots in a multiplayer game.
  car.ShootOut(target, 50.0f);
  EXPECT_FALSE(car.IsShooting());
  // Shots are accepted again only after the mode is back at 0; the rifle mounted in mode 3 stays.
  FakeGame::Mode() = 0;
  ASSERT_NE(car.GetRifle(), nullptr);
  EXPECT_EQ(car.mAuxObjects.GetCount(), 1);
  // The rifle does not follow by itself: UpdateRifle recomputes its place from the car's. Turned
  // by 90 degrees, the offset (10, -40) becomes (40, 10), and the rifle's own -90 cancels the
  // car's 90 to give 0.
  vehicle->SetRotation(Rz(90.0f));
  car.UpdateRifle();
  Expect(car.GetRifle()->mPosition, vehicle->mPosition + Rz(90.0f) * VisVector_cl(10, -40, 120));
  Expect(car.GetRifle()->mRotation, Rz(0.0f));
  car.ShootOut(target, 50.0f);
  EXPECT_EQ(car.mShooting, VehicleRoleGetaway::kTakingOut);
  car.ShootOut(target, 80.0f);  // under way: refused
  EXPECT_EQ(car.mShotPower, 50.0f);
  // Each Update moves the sequence on by one state. The target is hit in the step that leaves
  // kShooting, not in the one that enters it, so it is still unhurt after this call.
  car.Update();
  EXPECT_EQ(car.mShooting, VehicleRoleGetaway::kShooting);
  EXPECT_FALSE(target->mHitByFlightShot);
  car.Update();
  EXPECT_EQ(car.mShooting, VehicleRoleGetaway::kTakingIn);
  EXPECT_TRUE(target->mHitByFlightShot);  // auto-shoot: a shot from the air
  car.Update();
  EXPECT_EQ(car.mShooting, VehicleRoleGetaway::kIdle);
  // A second rifle replaces the first.
  ASSERT_TRUE(car.AddRifle());
  EXPECT_EQ(car.mAuxObjects.GetCount(), 1);
  gScene->RemoveActor(target);
  gScene->RemoveActor(vehicle);
}

TEST_F(GetawayCar, ACarWithoutARifleChildCannotShoot) {
  EVehicle* vehicle = Car(false);
  EXPECT_FALSE(Role(vehicle).AddRifle());
  EXPECT_EQ(Role(vehicle).GetRifle(), nullptr);
  gScene->RemoveActor(vehicle);
}

// Execute needs both conditions: the game must be a client's (mode 6 here) and the sender must be
// the host. The three calls fail the first, fail the second, and then meet both.
TEST_F(GetawayCar, TheClientAddsTheRifleFromItsHostsEventOnly) {
  EVehicle* vehicle = Car();
  MPAddRifleToGetawayCarEvent event(vehicle->mID);
  event.Execute(MPEvent::kHost);  // not a client
  EXPECT_EQ(Role(vehicle).GetRifle(), nullptr);
  FakeGame::Mode() = 6;
  event.Execute(1);
  EXPECT_EQ(Role(vehicle).GetRifle(), nullptr);
  event.Execute(MPEvent::kHost);
  EXPECT_NE(Role(vehicle).GetRifle(), nullptr);
  // An id without a vehicle must be ignored, since a car can be gone by the time its event
  // arrives.
  MPAddRifleToGetawayCarEvent(99999).Execute(MPEvent::kHost);
  FakeGame::Mode() = 0;
  MemoryArchive stream;
  ASSERT_TRUE(event.Write(stream));
  MPAddRifleToGetawayCarEvent read;
  ASSERT_TRUE(read.Read(stream));
  EXPECT_EQ(read.mVehicleId, vehicle->mID);
  gScene->RemoveActor(vehicle);
}

TEST_F(GetawayCar, TheStoppedCarLetsItsGangstersOutAndParks) {
  EVehicle* vehicle = Car();
  VehicleRoleGetaway& car = Role(vehicle);
  vehicle->SetMaxPassengers(3, false);
  EPerson* gangster = Person(kCivilian, vehicle->mPosition);
  gangster->SetRole(ROLE_GANGSTER, false);
  EPerson* hostage = Person(kCivilian, vehicle->mPosition);
  ASSERT_TRUE(vehicle->AddPassenger(gangster));
  ASSERT_TRUE(vehicle->AddPassenger(hostage));
  // Both paths get names so that their clearing can be seen below; a parked car must have no route
  // left to resume.
  vehicle->mStandardPath = BLWString(u"loop");
  vehicle->mSecondPath = BLWString(u"escape");
  // Without auto-shoot nobody gets out.
  car.mAutoShoot = false;
  car.LetGangstersOut();
  EXPECT_FALSE(gangster->IsCurrentAction("EActionLeaveCar"));
  car.mAutoShoot = true;
  car.LetGangstersOut();
  // Only the gangster leaves; the other passenger stays seated, so the choice goes by role and not
  // by seat.
  EXPECT_TRUE(gangster->IsCurrentAction("EActionLeaveCar"));
  EXPECT_FALSE(hostage->IsCurrentAction("EActionLeaveCar"));
  EXPECT_TRUE(vehicle->mParking);
  EXPECT_TRUE(vehicle->IsIdle());
  EXPECT_EQ(vehicle->mStandardPath, BLWString(u""));
  EXPECT_EQ(vehicle->mSecondPath, BLWString(u""));
  // Drops the pending leave action before the car it refers to is removed.
  gangster->GetActionList()->Clear();
  gScene->RemoveActor(vehicle);
}

TEST_F(GetawayCar, BurstTyresStopTheCarAndItsGangstersClimbOutAndFleeWithTheGangsterSymbol) {
  EVehicle* vehicle = Car();
  VehicleRoleGetaway& car = Role(vehicle);
  vehicle->SetMaxPassengers(2, false);
  EPerson* gangster = Person(kCivilian, vehicle->mPosition);
  gangster->SetRole(ROLE_GANGSTER, false);
  // The behaviour is set before boarding and compared at the end: becoming a gangster again after
  // leaving must not reset it.
  gangster->SetBehaviour(BEHAVIOUR_GANGSTER_ATTACKSQUAD_SMART);
  ASSERT_TRUE(vehicle->AddPassenger(gangster));
  ASSERT_FALSE(gangster->IsFleeing());
  // The camera sees the car; a passenger shows no symbol.
  VCamera camera;
  // The scene's own camera is put back before the end, because the local one is gone when the
  // function returns.
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = &camera;
  const VisVector_cl eye(200, -500, 200), target(200, 100, 80);
  camera.SetPosition(eye);
  camera.SetOrientation(VisMath_cl::MatrixToEuler(VisMath_cl::MatrixLookAt(eye, target)));
  camera.ReInit();
  gangster->UpdateScreenOverlay();
  EXPECT_TRUE(gangster->mGangsterIcon == nullptr || !gangster->mGangsterIcon->IsShown()) << "inside the car";
  vehicle->mPathSpeed = 10.0f;
  car.BurstTyres();
  car.Update();  // nothing drives it on: it stops at once
  ASSERT_TRUE(car.WasStopped());
  std::vector<std::string> queue;
  for (auto* n = gangster->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
    queue.push_back(n->value->GetClassName());
  // The order matters: he has to be out of the car before he takes up the gangster role again.
  EXPECT_EQ(queue, (std::vector<std::string>{"EActionLeaveCar", "EActionBecomeGangster"}));
  // Steps the person's actions only, until he flees or runs out of them; 400 bounds the loop if
  // neither happens.
  for (int step = 0; step < 400 && gangster->HasAnyAction() && !gangster->IsFleeing(); ++step)
    gangster->GetActionList()->Update();
  EXPECT_EQ(vehicle->GetNumPassengers(), 0);
  EXPECT_TRUE(gangster->IsGangster());
  EXPECT_EQ(gangster->GetBehaviour(), BEHAVIOUR_GANGSTER_ATTACKSQUAD_SMART);
  EXPECT_TRUE(gangster->IsFleeing());
  gangster->UpdateScreenOverlay();
  ASSERT_NE(gangster->mGangsterIcon, nullptr);
  EXPECT_TRUE(gangster->mGangsterIcon->IsShown()) << "the fleeing gangster shows the gangster symbol";
  gScene->mSceneCamera = kept;
  gangster->GetActionList()->Clear();
  gScene->RemoveActor(vehicle);
}

TEST_F(GetawayCar, PrototypeNamesFromSavesStayInsideTheDataDevices) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {
      {"mod:Prototypes/Objects/rifle.z4p", true},
      {"base:/Prototypes/rifle.z4p", true},
      {"MOD:\\Prototypes\\rifle.z4p", true},
      {"mod:Prototypes/../../etc/passwd", false},
      {"mod:..\\secret.z4p", false},
      {"/etc/passwd", false},
      {"C:\\rifle.z4p", false},
      {"save:rifle.z4p", false},
      {"mod://server/share.z4p", false},
      {"mod:base:rifle.z4p", false},
      {"", false},
  };
  // The device must be mod or base, in either case and with either slash, and one slash after the
  // colon is allowed. Parent steps, absolute paths, drive letters, other devices, a second colon,
  // a double slash and an empty name are refused.
  for (const Case& c : cases) EXPECT_EQ(IsDevicePrototypeName(BLString(c.name)), c.accepted) << c.name;
}

TEST_F(GetawayCar, TheSaveBlockRoundTripsWithItsRifleAndRefusesAForeignName) {
  EVehicle* vehicle = Car();
  VehicleRoleGetaway& car = Role(vehicle);
  // A rifle of a bundled prototype, whose file the save names.
  ::Prototype* crate = EPrototypeManager::GetInstance()->GetPrototype(BLWString(kCrate));
  ASSERT_NE(crate, nullptr);
  ASSERT_TRUE(car.RestoreRifle(crate, VisVector_cl(10, -40, 120), Rz(-90.0f)));
  // Set before BurstTyres, which copies it into mTopSpeed; that is where the 8 read back below
  // comes from.
  vehicle->mPathSpeed = 8.0f;
  car.BurstTyres();
  car.mSkidTimer = 0.25f;
  car.mStopped = true;
  car.mAutoShoot = false;
  car.mFreeplay = true;
  MemoryArchive stream;
  stream.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(car.SerializeTo(stream));
  const int bits = stream.GetSize();
  // This car's design has no rifle child, so a rifle found after loading can only come from the
  // save block.
  EVehicle* other = Car(false);
  VehicleRoleGetaway& read = Role(other);
  ASSERT_TRUE(read.SerializeFrom(stream));
  EXPECT_TRUE(read.mStopped);
  EXPECT_TRUE(read.mTyresBurst);
  EXPECT_EQ(read.mTopSpeed, 8.0f);
  EXPECT_EQ(read.mSkidTimer, 0.25f);
  EXPECT_FALSE(read.mAutoShoot);
  EXPECT_TRUE(read.mFreeplay);
  ASSERT_NE(read.GetRifle(), nullptr);
  EXPECT_EQ(read.GetRifle()->mPrototype, car.GetRifle()->mPrototype);
  Expect(read.mRifleOffset, VisVector_cl(10, -40, 120));
  Expect(read.mRifleRotation, Rz(-90.0f));
  MemoryArchive whole;
  whole.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(car.SerializeTo(whole));
  // Steps of 9 bits shift the cut by one bit within the byte each time, so fields are also broken
  // off in the middle of a byte.
  for (int cut = 0; cut < bits; cut += 9) EXPECT_FALSE(read.SerializeFrom(*Cut(whole, cut))) << cut;
  // A block naming a file outside the data devices: read, but no rifle.
  MemoryArchive foreign;
  foreign.SetVersion(EScene::kSaveStreamVersion);
  // The values must follow the order in which SerializeFrom reads them; the third is the shooting
  // state, 0 here. A field added to the block has to be added here too, or the reader takes wrong
  // values.
  foreign.Write(false);
  foreign.Write(false);
  foreign.Write(0);
  foreign.Write(VisVector_cl(0, 0, 0));
  foreign.Write(VisMatrix3x3_cl());
  foreign.Write(0.0f);
  foreign.Write(0.0f);
  for (int i = 0; i < 3; ++i) foreign.Write(false);
  foreign.Write(true);
  foreign.Write(BLString("mod:../../../../etc/passwd"));
  foreign.Write(-1);
  foreign.Write(true);
  foreign.Write(false);
  // A refused name costs the car its rifle but not the load: the block is still read to its end,
  // and the refusal is reported on the console.
  ASSERT_TRUE(read.SerializeFrom(foreign));
  EXPECT_EQ(read.GetRifle(), nullptr);
  EXPECT_NE(console.All().find("refused prototype name"), std::string::npos);
  // A shooting state out of range is refused.
  MemoryArchive odd;
  odd.SetVersion(EScene::kSaveStreamVersion);
  odd.Write(false);
  odd.Write(false);
  // The state is checked as soon as it is read, so the stream can end here; a 9 accepted as a
  // state would match none of the sequence's steps.
  odd.Write(9);
  EXPECT_FALSE(read.SerializeFrom(odd));
  gScene->RemoveActor(other);
  gScene->RemoveActor(vehicle);
}

}  // namespace
