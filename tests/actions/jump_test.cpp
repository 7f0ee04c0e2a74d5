// Jumps: 875 units per second along the straight line to the target, the
// height on the jump's own curve, the landing at the target height + 1, a
// flat and a vertical jump (no division by a zero drop or ground distance),
// water (drowning, and the counts balanced by End); the jump onto a pad: the
// person lies on it, steps off away from where it jumped and walks on, with
// its counts as before; the blocks after the base part.
#include <gtest/gtest.h>

#include <cmath>

#include "actions/eactionjump.h"
#include "actions/eactionjumponpad.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "units/personroleinfo.h"
#include "world/escene.h"

namespace jump_test {

// Runs jumps at a fixed step and compares the person's position, height and counters from update
// to update. Jumper puts a person into the air, a push hands it the jump, and a loop with an upper
// bound updates its list until the action has gone. The counters mJumpCounter and mIgnoreEnergy
// are shared by nested actions: a jump raises both, and both must return to their earlier values
// whether it lands, meets water or is cleared. The last test copies running actions through an
// archive.
class Jump : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // The base SetUp can fail without leaving this function, so the rest is skipped explicitly.
    if (HasFatalFailure()) return;
    RunMission();
    // With this step a jump covers 875 * 0.05 = 43.75 units per update, the figure the checks
    // below are built on.
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  void TearDown() override {
    // The mode belongs to FakeGame and not to this fixture, so it is put back by hand before the
    // next test.
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // A civilian standing free at the height (placement none).
  EPerson* Jumper(const VisVector_cl& at) {
    EPerson* person = Person(kCivilian, at);
    if (person == nullptr) return nullptr;
    person->SetPlacement(PLACEMENT_NONE);
    // Position and height are given again once the placement is none. The height is held in
    // mHeight beside the position, and the checks read it from there, so both have to be set.
    person->SetPosition(at);
    person->SetHeight(at.z);
    return person;
  }
  static float Height(EPerson* person) { return person->mHeight; }
};

TEST_F(Jump, FromAWindowAt600ToAPadTopAt100OverAGroundOf400) {
  EPerson* person = Jumper(VisVector_cl(0, 0, 600));
  ASSERT_NE(person, nullptr);
  // Kept as a baseline: the checks ask for one more while in the air and for the same again after
  // landing.
  const int jumps = person->mJumpCounter, protections = person->mIgnoreEnergy;
  ASSERT_NE(person->PushActionJump(ACTION_NEWLIST, 400, 0, 100), nullptr);
  EXPECT_FALSE(person->GetActionList()->GetHead()->IsInterruptible());
  VisVector_cl before(0, 0, Height(person));
  person->GetActionList()->Update();
  // 43.75 units along the line to the target: 400 / 640 of it on the ground.
  EXPECT_NEAR(person->mPosition.x, 43.75f * 400.0f / std::sqrt(400.0f * 400.0f + 500.0f * 500.0f), 1e-3f);
  EXPECT_EQ(person->mJumpCounter, jumps + 1);
  EXPECT_EQ(person->mIgnoreEnergy, protections + 1);
  int steps = 1;
  // The line is about 640 long, so the flight needs some 15 updates. The bound of 200 merely stops
  // a jump that never ends, and the check below 40 leaves room for what surrounds the flight.
  while (person->HasAnyAction() && steps < 200) {
    before = VisVector_cl(person->mPosition.x, person->mPosition.y, Height(person));
    person->GetActionList()->Update();
    ++steps;
    // The update that lands the person ends the action, so it is kept out of the checks for the
    // air; the landing height is checked after the loop.
    if (!person->HasAnyAction()) break;
    const VisVector_cl now(person->mPosition.x, person->mPosition.y, 0.0f);
    VisVector_cl xy = now - VisVector_cl(before.x, before.y, 0.0f);
    // The ground part of a step cannot be longer than the step along the sloping line, here about
    // 27.3 of 43.75.
    EXPECT_LE(xy.GetLength(), 43.75f + 1e-3f);
    EXPECT_GT(Height(person), 100.0f) << "in the air until it lands";
  }
  EXPECT_FALSE(person->HasAnyAction());
  EXPECT_LT(steps, 40);
  EXPECT_NEAR(Height(person), 101.0f, 1e-4f) << "landed 1 above the target height";
  EXPECT_EQ(person->mJumpCounter, jumps);
  EXPECT_EQ(person->mIgnoreEnergy, protections);
}

TEST_F(Jump, TheCurveIsEachJumpsOwnAndNeedsNoDrop) {
  struct Case {
    float startZ, targetZ;
  };
  // Drops of 500, 200, 0 and -200, so the curve is tried downwards, level and upwards.
  for (const Case& c : {Case{600, 100}, Case{300, 100}, Case{100, 100}, Case{100, 300}}) {
    SCOPED_TRACE(testing::Message() << c.startZ << " -> " << c.targetZ);
    EXPECT_FLOAT_EQ(EActionJump::CurveHeight(0.0f, c.startZ, c.targetZ), c.startZ);
    EXPECT_FLOAT_EQ(EActionJump::CurveHeight(1.0f, c.startZ, c.targetZ), c.targetZ);
    // From 600 to 100 the drop is 500, and half way the height is 100 + 375 + 50 = 525. From 100
    // to 300 it is -200, which gives 300 - 150 + 50 = 200.
    const float drop = c.startZ - c.targetZ;
    // Half way: 50 above the plain middle plus a quarter of the drop.
    EXPECT_NEAR(EActionJump::CurveHeight(0.5f, c.startZ, c.targetZ), c.targetZ + 0.75f * drop + 50.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(EActionJump::CurveHeight(0.3f, c.startZ, c.targetZ)));
  }
  // A flat jump and one straight down both land, with finite positions.
  struct Jumpcase {
    const char* name;
    VisVector_cl from, to;
  };
  // The first has ground to cover and no drop, the second a drop and no ground, so each makes one
  // of the two possible divisors zero.
  const Jumpcase jumps[] = {{"flat", VisVector_cl(0, 0, 100), VisVector_cl(300, 0, 100)},
                            {"straight down", VisVector_cl(500, 500, 400), VisVector_cl(500, 500, 100)}};
  for (const Jumpcase& j : jumps) {
    SCOPED_TRACE(j.name);
    EPerson* person = Jumper(j.from);
    ASSERT_NE(person->PushActionJump(ACTION_NEWLIST, j.to.x, j.to.y, j.to.z), nullptr);
    int steps = 0;
    while (person->HasAnyAction() && steps < 200) {
      person->GetActionList()->Update();
      ++steps;
      // An assertion and not an expectation, so the loop stops at the first value that is not
      // finite.
      ASSERT_TRUE(std::isfinite(person->mPosition.x) && std::isfinite(Height(person)));
    }
    EXPECT_FALSE(person->HasAnyAction());
    // Along the ground the person may end up to one step of 43.75 off, while the height is set
    // exactly to the target plus 1.
    EXPECT_NEAR(person->mPosition.x, j.to.x, 43.75f) << "within the last step";
    EXPECT_NEAR(Height(person), j.to.z + 1.0f, 1e-4f);
    EXPECT_EQ(person->mJumpCounter, 0);
    EXPECT_EQ(person->mIgnoreEnergy, 0);
  }
}

TEST_F(Jump, IntoWaterThePersonDrownsAndEndBalancesTheCounts) {
  EPerson* person = Jumper(VisVector_cl(0, 0, 600));
  ASSERT_NE(person, nullptr);
  // A precondition: drowning is the outcome expected of a person who cannot dive.
  ASSERT_FALSE(person->CanDive());
  ASSERT_NE(person->PushActionJump(ACTION_NEWLIST, 400, 0, 100), nullptr);
  person->GetActionList()->Update();
  ASSERT_EQ(person->mJumpCounter, 1);
  // Set between two updates, so the next one finds the person in water in the middle of its jump
  // and ends the action at once.
  person->mInsideWater = true;
  person->GetActionList()->Update();
  EXPECT_FALSE(person->HasAnyAction());
  EXPECT_EQ(person->GetRole(), ROLE_DROWNING);
  EXPECT_EQ(person->mJumpCounter, 0);
  EXPECT_EQ(person->mIgnoreEnergy, 0);
  // An aborted jump in the air too.
  EPerson* other = Jumper(VisVector_cl(1000, 0, 600));
  ASSERT_NE(other->PushActionJump(ACTION_NEWLIST, 1400, 0, 100), nullptr);
  other->GetActionList()->Update();
  ASSERT_EQ(other->mJumpCounter, 1);
  // Clearing the list ends the action without a landing, and the counts must still come back to
  // zero.
  other->ClearActions();
  EXPECT_EQ(other->mJumpCounter, 0);
  EXPECT_EQ(other->mIgnoreEnergy, 0);
}

TEST_F(Jump, OntoAPadThePersonLiesStepsOffAwayAndWalksOn) {
  EGenericObject* pad = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(400, 0, 0));
  ASSERT_NE(pad, nullptr);
  EPerson* person = Jumper(VisVector_cl(0, 0, 600));
  // Just the pad is passed; the action works out its target position from it, as the next checks
  // show.
  ASSERT_NE(person->PushActionJumpOnPad(ACTION_NEWLIST, pad), nullptr);
  auto* onPad = static_cast<EActionJumpOnPad*>(person->GetActionList()->GetHead());
  EXPECT_FLOAT_EQ(onPad->mTargetPosition.z, pad->mBox.m_vMax.z) << "the top of the pad";
  EXPECT_FLOAT_EQ(onPad->mWaitTime, 3.0f);
  int steps = 0, lying = 0;
  // Asks for this action by name, since the list is not empty at the end: the walk follows in it.
  while (person->HasAction(EActionJumpOnPad::kClassName) && steps < 600) {
    person->GetActionList()->Update();
    // The action is gone (freed) once it ends.
    if (person->HasAction(EActionJumpOnPad::kClassName) && onPad->mPhase == 2) ++lying;
    ++steps;
  }
  ASSERT_FALSE(person->HasAction(EActionJumpOnPad::kClassName));
  // The wait of 3 s at 0.05 s per update makes 60 updates; up to three more are allowed.
  EXPECT_GE(lying, 60) << "a little more than 3 s on the pad";
  EXPECT_LE(lying, 63);
  EXPECT_EQ(person->mJumpCounter, 0);
  EXPECT_EQ(person->mIgnoreEnergy, 0);
  EXPECT_TRUE(person->IsCurrentAction("EActionFindPath")) << "walks on";
  EXPECT_GT(person->mPosition.x, 400.0f) << "off the pad, away from where it jumped";
}

