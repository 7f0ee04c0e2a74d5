// Door motion and the open house: the smooth turn of a door by game time and
// speed, restarts, restored states; the shop's doors (groups, locks, broken
// doors), its entrance points, opening and closing by the squad inside, the
// upper parts, the map block by version, the save state and the door delta
// host to client through a memory stream.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/registrations/gameregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "tests/world/areafixture.h"
#include "units/eperson.h"
#include "world/edoormotion.h"
#include "world/eopenhouse.h"
#include "world/eprototypedoor.h"
#include "world/prototypeopenhouse.h"

namespace openhousetest {

// The doors' ids and positions used below belong to these two prototypes: the shop's entrance lies
// at ground level, the office's at a height of 150.
constexpr const char16_t* kShop = u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p";
constexpr const char16_t* kOffice = u"mod:Prototypes/OpenHouses/Office/office_floor.z4p";
// Ids of the shop's four doors. 205 and 206 form one group, so a call for either wing acts on
// both; 203 and 207 move on their own.
constexpr int kEntrance = 203, kLeftWing = 205, kRightWing = 206, kSliding = 207;

// The expected easing, written out here so that the motion is checked against a separate
// calculation. It is flat at both ends and symmetric: t = 0.5 gives 0.5, t = 0.25 gives 2.5 *
// 0.0625 = 0.15625.
float Smooth(float t) { return (3.0f - 2.0f * t) * t * t; }

// Compares the nine elements with a tolerance, because the matrices are built from float sines and
// cosines and need not match bit for bit.
bool SameRotation(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& b) {
  for (int i = 0; i < 9; ++i)
    if (std::fabs(a.m[i] - b.m[i]) > 1e-4f) return false;
  return true;
}

// Drives a motion without a house: the door supplies angle and axis, the entity receives the
// rotation. The step counts in these tests rest on one Update advancing 0.05 s of game time at
// speed 1.
class DoorMotionTest : public AreaFixture {
 protected:
  void SetUp() override {
    AreaFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before the game is used.
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0));
    ASSERT_NE(entity, nullptr);
  }
  void TearDown() override {
    // The speed is a global variable. Resetting it here covers a test that changed it and ended
    // early, which would otherwise alter the step counts of the next one.
    cvar::z4_gamespeed().SetFloat(1.0f);
    AreaFixture::TearDown();
  }
  // Steps until the motion stops, at most the bound.
  static int StepsToRest(EDoorMotion& motion, int bound = 1000) {
    // The bound ends the loop for a motion that does not come to rest; the count of 1000 then
    // fails the caller's comparison instead of hanging the run.
    int steps = 0;
    while (motion.IsMoving() && steps < bound) {
      motion.Update();
      ++steps;
    }
    return steps;
  }
  // The motions keep working from this object's address, so a test sets angle and axis before it
  // opens the door.
  EPrototypeDoor door;
  VisBaseEntity_cl* entity = nullptr;
};

TEST_F(DoorMotionTest, OpeningFollowsTheSmoothStepOfGameTime) {
  door.mOpenAngle = 90.0f;
  EDoorMotion motion(nullptr, &door, entity);
  // Open returns the state it found, kClosed, while GetState already reports the new one.
  EXPECT_EQ(motion.Open(1.0f), EDoorMotion::kClosed);
  EXPECT_EQ(motion.GetState(), EDoorMotion::kOpening);
  EXPECT_TRUE(motion.IsMoving());
  for (int i = 0; i < 10; ++i) motion.Update();  // 10 x 0.05 s
  EXPECT_NEAR(motion.GetElapsed(), 0.5f, 1e-5f);
  EXPECT_NEAR(motion.GetAngle(), Smooth(0.5f) * 90.0f, 1e-3f);
  EXPECT_NEAR(motion.GetAngle(), 45.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(entity->GetRotationMatrix(), VisMath_cl::EulerToMatrix(45.0f, 0, 0)));
  // A second Open during the opening changes neither the elapsed time nor the duration: the 3 s
  // are ignored, and the remaining 0.5 s of the first call take the 10 steps counted below.
  EXPECT_EQ(motion.Open(3.0f), EDoorMotion::kOpening);  // no restart
  EXPECT_NEAR(motion.GetElapsed(), 0.5f, 1e-5f);
  EXPECT_EQ(StepsToRest(motion), 10);
  EXPECT_EQ(motion.GetState(), EDoorMotion::kOpen);
  EXPECT_FALSE(motion.IsMoving());
  EXPECT_TRUE(SameRotation(entity->GetRotationMatrix(), VisMath_cl::EulerToMatrix(90.0f, 0, 0)));
}

