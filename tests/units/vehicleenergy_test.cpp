// Energy, damage, smoke and destruction: the threshold of 11 %, the kinds of
// received energy (fire, shots, water, police block) with the map boundary
// and the helicopter in the air, water putting the smoke out, the smoke
// levels up to the explosion and its refusal, the wreck and the destruction
// without explosion, the wreck shot from the air removing itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/eaction.h"
#include "actions/eactionlist.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "tests/units/vehiclefixture.h"
#include "units/eperson.h"
#include "units/vehicleroleheli.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

// Drives vehicles through damage, smoke and wreck by calling their entry points directly and
// checking fields, flags and queued actions after each call. Energy arrives through `Damage` or
// `ReceiveEnergy`; low energy turns into smoke, and `UpdateSmoke` raises the smoke level step by
// step until the vehicle becomes a wreck. `Explode` and `Destroy` reach the wreck without the
// wait. The fake game's mode and the fake mission's permission are shared state that the tests set
// before the call they affect. Loops over cases remove their vehicle at the end of each pass, so
// the next one starts with a fresh vehicle at the same place.
class VehicleEnergy : public VehicleFixture {
 protected:
  void TearDown() override {
    // Tests here change both console variables, which outlive a single test. Left at 10, the fire
    // steps would double what each drop of water takes in a later test.
    cvar::z4_firesteps().SetInt(5);
    cvar::s_debug().SetBool(false);
    VehicleFixture::TearDown();
  }

