// The crane truck: its parts from the prototype's children, the telescope's
// three stages, the joint clamps, the hook's steps, stowing, the chain and the
// rope strands, reach and readiness, the reach memo per crane, lifting, and
// the save block and delta with their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/scene/visbaseentity.h"
#include "router/eroutefinder.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehiclerolebkf.h"
#include "world/scenelink.h"

namespace {

// These tests run a crane built from a made-up prototype, drive its joints by direct calls and
// compare the results with numbers worked out by hand. The joint calls change angles, offsets and
// rope on the role, and PlaceParts then turns that state into positions of the parts and of a
// carried load, so a test that looks at a part calls PlaceParts first. The reach memo belongs to
// the class and outlives a crane, which is why SetUp empties it. The derived fixture further down
// adds the save block and the network delta.
class CraneTruck : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    VehicleRoleBKF::ForgetReachMemo();
  }

  // Turntable at (-100, 0, 120), the boom of 420 hinged 60 above it, the
  // sections of 100, 100 and 80 at 40, 60 and 80 along it, the hook 260
  // along and 60 below arm2: maximum extension 70 + 162 = 232.
  std::vector<Child> Children() {
    // Measured from the arm at x = -100, arm2 at -60 gives 40, arm3 60 and arm4 80; the hook at
    // 200 is 260 from arm2, and 120 - 180 puts it 60 below. Moving a child here shifts nearly all
    // the expected numbers below. The names differ in case, Base and ARM2 beside arm3, and still
    // have to be matched to their parts.
    return {{u"Base", kCrateModel, VisVector_cl(-100, 0, 120)}, {u"arm", kLong, VisVector_cl(-100, 0, 180)},
            {u"ARM2", kBox, VisVector_cl(-60, 0, 180)},         {u"arm3", kBox, VisVector_cl(-40, 0, 180)},
            {u"arm4", kCrateModel, VisVector_cl(-20, 0, 180)},  {u"hook", kSmall, VisVector_cl(200, 0, 120)}};
  }
  EVehicle* Crane(const VisVector_cl& at = VisVector_cl(1000, 2000, 0)) {
    EVehicle* vehicle = Make(Design(VehicleRoleBKF::kType, Children()), at);
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleBKF::kType);
    return vehicle;
  }
  // The cast is unchecked, so the vehicle must carry this role; Crane() compares the vehicle type
  // with kType for that reason.
  static VehicleRoleBKF& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleBKF*>(vehicle->GetRole()); }
  // A crate the route finder knows (the game's registration is not linked here).
  EGenericObject* Load(const VisVector_cl& at) {
    EGenericObject* crate = Crate(at, false);
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->AddObject(crate);
    return crate;
  }
  VisVector_cl mPoint;
  // Computes the hook's position afresh from the joints, so it does not depend on when the parts
  // were last placed.
  static VisVector_cl Hook(VehicleRoleBKF& crane) {
    CranePose pose;
    crane.ComputePose(pose);
    return pose.position[CranePose::kHook];
  }
};

TEST_F(CraneTruck, InitBuildsTheSixPartsAndKeepsOnlyTheTurntableInTheScene) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  for (int part = 0; part < VehicleRoleBKF::kPartCount; ++part) {
    SCOPED_TRACE(part);
    ASSERT_NE(crane.GetPart(part), nullptr);
    ASSERT_NE(crane.GetPart(part)->mEntity, nullptr);
    EXPECT_EQ(crane.GetPart(part)->mEntity->GetUserData(), vehicle);
  }
  // Of the six parts the turntable alone is in the list. The count is asserted first because the
  // next line takes the head of the list, which an empty list would not have.
  ASSERT_EQ(crane.mAuxObjects.GetCount(), 1);
  EXPECT_EQ(crane.mAuxObjects.GetHead()->value, crane.GetPart(VehicleRoleBKF::kBase));
  // Five lengths for six parts: index 0 is the boom, not the turntable, then come the three
  // sections and the hook.
  const float lengths[5] = {420, 100, 100, 80, 30};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(crane.GetLength(k), lengths[k]) << k;
  Expect(crane.mPivotOffset, VisVector_cl(0, 0, 60));
  Expect(crane.mSectionOffset[0], VisVector_cl(40, 0, 0));
  Expect(crane.mSectionOffset[1], VisVector_cl(60, 0, 0));
  Expect(crane.mSectionOffset[2], VisVector_cl(80, 0, 0));
  Expect(crane.mHookOffset, VisVector_cl(260, 0, -60));
  EXPECT_FLOAT_EQ(crane.GetMaxExtension(), 232.0f);
  // The boom of 420 and the full extension of 232 make 652. The minimum below is half the boom,
  // 420 / 2 = 210.
  EXPECT_FLOAT_EQ(crane.GetMaxReach(), 652.0f);
  EXPECT_NEAR(crane.GetMinReach(), 210.0f, 0.001f);
  EXPECT_EQ(crane.mCarriedId, -1);
  crane.PlaceParts();
  EXPECT_TRUE(crane.IsReady());
}