TEST_F(DoorMotionTest, DurationsSpeedsAndRestarts) {
  door.mOpenAngle = 60.0f;
  struct Case {
    const char* name;
    float duration, speed;
    int steps;
  };
  // The step count is duration / (0.05 * speed): 1 / 0.1 = 10 at double speed, 0.5 / 0.025 = 20 at
  // half speed. A zero or negative duration is finished by the first update.
  const Case cases[] = {{"immediate", 0.0f, 1.0f, 1},
                        {"negative", -1.0f, 1.0f, 1},
                        {"one second", 1.0f, 1.0f, 20},
                        {"twice as fast", 1.0f, 2.0f, 10},
                        {"slow", 0.5f, 0.5f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cvar::z4_gamespeed().SetFloat(c.speed);
    EDoorMotion motion(nullptr, &door, entity);
    motion.Open(c.duration);
    motion.Update();
    // At double speed one update adds 0.05 * 2 = 0.1 s, so the speed scales the elapsed time and
    // not the duration.
    if (c.speed == 2.0f) {
      EXPECT_NEAR(motion.GetElapsed(), 0.1f, 1e-6f);
    }
    // The 1 stands for the update already made above.
    EXPECT_EQ(1 + StepsToRest(motion), c.steps);
    EXPECT_EQ(motion.GetState(), EDoorMotion::kOpen);
  }
  cvar::z4_gamespeed().SetFloat(1.0f);
  // Closing while still opening restarts from the full angle.
  EDoorMotion motion(nullptr, &door, entity);
  motion.Open(1.0f);
  for (int i = 0; i < 5; ++i) motion.Update();  // t = 0.25
  // The door has reached only 0.15625 * 60 = 9.375 degrees here, yet Close does not start from
  // there: the angle jumps to 60 and runs the whole way back.
  motion.Close(1.0f);
  EXPECT_EQ(motion.GetState(), EDoorMotion::kClosing);
  EXPECT_EQ(motion.GetAngle(), 60.0f);
  motion.Update();
  // Closing runs the same curve backwards: after 0.05 s the angle is Smooth(1 - 0.05) * 60, about
  // 59.57 degrees.
  EXPECT_NEAR(motion.GetAngle(), Smooth(0.95f) * 60.0f, 1e-3f);
  // With the update above this makes 20 steps, the full second, although the opening had run for
  // only a quarter of it.
  EXPECT_EQ(StepsToRest(motion), 19);
  EXPECT_EQ(motion.GetState(), EDoorMotion::kClosed);
  EXPECT_EQ(motion.GetAngle(), 0.0f);
  motion.Close(1.0f);  // closed: unchanged
  EXPECT_EQ(motion.GetState(), EDoorMotion::kClosed);
}

TEST_F(DoorMotionTest, AxisWeightsTurnAboutEachAxis) {
  door.mOpenAngle = 90.0f;
  // Each component scales the open angle for one Euler angle, so (1, 0, 1) with 90 degrees gives
  // (90, 0, 90).
  door.mAxis = VisVector_cl(1, 0, 1);
  EDoorMotion motion(nullptr, &door, entity);
  motion.Open(0.0f);
  motion.Update();
  EXPECT_TRUE(SameRotation(entity->GetRotationMatrix(), VisMath_cl::EulerToMatrix(90.0f, 0.0f, 90.0f)));
  // RotationAt works from the angle passed in and not from the current one: the motion rests at 90
  // degrees here.
  EXPECT_TRUE(SameRotation(motion.RotationAt(30.0f), VisMath_cl::EulerToMatrix(30.0f, 0.0f, 30.0f)));
}

TEST_F(DoorMotionTest, WithoutEntityOrGameNothingMoves) {
  door.mOpenAngle = 90.0f;
  EDoorMotion bare(nullptr, &door, nullptr);
  // Open still records the new state without an entity, but IsMoving stays false and Update adds
  // no time. Code that waits for the end of a motion must therefore ask IsMoving, not compare
  // states.
  bare.Open(1.0f);
  EXPECT_FALSE(bare.IsMoving());
  bare.Update();
  EXPECT_EQ(bare.GetElapsed(), 0.0f);
  EXPECT_EQ(bare.GetState(), EDoorMotion::kOpening);
  FakeGame::Mode() = -1;  // the editor's view: no game
  EDoorMotion motion(nullptr, &door, entity);
  // With a duration of 0 a single update would normally end in kOpen, so a state still at kOpening
  // shows that Update did nothing.
  motion.Open(0.0f);
  motion.Update();
  motion.ApplyPose();
  EXPECT_EQ(motion.GetState(), EDoorMotion::kOpening);
  EXPECT_TRUE(SameRotation(entity->GetRotationMatrix(), VisMatrix3x3_cl()));
}

TEST_F(DoorMotionTest, ARestoredMotionShowsItsPoseAndContinues) {
  door.mOpenAngle = 90.0f;
  EDoorMotion saved(nullptr, &door, entity);
  saved.Open(1.0f);
  for (int i = 0; i < 8; ++i) saved.Update();  // 0.4 s
  MemoryArchive a;
  ASSERT_TRUE(saved.SerializeTo(a));
  VisBaseEntity_cl* other = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0));
  // A second entity, still in its initial rotation, shows that the pose comes from the restored
  // state.
  EDoorMotion restored(nullptr, &door, other);
  ASSERT_TRUE(restored.SerializeFrom(a));
  EXPECT_EQ(restored.GetState(), EDoorMotion::kOpening);
  EXPECT_NEAR(restored.GetElapsed(), 0.4f, 1e-5f);
  // Reading the state turns the entity at once, with no Update in between: Smooth(0.4) = 2.2 *
  // 0.16 = 0.352, or 31.68 degrees.
  EXPECT_TRUE(SameRotation(other->GetRotationMatrix(), VisMath_cl::EulerToMatrix(Smooth(0.4f) * 90.0f, 0, 0)));
  // The saved duration came along too: 1.0 - 0.4 leaves 0.6 s, which is 12 steps.
  EXPECT_EQ(StepsToRest(restored), 12);
  // A cut state leaves the motion as it was.
  MemoryArchive cut;
  cut.Write(1.0f);
  EDoorMotion kept(nullptr, &door, other);
  EXPECT_FALSE(kept.SerializeFrom(cut));
  EXPECT_EQ(kept.GetState(), EDoorMotion::kClosed);
}