  // The class names of the object's actions, head first.
  static std::vector<std::string> Actions(EGenericObject* object) {
    std::vector<std::string> names;
    // Walks the linked list from its head, so the names come out in queue order; the comparisons
    // below depend on that order, not just on which actions are present.
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
  // Smoke steps until the vehicle is a wreck, at most `limit`.
  static int StepsToWreck(EVehicle* car, int limit) {
    // Calls `UpdateSmoke` alone rather than `Update`, so pending damage and actions stay untouched
    // meanwhile. The count starts at 1: a wreck made by the first call gives 1, and -1 means the
    // limit ran out first.
    for (int i = 1; i <= limit; ++i) {
      car->UpdateSmoke();
      if (car->mDestroyed) return i;
    }
    return -1;
  }
  // The square of the map at the origin, 1000 wide.
  static void MapSquare() {
    // The corners lie at 500 on each side, so a vehicle at x = 0 is inside and one at x = 800 is
    // outside.
    for (auto [x, y] : {std::pair{-500.0f, -500.0f}, {500.0f, -500.0f}, {500.0f, 500.0f}, {-500.0f, 500.0f}})
      gScene->mMapOuterBoundaries.AddVertex(x, y, 0);
  }
};

TEST_F(VehicleEnergy, BelowElevenPercentTheVehicleSmokesAndGoesOutOfService) {
  struct Case {
    float left;
    bool smokes;
  };
  // Each case names the energy left after the damage. The threshold itself still runs: 550 is 11 %
  // of 5000 and does not smoke, 549 does. The case of -10 deals more damage than the vehicle has
  // energy.
  for (const Case& c : {Case{549.0f, true}, {550.0f, false}, {4999.0f, false}, {-10.0f, true}}) {
    SCOPED_TRACE(c.left);
    EVehicle* car = Vehicle();
    car->mFlags |= OF_HAS_FIRE_EXTINGUISHER;
    car->Damage(car->mMaxEnergy - c.left);
    EXPECT_EQ(car->mSmoking, c.smokes);
    EXPECT_EQ(car->mBurning, c.smokes);
    // Smoking drops the rest of the energy at once: 549 left becomes 0, while 550 stays 550. The
    // fire extinguisher is lost together with it.
    EXPECT_FLOAT_EQ(car->mEnergy, c.smokes ? 0.0f : c.left);
    EXPECT_EQ((car->mFlags & OF_HAS_FIRE_EXTINGUISHER) != 0, !c.smokes);
    if (c.smokes) {
      EXPECT_FALSE(car->GetCommandableFlag());
      EXPECT_EQ(car->mSmokeEffectName, "SmokeAccidentCar");  // smoke levels of 2 s
      EXPECT_FLOAT_EQ(car->mSmokeTime, 0.0f);
    }
    gScene->RemoveActor(car);
  }
}

TEST_F(VehicleEnergy, TheCrewOfASmokingVehicleIsOrderedOutButNotOnAClient) {
  for (int mode : {-1, 4}) {
    SCOPED_TRACE(mode);
    // The mode must be set before the damage, because the order to leave is given while the
    // vehicle starts smoking. Mode 4 is a client: its vehicle smokes too, but the driver's action
    // list stays empty.
    FakeGame::Mode() = mode;
    EVehicle* car = Vehicle();
    EPerson* driver = Person();
    ASSERT_TRUE(car->AddPassenger(driver));
    car->Damage(car->mMaxEnergy);
    ASSERT_TRUE(car->mSmoking);
    const std::vector<std::string> actions = Actions(driver);
    if (mode == 4)
      EXPECT_TRUE(actions.empty());
    else
      EXPECT_EQ(actions, std::vector<std::string>{"EActionLeaveCar"});
    car->SetMaxPassengers(3, true);
    gScene->RemoveActor(car);
    gScene->RemoveActor(driver);
  }
}

TEST_F(VehicleEnergy, ShortSmokeLevelsBurnAndLongOnesSmoke) {
  // The limit of 1.7 s belongs to the burning side: 1.7 gives the fire effect, 1.71 the smoke. The
  // duration has to be set before `SetSmoking`, which picks the effect name.
  for (auto [duration, name] : {std::pair{1.7f, "carburns01"}, {1.0f, "carburns01"}, {1.71f, "SmokeAccidentCar"}}) {
    EVehicle* car = Vehicle();
    car->mSmokeLevelDuration = duration;
    car->SetSmoking(true);
    EXPECT_EQ(car->mSmokeEffectName, name) << duration;
    // Switching it off stops the smoke and nothing else.
    car->SetSmoking(false);
    // Burning ends together with the smoke, but the vehicle is not handed back to the player: it
    // remains not commandable.
    EXPECT_FALSE(car->mSmoking);
    EXPECT_FALSE(car->mBurning);
    EXPECT_FALSE(car->GetCommandableFlag());
    gScene->RemoveActor(car);
  }
}

TEST_F(VehicleEnergy, ASmokingVehicleIgnoresDamageAndExplodesAfterTenSmokeLevels) {
  EVehicle* car = Vehicle();
  car->SetSmoking(true);
  car->Damage(100.0f);
  EXPECT_FLOAT_EQ(car->mEnergy, 0.0f);
  EXPECT_FLOAT_EQ(car->mSmokeTime, 0.0f);
  // 10 levels of 2 s at 0.05 s a step: 400 steps (the level drawn above
  // the car on the way).
  cvar::s_debug().SetBool(true);
  // One step adds 0.05 / 2 = 0.025 levels, so level 10 is reached after 10 / 0.025 = 400 steps.
  // The range of one step either way allows for rounding in the summed floats.
  const int steps = StepsToWreck(car, 1000);
  EXPECT_GE(steps, 399);
  EXPECT_LE(steps, 401);
  EXPECT_TRUE(car->mDestroyed);
  EXPECT_FALSE(car->mSmoking);
  EXPECT_FLOAT_EQ(car->mSmokeTime, 0.0f);
  EXPECT_EQ(FakeMission::Get().exploded.size(), 0u);  // no game: no mission hook
  // A wreck takes no damage and does not explode again.
  car->Damage(10.0f);
  EXPECT_FLOAT_EQ(car->mEnergy, 0.0f);
  EXPECT_FALSE(car->Explode());
}

TEST_F(VehicleEnergy, ARefusedExplosionHoldsTheSmokeAtLevelTen) {
  RunMission();
  EVehicle* car = Vehicle();
  car->SetSmoking(true);
  FakeMission::Get().allowExplosion = false;
  // 500 steps would add up to 12.5 levels, yet the level is held at 10 while the mission refuses.
  // Because it waits there, the first step after permission is given makes the wreck, hence the
  // answer 1 below.
  EXPECT_EQ(StepsToWreck(car, 500), -1);
  EXPECT_TRUE(car->mSmoking);
  EXPECT_FLOAT_EQ(car->mSmokeTime, 10.0f);
  FakeMission::Get().allowExplosion = true;
  EXPECT_EQ(StepsToWreck(car, 2), 1);
}

TEST_F(VehicleEnergy, WaterOnASmokingVehicleCanPutTheSmokeOut) {
  EVehicle* car = Vehicle();
  car->SetSmoking(true);
  for (int i = 0; i < 40; ++i) car->UpdateSmoke();  // one level
  ASSERT_NEAR(car->mSmokeTime, 1.0f, 1e-4f);
  // Each drop takes 5 * 0.05 * (1 / 2 + 0.166) = 0.1665 levels.
  car->Damage(-1.0f);
  EXPECT_NEAR(car->mSmokeTime, 1.0f - 0.1665f, 1e-4f);
  // The fire steps scale it.
  cvar::z4_firesteps().SetInt(10);
  car->Damage(-1.0f);
  EXPECT_NEAR(car->mSmokeTime, 1.0f - 3.0f * 0.1665f, 1e-4f);
  // From 0.5005 one more drop leaves about 0.1675 and the next would go below zero, so two of the
  // three allowed drops suffice.
  for (int i = 0; i < 3 && car->mSmoking; ++i) car->Damage(-1.0f);
  EXPECT_FALSE(car->mSmoking);
  EXPECT_FALSE(car->mBurning);
  EXPECT_FLOAT_EQ(car->mEnergy, 0.0f);
  EXPECT_FALSE(car->GetCommandableFlag());  // still out of service
  EXPECT_FALSE(car->mDestroyed);
  // Water on a vehicle that does not smoke does nothing.
  car->mEnergy = 300.0f;
  car->Damage(-50.0f);
  EXPECT_FLOAT_EQ(car->mEnergy, 300.0f);
}

TEST_F(VehicleEnergy, ShotsAboveTheResistanceCollectAsPendingDamage) {
  struct Case {
    int kind;
    float amount;
    float pending;
    bool fromTheAir;
  };
  // With a resistance of 25, a shot counts by what exceeds it: 30 leaves 5 pending, 25 and 20
  // leave nothing. The flight shot of 10 does no damage but still marks the vehicle as hit from
  // the air. The remaining kinds leave neither damage nor mark.
  const Case cases[] = {
      {ENERGYTYPE_SHOT, 20.0f, 0.0f, false},       {ENERGYTYPE_SHOT, 25.0f, 0.0f, false},
      {ENERGYTYPE_SHOT, 30.0f, 5.0f, false},       {ENERGYTYPE_FLIGHTSHOT, 30.0f, 5.0f, true},
      {ENERGYTYPE_FLIGHTSHOT, 10.0f, 0.0f, true},  {ENERGYTYPE_SHOTSOUND, 30.0f, 0.0f, false},
      {ENERGYTYPE_CARPUSH, 30.0f, 0.0f, false},    {ENERGYTYPE_PHYSIC, 30.0f, 0.0f, false},
      {ENERGYTYPE_UNKNOWN, 30.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.amount);
    EVehicle* car = Vehicle();
    car->mResistanceShot = 25.0f;
    const float energy = car->mEnergy;
    car->ReceiveEnergy(c.kind, c.amount, nullptr);
    EXPECT_FLOAT_EQ(car->mPendingDamage, c.pending);
    EXPECT_EQ(car->mHitByFlightShot, c.fromTheAir);
    // The shot has not touched the energy yet; it waits in the pending damage until `Update`
    // below.
    EXPECT_FLOAT_EQ(car->mEnergy, energy);
    // The shots of a step are applied as one damage at the end of the update.
    car->Update();
    EXPECT_FLOAT_EQ(car->mPendingDamage, 0.0f);
    EXPECT_FLOAT_EQ(car->mEnergy, energy - c.pending);
    // The flight shot of 30 loses its mark when its 5 points are applied. The one of 10 had
    // nothing to apply, so its mark survives the update.
    EXPECT_EQ(car->mHitByFlightShot, c.fromTheAir && c.pending == 0.0f);  // cleared once it took damage and runs
    gScene->RemoveActor(car);
  }
}

TEST_F(VehicleEnergy, OutsideTheMapBoundaryOnlyWaterReachesTheVehicle) {
  RunMission();
  MapSquare();
  for (bool inside : {true, false}) {
    SCOPED_TRACE(inside);
    EVehicle* car = Vehicle(kCar, VisVector_cl(inside ? 0.0f : 800.0f, 0, 0));
    EFireObject* fire = car->GetFireObject();
    ASSERT_NE(fire, nullptr);
    const float energy = car->mEnergy;
    car->ReceiveEnergy(ENERGYTYPE_FIRE, 100.0f, nullptr);
    car->ReceiveEnergy(ENERGYTYPE_SHOT, 100.0f, nullptr);
    // Fire is taken off the energy at once, whereas the shot is reduced by the resistance and kept
    // as pending damage. Outside the square neither leaves a trace.
    EXPECT_FLOAT_EQ(car->mEnergy, inside ? energy - 100.0f : energy);
    EXPECT_FLOAT_EQ(car->mPendingDamage, inside ? 100.0f - car->mResistanceShot : 0.0f);
    // Read after the fire and the shot, so the difference below holds the water alone: two passed
    // on at -20 each make -40.
    const float received = fire->mReceivedEnergy;
    car->ReceiveEnergy(ENERGYTYPE_WATER, -20.0f, nullptr);
    car->ReceiveEnergy(ENERGYTYPE_WATER_FROM_OUSIDE, -20.0f, nullptr);
    car->ReceiveEnergy(ENERGYTYPE_WATER_FROM_INSIDE, -20.0f, nullptr);  // not passed on
    EXPECT_FLOAT_EQ(fire->mReceivedEnergy, received - 40.0f);
    gScene->RemoveActor(car);
  }
}

TEST_F(VehicleEnergy, AHelicopterInTheAirIgnoresFireAndOnTheGroundTakesIt) {
  for (bool aloft : {true, false}) {
    SCOPED_TRACE(aloft);
    EVehicle* heli = Vehicle();
    heli->SetVehicleRole(22);
    // The height matters through the helicopter role, so the test first makes sure that role
    // number 22 really produced it.
    ASSERT_NE(dynamic_cast<VehicleRoleHeli*>(heli->GetRole()), nullptr);
    heli->SetPosition(VisVector_cl(0, 0, aloft ? 2000.0f : 0.0f));
    const float energy = heli->mEnergy;
    heli->ReceiveEnergy(ENERGYTYPE_FIRE, 100.0f, nullptr);
    EXPECT_FLOAT_EQ(heli->mEnergy, aloft ? energy : energy - 100.0f);
    gScene->RemoveActor(heli);
  }
}

TEST_F(VehicleEnergy, APoliceBlockStopsACivilCarOnItsPathForFiveSeconds) {
  EPath* path = gScene->CreatePath();
  path->mPoints.AddPoint(VisVector_cl(0, 0, 0));
  path->mPoints.AddPoint(VisVector_cl(1000, 0, 0));
  path->UpdateLanes();
  EVehicle* car = Vehicle();
  car->SetObjectPath(path, true, 10.0f, false);
  ASSERT_EQ(car->GetCurrentPath(), path);
  car->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, 1.0f, nullptr);
  // The wait stands ahead of the path action, so the car halts first and then takes up its path
  // again. Meanwhile it has no current path.
  EXPECT_EQ(Actions(car), (std::vector<std::string>{"EActionWait", "EActionUsePath"}));
  EXPECT_FLOAT_EQ(car->mRockTime, 3.0f);
  EXPECT_EQ(car->GetCurrentPath(), nullptr);
  // A squad vehicle, or a car without a path, is not stopped.
  EVehicle* squad = Vehicle(kCar, VisVector_cl(300, 0, 0));
  squad->SetVehicleRole(14);
  squad->SetObjectPath(path, true, 10.0f, false);
  // Emptied so that whatever is found afterwards can come from the police block alone.
  squad->GetActionList()->Clear();
  squad->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, 1.0f, nullptr);
  EXPECT_TRUE(Actions(squad).empty());
  EVehicle* parked = Vehicle(kCar, VisVector_cl(600, 0, 0));
  parked->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, 1.0f, nullptr);
  EXPECT_TRUE(Actions(parked).empty());
}

