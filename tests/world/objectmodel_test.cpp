// The object's entity and model: the fallback for a missing model, the model
// variants of the burn states, child models by enabled flag and burn mask,
// hiding and showing, and the animations (starting, stopping, the step
// phase kept from walking to running, looping entries, children following,
// a clip the model lacks reported once).
#include <gtest/gtest.h>

#include "app/registrations/appregistrations.h"
#include "engine/model/visanimation.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "tests/world/objectfixture.h"
#include "units/eperson.h"
#include "world/eopenhouse.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/mpobjecteffectevent.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"

namespace {

// Creates objects from the mod's prototypes through the fixture, changes them by their own methods
// and reads the outcome from the entity, the child records, the animation state, the event queue
// and the console. FakeGame::Mode() sets the session a test runs in, and FakeGame::Queued() holds
// the events meant for clients, so tests that count events clear it after creating their objects.
// A burn-state switch or a child toggle can replace or drop an entity, which is why entities are
// looked up again afterwards. Prototypes and console variables outlive the object under test, so a
// changed value is put back within the test.
class ObjectModel : public ObjectEngineFixture {};

// Follows object, entity and model without a null check. A model file that does not load is no
// obstacle, since the entity then carries the empty model, as the next test shows.
const char* ModelOf(EGenericObject* object) { return object->mEntity->GetModel()->GetModelFileName(); }

TEST_F(ObjectModel, AModelThatDoesNotLoadGivesTheEmptyModel) {
  Prototype* box = Get(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  // The prototype's own name is changed, so the old one is put back straight after the creation
  // and before the first ASSERT: a failed ASSERT leaves the test at once and would otherwise leave
  // the bad name in the prototype.
  const BLWString saved = box->mModelName;
  box->mModelName = BLWString(u"mod:Models/Objects/Misc/nothing.v3o");
  EGenericObject* object = gScene->CreateObject(box, -1);
  box->mModelName = saved;
  ASSERT_NE(object, nullptr);
  ASSERT_NE(object->mEntity, nullptr);
  // A missing model does not make the creation fail. The object still gets an entity, and the
  // console names the file that was asked for, not the substitute.
  EXPECT_STREQ(ModelOf(object), "mod:Models/Objects/Misc/empty.v3o");
  EXPECT_TRUE(console.Mentions("!Model not found: mod:Models/Objects/Misc/nothing.v3o"));
  // The entity's set-up.
  EXPECT_EQ(object->mEntity->GetUserData(), object);
  // Masks out the lowest bit, so other entity flags may be set without failing the test.
  EXPECT_EQ(object->mEntity->GetEntityFlags() & 1u, 1u);
  EXPECT_FALSE(object->mEntity->GetThinkFunctionStatus());
}

TEST_F(ObjectModel, ModelVariantsSwitchTheModelOfTheBurnState) {
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p");
  ASSERT_NE(crate, nullptr);
  // Kept for comparing addresses. Once a switch has replaced the entity this pointer must not be
  // dereferenced.
  VisBaseEntity_cl* entity = crate->mEntity;
  crate->SetModelVariant(OBS_NORMAL, false);  // the current one: nothing
  EXPECT_EQ(crate->mEntity, entity);
  crate->SetModelVariant(OBS_HALFBURNED, false);
  EXPECT_STREQ(ModelOf(crate), "mod:Models/Objects/Misc/crate_hbrnd.v3o");
  EXPECT_EQ(crate->mAnimation, nullptr);
  // Forced to the same variant: a new entity and the fuel rule again.
  crate->mFireChildren[0]->mEnergy = 0.8f;
  // The old entity is freed first, so the new one may take its address: a mark tells them apart.
  crate->mEntity->SetExcludeFromVisTest(true);
  // Without the force flag a call for the current variant does nothing, as the OBS_NORMAL call
  // above shows, and the energy would stay at 0.8.
  crate->SetModelVariant(OBS_HALFBURNED, true);
  ASSERT_NE(crate->mEntity, nullptr);
  // The mark was set on the old entity, so finding it unset proves the replacement even if the
  // address is the same.
  EXPECT_FALSE(crate->mEntity->GetExcludeFromVisTest());
  // The half-burnt rule halves what is there: 0.8 x 0.5 = 0.4. Starting from 0.8 tells this apart
  // from a rule that sets a fixed 0.5.
  EXPECT_FLOAT_EQ(crate->mFireChildren[0]->mEnergy, 0.4f);
  crate->SetModelVariant(OBS_FULLBURNED, true);
  EXPECT_STREQ(ModelOf(crate), "mod:Models/Objects/Misc/crate_fbrnd.v3o");
  EXPECT_EQ(crate->mFireChildren[0]->mEnergy, 0.0f);
  crate->SetModelVariant(OBS_NORMAL, false);
  EXPECT_STREQ(ModelOf(crate), "mod:Models/Objects/Misc/crate.v3o");
  // The grid files the object again after a switch.
  EXPECT_GE(crate->mGridCells[0], 0);
}

TEST_F(ObjectModel, WithoutAVariantModelTheModelStaysAndTheChildrenDarken) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  VisBaseEntity_cl* entity = box->mEntity;
  box->SetModelVariant(OBS_HALFBURNED, true);
  // Even the force flag builds no new entity here, because the box has no half-burnt model to
  // switch to. The burn status and the fuel rule apply all the same.
  EXPECT_EQ(box->mEntity, entity);
  EXPECT_EQ(box->mBurnStatus, OBS_HALFBURNED);
  EXPECT_FLOAT_EQ(box->mFireChildren[0]->mEnergy, 0.5f);
  // A house burns down to its half-burnt model and keeps it, with the burnt look.
  EGenericObject* house = Create(u"mod:Prototypes/Houses/Residential/house.z4p");
  ASSERT_NE(house, nullptr);
  house->SetModelVariant(OBS_HALFBURNED, false);
  EXPECT_STREQ(ModelOf(house), "mod:Models/Houses/Residential/house_hbrnd.v3o");
  // Taken after the first switch, so the comparison below is with the half-burnt entity and not
  // with the one the house was created with.
  VisBaseEntity_cl* halfHouse = house->mEntity;
  house->SetModelVariant(OBS_FULLBURNED, false);
  EXPECT_EQ(house->mEntity, halfHouse);
  EXPECT_EQ(house->mLightingVariant, 7);
}

TEST_F(ObjectModel, AParticlePrototypeNeverChangesVariant) {
  Prototype* box = Get(u"mod:Prototypes/Objects/Misc/box.z4p");
  EGenericObject object(ACTOR_OBJECT, box);
  // Raised after the object was constructed, so SetModelVariant must look at the prototype at the
  // time of the call. The check comes before the force flag has any effect.
  box->mIsParticle = true;
  object.SetModelVariant(OBS_FULLBURNED, true);
  box->mIsParticle = false;
  EXPECT_EQ(object.mBurnStatus, OBS_NORMAL);
}

TEST_F(ObjectModel, ChildModelsFollowTheirEnabledFlagAndBurnMask) {
  FakeGame::Mode() = 3;  // a host with a live session tells the clients
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p", VisVector_cl(100, 0, 0));
  ASSERT_NE(crate, nullptr);
  // Drops whatever the creation queued, so the single event counted below comes from the child
  // toggle.
  FakeGame::Queued().clear();
  crate->SetChildEnabledById(301, true);
  ChildModel* lid = crate->FindChildModel(301);
  ASSERT_NE(lid, nullptr);
  ASSERT_NE(lid->mEntity, nullptr);
  // The lid sits 80 above the crate's origin: (100, 0, 0) plus (0, 0, 80).
  EXPECT_EQ(lid->mEntity->GetPosition(), VisVector_cl(100, 0, 80));
  EXPECT_EQ(crate->GetChildByEntity(lid->mEntity), 301);
  // The object's main entity is no child and answers with id 0, so 0 cannot serve as the id of a
  // child.
  EXPECT_EQ(crate->GetChildByEntity(crate->mEntity), 0);
  ASSERT_EQ(FakeGame::Queued().size(), 1u);
  // The queue keeps ownership of the event. This pointer is good until the queue is next cleared.
  const auto* event = dynamic_cast<MPChildEnabledEvent*>(FakeGame::Queued()[0].get());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->mChildId, 301);
  EXPECT_TRUE(event->mEnabled);
  // The lid's mask holds the normal state only.
  crate->SetModelVariant(OBS_HALFBURNED, false);
  // Looked up again, since the switch works on the child records and may drop their entities.
  lid = crate->FindChildModel(301);
  ASSERT_NE(lid, nullptr);
  EXPECT_TRUE(lid->mEnabled);
  // Enabled and shown are separate: the mask takes the entity away but leaves mEnabled set. That
  // is why the return to the normal state below brings the lid back without another enabling call.
  EXPECT_EQ(lid->mEntity, nullptr);
  crate->SetModelVariant(OBS_NORMAL, false);
  EXPECT_NE(crate->FindChildModel(301)->mEntity, nullptr);
  // Moving the object moves its child.
  crate->SetPosition(VisVector_cl(-50, 20, 0));
  EXPECT_EQ(crate->FindChildModel(301)->mEntity->GetPosition(), VisVector_cl(-50, 20, 80));
  VisVector_cl where;
  crate->GetChildPosition(where, 301);
  EXPECT_EQ(where, VisVector_cl(-50, 20, 80));
  crate->GetChildPosition(where, 999);
  // An unknown id writes the origin into the output. It does not leave the previous answer, here
  // (-50, 20, 80), standing.
  EXPECT_EQ(where, VisVector_cl(0, 0, 0));
  crate->SetChildEnabledById(301, false);
  // Switching the child off removes its entity but not its record, which is still found and can be
  // enabled again.
  EXPECT_EQ(crate->FindChildModel(301)->mEntity, nullptr);
}