// ---------------------------------------------------------------- the open house

class OpenHouseTest : public AreaFixture {
 protected:
  void SetUp() override {
    AreaFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
  }
  // Creates a shop from its prototype. The checks are EXPECT because ASSERT cannot be used in a
  // function that returns a value, so the result may be null and the caller has to deal with it.
  EOpenHouse* Shop(const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    auto* house = static_cast<EOpenHouse*>(Create(kShop, at));
    EXPECT_NE(house, nullptr);
    EXPECT_EQ(house != nullptr ? house->mType : 0, ACTOR_OPEN_HOUSE);
    return house;
  }
  // Each UpdateDoors call moves the house's doors on by one step of 0.05 s at normal speed.
  static void Steps(EOpenHouse* house, int n) {
    for (int i = 0; i < n; ++i) house->UpdateDoors();
  }
  // An id without a record gives -1, which differs from the door states compared here, so a
  // missing door fails the comparison instead of crashing the test.
  static int State(EOpenHouse* house, int door) {
    const EOpenHouse::DoorRecord* record = house->GetDoorRecord(door);
    return record != nullptr ? record->state : -1;
  }
};

TEST_F(OpenHouseTest, TheShopsDoorsAndTheirGroup) {
  EOpenHouse* shop = Shop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetDoorRecords().GetCount(), 4);
  EXPECT_EQ(shop->GetEntranceDoorID(), kEntrance);
  EXPECT_TRUE(shop->IsEntranceDoor(kEntrance));
  EXPECT_FALSE(shop->IsEntranceDoor(kLeftWing));
  EXPECT_TRUE(shop->IsDoor(kSliding));
  EXPECT_TRUE(shop->IsWall(202));
  EXPECT_EQ(shop->GetChildID(1), kLeftWing);
  for (int door : {kEntrance, kLeftWing, kRightWing, kSliding}) EXPECT_EQ(State(shop, door), EOpenHouse::kDoorClosed);
  // One wing of the group opens both; idle only when both rest.
  shop->OpenDoor(kLeftWing);
  // IsDoorOpen follows the ordered state and is true as soon as OpenDoor returns; IsDoorIdle tells
  // whether the leaf has finished moving.
  EXPECT_TRUE(shop->IsDoorOpen(kLeftWing));
  EXPECT_TRUE(shop->IsDoorOpen(kRightWing));
  EXPECT_FALSE(shop->IsDoorIdle(kRightWing));
  EXPECT_TRUE(shop->IsDoorIdle(kEntrance));
  EXPECT_TRUE(shop->mDoorStatesChanged);
  // Opening the wings takes 1 s, or 20 steps: still moving after 19, at rest after one more.
  Steps(shop, 19);
  EXPECT_FALSE(shop->IsDoorIdle(kLeftWing));
  Steps(shop, 1);
  EXPECT_TRUE(shop->IsDoorIdle(kLeftWing));
  EXPECT_EQ(shop->GetDoorRecord(kRightWing)->motion.GetState(), EDoorMotion::kOpen);
  // The group's position: the average of both door points.
  EXPECT_EQ(shop->GetDoorPosition(kLeftWing, true), shop->GetDoorPosition(kRightWing, true));
  // Closing takes 0.8 s.
  shop->CloseDoor(kRightWing);
  EXPECT_FALSE(shop->IsDoorOpen(kLeftWing));
  // 16 steps of 0.05 s make up the 0.8 s.
  Steps(shop, 16);
  EXPECT_TRUE(shop->IsDoorIdle(kLeftWing));
  EXPECT_EQ(shop->GetDoorRecord(kLeftWing)->motion.GetState(), EDoorMotion::kClosed);
  // An unknown door: nothing.
  shop->OpenDoor(999);
  // An id the house does not know counts as idle, so waiting for such a door ends at once.
  EXPECT_TRUE(shop->IsDoorIdle(999));
}

