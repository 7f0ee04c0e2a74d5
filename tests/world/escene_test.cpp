// The scene: its construction and clear, the registry (ids, duplicates,
// filing by type, removal in the game and in the editor), the growable
// lists, the state copies and the water current.
#include "world/escene.h"

#include <gtest/gtest.h>

#include "baselib/strings/blwstring.h"
#include "gfx/scenelighting.h"
#include "tests/world/worldfixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/decal.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/evirtualobject.h"
#include "world/forcefield.h"
#include "world/house.h"
#include "world/mpcreateactorevent.h"
#include "world/mpcreateobjectevent.h"
#include "world/mpremoveobjectevent.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypevehicle.h"

namespace {

// A force field that counts its deletions.
struct CountedField : ForceField {
  // The counter belongs to the test and is reached through a bare pointer, so it must outlive the
  // field. A local int declared before the field is added is enough, as the fields are deleted
  // within the test body.
  explicit CountedField(int* deleted) : mDeleted(deleted) {}
  ~CountedField() override { ++*mDeleted; }
  int* mDeleted;
};

class SceneTest : public WorldFixture {
 protected:
  // The scene is rebuilt for each test, so counts and ids below start from a fresh registry.
  // MakeScene comes after the base SetUp because the first test reads console messages that are
  // printed while the scene is being built.
  void SetUp() override {
    WorldFixture::SetUp();
    MakeScene();
  }
};

TEST_F(SceneTest, ConstructionLeavesAnEmptyWorldWithItsDefaults) {
  EXPECT_TRUE(console.Printed("Init Scene..."));
  EXPECT_EQ(gScene->GetActorCount(), 0);
  EXPECT_EQ(gScene->mDefaultMessageGroup, "Default");
  EXPECT_EQ(gScene->mTime[0], 12);
  EXPECT_EQ(gScene->mTimeSpeed, 1);
  EXPECT_EQ(gScene->mCameraStartPosition, VisVector_cl(0, 0, 1800));
  EXPECT_EQ(gScene->mCameraStartOrientation, VisVector_cl(0, 50, 0));
  EXPECT_TRUE(gScene->mMapBoundsBlockCamera);
  EXPECT_EQ(gScene->mNextVoiceNumber, 1);
  EXPECT_EQ(gScene->mVoiceGridColumns, 26);
  // The current points along +x. The factor test near the end relies on this default and never
  // sets a direction itself.
  EXPECT_EQ(gScene->mCurrentDirection, VisVector_cl(1, 0, 0));
  EXPECT_TRUE(console.Printed("!Failed to open material definitions."));  // no file in this folder
}

// The counter is raised before it is used, so the first actor gets 1. The second takes 2 and,
// being high, is lifted by 1000000 to 1000002.
TEST_F(SceneTest, IdsArePreIncrementedAndLiftedIntoTheHighRange) {
  ForceField* a = new ForceField();
  ForceField* b = new ForceField();
  ForceField* c = new ForceField();
  // An id that is set beforehand is kept. It lies in the high range already, so the high flag must
  // not lift it a second time.
  c->mID = 1000005;
  EXPECT_EQ(gScene->AddActor(a, false)->mID, 1);
  EXPECT_EQ(gScene->AddActor(b, true)->mID, 1000002);
  EXPECT_EQ(gScene->AddActor(c, true)->mID, 1000005);
  Prototype prototype(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/p.z4p"), false);
  // A given id also becomes the counter's value. The object keeps 500 when it is filed later, and
  // the next actor without an id gets 501.
  EGenericObject* object = gScene->NewObjectFromPrototype(&prototype, 500);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->mID, 500);
  EXPECT_EQ(gScene->mNextId, 500);
  gScene->AddActor(object, false);
  ForceField* d = new ForceField();
  EXPECT_EQ(gScene->AddActor(d, false)->mID, 501);
}

// A damaged block or stream can give an actor the type of another kind: it is refused, never
// filed as that kind.
TEST_F(SceneTest, AnActorNamingAnotherKindsTypeIsRefused) {
  // The field can live on the stack only because both calls refuse it: a filed actor is deleted by
  // RemoveActor in the game and by Clear, which would be fatal for a local.
  ForceField field;
  field.mID = 9;
  field.mType = ACTOR_VIRTUAL;
  EXPECT_EQ(gScene->AddActor(&field, false), nullptr);
  EXPECT_EQ(gScene->InsertActor(&field, false), nullptr);
  // A refusal must leave no trace, neither in the lookup by id nor in the list of the kind that
  // the field claimed to be.
  EXPECT_EQ(gScene->GetActor(9), nullptr);
  EXPECT_EQ(gScene->mVirtualObjects.GetCount(), 0);
  EXPECT_TRUE(console.Mentions("actor 9 names type")) << console.All();
  // The same class with its own type is accepted, which shows that the mismatch was refused and
  // not the force field as such.
  ForceField* fine = new ForceField();
  fine->mID = 10;
  EXPECT_EQ(gScene->AddActor(fine, false), fine);
  EXPECT_EQ(gScene->mForceFields.GetCount(), 1);
}

TEST_F(SceneTest, ATakenIdIsRefusedForStreamsAndReplacedForOthers) {
  ForceField* first = new ForceField();
  first->mID = 7;
  gScene->AddActor(first, false);
  ForceField read;
  read.mID = 7;
  // The third argument marks an actor read from a stream. Its id is part of what was read, so on a
  // clash it is refused with null instead of being renumbered, and the caller still owns it.
  EXPECT_EQ(gScene->AddActor(&read, false, true), nullptr);
  EXPECT_EQ(gScene->GetActor(7), first);
  EXPECT_EQ(gScene->mForceFields.GetCount(), 1);
  // InsertActor has no such argument and refuses a taken id in the same way.
  EXPECT_EQ(gScene->InsertActor(&read, false), nullptr);
  EXPECT_EQ(gScene->GetActorCount(), 1);

  // Without the stream flag the newcomer gives way: it gets a fresh id and is filed under that,
  // while the first actor keeps 7. Callers must therefore read the id back after AddActor.
  ForceField* other = new ForceField();
  other->mID = 7;
  EXPECT_EQ(gScene->AddActor(other, false), other);
  EXPECT_NE(other->mID, 7);
  EXPECT_EQ(gScene->GetActor(other->mID), other);
  EXPECT_EQ(gScene->GetActor(7), first);
  EXPECT_TRUE(console.Mentions("id 7 is taken; the new actor gets id"));
  // Adding an actor that is filed already changes nothing.
  EXPECT_EQ(gScene->AddActor(first, false), first);
  // The two are the first actor and the renumbered one; the refused field and the repeated call
  // added nothing.
  EXPECT_EQ(gScene->GetActorCount(), 2);
}

TEST_F(SceneTest, AHighActorWhoseIdIsTakenGetsAFreeHighId) {
  // An object given an id lowers the counter, so that the next high ids are taken already.
  PrototypeVehicle civil(BLWString(u"Civil"), BLWString(u""), BLWString(u"mod:x/civil.z4p"));
  EFireObject* a = gScene->CreateFireObject(true);
  EFireObject* b = gScene->CreateFireObject(true);
  ASSERT_GE(a->mID, EScene::kHighIdBase);
  ASSERT_EQ(b->mID, a->mID + 1);
  // If a has kHighIdBase + n, this object is given n - 1, which winds the counter back. The next
  // number is then n, whose high id is a's, and the one after it is b's, so the scene has to go on
  // to a free one. The object is deleted at once, unfiled, as only its effect on the counter is
  // wanted.
  delete gScene->NewObjectFromPrototype(&civil, a->mID - EScene::kHighIdBase - 1);
  EFireObject* c = gScene->CreateFireObject(true);
  EXPECT_GE(c->mID, EScene::kHighIdBase);
  EXPECT_NE(c->mID, a->mID);
  EXPECT_NE(c->mID, b->mID);
  EXPECT_EQ(gScene->GetActor(c->mID), c);
  EXPECT_EQ(gScene->GetActor(a->mID), a);
  EXPECT_EQ(gScene->GetActor(b->mID), b);
  // The message is for an actor that arrives with a taken id of its own. Passing over taken
  // numbers while looking for a new id prints nothing.
  EXPECT_FALSE(console.Mentions("is taken")) << console.All();
}

TEST_F(SceneTest, ActorsAreFiledUnderTheirType) {
  PrototypeVehicle civil(BLWString(u"Civil"), BLWString(u""), BLWString(u"mod:x/civil.z4p"));
  PrototypeVehicle squad(BLWString(u"Squad"), BLWString(u""), BLWString(u"mod:x/squad.z4p"));
  // This task type alone sets the two prototypes apart for the scene: the engine is filed among
  // the squad vehicles as well as the vehicles, the civil car is not.
  squad.mTaskType = 8;
  struct Case {
    EActor* actor;
    const maptree<int32_t, EGenericObject*>* objects;
  };
  EActor* car = gScene->AddActor(gScene->NewObjectFromPrototype(&civil, -1), false);
  EActor* engine = gScene->AddActor(gScene->NewObjectFromPrototype(&squad, -1), false);
  EActor* house = gScene->AddActor(new House(), false);
  EActor* person = gScene->AddActor(new EPerson(), false);
  EActor* open = gScene->AddActor(new EOpenHouse(), false);
  EActor* object = gScene->AddActor(new Object(), false);
  EActor* decal = gScene->AddActor(new Decal(), false);
  EActor* fire = gScene->CreateFireObject(false);
  EActor* path = gScene->CreatePath();
  EXPECT_EQ(gScene->GetVehicle(car->mID), car);
  EXPECT_EQ(gScene->mSquadVehicles.Find(car->mID), nullptr);
  EXPECT_NE(gScene->mSquadVehicles.Find(engine->mID), nullptr);
  // The six are the car, the engine, the house, the person, the open house and the plain object.
  // The decal, the fire and the path are filed in their own lists only, which is why GetObject
  // finds nothing under the fire's id below.
  EXPECT_EQ(gScene->mObjects.GetCount(), 6);
  EXPECT_EQ(gScene->mHouses.Find(house->mID)->value, house);
  EXPECT_EQ(gScene->GetPerson(person->mID), person);
  EXPECT_EQ(gScene->GetOpenHouse(open->mID), open);
  EXPECT_EQ(gScene->mPlainObjects.Find(object->mID)->value, object);
  EXPECT_EQ(gScene->mDecals.Find(decal->mID)->value, decal);
  EXPECT_EQ(gScene->GetFireObject(fire->mID), fire);
  EXPECT_EQ(gScene->GetPath(path->mID), path);
  EXPECT_EQ(gScene->GetObject(fire->mID), nullptr);
  // A plain object without anything to follow stays out of the per-frame list.
  EXPECT_EQ(gScene->mUpdateObjects.GetCount(), 5);
  EXPECT_TRUE(static_cast<Object*>(object)->mStatic);
  // Only the engine can be counted here, as the civil car is no squad vehicle.
  EXPECT_EQ(gScene->CountUsableSquadVehicles(BLWString(u"other")), 1);
}

TEST_F(SceneTest, CreateActorMakesEveryKindAndOnlySomeAsStateCopies) {
  struct Case {
    int type;
    bool twin;
  };
  // The flag tells whether the kind can have a state copy. For the kinds marked false CreateActor
  // returns null when a twin is asked for, so callers must expect null there.
  const Case cases[] = {
      {ACTOR_OBJECT, true},         {ACTOR_HOUSE, true},          {ACTOR_VEHICLE, true},
      {ACTOR_PERSON, true},         {ACTOR_LIQUID, false},        {ACTOR_VIRTUAL, true},
      {ACTOR_FIREOBJECT, true},     {ACTOR_PATH, true},           {ACTOR_FORCEFIELD, false},
      {ACTOR_FORCEVOLUME, false},   {ACTOR_TRIGGER, false},       {ACTOR_STREET, false},
      {ACTOR_OPEN_HOUSE, true},     {ACTOR_SPAWNPOINT, false},    {ACTOR_DETAILPOLYGON, false},
      {ACTOR_WAITINGPOINT, false},  {ACTOR_AMBIENTPOLYGON, false}, {ACTOR_BRIDGEINSTALLPOINT, false},
      {ACTOR_STOPPINGPOINT, false}, {ACTOR_DECAL, false},
  };
  for (const Case& c : cases) {
    // CreateActor only builds the actor and does not file it, as the count of 0 at the end shows.
    // The caller owns the result, hence the smart pointers.
    std::unique_ptr<EActor> actor(gScene->CreateActor(c.type, 33, false));
    ASSERT_NE(actor, nullptr) << c.type;
    EXPECT_EQ(actor->mType, c.type);
    EXPECT_EQ(actor->mID, 33);
    EXPECT_FALSE(actor->mIsTwin);
    std::unique_ptr<EActor> twin(gScene->CreateActor(c.type, 34, true));
    EXPECT_EQ(twin != nullptr, c.twin) << c.type;
    if (twin != nullptr) {
      EXPECT_TRUE(twin->mIsTwin);
    }
  }
  // Numbers that name no kind give null, so a type read from data can be passed on without a check
  // of its own, provided the result is tested.
  for (int type : {0, 1, 3, 1 << 21}) EXPECT_EQ(gScene->CreateActor(type, 1, false), nullptr) << type;
  EXPECT_EQ(gScene->GetActorCount(), 0);
}

TEST_F(SceneTest, RemovalInTheGameDeletesAndClearsTheSelection) {
  Object* object = static_cast<Object*>(gScene->AddActor(new Object(), false));
  object->SetName(BLWString(u"Selected"));
  // The object is put into each selection list, because one list passed over by the removal would
  // be left with a pointer to a deleted object.
  for (list<EGenericObject*>& selection : gScene->mSelections) selection.Append(object);
  // The id is read first, since RemoveActor deletes the object in the game.
  const int id = object->mID;
  gScene->RemoveActor(object);
  EXPECT_EQ(gScene->GetActor(id), nullptr);
  EXPECT_EQ(gScene->mObjects.GetCount(), 0);
  for (list<EGenericObject*>& selection : gScene->mSelections) EXPECT_EQ(selection.GetCount(), 0);
  gScene->RemoveActor(nullptr);
  // An actor that was never filed must not be deleted either; this one is a local, and a delete
  // would crash.
  ForceField stranger;
  gScene->RemoveActor(&stranger);  // not filed: left alone
  EXPECT_TRUE(console.Mentions("is not in the scene"));
}

TEST_F(SceneTest, TheEditorKeepsRemovedActorsUntilTheClear) {
  FakeGame::Editor() = true;
  int deleted = 0;
  CountedField* kept = new CountedField(&deleted);
  CountedField* cleared = new CountedField(&deleted);
  gScene->AddActor(kept, false);
  gScene->AddActor(cleared, false);
  // In the editor removal only takes the actor out of the registry. The pointer stays valid, so
  // its id can still be read, and whoever holds it now owns it.
  gScene->RemoveActor(kept);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(gScene->GetActor(kept->mID), nullptr);
  gScene->Clear();
  EXPECT_EQ(deleted, 1);  // the clear deletes what it removes
  // Clear reaches only what is still filed, so its one deletion was the other field and this one
  // is left for the test to delete.
  delete kept;
  EXPECT_EQ(deleted, 2);

  // Back in the game mode, Clear deletes filed actors just as it does in the editor; the modes
  // differ in RemoveActor.
  FakeGame::Editor() = false;
  int gameDeleted = 0;
  gScene->AddActor(new CountedField(&gameDeleted), false);
  gScene->AddActor(new CountedField(&gameDeleted), false);
  gScene->Clear();
  EXPECT_EQ(gameDeleted, 2);
}

TEST_F(SceneTest, ClearResetsThePerMapState) {
  gScene->mGroups[0].Append(3);
  // Clear empties group 0 but leaves group 5 as it was, so the checks below expect 0 entries in
  // the one and 1 in the other.
  gScene->mGroups[5].Append(9);
  gScene->mLastSelectedGroup = 2;
  gScene->mNextVoiceNumber = 7;
  gScene->mDefaultMessageGroup = "Other";
  gScene->mMapFlag = 1;
  gScene->mMapOuterBoundaries.AddVertex(0, 0, 0);
  gScene->Clear();
  EXPECT_EQ(gScene->mGroups[0].GetCount(), 0);
  EXPECT_EQ(gScene->mGroups[5].GetCount(), 1);
  EXPECT_EQ(gScene->mLastSelectedGroup, -1);
  EXPECT_EQ(gScene->mNextVoiceNumber, 1);
  EXPECT_EQ(gScene->mDefaultMessageGroup, "Default");
  EXPECT_EQ(gScene->mMapFlag, 0);
  EXPECT_EQ(gScene->mMapOuterBoundaries.GetVertexCount(), 0);
  EXPECT_EQ(gScene->mTime[0], 12);
}

TEST_F(SceneTest, TheListsGrowPastTheirOldLimitAndRemoveBySwapping) {
  // The test owns the fires; the two lists hold bare pointers and are filled without filing
  // anything in the registry.
  std::vector<std::unique_ptr<EFireObject>> fires;
  for (int i = 0; i < 20000; ++i) {
    fires.push_back(std::make_unique<EFireObject>());
    gScene->ActivateActor(fires.back().get());
    gScene->RegisterFireObject(fires.back().get());
  }
  EXPECT_EQ(gScene->mActiveActors.GetCount(), 20000);
  EXPECT_EQ(gScene->mBurningFires.GetCount(), 20000);
  // The fires were appended in order to an empty list, so fire 10 sits at index 10. Removal by
  // swapping does not keep the order, so code that walks the list while removing must look at the
  // same index again.
  gScene->DeactivateActor(fires[10].get());
  EXPECT_EQ(gScene->mActiveActors.GetCount(), 19999);
  EXPECT_EQ(gScene->mActiveActors[10], fires.back().get());  // the last entry took the place
  gScene->DeactivateActor(fires[10].get());                  // absent: nothing changes
  EXPECT_EQ(gScene->mActiveActors.GetCount(), 19999);
  gScene->UnregisterFireObject(fires[0].get());
  EXPECT_EQ(gScene->mBurningFires.GetCount(), 19999);
  // The fires die at the end of this test body, before the scene does. Both lists are emptied
  // first so that the scene is not left with pointers to deleted fires.
  gScene->mActiveActors = growarray<EActor*>();
  gScene->mBurningFires = growarray<EFireObject*>();
}

TEST_F(SceneTest, MultiplayerAdditionsMakeStateCopiesAndTellTheClients) {
  Prototype prototype(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/p.z4p"), false);
  FakeGame::Mode() = 3;  // a host with a live session
  EGenericObject* object = gScene->CreateObject(&prototype, -1);
  ASSERT_NE(object, nullptr);
  Decal* decal = new Decal();
  gScene->AddActor(decal, true);
  // Events from the physics are taken out of the queue, so that the sizes and positions checked
  // below count only what the scene sent.
  FakeGame::DropPhysicsEvents();
  ASSERT_EQ(FakeGame::Queued().size(), 2u);
  auto* create = dynamic_cast<MPCreateObjectEvent*>(FakeGame::Queued()[0].get());
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->mId, object->mID);
  // The event names the prototype by its file path and carries the id, so both sides know the
  // object by the same number.
  EXPECT_EQ(create->mPrototypeFile, u"mod:Prototypes/Objects/Misc/p.z4p");
  auto* actor = dynamic_cast<MPCreateActorEvent*>(FakeGame::Queued()[1].get());
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->mActorType, ACTOR_DECAL);
  EXPECT_TRUE(actor->mHigh);
  EXPECT_GE(actor->mId, EScene::kHighIdBase);
  // The object has a twin and, being always sent while a game runs, is active.
  ASSERT_NE(object->mStateTwin, nullptr);
  EXPECT_TRUE(object->mStateTwin->mIsTwin);
  EXPECT_EQ(gScene->mStateCopies.Find(object->mID)->value, object->mStateTwin);
  EXPECT_EQ(object->mNetUpdateClass, 6);
  // Only the object is active; the decal, which has no copy to compare with, is not.
  EXPECT_EQ(gScene->mActiveActors.GetCount(), 1);
  EXPECT_EQ(decal->mStateTwin, nullptr);  // decals have no copies
  // The twin has just been made and still matches the object, so there is nothing to send and the
  // null buffer is never needed.
  EXPECT_EQ(object->WriteNetUpdate(nullptr, 0), 0);