TEST_F(ObjectModel, TheFastChildUpdatePlacesTheChildrenAfterASwitchedOffOne) {
  FakeGame::Mode() = 3;
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p", VisVector_cl(100, 0, 0));
  ASSERT_NE(crate, nullptr);
  crate->SetChildEnabledById(301, true);
  // A switched-off record ahead of the lid in id order.
  crate->mChildren.Insert(300, ChildModel(300, false));
  // Switched on just for the one move and off again before the ASSERT, which could leave the test
  // early and pass the setting on to later tests.
  cvar::z4_fastchildupdate().SetBool(true);
  crate->SetPosition(VisVector_cl(-50, 20, 0));
  cvar::z4_fastchildupdate().SetBool(false);
  ChildModel* lid = crate->FindChildModel(301);
  ASSERT_TRUE(lid != nullptr && lid->mEntity != nullptr);
  // Record 300 has no entity. An update that ended its loop there, instead of going on to the next
  // record, would leave the lid at (100, 0, 80).
  EXPECT_EQ(lid->mEntity->GetPosition(), VisVector_cl(-50, 20, 80));
}

TEST_F(ObjectModel, HideAndShowInAGame) {
  FakeGame::Mode() = 0;
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(400, 500, 0));
  ASSERT_NE(box, nullptr);
  box->Hide();
  EXPECT_TRUE(box->mHidden);
  // An empty visibility mask hides the entity, which itself stays in place. Show() sets every bit
  // again.
  EXPECT_EQ(box->mEntity->GetVisibleBitmask(), 0u);
  EXPECT_EQ(box->mPosition, VisVector_cl(0, 0, 0));  // a game parks it at the origin
  EXPECT_EQ(box->mHiddenPosition, VisVector_cl(400, 500, 0));
  EXPECT_FALSE(box->mLights[0].mOn);
  EXPECT_FALSE(box->mFireChildren[0]->mRingWanted);
  EXPECT_TRUE(box->mLightStates.Find(3)->value);  // the stored state stays
  box->Hide();  // once only
  // A second Hide() that ran in full would store the parked position (0, 0, 0) as the hidden one,
  // and Show() would then bring the box back at the origin.
  EXPECT_EQ(box->mHiddenPosition, VisVector_cl(400, 500, 0));
  box->Show();
  EXPECT_FALSE(box->mHidden);
  EXPECT_EQ(box->mPosition, VisVector_cl(400, 500, 0));
  EXPECT_EQ(box->mEntity->GetVisibleBitmask(), 0xffffffffu);
  EXPECT_TRUE(box->mLights[0].mOn);
  EXPECT_TRUE(box->mFireChildren[0]->mRingWanted);
}

