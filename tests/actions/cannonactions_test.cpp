// The basket cannon of the turntable ladder and the water-cannon truck's
// switches: the fight from target to target, cooling, the outside cannon's
// fires, a target vehicle with and without its own fire, taking and leaving
// the cannon, the water switched on the truck only, and the cannon's block
// in the current and the earlier layout with every cut failing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncannonextinguish.h"
#include "actions/eactionlist.h"
#include "actions/eactionstopusecannon.h"
#include "actions/eactionusecannon.h"
#include "actions/eactionwateroff.h"
#include "actions/eactionwateron.h"
#include "audio/audio.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehicleroledlk.h"
#include "units/vehiclerolewaw.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

namespace {

const char16_t* const kCannonCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";

// Tests here build a ladder or another vehicle, seat a person and push the actions by hand. Most
// of them call the head action directly through Step(), so the action's own result can be checked
// rather than what its list makes of it.
class CannonActions : public SuperstructureFixture {
 protected:
  void TearDown() override {
    DestroyAudio();  // nothing unless a test started it
    SuperstructureFixture::TearDown();
  }
  // The ladder's parts as the turntable ladder's own tests build them.
  std::vector<Child> LadderChildren() {
    return {{u"base", kCrateModel, VisVector_cl(-100, 0, 150)}, {u"L1", kLong, VisVector_cl(-150, 0, 200)},
            {u"l2", kLong, VisVector_cl(-140, 0, 210)},        {u"l3", kLong, VisVector_cl(-130, 0, 220)},
            {u"l4", kLong, VisVector_cl(-120, 0, 230)},        {u"Basket", kBox, VisVector_cl(320, 0, 230)},
            {u"cannon", kCrateModel, VisVector_cl(340, 10, 260)}};
  }
  // The role is updated once before the vehicle is handed out, so a test can ask for parts such as
  // the basket or the cannon straight away.
  EVehicle* LadderVehicle(const VisVector_cl& at = VisVector_cl(1000, 2000, 0)) {
    EVehicle* vehicle = Make(Design(VehicleRoleDLK::kType, LadderChildren()), at);
    vehicle->GetRole()->Update();
    return vehicle;
  }
  // The cast is unchecked, so the vehicle must have the type VehicleRoleDLK::kType. Seated() tests
  // the type before it calls this.
  static VehicleRoleDLK& LadderOf(EVehicle* vehicle) { return *static_cast<VehicleRoleDLK*>(vehicle->GetRole()); }
  // Entering is set directly, without a walk to the vehicle. The role learns of its occupant only
  // in a turntable ladder; in another vehicle the person is merely marked as having entered, which
  // is what the refusal tests need.
  EPerson* Seated(EVehicle* vehicle) {
    EPerson* person = Person(kFirefighter, vehicle->mPosition + VisVector_cl(0, 300, 0));
    person->SetEnteredCar(vehicle);
    if (vehicle->GetVehicleType() == VehicleRoleDLK::kType) LadderOf(vehicle).SetOccupant(person);
    return person;
  }
  // A burning crate whose box centre lies at the point.
  EGenericObject* CrateAt(const VisVector_cl& centre, bool burning = true) {
    EGenericObject* crate = Crate(centre, burning);
    // Physics and ground placement are switched off first, so that neither moves the crate away
    // from the exact point that the distance checks rely on.
    crate->DisablePhysicsSimulation(true);
    crate->DisablePhysics(true);
    crate->SetPlacement(PLACEMENT_NONE);
    crate->SetPosition(centre);
    // The first call put the crate's origin at the point, and this one takes off the offset
    // between origin and box centre. If the point is at height 40 and the box centre came out at
    // 55, the origin goes to 40 - 15 = 25 and the centre lands on 40.
    crate->SetPosition(centre - (crate->mCentre - centre));
    return crate;
  }
  // Sums the energy over every fire child. Water counts as negative energy, so the tests take the
  // sum before and after a step and expect it to fall.
  static float Received(EGenericObject* object) {
    float sum = 0.0f;
    for (int i = 0; i < object->mFireChildren.GetCount(); ++i) sum += object->mFireChildren[i]->mReceivedEnergy;
    return sum;
  }
  // An object without an animation gives an empty string, so a test that compares names before and
  // after should set an animation first.
  static std::string AnimationOf(EGenericObject* object) {
    return object->mAnimation != nullptr ? object->mAnimation->GetEffectiveName().Text() : "";
  }
  // One step of the head action, which then counts as started (its list ends it).
  static int Step(EGenericObject* owner) {
    EAction* head = owner->GetActionList()->GetHead();
    // -1 stands for an empty list. The action is called past its list, so a finished one stays at
    // the head until the test clears the list or starts a new one.
    if (head == nullptr) return -1;
    head->SetStarted(true);
    return head->Update();
  }
  // The person's prototype gains "holdobj2" as a copy of its idle entry.
  static void GiveHoldAnimation(EPerson* person) {
    ::Prototype* prototype = person->mPrototype;
    // An entry that already exists is kept, so calling this again for the same prototype adds
    // nothing.
    if (prototype->FindAnimation(BLString("holdobj2")) != nullptr) return;
    PrototypeAnimation* idle = prototype->FindAnimation(BLString("idle"));
    // A fatal assertion leaves just this helper; the test that called it goes on without the new
    // entry.
    ASSERT_NE(idle, nullptr);
    auto* entry = new PrototypeAnimation(*idle);
    // The copy gets its new name before the insert, because GetEffectiveName() supplies the key
    // there. Under the old name it would collide with the idle entry it was copied from.
    entry->mName = BLString("holdobj2");
    entry->mStandardId = -1;
    // A null result means the map did not take the entry, so it still belongs to this function and
    // is deleted here.
    if (prototype->mAnimations.Insert(entry->GetEffectiveName(), entry) == nullptr) delete entry;
  }
};

TEST_F(CannonActions, TheFirstStepTakesTheCannonStartsTheLoopAndWatersTheNearestBurningFire) {
  // With the loopback audio running, the water loop can get a handle, which the check for a
  // non-zero mSound below needs.
  ASSERT_TRUE(Audio::InitializeLoopback(22050));
  EVehicle* vehicle = LadderVehicle();
  VehicleRoleDLK& ladder = LadderOf(vehicle);
  EPerson* person = Seated(vehicle);
  EGenericObject* crate = CrateAt(vehicle->mPosition + VisVector_cl(600, 0, 40));
  // Without a fire child the sums below would stay at zero and the access to mFireChildren[0]
  // would be out of range.
  ASSERT_GT(crate->mFireChildren.GetCount(), 0);
  EActionCannonExtinguish* action = person->PushActionCannonExtinguish(ACTION_NEWLIST, crate, 25.0f, false);
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->mOutside);  // the ladder stands at no house
  ActionCallback info;
  action->GetInfo(&info);
  EXPECT_EQ(info.Owner, person);
  // The callback reports the target's id first and the energy second, as they were passed to the
  // push.
  EXPECT_EQ(info.Parameters[0].iValue, crate->mID);
  EXPECT_FLOAT_EQ(info.Parameters[1].fValue, 25.0f);