TEST_F(OpenHouseTest, LockedDoorsStayShutUntilBroken) {
  EOpenHouse* shop = Shop();
  shop->SetDoorState(kEntrance, EOpenHouse::kDoorLocked);
  // Locking the entrance is enough for the house to count as locked; the other three doors keep
  // their closed state.
  EXPECT_TRUE(shop->IsLocked());
  shop->OpenDoor(kEntrance);
  EXPECT_EQ(State(shop, kEntrance), EOpenHouse::kDoorLocked);
  // The refused order starts no motion either, so the door counts as idle.
  EXPECT_TRUE(shop->IsDoorIdle(kEntrance));
  ASSERT_NE(shop->GetDoorParts().Find(kEntrance), nullptr);
  EXPECT_NE(shop->GetDoorParts().Find(kEntrance)->value.mEntity, nullptr);
  shop->BreakDoor(kEntrance);
  EXPECT_EQ(State(shop, kEntrance), EOpenHouse::kDoorOpenForGood);
  EXPECT_TRUE(shop->IsDoorOpen(kEntrance));
  // Breaking removes the entity but keeps the part's entry in the table. Code that walks the parts
  // must therefore expect a null mEntity.
  EXPECT_EQ(shop->GetDoorParts().Find(kEntrance)->value.mEntity, nullptr);
  shop->CloseDoor(kEntrance);  // open for good
  EXPECT_EQ(State(shop, kEntrance), EOpenHouse::kDoorOpenForGood);
}

