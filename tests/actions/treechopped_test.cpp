// The felled tree: a tall tree falls along its log with the angle's fourth
// power over the fall time and leaves the world after the five seconds that
// follow, the mission told of the tree and the log; a bush becomes a
// destroyed bush in its first step; the block reads back and every cut fails.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionlist.h"
#include "actions/eactiontreechopped.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/vismath.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/superstructurefixture.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace treechopped_test {

// Drives the tree-felling action step by step through an object's action list and compares its
// state with worked-out values. The fixture fixes the step at 0.05 s, so step counts convert
// directly to seconds, and points two mission hooks at a static record that shows which trees and
// logs were reported. Each test creates an object from a prototype, pushes the action with a fall
// direction and calls Update itself. The last test also sends the running action through an
// archive and back.
struct Told {
  static Told& Get() {
    static Told told;
    return told;
  }
  std::vector<EGenericObject*> trees, logs;
};

class TreeChopped : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    // The record is static and outlives a test, so it is emptied here; otherwise the size checks
    // would also count what an earlier test reported.
    Told::Get() = Told();
    SceneLink& link = GetSceneLink();
    link.stepLength = [] { return 0.05f; };
    link.missionTreeChopped = [](EGenericObject* tree) { Told::Get().trees.push_back(tree); };
    link.missionTreeLogCreated = [](EGenericObject* log) { Told::Get().logs.push_back(log); };
  }
  // Returns null after a recorded failure, since the ASSERT macros cannot be used in a function
  // that returns a value. Callers check the result before they use it.
  static EGenericObject* Make(const char16_t* file, const VisVector_cl& at) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    EXPECT_NE(prototype, nullptr);
    if (prototype == nullptr) return nullptr;
    EGenericObject* object = gScene->CreateObject(prototype, -1);
    if (object != nullptr) object->SetPosition(at);
    return object;
  }
  // Walks the whole scene list and compares prototype pointers, so it relies on the manager giving
  // the same pointer for the same file each time.
  static int CountOf(const char16_t* file) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    int count = 0;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      if (n->value->mPrototype == prototype) ++count;
    return count;
  }
  static constexpr const char16_t* kTree = u"mod:Prototypes/Objects/Trees/tree01.z4p";
  static constexpr const char16_t* kBush = u"mod:Prototypes/Objects/Bushes/bush01.z4p";
};

TEST_F(TreeChopped, ATallTreeFallsAlongItsLogAndLeavesAfterEightAndAHalfSeconds) {
  EGenericObject* tree = Make(kTree, VisVector_cl(500, 500, 0));
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->IsFlagSet(OF_CUTABLE));
  ASSERT_GE(tree->mBox.m_vMax.z - tree->mBox.m_vMin.z, EActionTreeChopped::kBushHeight);
  // The direction has length 2 and still gives heading 0: its angle counts, not its length.
  EActionTreeChopped* fall = tree->PushActionTreeChopped(ACTION_NEWLIST, VisVector_cl(2, 0, 0));
  ASSERT_NE(fall, nullptr);
  EXPECT_FLOAT_EQ(fall->mHeading, 0.0f);
  EXPECT_FLOAT_EQ(fall->mDuration, 3.5f);
  EXPECT_EQ(tree->GetActionList()->Update(), UPDATE_RUNNING);
  EGenericObject* log = fall->GetLog();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->mHidden);
  EXPECT_FALSE(tree->IsFlagSet(OF_CUTABLE));
  EXPECT_FALSE(log->IsFlagSet(OF_CUTABLE));
  // Nothing in the way: the log lies along the heading, and the tree falls about (0, 1, 0).
  EXPECT_NEAR(fall->mAxis.x, 0.0f, 1e-5f);
  EXPECT_NEAR(fall->mAxis.y, 1.0f, 1e-5f);
  // The Update above was the first step, so counting starts at 1. The loop stops at half the fall
  // time, 1.75 s; the 1e-4 absorbs rounding in the summed steps, and 400 bounds a fall that never
  // gets there.
  int steps = 1;
  int result = UPDATE_RUNNING;
  while (steps < 400 && fall->mElapsed < 1.75f - 1e-4f) {
    result = tree->GetActionList()->Update();
    ++steps;
  }
  // At half time t is 0.5 and its fourth power 0.0625, so the expected tilt is 5.625 degrees,
  // where an even fall would already be at 45.
  const float t = fall->mElapsed / 3.5f;
  const VisMatrix3x3_cl want = VisMath_cl::MatrixFromAxisAngle(VisVector_cl(0, 1, 0), t * t * t * t * 90.0f);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(tree->mRotation(i / 3, i % 3), want(i / 3, i % 3), 1e-4f) << i;
  EXPECT_TRUE(Told::Get().trees.empty());
  // The list deletes the action with its last step: the time before it is kept.
  float before = 0.0f;
  while (steps < 400) {
    before = fall->mElapsed;
    // The final Update leaves by the break without being counted, hence the steps + 1 below. After
    // it, fall must not be read.
    if ((result = tree->GetActionList()->Update()) != UPDATE_RUNNING) break;
    ++steps;
  }
  EXPECT_EQ(result, UPDATE_DONE_FINAL);
  // Done in the first step past 8.5 s (about 170 steps of 0.05 s).
  EXPECT_GT(before + 0.05f, 8.5f);
  EXPECT_LE(before, 8.5f + 1e-3f);
  EXPECT_NEAR(steps + 1, 170, 1);
  ASSERT_EQ(Told::Get().trees.size(), 1u);
  EXPECT_EQ(Told::Get().trees[0], tree);
  ASSERT_EQ(Told::Get().logs.size(), 1u);
  // The log was hidden after the first step; now it shows and the tree is hidden, so one has taken
  // the other's place.
  EXPECT_FALSE(Told::Get().logs[0]->mHidden);
  EXPECT_TRUE(tree->mHidden);
}

