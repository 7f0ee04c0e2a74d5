// The turntable ladder: its parts from the prototype's children, the
// telescope's thresholds, the chain stowed on a tilted vehicle and raised,
// the occupant and the cannon search, the save block before and after 278
// with every cut failing, the delta with its heavy items held back in mode 2,
// and the client's interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "actions/eactioncannonextinguish.h"
#include "actions/eactionlist.h"
#include "engine/core/viscore.h"
#include "engine/scene/visbaseentity.h"
#include "physics/phcollisionobject.h"
#include "router/eroutefinder.h"
#include "tests/units/superstructurefixture.h"
#include "units/mpplaydlkbasketanimevent.h"
#include "units/vehicleroledlk.h"
#include "world/eopenhouse.h"
#include "world/ewaterjet.h"
#include "world/scenelink.h"

namespace {

// The role keeps the ladder as numbers, namely extension, elevation, turn and the offsets between
// its parts. Extend, Elevate and Turn change these, and the next Update computes the chain from
// the turntable through four segments to basket and cannon and places the part objects. Tests
// therefore change the state first, step, and then look at the parts.
class TurntableLadder : public SuperstructureFixture {
 protected:
  // Turntable, four segments of 420 stepping 10 along and up, basket and
  // cannon: pivot (-50, 0, 50), segment offsets (10, 0, 10), basket tip
  // (20, 0, 0), cannon (20, 10, 30).
  std::vector<Child> Children() {
    // The offsets are differences between neighbours. Pivot: L1 - base = (-150 + 100, 0, 200 -
    // 150) = (-50, 0, 50). Basket tip: Basket - l4 = (440, 0, 0), less the segment's length of
    // 420, leaves (20, 0, 0). Cannon: (340, 10, 260) - (320, 0, 230) = (20, 10, 30). The names are
    // in mixed case on purpose of the lookup, which must find them all the same.
    return {{u"base", kCrateModel, VisVector_cl(-100, 0, 150)}, {u"L1", kLong, VisVector_cl(-150, 0, 200)},
            {u"l2", kLong, VisVector_cl(-140, 0, 210)},        {u"l3", kLong, VisVector_cl(-130, 0, 220)},
            {u"l4", kLong, VisVector_cl(-120, 0, 230)},        {u"Basket", kBox, VisVector_cl(320, 0, 230)},
            {u"cannon", kCrateModel, VisVector_cl(340, 10, 260)}};
  }
  EVehicle* Ladder(const VisVector_cl& at = VisVector_cl(1000, 2000, 0)) {
    EVehicle* vehicle = Make(Design(VehicleRoleDLK::kType, Children()), at);
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleDLK::kType);
    return vehicle;
  }
  static VehicleRoleDLK& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleDLK*>(vehicle->GetRole()); }

  // Installed, extended by 2 to the maximum, raised 1 degree a step for 60
  // steps and turned 2 degrees a step by 90.
  static void Raise(VehicleRoleDLK& ladder) {
    // Brings the ladder up without running the actions that do so in play: the flags are set by
    // hand around the calls, and mRaised at the end tells the role that it is up. The parts do not
    // move until the next Update.
    ladder.SetInstalled(true);
    ladder.mMoving = true;
    // The way to 1008 takes 1008 / 2 = 504 calls; the cap of 600 ends the loop should the
    // extension stop growing.
    for (int i = 0; i < 600 && ladder.mExtension < ladder.GetMaxExtension(); ++i) ladder.Extend(2.0f);
    // Negative elevation is up, so sixty steps of -1 give -60.
    for (int i = 0; i < 60; ++i) ladder.Elevate(-1.0f);
    for (int i = 0; i < 45; ++i) ladder.Turn(2.0f);
    ladder.mMoving = false;
    ladder.mRaised = true;
  }

  // The link goes both ways, the person knowing the car it entered and the role its occupant, and
  // both must be set for the tests on putting it down.
  EPerson* Occupant(EVehicle* vehicle) {
    EPerson* person = Person(kFirefighter, vehicle->mPosition + VisVector_cl(0, 300, 0));
    person->SetEnteredCar(vehicle);
    Role(vehicle).SetOccupant(person);
    return person;
  }
};