TEST_F(CraneTruck, InitOnADestroyedVehicleFailsAndCreatesNothing) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  // Destruction takes away the parts and the list entry. Init must then refuse while mDestroyed is
  // set, and Update and OnOwnerMoved, which may still be called, must cope with six null parts and
  // return true.
  crane.OnDestroyed();
  for (int part = 0; part < VehicleRoleBKF::kPartCount; ++part) EXPECT_EQ(crane.GetPart(part), nullptr);
  EXPECT_EQ(crane.mAuxObjects.GetCount(), 0);
  vehicle->mDestroyed = true;
  EXPECT_FALSE(crane.Init());
  for (int part = 0; part < VehicleRoleBKF::kPartCount; ++part) EXPECT_EQ(crane.GetPart(part), nullptr);
  EXPECT_TRUE(crane.Update());
  EXPECT_TRUE(crane.OnOwnerMoved());
}

TEST_F(CraneTruck, TheTelescopeMovesTheSectionsStageByStageAndStopsAtTheMaximum) {
  VehicleRoleBKF& crane = Role(Crane());
  // (extension reached, offsets of arm2, arm3, arm4 beyond their rest)
  struct Stage {
    float extension;
    float arm2, arm3, arm4;
  };
  // The second stage starts at an extension of 70 and the third at 160. A section also carries
  // those beyond it in the count: at 232 arm2 has moved 232, arm3 232 - 70 = 162 and arm4 232 -
  // 160 = 72.
  const Stage stages[] = {{2, 2, 0, 0}, {70, 70, 0, 0}, {72, 72, 2, 0}, {160, 160, 90, 0}, {162, 162, 92, 2},
                          {232, 232, 162, 72}};
  int step = 0;
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.extension);
    // The extensions in the table are even, so steps of 2 land on them exactly. The full way takes
    // 116 steps; the bound of 1000 keeps the test from hanging if the extension sticks below a
    // row's value.
    while (crane.mExtension < s.extension && step < 1000) {
      crane.ChangeExtension(2.0f);
      ++step;
    }
    EXPECT_FLOAT_EQ(crane.mExtension, s.extension);
    EXPECT_FLOAT_EQ(crane.mSectionOffset[0].x, 40.0f + s.arm2);
    EXPECT_FLOAT_EQ(crane.mSectionOffset[1].x, 60.0f + s.arm3);
    EXPECT_FLOAT_EQ(crane.mSectionOffset[2].x, 80.0f + s.arm4);
  }
  crane.ChangeExtension(2.0f);
  EXPECT_FLOAT_EQ(crane.mExtension, 232.0f) << "it stops exactly at the maximum";
  EXPECT_FLOAT_EQ(crane.mSectionOffset[2].x, 152.0f);
  // Coming back, each step still moves the stage it starts in: arm4 and arm3
  // each pass their boundary by one step (stowing puts them back).
  for (int i = 0; i < 200; ++i) crane.ChangeExtension(-2.0f);
  EXPECT_FLOAT_EQ(crane.mExtension, 0.0f);
  EXPECT_FLOAT_EQ(crane.mSectionOffset[0].x, 40.0f);
  EXPECT_FLOAT_EQ(crane.mSectionOffset[1].x, 58.0f);
  EXPECT_FLOAT_EQ(crane.mSectionOffset[2].x, 78.0f);
}

TEST_F(CraneTruck, ThePitchIsClampedToItsRange) {
  struct Case {
    float from, delta, want;
  } const cases[] = {{0, -100, -60}, {-2, 5, 0}, {-30, -10, -40}, {-59, -5, -60}, {0, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    VehicleRoleBKF& crane = Role(Crane());
    // A new crane has a pitch of 0, so this first change brings it to the starting value, and the
    // second is the one under test.
    crane.ChangePitch(c.from);
    crane.ChangePitch(c.delta);
    EXPECT_FLOAT_EQ(crane.mPitch, c.want);
    // The arm's matrix must follow the clamped angle and not the requested one, or the boom would
    // be drawn beyond the limit the number keeps.
    Expect(crane.mRotation[VehicleRoleBKF::kArm], VisMath_cl::EulerToMatrix(0.0f, c.want, 0.0f));
  }
}

TEST_F(CraneTruck, TheHookGoesDownInStepsOfFourAndAboveTheTopAborts) {
  VehicleRoleBKF& crane = Role(Crane());
  crane.PlaceParts();
  // With the rope fully in, this is the highest the hook can hang in this pose. The targets below
  // are measured from it.
  const float top = Hook(crane).z;
  // An unreachable target counts as finished, so the return value alone does not tell success from
  // failure; mAborted does. The next call with a good target has to clear it again.
  EXPECT_TRUE(crane.LowerHookTo(top + 5.0f));
  EXPECT_TRUE(crane.mAborted) << "a target above a fully raised hook";
  EXPECT_FLOAT_EQ(crane.mRope, 0.0f);
  // The rope is counted downwards from 0. For a target 10 below the top the last step is shortened
  // from 4 to 2, so the hook does not overshoot, and that same call reports it is done and drops
  // mBusy.
  const float ropes[3] = {-4, -8, -10};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const bool done = crane.LowerHookTo(top - 10.0f);
    EXPECT_FALSE(crane.mAborted);
    EXPECT_EQ(done, i == 2);
    EXPECT_EQ(crane.mBusy, i != 2);
    EXPECT_FLOAT_EQ(crane.mRope, ropes[i]);
    crane.PlaceParts();
  }
  EXPECT_NEAR(crane.GetPart(VehicleRoleBKF::kHook)->mPosition.z, top - 10.0f, 0.001f);
  // 600 steps of 4 could let out 2400, which is less than the 5000 to the target, so it is the
  // limit kMinRope and not the target that ends the rope.
  for (int i = 0; i < 600; ++i) crane.LowerHookTo(top - 5000.0f), crane.PlaceParts();
  EXPECT_FLOAT_EQ(crane.mRope, VehicleRoleBKF::kMinRope);
}