  // Removal has to undo the whole addition: it queues one event for the clients, drops the twin
  // from the copies and takes the object off the active list before the pointer goes stale.
  gScene->RemoveActor(object);
  FakeGame::DropPhysicsEvents();
  ASSERT_EQ(FakeGame::Queued().size(), 3u);
  EXPECT_NE(dynamic_cast<MPRemoveObjectEvent*>(FakeGame::Queued()[2].get()), nullptr);
  EXPECT_EQ(gScene->mStateCopies.GetCount(), 0);
  EXPECT_EQ(gScene->mActiveActors.GetCount(), 0);
}

// A house can have a twin, and mode 3 above makes copies, so here it is the mode alone that
// prevents them. No events are queued in these modes either.
TEST_F(SceneTest, StartingSessionsMakeNoCopies) {
  for (int mode : {0, 1, 4}) {
    FakeGame::Mode() = mode;
    EActor* actor = gScene->AddActor(new House(), false);
    EXPECT_EQ(actor->mStateTwin, nullptr) << mode;
  }
  EXPECT_TRUE(FakeGame::Queued().empty());
}

TEST_F(SceneTest, StateCopies) {
  EActor* actor = gScene->AddActor(new EVirtualObject(), false);
  // The name is set before the copy is made. The copy takes it over and the change mark is
  // cleared, so the name does not count as a change still to be sent.
  actor->SetName(BLWString(u"traffic_1_1_5"));
  gScene->CreateStateCopy(actor);
  EActor* first = actor->mStateTwin;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "traffic_1_1_5");
  EXPECT_FALSE(actor->mNameChanged);
  EXPECT_EQ(actor->WriteNetUpdate(nullptr, 0), 0);
  // A second call leaves one copy, not two. The pointer taken above may be stale from here on, so
  // the checks compare the actor's twin with the registered copy instead of using it.
  gScene->CreateStateCopy(actor);
  EXPECT_NE(actor->mStateTwin, nullptr);
  EXPECT_EQ(gScene->mStateCopies.GetCount(), 1);
  EXPECT_EQ(gScene->mStateCopies.Find(actor->mID)->value, actor->mStateTwin);
  gScene->ReleaseStateCopy(actor);
  EXPECT_EQ(actor->mStateTwin, nullptr);
  EXPECT_EQ(gScene->mStateCopies.GetCount(), 0);
  gScene->ReleaseStateCopy(actor);  // without a copy: nothing

  // A force field has no twin kind, so no copy comes out. The mark that is set during the making
  // of a copy must be down again even then, or later actors would be built as if they were copies.
  EActor* field = gScene->AddActor(new ForceField(), false);
  gScene->CreateStateCopy(field);
  EXPECT_EQ(field->mStateTwin, nullptr);
  EXPECT_FALSE(gScene->mCreatingStateCopy[0]);
}