  // The sum is taken before the step, since a burning crate's fires may already hold energy of
  // their own.
  const float before = Received(crate);
  EXPECT_EQ(Step(person), UPDATE_RUNNING);
  EXPECT_TRUE(action->mPrepared);
  EXPECT_TRUE(ladder.mCannonInUse);
  EXPECT_NE(action->mSound, 0);
  EXPECT_TRUE(action->mWatered);
  EXPECT_EQ(ladder.GetCannonTarget(), crate->mFireChildren[0]);
  // The energy is a rate per unit of time: at a step length of 0.05 a rate of 25 takes off 1.25.
  // The sum over the crate's fires falls by a single portion, so more fires do not mean more
  // water.
  EXPECT_NEAR(Received(crate) - before, -25.0f * GetSceneLink().StepLength(), 1e-4f);

  // The end takes the cannon back.
  person->ClearActions();
  // Clearing the list is enough to release the cannon and its target; the fight does not have to
  // reach its own end.
  EXPECT_FALSE(ladder.mCannonInUse);
  EXPECT_EQ(ladder.GetCannonTarget(), nullptr);
}

TEST_F(CannonActions, WhenTheTargetStopsBurningTheNextOneLiesBetweenTheMinimumAnd750FromTheBasket) {
  // The least distance depends on the height of the target. At 300 from the basket a point 40
  // above the vehicle is too near, while one 200 above it is taken. At 90 even the higher point is
  // too near, and 800 lies beyond the upper limit.
  const struct {
    float distance, above;  // from the basket; the point's height above the vehicle
    bool picked;
  } cases[] = {{500, 40, true}, {300, 40, false}, {300, 200, true}, {90, 200, false}, {800, 40, false}};
  for (const auto& c : cases) {
    // The trace number joins both values, as in 500040 for 500 and 40, so the two cases at
    // distance 300 can be told apart as 300040 and 300200.
    SCOPED_TRACE(c.distance * 1000 + c.above);
    EVehicle* vehicle = LadderVehicle();
    EPerson* person = Seated(vehicle);
    const VisVector_cl basket = LadderOf(vehicle).GetPart(VehicleRoleDLK::kBasket)->mPosition;
    // The first target lies on the negative y side and the next one on the positive side, so the
    // two crates stay well apart.
    EGenericObject* first = CrateAt(vehicle->mPosition + VisVector_cl(0, -500, 40));
    const float dz = basket.z - (vehicle->mPosition.z + c.above);
    // The wanted distance is the slanted one, so the height difference is taken out first. With
    // the basket 190 above the point, a distance of 500 leaves sqrt(250000 - 36100), about 462.5,
    // along y. The distance must be larger than the height difference, or the root is not a
    // number.
    const float along = std::sqrt(c.distance * c.distance - dz * dz);
    EGenericObject* next = CrateAt(VisVector_cl(basket.x, basket.y + along, vehicle->mPosition.z + c.above));
    // Guards the set-up: a crate that did not land at the wanted distance would make the result
    // below say nothing about the limits.
    ASSERT_NEAR((next->mCentre - basket).GetLength(), c.distance, 0.5f);
    EActionCannonExtinguish* action = person->PushActionCannonExtinguish(ACTION_NEWLIST, first, 25.0f, false);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(Step(person), UPDATE_RUNNING);
    // The first step has watered this crate. Once it stops burning, the second step must look for
    // another target.
    SetBurning(first, false);
    const float before = Received(next);
    EXPECT_EQ(Step(person), c.picked ? UPDATE_RUNNING : UPDATE_DONE);  // watered once: done
    // When no target is found the id goes to -1, so the old crate is not kept as a target.
    EXPECT_EQ(action->mTargetId, c.picked ? next->mID : -1);
    if (c.picked) {
      EXPECT_LT(Received(next), before);
    }
    person->ClearActions();
    // All the cases share one scene. A burning crate left behind could be picked in the next
    // round, and the next ladder is built at the same place. The actions were cleared first, while
    // the ladder and the targets still existed.
    gScene->RemoveActor(first);
    gScene->RemoveActor(next);
    gScene->RemoveActor(person);
    gScene->RemoveActor(vehicle);
  }
}