TEST_F(TurntableLadder, InitBuildsTheSevenPartsWithTheVehicleAsTheirEntitiesUserData) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  EXPECT_EQ(ladder.mAuxObjects.GetCount(), 7);
  for (int part = 0; part < VehicleRoleDLK::kPartCount; ++part) {
    SCOPED_TRACE(part);
    ASSERT_NE(ladder.GetPart(part), nullptr);
    ASSERT_NE(ladder.GetPart(part)->mEntity, nullptr);
    // The entity of a part leads to the vehicle and not to the part object.
    EXPECT_EQ(ladder.GetPart(part)->mEntity->GetUserData(), vehicle);
  }
  Expect(ladder.mPivotOffset, VisVector_cl(-50, 0, 50));
  for (const VisVector_cl& offset : ladder.mSegmentOffset) Expect(offset, VisVector_cl(10, 0, 10));
  Expect(ladder.mBasketTipOffset, VisVector_cl(20, 0, 0));
  Expect(ladder.mCannonOffset, VisVector_cl(20, 10, 30));
  Expect(ladder.mTurntableOffset, VisVector_cl(-100, 0, 150));
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(ladder.GetLength(k), 420.0f);
  // The maximum is 0.8 of the first three lengths together: 0.8 * 3 * 420 = 1008.
  EXPECT_FLOAT_EQ(ladder.GetMaxExtension(), 1008.0f);
  EXPECT_EQ(ladder.GetPart(VehicleRoleDLK::kBasket)->mEntity->GetTraceAccuracy(), 2);
  EXPECT_TRUE(ladder.mAutoTarget);
  EXPECT_FALSE(console.Mentions("has no child"));
  // The vehicle core switches the automatic search.
  vehicle->EnableAutoTarget(false);
  EXPECT_FALSE(ladder.mAutoTarget);
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, APrototypeWithoutAChildKeepsItsControllerAndNamesTheChildOnce) {
  std::vector<Child> children = Children();
  // Drops the last child of the list, the cannon, and keeps the other six.
  children.pop_back();
  EVehicle* vehicle = Make(Design(VehicleRoleDLK::kType, children));
  VehicleRoleDLK& ladder = Role(vehicle);
  EXPECT_EQ(ladder.GetPart(VehicleRoleDLK::kCannon), nullptr);
  EXPECT_EQ(ladder.mAuxObjects.GetCount(), 6);
  int named = 0;
  // The comparison adds 1 for a line that names the cannon, so a message printed twice would give
  // 2.
  for (const std::string& line : console.printed) named += line.find("has no child cannon") != std::string::npos;
  EXPECT_EQ(named, 1);
  EXPECT_FALSE(console.Mentions("has no child basket"));
  // Without the child there is nothing to measure the offset from, and it stays zero.
  Expect(ladder.mCannonOffset, VisVector_cl(0, 0, 0));
  Raise(ladder);
  // The steps compute the whole chain with the cannon's pointer null and must get through it.
  for (int i = 0; i < 3; ++i) vehicle->Update();
  EXPECT_NE(ladder.GetPart(VehicleRoleDLK::kBasket), nullptr);
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, TheTelescopeMovesTheSegmentChosenBeforeEachStep) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  // Thresholds 336, 672 and 1008: segment 2 first, then 3, then 4.
  const struct {
    float until;
    float segment2, segment3, segment4;
  } stages[] = {{336, 346, 10, 10}, {672, 346, 346, 10}, {1008, 346, 346, 346}};
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.until);
    while (ladder.mExtension < stage.until) ladder.Extend(2.0f);
    // Each stage takes 336, which is 0.8 * 420, and goes to one segment alone. Its offset starts
    // at x = 10 and ends at 10 + 336 = 346, while the segments after it still stand at 10.
    EXPECT_FLOAT_EQ(ladder.mExtension, stage.until);
    EXPECT_FLOAT_EQ(ladder.mSegmentOffset[0].x, stage.segment2);
    EXPECT_FLOAT_EQ(ladder.mSegmentOffset[1].x, stage.segment3);
    EXPECT_FLOAT_EQ(ladder.mSegmentOffset[2].x, stage.segment4);
  }
  // Beyond the maximum nothing grows; a retracting step there only lowers the
  // extension, the next one retracts segment 4.
  ladder.Extend(2.0f);
  EXPECT_FLOAT_EQ(ladder.mExtension, 1008.0f);
  ladder.Extend(-2.0f);
  EXPECT_FLOAT_EQ(ladder.mExtension, 1006.0f);
  EXPECT_FLOAT_EQ(ladder.mSegmentOffset[2].x, 346.0f);
  // The segment is chosen by the extension before the step. At 1008 none is chosen, so the step to
  // 1006 moved no segment; at 1006 it is segment 4, and 346 becomes 344. Since extending and
  // retracting do not mirror each other here, offsets and extension can differ by a step.
  ladder.Extend(-2.0f);
  EXPECT_FLOAT_EQ(ladder.mExtension, 1004.0f);
  EXPECT_FLOAT_EQ(ladder.mSegmentOffset[2].x, 344.0f);
  // A step that crosses a threshold moves the chosen segment by all of it.
  ladder.mExtension = 335.0f;
  const float before = ladder.mSegmentOffset[0].x;
  // At 335 the choice still falls on segment 2, whose limit is 336. It gets the full 2 and ends 1
  // beyond its share; the step is not split with segment 3. Entry 0 of the offsets belongs to
  // segment 2.
  ladder.Extend(2.0f);
  EXPECT_FLOAT_EQ(ladder.mSegmentOffset[0].x, before + 2.0f);
  EXPECT_FLOAT_EQ(ladder.mExtension, 337.0f);
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, TheMaximumExtensionIgnoresTheLastSegment) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  const struct {
    float l1, l2, l3, l4, maximum;
  } cases[] = {{1000, 900, 800, 1234, 2160}, {1000, 900, 800, 0, 2160}, {420, 420, 420, 420, 1008}, {0, 0, 0, 50, 0}};
  // The first case is 0.8 * (1000 + 900 + 800) = 2160. The second changes the fourth length alone
  // and must give the same; in the last just the fourth is not zero, and the maximum is 0.
  for (const auto& c : cases) {
    ladder.mLength[0] = c.l1;
    ladder.mLength[1] = c.l2;
    ladder.mLength[2] = c.l3;
    ladder.mLength[3] = c.l4;
    EXPECT_FLOAT_EQ(ladder.GetMaxExtension(), c.maximum);
  }
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, StowedOnASlopeTheChainTiltsWithTheVehicle) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  // Three different angles, so that a part following the heading alone, or the axes in another
  // order, would end at another place.
  const VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(30.0f, 10.0f, 5.0f);
  vehicle->SetRotation(r);
  vehicle->Update();
  const VisVector_cl p = vehicle->mPosition;
  // Stowed, every part sits at its child's place in the vehicle's frame.
  Expect(ladder.GetPart(VehicleRoleDLK::kSegment1)->mPosition, p + r * VisVector_cl(-150, 0, 200));
  Expect(ladder.GetPart(VehicleRoleDLK::kSegment4)->mPosition, p + r * VisVector_cl(-120, 0, 230));
  Expect(ladder.GetPart(VehicleRoleDLK::kBasket)->mPosition, p + r * VisVector_cl(320, 0, 230));
  Expect(ladder.GetPart(VehicleRoleDLK::kCannon)->mPosition, p + r * VisVector_cl(340, 10, 260));
  Expect(ladder.GetPart(VehicleRoleDLK::kTurntable)->mPosition, p + r * VisVector_cl(-100, 0, 150));
  // The nozzle lies 45 ahead of the cannon in the vehicle's frame, which tilts, and 107 below it
  // in the world's, which does not; hence just one of the two is multiplied by r.
  Expect(ladder.mNozzle, p + r * VisVector_cl(340, 10, 260) + r * VisVector_cl(45, 0, 0) - VisVector_cl(0, 0, 107));
  // Basket and cannon tilt with it.
  Expect(ladder.GetPart(VehicleRoleDLK::kBasket)->mRotation, r);
  Expect(ladder.GetPart(VehicleRoleDLK::kCannon)->mRotation, r);
  Expect(ladder.GetPart(VehicleRoleDLK::kSegment2)->mRotation, r);

  // Installed and moving, basket and cannon stay level; the segments follow
  // the vehicle.
  ladder.SetInstalled(true);
  ladder.mMoving = true;
  vehicle->Update();
  // Of the angles 30, 10 and 5 basket and cannon keep the heading of 30, so that the occupant has
  // a level floor. Segment 2 still has the full tilt.
  Expect(ladder.GetPart(VehicleRoleDLK::kBasket)->mRotation, Rz(30.0f));
  Expect(ladder.GetPart(VehicleRoleDLK::kCannon)->mRotation, Rz(30.0f));
  Expect(ladder.GetPart(VehicleRoleDLK::kSegment2)->mRotation, r);
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, RaisedTurnedAndExtendedThePartsAreWhereTheHandComputedChainPutsThem) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  Raise(ladder);
  EXPECT_FLOAT_EQ(ladder.mExtension, 1008.0f);
  EXPECT_FLOAT_EQ(ladder.mElevation, -60.0f);
  EXPECT_FLOAT_EQ(ladder.mTurn, 90.0f);
  vehicle->Update();
  const VisVector_cl p = vehicle->mPosition;
  // Turn 90, elevation 60 up: T.E maps (x, y, z) to (-y, x/2 - z sin 60, x sin 60 + z/2).
  Expect(ladder.GetPart(VehicleRoleDLK::kSegment1)->mPosition, p + VisVector_cl(-100, -68.301f, 131.699f), 0.05f);
  // Three offsets of (346, 0, 10) sum to (1038, 0, 30), which maps to (0, 493.019, 913.934). On
  // top of segment 1 that gives 424.718 and 1045.633.
  Expect(ladder.GetPart(VehicleRoleDLK::kSegment4)->mPosition, p + VisVector_cl(-100, 424.718f, 1045.633f), 0.05f);
  // The last segment's 420 goes through the elevation, 210 along and 363.731 up, but the tip
  // offset of 20 is only turned, not raised: 424.718 + 210 + 20 = 654.718.
  Expect(ladder.GetPart(VehicleRoleDLK::kBasket)->mPosition, p + VisVector_cl(-100, 654.718f, 1409.364f), 0.05f);
  // The cannon's offset (20, 10, 30) is turned by 90 degrees to (-10, 20, 30) and stays level, as
  // it hangs on the basket and not on the segment.
  Expect(ladder.GetPart(VehicleRoleDLK::kCannon)->mPosition, p + VisVector_cl(-110, 674.718f, 1439.364f), 0.05f);
  // Again 45 ahead and 107 down from the cannon: 674.718 + 45 and 1439.364 - 107.
  Expect(ladder.mNozzle, p + VisVector_cl(-110, 719.718f, 1332.364f), 0.05f);
  Expect(ladder.GetPart(VehicleRoleDLK::kTurntable)->mRotation, Rz(90.0f));
  Expect(ladder.GetPart(VehicleRoleDLK::kSegment3)->mRotation, Rz(90.0f) * VisMath_cl::EulerToMatrix(0, -60, 0),
         0.001f);
  Expect(ladder.GetPart(VehicleRoleDLK::kBasket)->mRotation, Rz(90.0f), 0.001f);

  // The frame variant follows the engine entity and leaves the step's state.
  ladder.UpdateChildEntities(VisVector_cl(0, 0, 0));
  Expect(ladder.GetPart(VehicleRoleDLK::kBasket)->mPosition, p + VisVector_cl(-100, 654.718f, 1409.364f), 0.05f);
  // This variant puts the nozzle 80 ahead of the cannon and 100 below it, not 45 and 107 as the
  // step does, so the two calls leave different nozzles for the same pose.
  Expect(ladder.mNozzle, p + VisVector_cl(-110, 674.718f + 80.0f, 1439.364f - 100.0f), 0.05f);
  gScene->RemoveActor(vehicle);
}

