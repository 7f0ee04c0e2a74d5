// The generic object's data model and lifecycle: the flag word and what
// OF_HIDDEN does to the entity, Unblock, the per-step dispatch between the
// full and the replica update, an action queue that takes its owner out of
// play, static decoration, and what the destructor does to related objects.
#include "world/egenericobject.h"

#include <gtest/gtest.h>

#include "actions/eaction.h"
#include "baselib/strings/blwstring.h"
#include "engine/scene/visbaseentity.h"
#include "tests/world/objectfixture.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/prototype.h"

namespace {

// An action that answers a fixed result and counts its runs.
class ScriptedAction : public EAction {
 public:
  // The counter is borrowed, so it must outlive the action. Update() writes through it unchecked,
  // so a null pointer is acceptable only where the action never runs, as in the static
  // classification cases below.
  explicit ScriptedAction(int result, int* runs) : mResult(result), mRuns(runs) {}
  unsigned char GetClassId() const override { return 9; }
  const char* GetClassName() const override { return "EActionTestScripted"; }
  int Update() override {
    ++*mRuns;
    return mResult;
  }

 private:
  int mResult;
  int* mRuns;
};

TEST(EGenericObject, NameStartsAsUnnamed) {
  EGenericObject object(ACTOR_OBJECT);
  EXPECT_EQ(object.GetName(), "Unnamed");
  object.SetName(BLWString(u"Engine 1"));
  EXPECT_EQ(object.GetName(), "Engine 1");
  EXPECT_EQ(object.GetActionList()->GetCount(), 0);
}

// No fixture, scene or prototype takes part here, so the values checked are the ones a new object
// has before anything else touches it.
TEST(EGenericObject, TheFieldsStartWithTheirInitialValues) {
  EGenericObject object(ACTOR_VEHICLE);
  EXPECT_EQ(object.mPosition, EGenericObject::kUnsetPosition);
  EXPECT_EQ(object.mTrackPosition, EGenericObject::kUnsetPosition);
  EXPECT_EQ(object.mBurnStatus, OBS_NORMAL);
  EXPECT_EQ(object.mCarrierID, -1);
  EXPECT_EQ(object.mContainerID, 0);
  EXPECT_EQ(object.mLightingVariant, 1);
  EXPECT_EQ(object.mLightingVariantId, -1);
  EXPECT_EQ(object.mSpeed, 10.0f);
  EXPECT_EQ(object.mSpeedLimit, 100.0f);
  EXPECT_EQ(object.mLastFuelSum, 1e30f);
  EXPECT_EQ(object.mPathSpeed, 5.0f);
  EXPECT_EQ(object.mAnimationStart, -1.0f);
  EXPECT_TRUE(object.mAnimationSent);
  EXPECT_TRUE(object.mCollision);
  EXPECT_TRUE(object.mStartFrozen);
  EXPECT_TRUE(object.mPhysicsFrozen);
  EXPECT_TRUE(object.mReplicaPlaced);
  EXPECT_TRUE(object.mInterpolateFirst);
  EXPECT_TRUE(object.mCanStopAction);
  EXPECT_EQ(object.mTrafficGroup, -1);
  EXPECT_EQ(object.mContaminationEvent, -1);
  EXPECT_EQ(object.mPhysicsPoseRotation(0, 0), 0.0f);  // zero, not identity
  EXPECT_EQ(object.mRotation(0, 0), 1.0f);
  EXPECT_EQ(object.mRoutePosition, -1.0f);
  // The offset comes back through the argument. For an object made from an actor type alone it is
  // 35 along x and zero on the other axes.
  VisVector_cl offset;
  object.GetPositionOffset(offset);
  EXPECT_EQ(offset, VisVector_cl(35, 0, 0));
}

class ObjectLife : public ObjectEngineFixture {};

TEST_F(ObjectLife, HiddenMakesTheEntityInvisibleAndUntraceableAndBack) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->mEntity, nullptr);
  box->SetFlag(OF_HIDDEN);
  EXPECT_EQ(box->mEntity->GetVisibleBitmask(), 0u);
  EXPECT_EQ(box->mEntity->GetTraceAccuracy(), 0);
  // Setting a bit that is set already changes nothing.
  box->mEntity->SetVisibleBitmask(8);
  // The 8 written by hand is a marker. OF_USABLE is new in this call but OF_HIDDEN is not; had the
  // hiding run again, the mask would read 0 instead of 8.
  box->SetFlag(OF_HIDDEN | OF_USABLE);
  EXPECT_EQ(box->mEntity->GetVisibleBitmask(), 8u);
  // Showing the object adds bits to the mask instead of assigning it, so the marker survives: 8 |
  // 3 gives 11.
  box->ClearFlag(OF_HIDDEN);
  // Bit 0, and bit 1 since the box casts shadows; a plain object with
  // Collision: trace accuracy 7.
  EXPECT_EQ(box->mEntity->GetVisibleBitmask(), 8u | 3u);
  EXPECT_EQ(box->mEntity->GetTraceAccuracy(), 7);
  // The prototype's collision setting reaches the entity when the object is shown, so it takes a
  // hide and a show for the change to count. The first toggle sets OF_HIDDEN, the second clears
  // it, and the trace accuracy then stays 0 instead of returning to 7.
  box->mPrototype->mCollision = false;
  box->ToggleFlag(OF_HIDDEN);
  box->ToggleFlag(OF_HIDDEN);
  EXPECT_EQ(box->mEntity->GetTraceAccuracy(), 0);
  box->mPrototype->mCollision = true;
  // OF_HIDDEN is already clear after the two toggles, but OF_USABLE is still set from the earlier
  // call, so there is something left to clear.
  box->ClearFlags();
  EXPECT_EQ(box->GetFlags(), 0);
}