TEST_F(TreeChopped, ABushBecomesADestroyedBushInItsFirstStep) {
  EGenericObject* bush = Make(kBush, VisVector_cl(300, 0, 0));
  ASSERT_NE(bush, nullptr);
  // Counted beforehand so that destroyed bushes already in the scene do not matter.
  const int before = CountOf(EActionTreeChopped::kBushPrototype);
  ASSERT_NE(bush->PushActionTreeChopped(ACTION_NEWLIST, VisVector_cl(0, 1, 0)), nullptr);
  EXPECT_EQ(bush->GetActionList()->Update(), UPDATE_DONE_FINAL);
  EXPECT_TRUE(bush->mHidden);
  EXPECT_EQ(CountOf(EActionTreeChopped::kBushPrototype), before + 1);
  EXPECT_TRUE(Told::Get().trees.empty());
}

TEST_F(TreeChopped, TheBlockReadsBackMidFallAndEveryCutFails) {
  EGenericObject* tree = Make(kTree, VisVector_cl(500, 500, 0));
  ASSERT_NE(tree, nullptr);
  EActionTreeChopped* fall = tree->PushActionTreeChopped(ACTION_NEWLIST, VisVector_cl(0, -1, 0));
  ASSERT_NE(fall, nullptr);
  // 80 steps make 4 s: past the 3.5 s fall but short of the 8.5 s end, so the list still holds the
  // action and fall stays valid.
  for (int i = 0; i < 80; ++i) tree->GetActionList()->Update();
  ASSERT_NE(fall->GetDust(), nullptr) << "the fall is over";
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(fall->SerializeTo(out));
  EActionTreeChopped copy;
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.GetOwner(), tree);
  EXPECT_FLOAT_EQ(copy.mHeading, fall->mHeading);
  EXPECT_FLOAT_EQ(copy.mElapsed, fall->mElapsed);
  EXPECT_EQ(copy.mFallDone, fall->mFallDone);
  EXPECT_EQ(copy.GetLog(), fall->GetLog());
  EXPECT_NE(copy.GetDust(), nullptr);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(copy.mStartRotation(i / 3, i % 3), fall->mStartRotation(i / 3, i % 3));
  ActionCallback info;
  copy.GetInfo(&info);
  EXPECT_FLOAT_EQ(info.Parameters[0].fValue, 3.5f);
  EXPECT_FLOAT_EQ(info.Parameters[1].fValue, fall->mElapsed);
  RecordingConsole console;
  const std::vector<uint8_t> bytes = out.GetBytes();
  // Tries each prefix from 0 bytes to one short of the full block. A failed read must also leave
  // the elapsed time at 0, not half-loaded.
  for (int cut = 0; cut < out.GetSize(); ++cut) {
    MemoryArchive part;
    part.SetVersion(int(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EActionTreeChopped fresh;
    EXPECT_FALSE(fresh.SerializeFrom(part)) << cut;
    EXPECT_FLOAT_EQ(fresh.mElapsed, 0.0f) << cut;
  }
  EXPECT_TRUE(console.Mentions("?EActionTreeChopped"));
}

}  // namespace treechopped_test
