// The extinguishing's block: the base part first, the fire kept by id (an id
// that names no fire reads as none), an earlier block still reads, and a cut
// block fails and changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "actions/eactionextinguish.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace extinguishblock_test {

const char16_t* const kExtinguishBox = u"mod:Prototypes/Objects/Misc/box.z4p";

class ExtinguishBlock : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
  }
  void TearDown() override {
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
};

TEST_F(ExtinguishBlock, ReadsBackWithTheBaseFirstAndHandlesEarlierAndCutBlocks) {
  EGenericObject* owner = Create(kExtinguishBox, VisVector_cl(0, 0, 0));
  EGenericObject* target = Create(kExtinguishBox, VisVector_cl(250, 0, 0));
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(owner->PushActionExtinguish(ACTION_NEWLIST, target, 12.5f), nullptr);
  auto* action = static_cast<EActionExtinguish*>(owner->GetActionList()->GetHead());
  action->mWatered = true;
  action->mBackedOff = true;
  action->mFireId = 424242;  // names no fire object
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(action->SerializeTo(out));
  EActionExtinguish copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), owner) << "the base part comes first";
  EXPECT_EQ(copy.mTargetId, target->mID);
  EXPECT_FLOAT_EQ(copy.mEnergy, 12.5f);
  EXPECT_TRUE(copy.mWatered);
  EXPECT_TRUE(copy.mBackedOff);
  EXPECT_EQ(copy.mFireId, -1);
  // Every cut fails and leaves the copy as it was.
  const std::vector<uint8_t> bytes = out.GetBytes();
  for (int cut : {1, out.GetSize() / 2, out.GetSize() - 1}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
    EXPECT_EQ(copy.mTargetId, target->mID);
    EXPECT_FLOAT_EQ(copy.mEnergy, 12.5f);
  }
  // The earlier block: the target and the energy.
  MemoryArchive old;
  old.SetVersion(static_cast<int>(EScene::kActionBaseBlockVersion) - 1);
  old.Write(static_cast<int>(target->mID));
  old.Write(20.0f);
  EActionExtinguish earlier;
  MemoryArchive oldIn(*old.GetStream());
  oldIn.SetVersion(static_cast<int>(EScene::kActionBaseBlockVersion) - 1);
  ASSERT_TRUE(earlier.SerializeFrom(oldIn));
  EXPECT_EQ(earlier.mTargetId, target->mID);
  EXPECT_FLOAT_EQ(earlier.mEnergy, 20.0f);
}

}  // namespace extinguishblock_test