TEST_F(SceneTest, CurrentFactorRunsFromAlongToAgainst) {
  // At right angles to the current the factor is 1, whatever the two end factors are.
  EXPECT_EQ(gScene->GetCurrentFactor(VisVector_cl(0, -1, 0)), 1.0f);
  gScene->mCurrentAgainstFactor = 0.5f;
  gScene->mCurrentAlongFactor = 1.5f;
  struct Case {
    VisVector_cl direction;
    float factor;
  };
  // Only the direction counts, not the length: (5, 0, 0) gives the full 1.5 and (-2, 0, 0) the
  // full 0.5. At 45 degrees the result is halfway between 1 and the end factor, 1 + 0.5 * 0.5 =
  // 1.25; blending by the plain cosine would give about 1.35 instead.
  const Case cases[] = {{{5, 0, 0}, 1.5f}, {{0, 3, 0}, 1.0f}, {{-2, 0, 0}, 0.5f}, {{1, 1, 0}, 1.25f}, {{-1, 1, 0}, 0.75f}};
  for (const Case& c : cases) EXPECT_NEAR(gScene->GetCurrentFactor(c.direction), c.factor, 1e-4f) << c.direction.x;
}

TEST_F(SceneTest, CameraBoundsAndGroups) {
  // Without boundary vertices there is no limit, so even a far point counts as inside.
  EXPECT_TRUE(gScene->IsInsideCameraBounds(99999, 0));
  for (float p : {0.0f, 100.0f}) (void)p;
  gScene->mMapOuterBoundaries.AddVertex(0, 0, 0);
  gScene->mMapOuterBoundaries.AddVertex(100, 0, 0);
  gScene->mMapOuterBoundaries.AddVertex(100, 100, 0);
  gScene->mMapOuterBoundaries.AddVertex(0, 100, 0);
  EXPECT_TRUE(gScene->IsInsideCameraBounds(50, 50));
  EXPECT_FALSE(gScene->IsInsideCameraBounds(150, 50));
  // The flag switches the check off while the boundary stays in place: the point refused just
  // before is now accepted.
  gScene->mMapBoundsBlockCamera = false;
  EXPECT_TRUE(gScene->IsInsideCameraBounds(150, 50));

  // Groups hold ids, not pointers, so an object that was never filed is found by its id alone. A
  // null object is in no group.
  Object object;
  object.mID = 4;
  gScene->mGroups[2].Append(4);
  EXPECT_TRUE(gScene->IsInGroup(&object, 2));
  EXPECT_FALSE(gScene->IsInGroup(&object, 1));
  EXPECT_FALSE(gScene->IsInGroup(&object, 6));
  EXPECT_FALSE(gScene->IsInGroup(nullptr, 2));
}