// Bit for bit: a float's bits, a vector's and a matrix's.
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Equal bits are stricter than equal values: 0 and -0 differ here, though == would take them as
// the same.
bool Same(const VisVector_cl& a, const VisVector_cl& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& b) {
  for (int i = 0; i < 9; ++i)
    if (!Same(a.m[i], b.m[i])) return false;
  return true;
}

// The part's object, entity and collision object agree on the pose.
void ExpectPartAgrees(const EGenericObject& part) {
  // A fatal failure leaves just this helper, and the calling test goes on with its next part.
  ASSERT_NE(part.mEntity, nullptr);
  EXPECT_TRUE(Same(part.mEntity->GetPosition(), part.mPosition));
  EXPECT_TRUE(Same(part.mEntity->GetRotationMatrix(), part.mRotation));
  // The rotation is compared where the physics object is of this class; for another kind, or for
  // none, the cast gives null and the check is passed over.
  if (const auto* collision = dynamic_cast<const PHCollisionObject*>(part.mPhysicsObject)) {
    EXPECT_TRUE(Same(collision->GetRotation(), part.mRotation));
  }
}

TEST_F(TurntableLadder, SetPoseLeavesAPartAsSetPositionThenSetRotationDo) {
  EVehicle* one = Ladder();
  // The second ladder stands 600 further along y, so its parts come to the common pose from
  // elsewhere; what is left over from an old pose would show as a difference.
  EVehicle* two = Ladder(VisVector_cl(1000, 2600, 0));
  const VisVector_cl to(1234.5f, 2345.25f, 310.125f);
  const VisMatrix3x3_cl turned = Rz(37.0f) * VisMath_cl::EulerToMatrix(0, -20, 0);
  for (int k = 0; k < VehicleRoleDLK::kPartCount; ++k) {
    SCOPED_TRACE(k);
    EGenericObject* a = Role(one).GetPart(k);
    EGenericObject* b = Role(two).GetPart(k);
    // The one call must leave the same result as the two, down to the bits, in what is derived
    // from the pose as well: entity, box, centre, radius and physics object.
    a->SetPose(to, turned);
    b->SetPosition(to);
    b->SetRotation(turned);
    EXPECT_TRUE(Same(a->mPosition, b->mPosition));
    EXPECT_TRUE(Same(a->mRotation, b->mRotation));
    EXPECT_TRUE(Same(a->mEntity->GetPosition(), b->mEntity->GetPosition()));
    EXPECT_TRUE(Same(a->mEntity->GetRotationMatrix(), b->mEntity->GetRotationMatrix()));
    EXPECT_TRUE(Same(a->mBox.m_vMin, b->mBox.m_vMin));
    EXPECT_TRUE(Same(a->mBox.m_vMax, b->mBox.m_vMax));
    EXPECT_TRUE(Same(a->mCentre, b->mCentre));
    EXPECT_TRUE(Same(a->mRadius, b->mRadius));
    ASSERT_NE(a->mPhysicsObject, nullptr);
    EXPECT_TRUE(Same(a->mPhysicsObject->GetPosition(), b->mPhysicsObject->GetPosition()));
    EXPECT_TRUE(Same(a->mPhysicsObject->GetRotation(), b->mPhysicsObject->GetRotation()));
  }
  gScene->RemoveActor(one);
  gScene->RemoveActor(two);
}