TEST_F(OpenHouseTest, EntrancePointsLie120ApartAboutTheDoor) {
  // The second place lies away from the origin, so an entrance point that left out the house's
  // position would fail there.
  for (const VisVector_cl& at : {VisVector_cl(0, 0, 0), VisVector_cl(-3500, 1200, 0)}) {
    EOpenHouse* shop = Shop(at);
    VisVector_cl front, back;
    shop->GetEntrancePosition(front, true);
    shop->GetEntrancePosition(back, false);
    EXPECT_NEAR((front - back).GetLength(), 120.0f, 1e-3f);
    const VisVector_cl centre = shop->GetDoorPosition(kEntrance, VisVector_cl(0, 0, 0));
    EXPECT_NEAR(((front + back) * 0.5f - centre).GetLength(), 0.0f, 1e-3f);
    // Along the door's local x axis: the door faces out of the shop (-y).
    const EPrototypeDoor* entrance = static_cast<PrototypeOpenHouse*>(shop->mPrototype)->GetEntranceDoor();
    ASSERT_NE(entrance, nullptr);
    // The order matters: the door's rotation takes its local x axis into the house, then the
    // house's rotation takes it into the world.
    const VisVector_cl axis = shop->mRotation * (entrance->mRotation * VisVector_cl(1, 0, 0));
    EXPECT_NEAR((front - centre).GetLength(), 60.0f, 1e-3f);
    // Dividing by the distance of 60 gives a unit vector. A dot product of 1 means the same
    // direction, so this also fixes which side is the front; -1 would mean the two points were
    // swapped.
    EXPECT_NEAR(((front - centre) * (1.0f / 60.0f)).Dot(axis), 1.0f, 1e-4f);
  }
}

TEST_F(OpenHouseTest, AGroundEntranceLiesBelow100) {
  EOpenHouse* shop = Shop();
  EXPECT_TRUE(shop->HasGroundEntrance());
  auto* office = static_cast<EOpenHouse*>(Create(kOffice, VisVector_cl(3000, 0, 0)));
  ASSERT_NE(office, nullptr);
  EXPECT_FALSE(office->HasGroundEntrance());  // at 150
  auto* prototype = static_cast<PrototypeOpenHouse*>(office->mPrototype);
  EPrototypeDoor* entrance = prototype->GetEntranceDoor();
  // The height is read from the prototype at each call, so changing it there shows in a house that
  // already exists. The limit is strict: 99 counts as ground, 100 does not.
  entrance->mPosition.z = 99.0f;
  EXPECT_TRUE(office->HasGroundEntrance());
  entrance->mPosition.z = 100.0f;
  EXPECT_FALSE(office->HasGroundEntrance());
  entrance->mEntrance = false;  // no entrance at all counts as one
  EXPECT_TRUE(office->HasGroundEntrance());
  // Houses refer to the prototype and do not own their door data, so the values changed above are
  // put back.
  entrance->mEntrance = true;
  entrance->mPosition.z = 150.0f;
}

