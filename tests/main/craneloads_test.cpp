// The crane truck's loads over the route finder's view of the real scene:
// the hook's targets, aiming, lifting by steps, a whole lift, carry and set
// down that ends stowed, lowering onto something, and where a load may be
// dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "main/scenerouterworld.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "router/ecollisionobject.h"
#include "router/eroutefinder.h"
#include "router/routerworld.h"
#include "tests/world/enginefixture.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypevehicle.h"
#include "world/terrainmanager.h"
#include "units/vehiclerolebkf.h"

namespace {

// The scene with the route finder's real view of it, a mission running.
class CraneLoads : public WorldEngineFixture {
 protected:
  static constexpr const char16_t* kLong = u"mod:Models/Vehicles/Civil/car.v3o";
  static constexpr const char16_t* kBox = u"mod:Models/Objects/Misc/box.v3o";
  static constexpr const char16_t* kCrateModel = u"mod:Models/Objects/Misc/crate.v3o";
  static constexpr const char16_t* kSmall = u"mod:Models/Objects/Street/hydrant.v3o";
  static constexpr const char16_t* kCrate = u"mod:Prototypes/Objects/Misc/crate.z4p";

  // One part of a designed vehicle; the position is relative to the vehicle, and the name also
  // becomes the part prototype's file name.
  struct Child {
    const char16_t* name;
    const char16_t* model;
    VisVector_cl position;
  };

  void SetUp() override {
    WorldEngineFixture::SetUp();
    // A fatal assertion in the base set-up only leaves that function, so without this check the
    // code below would run on a half-built world.
    if (HasFatalFailure()) return;
    TerrainManager::GetInstance()->Load();
    MakeScene();
    manager()->Scan();
    FakeGame::Mode() = 0;
    InstallRouterWorld();

    // The lower corner comes first, then the upper one: 16384 to either side, and heights from
    // -2000 to 8000.
    const float bounds[6] = {-16384, -16384, -2000, 16384, 16384, 8000};
    PHControl::GetInstance()->GetWorld()->SetBounds(false, bounds);
    // The memo belongs to the class, not to one crane, so reach answers from an earlier test would
    // otherwise carry over.
    VehicleRoleBKF::ForgetReachMemo();
  }
  // The order matters: the base fixture takes the world down first, and the prototypes made here
  // are freed last because scene objects point to them.
  void TearDown() override {
    FakeGame::Mode() = -1;
    WorldEngineFixture::TearDown();
    SetRouterWorld(nullptr);
    mVehicles.clear();
    mParts.clear();
  }

  EGenericObject* Create(const char16_t* file, const VisVector_cl& at) {
    Prototype* prototype = Get(file);
    EXPECT_NE(prototype, nullptr);
    EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (object != nullptr) object->SetPosition(at);
    return object;
  }
  EVehicle* Design(int type, const std::vector<Child>& children, const VisVector_cl& at) {
    auto vehicle = std::make_unique<PrototypeVehicle>(BLWString(u"mod:Prototypes/Vehicles/Test/"),
                                                      BLWString(u"Test vehicle"), BLWString(u"test.z4p"));
    vehicle->mModelName = BLWString(kLong);
    // Role() casts the vehicle's role without a check, so a crane has to be designed with
    // VehicleRoleBKF::kType.
    vehicle->mTaskType = type;
    vehicle->mPlacement = 0;
    for (const Child& c : children) {
      auto part = std::make_unique<::Prototype>(::Prototype::kVehicleParts, BLWString(u"mod:Prototypes/Vehicles/Parts/"),
                                              BLWString(c.name), BLWString(c.name));
      part->mModelName = BLWString(c.model);
      part->mPlacement = 0;
      // The child gets a raw pointer. Moving the unique_ptr into mParts afterwards keeps the
      // address, and the part lives until TearDown.
      PrototypeChild* entry = vehicle->AddChild(part.get());
      entry->mName = BLWString(c.name);
      entry->mPosition = c.position;
      mParts.push_back(std::move(part));
    }
    // Stored before the object is created, so the fixture already owns the prototype the object
    // refers to.
    mVehicles.push_back(std::move(vehicle));
    return static_cast<EVehicle*>(Create(mVehicles.back().get(), at));
  }
  EGenericObject* Create(Prototype* prototype, const VisVector_cl& at) {
    EGenericObject* object = gScene->CreateObject(prototype, -1);
    if (object != nullptr) object->SetPosition(at);
    return object;
  }

