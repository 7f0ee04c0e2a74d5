// The jump pad blown up in front of a house: the inflated pad made hidden at
// Init (the house's pad installing), the inflation once the place is free,
// then the pad shown, the house's pad installed, the civilians inside sent
// to it and the folded pad removed; an abort leaves the house without a pad;
// the block with the inflation's time from version 278.
#include <gtest/gtest.h>

#include "actions/eactionjumppadblowup.h"
#include "actions/eactionleavehousebyjumppad.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blstring.h"
#include "engine/scene/visbaseentity.h"
#include "tests/actions/housefixture.h"

namespace jumppadblowup_test {

const char16_t* const kFoldedPad = u"mod:Prototypes/Objects/Equipment/jumppad01.z4p";

class JumppadBlowup : public HouseFixture {
 protected:
  EGenericObject* Folded() { return Create(kFoldedPad, front + outward * 200.0f); }
};

TEST_F(JumppadBlowup, ThePadInflatesTheHouseHasItAndTheCiviliansAreSent) {
  EPerson* trapped = Person(kCivilian, behind - outward * 40.0f);
  ASSERT_NE(trapped, nullptr);
  trapped->SetEnteredHouse(shop);
  EGenericObject* folded = Folded();
  ASSERT_NE(folded, nullptr);
  const int foldedId = folded->mID;
  ASSERT_NE(folded->PushActionJumppadBlowup(ACTION_NEWLIST, shop), nullptr);
  auto* blowup = static_cast<EActionJumppadBlowup*>(folded->GetActionList()->GetHead());
  ASSERT_GE(blowup->mJumppadId, 0) << "the inflated pad is made at once";
  EGenericObject* inflated = gScene->GetObject(blowup->mJumppadId);
  ASSERT_NE(inflated, nullptr);
  EXPECT_TRUE(inflated->mHidden);
  // The bundled inflated pad is the jump pad by its prototype's name; the folded one is not.
  EXPECT_STREQ(inflated->mPrototype->GetNarrowName().Text(), "Jump Pad 02");
  EXPECT_TRUE(inflated->mJumppad);
  EXPECT_FALSE(folded->mJumppad);
  EXPECT_EQ(shop->mJumppadState, EActionJumppadBlowup::kInstalling);
  EXPECT_EQ(shop->mJumppadId, inflated->mID);
  // The inflation is the folded pad's clip of one second: the engine's animation pass runs it out.
  ASSERT_TRUE(folded->HasAnimation(BLString("blowup")));
  int steps = 0;
  while (gScene->GetObject(foldedId) != nullptr && folded->HasAnyAction() && steps < 200) {
    folded->GetActionList()->Update();
    if (gScene->GetObject(foldedId) != nullptr && folded->mEntity != nullptr) folded->mEntity->HandleAnimations(0.05f);
    ++steps;
  }
  EXPECT_GE(steps, 20) << "the pad waits for its clip";
  EXPECT_LT(steps, 40);
  EXPECT_FALSE(inflated->mHidden);
  EXPECT_EQ(shop->mJumppadState, EActionJumppadBlowup::kInstalled);
  EXPECT_EQ(shop->mJumppadId, inflated->mID);
  EXPECT_TRUE(trapped->IsCurrentAction(EActionLeaveHouseByJumppad::kClassName)) << "sent to the pad";
}

TEST_F(JumppadBlowup, AnAbortLeavesTheHouseWithoutAPad) {
  EGenericObject* folded = Folded();
  ASSERT_NE(folded->PushActionJumppadBlowup(ACTION_NEWLIST, shop), nullptr);
  ASSERT_EQ(shop->mJumppadState, EActionJumppadBlowup::kInstalling);
  folded->GetActionList()->Update();
  ASSERT_TRUE(folded->HasAnyAction());
  folded->ClearActions();
  EXPECT_EQ(shop->mJumppadState, EActionJumppadBlowup::kNoPad);
  EXPECT_EQ(shop->mJumppadId, 0);
  // Only an open house takes a pad.
  EXPECT_EQ(folded->PushActionJumppadBlowup(ACTION_NEWLIST, nullptr), nullptr);
}

TEST_F(JumppadBlowup, TheBlockKeepsTheInflationsTimeFrom278) {
  EGenericObject* folded = Folded();
  ASSERT_NE(folded->PushActionJumppadBlowup(ACTION_NEWLIST, shop), nullptr);
  auto* blowup = static_cast<EActionJumppadBlowup*>(folded->GetActionList()->GetHead());
  struct Case {
    int version;
    bool hasTime;
  };
  for (const Case& c : {Case{static_cast<int>(EScene::kSaveStreamVersion), true}, Case{278, true},
                        Case{277, false}}) {
    SCOPED_TRACE(c.version);
    MemoryArchive out;
    out.SetVersion(c.version);
    ASSERT_TRUE(blowup->SerializeTo(out));
    EActionJumppadBlowup copy;
    MemoryArchive in(*out.GetStream());
    in.SetVersion(c.version);
    ASSERT_TRUE(copy.SerializeFrom(in));
    EXPECT_EQ(copy.GetOwner(), folded);
    EXPECT_EQ(copy.mJumppadId, blowup->mJumppadId);
    EXPECT_EQ(copy.mHouseId, shop->mID);
    EXPECT_EQ(copy.mRestoreAnimationTime > -1.0f, c.hasTime);
  }
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(blowup->SerializeTo(out));
  const std::vector<uint8_t> bytes = out.GetBytes();
  EActionJumppadBlowup copy;
  for (int cut : {1, out.GetSize() / 2, out.GetSize() - 8}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
    EXPECT_EQ(copy.mJumppadId, -1);
  }
}

}  // namespace jumppadblowup_test