TEST_F(OpenHouseTest, TheSquadInsideOpensTheHouse) {
  EOpenHouse* shop = Shop();
  auto* person = static_cast<EPerson*>(Create(u"mod:Prototypes/Persons/Civil/civilian.z4p", VisVector_cl(0, 0, 0)));
  ASSERT_NE(person, nullptr);
  person->SetRole(ROLE_SQUAD, false);
  // A squad person who exists but is not listed as inside does not open the house.
  shop->UpdateOpenCloseState();
  EXPECT_FALSE(shop->IsOpened());
  shop->AddSquadPerson(person);
  EXPECT_EQ(shop->AddSquadPerson(person), 0);  // listed once
  EXPECT_TRUE(shop->HasSquadPersonsInside());
  shop->UpdateOpenCloseState();
  EXPECT_TRUE(shop->IsOpened());
  EXPECT_TRUE(shop->IsDoorOpen(kEntrance));
  // The upper floor goes: the ceiling is hidden.
  ASSERT_NE(shop->GetCeiling().mEntity, nullptr);
  // An empty visibility mask hides the ceiling in every view while its entity stays in place;
  // closing gives it a non-zero mask again.
  EXPECT_EQ(shop->GetCeiling().mEntity->GetVisibleBitmask(), 0u);
  // The injured person is still on the list but no longer holds the house open, so the update
  // closes both the house and its entrance.
  person->mState = EPerson::PERSONSTATE_INJURED;
  shop->UpdateOpenCloseState();
  EXPECT_FALSE(shop->IsOpened());
  EXPECT_FALSE(shop->IsDoorOpen(kEntrance));
  EXPECT_NE(shop->GetCeiling().mEntity->GetVisibleBitmask(), 0u);
  // Forced open: Close does nothing until the ceiling shows again.
  shop->ShowCeiling(true, false, false);
  EXPECT_TRUE(shop->IsOpened());
  shop->Close(true);
  EXPECT_TRUE(shop->IsOpened());
  // Taking back the forced state closes the house here, since the only person inside is still
  // injured.
  shop->ShowCeiling(false, false, true);
  EXPECT_FALSE(shop->IsOpened());
  // Another player's unit does not hold it open in a multiplayer game.
  person->mState = EPerson::PERSONSTATE_NORMAL;
  person->mPlayer = 1;
  FakeGame::Mode() = 1;
  // This hook supplies the local player's index. Index 0 does not match the person's player 1,
  // index 1 further down does.
  GetSceneLink().currentPlayerIndex = [] { return 0; };
  shop->UpdateOpenCloseState();
  EXPECT_FALSE(shop->IsOpened());
  GetSceneLink().currentPlayerIndex = [] { return 1; };
  shop->UpdateOpenCloseState();
  EXPECT_TRUE(shop->IsOpened());
  shop->RemoveSquadPerson(person);
  EXPECT_FALSE(shop->HasSquadPersonsInside());
}

// A house that burns out hurts the civilians inside it; a loaded save brings their states
// along, so a house read back burnt out hurts nobody again.
TEST_F(OpenHouseTest, ABurntOutHouseHurtsItsCiviliansOnlyInPlay) {
  for (const bool loading : {false, true}) {
    SCOPED_TRACE(loading ? "loading a save" : "in play");
    EOpenHouse* shop = Shop(VisVector_cl(loading ? 4000.0f : 0.0f, 0, 0));
    ASSERT_NE(shop, nullptr);
    auto* person = static_cast<EPerson*>(Create(u"mod:Prototypes/Persons/Civil/civilian.z4p", VisVector_cl(0, 0, 0)));
    ASSERT_NE(person, nullptr);
    person->SetRole(ROLE_CIVILIAN, false);
    // This id ties the civilian to the house; without it the burning would have nobody to hurt.
    person->mEnteredHouseID = shop->mID;
    ASSERT_FALSE(person->IsInjured());
    // The flag is set only around the change of the model variant, so it is the one difference
    // between the two rounds that bears on the injury, and it does not reach the creation of the
    // next house.
    gScene->mLoadingSave = loading;
    shop->SetModelVariant(OBS_FULLBURNED, true);
    gScene->mLoadingSave = false;
    EXPECT_EQ(person->IsInjured(), !loading);
  }
}