TEST_F(CraneTruck, StowSucceedsOnlyOnceEveryJointIsBackAndTheOffsetsAreRestored) {
  VehicleRoleBKF& crane = Role(Crane());
  crane.ChangeYaw(10.0f);
  // An extension of 10 stays within the first stage of 70, so arm2 is the only section away from
  // its rest here.
  for (int i = 0; i < 5; ++i) crane.ChangeExtension(2.0f);
  crane.ChangePitch(-5.0f);
  crane.mRope = -7.0f;
  crane.PlaceParts();
  // The turntable needs ten steps of 1 degree and the eleventh finds it aligned.
  for (int step = 1; step <= 11; ++step) {
    SCOPED_TRACE(step);
    const bool done = crane.Stow();
    EXPECT_EQ(done, step == 11);
    EXPECT_EQ(crane.mBusy, step != 11);
    crane.PlaceParts();
  }
  EXPECT_FLOAT_EQ(crane.mExtension, 0.0f);
  EXPECT_FLOAT_EQ(crane.mPitch, 0.0f);
  EXPECT_FLOAT_EQ(crane.mRope, 0.0f);
  EXPECT_NEAR(crane.mYaw, 0.0f, 0.001f);
  Expect(crane.mPivotOffset, VisVector_cl(0, 0, 60));
  // Compared exactly and not within a float tolerance: stowing has to put the rest offsets back as
  // they were, so that repeated work with the crane does not let the sections drift.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(crane.mSectionOffset[k].x, 40.0f + 20.0f * static_cast<float>(k));
  EXPECT_TRUE(crane.IsReady());
}

TEST_F(CraneTruck, AnIdleCraneFoldsItselfBackEveryStep) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  crane.ChangePitch(-3.0f);
  // A waiting action is enough to make the vehicle count as busy. Without one, Update would start
  // folding the boom under whatever the crane is doing.
  vehicle->PushActionWait(ACTION_NEWLIST, 100.0f);
  crane.Update();
  EXPECT_FLOAT_EQ(crane.mPitch, -3.0f) << "a crane at work keeps its pose";
  vehicle->mActions.Clear();
  // Three updates have to undo three degrees, so an idle crane comes back by at least 1 degree per
  // update.
  for (int i = 0; i < 3; ++i) crane.Update();
  EXPECT_FLOAT_EQ(crane.mPitch, 0.0f);
}

TEST_F(CraneTruck, TheChainHingesAtTheTurntableAndTheHookHangs40NearerWhenRaisedBy60) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  const VisVector_cl v = vehicle->mPosition;
  vehicle->SetRotation(Rz(30.0f));
  const VisMatrix3x3_cl m = Rz(30.0f);
  crane.ChangeYaw(20.0f);
  crane.ChangePitch(-60.0f);
  // Ten steps make an extension of 20, still in the first stage: arm2 goes from 40 to 60, while
  // arm3 and arm4 stay at 60 and 80.
  for (int i = 0; i < 10; ++i) crane.ChangeExtension(2.0f);
  crane.mRope = -50.0f;
  crane.PlaceParts();
  const VisMatrix3x3_cl y = Rz(20.0f);
  const VisMatrix3x3_cl p = VisMath_cl::EulerToMatrix(0.0f, -60.0f, 0.0f);
  // The order matters: the vehicle's turn is outermost, then the turntable's, then the pitch.
  // Swapping the last two would tilt the boom about an axis that does not turn with the turntable.
  const VisMatrix3x3_cl boom = m * y * p;
  const VisVector_cl base = v + m * VisVector_cl(-100, 0, 120);
  // The hinge offset of 60 is turned by the pitch as well as by the yaw, so the arm's origin
  // swings as the boom rises and does not stay straight above the turntable.
  const VisVector_cl arm = v + m * (VisVector_cl(-100, 0, 120) + y * p * VisVector_cl(0, 0, 60));
  const VisVector_cl arm2 = arm + boom * VisVector_cl(60, 0, 0);
  // At a pitch of -60 the 260 along the boom shrinks to 220. The shift is made in the boom's own
  // axes, before the boom's rotation is applied.
  VisVector_cl hook = arm2 + boom * VisVector_cl(260 - 40, 0, -60);
  // The rope is added in world coordinates after all rotations, because it hangs straight down
  // however the boom is tilted.
  hook.z -= 50.0f;
  Expect(crane.GetPart(VehicleRoleBKF::kBase)->mPosition, base);
  Expect(crane.GetPart(VehicleRoleBKF::kBase)->mRotation, m * y);
  Expect(crane.GetPart(VehicleRoleBKF::kArm)->mPosition, arm);
  Expect(crane.GetPart(VehicleRoleBKF::kArm2)->mPosition, arm2);
  Expect(crane.GetPart(VehicleRoleBKF::kArm3)->mPosition, arm + boom * VisVector_cl(60, 0, 0));
  Expect(crane.GetPart(VehicleRoleBKF::kArm4)->mPosition, arm + boom * VisVector_cl(80, 0, 0));
  for (int part : {VehicleRoleBKF::kArm, VehicleRoleBKF::kArm2, VehicleRoleBKF::kArm3, VehicleRoleBKF::kArm4})
    Expect(crane.GetPart(part)->mRotation, boom);
  Expect(crane.GetPart(VehicleRoleBKF::kHook)->mPosition, hook);
  // The hook takes the vehicle's 30 degrees and the turntable's 20 but none of the pitch.
  Expect(crane.GetPart(VehicleRoleBKF::kHook)->mRotation, Rz(50.0f));  // upright
}

