// Throwing: the forces of the grenade and the lob, the flash grenade's throw
// and its fuse, the molotov bottle's burst among fires, the stone's life,
// and the blocks (the molotov's and the stone's in their earlier layouts; a
// stone throw saved and loaded at each of its steps).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncheckmolotov.h"
#include "actions/eactionflashexplosion.h"
#include "actions/eactionlist.h"
#include "actions/eactionthrow.h"
#include "actions/eactionthrowmolotov.h"
#include "actions/eactionthrowstone.h"
#include "actions/thrownobject.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "physics/phphysicsobject.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/personfixture.h"
#include "tests/world/scenefile.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace throwing_test {

// One game step of the owner's list and the frame after it, which runs its
// animations on (the throws wait for theirs).
void StepWithFrame(EGenericObject* owner) {
  owner->GetActionList()->Update();
  // The entity is optional. The quarter second equals the step length the fixture reports, so
  // animations and game steps keep the same pace.
  if (owner->mEntity != nullptr) owner->mEntity->HandleAnimations(0.25f);
}

const char16_t* const kThrowPolice = u"mod:Prototypes/Persons/Police/policeman.z4p";
const char16_t* const kThrowCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";

// Base of the scene tests here, including those with saved games. The thrown object is created by
// the action and no pointer to it comes back, so the helpers find it by its name and inspect its
// action list.
class Throwing : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().stepLength = [] { return 0.25f; };
  }
  void TearDown() override {
    // The cheat and the mode live outside the fixture and would carry over into the next test, so
    // both are put back whether or not the test changed them.
    cvar::cheat_zoraze().SetBool(false);
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // The scene's object of the name, null for none.
  static EGenericObject* Named(const char16_t* name) {
    // The search goes by ascending id, so of several objects with the same name the one with the
    // lowest id is returned. An object with an id of 5000 or more is not found.
    for (int id = 0; id < 5000; ++id) {
      EGenericObject* object = gScene->GetObject(id);
      if (object != nullptr && object->GetWideName() == BLWString(name)) return object;
    }
    return nullptr;
  }
  // Class names in the order of the list, head first. The object must have an action list.
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
  // Steps the list until its head is no longer the class (at most the bound).
  static void RunWhile(EGenericObject* owner, const char* className, int bound) {
    // Reaching the bound is not reported, so a caller that needs the throw to be over checks that
    // afterwards.
    for (int i = 0; i < bound && owner->IsCurrentAction(className); ++i) StepWithFrame(owner);
  }
};