// The last argument of the push chooses cooling. It changes two things: the energy is multiplied
// by ten when the action is set up, and a target that does not burn is kept.
TEST_F(CannonActions, CoolingWatersTenTimesTheEnergyAndStaysOnATargetThatDoesNotBurn) {
  EVehicle* vehicle = LadderVehicle();
  EPerson* person = Seated(vehicle);
  EGenericObject* crate = CrateAt(vehicle->mPosition + VisVector_cl(600, 0, 40), false);
  // A burning one nearby is no reason to move on.
  CrateAt(vehicle->mPosition + VisVector_cl(300, 500, 40));
  EActionCannonExtinguish* action = person->PushActionCannonExtinguish(ACTION_NEWLIST, crate, 3.0f, true);
  ASSERT_NE(action, nullptr);
  // 3 times 10 gives 30, and the stored value is already the multiplied one. The steps below use
  // it as it stands.
  EXPECT_FLOAT_EQ(action->mEnergy, 30.0f);
  // Several steps are needed to show that the target is still the same after the first one, with
  // the same portion of water each time.
  for (int i = 0; i < 3; ++i) {
    const float before = Received(crate);
    EXPECT_EQ(Step(person), UPDATE_RUNNING);
    EXPECT_NEAR(Received(crate) - before, -30.0f * GetSceneLink().StepLength(), 1e-4f);
    EXPECT_EQ(action->mTargetId, crate->mID);
  }
}

