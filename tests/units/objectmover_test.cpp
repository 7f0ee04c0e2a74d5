// The object mover: a target too near, a move paced by distance with its
// growing step, a timed move, and a move saved between two steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/objectmover.h"

namespace {

class ObjectMoverTest : public SuperstructureFixture {
 protected:
  EGenericObject* Box(const VisVector_cl& at) {
    EGenericObject* box = Crate(at, false);
    EXPECT_NE(box, nullptr);
    box->mPlacement = PLACEMENT_NONE;
    box->SetPosition(at);
    box->SetSpeed(1.0f);
    return box;
  }
  static float Distance(const VisVector_cl& a, const VisVector_cl& b) {
    const VisVector_cl d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }
};

TEST_F(ObjectMoverTest, ATargetNearerThanAThousandthEndsAtOnce) {
  EGenericObject* box = Box(VisVector_cl(100, 0, 50));
  box->SetSpeed(3.0f);
  ObjectMover mover;
  mover.Start(VisVector_cl(100.0005f, 0, 50), Rz(90.0f), 7.0f, 0.0f);
  EXPECT_TRUE(mover.mArmed);
  EXPECT_FALSE(mover.Step(*box));
  Expect(box->mPosition, VisVector_cl(100, 0, 50), 1e-5f);
  EXPECT_EQ(box->GetSpeed(), 3.0f);
  EXPECT_FALSE(mover.Step(*box));  // nothing left to do
  gScene->RemoveActor(box);
}

TEST_F(ObjectMoverTest, ADistancePacedMoveGrowsItsStepAndEndsPastTheTarget) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 50));
  ObjectMover mover;
  mover.Start(VisVector_cl(100, 0, 50), Rz(90.0f), 5.0f, 0.0f);
  ASSERT_TRUE(mover.Step(*box));
  EXPECT_NEAR(box->mPosition.x, 1.0f, 1e-4f);  // the start speed at fraction 0
  float previous = box->mPosition.x, lastStep = 1.0f;
  int steps = 1;
  while (mover.Step(*box) && steps < 500) {
    const float step = box->mPosition.x - previous;
    EXPECT_GE(step, lastStep - 1e-4f);
    // The step is the blend at the covered fraction.
    EXPECT_NEAR(step, 1.0f + 4.0f * previous / 100.0f, 1e-3f);
    lastStep = step;
    previous = box->mPosition.x;
    ++steps;
  }
  EXPECT_LT(steps, 500);
  EXPECT_GT(box->mPosition.x, 100.0f);
  // It ends on the step after passing the target, having moved once more.
  EXPECT_LT(box->mPosition.x, 111.0f);
  EXPECT_EQ(box->GetSpeed(), 5.0f);
  // The orientation reached the target's on the way (slightly past on the
  // last step); height follows z without placement.
  EXPECT_NEAR(box->mRotation.GetColumn(0).y, 1.0f, 0.01f);
  EXPECT_NEAR(box->mPosition.z, 50.0f, 1e-3f);
  gScene->RemoveActor(box);
}

TEST_F(ObjectMoverTest, ATimedMoveEndsOnTheStepAfterItsDuration) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ObjectMover mover;
  mover.Start(VisVector_cl(1000, 0, 0), Rz(0.0f), 1.0f, 0.5f);
  // 0.05 a step: ten steps reach 0.5, the eleventh ends with f = 1.
  int steps = 0;
  while (mover.Step(*box) && steps < 100) ++steps;
  EXPECT_EQ(steps, 10);
  EXPECT_NEAR(mover.mElapsed, 0.5f, 1e-4f);
  EXPECT_NEAR(box->mPosition.x, 11.0f, 1e-3f);
  gScene->RemoveActor(box);
}

TEST_F(ObjectMoverTest, AMoverSavedBetweenStepsContinuesTheSameSegment) {
  EGenericObject* first = Box(VisVector_cl(0, 0, 0));
  EGenericObject* second = Box(VisVector_cl(0, 500, 0));
  ObjectMover mover;
  mover.Start(VisVector_cl(60, 80, 0), Rz(45.0f), 6.0f, 0.0f);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(mover.Step(*first));
  MemoryArchive stream;
  stream.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(mover.SerializeTo(stream));
  const int bits = stream.GetSize();
  ObjectMover read;
  ASSERT_TRUE(read.SerializeFrom(stream));
  EXPECT_FALSE(read.mArmed);
  EXPECT_EQ(read.mDistance, mover.mDistance);
  // The second object stands where the first is, and goes on alike.
  second->SetPosition(first->mPosition);
  second->SetRotation(first->mRotation);
  second->SetSpeed(first->GetSpeed());
  bool going = true;
  for (int i = 0; i < 200 && going; ++i) {
    going = mover.Step(*first);
    EXPECT_EQ(read.Step(*second), going);
    Expect(second->mPosition, first->mPosition, 1e-4f);
  }
  EXPECT_FALSE(going);
  EXPECT_GT(Distance(first->mPosition, VisVector_cl(0, 0, 0)), 100.0f);
  // Cut blocks fail and leave the mover as it was.
  MemoryArchive whole;
  whole.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(mover.SerializeTo(whole));
  std::vector<uint8_t> bytes(size_t(bits + 7) / 8 + 1);
  whole.GetData(bytes.data());
  for (int cut = 0; cut < bits; cut += 13) {
    MemoryArchive part;
    part.SetData(bytes.data(), cut);
    ObjectMover untouched;
    EXPECT_FALSE(untouched.SerializeFrom(part)) << cut;
    EXPECT_EQ(untouched.mDistance, 0.0f);
  }
  gScene->RemoveActor(second);
  gScene->RemoveActor(first);
}

}  // namespace