TEST_F(TurntableLadder, AStepPlacesEachMovedPartOnceAndLeavesStandingPartsAlone) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  Raise(ladder);
  // Places the parts for the raised ladder, so that the counts below contain the later moves
  // alone.
  ladder.Update();
  // The entity changes one transform update notes.
  unsigned int& changes = VisCore::Get().m_iEntityChanges;
  EGenericObject* turntable = ladder.GetPart(VehicleRoleDLK::kTurntable);
  unsigned int before = changes;
  turntable->SetPose(turntable->mPosition + VisVector_cl(1, 0, 0), turntable->mRotation);
  // What one placing costs is measured and not assumed; the counts below are multiples of it.
  const unsigned int update = changes - before;
  ASSERT_GT(update, 0u);
  // Turned, every part moves: one transform update each.
  ladder.Turn(2.0f);
  before = changes;
  ladder.Update();
  // A part placed twice in the step, or one left out, would make this differ from seven times the
  // cost of one.
  EXPECT_EQ(changes - before, VehicleRoleDLK::kPartCount * update);
  VisVector_cl at[VehicleRoleDLK::kPartCount];
  VisMatrix3x3_cl turned[VehicleRoleDLK::kPartCount];
  for (int k = 0; k < VehicleRoleDLK::kPartCount; ++k) {
    SCOPED_TRACE(k);
    ExpectPartAgrees(*ladder.GetPart(k));
    at[k] = ladder.GetPart(k)->mPosition;
    turned[k] = ladder.GetPart(k)->mRotation;
  }
  Expect(ladder.GetPart(VehicleRoleDLK::kTurntable)->mRotation, Rz(92.0f));
  // Standing, no part is touched and each keeps its pose bit for bit.
  before = changes;
  // Nothing has changed since the last step, so the parts must not even be set to the pose they
  // already have.
  ladder.Update();
  EXPECT_EQ(changes - before, 0u);
  for (int k = 0; k < VehicleRoleDLK::kPartCount; ++k) {
    EXPECT_TRUE(Same(ladder.GetPart(k)->mPosition, at[k])) << k;
    EXPECT_TRUE(Same(ladder.GetPart(k)->mRotation, turned[k])) << k;
  }
  // Raised further, all but the turntable move.
  ladder.Elevate(-1.0f);
  before = changes;
  ladder.Update();
  EXPECT_TRUE(Same(turntable->mPosition, at[VehicleRoleDLK::kTurntable]));
  EXPECT_TRUE(Same(turntable->mRotation, turned[VehicleRoleDLK::kTurntable]));
  EXPECT_FALSE(Same(ladder.GetPart(VehicleRoleDLK::kBasket)->mPosition, at[VehicleRoleDLK::kBasket]));
  // Elevation acts behind the pivot, so the turntable keeps its pose and six of the seven parts
  // are placed.
  EXPECT_EQ(changes - before, (VehicleRoleDLK::kPartCount - 1) * update);
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, TheOccupantStandsInTheBasketAndIsPutDownWhenHurt) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  Raise(ladder);
  EPerson* person = Occupant(vehicle);
  vehicle->Update();
  const VisVector_cl basket = ladder.GetPart(VehicleRoleDLK::kBasket)->mPosition;
  // The person is put 110 below the basket object's position and turned with the ladder.
  Expect(person->mPosition, basket - VisVector_cl(0, 0, 110), 0.05f);
  Expect(person->mRotation, Rz(90.0f), 0.001f);

  // Hurt, the host puts it down at a free place: out of the basket and the car.
  person->mState = EPerson::PERSONSTATE_INJURED;
  // Set by hand so that its being cleared can be seen: a cannon without an occupant must not stay
  // in use.
  ladder.mCannonInUse = true;
  vehicle->Update();
  EXPECT_EQ(ladder.GetOccupant(), nullptr);
  EXPECT_FALSE(ladder.mCannonInUse);
  EXPECT_EQ(person->GetEnteredCar(), nullptr);
  // Being put down does not heal the person.
  EXPECT_NE(person->GetState(), EPerson::PERSONSTATE_NORMAL);
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, AClientNeverPutsAnInjuredOccupantDownByItself) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  EPerson* person = Occupant(vehicle);
  person->mState = EPerson::PERSONSTATE_INJURED;
  // As a client the role leaves the decision to the host: the same injured state that empties the
  // basket in the test before changes nothing here.
  FakeGame::Mode() = 6;
  vehicle->Update();
  EXPECT_EQ(ladder.GetOccupant(), person);
  FakeGame::Mode() = 0;
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, TheCannonSearchKeepsItsMinimumDistanceUnlessTheTargetLiesHigh) {
  // With the target level with the vehicle, 340 is too near, 360 is right and 760 is too far. With
  // the target 200 higher, 340 will do, but 90 is still too near, so height lowers the minimum and
  // does not remove it.
  const struct {
    float distance, above;
    bool picked;
  } cases[] = {{340, 0, false}, {360, 0, true}, {340, 200, true}, {90, 200, false}, {760, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance * 1000 + c.above);
    EVehicle* vehicle = Ladder();
    VehicleRoleDLK& ladder = Role(vehicle);
    // The search needs a ladder that is installed and raised and an occupant with nothing to do;
    // all three are arranged here.
    ladder.SetInstalled(true);
    ladder.mRaised = true;
    EPerson* person = Occupant(vehicle);
    EGenericObject* crate = Crate(VisVector_cl(3000, 2000, 0));
    // Physics and placement are switched off so that the crate stays at the height given, as the
    // distances below are computed from it.
    crate->DisablePhysicsSimulation(true);
    crate->DisablePhysics(true);
    crate->SetPlacement(PLACEMENT_NONE);
    crate->SetPosition(VisVector_cl(3000, 2000, 0));
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateObject(crate);
    // The vehicle stands on the crate's -x side at the height asked below the
    // target point, its basket (stowed: 320 ahead, 230 up) at the distance.
    const VisVector_cl point = crate->GetTargetPoint(vehicle, TARGET_ANY, nullptr);
    // The basket is 230 above the vehicle and the target c.above, so dz is the height between the
    // two, and the way along the ground follows from the right triangle. For 340 and 200: dz = 30
    // and along = sqrt(115600 - 900), about 338.7. The distances asked are all greater than dz, so
    // the root exists.
    const float dz = 230.0f - c.above;
    const float along = std::sqrt(c.distance * c.distance - dz * dz);
    // The vehicle's height value as the test wants it, wherever the floor is.
    const VisVector_cl stand(point.x - along - 320.0f, point.y, point.z - c.above);
    vehicle->SetPosition(stand);
    vehicle->mPosition = stand;
    // The first step brings the basket along to the new place, and the distances are checked
    // there; the second then searches from a geometry known to be right.
    ladder.Update();
    const VisVector_cl basket = ladder.GetPart(VehicleRoleDLK::kBasket)->mPosition;
    ASSERT_NEAR((crate->GetTargetPoint(vehicle, TARGET_ANY, nullptr) - basket).GetLength(), c.distance, 0.1f);
    ASSERT_NEAR(point.z - vehicle->mPosition.z, c.above, 0.1f);
    ladder.Update();
    EXPECT_EQ(person->IsCurrentAction(EActionCannonExtinguish::kClassName), c.picked);
    // Not while the ladder stands at a house or the occupant is busy.
    if (c.picked) {
      // The action just found is cleared first, so that the next search would be free to give it
      // again, were it not for the target object.
      person->ClearActions();
      ladder.SetTargetObject(crate);
      ladder.Update();
      EXPECT_TRUE(person->IsIdle());
      ladder.SetTargetObject(nullptr);
      // With the target object gone, the wait alone must keep the search away.
      person->PushActionWait(ACTION_APPEND, 5.0f);
      ladder.Update();
      EXPECT_FALSE(person->IsCurrentAction(EActionCannonExtinguish::kClassName));
    }
    person->ClearActions();
    gScene->RemoveActor(vehicle);
    gScene->RemoveActor(crate);
  }
}