TEST_F(CraneTruck, TheStrandsShowOnlyWhileTheRopeIsOut) {
  VehicleRoleBKF& crane = Role(Crane());
  crane.PlaceParts();
  for (int i = 0; i < 2; ++i) {
    VisMeshBufferObject_cl* strand = crane.GetStrandObject(i);
    // Both are allowed with the rope in: a strand not made yet, or one that exists but is hidden.
    EXPECT_TRUE(strand == nullptr || strand->GetVisibleBitmask() == 0);
  }
  crane.mRope = -30.0f;
  crane.PlaceParts();
  const VisVector_cl hook = crane.GetPart(VehicleRoleBKF::kHook)->mPosition;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(crane.GetStrandObject(i), nullptr);
    EXPECT_NE(crane.GetStrandObject(i)->GetVisibleBitmask(), 0u);
    VisMeshBuffer_cl* buffer = crane.GetStrandBuffer(i);
    // A strand is a flat strip of four vertices, each of 16 bytes: three floats for the position
    // and four single bytes after them, 64 in all. The size is asserted before the bytes are
    // copied out, since a shorter buffer would be read past its end.
    ASSERT_EQ(buffer->GetVertexCount(), 4);
    EXPECT_EQ(buffer->GetPrimitiveType(), VIS_MB_TRIANGLESTRIP);
    ASSERT_EQ(buffer->GetDescriptor().m_iStride, 16);
    const std::vector<uint8_t>& bytes = buffer->GetVertexData();
    ASSERT_EQ(bytes.size(), 64u);
    float xyz[4][3];
    for (int v = 0; v < 4; ++v) {
      std::memcpy(xyz[v], &bytes[v * 16], 12);
      EXPECT_EQ(bytes[v * 16 + 12], 10);
      EXPECT_EQ(bytes[v * 16 + 15], 255);
    }
    // The top pair 40 above where the strand hangs from (the hook's height
    // with the rope in), the bottom pair at the hook.
    EXPECT_NEAR(xyz[0][2], hook.z + 30.0f + 40.0f, 0.01f);
    EXPECT_NEAR(xyz[1][2], xyz[0][2], 0.01f);
    EXPECT_NEAR(xyz[2][2], hook.z, 0.01f);
    EXPECT_NEAR(xyz[3][2], hook.z, 0.01f);
    // The two top vertices are at the same height, so x and y are enough to measure the width.
    const float width = std::hypot(xyz[1][0] - xyz[0][0], xyz[1][1] - xyz[0][1]);
    EXPECT_NEAR(width, 3.0f, 0.001f);
  }
  crane.mRope = 0.0f;
  crane.PlaceParts();
  // The strands are kept and hidden, not removed, when the rope is back in; a null object is no
  // longer accepted here.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(crane.GetStrandObject(i)->GetVisibleBitmask(), 0u);
}