TEST_F(SceneTest, TargetTimeWaitsWhenAheadAndJumpsWhenBehind) {
  // The clock is 30 seconds ahead of the target. It is not set back; it keeps 12:00:30 and is
  // marked as waiting until the target catches up.
  gScene->mTime[0] = 12, gScene->mTime[1] = 0, gScene->mTime[2] = 30;
  gScene->SetTargetTime(12, 0, 0);
  EXPECT_TRUE(gScene->mTimeCatchingUp);
  EXPECT_EQ(gScene->mTime[2], 30);
  // One minute behind, the clock jumps straight to the target and the waiting mark is taken off.
  gScene->mTime[0] = 11, gScene->mTime[1] = 59, gScene->mTime[2] = 0;
  gScene->SetTargetTime(12, 0, 0);
  EXPECT_FALSE(gScene->mTimeCatchingUp);
  EXPECT_EQ(gScene->mTime[0], 12);
  EXPECT_EQ(gScene->mTime[1], 0);
  // An hour beyond the day is refused with a message, and the clock keeps its 12.
  gScene->SetTargetTime(25, 0, 0);
  EXPECT_EQ(gScene->mTime[0], 12);
  EXPECT_TRUE(console.Mentions("is no time of day"));
}

TEST_F(SceneTest, TheLightFollowsTheClock) {
  ASSERT_NE(gScene->GetLighting(), nullptr);
  const LightingManager& light = gScene->GetLighting()->GetLighting();
  // The global pointer must refer to the scene's own lighting, as code that uses the global would
  // otherwise light the world by another clock.
  EXPECT_EQ(gLightingManager, &light);
  EXPECT_EQ(light.GetClock().hours, 12);
  // From 20:00 the target 21:30 lies ahead, so the clock jumps and takes the light with it. The
  // later target 19:00 is two and a half hours behind that, so the clock waits.
  gScene->mTime[0] = 20, gScene->mTime[1] = 0, gScene->mTime[2] = 0;
  gScene->SetTargetTime(21, 30, 0);
  EXPECT_EQ(light.GetClock().hours, 21);
  EXPECT_EQ(light.GetClock().minutes, 30);
  // A clock that waits for its target (less than half a day behind it)
  // keeps the light where it is.
  gScene->SetTargetTime(19, 0, 0);
  EXPECT_EQ(light.GetClock().hours, 21);
}

}  // namespace