TEST_F(ObjectLife, UnblockClearsOnlyABlockedObject) {
  EGenericObject object(ACTOR_OBJECT);
  // The result tells whether a block was lifted: 0 for an object that was not blocked, 1 when
  // OF_BLOCKED was set. The other flags stay as they are.
  EXPECT_EQ(object.Unblock(), 0);
  object.SetFlag(OF_BLOCKED | OF_USABLE);
  EXPECT_EQ(object.Unblock(), 1);
  EXPECT_EQ(object.GetFlags(), OF_USABLE);
}

TEST_F(ObjectLife, AnActionQueueThatAsksForRemovalHidesTheObjectAndStopsTheStep) {
  // The action queue runs in mode 0. The modes in which it does not are listed in the next test.
  FakeGame::Mode() = 0;
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(300, 0, 0));
  ASSERT_NE(box, nullptr);
  int runs = 0;
  box->GetActionList()->Append(new ScriptedAction(EAction::kRunning, &runs));
  // UpdateStep() answers true only when the object has been taken out of play; an action that is
  // still running gives false.
  EXPECT_FALSE(box->UpdateStep());
  EXPECT_EQ(runs, 1);
  box->GetActionList()->Clear();
  box->GetActionList()->Append(new ScriptedAction(EActionList::kRemoveOwner, &runs));
  // A sentinel, since the constructor sets this to true: it must still be false after a step that
  // ends at the queue.
  box->mCanStopAction = false;
  EXPECT_TRUE(box->UpdateStep());
  EXPECT_TRUE(box->mHidden);
  EXPECT_FALSE(box->mCanStopAction);  // nothing after the queue ran
  // The object remembers where it stood when it was hidden, here the position it was created at.
  EXPECT_EQ(box->mHiddenPosition, VisVector_cl(300, 0, 0));
}

TEST_F(ObjectLife, AClientNeverRunsTheActionQueue) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  int runs = 0;
  // One run in a wrong mode would show twice: the counter would rise and UpdateStep() would answer
  // true.
  box->GetActionList()->Append(new ScriptedAction(EActionList::kRemoveOwner, &runs));
  for (int mode : {1, 2, 4, 5, 6, 8, 10, 13}) {
    FakeGame::Mode() = mode;
    EXPECT_FALSE(box->UpdateStep()) << mode;
  }
  EXPECT_EQ(runs, 0);
  // The same action is still queued, so its running now shows that the mode alone held it back.
  FakeGame::Mode() = 3;
  EXPECT_TRUE(box->UpdateStep());
  EXPECT_EQ(runs, 1);
}

TEST_F(ObjectLife, WaitingForAnAnimationHoldsTheQueue) {
  EGenericObject* person = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  ASSERT_NE(person, nullptr);
  person->SetAnimation(BLString("wave"), false, false, true);  // mode 0: it ends
  ASSERT_TRUE(person->mWaitForAnimation);
  int runs = 0;
  person->GetActionList()->Append(new ScriptedAction(EAction::kRunning, &runs));
  person->Update();
  EXPECT_EQ(runs, 0);
  // Advancing by 100 carries the clip past its end. The next single Update() is then enough both
  // to end the wait and to run the queued action, taking the counter from 0 to 1.
  person->mEntity->HandleAnimations(100.0f);
  person->Update();
  EXPECT_FALSE(person->mWaitForAnimation);
  EXPECT_EQ(runs, 1);
}