TEST_F(CraneTruck, ReachIsBoundedByTheElevationAndBothRadii) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  crane.PlaceParts();
  const VisVector_cl v = vehicle->mPosition;
  const VisVector_cl b = crane.GetPart(VehicleRoleBKF::kBase)->mPosition;
  struct Case {
    const char* what;
    VisVector_cl offset;
    bool reachable;
  } const cases[] = {
      {"straight above the turntable", {0, 0, 300}, false},
      {"nearer than half the boom", {200, 0, 0}, false},
      {"at the minimum reach", {211, 0, 0}, true},
      {"at exactly the maximum reach", {652, 0, 0}, true},
      {"beyond the maximum", {653, 0, 0}, false},
      {"steeper than 60 degrees", {300, 0, 600}, false},
      {"less steep than 60 degrees", {400, 0, 600}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(crane.IsReachable(v, b + c.offset), c.reachable) << c.what;
  // From elsewhere the turntable moves with the vehicle.
  const VisVector_cl elsewhere = v + VisVector_cl(5000, 0, 0);
  // IsReachable takes the vehicle's place as an argument, so a place can be tried without driving
  // there. With the vehicle 5000 further on, the target is 5400 - 5000 = 400 from the turntable;
  // from where it stands it is far out of reach.
  EXPECT_TRUE(crane.IsReachable(elsewhere, b + VisVector_cl(5400, 0, 0)));
  EXPECT_FALSE(crane.IsReachable(v, b + VisVector_cl(5400, 0, 0)));
}

TEST_F(CraneTruck, ReadinessNeedsTheTurntableAlignedUnlessTheVehicleDrivesAPath) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  crane.ChangeYaw(2.0f);
  crane.PlaceParts();
  EXPECT_FALSE(crane.IsReady()) << "standing, turned by 2 degrees";
  vehicle->PushActionFindPath(ACTION_NEWLIST, 0.0f, 0.0f, 0.0f);
  // Asserted, since the next check would mean nothing if the path action had not become the
  // current one.
  ASSERT_TRUE(vehicle->IsCurrentAction("EActionFindPath"));
  EXPECT_TRUE(crane.IsReady()) << "driving along a path";
  vehicle->mActions.Clear();
  // The turns add up: 2 - 1.5 leaves 0.5 degrees, inside the tolerance.
  crane.ChangeYaw(-1.5f);
  crane.PlaceParts();
  EXPECT_TRUE(crane.IsReady()) << "within 1 degree";
  crane.mRope = -1.0f;
  EXPECT_FALSE(crane.IsReady()) << "the hook 1 below its top";
  // The path excuses a turned turntable but not a lowered hook, so the rope of -1 has to be
  // refused in both situations.
  vehicle->PushActionFindPath(ACTION_NEWLIST, 0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(crane.IsReady()) << "never, while the hook is out";
}

TEST_F(CraneTruck, TheReachMemoAnswersOnlyTheSameCraneForTheSameObjectAndPlaces) {
  EVehicle* first = Crane(VisVector_cl(1000, 2000, 0));
  EVehicle* second = Crane(VisVector_cl(-3000, 2000, 0));
  EGenericObject* crate = Load(VisVector_cl(2000, 2000, 0));
  Role(first).PlaceParts();
  Role(second).PlaceParts();
  // The counter belongs to the class and is not reset here, so the checks compare it with its
  // value at the start of the test.
  const int before = VehicleRoleBKF::ReachSearchCount();
  // The position is both input and output: a successful search overwrites it with the place found.
  // Each question therefore starts from a fresh copy, as a changed start would be a different
  // question.
  VisVector_cl start = first->mPosition;
  const bool found = Role(first).FindReachablePosition(start, crate);
  EXPECT_EQ(VehicleRoleBKF::ReachSearchCount(), before + 1);
  VisVector_cl again = first->mPosition;
  // Whether a place is found does not matter to this test, but the memo must give the same verdict
  // as the search and, if there was a place, write the same one.
  EXPECT_EQ(Role(first).FindReachablePosition(again, crate), found);
  EXPECT_EQ(VehicleRoleBKF::ReachSearchCount(), before + 1) << "the same question is answered from the memo";
  if (found) Expect(again, start);
  // The second crane is asked from the first one's position on purpose of isolating one
  // difference: start and object are the same and the crane alone differs.
  VisVector_cl other = first->mPosition;
  Role(second).FindReachablePosition(other, crate);
  EXPECT_EQ(VehicleRoleBKF::ReachSearchCount(), before + 2) << "another crane searches for itself";
  VisVector_cl moved = first->mPosition;
  crate->SetPosition(VisVector_cl(2100, 2000, 0));
  Role(first).FindReachablePosition(moved, crate);
  EXPECT_EQ(VehicleRoleBKF::ReachSearchCount(), before + 3) << "a moved object is searched again";
}

TEST_F(CraneTruck, AFailedSearchIsRememberedToo) {
  EVehicle* vehicle = Crane();
  const int before = VehicleRoleBKF::ReachSearchCount();
  VisVector_cl start = vehicle->mPosition;
  // An object without a collision box can never be taken.
  EGenericObject* crate = Crate(VisVector_cl(1500, 2000, 0), false);
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->RemoveObject(crate);
  EXPECT_FALSE(Role(vehicle).FindReachablePosition(start, crate));
  // A failed search must leave the start as it was, so that the second call asks the same question
  // and can be answered from the memo.
  Expect(start, vehicle->mPosition);
  EXPECT_FALSE(Role(vehicle).FindReachablePosition(start, crate));
  EXPECT_EQ(VehicleRoleBKF::ReachSearchCount(), before + 1);
}

TEST_F(CraneTruck, ALoadWithoutACollisionBoxIsLiftedAndCarriedNowhere) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  crane.PlaceParts();
  // The two disagree about an empty hook: lifting nothing counts as finished, while carrying
  // nothing counts as failed.
  EXPECT_TRUE(crane.LiftLoad(500.0f)) << "without a load";
  EXPECT_FALSE(crane.CarryTowards(mPoint)) << "without a load";
  EGenericObject* crate = Crate(crane.GetPart(VehicleRoleBKF::kHook)->mPosition - VisVector_cl(0, 0, 100), false);
  crane.mRope = -40.0f;
  crane.SetCarriedObject(crate);
  EXPECT_TRUE(crane.LiftLoad(500.0f)) << "a zero step";
  EXPECT_FLOAT_EQ(crane.mRope, -40.0f);
  VisVector_cl drop(3000, 2000, 0);
  // True here does not mean the load arrived. The search gives up with the message checked below,
  // and the drop point stays as it was passed in.
  EXPECT_TRUE(crane.CarryTowards(drop));
  EXPECT_TRUE(console.Mentions("FGRR: Target has no collisionBox!"));
  Expect(drop, VisVector_cl(3000, 2000, 0));
}