TEST_F(OpenHouseTest, TheDoorsActionTypeGivesItsFirstState) {
  auto* prototype = static_cast<PrototypeOpenHouse*>(Get(kShop));
  ASSERT_NE(prototype, nullptr);
  EPrototypeDoor* sliding = prototype->FindDoor(kSliding);
  EPrototypeDoor* entrance = prototype->FindDoor(kEntrance);
  ASSERT_NE(sliding, nullptr);
  struct Case {
    int action, state;
  };
  // Action types 16, 17 and 18 choose open, locked and open for good; others, such as 0 and 5,
  // leave the door closed.
  const Case cases[] = {{0, EOpenHouse::kDoorClosed},
                        {16, EOpenHouse::kDoorOpen},
                        {17, EOpenHouse::kDoorLocked},
                        {18, EOpenHouse::kDoorOpenForGood},
                        {5, EOpenHouse::kDoorClosed}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // The action type is read when a house is created, so it has to be set on the shared prototype
    // before Shop is called.
    sliding->mActionType = c.action;
    entrance->mActionType = c.action;
    EOpenHouse* shop = Shop(VisVector_cl(x, 0, 0));
    x += 3000;
    EXPECT_EQ(State(shop, kSliding), c.state);
    EXPECT_EQ(State(shop, kEntrance), c.state);
    if (c.action == 16) {
      // The revolving entrance opens at once: open at the first update.
      EXPECT_EQ(shop->GetDoorRecord(kEntrance)->motion.GetState(), EDoorMotion::kOpening);
      // One step completes the opening, so this door's motion was started without a duration,
      // unlike the wings, which need 20 steps.
      Steps(shop, 1);
      EXPECT_EQ(shop->GetDoorRecord(kEntrance)->motion.GetState(), EDoorMotion::kOpen);
    }
    if (c.action == 18) {
      shop->CloseDoor(kEntrance);
      EXPECT_EQ(State(shop, kEntrance), EOpenHouse::kDoorOpenForGood);
    }
  }
  // The prototype is shared, so its doors get their plain action type back for houses created
  // later.
  sliding->mActionType = 0;
  entrance->mActionType = 0;
}