// Whether the cannon stands outside is settled for the ladder; here the other side is varied, by
// giving the burning crate the id of a house.
TEST_F(CannonActions, TheOutsideCannonPassesOverTheFiresOfAnObjectInsideAHouse) {
  EVehicle* vehicle = LadderVehicle();
  EPerson* person = Seated(vehicle);
  EGenericObject* crate = CrateAt(vehicle->mPosition + VisVector_cl(600, 0, 40));
  // Its fires belong to an object inside a house: nothing to water, never watered.
  crate->mParentHouseID = 77;
  ASSERT_NE(person->PushActionCannonExtinguish(ACTION_NEWLIST, crate, 25.0f, false), nullptr);
  const float before = Received(crate);
  // The step ends in an abort and not in done, because this action has not applied any water yet.
  EXPECT_EQ(Step(person), UPDATE_ABORT);
  EXPECT_FLOAT_EQ(Received(crate), before);
  // The crate is set outside again, so the next part does not depend on the made-up house id.
  crate->mParentHouseID = -1;
  // A target without fire children aborts.
  EGenericObject* bare = CrateAt(vehicle->mPosition + VisVector_cl(600, 300, 40));
  // Its fires stay in the scene without an owner (they would point at it after its end).
  for (int i = 0; i < bare->mFireChildren.GetCount(); ++i) bare->mFireChildren[i]->mOwner = nullptr;
  bare->mFireChildren.Clear();
  // Cooling does not ask for a burning target, so the abort comes from the empty list of fires and
  // not from a target that went out.
  ASSERT_NE(person->PushActionCannonExtinguish(ACTION_NEWLIST, bare, 25.0f, true), nullptr);
  EXPECT_EQ(Step(person), UPDATE_ABORT);
}

// The cannon takes a target vehicle's own fire: one that has none gives it
// nothing to water, and the action ends (done once it watered, else abort)
// instead of using a fire that is not there.
TEST_F(CannonActions, AVehicleTargetWithoutItsOwnFireEndsTheFight) {
  EVehicle* vehicle = LadderVehicle();
  EPerson* person = Seated(vehicle);
  EGenericObject* object = Create(kCannonCar, vehicle->mPosition + VisVector_cl(700, 0, 0));
  ASSERT_TRUE(object != nullptr && object->mType == ACTOR_VEHICLE);
  auto* car = static_cast<EVehicle*>(object);
  // A fire is made only when the car does not bring one, so the test works with either kind of
  // prototype.
  if (car->GetFireObject() == nullptr) car->MakeOwnFire();
  EFireObject* fire = car->GetFireObject();
  ASSERT_NE(fire, nullptr);
  // The flag is set by hand: an extinguishing action, unlike a cooling one, needs a target that
  // burns.
  car->mBurning = true;

  EActionCannonExtinguish* action = person->PushActionCannonExtinguish(ACTION_NEWLIST, car, 25.0f, false);
  ASSERT_NE(action, nullptr);
  // Read straight from the vehicle's fire object, since the water is expected there and not in the
  // fire children that Received() adds up.
  const float before = fire->mReceivedEnergy;
  EXPECT_EQ(Step(person), UPDATE_RUNNING);
  EXPECT_NEAR(fire->mReceivedEnergy - before, -25.0f * GetSceneLink().StepLength(), 1e-4f);
  EXPECT_EQ(LadderOf(vehicle).GetCannonTarget(), fire);
  // Its fire goes: done, as water was applied.
  car->SetFireObject(nullptr);
  // The action remembers its fire by id. Clearing the id makes the next step ask the vehicle
  // again, which now has none.
  action->mFireId = -1;
  EXPECT_EQ(Step(person), UPDATE_DONE);

  // Never watered: abort.
  EActionCannonExtinguish* again = person->PushActionCannonExtinguish(ACTION_NEWLIST, car, 25.0f, false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Step(person), UPDATE_ABORT);
  EXPECT_FALSE(again->mWatered);
  // A destroyed vehicle ends it the same way.
  car->SetFireObject(fire);
  car->mDestroyed = true;
  ASSERT_NE(person->PushActionCannonExtinguish(ACTION_NEWLIST, car, 25.0f, false), nullptr);
  EXPECT_EQ(Step(person), UPDATE_ABORT);
  // The total is still one portion below the starting value, so neither the failed action nor the
  // one on the destroyed car gave the fire any water.
  EXPECT_FLOAT_EQ(fire->mReceivedEnergy - before, -25.0f * GetSceneLink().StepLength());
}