TEST_F(CraneTruck, AReleasedLoadIsUnblockedAndLeavesTheCarriedList) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  crane.PlaceParts();
  EGenericObject* crate = Crate(crane.GetPart(VehicleRoleBKF::kHook)->mPosition - VisVector_cl(0, 0, 100), false);
  // Read before the load is hung on, because the crane has to remember the placement the object
  // had while it was free.
  const int placement = crate->mPlacement;
  crane.SetCarriedObject(crate);
  EXPECT_EQ(vehicle->mCarriedObjects.GetCount(), 1);
  EXPECT_EQ(crane.mLoadPlacement, placement);
  // The offset from the hook is taken when the load is hung on. From then on PlaceParts sets the
  // load's position from the hook and this offset.
  const VisVector_cl offset = crane.mLoadOffset;
  crane.ChangeYaw(30.0f);
  crane.PlaceParts();
  Expect(crate->mPosition, crane.GetPart(VehicleRoleBKF::kHook)->mPosition + offset);
  crane.SetCarriedObject(nullptr);
  EXPECT_EQ(crane.mCarriedId, -1);
  EXPECT_FALSE(crate->IsFlagSet(OF_BLOCKED));
  EXPECT_EQ(vehicle->mCarriedObjects.GetCount(), 0);
  // A load that vanishes is let go by the next placing.
  crane.SetCarriedObject(crate);
  gScene->RemoveActor(crate);
  crane.PlaceParts();
  EXPECT_EQ(crane.mCarriedId, -1);
  EXPECT_FALSE(crane.LowerLoad()) << "without a load lowering keeps failing";
  EXPECT_TRUE(crane.mBusy);
}

