// Entering houses: the 50-unit reach of the entrance door, the door opened
// first, the walk of speed x 50 x the step that snaps onto the point behind
// the door, the queued house record and its 60-unit check, a locked door's
// hint, the end that leaves a following move alone, a person in a vehicle
// that is no turntable ladder; opening a door within 100 units; smashing a
// door; the blocks (base part first, an earlier entry block, cut blocks).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/eactiondoorsplinter.h"
#include "actions/eactionenterhouse.h"
#include "actions/eactionlist.h"
#include "actions/eactionopendoor.h"
#include "actions/eactionupdateenteredhouse.h"
#include "actions/movestep.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "tests/actions/housefixture.h"
#include "tests/units/personfixture.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

namespace enterhouse_test {

// Adds nothing to HouseFixture and just gives the tests a suite name. From the base come the shop,
// the points in front of and behind its entrance, the outward direction, and the helpers that
// create persons and step their lists.
class EnterHouse : public HouseFixture {};

TEST_F(EnterHouse, TheEntranceDoorsReachIs50Units) {
  struct Case {
    float distance;
    bool enters;
  };
  // The values lie close on both sides of the limit: 49.9 still enters, 50.5 does not.
  for (const Case& c : {Case{0.0f, true}, Case{49.9f, true}, Case{50.5f, false}}) {
    SCOPED_TRACE(c.distance);
    EPerson* person = PersonAt(c.distance);
    ASSERT_NE(person, nullptr);
    // Makes sure the person really stands at the distance asked for; an offset of half a unit
    // would already blur the cases around 50.
    ASSERT_NEAR(person->GetDistanceXYToPoint(front), c.distance, 0.01f);
    ASSERT_NE(person->PushActionEnterHouse(ACTION_NEWLIST, shop), nullptr);
    EXPECT_FALSE(Head<EActionEnterHouse>(person)->IsInterruptible());
    StepList(person);
    // One step decides: a person too far away has an empty list after it, one within reach is
    // still busy with the entry.
    EXPECT_EQ(person->HasAnyAction(), c.enters) << "too far: aborted at once";
    Run(person);
    EXPECT_EQ(person->mEnteredHouseID, c.enters ? shop->mID : -1);
    if (c.enters) {
      EXPECT_LT(person->GetDistanceXYToPoint(behind), 60.0f);
    }
    // The cases share one shop, so the person is taken out and the door closed again; each case
    // then begins with the same house.
    person->SetEnteredHouse(nullptr);
    shop->SetDoorState(shop->GetEntranceDoorID(), EOpenHouse::kDoorClosed);
  }
}

TEST_F(EnterHouse, AClosedDoorOpensFirstAnOpenOneLetsTheWalkStartAtOnce) {
  const int door = shop->GetEntranceDoorID();
  ASSERT_FALSE(shop->IsDoorOpen(door));
  EPerson* person = PersonAt(10.0f);
  ASSERT_NE(person, nullptr);
  ASSERT_NE(person->PushActionEnterHouse(ACTION_NEWLIST, shop), nullptr);
  EActionEnterHouse* enter = Head<EActionEnterHouse>(person);
  StepList(person);
  EXPECT_TRUE(shop->IsDoorOpen(door));
  // A door may stand open and still at once, with no movement to wait for. The waiting state is
  // checked only if the door is really moving.
  if (!shop->IsDoorIdle(door)) {
    EXPECT_TRUE(enter->mDoorOpening);
    EXPECT_FALSE(enter->mEntering) << "the walk waits for the door";
  }
  int steps = 0;
  // StepList moves just the person's actions, so the door has to be advanced separately or the
  // wait would never end. The bound of 100 turns a door that gets stuck into a failed check
  // instead of an endless loop.
  while (!enter->mEntering && steps < 100) {
    shop->UpdateDoors();
    StepList(person);
    ++steps;
  }
  EXPECT_TRUE(enter->mEntering);
  EXPECT_TRUE(shop->IsDoorIdle(door)) << "the walk starts once the door stands still";
  EXPECT_FALSE(enter->mDoorOpening);
  // Drops the first entry after its walk has begun, leaving the door open and still for the second
  // person.
  person->ClearActions();

  // The door is open now and still: the walk starts in the first update.
  EPerson* second = PersonAt(20.0f);
  ASSERT_NE(second->PushActionEnterHouse(ACTION_NEWLIST, shop), nullptr);
  EActionEnterHouse* again = Head<EActionEnterHouse>(second);
  StepList(second);
  EXPECT_FALSE(again->mDoorOpening);
  EXPECT_TRUE(again->mEntering);
  // The record is queued behind the entry as soon as the walk starts, not when it ends.
  EXPECT_TRUE(second->IsNextAction(EActionUpdateEnteredHouse::kClassName)) << "the house record is queued next";
}

TEST_F(EnterHouse, TheWalkStepsSpeedTimes50TimesTheStepAndSnapsOntoTheTarget) {
  // With the door already open there is no waiting, so the very first step walks and can be
  // measured.
  shop->SetDoorState(shop->GetEntranceDoorID(), EOpenHouse::kDoorOpen);
  EPerson* person = PersonAt(0.0f);
  ASSERT_NE(person, nullptr);
  ASSERT_NE(person->PushActionEnterHouse(ACTION_NEWLIST, shop), nullptr);
  EActionEnterHouse* enter = Head<EActionEnterHouse>(person);
  const VisVector_cl start = person->mPosition;
  StepList(person);
  ASSERT_TRUE(enter->mEntering);
  // 50 x 0.05 is 2.5, so a person of speed 2 covers 5 units in a step.
  const float step = person->GetSpeed() * 50.0f * 0.05f;
  ASSERT_GT(step, 0.0f);
  VisVector_cl moved = person->mPosition - start;
  // The walk is measured on the ground plane; a difference in floor height would otherwise
  // lengthen it.
  moved.z = 0.0f;
  // The turn towards the door may shift the person a little first.
  EXPECT_NEAR(moved.GetLength(), step, 0.6f);
  EXPECT_NEAR(person->mCurrentSpeed, person->GetSpeed(), 1e-3f);
  // Copied because the list deletes the entry when it is done, after which the enter pointer must
  // not be used. For the same reason the loop asks the person for its current action.
  const VisVector_cl target = enter->mTargetPosition;
  int steps = 1;
  while (person->IsCurrentAction(EActionEnterHouse::kClassName) && steps < 400) {
    const VisVector_cl before = person->mPosition;
    StepList(person);
    ++steps;
    VisVector_cl d = person->mPosition - before;
    d.z = 0.0f;
    // No step may be longer than the walking step. The last one, which snaps onto the target,
    // covers just the rest and so is shorter or equal.
    EXPECT_LE(d.GetLength(), step + 1e-3f);
  }
  EXPECT_FALSE(person->IsCurrentAction(EActionEnterHouse::kClassName));
  VisVector_cl left = person->mPosition - target;
  left.z = 0.0f;
  EXPECT_LT(left.GetLength(), 30.0f) << "on the target or a free place beside it";
  EXPECT_TRUE(person->IsCurrentAction(EActionUpdateEnteredHouse::kClassName));
  // The entry has not set the house itself on this path; it takes one more step, in which the
  // queued record runs.
  StepList(person);
  EXPECT_EQ(person->mEnteredHouseID, shop->mID);
}

TEST_F(EnterHouse, TheHouseRecordChecksItsDistance) {
  struct Case {
    float offset;
    bool recorded;
  };
  for (const Case& c : {Case{59.0f, true}, Case{61.0f, false}}) {
    SCOPED_TRACE(c.offset);
    EPerson* person = Person(kCivilian, behind);
    ASSERT_NE(person, nullptr);
    const VisVector_cl expected = behind;
    // The bounding radius is added because the check counts from the person's edge. With a radius
    // of r the centre is at 59 + r and the distance that counts is 59, within the limit of 60; at
    // 61 + r it is 61 and the record is refused.
    person->SetPosition(expected + VisVector_cl(c.offset + person->GetBoundingRadiusXY(), 0, 0));
    ASSERT_NE(person->PushActionUpdateEnteredHouse(ACTION_NEWLIST, expected, shop), nullptr);
    EXPECT_FALSE(Head<EActionUpdateEnteredHouse>(person)->IsInterruptible());
    StepList(person);
    EXPECT_FALSE(person->HasAnyAction());
    // The action finishes in one step either way; a refused record shows only in the id, which
    // stays -1 for no house.
    EXPECT_EQ(person->mEnteredHouseID, c.recorded ? shop->mID : -1);
    // A record of no house takes the person out again.
    if (c.recorded) {
      person->SetPosition(expected);
      // A null house is a valid request here and means leaving. That differs from
      // PushActionEnterHouse, which gives no action for a null house, as the end of this test
      // shows.
      ASSERT_NE(person->PushActionUpdateEnteredHouse(ACTION_NEWLIST, expected, nullptr), nullptr);
      StepList(person);
      EXPECT_EQ(person->mEnteredHouseID, -1);
    }
  }
  // Only persons take the record.
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", behind);
  ASSERT_NE(box, nullptr);
  // Both push calls answer null for an object that is no person, so a caller has to check the
  // result before using it.
  EXPECT_EQ(box->PushActionUpdateEnteredHouse(ACTION_NEWLIST, behind, shop), nullptr);
  EXPECT_EQ(box->PushActionEnterHouse(ACTION_NEWLIST, shop), nullptr);
  EPerson* person = PersonAt(0.0f);
  EXPECT_EQ(person->PushActionEnterHouse(ACTION_NEWLIST, nullptr), nullptr);
}

TEST_F(EnterHouse, ALockedDoorGivesTheHintUnlessThePersonCarriesTheAxe) {
  shop->SetDoorState(shop->GetEntranceDoorID(), EOpenHouse::kDoorLocked);
  struct Case {
    int equipment;
    size_t hints;
  };
  for (const Case& c : {Case{EQUIP_NONE, 1}, Case{EQUIP_FIREAXE, 0}}) {
    SCOPED_TRACE(c.equipment);
    // The recorded hints are shared between the cases, so the first one's hint would be counted
    // for the second.
    HouseHints().clear();
    EPerson* person = PersonAt(5.0f);
    ASSERT_NE(person, nullptr);
    // Both cases use a commandable person of player 0 and differ in the equipment alone, so the
    // axe is what silences the hint.
    person->SetCommandable(true);
    person->mPlayer = 0;
    person->mEquipment = c.equipment;
    const VisVector_cl start = person->mPosition;
    ASSERT_NE(person->PushActionEnterHouse(ACTION_NEWLIST, shop), nullptr);
    StepList(person);
    // The axe suppresses the hint but does not open the door: in both cases the action is finished
    // after one step, with the person where it was and in no house.
    EXPECT_FALSE(person->HasAnyAction()) << "done without entering";
    EXPECT_EQ(person->mEnteredHouseID, -1);
    EXPECT_EQ(person->mPosition, start);
    // A fatal check, because the first element is read right below and would not exist in an empty
    // list.
    ASSERT_EQ(HouseHints().size(), c.hints);
    if (c.hints > 0) {
      EXPECT_EQ(HouseHints()[0], "ALLM_DOOR_CLOSED");
    }
  }
}

TEST_F(EnterHouse, TheNormalEndBeforeAMoveKeepsTheMovingFlag) {
  struct Case {
    bool aborted;
    bool withMove;
    bool keepsMoving;
  };
  // Just the first case keeps the flag: a normal end with a move queued behind it. An abort clears
  // it in spite of the move, and a normal end with nothing behind it clears it as well.
  const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aborted << c.withMove);
    EPerson* person = PersonAt(0.0f);
    ASSERT_NE(person, nullptr);
    EActionEnterHouse* enter = person->PushActionEnterHouse(ACTION_NEWLIST, shop);
    ASSERT_NE(enter, nullptr);
    // Appended, so the move stands directly behind the entry, where End can find it as the next
    // action.
    if (c.withMove) person->PushEActionMove(ACTION_APPEND, 500, 500, 0);
    person->SetMovingFlag(true);
    // End is called directly and not through the list, so the entry is still the head and the move
    // still next while it runs.
    enter->End(c.aborted);
    EXPECT_EQ(person->mMoving || person->mRouteMoving, c.keepsMoving);
    person->ClearActions();
  }
}