// The refusal comes at different points: the extinguish action is turned down when it is pushed,
// while taking and leaving the cannon are queued and give their answer in the first step.
TEST_F(CannonActions, OnlyAPersonInATurntableLadderTakesTheBasketCannon) {
  EVehicle* other = Make(Design(8, {}), VisVector_cl(-2000, 0, 0));
  ASSERT_EQ(other->GetVehicleType(), 8);
  EPerson* inOther = Seated(other);
  EGenericObject* crate = CrateAt(VisVector_cl(-1400, 0, 40));
  EXPECT_EQ(inOther->PushActionCannonExtinguish(ACTION_NEWLIST, crate, 25.0f, false), nullptr);
  // A refused push must leave the list empty as well as return null.
  EXPECT_EQ(inOther->GetActionCount(), 0);
  EPerson* walking = Person(kFirefighter, VisVector_cl(-1500, 500, 0));
  EXPECT_EQ(walking->PushActionCannonExtinguish(ACTION_NEWLIST, crate, 25.0f, false), nullptr);
  EXPECT_EQ(walking->PushActionCannonExtinguish(ACTION_NEWLIST, crate, std::nanf(""), false), nullptr);

  // Taking and leaving the cannon in another vehicle changes nothing.
  inOther->SetAnimation(BLString("idle"), true, true, false);
  const std::string animation = AnimationOf(inOther);
  for (bool take : {true, false}) {
    SCOPED_TRACE(take);
    // The casts give both branches of the conditional the same type, since the two pushes return
    // pointers to different classes.
    EAction* action = take ? static_cast<EAction*>(inOther->PushActionUseCannon(ACTION_NEWLIST))
                           : static_cast<EAction*>(inOther->PushActionStopUseCannon(ACTION_NEWLIST));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(Step(inOther), UPDATE_ABORT);
    EXPECT_EQ(AnimationOf(inOther), animation);
    inOther->ClearActions();
    // Outside any vehicle: done.
    EAction* walk = take ? static_cast<EAction*>(walking->PushActionUseCannon(ACTION_NEWLIST))
                         : static_cast<EAction*>(walking->PushActionStopUseCannon(ACTION_NEWLIST));
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(Step(walking), UPDATE_DONE);
    walking->ClearActions();
  }
}

// The list itself is updated here, not just its head, because taking and leaving the cannon are
// also expected to empty the list.
TEST_F(CannonActions, TakingTheCannonHoldsItAndLeavingItTurnsThePersonAsTheCannon) {
  EVehicle* vehicle = LadderVehicle();
  VehicleRoleDLK& ladder = LadderOf(vehicle);
  EPerson* person = Seated(vehicle);
  // Added before the action runs, so that the holding animation is there to be found when the
  // cannon is taken.
  GiveHoldAnimation(person);
  person->PushActionWait(ACTION_APPEND, 10.0f);
  // The insert puts the action ahead of the wait. If the list merely went on to its next entry,
  // the ten-second wait would still be there after the update.
  ASSERT_NE(person->PushActionUseCannon(ACTION_INSERT), nullptr);
  ASSERT_EQ(person->GetActionCount(), 2);
  person->GetActionList()->Update();
  EXPECT_EQ(person->GetActionCount(), 0);  // the whole list ends
  EXPECT_TRUE(ladder.mCannonInUse);
  EXPECT_EQ(AnimationOf(person), "holdobj2");

  ladder.SetCannonRotation(Rz(40.0f));
  EGenericObject* cannon = ladder.GetPart(VehicleRoleDLK::kCannon);
  ASSERT_NE(cannon, nullptr);
  // The aim is at 40 degrees and the cannon part at 25, so the person's final rotation shows which
  // one was copied: it is the part's 25. The aim itself goes back to a default matrix.
  cannon->SetRotation(Rz(25.0f));
  ASSERT_NE(person->PushActionStopUseCannon(ACTION_NEWLIST), nullptr);
  person->GetActionList()->Update();
  EXPECT_EQ(person->GetActionCount(), 0);
  EXPECT_FALSE(ladder.mCannonInUse);
  Expect(ladder.mCannonAim, VisMatrix3x3_cl());
  Expect(person->mRotation, Rz(25.0f));
}