TEST_F(CraneTruck, ALongLoadTurnsOnceOver100StepsToLieAlongTheBoom) {
  // (bundled load, its model's extents x by y, the relative heading it ends with; none: it keeps its own)
  struct Case {
    const char16_t* file;
    const char* what;
    bool turns;
    // Both long loads end with their long side on the same axis of the turntable: 350 by 80 needs
    // a heading of -90 for that, 80 by 350 a heading of 0. The 250 by 120 pallet is not long
    // enough in proportion or size and keeps its 30 degrees.
    float heading;
  } const cases[] = {
      {u"mod:Prototypes/Objects/Misc/beam.z4p", "350 by 80", true, -90.0f},
      {u"mod:Prototypes/Objects/Misc/beam_across.z4p", "80 by 350", true, 0.0f},
      {u"mod:Prototypes/Objects/Misc/pallet.z4p", "250 by 120", false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VehicleRoleBKF& crane = Role(Crane());
    crane.PlaceParts();
    EGenericObject* load = Create(c.file, crane.GetPart(VehicleRoleBKF::kHook)->mPosition - VisVector_cl(0, 0, 100));
    ASSERT_NE(load, nullptr);
    // 30 degrees differs from both target headings, so a load that turns and one that does not can
    // be told apart.
    load->SetRotation(Rz(30.0f));
    crane.SetCarriedObject(load);
    Expect(crane.mLoadRotation, Rz(30.0f), 0.001f);
    crane.PlaceParts();
    // The decision is made at the first placing and marked as made for the pallet too, so it is
    // not taken again. A positive weight is what tells that a turn is running.
    EXPECT_TRUE(crane.mLongTurnStarted);
    EXPECT_EQ(crane.mTurnWeight > 0.0f, c.turns);
    for (int i = 0; i < 50; ++i) crane.PlaceParts();
    if (c.turns) {
      float h = 0.0f, p = 0.0f, r = 0.0f;
      VisMath_cl::MatrixToEuler(crane.mLoadRotation, h, p, r);
      EXPECT_GT(std::fabs(VisMath_cl::CalcAngleDifference(h, c.heading)), 1.0f) << "still turning halfway";
    }
    // With the placing above and the 50 after it this makes 111, past the 100 steps of the turn.
    for (int i = 0; i < 60; ++i) crane.PlaceParts();
    EXPECT_LE(crane.mTurnWeight, 0.0f);
    Expect(crane.mLoadRotation, c.turns ? Rz(c.heading) : Rz(30.0f), 0.01f);
    // mLoadRotation is relative to the turntable, so the load keeps turning with the crane after
    // its own turn has ended.
    Expect(load->mRotation, crane.GetPart(VehicleRoleBKF::kBase)->mRotation * crane.mLoadRotation, 0.01f);
    crane.SetCarriedObject(nullptr);
  }
}

// ---------------------------------------------------------------- save block and delta

class CraneTruckBlocks : public CraneTruck {
 protected:
  // Gives the fields values other than those of a new crane, so that a field lost in the block
  // shows up. The 50 steps make an extension of 100, which reaches the second stage and moves arm3
  // by 30 as well.
  static void Pose(VehicleRoleBKF& crane) {
    crane.ChangeYaw(33.0f);
    crane.ChangePitch(-22.0f);
    for (int i = 0; i < 50; ++i) crane.ChangeExtension(2.0f);
    crane.mRope = -123.0f;
    crane.mSupportsOut = true;
    crane.mAborted = true;
    crane.mTurnWeight = 0.25f;
    crane.mLongTarget = Quaternion{0, 0, 0.5f, 0.5f};
  }
  // The save block's bytes (after the file's header).
  std::string Block(VehicleRoleBKF& crane) {
    WriteArchive("crane.sav", false, EScene::kSaveStreamVersion,
                 [&](Archive& out) { EXPECT_TRUE(crane.SerializeTo(out)); });
    const std::string whole = ReadFile("crane.sav");
    Archive probe;
    EXPECT_TRUE(OpenArchive(probe, "crane.sav", EScene::kSaveStreamVersion));
    // What is left to read once the archive is open is the block, so everything before it is the
    // header. Read() puts that header in front of its own bytes, which is why Block() has to run
    // before it.
    mHeader = whole.substr(0, whole.size() - static_cast<size_t>(probe.GetBytesLeft()));
    return whole.substr(mHeader.size());
  }
  bool Read(VehicleRoleBKF& crane, const std::string& block) {
    WriteFile("in.sav", mHeader + block);
    Archive in;
    EXPECT_TRUE(OpenArchive(in, "in.sav", EScene::kSaveStreamVersion));
    return crane.SerializeFrom(in);
  }
  std::string mHeader;
};

TEST_F(CraneTruckBlocks, TheSaveBlockRoundTrips) {
  VehicleRoleBKF& source = Role(Crane());
  Pose(source);
  const std::string bytes = Block(source);
  // 6 matrices, 7 floats, 4 bytes and 3 ints, a matrix and a vector, a float,
  // 2 bytes, 9 floats.
  EXPECT_EQ(bytes.size(), static_cast<size_t>(6 * 36 + 7 * 4 + 4 + 12 + 36 + 12 + 4 + 2 + 9 * 4));
  VehicleRoleBKF& target = Role(Crane(VisVector_cl(-2000, 0, 0)));
  ASSERT_TRUE(Read(target, bytes));
  EXPECT_FLOAT_EQ(target.mYaw, 33.0f);
  EXPECT_FLOAT_EQ(target.mPitch, -22.0f);
  EXPECT_FLOAT_EQ(target.mExtension, 100.0f);
  EXPECT_FLOAT_EQ(target.mRope, -123.0f);
  EXPECT_FLOAT_EQ(target.mSectionOffset[0].x, source.mSectionOffset[0].x);
  EXPECT_FLOAT_EQ(target.mSectionOffset[1].x, source.mSectionOffset[1].x);
  EXPECT_TRUE(target.mSupportsOut);
  EXPECT_TRUE(target.mAborted);
  EXPECT_FLOAT_EQ(target.mTurnWeight, 0.25f);
  EXPECT_FLOAT_EQ(target.mLongTarget.z, 0.5f);
  for (int part = 0; part < VehicleRoleBKF::kPartCount; ++part)
    Expect(target.mRotation[part], source.mRotation[part]);
  // Writing the target again and comparing all bytes also covers the fields not checked one by one
  // above.
  EXPECT_EQ(Block(target), bytes);
}

TEST_F(CraneTruckBlocks, EveryCutAndEveryValueOutOfRangeIsRefused) {
  VehicleRoleBKF& source = Role(Crane());
  Pose(source);
  const std::string bytes = Block(source);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    // A new crane for each cut, so that nothing left by an earlier, partly read block can
    // influence the next.
    VehicleRoleBKF& target = Role(Crane(VisVector_cl(-2000, 0, 0)));
    EXPECT_FALSE(Read(target, bytes.substr(0, cut))) << cut;
  }
  // Offsets: rope, pitch and extension follow 6 matrices and the yaw;
  // the carried id follows them, 3 offsets and the supports byte.
  const size_t rope = 5 * 36 + 4 + 36;
  const size_t carried = rope + 6 * 4 + 1;
  struct Bad {
    const char* what;
    size_t offset;
    float value;
  } const floats[] = {{"a rope below the limit", rope, -2001.0f},  {"a rope above 0", rope, 1.0f},
                      {"a pitch beyond 60", rope + 4, -61.0f},     {"a positive pitch", rope + 4, 1.0f},
                      {"a negative extension", rope + 8, -1.0f},   {"too long an extension", rope + 8, 300.0f},
                      {"no number", rope + 4, std::nanf("")}};
  for (const Bad& b : floats) {
    std::string damaged = bytes;
    std::memcpy(&damaged[b.offset], &b.value, 4);
    VehicleRoleBKF& target = Role(Crane(VisVector_cl(-2000, 0, 0)));
    EXPECT_FALSE(Read(target, damaged)) << b.what;
  }
  std::string damaged = bytes;
  // -1 is valid and means no load, so the test needs a value below it.
  const int32_t id = -7;
  std::memcpy(&damaged[carried], &id, 4);
  EXPECT_FALSE(Read(Role(Crane(VisVector_cl(-2000, 0, 0))), damaged)) << "a carried id below -1";
}

