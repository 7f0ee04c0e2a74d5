// The object's per-step upkeep and small operations: the unit ring by
// selection, commandability and player; the burn status from the fire
// children's fuel; carrying along; attached sounds; particle and sound
// events by game mode; selection bits, the marker and the oriented box;
// burning counters, water on fire children, shots and the explosion sound.
#include <gtest/gtest.h>

#include "actions/eaction.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/scene/visbaseentity.h"
#include "tests/world/objectfixture.h"
#include "units/eperson.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/mpobjecteffectevent.h"
#include "world/prototype.h"
#include "world/prototypeperson.h"

namespace {

// Calls the upkeep steps and small operations of EGenericObject directly on single objects and
// checks the fields they leave behind. FakeGame::Mode() selects the kind of game, events for other
// players collect in FakeGame::Queued(), and mission counters and notices collect in FakeMission.
// The mode and the queue are shared by everything in a test, so tests set the one and clear the
// other before they count. Busy is an action that reports itself as still running, which gives a
// unit something to do without any effect of its own.
class Busy : public EAction {
 public:
  unsigned char GetClassId() const override { return 3; }
  const char* GetClassName() const override { return "EActionTestBusy"; }
  int Update() override { return kRunning; }
};

class ObjectUpkeep : public ObjectEngineFixture {};

// A change of selection, actions or player shows on the ring only after the next UpdateUnitRing,
// so each change here is followed by that call. Selected and idle gives looks 34 and 35, selected
// with an action 60 and 61.
TEST_F(ObjectUpkeep, TheUnitRingShowsSelectionBusinessAndOwnership) {
  FakeGame::Mode() = 0;
  EGenericObject* unit = Create(u"mod:Prototypes/Persons/Fire Department/firefighter.z4p", VisVector_cl(10, 20, 30));
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->mRing, nullptr);  // a squad member in a game
  unit->SetCommandable(true);
  int first = 0, second = 0;
  const auto effects = [&] {
    EGenericObject::RingEffects(unit->mRingState, first, second);
    return std::make_pair(unit->mRingLook[0], unit->mRingLook[1]);
  };
  unit->Select();
  unit->UpdateUnitRing();
  EXPECT_EQ(effects(), std::make_pair(34, 35));
  EXPECT_EQ(unit->mRing->GetVisibleBitmask(), 0xffffffffu);
  // The ring floats 5 above the unit: 30 + 5 = 35.
  EXPECT_EQ(unit->mRing->GetPosition(), VisVector_cl(10, 20, 35));
  // The test keeps no pointer to the action and never deletes it. The Clear below empties the
  // list, so the multiplayer part starts with an idle unit.
  unit->GetActionList()->Append(new Busy());
  unit->UpdateUnitRing();
  EXPECT_EQ(effects(), std::make_pair(60, 61));
  unit->GetActionList()->Clear();
  // Multiplayer: the own unit unselected shows 36 and 37, another player's nothing.
  FakeGame::Mode() = 3;
  unit->Deselect();
  unit->UpdateUnitRing();
  EXPECT_EQ(effects(), std::make_pair(36, 37));
  EXPECT_EQ(unit->mRing->GetVisibleBitmask(), 0xffffffffu);
  // Gives the unit to another player. The ring and its overlay are hidden through their visibility
  // masks and not removed, so both pointers can still be used.
  unit->SetPlayerMP(2);
  unit->UpdateUnitRing();
  EXPECT_EQ(unit->mRing->GetVisibleBitmask(), 0u);
  EXPECT_EQ(unit->mRingOverlay->GetVisibleBitmask(), 0u);
  // A civilian gets no ring.
  EGenericObject* civilian = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  EXPECT_EQ(civilian->mRing, nullptr);
}