TEST_F(CannonActions, TheWaterSwitchesWorkOnTheWaterCannonTruckOnly) {
  EVehicle* truck = Make(Design(VehicleRoleWAW::kType, {}), VisVector_cl(0, -3000, 0));
  ASSERT_EQ(truck->GetVehicleType(), VehicleRoleWAW::kType);
  auto* water = static_cast<VehicleRoleWAW*>(truck->GetRole());
  // The truck itself owns these actions; no person has to sit in it.
  ASSERT_NE(truck->PushActionWaterOn(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(Step(truck), UPDATE_DONE);
  EXPECT_TRUE(water->mWaterOn);
  // Step() leaves the finished action at the head, so the list is cleared before the next push.
  truck->ClearActions();
  ASSERT_NE(truck->PushActionWaterOff(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(Step(truck), UPDATE_DONE);
  EXPECT_FALSE(water->mWaterOn);
  truck->ClearActions();

  EVehicle* engine = Make(Design(8, {}), VisVector_cl(2000, -3000, 0));
  EPerson* person = Person(kFirefighter, VisVector_cl(0, -2500, 0));
  // Another vehicle and a person on foot accept the push but abort in the step. The casts give the
  // braced list one element type.
  for (EGenericObject* owner : {static_cast<EGenericObject*>(engine), static_cast<EGenericObject*>(person)}) {
    ASSERT_NE(owner->PushActionWaterOn(ACTION_NEWLIST), nullptr);
    EXPECT_EQ(Step(owner), UPDATE_ABORT);
    owner->ClearActions();
    ASSERT_NE(owner->PushActionWaterOff(ACTION_NEWLIST), nullptr);
    EXPECT_EQ(Step(owner), UPDATE_ABORT);
    owner->ClearActions();
  }
}

TEST_F(CannonActions, TheBlockKeepsTheFightAndALoopThatRanStartsAgainAtTheOwner) {
  ASSERT_TRUE(Audio::InitializeLoopback(22050));
  EVehicle* vehicle = LadderVehicle();
  EPerson* person = Seated(vehicle);
  EGenericObject* crate = CrateAt(vehicle->mPosition + VisVector_cl(600, 0, 40));
  EActionCannonExtinguish* action = person->PushActionCannonExtinguish(ACTION_NEWLIST, crate, 4.0f, true);
  ASSERT_NE(action, nullptr);
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  // The order matters, as both rounds use the same action: first it is saved untouched, then after
  // one step that prepares it, waters the crate and starts the loop.
  for (bool ran : {false, true}) {
    SCOPED_TRACE(ran);
    if (ran) {
      ASSERT_EQ(Step(person), UPDATE_RUNNING);
    }
    MemoryArchive out;
    out.SetVersion(version);
    ASSERT_TRUE(action->SerializeTo(out));
    // The copy is built without an owner or target, so everything checked below comes from the
    // block.
    EActionCannonExtinguish copy;
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    ASSERT_TRUE(copy.SerializeFrom(in));
    EXPECT_EQ(copy.GetOwner(), person);
    EXPECT_EQ(copy.mTargetId, crate->mID);
    // The block holds the multiplied energy: 4 became 40 at the push and must not turn into 400 on
    // reading.
    EXPECT_FLOAT_EQ(copy.mEnergy, 40.0f);
    EXPECT_TRUE(copy.mCool);
    EXPECT_TRUE(copy.mOutside);
    EXPECT_EQ(copy.mPrepared, ran);
    EXPECT_EQ(copy.mWatered, ran);
    EXPECT_EQ(copy.mFireId, action->mFireId);
    EXPECT_EQ(copy.mSound != 0, ran) << "the loop restarts only when it had run";
    EXPECT_EQ(copy.mEffect.Get(), nullptr);

    // Every cut of the block fails with its line and a fresh action stays as it was.
    const std::vector<uint8_t> bytes = out.GetBytes();
    // Archive sizes count bits, so this cuts the block after each single bit and not just between
    // fields.
    for (int cut = 0; cut < out.GetSize(); ++cut) {
      MemoryArchive part;
      part.SetVersion(version);
      part.SetData(bytes.data(), cut);
      EActionCannonExtinguish fresh;
      EXPECT_FALSE(fresh.SerializeFrom(part)) << cut;
      // A failed read must leave the defaults in place and start no sound; a half-filled action
      // could otherwise carry a target or a running loop.
      EXPECT_EQ(fresh.mTargetId, 0) << cut;
      EXPECT_EQ(fresh.mSound, 0) << cut;
    }
  }
  EXPECT_TRUE(console.Mentions("?EActionCannonExtinguish"));
  // The fight ends here, before TearDown() takes the audio away.
  person->ClearActions();
}

TEST_F(CannonActions, TheEarlierBlockWithoutTheBasePartStillReads) {
  EVehicle* vehicle = LadderVehicle();
  EPerson* person = Seated(vehicle);
  EGenericObject* crate = CrateAt(vehicle->mPosition + VisVector_cl(600, 0, 40));
  // One below the version that brought the new block, so the reader takes its branch for the
  // earlier layout.
  const int earlier = static_cast<int>(EScene::kRescueActionBlockVersion) - 1;
  const struct {
    int flag;
    float energy, read;
  } cases[] = {{0, 25.0f, 25.0f}, {1, 3.0f, 30.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    MemoryArchive old;
    old.SetVersion(earlier);
    old.Write(static_cast<int>(crate->mID));
    // The second value was a duration in this layout and is now read as the energy.
    old.Write(c.energy);
    old.Write(0.5f);
    old.Write(c.flag);
    // Four values of 32 bits each, with nothing in front of them for the base part.
    EXPECT_EQ(old.GetSize(), 128);  // bits: target, duration, time run, flag
    EActionCannonExtinguish read;
    MemoryArchive in(*old.GetStream());
    in.SetVersion(earlier);
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(read.mTargetId, crate->mID);
    // The flag selects cooling, and the factor is applied while reading: 3 becomes 30, while 25
    // without the flag stays 25.
    EXPECT_FLOAT_EQ(read.mEnergy, c.read);
    EXPECT_EQ(read.mCool, c.flag != 0);
    // The old block says nothing about preparation, so the action starts unprepared and without a
    // sound.
    EXPECT_FALSE(read.mPrepared);
    EXPECT_EQ(read.mSound, 0);
  }
  MemoryArchive cut;
  cut.SetVersion(earlier);
  cut.Write(static_cast<int>(crate->mID));
  // The block has its full length; it is the energy, which is not a number, that makes the read
  // fail.
  cut.Write(std::nanf(""));
  cut.Write(0.0f);
  cut.Write(0);
  MemoryArchive cutIn(*cut.GetStream());
  cutIn.SetVersion(earlier);
  EXPECT_FALSE(EActionCannonExtinguish().SerializeFrom(cutIn));
  EXPECT_TRUE(console.Mentions("?EActionCannonExtinguish"));
  (void)person;
}

// The earlier block's cooling energy is kept ten times over: a stored value
// that overflows there is refused, as the current block refuses it.
TEST_F(CannonActions, AnEarlierCoolingEnergyThatOverflowsIsRefused) {
  const int earlier = static_cast<int>(EScene::kRescueActionBlockVersion) - 1;
  const float big = std::numeric_limits<float>::max();
  const struct {
    int flag;
    float energy;
    bool read;
  } cases[] = {{1, -big, false}, {1, big, false}, {1, big / 20.0f, true}, {0, -big, true}};
  // Ten times the largest float overflows with either sign. A twentieth of it becomes half of the
  // maximum and fits. Without the cooling flag nothing is multiplied, so even the largest negative
  // value is read.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.energy);
    MemoryArchive old;
    old.SetVersion(earlier);
    // No object with this id is created; reading keeps the number without looking for the target.
    old.Write(7);
    old.Write(c.energy);
    old.Write(0.0f);
    old.Write(c.flag);
    MemoryArchive in(*old.GetStream());
    in.SetVersion(earlier);
    EActionCannonExtinguish read;
    ASSERT_EQ(read.SerializeFrom(in), c.read);
    if (!c.read) continue;
    // What was read is written and read back.
    MemoryArchive copy;
    copy.SetVersion(EScene::kSaveStreamVersion);
    ASSERT_TRUE(read.SerializeTo(copy));
    MemoryArchive copyIn(*copy.GetStream());
    copyIn.SetVersion(EScene::kSaveStreamVersion);
    EActionCannonExtinguish twin;
    ASSERT_TRUE(twin.SerializeFrom(copyIn));
    // The accepted values pass through the current layout too, where a second multiplication would
    // show up as a different energy.
    EXPECT_FLOAT_EQ(twin.mEnergy, read.mEnergy);
  }
  EXPECT_TRUE(console.Mentions("the energy is not a number"));
}

}  // namespace