TEST_F(CraneTruckBlocks, TheDeltaSendsTheChangedJointsAndTheClientFollowsThem) {
  EVehicle* host = Crane();
  VehicleRoleBKF& crane = Role(host);
  EVehicle* twin = Twin(host);
  // The twin holds the state last sent, and a call without a stream compares with it and writes
  // nothing. It answers 0 for no change, 1 for a change worth sending and, in the next test, 2 for
  // one that must go.
  EXPECT_EQ(crane.WriteNetUpdate(nullptr, 0), 0);
  crane.ChangePitch(-10.0f);
  crane.mRope = -20.0f;
  EXPECT_EQ(crane.WriteNetUpdate(nullptr, 0), 1);
  MemoryArchive stream;
  EXPECT_EQ(crane.WriteNetUpdate(&stream, 2), 1);
  // Five flags and two floats.
  EXPECT_EQ(stream.GetSize(), 5 + 2 * 32);
  // Writing also brings the twin up to date, which is why the same question is answered with 0
  // right after.
  EXPECT_FLOAT_EQ(Role(twin).mPitch, -10.0f);
  EXPECT_EQ(crane.WriteNetUpdate(nullptr, 0), 0);
  MemoryArchive empty;
  EXPECT_EQ(crane.WriteNetUpdate(&empty, 1), 0);

  EVehicle* client = Crane(VisVector_cl(-2000, 0, 0));
  VehicleRoleBKF& shown = Role(client);
  Twin(client);
  const int bits = stream.GetSize();
  // 69 bits round up to 9 bytes. They are copied before the stream is read, for the cuts at the
  // end.
  std::vector<uint8_t> bytes((bits + 7) / 8);
  stream.GetData(bytes.data());
  ASSERT_TRUE(shown.ReadNetUpdate(&stream));
  EXPECT_FLOAT_EQ(shown.mPitch, 0.0f) << "the new value waits in the twin";
  EXPECT_FLOAT_EQ(Role(static_cast<EVehicle*>(client->mStateTwin)).mPitch, -10.0f);
  shown.OnFollowObjectPath();
  EXPECT_FLOAT_EQ(shown.mPitch, -10.0f) << "without a game the received value is shown";
  EXPECT_FLOAT_EQ(shown.mRope, -20.0f);
  // Cutting bit by bit ends the stream between flags as well as inside a float, and the reader has
  // to refuse both.
  for (int cut = 0; cut < bits; ++cut) {
    MemoryArchive part;
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(shown.ReadNetUpdate(&part)) << cut;
  }
}

TEST_F(CraneTruckBlocks, ANewLoadMustBeSentAndTheClientHangsItOnTheHook) {
  EVehicle* host = Crane();
  VehicleRoleBKF& crane = Role(host);
  Twin(host);
  crane.PlaceParts();
  EGenericObject* crate = Crate(crane.GetPart(VehicleRoleBKF::kHook)->mPosition - VisVector_cl(0, 0, 100), false);
  crane.SetCarriedObject(crate);
  // Changed joints gave 1 in the test above; a changed load gives 2.
  EXPECT_EQ(crane.WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive stream;
  host->mNetStaleness = 9;
  EXPECT_EQ(crane.WriteNetUpdate(&stream, 2), 1);
  EXPECT_EQ(host->mNetStaleness, 0);
  // Host and client share one scene here, so the host lets go before the client takes the same
  // crate.
  crane.SetCarriedObject(nullptr);

  EVehicle* client = Crane(VisVector_cl(-2000, 0, 0));
  Twin(client);
  ASSERT_TRUE(Role(client).ReadNetUpdate(&stream));
  // Unlike the joints, the load does not wait in the twin: it hangs on the client's hook as soon
  // as the update is read.
  EXPECT_EQ(Role(client).GetCarriedObject(), crate);
}

}  // namespace