TEST_F(TurntableLadder, ACannonTargetAimsTheJetAndItsLossStopsIt) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  Raise(ladder);
  EGenericObject* crate = Crate(vehicle->mPosition + VisVector_cl(600, 600, 0));
  ladder.SetCannonTarget(crate);
  vehicle->Update();
  EWaterJet* jet = ladder.GetWaterJet();
  ASSERT_NE(jet, nullptr);
  EXPECT_TRUE(jet->mActive);
  Expect(jet->mStart, ladder.mNozzle);
  Expect(jet->mTarget, crate->GetPosition());
  // The cannon swivels from the turntable's forward axis (+y) towards the
  // target seen from the cannon.
  const VisVector_cl cannon = ladder.GetPart(VehicleRoleDLK::kCannon)->mPosition;
  const VisVector_cl aim = crate->GetPosition();
  // For this crate the way from the cannon is about (710, -75), which makes a heading of about -6
  // degrees.
  const float wanted = std::atan2(aim.y - cannon.y, aim.x - cannon.x) * 57.29578f;
  const VisVector_cl forward = ladder.mCannonAim * VisVector_cl(0, 1, 0);
  // The 90 added on both sides cancels out; what is compared is the heading, within one degree.
  EXPECT_NEAR(std::atan2(forward.y, forward.x) * 57.29578f + 90.0f, wanted + 90.0f, 1.0f);
  EXPECT_TRUE(jet->mHitTest);
  ladder.SetTargetObject(crate);
  // A jet aimed while the ladder has a target object runs without the hit test.
  EXPECT_FALSE(jet->mHitTest);
  gScene->RemoveActor(crate);
  // The role holds on to no removed target: its next step finds the crate gone, stops the jet and
  // sets the cannon back to its rest rotation.
  vehicle->Update();
  EXPECT_FALSE(jet->mActive);
  Expect(ladder.mCannonAim, VisMatrix3x3_cl());
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, DestroyedItPutsTheOccupantDownFreesTheOpenHouseAndLetsItsPartsGo) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  EPerson* person = Occupant(vehicle);
  EGenericObject* object = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p", VisVector_cl(3000, 3000, 0));
  ASSERT_EQ(object->mType, ACTOR_OPEN_HOUSE);
  auto* house = static_cast<EOpenHouse*>(object);
  // Both flags are set as if the ladder stood at the house. If they outlived the ladder, the house
  // would still count as having one.
  house->mLadderInstalled = house->mLadderBasketAtHouse = true;
  ladder.SetTargetObject(house);
  vehicle->Destroy();
  EXPECT_FALSE(house->mLadderInstalled);
  EXPECT_FALSE(house->mLadderBasketAtHouse);
  EXPECT_EQ(ladder.GetOccupant(), nullptr);
  EXPECT_EQ(person->GetEnteredCar(), nullptr);
  EXPECT_EQ(ladder.mAuxObjects.GetCount(), 0);
  for (int part = 0; part < VehicleRoleDLK::kPartCount; ++part) EXPECT_EQ(ladder.GetPart(part), nullptr);
  EXPECT_EQ(ladder.GetWaterJet(), nullptr);
  ladder.Cleanup();  // again: nothing left to release
  // A destroyed vehicle still gets its steps, and they have to run with the parts already null.
  vehicle->Update();
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadder, TheBasketEventPlaysOnAClientFromItsHostOnly) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = Role(vehicle);
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  EGenericObject* cannon = ladder.GetPart(VehicleRoleDLK::kCannon);
  // The flag of an animation applied at once tells that one was started.
  basket->mAnimationRestart = cannon->mAnimationRestart = false;
  MPPlayDLKBasketAnimEvent up(vehicle->mID, BLString("dlk_basket_up"));
  // Outside a client's mode the event is refused, even though it names the host as its sender.
  up.Execute(MPEvent::kHost);  // the host itself
  EXPECT_TRUE(console.Mentions("MPPlayDLKBasketAnimEvent refused"));
  FakeGame::Mode() = 6;
  MPPlayDLKBasketAnimEvent odd(vehicle->mID, BLString("explode"));
  odd.Execute(MPEvent::kHost);
  EXPECT_TRUE(console.Mentions("is no basket animation"));
  // An unknown name must be turned down before an animation is started, so the flag cleared above
  // is still clear.
  EXPECT_FALSE(basket->mAnimationRestart);
  up.Execute(MPEvent::kHost);
  // One event starts the animation on basket and cannon, which move together.
  EXPECT_TRUE(basket->mAnimationRestart);
  EXPECT_TRUE(cannon->mAnimationRestart);
  // The vehicle may be gone by the time an event comes; with an id that finds none, the call just
  // has to return.
  MPPlayDLKBasketAnimEvent(99999, BLString("dlk_basket_down")).Execute(MPEvent::kHost);
  FakeGame::Mode() = 0;
  // The record, and one whose name is too long.
  MemoryArchive stream;
  ASSERT_TRUE(up.Write(stream));
  MPPlayDLKBasketAnimEvent read;
  ASSERT_TRUE(read.Read(stream));
  EXPECT_EQ(read.mVehicleId, vehicle->mID);
  EXPECT_EQ(read.mAnimation, BLString("dlk_basket_up"));
  MemoryArchive longer;
  // The writer accepts a name of 65 characters; the limit is kept by the reader, which has to
  // refuse what the stream claims.
  MPPlayDLKBasketAnimEvent(1, BLString(std::string(65, 'a').c_str())).Write(longer);
  EXPECT_FALSE(read.Read(longer));
  MemoryArchive empty;
  EXPECT_FALSE(read.Read(empty));
  gScene->RemoveActor(vehicle);
}