TEST_F(OpenHouseTest, MapBlockByVersion) {
  EOpenHouse* shop = Shop(VisVector_cl(500, 500, 0));
  const std::string block = MapBlockOf(shop);
  // Stops here for a block too short to hold a version, because size() - 4 below is unsigned and
  // would wrap to a huge position.
  ASSERT_GE(block.size(), 4u);
  gScene->RemoveActor(shop);  // its id is the block's
  // The open house's own version is the block's last four bytes.
  for (uint32_t version : {256u, 257u}) {
    SCOPED_TRACE(version);
    std::string bytes = block;
    // Only the version changes and the data before it stays the same, so both numbers must be
    // accepted for the same layout.
    bytes.replace(bytes.size() - 4, 4, U32(version));
    auto* read = new EOpenHouse();
    ASSERT_TRUE(ReadBytes(bytes, [&](BLFile* f) { return read->ReadFromMap(f); })) << console.All();
    EXPECT_EQ(read->GetDoorRecords().GetCount(), 4);
    // Writing uses the current version whichever one was read, so both rounds give back the
    // original block byte for byte.
    EXPECT_TRUE(MapBlockOf(read) == block);
    // Frees the id for the next round, which reads the same one from the block.
    gScene->RemoveActor(read);
  }
  std::string newer = block;
  newer.replace(newer.size() - 4, 4, U32(258));
  auto* refused = new EOpenHouse();
  EXPECT_FALSE(ReadBytes(newer, [&](BLFile* f) { return refused->ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?Invalid open house version 258")) << console.All();
  // A refused house has not been entered in the scene, so it is deleted directly and not through
  // RemoveActor.
  EXPECT_NE(gScene->GetActor(refused->mID), refused);
  delete refused;
}

// Doors saved open are put into their open pose at the first update (their
// motion replayed without duration); a closing door goes on from its saved
// time.
TEST_F(OpenHouseTest, SavedDoorsComeBackOpenMovingOrBroken) {
  EOpenHouse* shop = Shop();
  shop->OpenDoor(kLeftWing);
  Steps(shop, 6);  // the group still opening
  shop->OpenDoor(kEntrance);
  // These steps also finish the wings, which had 0.7 s left, so by the time of the save the group
  // rests open.
  Steps(shop, 20);
  shop->CloseDoor(kEntrance);
  Steps(shop, 6);  // closing: 0.3 of 0.8
  shop->BreakDoor(kSliding);
  shop->mJumppadState = 2;
  shop->mJumppadId = 77;
  // The copy starts with its own intact, closed doors, so whatever differs from that below was
  // brought by the state.
  EOpenHouse* copy = Shop(VisVector_cl(0, 0, 0));
  ASSERT_TRUE(CopyState(shop, copy)) << console.All();
  EXPECT_EQ(State(copy, kLeftWing), EOpenHouse::kDoorOpen);
  EXPECT_EQ(State(copy, kEntrance), EOpenHouse::kDoorClosed);
  EXPECT_EQ(copy->GetDoorRecord(kEntrance)->motion.GetState(), EDoorMotion::kClosing);
  EXPECT_NEAR(copy->GetDoorRecord(kEntrance)->motion.GetElapsed(), 0.3f, 1e-5f);
  EXPECT_EQ(State(copy, kSliding), EOpenHouse::kDoorOpenForGood);
  // Restoring the state also removes the door entity that creating the copy had made.
  EXPECT_EQ(copy->GetDoorParts().Find(kSliding)->value.mEntity, nullptr);
  EXPECT_EQ(copy->mJumppadState, 2);
  EXPECT_EQ(copy->mJumppadId, 77);
  Steps(copy, 1);
  EXPECT_EQ(copy->GetDoorRecord(kLeftWing)->motion.GetState(), EDoorMotion::kOpen);
  EXPECT_EQ(copy->GetDoorRecord(kRightWing)->motion.GetState(), EDoorMotion::kOpen);
  EXPECT_FALSE(copy->IsDoorIdle(kEntrance));
  // 6 steps before the save, 1 above and 9 here make 16, the full 0.8 s of closing.
  Steps(copy, 9);
  EXPECT_TRUE(copy->IsDoorIdle(kEntrance));
  EXPECT_EQ(copy->GetDoorRecord(kEntrance)->motion.GetState(), EDoorMotion::kClosed);
}

TEST_F(OpenHouseTest, DoorDeltasTravelHostToClient) {
  EOpenHouse* host = Shop();
  EOpenHouse* client = Shop(VisVector_cl(0, 0, 0));
  // Both sides get their state copy before any update is exchanged; the host's is checked below.
  gScene->CreateStateCopy(host);
  gScene->CreateStateCopy(client);
  ASSERT_NE(host->mStateTwin, nullptr);
  // Drops the changes left over from creating the house, so that the next update reports the
  // opened entrance alone.
  host->ClearNetChanges();
  host->mDoorStatesChanged = false;
  host->OpenDoor(kEntrance);
  // Mode 0 with no stream only asks whether there is something to send. It leaves the changed
  // doors marked, so the write in mode 1 below still finds them; that write clears the mark.
  EXPECT_GE(host->WriteNetUpdate(nullptr, 0), 1);
  MemoryArchive stream;
  EXPECT_GE(host->WriteNetUpdate(&stream, 1), 1);
  EXPECT_FALSE(host->mDoorStatesChanged);
  client->ReadNetUpdate(&stream);
  EXPECT_EQ(State(client, kEntrance), EOpenHouse::kDoorOpen);
  // The client receives the door's state and starts the motion itself, so the leaf turns there as
  // well instead of jumping open.
  EXPECT_EQ(client->GetDoorRecord(kEntrance)->motion.GetState(), EDoorMotion::kOpening);
  EXPECT_EQ(State(client, kLeftWing), EOpenHouse::kDoorClosed);
  // A second write sends no door list.
  MemoryArchive again;
  host->WriteNetUpdate(&again, 1);
  // The client's door is closed by hand, so that a door list in the second stream would show by
  // opening it again.
  client->SetDoorState(kEntrance, EOpenHouse::kDoorClosed);
  client->ReadNetUpdate(&again);
  EXPECT_EQ(State(client, kEntrance), EOpenHouse::kDoorClosed);
  // Open for good on the host: the client's door entity goes.
  host->BreakDoor(kSliding);
  host->mJumppadState = 1;
  MemoryArchive broken;
  // The answer grades the change: 2 for an urgent one, against the 1 that is enough for an
  // ordinary one.
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 2);  // the jump pad counts as urgent
  host->WriteNetUpdate(&broken, 1);
  client->ReadNetUpdate(&broken);
  EXPECT_EQ(State(client, kSliding), EOpenHouse::kDoorOpenForGood);
  EXPECT_EQ(client->GetDoorParts().Find(kSliding)->value.mEntity, nullptr);
  EXPECT_EQ(client->mJumppadState, 1);
}

}  // namespace openhousetest
