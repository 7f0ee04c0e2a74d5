// Pulling and pushing by hand (the hold and the let-go on the map's router
// are in the action driver's pull scenario): no hold without shapes in
// reach, the push of a rigid
// body away from the person with its power, and the blocks (the push's
// before the power was stored).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionlist.h"
#include "actions/eactionpull.h"
#include "actions/eactionpush.h"
#include "actions/eactionstoppulling.h"
#include "baselib/streams/memoryarchive.h"
#include "physics/phbody.h"
#include "physics/phphysicsobject.h"
#include "router/eroutefinder.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace pullpush_test {

// The push test asks the crate for a rigid body and is skipped if it has none. The box takes the
// same push and has to finish normally without being moved.
const char16_t* const kPullCrate = u"mod:Prototypes/Objects/Misc/physicscrate.z4p";
const char16_t* const kPullBox = u"mod:Prototypes/Objects/Misc/box.z4p";

// The list sits in a function-level static so that the hook's lambda, which captures nothing, can
// reach it. It outlives the single test, so SetUp empties it.
struct PullHeard {
  static std::vector<EGenericObject*>& Objects() {
    static std::vector<EGenericObject*> objects;
    return objects;
  }
};

class PullPush : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so without this check the
    // mission would be started on a half-built fixture.
    if (HasFatalFailure()) return;
    RunMission();
    gScene->InitTerrain();
    PullHeard::Objects().clear();
    GetSceneLink().stepLength = [] { return 0.25f; };
    GetSceneLink().missionStartPull = [](EGenericObject* object) { PullHeard::Objects().push_back(object); };
  }
  // The hook is held by the scene link and not by the fixture, so it has to be taken off here, or
  // pulls in later tests would still be recorded.
  void TearDown() override {
    GetSceneLink().missionStartPull = nullptr;
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // Puts the object on the owner's +x side with the given gap between their bounding radii. It
  // measures once at a centre distance of 1000 and then moves the object in by the surplus: if 930
  // is measured and 80 wanted, it moves in by 850 and the centres end 150 apart.
  static void AtGap(EGenericObject* owner, EGenericObject* object, float gap) {
    object->SetPosition(owner->mPosition + VisVector_cl(1000.0f, 0, 0));
    const float far = owner->GetBoundingRadiusDistXYToObject(object);
    object->SetPosition(owner->mPosition + VisVector_cl(1000.0f - (far - gap), 0, 0));
  }
  static int Run(EGenericObject* owner, int bound) {
    int steps = 0;
    while (owner->HasAnyAction() && steps < bound) {
      owner->GetActionList()->Update();
      ++steps;
    }
    return steps;
  }
};

TEST_F(PullPush, AnObjectBeyondTheReachOfItsShapesIsNotTaken) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  EGenericObject* box = Create(kPullBox, VisVector_cl(900, 0, 0));
  ASSERT_NE(person, nullptr);
  ASSERT_NE(box, nullptr);
  auto* pull = person->PushActionPull(ACTION_NEWLIST, box);
  ASSERT_NE(pull, nullptr);
  // A target out of reach is a normal end and not an abort. The person holds nothing (-1) and the
  // mission hook has not been called.
  EXPECT_EQ(person->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(person->mPulledObjectID, -1);
  EXPECT_TRUE(PullHeard::Objects().empty());
  // A null target is refused at the push already, so no action is created.
  EXPECT_EQ(person->PushActionPull(ACTION_NEWLIST, nullptr), nullptr);
}

