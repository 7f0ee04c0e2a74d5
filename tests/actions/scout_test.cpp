// Scouting: the scout sits down, sets its laptop up (the equipment becomes
// the laptop object) and opens the view into the house, where it stays at
// the head; called off, the roof comes back and the laptop is packed again;
// beyond 750 units it aborts; an area scan packs up by itself; the block.
#include <gtest/gtest.h>

#include "actions/eactionlist.h"
#include "actions/eactionscout.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/actions/housefixture.h"

namespace scout_test {

class Scout : public HouseFixture {
 protected:
  // The scout stands the given distance from the house front, along the outward direction, and
  // already carries the laptop that the action will set up.
  EPerson* Scouter(float distance) {
    EPerson* person = Person(kFirefighter, front);
    if (person == nullptr) return nullptr;
    person->SetPosition(front + outward * distance);
    person->SetEquipment(EQUIP_LAPTOP);
    return person;
  }
  // Gives null when the list is empty or another action has moved to the head.
  EActionScout* Head(EPerson* person) {
    return dynamic_cast<EActionScout*>(person->GetActionList()->GetHead());
  }
};

TEST_F(Scout, TheViewIntoTheHouseOpensAndClosesAgainWhenCalledOff) {
  EPerson* scout = Scouter(100.0f);
  ASSERT_NE(scout, nullptr);
  ASSERT_NE(scout->PushActionScoutHouse(ACTION_NEWLIST, shop), nullptr);
  EActionScout* action = Head(scout);
  EXPECT_EQ(action->mHouseId, shop->mID);
  int steps = 0;
  // The bound turns an action that never gets on into a failed assertion instead of an endless
  // loop.
  while (action->mPhase < 2 && steps < 100) {
    StepList(scout);
    ++steps;
  }
  ASSERT_EQ(action->mPhase, 2);
  EGenericObject* laptop = gScene->GetObject(action->mLaptopId);
  ASSERT_NE(laptop, nullptr) << "the laptop stands on the ground";
  EXPECT_TRUE(laptop->IsFlagSet(OF_BLOCKED));
  // The laptop is either carried or standing in the scene, never both: the equipment is empty as
  // long as the object exists.
  EXPECT_EQ(scout->mEquipment, EQUIP_NONE);
  // In phase 2 the laptop stands but the roof is still closed. It opens only on the way to phase
  // 5.
  EXPECT_FALSE(shop->mCeilingForcedOpen);
  for (int i = 0; i < 200 && action->mPhase != 5; ++i) StepList(scout);
  ASSERT_EQ(action->mPhase, 5);
  EXPECT_TRUE(shop->mCeilingForcedOpen) << "the house is open to view";
  // Fifty further steps show that the open view does not end by itself. Only ClearActions below
  // closes it.
  for (int i = 0; i < 50; ++i) StepList(scout);
  EXPECT_EQ(Head(scout), action) << "stays at the head";
  // The id is copied first, because the action must not be read any more once its list has been
  // cleared.
  const int laptopId = action->mLaptopId;
  scout->ClearActions();
  EXPECT_FALSE(shop->mCeilingForcedOpen);
  EXPECT_EQ(gScene->GetObject(laptopId), nullptr) << "packed up";
  EXPECT_EQ(scout->mEquipment, EQUIP_LAPTOP);
}

TEST_F(Scout, AHouseFartherThan750IsNotScouted) {
  EPerson* scout = Scouter(100.0f);
  // The limit is measured between the bounding circles, not the centres, so both radii are added.
  // With radii of 30 and 400, for example, the scout would stand 1181 from the centre, leaving a
  // gap of 751.
  const float far = 751.0f + scout->GetBoundingRadiusXY() + shop->GetBoundingRadiusXY();
  scout->SetPosition(shop->mCentre + outward * far);
  ASSERT_GT(scout->GetBoundingRadiusDistXYToObject(shop), 750.0f);
  ASSERT_NE(scout->PushActionScoutHouse(ACTION_NEWLIST, shop), nullptr);
  // One step is enough to abort, and the laptop is still in hand afterwards, so the distance is
  // checked before anything is unpacked.
  StepList(scout);
  EXPECT_FALSE(scout->HasAnyAction());
  EXPECT_EQ(scout->mEquipment, EQUIP_LAPTOP);
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", front);
  EXPECT_EQ(box->PushActionScoutHouse(ACTION_NEWLIST, shop), nullptr) << "persons only";
  EXPECT_EQ(box->PushActionScoutArea(ACTION_NEWLIST), nullptr);
  // A missing house is refused at the push, unlike a distant one, which is accepted and then
  // aborts in its first step.
  EXPECT_EQ(scout->PushActionScoutHouse(ACTION_NEWLIST, nullptr), nullptr);
}

TEST_F(Scout, AnAreaScanPacksUpWhenTheScanHasRun) {
  EPerson* scout = Scouter(300.0f);
  ASSERT_NE(scout->PushActionScoutArea(ACTION_NEWLIST), nullptr);
  EActionScout* action = Head(scout);
  // An area scan keeps this constant where a house scan keeps the house's id.
  EXPECT_EQ(action->mHouseId, EActionScout::kAreaScan);
  int steps = 0;
  // HasAnyAction is asked before the phase, so the action is not read after the list has emptied.
  while (scout->HasAnyAction() && action->mPhase != 6 && steps < 400) {
    StepList(scout);
    ++steps;
  }
  ASSERT_EQ(action->mPhase, 6);
  const int laptopId = action->mLaptopId;
  EXPECT_NE(gScene->GetObject(laptopId), nullptr);
  steps = 0;
  // Nothing calls the scout off here. The list has to run empty by itself within 2000 steps, with
  // the laptop packed up on the way.
  while (scout->HasAnyAction() && steps < 2000) {
    StepList(scout);
    ++steps;
  }
  EXPECT_FALSE(scout->HasAnyAction()) << "the scan ended";
  EXPECT_EQ(gScene->GetObject(laptopId), nullptr);
  EXPECT_EQ(scout->mEquipment, EQUIP_LAPTOP);
}

TEST_F(Scout, TheBlockReadsBackAfterTheBasePart) {
  EPerson* scout = Scouter(100.0f);
  ASSERT_NE(scout->PushActionScoutHouse(ACTION_NEWLIST, shop), nullptr);
  EActionScout* action = Head(scout);
  // Ten steps bring the action away from its starting state, so the phase, the laptop and the
  // elapsed time are compared in mid-course.
  for (int i = 0; i < 10; ++i) StepList(scout);
  // The reading archive gets the same version as the writing one, since the version decides the
  // layout that is read.
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(action->SerializeTo(out));
  EActionScout copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), scout);
  EXPECT_EQ(copy.mHouseId, shop->mID);
  EXPECT_EQ(copy.mPhase, action->mPhase);
  EXPECT_EQ(copy.mLaptopId, action->mLaptopId);
  EXPECT_FLOAT_EQ(copy.mElapsed, action->mElapsed);
  EXPECT_NE(copy.mSoundHandle, 0) << "the laptop sound is not started again";
  const std::vector<uint8_t> bytes = out.GetBytes();
  // Sizes count bits, so the cuts leave a single bit, half the block, and all but the last byte.
  // Each must be reported as a failure.
  for (int cut : {1, out.GetSize() / 2, out.GetSize() - 8}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(version);
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
  }
  // The copy's laptop is the scout's: the copy must not pack it up.
  copy.mLaptopId = -1;
}

}  // namespace scout_test
