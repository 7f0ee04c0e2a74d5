// Leaving houses: the 100-unit reach of the entrance point inside, the door
// opened first (one already opening is not waited for), the walk out that
// arrives within 0.1 in x and y and queues the record of no house, a house
// entered on an upper floor that the person only leaves on record, and the
// block (base part first, an earlier block, cut blocks).
#include <gtest/gtest.h>

#include <cmath>

#include "actions/eactionleavehouse.h"
#include "actions/eactionlist.h"
#include "actions/eactionupdateenteredhouse.h"
#include "actions/movestep.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/actions/housefixture.h"
#include "world/eprototypedoor.h"
#include "world/prototypeopenhouse.h"

namespace leavehouse_test {

// Persons here are put inside by position and by record, both of which the action reads: the
// record is what leaving clears, the position decides whether the entrance can be reached.
class LeaveHouse : public HouseFixture {
 protected:
  // A civilian inside the shop whose distance to the entrance point inside
  // (less its radius) is the given one, away from the door.
  EPerson* Inside(float distance) {
    EPerson* person = Person(kCivilian, behind);
    if (person == nullptr) return nullptr;
    // Going against the outward direction leads deeper into the house. With a radius of 20 and a
    // distance of 100 the centre is 120 units from the point, and the reach measured is 100.
    person->SetPosition(behind - outward * (distance + person->GetBoundingRadiusXY()));
    person->SetEnteredHouse(shop);
    return person;
  }
};

TEST_F(LeaveHouse, TheEntrancePointInsideIsReachedWithin100Units) {
  struct Case {
    float distance;
    bool leaves;
  };
  // Exactly 100 still leaves, so the limit is included; 100.5 is far enough past it that rounding
  // cannot decide the case.
  for (const Case& c : {Case{0.0f, true}, Case{100.0f, true}, Case{100.5f, false}}) {
    SCOPED_TRACE(c.distance);
    EPerson* person = Inside(c.distance);
    ASSERT_NE(person, nullptr);
    ASSERT_EQ(person->mEnteredHouseID, shop->mID);
    // The push succeeds for the person too far away as well, since the reach is checked in the
    // first step.
    ASSERT_NE(person->PushActionLeaveHouse(ACTION_NEWLIST, shop), nullptr);
    EXPECT_FALSE(person->GetActionList()->GetHead()->IsInterruptible());
    StepList(person);
    EXPECT_EQ(person->HasAnyAction(), c.leaves) << "too far: aborted at once";
    Run(person);
    EXPECT_FALSE(person->HasAnyAction());
    // The aborted person must still be on record in the shop, as it never got out.
    EXPECT_EQ(person->mEnteredHouseID, c.leaves ? -1 : shop->mID);
    if (c.leaves) {
      EXPECT_LT(person->GetDistanceXYToPoint(front), 200.0f) << "outside in front of the door";
    }
    // Each case needs the same start: the person that stayed is taken off the shop's record, and
    // the door is shut again so that the next one has to open it too.
    person->SetEnteredHouse(nullptr);
    shop->SetDoorState(shop->GetEntranceDoorID(), EOpenHouse::kDoorClosed);
  }
}

TEST_F(LeaveHouse, TheWalkOutArrivesWithinATenthAndQueuesTheRecordOfNoHouse) {
  shop->SetDoorState(shop->GetEntranceDoorID(), EOpenHouse::kDoorOpen);
  EPerson* person = Inside(0.0f);
  ASSERT_NE(person, nullptr);
  ASSERT_NE(person->PushActionLeaveHouse(ACTION_NEWLIST, shop), nullptr);
  auto* leave = static_cast<EActionLeaveHouse*>(person->GetActionList()->GetHead());
  // Taken before the first step, so that the difference below is the way of exactly one step.
  const VisVector_cl start = person->mPosition;
  StepList(person);
  ASSERT_TRUE(leave->mLeaving) << "an open door: the walk starts at once";
  // The record waits behind the walk from its start, so the person counts as inside until the walk
  // has ended.
  EXPECT_TRUE(person->IsNextAction(EActionUpdateEnteredHouse::kClassName));
  VisVector_cl moved = person->mPosition - start;
  moved.z = 0.0f;
  // One step covers the speed times 2.5: a speed of 4 gives 10 units. Height is left out, as only
  // the way in x and y is meant.
  EXPECT_NEAR(moved.GetLength(), person->GetSpeed() * 2.5f, 1e-3f);
  // Starts at 1 because the first step was already taken above.
  int steps = 1;
  while (person->IsCurrentAction(EActionLeaveHouse::kClassName) && steps < 400) {
    StepList(person);
    ++steps;
  }
  ASSERT_TRUE(person->IsCurrentAction(EActionUpdateEnteredHouse::kClassName));
  EXPECT_EQ(person->mEnteredHouseID, shop->mID) << "still inside until the record runs";
  StepList(person);
  EXPECT_EQ(person->mEnteredHouseID, -1);
  // The record has two sides, the house's id at the person and the person in the house's list;
  // both must be cleared.
  EXPECT_FALSE(shop->GetNonSquadPersons().GetCount() > 0);
}

TEST_F(LeaveHouse, ADoorAnotherPersonIsOpeningIsNotWaitedFor) {
  const int door = shop->GetEntranceDoorID();
  shop->OpenDoor(door);
  // If the door is idle right after the call there is no opening phase, and the case cannot be set
  // up.
  if (shop->IsDoorIdle(door)) GTEST_SKIP() << "the entrance door opens at once here";
  EPerson* person = Inside(10.0f);
  ASSERT_NE(person->PushActionLeaveHouse(ACTION_NEWLIST, shop), nullptr);
  auto* leave = static_cast<EActionLeaveHouse*>(person->GetActionList()->GetHead());
  StepList(person);
  // The flag stands for an opening that this action waits for. Here the door was set moving by the
  // test, so the walk begins in the same step.
  EXPECT_FALSE(leave->mDoorOpening);
  EXPECT_TRUE(leave->mLeaving);
}

TEST_F(LeaveHouse, FromAnUpperFloorEntranceThePersonIsOnlyTakenOut) {
  auto* prototype = static_cast<PrototypeOpenHouse*>(shop->mPrototype);
  EPrototypeDoor* entrance = prototype->FindDoor(shop->GetEntranceDoorID());
  ASSERT_NE(entrance, nullptr);
  const float height = entrance->mPosition.z;
  // The height is changed in the prototype, not in the house, so it is kept above and put back
  // straight after the step.
  entrance->mPosition.z = 300.0f;
  ASSERT_FALSE(shop->HasGroundEntrance());
  EPerson* person = Inside(0.0f);
  const VisVector_cl start = person->mPosition;
  ASSERT_NE(person->PushActionLeaveHouse(ACTION_NEWLIST, shop), nullptr);
  StepList(person);
  entrance->mPosition.z = height;
  EXPECT_FALSE(person->HasAnyAction());
  EXPECT_EQ(person->mEnteredHouseID, -1);
  EXPECT_EQ(person->mPosition, start) << "not moved";
  // Nobody walks out, so the door must not have been opened either.
  EXPECT_FALSE(shop->IsDoorOpen(shop->GetEntranceDoorID()));
}

TEST_F(LeaveHouse, TheBlockReadsBackAfterTheBasePart) {
  shop->SetDoorState(shop->GetEntranceDoorID(), EOpenHouse::kDoorOpen);
  EPerson* person = Inside(0.0f);
  ASSERT_NE(person->PushActionLeaveHouse(ACTION_NEWLIST, shop), nullptr);
  auto* leave = static_cast<EActionLeaveHouse*>(person->GetActionList()->GetHead());
  // After this step the flags differ from those of an action that has not begun, so the read
  // cannot pass on starting values.
  StepList(person);
  ASSERT_TRUE(leave->mLeaving);
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(leave->SerializeTo(out));
  EActionLeaveHouse copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), person);
  EXPECT_FALSE(copy.IsInterruptible());
  EXPECT_EQ(copy.mHouseId, shop->mID);
  EXPECT_TRUE(copy.mLeaving);
  // The walk has begun, so the reach is no longer to be checked after loading.
  EXPECT_FALSE(copy.mCheckDistance);
  EXPECT_FALSE(copy.mReserved);
  EXPECT_EQ(copy.mTargetPosition, leave->mTargetPosition);
  const std::vector<uint8_t> bytes = out.GetBytes();
  for (int cut : {1, out.GetSize() / 2, out.GetSize() - 8}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
    // The copy was filled by the good read, and a refused block must not change it, not even in
    // the fields that come before the cut.
    EXPECT_TRUE(copy.mLeaving);
    EXPECT_EQ(copy.mTargetPosition, leave->mTargetPosition);
  }
  // The earlier block: the house's id and a walk, read as leaving anew.
  const int version = static_cast<int>(EScene::kUnitActionBaseBlockVersion) - 1;
  MemoryArchive old;
  old.SetVersion(version);
  old.Write(static_cast<int>(shop->mID));
  MoveRoute route;
  // A walk with one point is enough: it has to be read past, but the action starts over with the
  // distance check due again.
  route.points.assign(1, front);
  ASSERT_TRUE(route.SerializeTo(old));
  EActionLeaveHouse earlier;
  MemoryArchive oldIn(*old.GetStream());
  oldIn.SetVersion(version);
  ASSERT_TRUE(earlier.SerializeFrom(oldIn));
  EXPECT_EQ(earlier.mHouseId, shop->mID);
  EXPECT_FALSE(earlier.mLeaving);
  EXPECT_TRUE(earlier.mCheckDistance);
}

}  // namespace leavehouse_test