TEST_F(ObjectModel, RemoveTakesCarriedObjectsAlongAndTellsTheMission) {
  FakeGame::Mode() = 0;
  EGenericObject* truck = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p");
  EGenericObject* load = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_TRUE(truck != nullptr && load != nullptr);
  // The id is read beforehand because the load goes with the truck, and its pointer must not be
  // used after that.
  const int loadId = load->mID;
  // Carried objects are listed by id, not by pointer, so they are resolved through the scene.
  truck->mCarriedObjects.Append(loadId);
  truck->Remove();
  EXPECT_EQ(gScene->GetActor(loadId), nullptr);
  EXPECT_EQ(truck->mCarriedObjects.GetCount(), 0);
  ASSERT_EQ(FakeMission::Get().removed.size(), 2u);
  // Two removals are reported and the truck is the second, so the load goes before its carrier.
  EXPECT_EQ(FakeMission::Get().removed[1], truck);
}

TEST_F(ObjectModel, TheOpenHouseAroundAnObject) {
  EGenericObject* shop = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p", VisVector_cl(1000, 1000, 0));
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(1100, 900, 5));
  EGenericObject* far = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(-3000, 0, 5));
  ASSERT_TRUE(shop != nullptr && box != nullptr && far != nullptr);
  // The cast to the base class gives both sides of the comparison the same pointer type.
  EXPECT_EQ(static_cast<EGenericObject*>(box->FindContainingOpenHouse()), shop);
  EXPECT_EQ(far->FindContainingOpenHouse(), nullptr);
  // Within 15 of the floor's edge counts as outside.
  box->SetPosition(VisVector_cl(1000 + 495, 1000, 5));
  // The box is 495 from the floor's centre in x. With an edge at 500, for example, the counted
  // area would end at 485, leaving the box outside although it still stands on the floor.
  EXPECT_EQ(box->FindContainingOpenHouse(), nullptr);
  // "notinhouse" never counts, nor do houses or vehicles.
  box->SetPosition(VisVector_cl(1100, 900, 5));
  box->SetName(BLWString(u"notinhouse"));
  // Position and floor are those of the successful look-up above, so the name alone makes the
  // difference.
  EXPECT_EQ(box->FindContainingOpenHouse(), nullptr);
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p", VisVector_cl(1100, 900, 5));
  EXPECT_EQ(car->FindContainingOpenHouse(), nullptr);
}

