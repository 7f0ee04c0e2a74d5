// The dive: a diver out of the water or outside every diver area ends at
// once, an aborted dive shows the diver again and selects him when nothing
// is selected, and the block (the duration written twice, the second one
// read) with its refusals.
#include <gtest/gtest.h>

#include <limits>

#include "actions/actioncallback.h"
#include "actions/eactiondive.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/superstructurefixture.h"
#include "world/escene.h"

namespace dive_test {

class Dive : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // Stops when the base SetUp failed, as no mission can be run on an incomplete fixture.
    if (HasFatalFailure()) return;
    RunMission();
  }
  void TearDown() override {
    // Resets the static mode, which would otherwise carry over into later tests.
    FakeGame::Mode() = -1;
    SuperstructureFixture::TearDown();
  }
};

TEST_F(Dive, ADiverOutOfTheWaterOrOutsideADiverAreaEndsAtOnce) {
  EPerson* diver = Person(kCivilian, VisVector_cl(0, 0, 0));
  diver->SetInsideWater(false);
  auto* dive = diver->PushActionDive(ACTION_NEWLIST, 10.0f);
  ASSERT_NE(dive, nullptr);
  EXPECT_FALSE(dive->IsInterruptible());
  // The push accepts a diver on dry land; the first update ends the dive before he is hidden.
  EXPECT_EQ(diver->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_FALSE(diver->mHidden);
  diver->SetInsideWater(true);
  // The diver is now in the water, so the missing area is the only reason left for the dive to
  // end. The assert guards that condition.
  ASSERT_EQ(EActionDive::FindWaterArea(diver->mPosition), nullptr) << "the bundled map has no diver area here";
  ASSERT_NE(diver->PushActionDive(ACTION_NEWLIST, 10.0f), nullptr);
  EXPECT_EQ(diver->GetActionList()->Update(), UPDATE_DONE);
  ActionCallback info;
  // Initialised but never pushed or updated, so its three info parameters still read -1.
  EActionDive fresh;
  ASSERT_TRUE(fresh.Init(diver, 3.0f));
  fresh.GetInfo(&info);
  EXPECT_EQ(info.Parameters[0].iValue, -1);
  EXPECT_EQ(info.Parameters[1].iValue, -1);
  EXPECT_EQ(info.Parameters[2].iValue, -1);
}

TEST_F(Dive, AnAbortUnderWaterShowsTheDiverAndSelectsHimWhenNothingIsSelected) {
  EPerson* diver = Person(kCivilian, VisVector_cl(0, 0, 0));
  EActionDive dive;
  ASSERT_TRUE(dive.Init(diver, 10.0f));
  // State 2 is the dive under water. It is set by hand and End is called directly, so no diver
  // area is needed.
  dive.mState = 2;
  diver->Hide();
  // Together with the hiding this gives the state End has to undo: out of sight and not selected.
  gScene->Deselect(diver);
  dive.End(true);
  EXPECT_FALSE(diver->mHidden);
  bool selected = false;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) selected = selected || n->value == diver;
  EXPECT_TRUE(selected);
  // Not under water (or not aborted) the diver stays as he is.
  EActionDive coming;
  ASSERT_TRUE(coming.Init(diver, 10.0f));
  // State 3 comes after the time under water; even an aborted End then leaves the hidden flag
  // alone.
  coming.mState = 3;
  diver->Hide();
  coming.End(true);
  EXPECT_TRUE(diver->mHidden);
  diver->Show();
}

TEST_F(Dive, TheBlockReadsTheSecondDurationAndRefusesAStateOrTimeOutOfRange) {
  EPerson* diver = Person(kCivilian, VisVector_cl(0, 0, 0));
  EActionDive dive;
  ASSERT_TRUE(dive.Init(diver, 12.0f));
  dive.mState = 2;
  dive.mFoundId = 31;
  dive.mBuoyId = 32;
  dive.mElapsed = 4.0f;
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(dive.SerializeTo(out));
  // A marker behind the block: reading it back intact below shows that the reader consumed exactly
  // what was written, both durations included.
  out.Write(static_cast<int>(0x5a5a5a5a));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  EActionDive back;
  ASSERT_TRUE(back.SerializeFrom(in));
  EXPECT_FLOAT_EQ(back.mDuration, 12.0f);
  EXPECT_EQ(back.mState, 2);
  EXPECT_EQ(back.mFoundId, 31);
  EXPECT_EQ(back.mBuoyId, 32);
  EXPECT_FLOAT_EQ(back.mElapsed, 4.0f);
  int after = 0;
  in.Read(after);
  EXPECT_EQ(after, 0x5a5a5a5a);
  // The first duration is only read past.
  MemoryArchive twice;
  twice.SetVersion(int(EScene::kSaveStreamVersion));
  // The qualified call writes the base part only; the dive's own fields follow by hand in block
  // order: duration 99, state 1, the two ids, duration 7 and the elapsed time. The expected 7
  // shows which duration counts.
  ASSERT_TRUE(dive.EAction::SerializeTo(twice));
  twice.Write(99.0f);
  twice.Write(static_cast<int>(1));
  twice.Write(static_cast<int>(-1));
  twice.Write(static_cast<int>(-1));
  twice.Write(7.0f);
  twice.Write(0.0f);
  MemoryArchive twiceIn(*twice.GetStream());
  twiceIn.SetVersion(int(EScene::kSaveStreamVersion));
  EActionDive second;
  ASSERT_TRUE(second.SerializeFrom(twiceIn));
  EXPECT_FLOAT_EQ(second.mDuration, 7.0f);
  struct Bad {
    const char* what;
    int state;
    float elapsed;
  };
  // States 4 and -1 lie just outside the range 0 to 3. NaN compares false with everything, so a
  // simple test for too small or too large would let it pass.
  const Bad bad[] = {
      {"state 4", 4, 0.0f}, {"state -1", -1, 0.0f}, {"time", 1, std::numeric_limits<float>::quiet_NaN()}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    dive.mState = b.state;
    dive.mElapsed = b.elapsed;
    MemoryArchive block;
    block.SetVersion(int(EScene::kSaveStreamVersion));
    // Writing does not check the values; the refusal is the reader's task.
    ASSERT_TRUE(dive.SerializeTo(block));
    MemoryArchive blockIn(*block.GetStream());
    blockIn.SetVersion(int(EScene::kSaveStreamVersion));
    RecordingConsole console;
    EActionDive refused;
    EXPECT_FALSE(refused.SerializeFrom(blockIn));
    // The refused state must not reach the object, which keeps its initial 0.
    EXPECT_EQ(refused.mState, 0);
    EXPECT_TRUE(console.Mentions("?")) << console.All();
  }
}

}  // namespace dive_test
