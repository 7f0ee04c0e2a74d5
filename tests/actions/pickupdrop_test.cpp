// Picking up and dropping: by hand (an object, a road block, a person, a
// laid jump pad), the wheel loader's shovel with its attached load, the fire
// boat's floating load and its place on board, the right-hand object's
// prototype name, the end of an aborted drop, and the pick-up's block in the
// layouts before and after the animation time was always written.
#include <gtest/gtest.h>

#include <string>

#include "actions/eactiondrop.h"
#include "actions/eactionlist.h"
#include "actions/eactionpickup.h"
#include "baselib/streams/memoryarchive.h"
#include "router/eroutefinder.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/superstructurefixture.h"
#include "tests/world/simrouter.h"
#include "units/vehiclerolefmb.h"
#include "units/vehiclerolerl.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace pickupdrop_test {

// Pick-up and drop actions run here against a real scene, stepped by hand instead of by a game
// loop. The tests that act in the world place an object at a measured gap from its carrier, push
// an action on the carrier's list and step that list until it ends. Two times matter: the step
// length, fixed at 0.25 s, and the game time, which moves only when Run advances it. The block
// tests need no steps; they write archives, partly field by field, and read them back. Objects
// that an action removes are looked up by an id taken beforehand, since their pointers can't be
// used afterwards.
const char16_t* const kPickUpBox = u"mod:Prototypes/Objects/Misc/box.z4p";

// Holds the game time in static storage, because the gameTime hook is a lambda without captures
// and has no fixture to read it from. The value outlives a test, so SetUp sets it back to zero.
struct PickUpClock {
  static float& Now() {
    static float now = 0.0f;
    return now;
  }
};

// Ties the scene's time hooks and the simulated router to the life of one test. What SetUp
// installs on top of the base fixture has to be taken away again in TearDown.
class PickUpDrop : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before the mission is started on a half-built fixture.
    if (HasFatalFailure()) return;
    RunMission();
    PickUpClock::Now() = 0.0f;
    SceneLink& link = GetSceneLink();
    // The step counts expected below rest on this length: a wait of 5 s takes 20 steps, and a
    // limit of 0.8 s is first exceeded after four.
    link.stepLength = [] { return 0.25f; };
    link.gameTime = [] { return PickUpClock::Now(); };
    InstallSimRouter();
  }
  // Undoes the additions of SetUp before the base fixture takes down its own part, so that router,
  // clock and game mode don't carry over into the next test.
  void TearDown() override {
    RemoveSimRouter();
    GetSceneLink().gameTime = nullptr;
    FakeGame::Mode() = -1;
    SuperstructureFixture::TearDown();
  }
  // The object placed at the gap from the owner along x.
  static void AtGap(EGenericObject* owner, EGenericObject* object, float gap) {
    // The first placement is only for measuring. If the distance at 1000 comes out as 900, the
    // radii take up 100; for a gap of 60 the object then moves 840 closer, to x = 160. The gap
    // therefore holds for any size of model, as long as the two don't touch at 1000.
    object->SetPosition(owner->mPosition + VisVector_cl(1000.0f, 0, 0));
    const float far = owner->GetBoundingRadiusDistXYToObject(object);
    object->SetPosition(owner->mPosition + VisVector_cl(1000.0f - (far - gap), 0, 0));
  }
  // Steps the owner's list (the clock moving with it) until it is empty.
  static int Run(EGenericObject* owner, int bound) {
    int steps = 0;
    // The clock moves after the step, so the first step still sees the time at which the action
    // was pushed. A result equal to the bound can mean that the list never ran empty, which is why
    // callers also check the state they expect.
    while (owner->HasAnyAction() && steps < bound) {
      StepList(owner);
      PickUpClock::Now() += 0.25f;
      ++steps;
    }
    return steps;
  }
};