TEST_F(ObjectUpkeep, TheBurnStatusFollowsTheFuelOfTheFireChildren) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  EFireObject* second = gScene->CreateFireObject(false);
  box->mFireChildren.Add(second);
  // Adding to mFireChildren sets only one side of the link in this test, so the owner is set by
  // hand as well.
  second->mOwner = box;
  EFireObject* first = box->mFireChildren[0];
  // Two fire children: half burnt below a sum of 1, full burnt at 0.01.
  first->mEnergy = 0.5f;
  // The status follows the sum over both children, not each one alone. 0.5 + 0.5 = 1.0 is still
  // normal and 0.99 is half burnt; 0.006 + 0.005 = 0.011 stays half burnt and 0.010 is full burnt.
  // The upper limit is exclusive, the lower one inclusive.
  second->mEnergy = 0.5f;
  box->UpdateBurnStatus();
  EXPECT_EQ(box->mBurnStatus, OBS_NORMAL);
  second->mEnergy = 0.49f;
  box->UpdateBurnStatus();
  EXPECT_EQ(box->mBurnStatus, OBS_HALFBURNED);
  first->mEnergy = 0.006f;
  second->mEnergy = 0.005f;
  box->UpdateBurnStatus();
  EXPECT_EQ(box->mBurnStatus, OBS_HALFBURNED);
  second->mEnergy = 0.004f;
  box->UpdateBurnStatus();
  EXPECT_EQ(box->mBurnStatus, OBS_FULLBURNED);
  EXPECT_TRUE(FakeMission::Get().fullburned.empty());  // no game: no mission
  // The darkening follows drops of more than 0.1, then 0.05 once burnt out.
  EXPECT_FLOAT_EQ(box->mLastFuelSum, 0.011f);
}

TEST_F(ObjectUpkeep, CarriedPersonsRideAheadAndPulledObjectsFollow) {
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p", VisVector_cl(1000, 0, 0));
  EGenericObject* adult = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  ASSERT_TRUE(car != nullptr && adult != nullptr);
  // The link is an id, not a pointer. An adult rides 58 ahead of the car: 1000 + 58 = 1058.
  car->mCarriedPersonID = adult->mID;
  car->CarryAlong();
  EXPECT_EQ(adult->mPosition, VisVector_cl(1058, 0, 0));
  // A child rides 43 ahead and 35 up.
  PrototypePerson child(BLWString(u"Civil"), BLWString(u"mod:Prototypes/Persons/Civil/child.z4p"));
  child.mGender = PrototypePerson::GENDER_CHILD;
  // The offset depends on the prototype's gender field, so exchanging the prototype is enough.
  // This one is a local of the test, and the object gets its bundled prototype back before the
  // local goes out of scope.
  adult->mPrototype = &child;
  car->CarryAlong();
  EXPECT_EQ(adult->mPosition, VisVector_cl(1043, 0, 35));
  adult->mPrototype = Get(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  // A diver inside water carries it 30 behind.
  car->AssignCommand(BLString("Dive"), true);
  // The command and the water flag are both set before the person moves behind the car: 1000 - 30
  // = 970.
  car->mInsideWater = true;
  car->CarryAlong();
  EXPECT_EQ(adult->mPosition, VisVector_cl(970, 0, 0));
  // Ends the carrying, so the CarryAlong below is about the pulled object alone.
  car->mCarriedPersonID = -1;

  // A pulled object: its floor lies far below, so it keeps the car's height plus its own.
  EGenericObject* trailer = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(0, 0, 0));
  trailer->mPlacement = PLACEMENT_NONE;
  car->mPulledObjectID = trailer->mID;
  // The offset is taken away from the car's position: 1000 - 300 = 700. With the identity as pull
  // rotation and an unturned car, it stays on the x axis.
  car->mPullOffset.Set(300, 0, 0);
  car->mPullRotation.Identity();
  car->SetPosition(VisVector_cl(1000, 0, 600));
  car->CarryAlong();
  EXPECT_FLOAT_EQ(trailer->mPosition.x, 700.0f);
  EXPECT_FLOAT_EQ(trailer->mPosition.z, 600.0f);
  EXPECT_FLOAT_EQ(trailer->mHeight, 600.0f);
}

TEST_F(ObjectUpkeep, AttachedSoundsThatStoppedAreDroppedInTheNextStep) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  box->AttachSound(4);
  // An odd handle is listed like an even one; whether it is even matters only for the events to
  // clients.
  box->AttachSound(7);
  EXPECT_EQ(box->mSounds.GetCount(), 2);
  box->UpdateAttachedSounds();  // silent here: nothing plays
  EXPECT_EQ(box->mSounds.GetCount(), 0);
}