class TurntableLadderBlocks : public TurntableLadder {
 protected:
  // Sets the fields which the tests compare to values a newly made ladder does not have, so that
  // one left out of the block would show. Target and occupant are kept as members for the
  // comparison; the scene owns them.
  EVehicle* Dressed() {
    EVehicle* vehicle = Ladder();
    VehicleRoleDLK& ladder = Role(vehicle);
    Raise(ladder);
    ladder.mCannonInUse = true;
    ladder.mAutoTarget = false;
    // No step would compute this nozzle, so it can only come from the block. Dressed() runs no
    // Update afterwards, which would overwrite it.
    ladder.mNozzle = VisVector_cl(1, 2, 3);
    target = Crate(VisVector_cl(4000, 0, 0));
    ladder.SetCannonTarget(target);
    ladder.SetTargetObject(target);
    occupant = Occupant(vehicle);
    return vehicle;
  }
  EGenericObject* target = nullptr;
  EPerson* occupant = nullptr;
};

TEST_F(TurntableLadderBlocks, TheSaveBlockRoundTripsAndReadsAnimationTimesByItsVersion) {
  const struct {
    int version;
    bool installed;
    int times;
  } cases[] = {{280, true, 3}, {278, true, 3}, {277, true, 2}, {277, false, 0}, {280, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.installed);
    EVehicle* vehicle = Dressed();
    VehicleRoleDLK& ladder = Role(vehicle);
    ladder.SetInstalled(c.installed);
    // An installed ladder writes three times of 4 bytes whatever version is given. A reader at 277
    // takes two of them, so 12 - 8 = 4 bytes are left over; a ladder not installed writes none.
    WriteArchive("dlk.sav", false, c.version, [&](Archive& out) { EXPECT_TRUE(ladder.SerializeTo(out)); });
    const int whole = static_cast<int>(ReadFile("dlk.sav").size());
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "dlk.sav", c.version));
    EVehicle* other = Ladder(VisVector_cl(0, 0, 0));
    VehicleRoleDLK& read = Role(other);
    ASSERT_TRUE(read.SerializeFrom(in)) << console.All();
    // What a reader of that version takes is all the writer wrote, except the
    // third time an old stream never had.
    EXPECT_EQ(in.GetBytesLeft(), c.version < 278 && c.installed ? 4 : 0) << whole;
    EXPECT_EQ(read.mInstalled, c.installed);
    // Raised does not depend on installed: it comes back true in the cases without installation
    // too.
    EXPECT_TRUE(read.mRaised);
    EXPECT_TRUE(read.mCannonInUse);
    EXPECT_FALSE(read.mAutoTarget);
    EXPECT_FLOAT_EQ(read.mExtension, 1008.0f);
    EXPECT_FLOAT_EQ(read.mElevation, -60.0f);
    EXPECT_FLOAT_EQ(read.mTurn, 90.0f);
    Expect(read.mSegmentOffset[2], ladder.mSegmentOffset[2]);
    Expect(read.mElevationMatrix, ladder.mElevationMatrix);
    Expect(read.mNozzle, VisVector_cl(1, 2, 3));
    // The block carries references to objects of the scene, not the objects; both ladders share
    // one scene and so find the same ones.
    EXPECT_EQ(read.GetOccupant(), occupant);
    EXPECT_EQ(read.GetCannonTarget(), target);
    EXPECT_EQ(read.GetTargetObject(), target);
    gScene->RemoveActor(other);
    gScene->RemoveActor(vehicle);
    gScene->RemoveActor(target);
    gScene->RemoveActor(occupant);
  }
}

