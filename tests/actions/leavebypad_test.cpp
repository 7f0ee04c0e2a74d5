// Leaving a house by the jump pad: the whole rescue (to the door inside,
// out, onto the pad) with the protection count and the pad's busy flag as
// before; a second civilian waits while the pad is busy; an injured one
// aborts and frees the pad; the block. Evacuation: each civilian that can go
// walks 200 to 399 units beyond the entrance, others stay; no house, nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "actions/eactionevacuate.h"
#include "actions/eactionleavehousebyjumppad.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/actions/housefixture.h"
#include "units/evehicle.h"

namespace leavebypad_test {

// The tests step the action lists by hand, so a rescue only moves on when a test calls Update, and
// its phase can be read between two steps.
class LeaveByPad : public HouseFixture {
 protected:
  // The person stands against the outward direction from the point behind the door, moved by the
  // depth plus its own radius. Its near edge, not its centre, is thus the given depth away: at
  // depth 20 and radius 15 the centre is 35 units in.
  EPerson* Trapped(float depth) {
    EPerson* person = Person(kCivilian, behind);
    if (person == nullptr) return nullptr;
    person->SetPosition(behind - outward * (depth + person->GetBoundingRadiusXY()));
    person->SetEnteredHouse(shop);
    return person;
  }
  // A crate stands for the pad: its animation is "none".
  EGenericObject* Pad() { return Create(u"mod:Prototypes/Objects/Misc/crate.z4p", front + outward * 200.0f); }
  // Searches the whole list and not just the head, because walks and jumps can run in front of the
  // rescue. Null means that the rescue has ended, which the loops below use as their stop.
  static EActionLeaveHouseByJumppad* Rescue(EPerson* person) {
    for (auto* n = person->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      if (auto* rescue = dynamic_cast<EActionLeaveHouseByJumppad*>(n->value)) return rescue;
    return nullptr;
  }
};

TEST_F(LeaveByPad, TheCivilianGoesOutOntoThePadAndEverythingIsAsBefore) {
  shop->SetDoorState(shop->GetEntranceDoorID(), EOpenHouse::kDoorOpen);
  EGenericObject* pad = Pad();
  ASSERT_NE(pad, nullptr);
  EPerson* person = Trapped(20.0f);
  ASSERT_NE(person, nullptr);
  ASSERT_NE(person->PushActionLeaveHouseByJumppad(ACTION_NEWLIST, shop, pad), nullptr);
  // The push itself raises the count, before any update, so the civilian is protected while still
  // waiting for its turn. The end of the test wants the count back at 0.
  EXPECT_EQ(person->mIgnoreEnergy, 1);
  EXPECT_FALSE(person->GetActionList()->GetHead()->IsInterruptible());
  person->GetActionList()->Update();
  EXPECT_TRUE(pad->IsCurrentAction("EActionNOP")) << "the pad is busy";
  bool jumped = false;
  int steps = 0;
  // The cap of 3000 steps turns a rescue that never ends into a failed assertion below instead of
  // an endless loop.
  while (Rescue(person) != nullptr && steps < 3000) {
    shop->UpdateDoors();
    person->GetActionList()->Update();
    // Kept once seen: the jump is in the list for part of the steps only, and after the loop there
    // would be nothing left to find.
    jumped = jumped || person->HasAction("EActionJumpOnPad");
    ++steps;
  }
  ASSERT_EQ(Rescue(person), nullptr) << "ended in " << steps << " steps";
  EXPECT_TRUE(jumped);
  EXPECT_EQ(person->mEnteredHouseID, -1) << "out of the house";
  EXPECT_EQ(person->mIgnoreEnergy, 0);
  EXPECT_EQ(person->mJumpCounter, 0);
  EXPECT_FALSE(pad->HasAnyAction()) << "the pad is free again";
}

TEST_F(LeaveByPad, ASecondCivilianWaitsWhileThePadIsBusy) {
  EGenericObject* pad = Pad();
  EPerson* first = Trapped(10.0f);
  EPerson* second = Trapped(60.0f);
  // Both pushes succeed with the same pad. Whether it is busy is looked at in the update, so the
  // first to be updated gets it.
  ASSERT_NE(first->PushActionLeaveHouseByJumppad(ACTION_NEWLIST, shop, pad), nullptr);
  ASSERT_NE(second->PushActionLeaveHouseByJumppad(ACTION_NEWLIST, shop, pad), nullptr);
  first->GetActionList()->Update();
  // Waiting must neither advance nor abort: after each of the five updates the rescue is still
  // listed and still in phase 0.
  for (int i = 0; i < 5; ++i) {
    second->GetActionList()->Update();
    ASSERT_NE(Rescue(second), nullptr);
    EXPECT_EQ(Rescue(second)->mPhase, 0u);
  }
  EXPECT_EQ(Rescue(first)->mPhase, 1u);
}

TEST_F(LeaveByPad, AnInjuredCivilianAbortsAndFreesThePad) {
  EGenericObject* pad = Pad();
  EPerson* person = Trapped(10.0f);
  // Read before the push, so the check at the end compares with the person's own earlier count.
  const int protections = person->mIgnoreEnergy;
  ASSERT_NE(person->PushActionLeaveHouseByJumppad(ACTION_NEWLIST, shop, pad), nullptr);
  person->GetActionList()->Update();
  ASSERT_TRUE(pad->HasAnyAction());
  ASSERT_NE(Rescue(person), nullptr);
  // Set only after the pad was seen busy; otherwise finding it free at the end would prove
  // nothing.
  person->mState = EPerson::PERSONSTATE_INJURED;
  int steps = 0;
  while (Rescue(person) != nullptr && steps < 20) {
    person->GetActionList()->Update();
    ++steps;
  }
  EXPECT_EQ(Rescue(person), nullptr);
  EXPECT_EQ(person->mIgnoreEnergy, protections);
  EXPECT_FALSE(pad->HasAnyAction());
  // Only civilians that can jump are sent.
  EXPECT_EQ(person->PushActionLeaveHouseByJumppad(ACTION_NEWLIST, shop, pad), nullptr);
  EPerson* squad = Person(kFirefighter, behind);
  EXPECT_EQ(squad->PushActionLeaveHouseByJumppad(ACTION_NEWLIST, shop, pad), nullptr);
  // A refused push must not leave a protection behind, as no action would exist to take it away
  // again.
  EXPECT_EQ(squad->mIgnoreEnergy, 0);
}

TEST_F(LeaveByPad, TheBlockReadsBackAfterTheBasePartAndAnEarlierOneStartsAgain) {
  EGenericObject* pad = Pad();
  EPerson* person = Trapped(10.0f);
  ASSERT_NE(person->PushActionLeaveHouseByJumppad(ACTION_NEWLIST, shop, pad), nullptr);
  // One update takes the pad and moves to phase 1, so the phase read back differs from the 0 of a
  // rescue that still waits.
  person->GetActionList()->Update();
  EActionLeaveHouseByJumppad* rescue = Rescue(person);
  ASSERT_NE(rescue, nullptr);
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(rescue->SerializeTo(out));
  EActionLeaveHouseByJumppad copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), person);
  EXPECT_EQ(copy.mPhase, 1u);
  EXPECT_EQ(copy.mHouseId, shop->mID);
  EXPECT_EQ(copy.mJumppadId, pad->mID);
  EXPECT_FALSE(copy.IsInterruptible());
  const std::vector<uint8_t> bytes = out.GetBytes();
  // For a block of 100 bytes the cuts are 1, 50 and 92. The copy is already filled, so each
  // refused read must also leave its phase at 1.
  for (int cut : {1, out.GetSize() / 2, out.GetSize() - 8}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(version);
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
    EXPECT_EQ(copy.mPhase, 1u);
  }
  // One below the version that brought in the base part. Such a block holds just the two ids and
  // the protection flag; with no phase in it, the rescue begins at 0.
  const int oldVersion = static_cast<int>(EScene::kUnitActionBaseBlockVersion) - 1;
  MemoryArchive old;
  old.SetVersion(oldVersion);
  old.Write(static_cast<int>(shop->mID));
  old.Write(static_cast<int>(pad->mID));
  old.Write(true);
  EActionLeaveHouseByJumppad earlier;
  MemoryArchive oldIn(*old.GetStream());
  oldIn.SetVersion(oldVersion);
  ASSERT_TRUE(earlier.SerializeFrom(oldIn));
  EXPECT_EQ(earlier.mHouseId, shop->mID);
  EXPECT_EQ(earlier.mJumppadId, pad->mID);
  EXPECT_EQ(earlier.mPhase, 0u);
  EXPECT_TRUE(earlier.mProtecting);
  person->ClearActions();
}