TEST_F(ObjectUpkeep, SoundEventsGoOnlyWithALiveSessionAndOnlyForEvenHandles) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  // Modes 3, 7, 9 and 12 send one event for attaching and one for detaching. Modes 0, 1, 2 and 6
  // send none, and neither does the odd handle 5 in mode 3, which would send for an even one.
  const struct {
    int mode;
    int handle;
    size_t events;
  } cases[] = {{0, 4, 0}, {1, 4, 0}, {2, 4, 0}, {3, 4, 2}, {7, 4, 2}, {9, 6, 2}, {12, 8, 2}, {3, 5, 0}, {6, 4, 0}};
  for (const auto& c : cases) {
    FakeGame::Mode() = c.mode;
    // Emptied for each case, so the count covers only the two calls below.
    FakeGame::Queued().clear();
    box->AttachSound(c.handle);
    box->UnattachSound(c.handle);
    // Has to be fatal, since the lines below index the queue and cast its first entry.
    ASSERT_EQ(FakeGame::Queued().size(), c.events) << c.mode << " " << c.handle;
    if (c.events == 2) {
      EXPECT_EQ(FakeGame::Queued()[0]->GetType(), MPAttachSoundEvent::kType);
      EXPECT_EQ(FakeGame::Queued()[1]->GetType(), MPUnattachSoundEvent::kType);
      EXPECT_EQ(static_cast<MPAttachSoundEvent*>(FakeGame::Queued()[0].get())->mHandle, c.handle);
    }
  }
  // Detaching a handle that is not attached still tells the clients.
  FakeGame::Mode() = 3;
  FakeGame::Queued().clear();
  box->UnattachSound(10);
  EXPECT_EQ(FakeGame::Queued().size(), 1u);
}

TEST_F(ObjectUpkeep, ParticleEventsGoInEveryHostModeAndOnlyForParticlePrototypes) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  FakeGame::Mode() = 1;
  box->StartParticleEffect();
  EXPECT_TRUE(FakeGame::Queued().empty());  // a plain object ignores them
  Prototype* prototype = box->mPrototype;
  // The flag belongs to the prototype and not to the object, so the object changes its behaviour
  // at once without being made again.
  prototype->mIsParticle = true;
  // Unlike the sound events, these are sent in modes 1 and 2 too. Modes 0, 4 and 6 stay silent.
  const struct {
    int mode;
    bool sent;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {7, true}, {9, true}, {12, true}, {4, false}, {6, false}};
  for (const auto& c : cases) {
    FakeGame::Mode() = c.mode;
    FakeGame::Queued().clear();
    box->StartParticleEffect();
    box->PauseParticleEffect();
    box->ResumeParticleEffect();
    box->StopParticleEffect();
    ASSERT_EQ(FakeGame::Queued().size(), c.sent ? 4u : 0u) << c.mode;
    if (c.sent) {
      // In the order of the calls above: start, pause, resume, stop, one event each.
      const int types[] = {36, 96, 97, 37};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(FakeGame::Queued()[size_t(i)]->GetType(), types[i]);
    }
  }
  // Puts the shared flag back; the question after it is then asked of a plain object, which
  // answers no.
  prototype->mIsParticle = false;
  EXPECT_FALSE(box->HasParticleEffectEnded());
}

TEST_F(ObjectUpkeep, AClientAppliesAnObjectEffectEventFromItsHost) {
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p");
  ASSERT_NE(crate, nullptr);
  MPChildEnabledEvent event(crate->mID, 301, true);
  FakeGame::Mode() = 6;
  // The argument is the sender. In mode 6 an event from anyone but the host changes nothing and
  // leaves a line in the console.
  event.Execute(5);  // not the host: refused
  // Both outcomes count as unchanged, because an object may have no record at all for a child that
  // was never switched on.
  EXPECT_TRUE(crate->FindChildModel(301) == nullptr || !crate->FindChildModel(301)->mEnabled);
  EXPECT_TRUE(console.Mentions("MPChildEnabledEvent refused"));
  event.Execute(MPEvent::kHost);
  ASSERT_NE(crate->FindChildModel(301), nullptr);
  EXPECT_TRUE(crate->FindChildModel(301)->mEnabled);
  EXPECT_TRUE(FakeGame::Queued().empty());  // a client sends nothing further
}