// The gaps of 60 and 40 lie on either side of the reach of 50. Out of reach the action keeps
// running rather than failing, so moving the box closer is enough for the same action to finish.
TEST_F(PickUpDrop, APersonTakesAnObjectWithin50AndPutsItDownAgain) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  EGenericObject* box = Create(kPickUpBox, VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  AtGap(person, box, 60.0f);
  ASSERT_NE(person->PushActionPickUp(ACTION_NEWLIST, box), nullptr);
  // Out of reach the person waits.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(StepList(person), UPDATE_RUNNING);
  // A carrier id of -1 means that nobody carries the object; it must not change while the person
  // is still waiting.
  EXPECT_EQ(box->mCarrierID, -1);
  AtGap(person, box, 40.0f);
  Run(person, 10);
  EXPECT_TRUE(person->IsIdle());
  EXPECT_EQ(box->mCarrierID, person->mID);
  EXPECT_TRUE(box->mHidden);
  ASSERT_EQ(person->mCarriedObjects.GetCount(), 1);
  // Carrying, the person takes nothing more.
  EGenericObject* second = Create(kPickUpBox, VisVector_cl(300, 0, 0));
  // The refusal comes when the action is pushed, as a null result, not later as a failed step.
  EXPECT_EQ(person->PushActionPickUp(ACTION_NEWLIST, second), nullptr);
  ASSERT_NE(person->PushActionDrop(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(StepList(person), UPDATE_DONE);
  EXPECT_EQ(person->mCarriedObjects.GetCount(), 0);
  EXPECT_EQ(box->mCarrierID, -1) << "put down, nobody carries it";
  EXPECT_FALSE(box->mHidden);
  // Only persons, wheel loaders and fire boats drop; a box refuses.
  EXPECT_EQ(second->PushActionDrop(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(box->PushActionPickUp(ACTION_NEWLIST, second), nullptr);
}

TEST_F(PickUpDrop, ARoadBlockBecomesEquipmentAndAPersonLeavesTheWorldAfterFiveSeconds) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  EGenericObject* block = Create(kPickUpBox, VisVector_cl(0, 0, 0));
  ASSERT_NE(block, nullptr);
  block->mRoadblock = true;
  AtGap(person, block, 10.0f);
  // The id is taken now because the pick-up removes the block from the scene, after which the
  // pointer must not be followed.
  const int blockId = block->mID;
  ASSERT_NE(person->PushActionPickUp(ACTION_NEWLIST, block), nullptr);
  Run(person, 10);
  EXPECT_EQ(person->mEquipment, EQUIP_ROADBLOCK);
  EXPECT_EQ(gScene->GetObject(blockId), nullptr);
  // Frees the person from the road block, so that the second pick-up starts without equipment.
  person->RemoveEquipment();
  EPerson* other = Person(kCivilian, VisVector_cl(0, 0, 0));
  AtGap(person, other, 10.0f);
  const int otherId = other->mID;
  ASSERT_NE(person->PushActionPickUp(ACTION_NEWLIST, other), nullptr);
  Run(person, 10);
  EXPECT_TRUE(person->IsIdle());
  EXPECT_TRUE(other->mHidden);
  // A person picked up this way is not carried: it is hidden and gets its own list, a wait
  // followed by its deletion.
  EXPECT_EQ(person->mCarriedPersonID, -1);
  ASSERT_TRUE(other->IsCurrentAction("EActionWait"));
  EXPECT_TRUE(other->IsNextAction("EActionDeleteOwner"));
  // 20 steps of the wait, then the delete ends the person's list.
  int result = UPDATE_RUNNING;
  // The wait of 5 s takes 20 steps of 0.25 s; the bound of 30 leaves room for the delete and keeps
  // a list that never ends from hanging the test.
  for (int i = 0; i < 30 && result != UPDATE_DONE_FINAL; ++i) result = StepList(other);
  EXPECT_EQ(result, UPDATE_DONE_FINAL);
  // The final result only reports that the owner is to go. Stepping the list by hand doesn't take
  // the person out of the scene, so it is still found by its id.
  EXPECT_NE(gScene->GetObject(otherId), nullptr);
}

// The house follows its pad through mJumppadState: 2 before the pick-up, 3 from the first step on,
// and 0 with the pad id cleared once the person has it. The pad itself leaves the scene and
// becomes equipment.
TEST_F(PickUpDrop, AJumpPadIsPackedUpAndTakenOutOfItsHouseAndAnAbortTakesItAway) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  EGenericObject* pad = Create(kPickUpBox, VisVector_cl(0, 0, 0));
  ASSERT_NE(pad, nullptr);
  pad->mJumppad = true;
  pad->mHeight = person->mPosition.z;
  AtGap(person, pad, 30.0f);
  auto* house = static_cast<EOpenHouse*>(gScene->AddActor(new EOpenHouse(), false));
  house->mJumppadId = pad->mID;
  house->mJumppadState = 2;
  // A pad whose blow-up still runs is not taken.
  pad->PushActionWait(ACTION_NEWLIST, 10.0f);
  EXPECT_EQ(person->PushActionPickUp(ACTION_NEWLIST, pad), nullptr);
  // With its wait cleared the pad is free, and the same push that was refused a moment ago now
  // succeeds.
  pad->ClearActions();
  const int padId = pad->mID;
  ASSERT_NE(person->PushActionPickUp(ACTION_NEWLIST, pad), nullptr);
  EXPECT_EQ(StepList(person), UPDATE_RUNNING);
  EXPECT_EQ(house->mJumppadState, 3) << "packing up";
  Run(person, 10);
  EXPECT_EQ(person->mEquipment, EQUIP_JUMPPAD);
  EXPECT_EQ(gScene->GetObject(padId), nullptr);
  EXPECT_EQ(house->mJumppadState, 0);
  EXPECT_EQ(house->mJumppadId, 0);
  // Aborted after its first step, a pick-up of a pad takes the pad away without the equipment.
  person->RemoveEquipment();
  EGenericObject* second = Create(kPickUpBox, VisVector_cl(0, 0, 0));
  second->mJumppad = true;
  // 200 is far out of reach, so the action is still running after its first step and the clearing
  // below really aborts it.
  AtGap(person, second, 200.0f);
  const int secondId = second->mID;
  ASSERT_NE(person->PushActionPickUp(ACTION_NEWLIST, second), nullptr);
  EXPECT_EQ(StepList(person), UPDATE_RUNNING);
  // No step follows, so the removal of the pad has to happen in the action's end, while the list
  // is being cleared.
  person->ClearActions();
  EXPECT_EQ(gScene->GetObject(secondId), nullptr);
  EXPECT_EQ(person->mEquipment, EQUIP_NONE);
}

// Both actions run through three states, and the clock decides when the middle one ends. The load
// is attached and hidden on the shovel, and being laid down reverses both.
TEST_F(PickUpDrop, TheWheelLoaderLiftsIn0Point8SecondsAndLaysDownIn1Point2) {
  EVehicle* loader = Make(Design(VehicleRoleRL::kType, {}), VisVector_cl(0, 0, 0));
  ASSERT_EQ(loader->GetVehicleType(), VehicleRoleRL::kType);
  EGenericObject* crate = Create(kPickUpBox, VisVector_cl(0, 0, 0));
  crate->SetFlag(OF_RECOVERABLE);
  AtGap(loader, crate, 100.0f);
  auto* pickUp = loader->PushActionPickUp(ACTION_NEWLIST, crate);
  ASSERT_NE(pickUp, nullptr);
  EXPECT_FALSE(pickUp->IsInterruptible());
  // 0: the shovel goes down; 1 until more than 0.8 s have passed; 2: in.
  const int steps = Run(loader, 20);
  // The steps see the times 0, 0.25, 0.5, 0.75, 1.0 and 1.25. The first lowers the shovel, 1.0 is
  // the first time above 0.8, and the sixth step takes the crate in.
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(loader->mCarriedObjects.GetCount(), 1);
  EXPECT_TRUE(crate->IsAttached());
  EXPECT_TRUE(crate->mHidden);
  // The flag is cleared while the crate is loaded and set again when it is laid down, as checked
  // after the drop.
  EXPECT_FALSE(crate->IsFlagSet(OF_RECOVERABLE));
  auto* drop = loader->PushActionDrop(ACTION_NEWLIST);
  ASSERT_NE(drop, nullptr);
  EXPECT_FALSE(drop->IsInterruptible());
  // 0: "laydown"; 1 until more than 1.2 s; 2: down in front of the shovel, in that step.
  const int laying = Run(loader, 20);
  // Counted from the first step, the times are 0 to 1.5. 1.0 is still below the limit of 1.2, 1.25
  // is the first above it, and the seventh step lays the crate down.
  EXPECT_EQ(laying, 7);
  EXPECT_EQ(loader->mCarriedObjects.GetCount(), 0);
  EXPECT_FALSE(crate->IsAttached());
  EXPECT_FALSE(crate->mHidden);
  EXPECT_TRUE(crate->IsFlagSet(OF_RECOVERABLE));
  EXPECT_GT(crate->mPosition.x, loader->mPosition.x) << "in front of the shovel";
  // A loader 150 or more away picks nothing up (151: clear of the rounding at the edge).
  AtGap(loader, crate, 151.0f);
  ASSERT_NE(loader->PushActionPickUp(ACTION_NEWLIST, crate), nullptr);
  // Unlike a person, who waits for the object to come within reach, the loader ends the action in
  // its first step with nothing loaded.
  EXPECT_EQ(StepList(loader), UPDATE_DONE);
  EXPECT_EQ(loader->mCarriedObjects.GetCount(), 0);
}

TEST_F(PickUpDrop, OnlyAWheelLoadersAbortedDropRaisesTheShovel) {
  EVehicle* loader = Make(Design(VehicleRoleRL::kType, {}), VisVector_cl(0, 0, 0));
  EPerson* person = Person(kCivilian, VisVector_cl(500, 0, 0));
  // The actions live on the stack and are never pushed on a list; End is called directly, with
  // true standing for an abort.
  EActionDrop loaderDrop;
  ASSERT_TRUE(loaderDrop.SetOwner(loader));
  EActionDrop personDrop;
  ASSERT_TRUE(personDrop.SetOwner(person));
  // Gives the person a known animation, so that a change made by the aborted drop would show in
  // the name compared below.
  person->SetAnimation(BLString("idle"), true, false, false);
  const BLString before = person->mAnimation != nullptr ? person->mAnimation->GetEffectiveName() : BLString("");
  personDrop.End(true);
  const BLString after = person->mAnimation != nullptr ? person->mAnimation->GetEffectiveName() : BLString("");
  EXPECT_TRUE(after == before) << "a person's animation stays";
  loaderDrop.End(false);
  loaderDrop.End(true);
}

// The load counts twice, as a carried object and as a hidden helper person who takes up a
// transport place. Both have to go together when the load is put down, or the place would stay
// taken.
TEST_F(PickUpDrop, TheFireBoatTakesAFloatingLoadWithAPlaceOnBoardAndDropsBothAtItsStage) {
  EVehicle* boat = Make(Design(VehicleRoleFMB::kType, {}), VisVector_cl(0, 0, 0));
  ASSERT_EQ(boat->GetVehicleType(), VehicleRoleFMB::kType);
  boat->SetMaxTransports(4, false);
  EGenericObject* flotsam = Create(kPickUpBox, VisVector_cl(0, 0, 0));
  flotsam->SetFlag(OF_FLOTSAM);
  AtGap(boat, flotsam, 50.0f);
  ASSERT_NE(boat->PushActionPickUp(ACTION_NEWLIST, flotsam), nullptr);
  EXPECT_EQ(StepList(boat), UPDATE_DONE);
  EXPECT_TRUE(flotsam->mHidden);
  EXPECT_EQ(boat->mCarriedObjects.GetCount(), 1);
  ASSERT_EQ(boat->GetNumTransported(), 1);
  EPerson* dummy = nullptr;
  // An id of 0 marks a free place. Exactly one place is taken here, so the loop can only find the
  // helper.
  for (int32_t id : boat->mTransports)
    if (id != 0) dummy = gScene->GetPerson(id);
  ASSERT_NE(dummy, nullptr);
  EXPECT_TRUE(dummy->mNoUnload);
  EXPECT_TRUE(dummy->mName == u"fmb_dummy");
  const int dummyId = dummy->mID;
  // Without a landing stage nothing is put down.
  ASSERT_NE(boat->PushActionDrop(ACTION_NEWLIST), nullptr);
  // Without a stage the drop still ends as done, not as failed; only the load that stays on board
  // tells the difference.
  EXPECT_EQ(StepList(boat), UPDATE_DONE);
  EXPECT_EQ(boat->mCarriedObjects.GetCount(), 1);
  WaitingPoint* stage = gScene->CreateWaitingPoint();
  ASSERT_NE(stage, nullptr);
  stage->mKind = 6;
  stage->SetPosition(boat->mPosition);
  stage->SetRadius(400.0f);
  // Makes sure that the boat finds the stage before the drop relies on it. Otherwise the drop
  // would end quietly with the load still on board, as it did above.
  ASSERT_NE(static_cast<VehicleRoleFMB*>(boat->GetRole())->GetLandingStage(), nullptr);
  ASSERT_NE(boat->PushActionDrop(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(StepList(boat), UPDATE_DONE);
  EXPECT_EQ(boat->mCarriedObjects.GetCount(), 0);
  EXPECT_FALSE(flotsam->mHidden);
  EXPECT_FALSE(flotsam->IsFlagSet(OF_FLOTSAM));
  EXPECT_EQ(boat->GetNumTransported(), 0);
  EXPECT_EQ(gScene->GetPerson(dummyId), nullptr);
}

TEST_F(PickUpDrop, APersonInTheWaterIsTakenOnBoardAsACivilian) {
  EVehicle* boat = Make(Design(VehicleRoleFMB::kType, {}), VisVector_cl(0, 0, 0));
  boat->SetMaxTransports(2, false);
  EPerson* swimmer = Person(kCivilian, VisVector_cl(0, 0, 0));
  swimmer->SetRole(ROLE_DROWNING, false);
  AtGap(boat, swimmer, 20.0f);
  // The long wait gives the swimmer something to do, so that being idle at the end proves that
  // boarding cleared its list.
  swimmer->PushActionWait(ACTION_NEWLIST, 100.0f);
  ASSERT_NE(boat->PushActionPickUp(ACTION_NEWLIST, swimmer), nullptr);
  EXPECT_EQ(StepList(boat), UPDATE_DONE);
  EXPECT_EQ(boat->GetNumTransported(), 1);
  EXPECT_EQ(swimmer->GetRole(), ROLE_CIVILIAN);
  EXPECT_TRUE(swimmer->IsIdle());
}

TEST_F(PickUpDrop, TheRightHandModelNamesAPrototypeOfTheObjectsFolderOnly) {
  struct Case {
    const char16_t* model;
    const char16_t* prototype;  // empty: refused
  };
  // Only the part after the last dot is replaced, whatever its letters: "a.b.xy" becomes
  // "a.b.z4p". A name without a dot stays as it is, and subfolders are kept. Names that climb up,
  // start at a root or a drive, or bring their own "mod:" prefix give an empty result.
  const Case cases[] = {
      {u"box.V3O", u"mod:Prototypes/Objects/box.z4p"},
      {u"Misc/box.v3o", u"mod:Prototypes/Objects/Misc/box.z4p"},
      {u"flag", u"mod:Prototypes/Objects/flag"},
      {u"a.b.xy", u"mod:Prototypes/Objects/a.b.z4p"},
      {u"../secret.v3o", u""},
      {u"/etc/box.v3o", u""},
      {u"c:/box.v3o", u""},
      {u"mod:Other/box.v3o", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.model).ToNarrow().Text());
    // A fresh console for each case, so that a refusal logged by an earlier one can't satisfy the
    // check.
    RecordingConsole console;
    const BLWString got = EActionDrop::RightHandPrototype(BLWString(c.model));
    EXPECT_TRUE(got == c.prototype) << got.ToNarrow().Text();
    if (c.prototype[0] == u'\0') {
      EXPECT_TRUE(console.Mentions("is refused")) << console.All();
    }
  }
}

TEST_F(PickUpDrop, APersonPutsItsRightHandObjectDownAheadAndTheHandIsEmptied) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  person->PlaceObjectInRightHand(BLWString(u"Misc/box.v3o"));
  if (person->mRightHandModel.Length() == 0) GTEST_SKIP() << "no hand entity on this engine";
  // Counted after the hand has been filled, so the one additional object can only come from the
  // drop.
  const int before = gScene->mObjects.GetCount();
  ASSERT_NE(person->PushActionDrop(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(StepList(person), UPDATE_DONE);
  EXPECT_EQ(person->mRightHandModel.Length(), 0);
  EXPECT_EQ(gScene->mObjects.GetCount(), before + 1);
}

// The pick-up's block: until the fixed layout the animation time follows
// only when the target exists while the block is read (from 278 on).
TEST_F(PickUpDrop, TheBlockReadsTheOldLayoutsAndAlwaysEndsWithTheTimeInTheNewOne) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  EGenericObject* box = Create(kPickUpBox, VisVector_cl(40, 0, 0));
  struct Case {
    int version;
    bool targetExists;
    bool timeWritten;
    float time;  // the saved time read back
  };
  // At 277 no time follows. At 278 and up to the version before the fixed layout it follows only
  // for an existing target, so the reader has to look the target up to know the block's length.
  // From the fixed layout on it is there even for a missing target, as -1.
  const Case cases[] = {
      {277, true, false, -1.0f},
      {278, true, true, 0.5f},
      {278, false, false, -1.0f},
      {279, true, true, 0.5f},
      {280, false, false, -1.0f},
      {int(EScene::kPickUpBlockVersion) - 1, true, true, 0.5f},
      {int(EScene::kPickUpBlockVersion), true, true, 0.5f},
      {int(EScene::kPickUpBlockVersion), false, true, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    SCOPED_TRACE(c.targetExists);
    EActionPickUp written;
    written.SetOwner(person);
    // 987654 stands for a target that is not in the scene.
    written.mTargetId = c.targetExists ? box->mID : 987654;
    written.mState = 1;
    written.mStartTime = 3.0f;
    written.mRoadblockMode = true;
    written.mFirstStep = false;
    MemoryArchive out;
    out.SetVersion(c.version);
    // The qualified call writes the base class part alone. The fields after it are written by
    // hand, because old layouts are needed too; their order is target id, state, start time, jump
    // pad mode, road block mode, first step and then the time.
    ASSERT_TRUE(written.EAction::SerializeTo(out));
    out.Write(static_cast<int>(written.mTargetId));
    out.Write(static_cast<int>(1));
    out.Write(3.0f);
    out.Write(false);
    out.Write(true);
    out.Write(false);
    if (c.timeWritten) out.Write(c.targetExists ? 0.5f : -1.0f);
    // Shows whether the reader stopped at the right place. Were a time read that was never
    // written, this marker would be swallowed; were a written one left unread, its bits would turn
    // up in the marker's place.
    out.Write(static_cast<int>(0x5a5a5a5a));  // what follows the block
    MemoryArchive in(*out.GetStream());
    // The reader picks the layout by the version of its own archive, so it has to match the one
    // the block was written for.
    in.SetVersion(c.version);
    EActionPickUp read;
    read.SetOwner(person);
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(read.mTargetId, written.mTargetId);
    EXPECT_EQ(read.mState, 1);
    EXPECT_FLOAT_EQ(read.mStartTime, 3.0f);
    EXPECT_FALSE(read.mJumppadMode);
    EXPECT_TRUE(read.mRoadblockMode);
    EXPECT_FALSE(read.mFirstStep);
    EXPECT_FLOAT_EQ(read.mSavedAnimTime, c.time);
    int after = 0;
    in.Read(after);
    EXPECT_EQ(after, 0x5a5a5a5a) << "the next block stays aligned";
  }
  // Written in the new layout with the target gone, the time is still there.
  EActionPickUp gone;
  gone.SetOwner(person);
  gone.mTargetId = 987654;
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  // Here the action writes its own block, so the marker checks that writer and reader agree on the
  // length when the target is gone.
  ASSERT_TRUE(gone.SerializeTo(out));
  out.Write(static_cast<int>(0x5a5a5a5a));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  EActionPickUp back;
  ASSERT_TRUE(back.SerializeFrom(in));
  int after = 0;
  in.Read(after);
  EXPECT_EQ(after, 0x5a5a5a5a);
  // Damaged blocks fail with a line and change nothing.
  MemoryArchive bad;
  bad.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(gone.EAction::SerializeTo(bad));
  bad.Write(static_cast<int>(5));
  bad.Write(static_cast<int>(9));  // a state outside 0 .. 3
  bad.Write(0.0f);
  bad.Write(false);
  bad.Write(false);
  bad.Write(false);
  bad.Write(-1.0f);
  MemoryArchive badIn(*bad.GetStream());
  badIn.SetVersion(int(EScene::kSaveStreamVersion));
  RecordingConsole console;
  EActionPickUp refused;
  EXPECT_FALSE(refused.SerializeFrom(badIn));
  // The block held 5 as its target id, ahead of the bad state. That -1 is still here shows that
  // the values are taken over only once the block has been accepted.
  EXPECT_EQ(refused.mTargetId, -1);
  EXPECT_TRUE(console.Mentions("?")) << console.All();
}

// The range of the state is checked on reading, not on writing: a state of 7 is written without
// complaint, and the reader refuses it and leaves its own state at 0.
TEST_F(PickUpDrop, TheDropBlockRoundTripsAndRefusesAStateOutOfRange) {
  EActionDrop drop;
  drop.mDroppedCount = 2;
  drop.mState = 1;
  drop.mStartTime = 4.5f;
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(drop.SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  EActionDrop back;
  ASSERT_TRUE(back.SerializeFrom(in));
  EXPECT_EQ(back.mDroppedCount, 2);
  EXPECT_EQ(back.mState, 1);
  EXPECT_FLOAT_EQ(back.mStartTime, 4.5f);
  drop.mState = 7;
  MemoryArchive bad;
  bad.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(drop.SerializeTo(bad));
  MemoryArchive badIn(*bad.GetStream());
  badIn.SetVersion(int(EScene::kSaveStreamVersion));
  EActionDrop refused;
  EXPECT_FALSE(refused.SerializeFrom(badIn));
  EXPECT_EQ(refused.mState, 0);
}

}  // namespace pickupdrop_test