TEST_F(LeaveByPad, EvacuationSendsTheCiviliansBeyondTheEntrance) {
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p", front + outward * 600.0f);
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->mType, ACTOR_VEHICLE);
  std::vector<EPerson*> civilians;
  // The depths are 20, 50, 80 and 110, so the four do not stand on one spot.
  for (int i = 0; i < 4; ++i) civilians.push_back(Trapped(20.0f + 30.0f * static_cast<float>(i)));
  civilians[3]->mState = EPerson::PERSONSTATE_INJURED;
  ASSERT_NE(car->PushActionEvacuate(ACTION_NEWLIST, shop), nullptr);
  // A single update of the car hands out all the walks and ends its own action; the civilians'
  // lists are not stepped here.
  car->GetActionList()->Update();
  EXPECT_FALSE(car->HasAnyAction());
  ASSERT_EQ(HouseHints().size(), 1u);
  EXPECT_EQ(HouseHints()[0], "ID_EVACUATE");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(civilians[i]->HasAnyAction());
    // The last leg of the planned walk (out of the house first).
    EActionInfo info;
    // There is no break, so each later target replaces the one before and the last leg remains.
    for (auto* n = civilians[i]->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      if (n->value->GetPlanInfo().hasTarget) info = n->value->GetPlanInfo();
    ASSERT_TRUE(info.hasTarget);
    EXPECT_TRUE(civilians[i]->HasAction("EActionLeaveHouse"));
    VisVector_cl off = info.target - front;
    off.z = 0.0f;
    // The walk is 200 to 399 units long; the bounds leave one unit for rounding.
    EXPECT_GE(off.GetLength(), 199.0f);
    EXPECT_LE(off.GetLength(), 400.0f);
    // The product is the part of the offset that points away from the house. With outward (1, 0),
    // an offset of (0, 250) gives 0 and passes, while (-150, 200) gives -150 and fails.
    EXPECT_GE(off.x * outward.x + off.y * outward.y, -1.0f) << "not back into the house";
  }
  EXPECT_FALSE(civilians[3]->HasAnyAction()) << "an injured civilian stays";
  // Without a house: done at once, no message.
  HouseHints().clear();
  // A missing house is accepted by the push and ends in the update, whereas an owner of the wrong
  // type is refused by the push.
  ASSERT_NE(car->PushActionEvacuate(ACTION_NEWLIST, nullptr), nullptr);
  car->GetActionList()->Update();
  EXPECT_FALSE(car->HasAnyAction());
  EXPECT_TRUE(HouseHints().empty());
  // Only a vehicle evacuates a house.
  EXPECT_EQ(civilians[3]->PushActionEvacuate(ACTION_NEWLIST, shop), nullptr);
}

}  // namespace leavebypad_test