TEST_F(Jump, AnAbortedJumpOntoAPadLeavesTheCountsAsBefore) {
  EGenericObject* pad = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(400, 0, 0));
  EPerson* person = Jumper(VisVector_cl(0, 0, 600));
  ASSERT_NE(person->PushActionJumpOnPad(ACTION_NEWLIST, pad), nullptr);
  for (int i = 0; i < 3; ++i) person->GetActionList()->Update();
  // The pad action and the jump it runs each hold one count at this point, and clearing the list
  // has to release both.
  EXPECT_EQ(person->mJumpCounter, 2) << "the pad's and the jump's";
  person->ClearActions();
  EXPECT_EQ(person->mJumpCounter, 0);
  EXPECT_EQ(person->mIgnoreEnergy, 0);
}

TEST_F(Jump, TheBlocksReadBackAfterTheBasePart) {
  EPerson* person = Jumper(VisVector_cl(0, 0, 600));
  ASSERT_NE(person->PushActionJump(ACTION_NEWLIST, 400, 10, 100), nullptr);
  auto* jump = static_cast<EActionJump*>(person->GetActionList()->GetHead());
  // One update takes the jump into phase 1 and fills in its start position, so the block holds
  // more than the values from the push.
  person->GetActionList()->Update();
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(jump->SerializeTo(out));
  EActionJump copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), person);
  EXPECT_EQ(copy.mPhase, 1);
  EXPECT_EQ(copy.mStartPosition, VisVector_cl(0, 0, 600));
  EXPECT_EQ(copy.mTargetPosition, VisVector_cl(400, 10, 100));
  EXPECT_EQ(copy.mSavedPlacement, PLACEMENT_NONE);
  const std::vector<uint8_t> bytes = out.GetBytes();
  // Cuts after the first byte, in the middle and within the last eight bytes. The copy already
  // holds a good jump, and a read that fails must leave its target as it was.
  for (int cut : {1, out.GetSize() / 2, out.GetSize() - 8}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(version);
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
    EXPECT_EQ(copy.mTargetPosition, VisVector_cl(400, 10, 100));
  }

  EGenericObject* pad = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(400, 0, 0));
  EPerson* other = Jumper(VisVector_cl(0, 500, 600));
  ASSERT_NE(other->PushActionJumpOnPad(ACTION_NEWLIST, pad), nullptr);
  auto* onPad = static_cast<EActionJumpOnPad*>(other->GetActionList()->GetHead());
  // Moves the pad action on to phase 1 before it is written.
  other->GetActionList()->Update();
  MemoryArchive padOut;
  padOut.SetVersion(version);
  ASSERT_TRUE(onPad->SerializeTo(padOut));
  EActionJumpOnPad padCopy;
  MemoryArchive padIn(*padOut.GetStream());
  padIn.SetVersion(version);
  ASSERT_TRUE(padCopy.SerializeFrom(padIn));
  EXPECT_EQ(padCopy.mPhase, 1);
  EXPECT_EQ(padCopy.mJumppadId, pad->mID);
  EXPECT_EQ(padCopy.mStartPosition, onPad->mStartPosition);
  EXPECT_EQ(padCopy.mTargetPosition, onPad->mTargetPosition);
  EXPECT_FLOAT_EQ(padCopy.mWaitTime, 3.0f);
  other->ClearActions();
}

}  // namespace jump_test