  // Turntable at (-100, 0, 120), a boom of 420 hinged 60 above it, sections
  // of 100, 100 and 80, the hook at the boom's end, 60 below it.
  EVehicle* Crane(const VisVector_cl& at = VisVector_cl(700, 700, 0)) {
    const std::vector<Child> children = {
        {u"base", kCrateModel, VisVector_cl(-100, 0, 120)}, {u"arm", kLong, VisVector_cl(-100, 0, 180)},
        {u"arm2", kBox, VisVector_cl(-60, 0, 180)},         {u"arm3", kBox, VisVector_cl(-40, 0, 180)},
        {u"arm4", kCrateModel, VisVector_cl(-20, 0, 180)},  {u"hook", kSmall, VisVector_cl(320, 0, 120)}};
    EVehicle* vehicle = Design(VehicleRoleBKF::kType, children, at);
    // Gives the vehicle its collision box in the route finder, which the drop test relies on.
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateObject(vehicle);
    Role(vehicle).PlaceParts();
    return vehicle;
  }
  static VehicleRoleBKF& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleBKF*>(vehicle->GetRole()); }
  // Places a crate and reports it to the route finder, where Box() looks for its collision box.
  EGenericObject* Load(const VisVector_cl& at) {
    EGenericObject* crate = Create(kCrate, at);
    if (crate != nullptr && ERouteFinder::GetInstance() != nullptr) ERouteFinder::GetInstance()->UpdateObject(crate);
    return crate;
  }
  static ECollisionObject* Box(EGenericObject* object) { return ERouteFinder::GetInstance()->GetCollisionBox(object); }

 private:
  std::vector<std::unique_ptr<PrototypeVehicle>> mVehicles;
  std::vector<std::unique_ptr<::Prototype>> mParts;

 protected:

  // Repeats the step (placing the crane after each) until it succeeds; the
  // steps taken, or -1 after the limit.
  template <class Step>
  static int Repeat(VehicleRoleBKF& crane, Step step, int limit = 2000) {
    // The parts are placed after the last step too, so positions are current on return. Counting
    // starts at 1, so a result above 0 means success and -1 a step that never finished.
    for (int i = 1; i <= limit; ++i) {
      const bool done = step();
      crane.PlaceParts();
      if (done) return i;
    }
    return -1;
  }
};

TEST_F(CraneLoads, TheHookGripsTheTopAndLiftsItClearBy75) {
  VehicleRoleBKF& crane = Role(Crane());
  EGenericObject* crate = Load(VisVector_cl(1000, 800, 0));
  ECollisionObject* box = Box(crate);
  ASSERT_NE(box, nullptr);
  VisVector_cl grip, lift;
  // Target 1 is where the hook grips, inside the box and no higher than its top; target 2 is the
  // height to lift to, 75 above the top.
  crane.GetHookTarget(1, crate, grip);
  crane.GetHookTarget(2, crate, lift);
  EXPECT_LE(grip.z, box->GetMax().z + 0.001f);
  EXPECT_GT(grip.z, box->GetMin().z);
  EXPECT_NEAR(lift.z, box->GetMax().z + 75.0f, 0.001f);
  EXPECT_FLOAT_EQ(lift.x, 1000.0f);
}