TEST_F(ObjectLife, OnlyInertPlainObjectsAreStatic) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*set)(EGenericObject&);
    bool isStatic;
  };
  // Each row changes at most one thing on a fresh object, so a failure points at one condition. An
  // empty name counts as no name, while any real name keeps the object out of the static ones.
  const Case cases[] = {
      {"plain", [](EGenericObject&) {}, true},
      {"named", [](EGenericObject& o) { o.SetName(BLWString(u"Bench")); }, false},
      {"empty name", [](EGenericObject& o) { o.SetName(BLWString(u"")); }, true},
      {"flags", [](EGenericObject& o) { o.mFlags = OF_USABLE; }, false},
      {"child model", [](EGenericObject& o) { o.mChildren.Insert(1, ChildModel(1, true)); }, false},
      {"in a house", [](EGenericObject& o) { o.mParentHouseID = 3; }, false},
      {"hydrant", [](EGenericObject& o) { o.mHydrant = true; }, false},
      {"with an action", [](EGenericObject& o) { o.GetActionList()->Append(new ScriptedAction(EAction::kRunning, nullptr)); }, false},
  };
  Prototype* bench = Get(u"mod:Prototypes/Objects/Dummy/missing.z4p");
  ASSERT_NE(bench, nullptr);
  for (const Case& c : cases) {
    Object object(bench);
    c.set(object);
    // The classification looks at the object's present state, so it has to follow the row's
    // change.
    object.ClassifyStatic();
    EXPECT_EQ(object.mStatic, c.isStatic) << c.name;
    // Drops the child entry inserted by hand before the object's destructor runs.
    object.mChildren.Clear();
  }
  // In the editor even the untouched object, static in the first row, is not classified as static.
  FakeGame::Editor() = true;
  Object object(bench);
  object.ClassifyStatic();
  EXPECT_FALSE(object.mStatic);
}

// A plain object made by an action (a flag set down) is filed as static;
// the actions pushed on it then bring it into the update, so that they run.
TEST_F(ObjectLife, APlainObjectGivenAnActionJoinsTheUpdate) {
  EGenericObject* flag = Create(u"mod:Prototypes/Objects/Dummy/missing.z4p");
  ASSERT_NE(flag, nullptr);
  ASSERT_TRUE(flag->mStatic);
  ASSERT_NE(flag->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr);
  EXPECT_FALSE(flag->mStatic);
  // Clearing mStatic is not enough: the object must also be in the scene's update list, or the
  // pushed action would never get its turn.
  bool listed = false;
  for (int i = 0; i < gScene->mUpdateObjects.GetCount(); ++i) listed = listed || gScene->mUpdateObjects[i] == flag;
  EXPECT_TRUE(listed);
}

TEST_F(ObjectLife, TheDestructorLetsRelatedObjectsGo) {
  EGenericObject* carrier = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  EGenericObject* cargo = Create(u"mod:Prototypes/Objects/Misc/crate.z4p");
  EGenericObject* house = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p");
  ASSERT_TRUE(carrier != nullptr && cargo != nullptr && house != nullptr);
  // The relations are wired by hand and by id, from both sides: the carrier lists its cargo and
  // the cargo names its container. Removal has to undo the far side.
  carrier->mCarriedObjects.Append(cargo->mID);
  carrier->mCarriedObjects.Append(9999);  // gone: skipped
  cargo->mContainerID = carrier->mID;
  house->mContents.Add(cargo->mID);
  cargo->mParentHouseID = house->mID;
  carrier->Select();
  gScene->Select(carrier);
  // The id is read now because the carrier and its list of fire children are gone after the
  // removal.
  const int fire = carrier->mFireChildren[0]->mID;
  gScene->RemoveActor(carrier);
  EXPECT_EQ(cargo->mContainerID, 0);
  EXPECT_EQ(gScene->GetSelection().GetCount(), 0);
  EXPECT_EQ(gScene->GetActor(fire), nullptr);  // its fire children leave the scene
  gScene->RemoveActor(house);
  // "None" differs by field: a released object has container id 0 but parent house id -1.
  EXPECT_EQ(cargo->mParentHouseID, -1);
  // A state twin leaves the objects its ids name alone.
  EGenericObject* twin = new EGenericObject(ACTOR_OBJECT);
  twin->mIsTwin = true;
  twin->mCarriedObjects.Append(cargo->mID);
  // 77 is a marker. The cleanup an ordinary carrier does would set it to 0, as it did above.
  cargo->mContainerID = 77;
  delete twin;
  EXPECT_EQ(cargo->mContainerID, 77);
}

}  // namespace
