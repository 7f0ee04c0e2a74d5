// Turning on the spot: the turn time scales with the angle, helicopters ease
// in and out, a target object gone before the start aborts, a turn to the own
// position ends at once, and the state reads back from its block.
#include <gtest/gtest.h>

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactionlist.h"
#include "actions/eactionturnto.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace turnto_test {

// Runs the turning action on a plain box with steps of 0.05 s and measures the result as a heading
// and a number of steps. RunOut drives the action list until it is empty, and HeadingOf reads the
// angle back from the rotation matrix, so the tests check what the object does rather than the
// action's own counters. One test calls the easing function directly, and the last one moves a
// half-finished turn into a new action and lets that finish it.
const char16_t* const kTurnBox = u"mod:Prototypes/Objects/Misc/box.z4p";

class TurnTo : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  void TearDown() override {
    // The mode is put back before the base fixture tears down, so that it does not carry over into
    // the next test.
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // Steps until the list is empty; the steps taken, -1 past the bound.
  static int RunOut(EGenericObject* object, int bound) {
    for (int i = 1; i <= bound; ++i) {
      object->GetActionList()->Update();
      if (object->GetActionList()->GetCount() == 0) return i;
    }
    return -1;
  }
  static float HeadingOf(const EGenericObject* object) {
    // Column 0 is the object's own x axis in world space; its angle in the ground plane, converted
    // from radians, lies between -180 and 180 degrees.
    const VisVector_cl x = object->mRotation.GetColumn(0);
    return std::atan2(x.y, x.x) * 57.29578f;
  }
};

TEST_F(TurnTo, AQuarterTurnTakesHalfTheTimeOfAHalfTurn) {
  const struct {
    float x, y;
    int steps;
    // The 2 s passed below are the time of a half turn: 180 degrees take 2 / 0.05 = 40 steps, 90
    // degrees take 1 s or 20 steps.
    float heading;
  } cases[] = {{0.0f, 100.0f, 20, 90.0f}, {-100.0f, 0.0f, 40, 180.0f}, {0.0f, -100.0f, 20, -90.0f}};
  for (const auto& c : cases) {
    EGenericObject* box = Create(kTurnBox, VisVector_cl(0, 0, 0));
    ASSERT_NE(box, nullptr);
    box->SetRotation(VisMatrix3x3_cl());
    EActionTurnTo* turn = box->PushAction<EActionTurnTo>(ACTION_APPEND, c.x, c.y, 0.0f, 2.0f);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(RunOut(box, 100), c.steps) << c.x << " " << c.y;
    // Absolute values are compared because a half turn may read back as 180 or as -180.
    EXPECT_NEAR(std::fabs(HeadingOf(box)), std::fabs(c.heading), 0.05f) << c.x << " " << c.y;
  }
}

TEST(TurnToFraction, HelicoptersEaseInAndOutTheOthersTurnEvenly) {
  const struct {
    float at, eased;
  } cases[] = {{0.0f, 0.0f}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(EActionTurnTo::TurnFraction(c.at, true), c.eased) << c.at;
    EXPECT_FLOAT_EQ(EActionTurnTo::TurnFraction(c.at, false), c.at) << c.at;
  }
}

TEST_F(TurnTo, ATurnToTheOwnPositionEndsAtOnceWithoutTurning) {
  EGenericObject* box = Create(kTurnBox, VisVector_cl(10, 10, 0));
  ASSERT_NE(box, nullptr);
  const float before = HeadingOf(box);
  ASSERT_NE(box->PushAction<EActionTurnTo>(ACTION_APPEND, box->mPosition.x, box->mPosition.y, box->mPosition.z, 2.0f),
            nullptr);
  EXPECT_EQ(RunOut(box, 5), 1);
  EXPECT_FLOAT_EQ(HeadingOf(box), before);
}

TEST_F(TurnTo, ATargetGoneBeforeTheStartAbortsTheList) {
  EGenericObject* box = Create(kTurnBox, VisVector_cl(0, 0, 0));
  EGenericObject* target = Create(kTurnBox, VisVector_cl(0, 300, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(box->PushActionTurnTo(ACTION_APPEND, target, 1.0f), nullptr);
  ASSERT_NE(box->PushActionWait(ACTION_APPEND, 5.0f), nullptr);
  // The target goes after the push but before the first Update, so the action was accepted and
  // finds the loss only when it starts. The abort empties the whole list, the 5 s wait included.
  gScene->RemoveActor(target);
  EXPECT_EQ(box->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_EQ(box->GetActionList()->GetCount(), 0);
}

TEST_F(TurnTo, AnInstantTurnFacesTheTargetInOneStep) {
  EGenericObject* box = Create(kTurnBox, VisVector_cl(0, 0, 0));
  EGenericObject* target = Create(kTurnBox, VisVector_cl(0, 500, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(target, nullptr);
  // No turn time is given here, and the default must bring the full quarter turn into a single
  // step.
  ASSERT_NE(box->PushActionTurnTo(ACTION_APPEND, target), nullptr);
  EXPECT_EQ(RunOut(box, 5), 1);
  EXPECT_NEAR(HeadingOf(box), 90.0f, 0.05f);
}

TEST_F(TurnTo, TheHookSeesThePointAndTheBlockReadsBackMidTurn) {
  EGenericObject* box = Create(kTurnBox, VisVector_cl(0, 0, 0));
  EGenericObject* target = Create(kTurnBox, VisVector_cl(0, 200, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(target, nullptr);
  EActionTurnTo* turn = box->PushActionTurnTo(ACTION_APPEND, target, 2.0f);
  ASSERT_NE(turn, nullptr);
  ActionCallback callback;
  turn->GetInfo(&callback);
  EXPECT_FLOAT_EQ(callback.Parameters[1].fValue, 200.0f);
  EXPECT_EQ(callback.Parameters[3].iValue, target->mID);
  // The quarter turn takes 1 s, or 20 steps; 7 are done here, which leaves the 13 that the resumed
  // action must need.
  for (int i = 0; i < 7; ++i) box->GetActionList()->Update();
  MemoryArchive out;
  ASSERT_TRUE(turn->SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  EActionTurnTo copy;
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.GetOwner(), box);
  // With the first step marked as done, the copy carries on from its stored state instead of
  // starting the turn anew.
  EXPECT_FALSE(copy.mFirstStep);
  EXPECT_EQ(copy.mTargetId, target->mID);
  EXPECT_FLOAT_EQ(copy.mTurnTime, turn->mTurnTime);
  EXPECT_FLOAT_EQ(copy.mElapsed, turn->mElapsed);
  EXPECT_FLOAT_EQ(copy.mTargetRotation.w, turn->mTargetRotation.w);
  // The copy in the list finishes the turn in the steps left.
  box->GetActionList()->Clear();
  MemoryArchive again(*out.GetStream());
  // Made with new and not deleted here, because the list it is appended to deletes its actions
  // when they end.
  auto* resumed = new EActionTurnTo();
  ASSERT_TRUE(resumed->SerializeFrom(again));
  box->GetActionList()->Append(resumed);
  EXPECT_EQ(RunOut(box, 100), 13);
  EXPECT_NEAR(HeadingOf(box), 90.0f, 0.05f);
}

}  // namespace turnto_test