TEST_F(ObjectModel, TheBlockedPersonIsFoundByName) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  EGenericObject* anna = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  ASSERT_TRUE(box != nullptr && anna != nullptr);
  anna->SetName(BLWString(u"Anna"));
  box->mBlockedPersonName = BLWString(u"ANNA");
  EXPECT_EQ(box->GetBlockedPerson(), nullptr);  // the switch is off
  box->mHasBlockedPerson = true;
  // "ANNA" finds the person named "Anna": the comparison ignores case.
  EXPECT_EQ(static_cast<EGenericObject*>(box->GetBlockedPerson()), anna);
  box->mBlockedPersonName = BLWString(u"Bert");
  // A name that nobody bears gives null, not the person found before.
  EXPECT_EQ(box->GetBlockedPerson(), nullptr);
}

TEST_F(ObjectModel, ChangingThePrototypeOfALiveObject) {
  FakeGame::Mode() = 3;
  EGenericObject* object = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(20, 0, 0));
  ASSERT_NE(object, nullptr);
  FakeGame::Queued().clear();
  // An unknown file is refused before anything changes, so the object keeps its prototype and the
  // clients hear nothing.
  object->ChangePrototype(BLWString(u"mod:Prototypes/Objects/Gone/nothing.z4p"));  // unknown: nothing
  EXPECT_EQ(object->mPrototype, Get(u"mod:Prototypes/Objects/Misc/box.z4p"));
  EXPECT_TRUE(FakeGame::Queued().empty());
  object->ChangePrototypeNamed("mod:Prototypes/Objects/Street/hydrant.z4p");
  EXPECT_EQ(object->mPrototype, Get(u"mod:Prototypes/Objects/Street/hydrant.z4p"));
  EXPECT_STREQ(ModelOf(object), "mod:Models/Objects/Street/hydrant.v3o");
  EXPECT_FALSE(object->HasCommand(BLString("Pickup"))) << "the hydrant lists no command";
  EXPECT_EQ(object->CountAssignedCommands(), 0);
  // The box came with a fire child and a light, which the hydrant lacks. Parts of the old
  // prototype must go with it and not linger on the object.
  EXPECT_EQ(object->mFireChildren.GetCount(), 0);
  EXPECT_EQ(object->mLights.GetCount(), 0);
  // The clients hear of the change first, then of the fire child leaving.
  FakeGame::DropPhysicsEvents();
  // Counted after the physics events have been dropped, so exactly the two named above remain.
  ASSERT_EQ(FakeGame::Queued().size(), 2u);
  const auto* event = dynamic_cast<MPChangePrototypeEvent*>(FakeGame::Queued()[0].get());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->mObjectId, object->mID);
  // The event carries the prototype's file name, since a pointer would mean nothing on another
  // machine.
  EXPECT_EQ(event->mFileName, BLWString(u"mod:Prototypes/Objects/Street/hydrant.z4p"));
}