TEST_F(CraneLoads, LiftingRaisesTheLoadByFourAStepAndStopsAtTheHeight) {
  VehicleRoleBKF& crane = Role(Crane());
  const VisVector_cl hook = crane.GetPart(VehicleRoleBKF::kHook)->mPosition;
  EGenericObject* crate = Load(VisVector_cl(hook.x, hook.y, 0));
  ECollisionObject* box = Box(crate);
  ASSERT_NE(box, nullptr);
  // The rope is negative while let out and 0 when fully drawn in, so -100 leaves room for the
  // lift.
  crane.mRope = -100.0f;
  crane.PlaceParts();
  crane.SetCarriedObject(crate);
  EXPECT_TRUE(crate->IsFlagSet(OF_BLOCKED));
  EXPECT_EQ(crate->mPlacement, PLACEMENT_NONE);
  // Read with the crate on the hook, so that the heights count from where it hangs.
  const float top = Box(crate)->GetMax().z;
  const float height = top + 10.0f;
  // The last step is cut short: the rope goes from -100 to -96, -92 and then -90, not -88.
  const float tops[3] = {top + 4, top + 8, top + 10};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The step that arrives at the height still returns false; the next call finds nothing left to
    // do, returns true and clears mBusy.
    EXPECT_FALSE(crane.LiftLoad(height));
    EXPECT_TRUE(crane.mBusy);
    crane.PlaceParts();
    EXPECT_NEAR(Box(crate)->GetMax().z, tops[i], 0.01f);
  }
  EXPECT_TRUE(crane.LiftLoad(height)) << "at the height";
  EXPECT_FALSE(crane.mBusy);
  EXPECT_FLOAT_EQ(crane.mRope, -90.0f);
  // When the rope reaches 0 first it ends there.
  crane.mRope = -6.0f;
  crane.PlaceParts();
  // The height is out of reach, so the rope decides: -6 becomes -2, then stops at 0 instead of 2,
  // and that same call reports the end.
  EXPECT_FALSE(crane.LiftLoad(height + 1000.0f));
  crane.PlaceParts();
  EXPECT_TRUE(crane.LiftLoad(height + 1000.0f));
  EXPECT_FLOAT_EQ(crane.mRope, 0.0f);
}

TEST_F(CraneLoads, AimingTurnsFirstThenTelescopesThenPitches) {
  VehicleRoleBKF& crane = Role(Crane());
  // The boom turns about (600, 700): the vehicle's 700 less 100. The crate lies 500 straight along
  // y, hence a yaw of 90, and beyond the boom's 420, so it has to telescope as well.
  EGenericObject* crate = Load(VisVector_cl(600, 1200, 0));
  bool extendedWhileTurning = false;
  int steps = 0;
  for (; steps < 2000; ++steps) {
    const float yaw = crane.mYaw;
    const float extension = crane.mExtension;
    const bool done = crane.AimAt(crate, false);
    crane.PlaceParts();
    // Both values changing within one step would mean that the boom telescoped before the turn was
    // over.
    if (crane.mYaw != yaw && crane.mExtension != extension) extendedWhileTurning = true;
    if (done) break;
  }
  // Without a finished step the loop runs out with steps at exactly 2000.
  ASSERT_LT(steps, 2000);
  EXPECT_FALSE(extendedWhileTurning);
  EXPECT_NEAR(crane.mYaw, 90.0f, 1.0f);
  EXPECT_FALSE(crane.mBusy);
  EXPECT_FALSE(crane.mAborted);
  // The crane stands where the object can be taken.
  EXPECT_TRUE(crane.CanTake(crane.mOwner->mPosition, crate));
}