TEST_F(VehicleEnergy, TheExplosionMakesAJumpingWreckAndKillsTheOccupants) {
  RunMission();
  FakeGame::Mode() = 1;  // a host
  EVehicle* car = Vehicle();
  EPerson* driver = Person();
  ASSERT_TRUE(car->AddPassenger(driver));
  // The id is kept because the explosion removes the driver from the scene; afterwards the person
  // is looked up by id and the old pointer is not used again.
  const int driverId = driver->mID;
  // Cleared after the setup, so event 57 found below must have been queued by the explosion.
  FakeGame::Queued().clear();
  ASSERT_TRUE(car->Explode());
  EXPECT_TRUE(car->mDestroyed);
  EXPECT_TRUE(car->mJumping);
  EXPECT_FLOAT_EQ(car->mJumpTime, 0.0f);
  EXPECT_FALSE(car->mBurning);
  EXPECT_EQ(car->mWreckEffectName, "carexplosion01");
  EXPECT_NE(car->mFlags & OF_TRANSPORTABLE, 0);
  EXPECT_FALSE(car->GetCommandableFlag());
  EXPECT_EQ(gScene->GetPerson(driverId), nullptr);
  EXPECT_EQ(car->GetNumPassengers(), 0);
  EXPECT_EQ(FakeMission::Get().exploded.size(), 0u);
  bool sent = false;
  for (const auto& event : FakeGame::Queued()) sent = sent || event->GetType() == 57;
  EXPECT_TRUE(sent);
  // The jump peaks at 2.6 t - 4.905 t^2 and lands after 0.53 s; then the fire burns.
  EFireObject* fire = car->GetFireObject();
  ASSERT_NE(fire, nullptr);
  // The height 2.6 t - 4.905 t^2 is back at zero at t = 2.6 / 4.905 = 0.53 s. At 0.05 s a step
  // that is 10.6 steps, so the landing falls in the eleventh. The cap of 100 ends the loop if the
  // car never lands.
  int steps = 0;
  while (car->mJumping && steps < 100) {
    car->Update();
    ++steps;
  }
  EXPECT_EQ(steps, 11);
  EXPECT_FALSE(car->mJumping);
}