TEST_F(EnterHouse, APersonInAVehicleThatIsNoLadderAbortsWithNothingChanged) {
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p", front + outward * 400.0f);
  // Without a usable prototype in the game data the test is skipped rather than failed.
  if (car == nullptr || car->mType != ACTOR_VEHICLE) GTEST_SKIP() << "no civil car prototype";
  EPerson* person = PersonAt(0.0f);
  ASSERT_NE(person, nullptr);
  // The person is put into the car directly, without an action, so the list holds nothing but the
  // entry.
  person->SetEnteredCar(static_cast<EVehicle*>(car));
  const VisVector_cl start = person->mPosition;
  ASSERT_NE(person->PushActionEnterHouse(ACTION_NEWLIST, shop), nullptr);
  StepList(person);
  EXPECT_FALSE(person->HasAnyAction());
  EXPECT_EQ(person->mPosition, start);
  // The aborted entry must not take the person out of the car either.
  EXPECT_EQ(person->GetEnteredCarID(), car->mID);
  EXPECT_EQ(person->mEnteredHouseID, -1);
}

TEST_F(EnterHouse, APersonInTheLaddersBasketWaitsForItThenStepsInBesideTheOneItLeads) {
  EGenericObject* object = Create(u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p", front + outward * 600.0f);
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->mType, ACTOR_VEHICLE);
  auto* dlk = static_cast<EVehicle*>(object);
  ASSERT_NE(dlk->GetRole(), nullptr);
  // The role's type is compared first because the cast below is unchecked.
  ASSERT_EQ(dlk->GetRole()->mType, VehicleRoleDLK::kType);
  auto* ladder = static_cast<VehicleRoleDLK*>(dlk->GetRole());
  EPerson* person = PersonAt(0.0f);
  EPerson* led = PersonAt(30.0f);
  ASSERT_NE(led, nullptr);
  // The link between person and ladder has two sides: the person knows its vehicle, the ladder its
  // occupant. Both are set here, and both must be undone by the entry.
  person->SetEnteredCar(dlk);
  ladder->SetOccupant(person);
  person->mLinkedPersonID = led->mID;
  // While this flag is set the entry does nothing but stay at the head of the list: three steps,
  // and the position has not changed.
  ladder->mMoving = true;
  ASSERT_NE(person->PushActionEnterHouse(ACTION_NEWLIST, shop), nullptr);
  const VisVector_cl start = person->mPosition;
  for (int i = 0; i < 3; ++i) {
    StepList(person);
    EXPECT_TRUE(person->IsCurrentAction(EActionEnterHouse::kClassName)) << "the basket still moves";
  }
  EXPECT_EQ(person->mPosition, start);
  ladder->mMoving = false;
  StepList(person);
  EXPECT_TRUE(person->IsCurrentAction(EActionUpdateEnteredHouse::kClassName));
  EXPECT_LT(person->GetDistanceXYToPoint(behind), 100.0f);
  // Unlike the walk through the door, this way sets the house in the same step: the queued record
  // is the current action but has not run yet.
  EXPECT_EQ(person->mEnteredHouseID, shop->mID);
  EXPECT_EQ(person->GetEnteredCarID(), -1);
  EXPECT_EQ(ladder->GetOccupant(), nullptr);
  // The person being led has no action of its own; the entry of the leader takes it along, with
  // the same house and rotation.
  EXPECT_EQ(led->mEnteredHouseID, shop->mID);
  EXPECT_EQ(led->mRotation, person->mRotation);
  VisVector_cl offset;
  led->GetPositionOffset(offset);
  // The offset is given relative to the person, so it has to be turned by the leader's rotation
  // before it is added to the position.
  EXPECT_EQ(led->mPosition, person->mPosition + person->mRotation * offset);
  person->mLinkedPersonID = -1;
}