TEST_F(CraneLoads, ALoadIsLiftedCarriedClearAndSetDownAndTheCraneStowsAgain) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  EGenericObject* crate = Load(VisVector_cl(600, 1200, 0));
  // The phases build on one another: aim, lower the hook, take, lift, carry, set down, stow. A
  // phase that does not finish ends the test, since the next would start from a wrong pose.
  ASSERT_GT(Repeat(crane, [&] { return crane.AimAt(crate, false); }), 0);
  VisVector_cl grip;
  crane.GetHookTarget(1, crate, grip);
  ASSERT_GT(Repeat(crane, [&] { return crane.LowerHookTo(grip.z); }), 0);
  // LowerHookTo can also end by giving up, so its finish alone does not prove that the hook
  // arrived.
  ASSERT_FALSE(crane.mAborted);
  crane.SetCarriedObject(crate);
  ASSERT_EQ(crane.GetCarriedObject(), crate);
  VisVector_cl lift;
  crane.GetHookTarget(2, crate, lift);
  ASSERT_GT(Repeat(crane, [&] { return crane.LiftLoad(lift.z); }), 0);
  EXPECT_GE(Box(crate)->GetMin().z, 0.0f);

  // On the other side of the turntable and 450 from it, so the load swings about half a turn and
  // the boom stays a little extended.
  VisVector_cl drop(600, 250, 0);
  ASSERT_TRUE(crane.IsReachable(vehicle->mPosition, drop));
  ASSERT_GT(Repeat(crane, [&] { return crane.CarryTowards(drop); }), 0);
  EXPECT_LT(std::hypot(crate->mPosition.x - drop.x, crate->mPosition.y - drop.y), 40.0f) << "over the drop point";
  // LowerLoad itself lets go on landing: the carried object, the blocked flag and the vehicle's
  // list of carried objects are all cleared without a further call.
  ASSERT_GT(Repeat(crane, [&] { return crane.LowerLoad(); }), 0);
  EXPECT_FALSE(crane.mAborted);
  EXPECT_EQ(crane.GetCarriedObject(), nullptr) << "released on landing";
  EXPECT_FALSE(crate->IsFlagSet(OF_BLOCKED));
  EXPECT_EQ(vehicle->mCarriedObjects.GetCount(), 0);
  EXPECT_NEAR(Box(crate)->GetMin().z, 0.0f, 1.5f) << "standing on the floor";

  // Stow follows only once PrepareStow has reported its end.
  ASSERT_GT(Repeat(crane, [&] { return crane.PrepareStow(); }), 0);
  ASSERT_GT(Repeat(crane, [&] { return crane.Stow(); }), 0);
  EXPECT_TRUE(crane.IsReady());
  EXPECT_FALSE(crane.mBusy);
}

TEST_F(CraneLoads, ALoadThatAlreadyTouchesSomethingIsNotLowered) {
  VehicleRoleBKF& crane = Role(Crane());
  const VisVector_cl hook = crane.GetPart(VehicleRoleBKF::kHook)->mPosition;
  EGenericObject* crate = Load(VisVector_cl(hook.x, hook.y, 300));
  // A second crate 60 away at the same height, close enough for the two to touch before any
  // lowering.
  Load(VisVector_cl(hook.x + 60, hook.y, 300));
  crane.SetCarriedObject(crate);
  const float rope = crane.mRope;
  // Set by hand so that the check below can tell "left alone" from "cleared".
  crane.mBusy = true;
  // True means that there is nothing more to do, not that the load is down; mAborted tells the two
  // apart. Repeat() would stop here as well, so callers have to look at that flag.
  EXPECT_TRUE(crane.LowerLoad());
  EXPECT_TRUE(crane.mAborted);
  EXPECT_TRUE(crane.mBusy) << "left as it was";
  EXPECT_EQ(crane.GetCarriedObject(), crate) << "it stays on the hook";
  EXPECT_FLOAT_EQ(crane.mRope, rope);
}

TEST_F(CraneLoads, ALoadIsNeverDroppedOntoTheCraneAndMayBeDroppedOnFreeGround) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  const VisVector_cl hook = crane.GetPart(VehicleRoleBKF::kHook)->mPosition;
  EGenericObject* crate = Load(VisVector_cl(hook.x, hook.y, 0));
  // The same free point is accepted two lines on, once a load hangs on the hook.
  EXPECT_FALSE(crane.CanDropAt(VisVector_cl(1100, 1000, 0))) << "nothing on the hook";
  crane.SetCarriedObject(crate);
  EXPECT_TRUE(crane.CanDropAt(VisVector_cl(1100, 1000, 0)));
  // Without a box for the vehicle the next check would not test the crane as an obstacle.
  ASSERT_NE(Box(vehicle), nullptr);
  EXPECT_FALSE(crane.CanDropAt(vehicle->mPosition)) << "onto the crane vehicle";
  // A crate in the way blocks the place; a hydrant's sidewalk lets persons pass.
  Load(VisVector_cl(1200, 400, 0));
  EXPECT_FALSE(crane.CanDropAt(VisVector_cl(1200, 400, 0)));
  // Create() does not report the object to the route finder as Load() does, so it is done here.
  ERouteFinder::GetInstance()->UpdateObject(
      Create(u"mod:Prototypes/Objects/Street/hydrant.z4p", VisVector_cl(1200, 1000, 0)));
  EXPECT_TRUE(crane.CanDropAt(VisVector_cl(1200, 1000, 0)));
}

}  // namespace
