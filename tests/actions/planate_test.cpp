// The wheel loader's planing: only a loader planes; dust in the 21st update
// after the first, the target flat in the 41st; a target that goes aborts;
// the block reads back and a cut one fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "actions/eactionlist.h"
#include "actions/eactionplanate.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehiclerolerl.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

namespace planate_test {

// Drives the planing action update by update with a fixed step of 0.05 s, so that times turn into
// update counts. SetUp replaces the scene link's step length once the base fixture is ready, and
// Loader builds a vehicle of the wheel loader's type. The tests push the action onto that
// vehicle's list, call Update by hand and read the action's fields between the steps. Saving is
// tested by passing the action through a memory archive.
class Planing : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before the scene link is touched.
    if (HasFatalFailure()) return;
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  EVehicle* Loader(const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    return Make(Design(VehicleRoleRL::kType, {}), at);
  }
};

TEST_F(Planing, OnlyAWheelLoaderPlanesAndItNeedsATarget) {
  EGenericObject* bush = Crate(VisVector_cl(300, 0, 0), false);
  ASSERT_NE(bush, nullptr);
  EVehicle* car = Make(Design(8, {}), VisVector_cl(0, 500, 0));
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->PushActionPlanate(ACTION_APPEND, bush), nullptr);
  EXPECT_EQ(bush->PushActionPlanate(ACTION_APPEND, bush), nullptr);
  EVehicle* loader = Loader();
  ASSERT_NE(loader, nullptr);
  // The target is checked at the push: null gives no action, even on a loader.
  EXPECT_EQ(loader->PushActionPlanate(ACTION_APPEND, nullptr), nullptr);
  EActionPlanate* planate = loader->PushActionPlanate(ACTION_APPEND, bush);
  ASSERT_NE(planate, nullptr);
  EXPECT_FALSE(planate->IsInterruptible());
  EXPECT_EQ(planate->mTargetId, bush->mID);
}

TEST_F(Planing, DustAfterOneSecondAndTheTargetFlatAfterTwo) {
  EGenericObject* bush = Crate(VisVector_cl(300, 0, 0), false);
  ASSERT_NE(bush, nullptr);
  bush->SetFlag(OF_BULLDOZABLE);
  EVehicle* loader = Loader();
  ASSERT_NE(loader, nullptr);
  EActionPlanate* planate = loader->PushActionPlanate(ACTION_APPEND, bush);
  ASSERT_NE(planate, nullptr);
  // The first update leaves the clock at 0. Twenty more steps of 0.05 s make 1 s and forty make 2
  // s; the effect of each shows one update later, at 21 and 41.
  ASSERT_EQ(loader->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_FLOAT_EQ(planate->mElapsed, 0.0f);
  int dustAt = -1, flatAt = -1;
  for (int update = 1; update <= 60 && flatAt < 0; ++update) {
    const int result = loader->GetActionList()->Update();
    // The head is compared before mDustStarted is read: a finished action leaves the list, so its
    // fields are read only while it is still the head.
    if (dustAt < 0 && loader->GetActionList()->GetHead() == planate && planate->mDustStarted != 0) dustAt = update;
    if (result != UPDATE_RUNNING) {
      EXPECT_EQ(result, UPDATE_DONE);
      flatAt = update;
    }
  }
  EXPECT_EQ(dustAt, 21);
  EXPECT_EQ(flatAt, 41);
  EXPECT_FALSE(bush->IsFlagSet(OF_BULLDOZABLE));
  EXPECT_EQ(bush->mTerrain, TERRAIN_SQUAD);
  EXPECT_LT(bush->mGridCells[0], 0) << "out of the scene grid";
  EXPECT_EQ(loader->GetActionList()->GetCount(), 0);
}

TEST_F(Planing, ATargetThatGoesAbortsAndAnOwnerThatIsNoLoaderWaits) {
  EGenericObject* bush = Crate(VisVector_cl(300, 0, 0), false);
  ASSERT_NE(bush, nullptr);
  EVehicle* loader = Loader();
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(loader->PushActionPlanate(ACTION_APPEND, bush), nullptr);
  ASSERT_EQ(loader->GetActionList()->Update(), UPDATE_RUNNING);
  gScene->RemoveActor(bush);
  EXPECT_EQ(loader->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_EQ(loader->GetActionList()->GetCount(), 0);
  // Played back on another owner the action holds it without an end.
  EGenericObject* other = Crate(VisVector_cl(600, 0, 0), false);
  EGenericObject* crate = Crate(VisVector_cl(900, 0, 0), false);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(crate, nullptr);
  EActionPlanate held;
  held.mTargetId = other->mID;
  ASSERT_TRUE(held.SetOwner(crate));
  // A hundred steps are 5 s, well past the 2 s a loader needs. The clock stays below 0 here, while
  // a loader's first update brings it to 0.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(held.Update(), UPDATE_RUNNING);
  EXPECT_LT(held.mElapsed, 0.0f);
}

TEST_F(Planing, TheBlockReadsBackAndACutOneFails) {
  EGenericObject* bush = Crate(VisVector_cl(300, 0, 0), false);
  EVehicle* loader = Loader();
  ASSERT_NE(bush, nullptr);
  ASSERT_NE(loader, nullptr);
  EActionPlanate* planate = loader->PushActionPlanate(ACTION_APPEND, bush);
  ASSERT_NE(planate, nullptr);
  planate->mDustStarted = 1;
  planate->mElapsed = 1.25f;
  MemoryArchive out;
  out.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(planate->SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(EScene::kSaveStreamVersion);
  EActionPlanate copy;
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.GetOwner(), loader);
  EXPECT_EQ(copy.mTargetId, bush->mID);
  EXPECT_EQ(copy.mDustStarted, 1);
  EXPECT_FLOAT_EQ(copy.mElapsed, 1.25f);
  // The size is in bits, so the byte count is rounded up: 129 bits would give (129 + 7) / 8 = 17
  // bytes. The cuts below keep one byte, half the block, and all but the last 8 bits.
  const int bits = out.GetSize();
  std::vector<uint8_t> bytes((bits + 7) / 8);
  out.GetData(bytes.data());
  for (int cut : {8, bits / 2, bits - 8}) {
    MemoryArchive part;
    part.SetData(bytes.data(), cut);
    part.SetVersion(EScene::kSaveStreamVersion);
    EActionPlanate damaged;
    EXPECT_FALSE(damaged.SerializeFrom(part)) << cut;
  }
}

}  // namespace planate_test
