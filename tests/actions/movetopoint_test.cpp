// The glide onto a point: speed and rotation blend by time or by the distance
// covered, a glide of no distance and no time lands at once, and the state
// reads back from its block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionlist.h"
#include "actions/eactionmovetopoint.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace movetopoint_test {

const char16_t* const kGlideBox = u"mod:Prototypes/Objects/Misc/box.z4p";

class Glide : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  void TearDown() override {
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  EGenericObject* Box(const VisVector_cl& at) {
    EGenericObject* box = Create(kGlideBox, at);
    EXPECT_NE(box, nullptr);
    return box;
  }
  // Steps until the list is empty; the number of steps, or -1 past the bound.
  static int RunOut(EGenericObject* object, int bound) {
    for (int i = 1; i <= bound; ++i) {
      object->GetActionList()->Update();
      if (object->GetActionList()->GetCount() == 0) return i;
    }
    return -1;
  }
};

TEST_F(Glide, WithATimeItEndsOneStepAfterTheTimeRunsOut) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  EGenericObject* target = Box(VisVector_cl(1000, 0, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(target, nullptr);
  box->SetSpeed(0.0f);
  ASSERT_NE(box->PushActionMoveToPoint(ACTION_APPEND, target, 0.0f, 1.0f), nullptr);
  // 20 steps of 0.05 s run the time out; the 21st ends it.
  EXPECT_EQ(RunOut(box, 100), 21);
}

TEST_F(Glide, WithoutATimeTheSpeedBlendsByDistanceUntilThePointIsPassed) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  EGenericObject* target = Box(VisVector_cl(100, 0, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(target, nullptr);
  box->SetSpeed(10.0f);
  ASSERT_NE(box->PushActionMoveToPoint(ACTION_APPEND, target, 10.0f, 0.0f), nullptr);
  const int steps = RunOut(box, 100);
  // 10 units a step; the distance is measured before the step's move: 110
  // covered is seen on the twelfth step, which still moves.
  EXPECT_EQ(steps, 12);
  EXPECT_NEAR(box->mPosition.x, 120.0f, 0.01f);
  EXPECT_FLOAT_EQ(box->GetSpeed(), 10.0f);
}

TEST_F(Glide, NoDistanceAndNoTimeLandsAtOnceOnTheTarget) {
  EGenericObject* box = Box(VisVector_cl(50, 50, 0));
  EGenericObject* target = Box(VisVector_cl(50, 50, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(target, nullptr);
  VisMatrix3x3_cl turned;
  turned.SetColumn(0, VisVector_cl(0, 1, 0));
  turned.SetColumn(1, VisVector_cl(-1, 0, 0));
  turned.SetColumn(2, VisVector_cl(0, 0, 1));
  target->SetRotation(turned);
  ASSERT_NE(box->PushActionMoveToPoint(ACTION_APPEND, target, 3.0f, 0.0f), nullptr);
  EXPECT_EQ(RunOut(box, 5), 1);
  EXPECT_TRUE(std::isfinite(box->mPosition.x) && std::isfinite(box->mPosition.y));
  EXPECT_NEAR(box->mPosition.x, 50.0f, 0.01f);
  EXPECT_NEAR(box->mRotation.GetColumn(0).y, 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(box->GetSpeed(), 3.0f);
}

TEST_F(Glide, NoTargetOrANonFiniteSpeedIsRefused) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->PushActionMoveToPoint(ACTION_APPEND, nullptr, 1.0f, 0.0f), nullptr);
  EXPECT_EQ(box->PushActionMoveToPoint(ACTION_APPEND, box, NAN, 0.0f), nullptr);
  EXPECT_EQ(box->GetActionList()->GetCount(), 0);
}

TEST_F(Glide, TheHookSeesTheFinalSpeedAndTheBlockReadsBackMidway) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  EGenericObject* target = Box(VisVector_cl(400, 0, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(target, nullptr);
  box->SetSpeed(2.0f);
  EActionMoveToPoint* action = box->PushActionMoveToPoint(ACTION_APPEND, target, 6.0f, 2.0f);
  ASSERT_NE(action, nullptr);
  ActionCallback callback;
  action->GetInfo(&callback);
  EXPECT_FLOAT_EQ(callback.Parameters[0].fValue, 6.0f);
  for (int i = 0; i < 5; ++i) box->GetActionList()->Update();
  MemoryArchive out;
  ASSERT_TRUE(action->SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  EActionMoveToPoint copy;
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.GetOwner(), box);
  EXPECT_FALSE(copy.mFirstStep);
  EXPECT_FLOAT_EQ(copy.mElapsed, action->mElapsed);
  EXPECT_FLOAT_EQ(copy.mDistance, 400.0f);
  EXPECT_FLOAT_EQ(copy.mStartSpeed, 2.0f);
  EXPECT_FLOAT_EQ(copy.mTargetPosition.x, 400.0f);
  EXPECT_FLOAT_EQ(copy.mDirection.x, 1.0f);
  // Cut short, the block fails.
  const int bits = out.GetSize();
  std::vector<uint8_t> bytes((bits + 7) / 8);
  out.GetData(bytes.data());
  MemoryArchive cut;
  cut.SetData(bytes.data(), bits - 24);
  EActionMoveToPoint damaged;
  EXPECT_FALSE(damaged.SerializeFrom(cut));
}

}  // namespace movetopoint_test