TEST_F(ObjectUpkeep, SelectionBitsByPlayerAndTheMarker) {
  // Built without prototype or scene: the selection bits and an absent marker need neither.
  EGenericObject object(ACTOR_OBJECT);
  object.Select();  // no game: player 0
  EXPECT_EQ(object.mSelectionBits, 1u);
  EXPECT_TRUE(object.IsSelected());
  object.SelectForPlayer(33);  // wraps to 1
  // Each player has one bit of a 32-bit mask. Player 33 falls on 33 - 32 = 1, whose bit is worth
  // 2, so 1 becomes 3; deselecting player 1 leaves 1 again.
  EXPECT_EQ(object.mSelectionBits, 3u);
  object.DeselectForPlayer(1);
  EXPECT_EQ(object.mSelectionBits, 1u);
  object.DeselectAll();
  EXPECT_EQ(object.mSelectionBits, 0u);
  object.UpdateMarkerPosition();  // without a marker: nothing

  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(100, 0, 0));
  Prototype* cursor = Get(u"mod:Prototypes/Objects/Misc/3dcursor.z4p");
  ASSERT_TRUE(box != nullptr && cursor != nullptr);
  box->SetMarkerModel(cursor);
  VisBaseEntity_cl* marker = box->mMarkerEntity;
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->GetAlwaysInForeGround());
  EXPECT_EQ(marker->GetTraceAccuracy(), 0);
  EXPECT_EQ(box->mMarkerLook, 44);
  // The marker stands at the object's x and y, on the top of its box.
  EXPECT_EQ(marker->GetPosition(), VisVector_cl(100, 0, box->mBox.m_vMax.z));
  box->SetMarkerModel(cursor);  // the present one stays
  EXPECT_EQ(box->mMarkerEntity, marker);
  box->RemoveMarker();
  EXPECT_EQ(box->mMarkerEntity, nullptr);
  // The same prototype must give a new marker after a removal. RemoveMarker therefore has to
  // forget the model too, or the rule that the present one stays would leave the object without
  // any.
  box->SetMarkerModel(cursor);
  EXPECT_NE(box->mMarkerEntity, nullptr);
}

TEST_F(ObjectUpkeep, TheOrientedBoxCornersTurnWithTheObject) {
  EGenericObject object(ACTOR_OBJECT);
  object.mPosition.Set(10, 0, 0);
  // The box is in world coordinates, so a corner is taken relative to the position, turned, and
  // moved back. For index 1, (20, -1, 0) less (10, 0, 0) is (10, -1, 0); the quarter turn makes it
  // (1, 10, 0), and adding the position gives (11, 10, 0).
  object.mBox.Set(VisVector_cl(0, -1, 0), VisVector_cl(20, 1, 5));
  object.mRotation = VisMatrix3x3_cl(0, -1, 0, 1, 0, 0, 0, 0, 1);  // a quarter turn
  VisVector_cl corner;
  object.GetOrientedBBoxPoint(corner, 1);  // (max x, min y, min z) = (20, -1, 0)
  EXPECT_TRUE(corner.IsEqual(VisVector_cl(11, 10, 0), 1e-5f));
  // Index 6 is the corner with all three maxima, so the index is not a bit per axis; that would
  // make it 7.
  object.GetOrientedBBoxPoint(corner, 6);  // (20, 1, 5)
  EXPECT_TRUE(corner.IsEqual(VisVector_cl(9, 10, 5), 1e-5f));
  // The origin takes the same path: (-10, 0, 0) turns to (0, -10, 0) and ends at (10, -10, 0).
  object.GetOrientedBBoxPoint(corner, 8);  // any other index: the origin turned the same way
  EXPECT_TRUE(corner.IsEqual(VisVector_cl(10, -10, 0), 1e-5f));
}

TEST_F(ObjectUpkeep, BurningCountsInTheMissionByKind) {
  FakeGame::Mode() = 0;
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  EGenericObject* house = Create(u"mod:Prototypes/Houses/Residential/house.z4p");
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p");
  ASSERT_TRUE(box != nullptr && house != nullptr && car != nullptr);
  box->SetBurning(true);
  // Only a change of state may count, otherwise one SetBurning(false) could not bring the counter
  // back to 0.
  box->SetBurning(true);  // unchanged: counted once
  house->SetBurning(true);
  car->SetBurning(true);
  EXPECT_EQ(FakeMission::Get().counters["Burning Objects"], 1);
  EXPECT_EQ(FakeMission::Get().counters["Burning Houses"], 1);
  box->SetBurning(false);
  EXPECT_EQ(FakeMission::Get().counters["Burning Objects"], 0);
  // Two entries, for objects and houses: the burning car added none, and a counter that fell to 0
  // keeps its entry.
  EXPECT_EQ(FakeMission::Get().counters.size(), 2u);
  // The fire children decide: IsBurning, inside and outside.
  FakeGame::Mode() = 0;
  FakeMission::Run();
  EFireObject* fire = box->mFireChildren[0];
  fire->Burn();
  EXPECT_TRUE(box->IsBurning());
  // The flag was cleared by SetBurning(false) above, so it is true here because of the burning
  // fire child.
  EXPECT_TRUE(box->mBurning);
  EXPECT_TRUE(box->IsBurningOutside());
  EXPECT_FALSE(box->IsBurningInside());
  EXPECT_TRUE(box->IsFireObjectBurning(BLString("FIRE0")));
  // An inactive fire child no longer counts, even though nothing has put it out.
  fire->mActive = false;
  EXPECT_FALSE(box->IsBurning());
}