TEST_F(EnterHouse, ADoorOpensWithin100Units) {
  RecordingConsole console;
  const int door = shop->GetEntranceDoorID();
  VisVector_cl at;
  shop->GetChildPosition(at, door);
  struct Case {
    float distance;
    bool opens;
    const char* line;
  };
  // The limit itself is still in reach: 100.0 opens, 100.5 does not and prints the distance with
  // two decimals.
  const Case cases[] = {{100.0f, true, nullptr}, {100.5f, false, "?door is too far away (100.50)!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // The first case leaves the door open, which would make the second pass or fail for the wrong
    // reason.
    shop->SetDoorState(door, EOpenHouse::kDoorClosed);
    EPerson* person = Person(kCivilian, at);
    ASSERT_NE(person, nullptr);
    // As with the house record, the radius is added so that the distance counted from the person's
    // edge is the one in the table.
    person->SetPosition(at + outward * (c.distance + person->GetBoundingRadiusXY()));
    ASSERT_NE(person->PushActionOpenDoor(ACTION_NEWLIST, shop, door), nullptr);
    StepList(person);
    EXPECT_FALSE(person->HasAnyAction());
    EXPECT_EQ(shop->IsDoorOpen(door), c.opens);
    if (c.line != nullptr) {
      EXPECT_TRUE(console.Printed(c.line)) << console.All();
    }
  }
  shop->SetDoorState(door, EOpenHouse::kDoorLocked);
  // At 20 units the distance cannot be the reason, so the refusal comes from the lock. The door
  // also stays locked afterwards.
  EPerson* person = Person(kCivilian, at + outward * 20.0f);
  ASSERT_NE(person->PushActionOpenDoor(ACTION_NEWLIST, shop, door), nullptr);
  StepList(person);
  EXPECT_TRUE(console.Printed("door is locked!")) << console.All();
  EXPECT_TRUE(shop->IsDoorLocked(door));
  EXPECT_EQ(person->PushActionOpenDoor(ACTION_NEWLIST, nullptr, door), nullptr);
}

TEST_F(EnterHouse, TheSplinterActionBreaksTheDoorAndEndsAfterFourSeconds) {
  const int door = shop->GetEntranceDoorID();
  // The door must have an entry among the parts, since its model is looked up there again after
  // the break.
  ASSERT_NE(shop->GetDoorParts().Find(door), nullptr);
  ASSERT_NE(shop->PushActionDoorSplinter(ACTION_NEWLIST, door), nullptr);
  StepList(shop);
  // The door is broken in the first step; the rest of the action's time changes nothing about its
  // state.
  EXPECT_EQ(shop->GetDoorRecord(door)->state, EOpenHouse::kDoorOpenForGood);
  EXPECT_EQ(shop->GetDoorParts().Find(door)->value.mEntity, nullptr) << "the door's model is gone";
  int steps = 1;
  while (shop->HasAnyAction() && steps < 200) {
    StepList(shop);
    ++steps;
  }
  // 4 s of 0.05 s steps, and the step that finds the time run out.
  EXPECT_GE(steps, 81);
  EXPECT_LE(steps, 83);
  // On an owner that is no open house: done at once, nothing broken.
  EPerson* person = PersonAt(0.0f);
  // The push accepts any such owner; it is the first step that finds no house and finishes the
  // action.
  ASSERT_NE(person->PushActionDoorSplinter(ACTION_NEWLIST, door), nullptr);
  StepList(person);
  EXPECT_FALSE(person->HasAnyAction());
}

// ---------------------------------------------------------------- blocks

template <class T>
bool EnterHouseRoundTrip(T& from, T& to, int version = static_cast<int>(EScene::kSaveStreamVersion)) {
  MemoryArchive out;
  // The version is set on the writing and the reading side alike, because it decides which layout
  // a block has.
  out.SetVersion(version);
  if (!from.SerializeTo(out)) return false;
  MemoryArchive in(*out.GetStream());
  in.SetVersion(version);
  return to.SerializeFrom(in);
}

// Cuts of the block (after the first bit, in the middle, the last byte short)
// fail; same(copy) says the copy's own fields are as before.
template <class T, class Same>
void EnterHouseCutsFail(T& from, T& copy, Same same) {
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(from.SerializeTo(out));
  const std::vector<uint8_t> bytes = out.GetBytes();
  // Sizes are counted in bits, so taking off 8 leaves the last byte out. A block of 160 bits is
  // cut at 1, 80 and 152.
  for (int cut : {1, out.GetSize() / 2, out.GetSize() - 8}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    // The copy already holds good values from a full read. A failed read must leave them alone, so
    // a reader may not store fields one by one as they arrive.
    EXPECT_FALSE(copy.SerializeFrom(part));
    EXPECT_TRUE(same(copy));
  }
}

TEST_F(EnterHouse, TheBlocksReadBackAfterTheBasePart) {
  EPerson* person = PersonAt(0.0f);
  ASSERT_NE(person, nullptr);
  shop->SetDoorState(shop->GetEntranceDoorID(), EOpenHouse::kDoorOpen);
  ASSERT_NE(person->PushActionEnterHouse(ACTION_NEWLIST, shop), nullptr);
  EActionEnterHouse* enter = Head<EActionEnterHouse>(person);
  StepList(person);
  // Saved in the middle of the walk, so the entering flag and the target hold values that a newly
  // made action would not have.
  ASSERT_TRUE(enter->mEntering);
  EActionEnterHouse enterCopy;
  ASSERT_TRUE(EnterHouseRoundTrip(*enter, enterCopy));
  // The base part brings the owner back: the copy was made without one.
  EXPECT_EQ(enterCopy.GetOwner(), person);
  EXPECT_FALSE(enterCopy.IsInterruptible());
  EXPECT_EQ(enterCopy.mHouseId, shop->mID);
  EXPECT_EQ(enterCopy.mEntering, true);
  EXPECT_EQ(enterCopy.mCheckDistance, false);
  EXPECT_EQ(enterCopy.mDoorOpening, false);
  EXPECT_EQ(enterCopy.mTargetPosition, enter->mTargetPosition);

  // The record may be the head by now or still stand behind the entry. If Head finds another class
  // it gives null, and the second entry is taken instead; the dynamic cast yields null if that is
  // no record either.
  EActionUpdateEnteredHouse* record = Head<EActionUpdateEnteredHouse>(person) != nullptr
                                          ? Head<EActionUpdateEnteredHouse>(person)
                                          : dynamic_cast<EActionUpdateEnteredHouse*>(
                                                person->GetActionList()->GetActions().GetHead()->next->value);
  ASSERT_NE(record, nullptr);
  EActionUpdateEnteredHouse recordCopy;
  ASSERT_TRUE(EnterHouseRoundTrip(*record, recordCopy));
  EXPECT_EQ(recordCopy.mHouseId, shop->mID);
  EXPECT_EQ(recordCopy.mPosition, record->mPosition);
  EXPECT_EQ(recordCopy.GetOwner(), person);

  // This action is never stepped, so the door number is just a value to be stored and read back.
  EActionOpenDoor* open = person->PushActionOpenDoor(ACTION_APPEND, shop, 205);
  ASSERT_NE(open, nullptr);
  EActionOpenDoor openCopy;
  ASSERT_TRUE(EnterHouseRoundTrip(*open, openCopy));
  EXPECT_EQ(openCopy.mHouseId, shop->mID);
  EXPECT_EQ(openCopy.mDoorId, 205);

  ASSERT_NE(shop->PushActionDoorSplinter(ACTION_NEWLIST, 203), nullptr);
  EActionDoorSplinter* splinter = Head<EActionDoorSplinter>(shop);
  // Ten steps of 0.05 s make the 0.5 s expected below, well before the four seconds at which the
  // action would end and be deleted.
  for (int i = 0; i < 10; ++i) StepList(shop);
  EActionDoorSplinter splinterCopy;
  ASSERT_TRUE(EnterHouseRoundTrip(*splinter, splinterCopy));
  EXPECT_EQ(splinterCopy.mDoorId, 203);
  EXPECT_NEAR(splinterCopy.mElapsed, 0.5f, 1e-4f);
  // The effect may be absent; what counts is that the copy has one exactly when the saved action
  // has one.
  EXPECT_EQ(splinterCopy.GetEffect() != nullptr, splinter->GetEffect() != nullptr) << "the splinters fly on";

  RecordingConsole console;
  // The copy is compared with the live action, which the cuts do not touch. Each comparison covers
  // the class's own fields and leaves the base part out.
  EnterHouseCutsFail(*enter, enterCopy, [&](const EActionEnterHouse& c) {
    return c.mHouseId == shop->mID && c.mEntering && c.mTargetPosition == enter->mTargetPosition;
  });
  EnterHouseCutsFail(*record, recordCopy, [&](const EActionUpdateEnteredHouse& c) {
    return c.mHouseId == shop->mID && c.mPosition == record->mPosition;
  });
  EnterHouseCutsFail(*open, openCopy, [](const EActionOpenDoor& c) { return c.mDoorId == 205; });
  EnterHouseCutsFail(*splinter, splinterCopy, [](const EActionDoorSplinter& c) { return c.mDoorId == 203; });
  EXPECT_TRUE(console.Mentions("?EActionEnterHouse")) << console.All();
}

TEST_F(EnterHouse, AnEarlierEntryBlockReadsAsAnEntryThatStartsAgain) {
  MemoryArchive old;
  // One below the version that introduced the base block, so the reader has to choose the earlier
  // layout: the house id, then a route, with no base part in front.
  const int version = static_cast<int>(EScene::kUnitActionBaseBlockVersion) - 1;
  old.SetVersion(version);
  old.Write(static_cast<int>(shop->mID));
  MoveRoute route;
  // One point is enough; the route has to be read so that the block is used up, but the entry does
  // not continue along it.
  route.points.assign(1, behind);
  ASSERT_TRUE(route.SerializeTo(old));
  EActionEnterHouse earlier;
  // Set beforehand so that the check below proves the read resets it; a new action would have it
  // false anyway.
  earlier.mEntering = true;
  MemoryArchive in(*old.GetStream());
  in.SetVersion(version);
  ASSERT_TRUE(earlier.SerializeFrom(in));
  EXPECT_EQ(earlier.mHouseId, shop->mID);
  EXPECT_FALSE(earlier.mEntering);
  // An entry that starts again has to check its distance to the door once more, unlike the walking
  // one above, where this flag is already off.
  EXPECT_TRUE(earlier.mCheckDistance);
  EXPECT_EQ(earlier.GetPlanInfo().houseId, shop->mID);
}

}  // namespace enterhouse_test