TEST_F(ObjectModel, CollisionFilesTheObjectInTheGrid) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(20, 0, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_GE(box->mGridCells[0], 0);
  box->SetCollision(false);
  // A first cell of -1 means the object is not filed in the grid; 0 and above are real cells.
  EXPECT_EQ(box->mGridCells[0], -1);
  box->SetCollision(true);
  EXPECT_GE(box->mGridCells[0], 0);
  EXPECT_TRUE(gScene->GetSceneGrid().GetActorsInArea(20, 0, 0, 10, ACTOR_OBJECT));
  EXPECT_TRUE(box->IsMovable());
  box->mCarrierID = 4;
  // Being carried is enough to make the box immovable, although its collision is on again.
  EXPECT_FALSE(box->IsMovable());
}

TEST_F(ObjectModel, ThePoseRecordCarriesTheTransform) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(20, 30, 40));
  ASSERT_NE(box, nullptr);
  // The record is written and read with the same version number, 280; both sides must agree on it.
  WriteArchive("pose.rec", false, 280, [&](Archive& out) { box->WritePose(out); });
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "pose.rec", 280));
  EGenericObject read(ACTOR_OBJECT);
  ASSERT_TRUE(read.ReadPose(in));
  EXPECT_EQ(read.mPosition, VisVector_cl(20, 30, 40));
  // A valid position and rotation followed by a wrong mark: the reader gets past the transform and
  // must refuse at the mark, with false and a console line.
  WriteArchive("bad.rec", false, 280, [&](Archive& out) {
    out.Write(VisVector_cl());
    out.Write(VisMatrix3x3_cl());
    out.Write("xyz");
  });
  Archive bad;
  ASSERT_TRUE(OpenArchive(bad, "bad.rec", 280));
  EXPECT_FALSE(read.ReadPose(bad));
  EXPECT_TRUE(console.Mentions("unknown mark \"xyz\""));
}

class ObjectAnimation : public ObjectEngineFixture {
 protected:
  // Fetches the component at index 2, which belongs to the entity. Ask again after the entity may
  // have changed rather than keeping the pointer.
  VisAnimation_cl* Skeletal(EGenericObject* object) { return object->mEntity->GetAnimComponent(2); }
};