TEST_F(ObjectUpkeep, WaterReachesTheFireChildrenAndShotsNeedTheMap) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(100, 100, 0));
  ASSERT_NE(box, nullptr);
  EFireObject* burning = box->mFireChildren[0];
  EFireObject* cold = gScene->CreateFireObject(false);
  // One child inside and one outside, so that water from either side can be told apart.
  cold->mInside = true;
  box->mFireChildren.Add(cold);
  FakeGame::Mode() = 0;
  FakeMission::Run();
  burning->Burn();
  const float step = 0.05f;
  box->ReceiveEnergy(ENERGYTYPE_WATER, -100.0f, nullptr);
  // Amounts are scaled by the step of 0.05 and add up over the calls. Plain water of -100 gives
  // the burning outside child half, -50 * 0.05 = -2.5, and the cold inside child all of it, -5.
  EXPECT_FLOAT_EQ(burning->mReceivedEnergy, -50.0f * step);
  EXPECT_FLOAT_EQ(cold->mReceivedEnergy, -100.0f * step);
  box->ReceiveEnergy(ENERGYTYPE_WATER_FROM_INSIDE, -10.0f, nullptr);
  // Water with a side reaches only the child on that side, and in full: -10 more here, nothing for
  // the other child.
  EXPECT_FLOAT_EQ(cold->mReceivedEnergy, -110.0f * step);
  EXPECT_FLOAT_EQ(burning->mReceivedEnergy, -50.0f * step);
  box->ReceiveEnergy(ENERGYTYPE_WATER_FROM_OUSIDE, -10.0f, nullptr);
  EXPECT_FLOAT_EQ(burning->mReceivedEnergy, -60.0f * step);
  // A shot outside the map's boundary is ignored; water is not.
  gScene->mMapOuterBoundaries.AddVertex(0, 0, 0);
  gScene->mMapOuterBoundaries.AddVertex(50, 0, 0);
  gScene->mMapOuterBoundaries.AddVertex(50, 50, 0);
  box->ReceiveEnergy(ENERGYTYPE_SHOT, 1.0f, nullptr);
  EXPECT_FALSE(box->mShot);
  box->ReceiveEnergy(ENERGYTYPE_WATER_FROM_INSIDE, -10.0f, nullptr);
  EXPECT_FLOAT_EQ(cold->mReceivedEnergy, -120.0f * step);
  // With no boundary points left, the same place accepts a shot again.
  gScene->mMapOuterBoundaries.RemoveAllPoints();
  box->ReceiveEnergy(ENERGYTYPE_FLIGHTSHOT, 1.0f, nullptr);
  EXPECT_TRUE(box->mShot);
  // An object without fire children: water does nothing.
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p");
  car->ReceiveEnergy(ENERGYTYPE_WATER, 100.0f, nullptr);
  EXPECT_FALSE(car->IsBurning());
}

// The function is static and gets its random draw as an argument, so this test needs no scene and
// gives the same result on each run.
TEST(ObjectExplosion, TheSoundFollowsTheForceAndOneDraw) {
  // Below 9000 the cases agree with q * 3 / 32767 cut to a whole number: 10923 gives just over 1
  // and so the second sound, 21846 just over 2 and the third, and only the highest draw, 32767,
  // reaches the fourth. From 9000 on, every draw listed gives explosion06 except 32767, which
  // gives explosion05.
  const struct {
    float force;
    int q;
    const char* sound;
  } cases[] = {
      {20.0f, 0, "mod:Audio/FX/destruction/explosion01.wav"},
      {20.0f, 10923, "mod:Audio/FX/destruction/explosion02.wav"},
      {20.0f, 21846, "mod:Audio/FX/destruction/explosion03.wav"},
      {8999.0f, 32767, "mod:Audio/FX/destruction/explosion04.wav"},
      {9000.0f, 0, "mod:Audio/FX/destruction/explosion06.wav"},
      {9000.0f, 32766, "mod:Audio/FX/destruction/explosion06.wav"},
      {9000.0f, 32767, "mod:Audio/FX/destruction/explosion05.wav"},
  };
  for (const auto& c : cases) EXPECT_EQ(EGenericObject::ExplosionSound(c.force, c.q), c.sound) << c.q;
}

}  // namespace