TEST(ThrowForces, TheGrenadeAndTheLobFollowTheirCaps) {
  const VisVector_cl start(0, 0, 0);
  // Both forces grow with the square root of the distance. At 400 the root is 20, which gives 20 *
  // 8.6 = 172 for the grenade and 250 * 20 = 5000 for the lob. At 2000 the grenade is held at the
  // root of 1000 and the lob at the root of 1200.
  struct Case {
    float distance;
    float grenade;
    float lob;
  } cases[] = {
      {400.0f, 172.0f, 250.0f * 20.0f},
      {1000.0f, std::sqrt(1000.0f) * 8.6f, 250.0f * std::sqrt(1000.0f)},
      {2000.0f, std::sqrt(1000.0f) * 8.6f, 250.0f * std::sqrt(1200.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const VisVector_cl grenade = FlashGrenadeThrowForce(start, VisVector_cl(c.distance, 0, 0));
    EXPECT_NEAR(grenade.x, c.grenade, 0.01f);
    EXPECT_NEAR(grenade.z, c.grenade, 0.01f) << "lifted by the speed";
    // The last argument is the distance cap of the lob. This throw goes along y and the grenade's
    // along x, so both ground axes are covered.
    const VisVector_cl lob = LobThrowForce(start, VisVector_cl(0, c.distance, 0), 1200.0f);
    EXPECT_NEAR(lob.y, c.lob, 0.05f);
    // The lift is 3 times the capped root: for a distance of 400 it is 15 * 0.2 * 5000 / 250 = 60.
    EXPECT_NEAR(lob.z, 15.0f * 0.2f * c.lob / 250.0f, 0.01f);
  }
  // A target right at the start gives no force and no division by zero.
  const VisVector_cl none = LobThrowForce(start, start, 700.0f);
  EXPECT_TRUE(std::isfinite(none.x) && std::isfinite(none.z));
}

TEST_F(Throwing, AFlashGrenadeIsThrownOnlyWithTheGrenadeInHand) {
  EPerson* police = Person(kThrowPolice, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  // The push is accepted with an empty hand; the missing grenade is noticed by the first update,
  // which aborts.
  ASSERT_NE(police->PushActionThrow(ACTION_NEWLIST, VisVector_cl(400, 0, 0)), nullptr);
  EXPECT_EQ(police->GetActionList()->Update(), UPDATE_ABORT) << "no grenade in hand";
  police->SetEquipment(EQUIP_FLASHGRENADE);
  auto* thrown = police->PushActionThrow(ACTION_NEWLIST, VisVector_cl(400, 0, 0));
  ASSERT_NE(thrown, nullptr);
  RunWhile(police, "EActionThrow", 40);
  EXPECT_TRUE(police->IsIdle());
  EXPECT_EQ(police->mEquipment, EQUIP_NONE) << "the thrower lets go of the grenade";
  EGenericObject* grenade = Named(u"grenade");
  ASSERT_NE(grenade, nullptr);
  EXPECT_EQ(Queue(grenade), std::vector<std::string>{"EActionFlashExplosion"});
  ActionCallback record;
  grenade->GetActionList()->GetHead()->GetInfo(&record);
  // The first parameter is the length of the fuse in seconds, the same 4 seconds that the next
  // test counts out in steps.
  EXPECT_FLOAT_EQ(record.Parameters[0].fValue, 4.0f);
}

TEST_F(Throwing, TheGrenadeFlashesAfterItsFuseAndLeavesTenSecondsLater) {
  EPerson* police = Person(kThrowPolice, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  police->SetEquipment(EQUIP_FLASHGRENADE);
  ASSERT_NE(police->PushActionThrow(ACTION_NEWLIST, VisVector_cl(400, 0, 0)), nullptr);
  RunWhile(police, "EActionThrow", 40);
  EGenericObject* grenade = Named(u"grenade");
  ASSERT_NE(grenade, nullptr);
  // The cast gives null if the head of the grenade's list is any other action, so the assertion
  // below checks the kind as well.
  auto* fuse = dynamic_cast<EActionFlashExplosion*>(grenade->GetActionList()->GetHead());
  ASSERT_NE(fuse, nullptr);
  int steps = 0;
  while (!grenade->mHidden && steps < 100) {
    // The fuse is updated directly and not through the list, so the list does not get to remove it
    // between the updates.
    EXPECT_EQ(fuse->Update(), UPDATE_RUNNING);
    ++steps;
  }
  // The step that reaches 4 seconds already hides the grenade: 16 * 0.25 = 4.
  EXPECT_EQ(steps, 16) << "4 s of 0.25 s steps";
  steps = 0;
  while (fuse->Update() == UPDATE_RUNNING && steps < 100) ++steps;
  // The loop counts updates that report running, and the one that ends it is added here: 39 + 1 =
  // 40 steps of 0.25 seconds make the 10 seconds.
  EXPECT_EQ(steps + 1, 40) << "10 s after the flash it leaves the world";
}

TEST_F(Throwing, WithTheCheatTheFlashWrecksTheVehiclesWithinItsRadius) {
  EPerson* police = Person(kThrowPolice, VisVector_cl(0, 0, 0));
  EGenericObject* near = Create(kThrowCar, VisVector_cl(250, 0, 0));
  EGenericObject* far = Create(kThrowCar, VisVector_cl(-900, 0, 0));
  ASSERT_NE(police, nullptr);
  // The wreck needs a vehicle to work on; without a usable car prototype the test is skipped and
  // does not fail.
  if (near == nullptr || far == nullptr || near->mType != ACTOR_VEHICLE) GTEST_SKIP() << "no civil car prototype";
  police->SetEquipment(EQUIP_FLASHGRENADE);
  ASSERT_NE(police->PushActionThrow(ACTION_NEWLIST, VisVector_cl(0, 0, 0)), nullptr);
  RunWhile(police, "EActionThrow", 40);
  EGenericObject* grenade = Named(u"grenade");
  ASSERT_NE(grenade, nullptr);
  // The body is removed before the grenade is placed at the origin, so physics has no part in
  // where it lies. The cars are then 250 and 900 away from the flash.
  grenade->RemovePhysicsObject();
  grenade->SetPosition(VisVector_cl(0, 0, 0));
  auto* fuse = dynamic_cast<EActionFlashExplosion*>(grenade->GetActionList()->GetHead());
  ASSERT_NE(fuse, nullptr);
  cvar::cheat_zoraze().SetBool(true);
  // One step of 0.25 takes the time from 3.9 to 4.15, past the fuse of 4 seconds, so a single
  // update sets off the flash.
  fuse->mElapsed = 3.9f;
  fuse->Update();
  EXPECT_TRUE(grenade->mHidden);
  // Either sign of a wreck counts, the flag or the energy used up, while the far car is required
  // not to be flagged as destroyed.
  EXPECT_TRUE(static_cast<EVehicle*>(near)->mDestroyed || static_cast<EVehicle*>(near)->mEnergy <= 0.0f);
  EXPECT_FALSE(static_cast<EVehicle*>(far)->mDestroyed);
}

TEST_F(Throwing, ABottleBurstsAtItsContactAndLightsTheFiresInRange) {
  EGenericObject* bottle = Create(u"mod:Prototypes/Objects/Equipment/bottle.z4p", VisVector_cl(0, 0, 0));
  ASSERT_NE(bottle, nullptr);
  EFireObject* inRange = gScene->CreateFireObject(false);
  EFireObject* outOfRange = gScene->CreateFireObject(false);
  ASSERT_NE(inRange, nullptr);
  ASSERT_NE(outOfRange, nullptr);
  // The burst below has a radius of 250, so the fire at 200 lies inside it and the one at 600
  // outside.
  inRange->SetPosition(VisVector_cl(200, 0, 0), VisMatrix3x3_cl());
  outOfRange->SetPosition(VisVector_cl(600, 0, 0), VisMatrix3x3_cl());
  auto* check = bottle->PushAction<EActionCheckMolotov>(ACTION_NEWLIST, 4000.0f, 250.0f, 7);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(bottle->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(check->mState, 0) << "no contact yet";
  // The contact is set by hand in place of a collision, so the burst can be tested without
  // simulating a fall.
  bottle->mHadContact = true;
  bottle->GetActionList()->Update();
  EXPECT_EQ(check->mState, 1);
  EXPECT_GT(inRange->mReceivedEnergy, 0.0f);
  EXPECT_EQ(inRange->mStarter, 7) << "the fire takes the cause id";
  EXPECT_EQ(outOfRange->mReceivedEnergy, 0.0f);
  int steps = 0;
  // The bottle keeps its action after the burst until the explosion is over; the bound of 400
  // stops the loop if that never happens.
  while (bottle->HasAnyAction() && steps < 400) {
    bottle->GetActionList()->Update();
    ++steps;
  }
  EXPECT_FALSE(bottle->HasAnyAction()) << "the bottle goes once its explosion has ended";
}

// The physics files a partner record for every object whose box lies near
// (the thrower beside the hand): only a touch is a contact.
TEST_F(Throwing, ABottleNearAnObjectBurstsOnlyWhenItTouchesIt) {
  EGenericObject* bottle = Create(u"mod:Prototypes/Objects/Equipment/bottle.z4p", VisVector_cl(0, 0, 0));
  // The second object comes from the bottle prototype too and stands 2000 away, so the two do not
  // meet by themselves during the test.
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Equipment/bottle.z4p", VisVector_cl(2000, 0, 0));
  ASSERT_NE(bottle, nullptr);
  ASSERT_NE(crate, nullptr);
  bottle->EnablePhysicsSimulation(false, true);
  crate->EnablePhysicsSimulation(false, true);
  PHPhysicsObject* body = bottle->GetRigidBody();
  ASSERT_TRUE(body != nullptr && body->IsSimulated() && crate->GetRigidBody() != nullptr);
  // Current and previous records are both emptied, so the record added below is the one the check
  // has to judge.
  body->ClearCollisionInfos();
  body->ClearPreviousCollisionInfos();
  auto* check = bottle->PushAction<EActionCheckMolotov>(ACTION_NEWLIST, 4000.0f, 250.0f, -1);
  ASSERT_NE(check, nullptr);
  const int record = body->AddCollisionInfo(nullptr, crate->GetRigidBody(), nullptr);
  ASSERT_GE(record, 0);
  bottle->GetActionList()->Update();
  EXPECT_EQ(check->mState, 0) << "a partner near is no contact";
  // This flag is the one thing changed between the two updates, so the burst can be put down to
  // the touch and not to the record's existence.
  body->GetCollisionInfo(record).touched = true;
  bottle->GetActionList()->Update();
  EXPECT_EQ(check->mState, 1) << "the touch bursts it";
}

TEST_F(Throwing, AThrownStoneWaitsItsLifeAndIsRemoved) {
  EPerson* thrower = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(thrower, nullptr);
  // The first three numbers are the target point and the last is the stone's life in the world, as
  // the saved throws further down confirm.
  auto* throwing = thrower->PushActionThrowStone(ACTION_NEWLIST, 300.0f, 0.0f, 0.0f, 10.0f);
  ASSERT_NE(throwing, nullptr);
  RunWhile(thrower, "EActionThrowStone", 40);
  EGenericObject* stone = Named(u"stone");
  ASSERT_NE(stone, nullptr);
  // The order carries the meaning: the wait holds the removal back, and the owner is deleted once
  // the wait has left the head.
  EXPECT_EQ(Queue(stone), (std::vector<std::string>{"EActionWait", "EActionDeleteOwner"}));
  ActionCallback record;
  stone->GetActionList()->GetHead()->GetInfo(&record);
  EXPECT_EQ(thrower->mEquipment, EQUIP_NONE);
}

TEST_F(Throwing, AMolotovThrowHandsTheBottleItsBurst) {
  EPerson* thrower = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(thrower, nullptr);
  // Power, radius and cause id differ from those of the tests above; each has to travel from the
  // throw into the check that is put on the bottle.
  ASSERT_NE(thrower->PushActionThrowMolotov(ACTION_NEWLIST, VisVector_cl(300, 0, 0), 3000.0f, 200.0f, 4), nullptr);
  RunWhile(thrower, "EActionThrowMolotov", 40);
  EGenericObject* bottle = Named(u"molotov");
  ASSERT_NE(bottle, nullptr);
  auto* check = dynamic_cast<EActionCheckMolotov*>(bottle->GetActionList()->GetHead());
  ASSERT_NE(check, nullptr);
  EXPECT_FLOAT_EQ(check->mPower, 3000.0f);
  EXPECT_FLOAT_EQ(check->mRadius, 200.0f);
  EXPECT_EQ(check->mCauseId, 4);
}

TEST_F(Throwing, TheBlocksReadBackAndDamagedOnesFail) {
  EPerson* police = Person(kThrowPolice, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  EActionThrow grenade;
  ASSERT_TRUE(grenade.Init(police, 1, 2, 3));
  grenade.mState = 3;
  grenade.mGrenadeId = 77;
  grenade.mElapsed = 1.5f;
  EActionCheckMolotov check;
  ASSERT_TRUE(check.Init(police, 2500.0f, 125.0f, 9));
  check.mState = 1;
  // The fuse gets no owner, so writing and reading its block must work without one.
  EActionFlashExplosion fuse;
  fuse.mFuse = 4.0f;
  fuse.mElapsed = 2.0f;
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(grenade.SerializeTo(out));
  ASSERT_TRUE(check.SerializeTo(out));
  ASSERT_TRUE(fuse.SerializeTo(out));
  // The three blocks lie in one stream and are read in the order they were written; a reader that
  // took a wrong amount would spoil the blocks after it.
  MemoryArchive in(*out.GetStream());
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionThrow grenade2;
  EActionCheckMolotov check2;
  EActionFlashExplosion fuse2;
  ASSERT_TRUE(grenade2.SerializeFrom(in));
  ASSERT_TRUE(check2.SerializeFrom(in));
  ASSERT_TRUE(fuse2.SerializeFrom(in));
  EXPECT_EQ(grenade2.mTargetPoint, VisVector_cl(1, 2, 3));
  EXPECT_EQ(grenade2.mState, 3);
  EXPECT_EQ(grenade2.mGrenadeId, 77);
  EXPECT_FLOAT_EQ(grenade2.mElapsed, 1.5f);
  EXPECT_FLOAT_EQ(check2.mPower, 2500.0f);
  EXPECT_FLOAT_EQ(check2.mRadius, 125.0f);
  EXPECT_EQ(check2.mState, 1);
  EXPECT_EQ(check2.mCauseId, 9);
  EXPECT_FLOAT_EQ(fuse2.mFuse, 4.0f);
  EXPECT_FLOAT_EQ(fuse2.mElapsed, 2.0f);
  // Every cut of the blocks fails.
  const std::vector<uint8_t> bytes = out.GetBytes();
  // SetData takes its length in the unit of GetSize. The cuts fall near the start, in the middle
  // and near the end, so different blocks are the ones to run short.
  for (int cut : {8, out.GetSize() / 2, out.GetSize() - 8}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EActionThrow a;
    EActionCheckMolotov b;
    EActionFlashExplosion c;
    // The readers run in order and stop at the first refusal, so a cut passes the test when at
    // least one of the three blocks is refused.
    EXPECT_FALSE(a.SerializeFrom(part) && b.SerializeFrom(part) && c.SerializeFrom(part));
  }
}

TEST_F(Throwing, TheMolotovAndStoneBlocksKeepTheirEarlierLayouts) {
  // The molotov's earlier block, without the base part: point, an object id,
  // value, range, flag.
  const int earlier = static_cast<int>(EScene::kThrowMolotovBlockVersion) - 1;
  MemoryArchive old;
  old.SetVersion(earlier);
  old.Write(VisVector_cl(5, 6, 7));
  // This value stands in the earlier layout where a throw now has no use for it. It must be read
  // to keep the later fields in place, yet must not end up as the state.
  old.Write(static_cast<int>(4242));
  old.Write(4000.0f);
  old.Write(250.0f);
  old.Write(static_cast<int>(-1));
  MemoryArchive in(*old.GetStream());
  in.SetVersion(earlier);
  EActionThrowMolotov molotov;
  ASSERT_TRUE(molotov.SerializeFrom(in));
  // Nothing left over shows that the earlier layout was consumed in full, with no field skipped or
  // added.
  EXPECT_EQ(in.GetBytesLeft(), 0);
  EXPECT_EQ(molotov.mTargetPoint, VisVector_cl(5, 6, 7));
  EXPECT_EQ(molotov.mState, 0) << "the earlier object id starts the throw";
  EXPECT_FLOAT_EQ(molotov.mPower, 4000.0f);
  EXPECT_EQ(molotov.mCauseId, -1);
  // Written in the current version the block starts with the base part: the
  // mission's tag and the started flag come back with the state.
  MemoryArchive again;
  again.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  // State 2, the tag and the started flag all differ from what a new action is expected to hold,
  // so a value that was not saved would be noticed.
  molotov.mState = 2;
  molotov.SetTag("riot_bottle");
  molotov.SetStarted(true);
  ASSERT_TRUE(molotov.SerializeTo(again));
  MemoryArchive back(*again.GetStream());
  back.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionThrowMolotov molotov2;
  ASSERT_TRUE(molotov2.SerializeFrom(back));
  EXPECT_EQ(back.GetBytesLeft(), 0);
  EXPECT_EQ(molotov2.mState, 2);
  EXPECT_TRUE(molotov2.GetTag() == "riot_bottle");
  EXPECT_TRUE(molotov2.IsStarted());
  EXPECT_EQ(molotov2.mTargetPoint, VisVector_cl(5, 6, 7));
}

// The stone throw's block before its own version: the point and the life,
// no base part; the throw starts again with no stone.
TEST_F(Throwing, AStoneBlockOfTheEarlierLayoutStartsTheThrowAgain) {
  const int earlier = static_cast<int>(EScene::kThrowStoneBlockVersion) - 1;
  MemoryArchive old;
  old.SetVersion(earlier);
  old.Write(VisVector_cl(8, 9, 10));
  old.Write(12.0f);
  MemoryArchive in(*old.GetStream());
  in.SetVersion(earlier);
  EActionThrowStone stone;
  // The old block holds neither state nor stone. These leftovers are put in first to show that
  // reading resets them to 0 and -1, and that the values do not merely come from the constructor.
  stone.mState = 3;
  stone.mStoneId = 55;
  ASSERT_TRUE(stone.SerializeFrom(in));
  EXPECT_EQ(in.GetBytesLeft(), 0);
  EXPECT_EQ(stone.mTargetPoint, VisVector_cl(8, 9, 10));
  EXPECT_FLOAT_EQ(stone.mLifeDuration, 12.0f);
  EXPECT_EQ(stone.mState, 0);
  EXPECT_EQ(stone.mStoneId, -1);
  EXPECT_EQ(stone.mReportContact, 0);
}

// Stone throws through a saved game.
class StoneThrowing : public Throwing {
 protected:
  // Every object named "stone" in the scene.
  static int Stones() {
    int count = 0;
    for (int id = 0; id < 5000; ++id) {
      EGenericObject* object = gScene->GetObject(id);
      if (object != nullptr && object->GetWideName() == BLWString(u"stone")) ++count;
    }
    return count;
  }
  // Null when there is no owner or when the head of its list is another action, so it also serves
  // as the test for a throw that has ended.
  static EActionThrowStone* Throw(EGenericObject* owner) {
    return owner != nullptr ? dynamic_cast<EActionThrowStone*>(owner->GetActionList()->GetHead()) : nullptr;
  }
  // The scene saved to a file, cleared and read back.
  void SaveAndLoad() {
    // Clearing the scene makes pointers taken before it useless, so callers keep ids and look
    // their objects up again. An assertion failing here leaves this helper, not the test that
    // called it.
    ASSERT_TRUE(WriteSceneFile(mFolder.File("throw.sav")));
    gScene->Clear();
    ASSERT_TRUE(ReadSceneFile(mFolder.File("throw.sav")));
  }
  TempDir mFolder;
};

// Saved at any step of the throw, before or after the release, the loaded
// throw goes on to its end and the world holds exactly one stone.
TEST_F(StoneThrowing, AThrowSavedAtAnyStepEndsWithOneStone) {
  // Collects the states in which a save took place, so the end of the test can prove that none was
  // missed.
  std::set<int> savedStates;
  // Each pass starts a new throw and lets it run one step longer than the last pass before saving.
  // The first pass whose throw has already ended breaks the loop; 40 is the limit if that never
  // occurs.
  for (int savedAt = 0; savedAt < 40; ++savedAt) {
    SCOPED_TRACE(savedAt);
    EPerson* thrower = Person(kCivilian, VisVector_cl(0, 0, 0));
    ASSERT_NE(thrower, nullptr);
    ASSERT_NE(thrower->PushActionThrowStone(ACTION_NEWLIST, 300.0f, 0.0f, 0.0f, 10.0f), nullptr);
    for (int i = 0; i < savedAt && thrower->IsCurrentAction("EActionThrowStone"); ++i) StepWithFrame(thrower);
    if (!thrower->IsCurrentAction("EActionThrowStone")) {
      gScene->Clear();
      break;  // every step of the throw was tried
    }
    const int id = thrower->mID;
    const int state = Throw(thrower)->mState;
    savedStates.insert(state);
    const int stone = Throw(thrower)->mStoneId;
    // Set by hand to a value that has to show up again after loading.
    Throw(thrower)->mReportContact = 1;
    SaveAndLoad();
    thrower = static_cast<EPerson*>(gScene->GetObject(id));
    ASSERT_NE(thrower, nullptr);
    EActionThrowStone* loaded = Throw(thrower);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->mState, state);
    EXPECT_EQ(loaded->mStoneId, stone);
    EXPECT_EQ(loaded->mTargetPoint, VisVector_cl(300, 0, 0));
    EXPECT_FLOAT_EQ(loaded->mLifeDuration, 10.0f);
    EXPECT_EQ(loaded->mReportContact, 1);
    // State 3 is the one after the release, so the stone exists in the loaded scene in that state
    // and in none of the earlier ones.
    EXPECT_EQ(Stones(), state == 3 ? 1 : 0);
    RunWhile(thrower, "EActionThrowStone", 40);
    EXPECT_FALSE(thrower->IsCurrentAction("EActionThrowStone")) << "the throw ends";
    // A throw loaded before the release still has to make its stone, and one loaded after it must
    // not make a second; both end with a count of one.
    EXPECT_EQ(Stones(), 1) << "one stone, thrown once";
    if (state == 3) {
      // The id saved in the throw must still name the same stone after loading, since the rest of
      // the throw hands that object its wait and its removal.
      EGenericObject* thrown = gScene->GetObject(stone);
      ASSERT_NE(thrown, nullptr);
      EXPECT_EQ(Queue(thrown), (std::vector<std::string>{"EActionWait", "EActionDeleteOwner"}));
    }
    // The stone of this pass would otherwise be counted in the next one.
    gScene->Clear();
  }
  // Without this check, a throw that passed through a state between two saves would leave it
  // untested and the loop would still succeed.
  EXPECT_EQ(savedStates, (std::set<int>{0, 1, 2, 3}));
}

// A throw loaded after its release whose stone is no longer there ends at
// its next step and throws no other.
TEST_F(StoneThrowing, ALoadedThrowWhoseStoneIsGoneEnds) {
  EPerson* thrower = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(thrower, nullptr);
  ASSERT_NE(thrower->PushActionThrowStone(ACTION_NEWLIST, 300.0f, 0.0f, 0.0f, 10.0f), nullptr);
  // Throw is checked for null before its state is read, because the action leaves the list if it
  // ends before state 3 is seen.
  for (int i = 0; i < 40 && Throw(thrower) != nullptr && Throw(thrower)->mState != 3; ++i) StepWithFrame(thrower);
  ASSERT_NE(Throw(thrower), nullptr);
  ASSERT_EQ(Throw(thrower)->mState, 3);
  const int id = thrower->mID;
  const int stone = Throw(thrower)->mStoneId;
  ASSERT_GE(stone, 0);
  SaveAndLoad();
  thrower = static_cast<EPerson*>(gScene->GetObject(id));
  ASSERT_NE(thrower, nullptr);
  ASSERT_NE(gScene->GetObject(stone), nullptr);
  // The stone is removed after loading, so the throw is left with an id that was valid when saved
  // and now leads to no object.
  gScene->RemoveActor(gScene->GetObject(stone));
  ASSERT_EQ(gScene->GetObject(stone), nullptr);
  EActionThrowStone* loaded = Throw(thrower);
  ASSERT_NE(loaded, nullptr);
  // A missing stone counts as a finished throw and not as an abort, and the stale id is dropped
  // with it.
  EXPECT_EQ(loaded->Update(), UPDATE_DONE);
  EXPECT_EQ(loaded->mStoneId, -1);
  EXPECT_EQ(Stones(), 0);
}

// Damaged blocks of the current layout fail with a line naming the block
// and leave the throw as it was.
TEST_F(StoneThrowing, DamagedStoneBlocksAreRefusedAndChangeNothing) {
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  EActionThrowStone good;
  good.mTargetPoint.Set(1, 2, 3);
  good.mState = 3;
  good.mLifeDuration = 7.0f;
  good.mStoneId = 41;
  // The block written by hand below gives this switch one unsigned byte, where -2 is 254, so a
  // reader has to restore the sign.
  good.mReportContact = -2;
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(good.SerializeTo(out));
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    EActionThrowStone copy;
    ASSERT_TRUE(copy.SerializeFrom(in));
    EXPECT_EQ(in.GetBytesLeft(), 0);
    EXPECT_EQ(copy.mTargetPoint, VisVector_cl(1, 2, 3));
    EXPECT_EQ(copy.mState, 3);
    EXPECT_FLOAT_EQ(copy.mLifeDuration, 7.0f);
    EXPECT_EQ(copy.mStoneId, 41);
    EXPECT_EQ(copy.mReportContact, -2);
  }
  // Blocks written field by field (the stream packs bools into bits): the
  // base part, then point, state, life, stone and switch; a cut leaves only
  // a few bits of the field it names.
  enum Field { kPoint, kState, kLife, kStone, kSwitch, kWhole };
  struct Case {
    const char* name;
    float x;
    int32_t state;
    float life;
    int32_t stone;
    Field cut;
    const char* message;
  } cases[] = {
      {"state beyond 3", 1.0f, 4, 7.0f, 41, kWhole, "?EActionThrowStone: state 4 is none of 0 to 3"},
      {"negative state", 1.0f, -1, 7.0f, 41, kWhole, "?EActionThrowStone: state -1 is none of 0 to 3"},
      {"life not a number", 1.0f, 3, std::nanf(""), 41, kWhole,
       "?EActionThrowStone: the target point or the stone's life is not a number"},
      {"point not a number", std::nanf(""), 3, 7.0f, 41, kWhole,
       "?EActionThrowStone: the target point or the stone's life is not a number"},
      {"stone id below -1", 1.0f, 3, 7.0f, -7, kWhole, "?EActionThrowStone: stone id -7 is no id"},
      {"cut in the point", 1.0f, 3, 7.0f, 41, kPoint, "?EActionThrowStone: cut off in the target point"},
      {"cut in the state", 1.0f, 3, 7.0f, 41, kState, "?EActionThrowStone: cut off in the state"},
      {"cut in the stone", 1.0f, 3, 7.0f, 41, kStone, "?EActionThrowStone: cut off in the stone"},
      {"cut in the switch", 1.0f, 3, 7.0f, 41, kSwitch, "?EActionThrowStone: cut off in the contact switch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryArchive written;
    written.SetVersion(version);
    // Each mark is the size of the stream before its field is written, which is where that field
    // starts; marks[kWhole] is the full size.
    int marks[kWhole + 1];
    // The qualified call writes the base part alone and leaves the stone throw's own fields to the
    // writes below, where a single one can be damaged.
    ASSERT_TRUE(good.EAction::SerializeTo(written));
    marks[kPoint] = written.GetSize();
    written.Write(VisVector_cl(c.x, 2, 3));
    marks[kState] = written.GetSize();
    written.Write(static_cast<int>(c.state));
    marks[kLife] = written.GetSize();
    written.Write(c.life);
    marks[kStone] = written.GetSize();
    written.Write(static_cast<int>(c.stone));
    marks[kSwitch] = written.GetSize();
    written.Write(static_cast<unsigned char>(1));
    marks[kWhole] = written.GetSize();
    const std::vector<uint8_t> block = written.GetBytes();
    RecordingConsole console;
    MemoryArchive part;
    part.SetVersion(version);
    // Sizes count in bits, so a cut leaves 3 bits of the named field. For the state that is 3 of
    // 32, too few to read, while everything before it is complete.
    part.SetData(block.data(), c.cut == kWhole ? marks[kWhole] : marks[c.cut] + 3);
    // Filled with values that none of the cases writes into the same field, so a reader that
    // stored a field before finding the damage would be caught by the checks below.
    EActionThrowStone kept;
    kept.mTargetPoint.Set(5, 5, 5);
    kept.mState = 1;
    kept.mLifeDuration = 2.0f;
    kept.mStoneId = 9;
    kept.mReportContact = 0;
    EXPECT_FALSE(kept.SerializeFrom(part));
    // Each damage has its own line to match, so a block refused for a different reason than the
    // one intended fails the case.
    EXPECT_TRUE(console.Printed(c.message)) << console.All();
    EXPECT_EQ(kept.mTargetPoint, VisVector_cl(5, 5, 5));
    EXPECT_EQ(kept.mState, 1);
    EXPECT_FLOAT_EQ(kept.mLifeDuration, 2.0f);
    EXPECT_EQ(kept.mStoneId, 9);
    EXPECT_EQ(kept.mReportContact, 0);
  }
}

}  // namespace throwing_test