TEST_F(ObjectAnimation, StartingTheCurrentAnimationChangesNothing) {
  EGenericObject* person = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  ASSERT_NE(person, nullptr);
  person->SetAnimation(BLString("walk"), false, false, false);
  PrototypeAnimation* walk = person->mAnimation;
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->GetEffectiveName(), "walk");
  // Moves the clip off its beginning. At time 0 a wrongly restarted clip could not be told from
  // one left alone.
  person->mEntity->HandleAnimations(0.3f);
  const float time = person->GetAnimationTime();
  // The last argument asks for the wait flag. The call returns before storing it because "walk" is
  // already the current animation.
  person->SetAnimation(BLString("walk"), false, false, true);
  EXPECT_EQ(person->mAnimation, walk);
  EXPECT_FALSE(person->mWaitForAnimation);  // not even the wait flag
  EXPECT_FLOAT_EQ(person->GetAnimationTime(), time);
  // A looping entry never counts as finished.
  person->mEntity->HandleAnimations(50.0f);
  // Fifty seconds are meant to go well past one round of the clip, so the answer rests on the
  // looping and not on time left to play.
  EXPECT_FALSE(person->IsAnimationFinished());
  // An unknown name leaves no current animation; "none" stops it.
  person->SetAnimation(BLString("fly"), false, false, false);
  EXPECT_EQ(person->mAnimation, nullptr);
  // Without a current animation the object counts as finished, so code waiting for the end is not
  // held up by a name that failed.
  EXPECT_TRUE(person->IsAnimationFinished());
  person->SetAnimation(BLString("walk"), false, false, false);
  person->SetAnimation(BLString("none"), false, false, false);
  EXPECT_EQ(person->mAnimation, nullptr);
  EXPECT_FALSE(Skeletal(person)->IsPlaying());
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LinesMentioning(const RecordingConsole& console, const std::string& text) {
  int count = 0;
  for (const std::string& line : console.printed) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

TEST_F(ObjectAnimation, AClipTheModelLacksIsReportedOncePerModelAndClip) {
  EGenericObject* first = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  EGenericObject* second = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  EGenericObject* dummy = Create(u"mod:Prototypes/Persons/Civil/fmb_dummy.z4p");  // the same model
  EGenericObject* firefighter = Create(u"mod:Prototypes/Persons/Fire Department/firefighter.z4p");
  ASSERT_TRUE(first != nullptr && second != nullptr && dummy != nullptr && firefighter != nullptr);
  // The test depends on two different prototypes sharing one model, so this is checked before
  // anything is concluded from it.
  ASSERT_EQ(first->mPrototype->mModelName, dummy->mPrototype->mModelName);
  const VisVector_cl standing = first->mPosition;
  // Asks again frame after frame, as game code does. Each failed request leaves no current
  // animation, so the repeated call does not end early as one for the current animation would.
  for (int frame = 0; frame < 5; ++frame) {
    first->SetAnimation(BLString("juggleclubs"), true, false, false);
    first->mEntity->HandleAnimations(0.1f);
  }
  second->SetAnimation(BLString("juggleclubs"), true, false, false);
  dummy->SetAnimation(BLString("juggleclubs"), true, false, false);
  // Seven requests, five by the first person and one each by the second and the dummy, give one
  // line. The report goes by model and clip, not by object or prototype.
  EXPECT_EQ(LinesMentioning(console, "has no clip \"juggleclubs\""), 1) << console.All();
  EXPECT_TRUE(console.Printed(
      "?EGenericObject::SetAnimation(): model mod:Models/Persons/Civil/civilian.v3o of prototype "
      "mod:Prototypes/Persons/Civil/civilian.z4p has no clip \"juggleclubs\""))
      << console.All();
  // The object stands as it was, with no clip.
  EXPECT_EQ(first->mAnimation, nullptr);
  EXPECT_TRUE(first->IsAnimationFinished());
  EXPECT_EQ(first->mPosition, standing);
  // Another clip of the same model, and the same clip of another model, each have their line.
  first->SetAnimation(BLString("spinplates"), true, false, false);
  firefighter->SetAnimation(BLString("juggleclubs"), true, false, false);
  EXPECT_EQ(LinesMentioning(console, "has no clip \"spinplates\""), 1) << console.All();
  // One line for the civilian model and one for the firefighter's. The repeats from above add
  // none.
  EXPECT_EQ(LinesMentioning(console, "has no clip \"juggleclubs\""), 2) << console.All();
  EXPECT_TRUE(console.Mentions("of prototype mod:Prototypes/Persons/Fire Department/firefighter.z4p has no clip"))
      << console.All();
}

TEST_F(ObjectAnimation, AClipTheModelHasPlaysWithoutALine) {
  EGenericObject* person = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  ASSERT_NE(person, nullptr);
  // Marks where the printing stands, so that lines from creating the person are left out of the
  // search below.
  const size_t before = console.printed.size();
  person->SetAnimation(BLString("walk"), true, false, false);
  ASSERT_NE(person->mAnimation, nullptr);
  EXPECT_EQ(person->mAnimation->GetEffectiveName(), "walk");
  EXPECT_TRUE(Skeletal(person)->IsPlaying());
  person->mEntity->HandleAnimations(0.3f);
  EXPECT_GT(person->GetAnimationTime(), 0.0f);
  // Stopping by "none" and the empty name ask for no clip.
  person->SetAnimation(BLString("none"), true, false, false);
  person->SetAnimation(BLString(""), true, false, false);
  std::string after;
  for (size_t i = before; i < console.printed.size(); ++i) after += console.printed[i] + "\n";
  // The lines are gathered into one string so that a failure shows what was printed.
  EXPECT_EQ(after.find("has no clip"), std::string::npos) << after;
}

TEST_F(ObjectAnimation, FromWalkingToRunningTheStepPhaseIsKept) {
  EGenericObject* person = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  ASSERT_NE(person, nullptr);
  person->SetAnimation(BLString("walk"), false, false, false);
  person->mEntity->HandleAnimations(0.4f);
  const float time = person->GetAnimationTime();
  // Guards the test: if the walk had not advanced, a run starting at 0 would pass as having kept
  // the phase.
  ASSERT_GT(time, 0.0f);
  person->SetAnimation(BLString("run"), true, true, false);
  EXPECT_EQ(person->mAnimation->GetEffectiveName(), "run");
  // The run takes over the walk's time as its start. Beginning at 0 would make the feet jump in
  // mid-step.
  EXPECT_FLOAT_EQ(person->mAnimationStart, time);
  EXPECT_NEAR(person->GetAnimationTime(), time, 1e-4f);
  EXPECT_TRUE(person->mAnimationSent);
  EXPECT_TRUE(person->mAnimationRestart);
  // Another animation starts at its beginning; the start time stays.
  person->SetAnimation(BLString("wave"), false, false, false);
  EXPECT_NEAR(person->GetAnimationTime(), 0.0f, 1e-4f);
}

TEST_F(ObjectAnimation, StopContinueTimeAndPhase) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->mAnimation, nullptr);  // the idle animation "wobble"
  EXPECT_EQ(box->mAnimation->mKind, 1);
  EXPECT_GT(box->GetAnimationLength(), 0.0f);
  EXPECT_TRUE(box->StopAnimation());
  // The result tells whether the call changed anything: the first stop gives true, the second
  // finds the animation stopped already. ContinueAnimation() answers the same way.
  EXPECT_FALSE(box->StopAnimation());
  EXPECT_TRUE(box->ContinueAnimation());
  EXPECT_FALSE(box->ContinueAnimation());
  box->SetAnimationTime(0.5f, false);
  EXPECT_FLOAT_EQ(box->GetAnimationTime(), 0.5f);
  box->SetAnimationPhase(0.0f);
  EXPECT_FLOAT_EQ(box->GetAnimationTime(), 0.0f);
  // Built without a prototype and outside the scene. Animation queries on such an object must
  // answer 0 or false instead of reaching for a missing entity.
  EGenericObject bare(ACTOR_OBJECT);
  EXPECT_EQ(bare.GetAnimationTime(), 0.0f);
  EXPECT_FALSE(bare.StopAnimation());
  EXPECT_EQ(bare.GetAnimationKeyCount(), 0);
}

TEST_F(ObjectAnimation, ADisabledChildHasItsAnimationStopped) {
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p");
  ASSERT_NE(crate, nullptr);
  crate->SetChildEnabledById(301, true);
  ChildModel* lid = crate->FindChildModel(301);
  ASSERT_TRUE(lid != nullptr && lid->mEntity != nullptr);
  VisAnimation_cl* component = lid->mEntity->CreateAnimComponent(1);
  // The flag is cleared directly. SetChildEnabledById(301, false) would remove the entity, and
  // with it the component that is checked below.
  lid->mEnabled = false;
  // With the child disabled, the call has to stop the component that is there; the empty name asks
  // for no new clip.
  crate->SetChildAnimation(*lid, BLString(""));
  EXPECT_FALSE(component->IsPlaying());
  EXPECT_NE(lid->mEntity, nullptr);  // stopped, not removed
}

}  // namespace