TEST_F(VehicleEnergy, DestroyMakesTheWreckWithoutExplosionEventOrJump) {
  FakeGame::Mode() = 1;
  EVehicle* car = Vehicle();
  EPerson* driver = Person();
  ASSERT_TRUE(car->AddPassenger(driver));
  const int driverId = driver->mID;
  FakeGame::Queued().clear();
  // Shares the wreck and the loss of the occupants with `Explode`, but queues no event 57, starts
  // no jump and sets no wreck effect.
  car->Destroy();
  EXPECT_TRUE(car->mDestroyed);
  EXPECT_FALSE(car->mJumping);
  EXPECT_EQ(car->mWreckEffectName, "");
  EXPECT_EQ(gScene->GetPerson(driverId), nullptr);
  for (const auto& event : FakeGame::Queued()) EXPECT_NE(event->GetType(), 57);
  EXPECT_FALSE(car->Explode());  // already a wreck
}

TEST_F(VehicleEnergy, AWreckShotFromTheAirRemovesItselfAfterOneAndAHalfSeconds) {
  for (bool fromTheAir : {true, false}) {
    SCOPED_TRACE(fromTheAir);
    EVehicle* car = Vehicle();
    car->ReceiveEnergy(fromTheAir ? ENERGYTYPE_FLIGHTSHOT : ENERGYTYPE_SHOT, 100.0f, nullptr);
    // Smoke is started directly and no `Update` runs, so the mark of the flight shot is still set
    // when the wreck is made. Making the wreck uses the mark up and queues the removal, with the
    // wait ahead of it.
    car->SetSmoking(true);
    ASSERT_GT(StepsToWreck(car, 1000), 0);
    EXPECT_FALSE(car->mHitByFlightShot);
    if (fromTheAir)
      EXPECT_EQ(Actions(car), (std::vector<std::string>{"EActionWait", "EActionDeleteOwner"}));
    else
      EXPECT_TRUE(Actions(car).empty());
    gScene->RemoveActor(car);
  }
}

TEST_F(VehicleEnergy, TheEditorMakesAVehicleOperationalAgain) {
  EVehicle* car = Vehicle();
  car->SetVehicleRole(14);
  car->mEnergy = 0.0f;
  car->SetCommandable(false);
  car->MakeOperational();
  // Energy of 0 is raised to 1, while the 40 below is kept: the call lifts an empty vehicle and
  // does not repair a damaged one.
  EXPECT_FLOAT_EQ(car->mEnergy, 1.0f);
  EXPECT_TRUE(car->GetCommandableFlag());
  car->mEnergy = 40.0f;
  car->MakeOperational();
  EXPECT_FLOAT_EQ(car->mEnergy, 40.0f);
}

}  // namespace