TEST_F(PullPush, APushDrivesARigidBodyAwayWithItsPower) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  EGenericObject* crate = Create(kPullCrate, VisVector_cl(0, 0, 0));
  ASSERT_NE(person, nullptr);
  ASSERT_NE(crate, nullptr);
  AtGap(person, crate, 80.0f);
  crate->SyncPhysicsTransform(false);
  PHPhysicsObject* object = crate->GetRigidBody();
  // The body is read directly below, so both pointers have to be there.
  if (object == nullptr || object->GetBody(0) == nullptr) GTEST_SKIP() << "the crate has no rigid body here";
  // Taken before the push, so that the difference below holds the push's share alone.
  const VisVector_cl before = object->GetBody(0)->GetForce();
  ASSERT_NE(person->PushActionPush(ACTION_NEWLIST, crate, 200.0f), nullptr);
  EXPECT_EQ(person->GetActionList()->Update(), UPDATE_DONE);
  const VisVector_cl force = object->GetBody(0)->GetForce() - before;
  EXPECT_NEAR(force.GetLength(), 200.0f, 0.5f);
  // With a length of 200, an x above 199 leaves at most the root of 200² - 199², about 20, for y
  // and z together. The crate stands at +x of the person, so +x is away from him.
  EXPECT_GT(force.x, 199.0f) << "away from the person";
  // Out of reach: the push aborts; a thing without a rigid body is not moved.
  AtGap(person, crate, 101.0f);
  // The push is accepted at any distance here; the reach is judged in the update. A gap of 80 was
  // in reach, 101 is not.
  ASSERT_NE(person->PushActionPush(ACTION_NEWLIST, crate, 200.0f), nullptr);
  EXPECT_EQ(person->GetActionList()->Update(), UPDATE_ABORT);
  EGenericObject* box = Create(kPullBox, VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  // The gap of 10 is well in reach, so the distance cannot decide how this push ends.
  AtGap(person, box, 10.0f);
  ASSERT_NE(person->PushActionPush(ACTION_NEWLIST, box, 200.0f), nullptr);
  EXPECT_EQ(person->GetActionList()->Update(), UPDATE_DONE);
  // Only a person pushes.
  EXPECT_EQ(box->PushActionPush(ACTION_NEWLIST, crate, 200.0f), nullptr);
}

TEST_F(PullPush, TheBlocksReadBackAndAnEarlyPushGetsTheDefaultPower) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(person, nullptr);
  EActionPull pull;
  // The three target ids differ, so a value read into the wrong action shows.
  pull.mTargetId = 31;
  pull.mState = 1;
  EActionStopPulling stop;
  stop.mFirstStep = false;
  stop.mObjectId = 32;
  EActionPush push;
  push.mTargetId = 33;
  push.mPower = 450.0f;
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(pull.SerializeTo(out));
  ASSERT_TRUE(stop.SerializeTo(out));
  ASSERT_TRUE(push.SerializeTo(out));
  // The three blocks lie one after the other in a single stream and are read in the order of
  // writing. A block that reads too much or too little spoils the next one.
  MemoryArchive in(*out.GetStream());
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionPull pull2;
  EActionStopPulling stop2;
  EActionPush push2;
  ASSERT_TRUE(pull2.SerializeFrom(in));
  ASSERT_TRUE(stop2.SerializeFrom(in));
  ASSERT_TRUE(push2.SerializeFrom(in));
  EXPECT_EQ(pull2.mTargetId, 31);
  EXPECT_EQ(pull2.mState, 1);
  EXPECT_FALSE(pull2.IsInterruptible());
  EXPECT_FALSE(stop2.mFirstStep);
  EXPECT_EQ(stop2.mObjectId, 32);
  EXPECT_EQ(push2.mTargetId, 33);
  EXPECT_FLOAT_EQ(push2.mPower, 450.0f);
  // Version 261: the target only, the power 200.
  MemoryArchive early;
  early.SetVersion(261);
  // The qualified call writes the base part alone; the target is then added by hand, which gives a
  // block without a power.
  ASSERT_TRUE(push.EAction::SerializeTo(early));
  early.Write(static_cast<int>(34));
  MemoryArchive earlyIn(*early.GetStream());
  earlyIn.SetVersion(261);
  EActionPush push3;
  ASSERT_TRUE(push3.SerializeFrom(earlyIn));
  EXPECT_EQ(push3.mTargetId, 34);
  EXPECT_FLOAT_EQ(push3.mPower, 200.0f);
  // A pull state outside 0 and 1 is refused.
  EActionPull bad;
  bad.mState = 5;
  MemoryArchive o;
  o.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  // Writing does not check the state, so the 5 reaches the stream and the refusal has to come from
  // reading.
  ASSERT_TRUE(bad.SerializeTo(o));
  MemoryArchive i(*o.GetStream());
  i.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionPull read;
  EXPECT_FALSE(read.SerializeFrom(i));
  EXPECT_EQ(read.mTargetId, -1);
}

}  // namespace pullpush_test