TEST_F(TurntableLadderBlocks, AStateTwinsCopyNeverCarriesAnimationTimes) {
  EVehicle* vehicle = Dressed();
  VehicleRoleDLK& ladder = Role(vehicle);
  WriteArchive("full.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(ladder.SerializeTo(out)); });
  // With this flag set the role writes for a copy of the state and leaves the times out. It is
  // cleared again before the scene is used further.
  gScene->mCreatingStateCopy[0] = true;
  WriteArchive("copy.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(ladder.SerializeTo(out)); });
  gScene->mCreatingStateCopy[0] = false;
  // The difference is the three times of 4 bytes each, and nothing else.
  EXPECT_EQ(ReadFile("full.sav").size(), ReadFile("copy.sav").size() + 12);
  gScene->RemoveActor(vehicle);
}

TEST_F(TurntableLadderBlocks, EveryCutOfTheSaveBlockFailsNamingTheVehicle) {
  EVehicle* vehicle = Dressed();
  VehicleRoleDLK& ladder = Role(vehicle);
  WriteArchive("whole.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(ladder.SerializeTo(out)); });
  const std::string whole = ReadFile("whole.sav");
  Archive probe;
  ASSERT_TRUE(OpenArchive(probe, "whole.sav", 280));
  // What opening the archive has used up is its header. The cuts begin there, since a shorter file
  // would fail at opening and not in the role.
  const size_t header = whole.size() - static_cast<size_t>(probe.GetBytesLeft());
  for (size_t cut = header; cut < whole.size(); cut += 5) {
    SCOPED_TRACE(cut);
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "cut.sav", 280));
    // The same vehicle takes all the cut blocks one after the other, so a refused read must leave
    // it able to go through the next.
    EXPECT_FALSE(Role(vehicle).SerializeFrom(in));
  }
  BLString name;
  name.Format("VehicleRoleDLK of vehicle %d", vehicle->mID);
  EXPECT_TRUE(console.Mentions(name.c_str()));
  gScene->RemoveActor(vehicle);
}

// Host and client are two vehicles of one scene, each with a twin role. On the host the twin holds
// what was last sent, so the differences from it make up the next update; on the client it holds
// what was last received, while the role itself shows the way there.
class TurntableLadderNetwork : public TurntableLadder {
 protected:
  void SetUp() override {
    TurntableLadder::SetUp();
    if (HasFatalFailure()) return;
    host = Ladder();
    client = Ladder(VisVector_cl(0, 0, 0));
    Twin(host);
    Twin(client);
  }
  // Writes the host's update and has the client read it from the same stream. No bytes may be
  // left, or writer and reader disagree on the layout. The result is the writer's.
  int Send(int mode) {
    MemoryArchive stream;
    const int result = Role(host).WriteNetUpdate(&stream, mode);
    EXPECT_TRUE(Role(client).ReadNetUpdate(&stream)) << console.All();
    EXPECT_EQ(stream.GetBytesLeft(), 0);
    return result;
  }
  static VehicleRoleDLK& TwinOf(EVehicle* vehicle) { return *static_cast<VehicleRoleDLK*>(vehicle->GetRole()->TwinRole()); }
  EVehicle* host = nullptr;
  EVehicle* client = nullptr;
};

TEST_F(TurntableLadderNetwork, ModeZeroWeighsTheChanges) {
  VehicleRoleDLK& ladder = Role(host);
  // Without a stream, mode 0 only weighs what differs from the twin and sends nothing, so it can
  // be asked repeatedly.
  EXPECT_EQ(ladder.WriteNetUpdate(nullptr, 0), 0);
  ladder.Elevate(-1.0f);
  EXPECT_EQ(ladder.WriteNetUpdate(nullptr, 0), 0);  // not more than 1
  // The difference is taken from the last sent value, not from the last step: -1 and -0.5 add up
  // to 1.5, which is more than 1.
  ladder.Elevate(-0.5f);
  EXPECT_EQ(ladder.WriteNetUpdate(nullptr, 0), 1);
  ladder.Extend(0.2f);
  ladder.SetInstalled(true);
  EXPECT_EQ(ladder.WriteNetUpdate(nullptr, 0), 2);
  EXPECT_EQ(Send(1), 1);
  // The full update brought the twin level with the role, so there is nothing left to weigh.
  EXPECT_EQ(ladder.WriteNetUpdate(nullptr, 0), 0);
  ladder.SetOccupant(Occupant(host));
  EXPECT_EQ(ladder.WriteNetUpdate(nullptr, 0), 1);
}

TEST_F(TurntableLadderNetwork, ModeTwoHoldsTheIdsBackForTheNextFullUpdate) {
  VehicleRoleDLK& ladder = Role(host);
  EPerson* person = Occupant(host);
  EGenericObject* crate = Crate(VisVector_cl(5000, 0, 0));
  ladder.SetCannonTarget(crate);
  ladder.SetInstalled(true);
  // The light update carries the installed flag but neither of the ids.
  EXPECT_EQ(Send(2), 1);
  EXPECT_TRUE(Role(client).mInstalled);
  EXPECT_EQ(Role(client).GetOccupant(), nullptr);
  EXPECT_EQ(TwinOf(host).mOccupantId, -1);  // still pending
  // As the twin was not brought up to date for what was held back, the ids still count as a change
  // and go with the next full update.
  EXPECT_EQ(ladder.WriteNetUpdate(nullptr, 0), 1);
  EXPECT_EQ(Send(1), 1);
  EXPECT_EQ(Role(client).GetOccupant(), person);
  EXPECT_EQ(Role(client).GetCannonTarget(), crate);
  EXPECT_EQ(ladder.WriteNetUpdate(nullptr, 0), 0);
  // Gone on the host: a negative id clears it on the client.
  ladder.SetOccupant(nullptr);
  EXPECT_EQ(Send(1), 1);
  EXPECT_EQ(Role(client).GetOccupant(), nullptr);
}

TEST_F(TurntableLadderNetwork, TheClientShowsTheReceivedMotionThroughTheInterpolation) {
  VehicleRoleDLK& ladder = Role(host);
  // The host ends at an elevation of -10, a turn of 20 and an extension of 40.
  for (int i = 0; i < 10; ++i) ladder.Elevate(-1.0f);
  for (int i = 0; i < 10; ++i) ladder.Turn(2.0f);
  for (int i = 0; i < 20; ++i) ladder.Extend(2.0f);
  Send(1);
  VehicleRoleDLK& shown = Role(client);
  EXPECT_FLOAT_EQ(shown.mElevation, 0.0f);  // waiting in the twin
  EXPECT_FLOAT_EQ(TwinOf(client).mElevation, -10.0f);
  // Goes half of the way with each call, which makes the expected values easy to follow: -10 gives
  // -5, 20 gives 10 and 40 gives 20.
  GetSceneLink().interpolateToward = [](float from, float to) { return from + (to - from) * 0.5f; };
  shown.OnFollowObjectPath();
  EXPECT_FLOAT_EQ(shown.mElevation, -5.0f);
  EXPECT_FLOAT_EQ(shown.mTurn, 10.0f);
  EXPECT_FLOAT_EQ(shown.mExtension, 20.0f);
  // The matrix is made anew from the interpolated angle, so it fits the -5 that is shown.
  Expect(shown.mElevationMatrix, VisMath_cl::EulerToMatrix(0, -5, 0), 0.001f);
  // The next update first brings the shown values to those received before.
  ladder.Elevate(-10.0f);
  ladder.Extend(2.0f);
  Send(1);
  // The shown values had got to -5 and 20. Before the new ones are taken into the twin, the role
  // jumps to the end of the previous stretch, -10 and 40, so the client cannot fall behind by more
  // than one update.
  EXPECT_FLOAT_EQ(shown.mElevation, -10.0f);
  EXPECT_FLOAT_EQ(shown.mExtension, 40.0f);
  EXPECT_FLOAT_EQ(TwinOf(client).mElevation, -20.0f);
}

TEST_F(TurntableLadderNetwork, ACutUpdateIsRefused) {
  VehicleRoleDLK& ladder = Role(host);
  ladder.SetInstalled(true);
  ladder.Elevate(-20.0f);
  ladder.SetOccupant(Occupant(host));
  MemoryArchive whole;
  ladder.WriteNetUpdate(&whole, 1);
  const int bits = whole.GetSize();
  // The size is counted in bits and rounded up to whole bytes.
  std::vector<uint8_t> bytes((bits + 7) / 8);
  whole.GetData(bytes.data());
  // The cuts fall on byte limits, beginning with an empty stream. The client may have taken in
  // part of an update before the data ends, so it is the returned false that the caller must heed.
  for (int cut = 0; cut < bits; cut += 8) {
    MemoryArchive part;
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(Role(client).ReadNetUpdate(&part)) << cut;
  }
}

}  // namespace
