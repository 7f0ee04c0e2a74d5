// Objects on the ground and in motion: the eight placement modes on a
// height map and a raised floor, the tilt on slopes, the placement twin for
// hypothetical transforms, the movement step with its interpolation, the
// target points of every kind and the coupling to a pose-driven rigid body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "physics/phcontrol.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"
#include "router/erouterpath.h"
#include "tests/world/movefixture.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/mpphysicsevent.h"
#include "world/objecttrace.h"
#include "world/prototype.h"
#include "world/quaternion.h"

namespace {

class ObjectMotion : public MoveFixture {
 protected:
  void SetUp() override {
    MoveFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
  }
  void TearDown() override {
    cvar::z4_frameratesmoothing().SetInt(0);
    MainLoopFrameShare = 1.0f;
    MoveFixture::TearDown();
  }
  // Places the object by the mode from the transform.
  void Place(EGenericObject& object, int mode, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
             float height) {
    object.mPlacement = mode;
    object.mHeight = height;
    object.PlaceAt(position, rotation);
  }
};

float Heading(const VisMatrix3x3_cl& m) {
  float h, p, r;
  VisMath_cl::MatrixToEuler(m, h, p, r);
  return h;
}

TEST_F(ObjectMotion, TerrainIsTheHeightMap) {
  SceneGrid& grid = gScene->GetSceneGrid();
  EXPECT_FLOAT_EQ(grid.GetTerrainHeight(0, 0), kFlat);
  EXPECT_FLOAT_EQ(grid.GetTerrainHeight(-16000, 9000), kFlat);
  ShapeTerrain([](int u, int) { return Texel(float(u)); });
  // Vertex (i, j) takes texel (2i, 2j): the corner at x = 0 is vertex 128.
  EXPECT_FLOAT_EQ(grid.GetTerrainHeight(0, 0), 256.0f);
  EXPECT_FLOAT_EQ(grid.GetTerrainHeight(64, 500), 257.0f);
  // Below the empty map's ground the world's own surface stays.
  ShapeTerrain([](int, int) { return EScene::kFlatTexel; });
  EXPECT_FLOAT_EQ(grid.GetTerrainHeight(0, 0), 0.0f);
}

TEST_F(ObjectMotion, EveryPlacementModeOnFlatGroundAndAFloor) {
  EGenericObject* floor = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p", VisVector_cl(2000, 2000, 600));
  ASSERT_NE(floor, nullptr);
  const VisMatrix3x3_cl turned = VisMath_cl::EulerToMatrix(30.0f, 0.0f, 0.0f);
  const VisMatrix3x3_cl tilted = VisMath_cl::EulerToMatrix(30.0f, 12.0f, 0.0f);
  struct Case {
    int mode;
    VisVector_cl start;
    VisMatrix3x3_cl rotation;
    float expectedZ;
    bool upright;  // the result stands upright with heading 30
  };
  const Case cases[] = {
      {PLACEMENT_NONE, {0, 0, 100}, tilted, 5.0f, false},
      {PLACEMENT_AXISALIGNED, {0, 0, 100}, tilted, kFlat + 5.0f, true},
      {PLACEMENT_BOXALIGNED, {0, 0, 100}, turned, kFlat + 5.0f, true},
      {PLACEMENT_ALIGNED_CORNERS, {0, 0, 100}, turned, kFlat + 5.0f, true},
      {PLACEMENT_ALIGNED_SAMPLED, {0, 0, 100}, turned, kFlat, true},
      {PLACEMENT_PHYSICS, {0, 0, 100}, turned, 100.0f, true},
      {PLACEMENT_CUSTOM_PLACEMENT, {0, 0, 100}, turned, 100.0f, true},
      {PLACEMENT_ALIGNED_CORNERS_FLOOR, {2000, 2000, 700}, turned, 615.0f, true},
  };
  for (const Case& c : cases) {
    EGenericObject* box = Box(c.start);
    ASSERT_NE(box, nullptr);
    Place(*box, c.mode, c.start, c.rotation, 5.0f);
    EXPECT_NEAR(box->mPosition.z, c.expectedZ, 0.01f) << "mode " << c.mode;
    EXPECT_EQ(box->mPosition.x, c.start.x) << "placement never moves in x, mode " << c.mode;
    EXPECT_FALSE(box->mPlacementDirty) << c.mode;
    if (c.upright) {
      EXPECT_NEAR(box->mRotation.m[8], 1.0f, 1e-5f) << "mode " << c.mode;
      EXPECT_NEAR(Heading(box->mRotation), 30.0f, 1e-3f) << "mode " << c.mode;
    }
    gScene->RemoveActor(box);
  }
}

TEST_F(ObjectMotion, AlignedModesTiltWithTheSlopeAndKeepTheHeading) {
  // 0.1 units up per unit in x.
  ShapeTerrain([](int u, int) { return Texel(0.1f * (64.0f * float(u) - 16384.0f)); });
  EGenericObject* box = Box(VisVector_cl(500, 500, 0));
  ASSERT_NE(box, nullptr);
  const float expected = 0.9f * std::atan(0.1f);
  for (int mode : {PLACEMENT_ALIGNED_CORNERS, PLACEMENT_ALIGNED_SAMPLED}) {
    Place(*box, mode, VisVector_cl(500, 500, 0), VisMatrix3x3_cl(), 0.0f);
    const VisVector_cl x = box->mRotation.GetColumn(0);
    EXPECT_NEAR(std::asin(x.z), expected, 2e-3f) << "mode " << mode;
    EXPECT_NEAR(Heading(box->mRotation), 0.0f, 1e-3f) << mode;
  }
  // Sampled: samples every 64 units from the first corner (2 along a 100 edge), the highest counts.
  EXPECT_NEAR(box->mPosition.z, 0.1f * (450.0f + 64.0f), 0.5f);

  // Ground steeper than a normal z of 0.71 does not tilt; the height mixes the mean and the top.
  ShapeTerrain([](int u, int) {
    const float x = 64.0f * float(u) - 16384.0f;
    return Texel(std::clamp(2.0f * (x - 500.0f) + 1000.0f, 0.0f, 2000.0f));
  });
  Place(*box, PLACEMENT_ALIGNED_CORNERS, VisVector_cl(500, 500, 0), VisMatrix3x3_cl(), 0.0f);
  EXPECT_NEAR(box->mRotation.m[8], 1.0f, 1e-6f);
  const float low = 900.0f, high = 1100.0f;
  EXPECT_NEAR(box->mPosition.z, (4.0f * high + 2.0f * low + 2.0f * high) / 8.0f, 0.5f);
}

// Over ground level at +0 the sampled placement skips the look-ups point by
// point and answers as they do: the same ground at -0, which looks up alike
// but is not taken for level, gives the same pose.
TEST_F(ObjectMotion, SampledPlacementOverLevelGroundAnswersAsThePointLookUps) {
  SceneGrid& grid = gScene->GetSceneGrid();
  auto ground = [&grid](float height) {
    for (int row = 100; row <= 156; ++row)
      for (int column = 100; column <= 156; ++column) {
        SceneGrid::Vertex& v = grid.GetVertex(column, row);
        v.terrainHeight = height;
        v.normal = VisVector_cl(0.0f, 0.0f, 1.0f);
        v.flags = 0;
      }
  };
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  const struct {
    VisVector_cl at;
    float heading, pitch;
  } poses[] = {{{0, 0, 40}, 0.0f, 0.0f}, {{1234.5f, -987.25f, 0}, 37.0f, 0.0f}, {{-2000, 1500, 300}, 200.0f, 8.0f}};
  for (const auto& pose : poses) {
    const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(pose.heading, pose.pitch, 0.0f);
    ground(0.0f);
    const int64_t before = grid.GetLevelAnswerCount();
    Place(*box, PLACEMENT_ALIGNED_SAMPLED, pose.at, rotation, 0.0f);
    EXPECT_EQ(grid.GetLevelAnswerCount(), before + 1) << pose.heading;
    const VisVector_cl level = box->mPosition;
    const VisMatrix3x3_cl levelTurn = box->mRotation;
    ground(-0.0f);
    Place(*box, PLACEMENT_ALIGNED_SAMPLED, pose.at, rotation, 0.0f);
    EXPECT_EQ(grid.GetLevelAnswerCount(), before + 1) << "-0 is looked up point by point";
    EXPECT_EQ(box->mPosition, level) << pose.heading;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(box->mRotation.m[i], levelTurn.m[i]) << pose.heading;
  }
  // One raised corner under the box: looked up point by point, and it counts.
  ground(0.0f);
  grid.GetVertex(128, 128).terrainHeight = 30.0f;
  const int64_t before = grid.GetLevelAnswerCount();
  Place(*box, PLACEMENT_ALIGNED_SAMPLED, VisVector_cl(10, 10, 0), VisMatrix3x3_cl(), 0.0f);
  EXPECT_EQ(grid.GetLevelAnswerCount(), before);
  EXPECT_GT(box->mPosition.z, 1.0f);
}

TEST_F(ObjectMotion, ComputePlacementAtEqualsUpdatePlacement) {
  ShapeTerrain([](int u, int v) { return Texel(0.05f * float(u * u % 997) + 0.2f * float(v)); });
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  const VisVector_cl spots[] = {{0, 0, 40}, {1234, -987, 0}, {-5000, 3000, 900}};
  for (int mode : {PLACEMENT_AXISALIGNED, PLACEMENT_BOXALIGNED, PLACEMENT_ALIGNED_CORNERS, PLACEMENT_ALIGNED_SAMPLED}) {
    for (const VisVector_cl& spot : spots) {
      const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(70.0f, 5.0f, -3.0f);
      box->mPlacement = mode;
      box->mHeight = 12.0f;
      box->PlaceAt(VisVector_cl(-100, -100, 0), VisMatrix3x3_cl());
      const VisVector_cl before = box->mPosition;
      VisVector_cl position = spot;
      VisMatrix3x3_cl turned = rotation;
      box->ComputePlacementAt(position, turned);
      EXPECT_EQ(box->mPosition, before) << "the twin leaves the object alone";
      box->PlaceAt(spot, rotation);
      EXPECT_NEAR(position.z, box->mPosition.z, 1e-3f) << "mode " << mode;
      for (int i = 0; i < 9; ++i) EXPECT_NEAR(turned.m[i], box->mRotation.m[i], 1e-5f) << "mode " << mode;
    }
  }
}

TEST_F(ObjectMotion, SwitchingToAndFromNoPlacementKeepsTheHeight) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  box->mPlacement = PLACEMENT_NONE;
  box->mHeight = kFlat + 30.0f;
  box->PlaceAt(VisVector_cl(0, 0, 0), VisMatrix3x3_cl());
  box->SetPlacement(PLACEMENT_ALIGNED_CORNERS);
  EXPECT_NEAR(box->mHeight, 30.0f, 0.01f);
  EXPECT_NEAR(box->mPosition.z, kFlat + 30.0f, 0.01f);
  box->SetPlacement(PLACEMENT_NONE);
  EXPECT_NEAR(box->mPosition.z, kFlat + 30.0f, 0.01f);
  box->SetHeight(7.0f);
  EXPECT_TRUE(box->mPlacementDirty) << "a new height places on the next update";
}

TEST_F(ObjectMotion, TheEntityGlidesBetweenSteps) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  box->mPlacement = PLACEMENT_NONE;
  box->mHeight = 0.0f;
  box->PlaceAt(VisVector_cl(0, 0, 0), VisMatrix3x3_cl());
  box->MoveTo(VisVector_cl(100, 0, 0), VisMatrix3x3_cl(), true);
  EXPECT_EQ(box->mPosition, VisVector_cl(100, 0, 0));
  EXPECT_EQ(box->mEntity->GetPosition(), VisVector_cl(0, 0, 0)) << "the entity moves only by the interpolation";
  const float step = GetSceneLink().StepLength();
  box->InterpolateEntityTransform(step * 0.5f);
  EXPECT_NEAR(box->mEntity->GetPosition().x, 50.0f, 1e-3f);
  box->InterpolateEntityTransform(step * 0.5f);
  EXPECT_NEAR(box->mEntity->GetPosition().x, 100.0f, 1e-3f);
  EXPECT_TRUE(box->mInterpolate);
  box->InterpolateEntityTransform(step * 1.5f);
  EXPECT_FALSE(box->mInterpolate) << "past twice the step the interpolation ends";
  EXPECT_EQ(box->mEntity->GetPosition(), VisVector_cl(100, 0, 0));

  // Standing still ends as soon as the factor reaches 1.
  box->MoveTo(VisVector_cl(100, 0, 0), VisMatrix3x3_cl(), true);
  EXPECT_TRUE(box->mStepStill);
  box->InterpolateEntityTransform(step);
  EXPECT_FALSE(box->mInterpolate);

  // Two steps in one: the carried fraction stays within -0.5 .. 0.5.
  box->MoveTo(VisVector_cl(200, 0, 0), VisMatrix3x3_cl(), true);
  box->InterpolateEntityTransform(step * 1.8f);
  box->MoveTo(VisVector_cl(300, 0, 0), VisMatrix3x3_cl(), true);
  EXPECT_FLOAT_EQ(box->mStepFactor, 0.5f);
  box->MoveTo(VisVector_cl(400, 0, 0), VisMatrix3x3_cl(), true);
  EXPECT_FLOAT_EQ(box->mStepFactor, -0.5f);
  box->MoveTo(VisVector_cl(500, 0, 0), VisMatrix3x3_cl(), true);
  EXPECT_FLOAT_EQ(box->mStepFactor, 0.0f) << "below -0.5 starts at 0";

  // A plain setter ends the glide at once.
  box->SetPositionXYZ(0, 0, 0);
  EXPECT_FALSE(box->mInterpolate);
  EXPECT_EQ(box->mEntity->GetPosition(), VisVector_cl(0, 0, 0));
}

// Each step's two orientations are the quaternions of the rotations it
// turns between, also where the rotation repeats or was set between steps.
TEST_F(ObjectMotion, AStepTurnsBetweenTheQuaternionsOfItsRotations) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  box->mPlacement = PLACEMENT_NONE;
  box->PlaceAt(VisVector_cl(0, 0, 0), VisMatrix3x3_cl());
  auto same = [](const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  struct Case {
    float heading;
    float setBefore;  // a rotation set between the steps (NaN: none)
  };
  const float none = std::nanf("");
  float x = 0.0f;
  for (const Case& c : {Case{30.0f, none}, Case{30.0f, none}, Case{75.0f, none}, Case{75.0f, 10.0f},
                        Case{10.0f, none}, Case{-120.0f, 200.0f}, Case{-120.0f, none}}) {
    SCOPED_TRACE(c.heading);
    if (!std::isnan(c.setBefore)) box->SetRotation(VisMath_cl::EulerToMatrix(c.setBefore, 0, 0));
    const VisMatrix3x3_cl before = box->mRotation;
    const VisMatrix3x3_cl turned = VisMath_cl::EulerToMatrix(c.heading, 0, 0);
    x += 10.0f;
    box->MoveTo(VisVector_cl(x, 0, 0), turned, false);
    EXPECT_TRUE(same(box->mPrevOrientation, MatrixToQuaternion(before)));
    EXPECT_TRUE(same(box->mNextOrientation, MatrixToQuaternion(box->mRotation)));
    box->InterpolateEntityTransform(GetSceneLink().StepLength() * 3.0f);
    EXPECT_TRUE(same(box->mPrevOrientation, MatrixToQuaternion(box->mRotation))) << "the glide's end";
  }
}

TEST_F(ObjectMotion, SmoothingModeAdvancesByTheFrameShare) {
  cvar::z4_frameratesmoothing().SetInt(1);
  MainLoopFrameShare = 0.25f;
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  box->mPlacement = PLACEMENT_NONE;
  box->PlaceAt(VisVector_cl(0, 0, 0), VisMatrix3x3_cl());
  box->InterpolateEntityTransform(0.0f);
  box->MoveTo(VisVector_cl(80, 0, 0), VisMatrix3x3_cl(), true);
  const float expected[] = {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 80.0f};
  for (float x : expected) {
    box->InterpolateEntityTransform(0.0f);
    EXPECT_NEAR(box->mEntity->GetPosition().x, x, 1e-3f);
  }
  EXPECT_EQ(box->mStepFactor, 999.0f);
}

TEST_F(ObjectMotion, SmallTurnsLeaveTheEntityRotation) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  box->mPlacement = PLACEMENT_NONE;
  box->PlaceAt(VisVector_cl(0, 0, 0), VisMatrix3x3_cl());
  const VisMatrix3x3_cl tiny = VisMath_cl::EulerToMatrix(0.01f, 0.0f, 0.0f);
  box->MoveTo(VisVector_cl(0, 0, 0), tiny, false);
  box->InterpolateEntityTransform(0.01f);
  EXPECT_EQ(box->mEntity->GetRotationMatrix().m[1], 0.0f);
  const VisMatrix3x3_cl turn = VisMath_cl::EulerToMatrix(90.0f, 0.0f, 0.0f);
  box->MoveTo(VisVector_cl(0, 0, 0), turn, false);
  box->InterpolateEntityTransform(GetSceneLink().StepLength() * 0.5f);
  EXPECT_NEAR(Heading(box->mEntity->GetRotationMatrix()), 45.0f, 0.01f);
}

TEST_F(ObjectMotion, TargetPointsOfEveryKind) {
  EGenericObject* target = Box(VisVector_cl(0, 0, 0));
  EGenericObject* initiator = Box(VisVector_cl(-500, 0, 0));
  ASSERT_NE(target, nullptr);
  ASSERT_NE(initiator, nullptr);
  for (EGenericObject* o : {target, initiator}) {
    o->mPlacement = PLACEMENT_NONE;
    o->mHeight = kFlat;
    o->PlaceAt(o->mPosition, VisMatrix3x3_cl());
  }
  VisVector_cl out;
  EXPECT_EQ(target->GetTargetPoint(out, nullptr, TARGET_ANY, nullptr), target->mCentre);
  const float r = target->mRadiusXY;
  const float fallback = -2.0f * r;  // the default point: both radii in front
  std::vector<float> expected(TARGET_MAX, fallback);
  for (int kind : {TARGET_AXE, TARGET_CHAINSAW, TARGET_LOADUP, TARGET_TOUCHPERSON, TARGET_USE, TARGET_OBJECTSURFACE})
    expected[size_t(kind)] = 0.0f;
  expected[TARGET_MEGAPHONE_DISTANCE] = fallback - 200.0f;
  expected[TARGET_TREATMENT] = fallback - 25.0f;
  expected[TARGET_HOUSE_SAFE_DISTANCE] = fallback - 500.0f;
  for (int kind = 0; kind < TARGET_MAX; ++kind) {
    VisVector_cl direction;
    target->GetTargetPoint(out, initiator, kind, &direction);
    EXPECT_NEAR(out.x, expected[size_t(kind)], 1e-3f) << "kind " << kind;
    EXPECT_NEAR(out.y, 0.0f, 1e-3f) << "kind " << kind;
    EXPECT_NEAR(out.z, kFlat, 1e-3f) << "on the floor, kind " << kind;
    EXPECT_EQ(direction, VisVector_cl(1, 0, 0)) << kind;
  }
}

TEST_F(ObjectMotion, ARigidBodyDrivesTheEntityAndTakesOnlyWaits) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  auto* body = new PHPhysicsObject();
  body->SetMainBody(0, VisVector_cl(300, 40, 10));
  box->RemovePhysicsObject();
  box->mPhysicsObject = body;
  box->mPhysicsFrozen = false;
  box->InterpolateEntityTransform(0.02f);
  EXPECT_EQ(box->mPhysicsPosePosition, VisVector_cl(300, 40, 10));
  EXPECT_EQ(box->mEntity->GetPosition(), VisVector_cl(300, 40, 10)) << "the pose shows, not the transform";
  box->SyncTransformFromPhysics();
  EXPECT_EQ(box->mPosition, VisVector_cl(300, 40, 10));
  EXPECT_EQ(box->mHeight, 10.0f);
  EXPECT_EQ(box->PushActionFindPath(ACTION_APPEND, 0, 0, 0), nullptr);
  EXPECT_EQ(box->PushEActionMove(ACTION_APPEND, 0, 0, 0), nullptr);
  EXPECT_NE(box->PushActionWait(ACTION_APPEND, 1.0f), nullptr);
  EXPECT_EQ(box->GetActionCount(), 1);
  // In a game the physics places the body: the step leaves the transform.
  box->mPlacementDirty = true;
  box->UpdateStep();
  EXPECT_EQ(box->mPosition, VisVector_cl(300, 40, 10));
  box->OnPhysicsFrozen();
  EXPECT_TRUE(box->IsPhysicsFreezed());
}

}  // namespace

namespace {

// The real physics world: a vehicle whose prototype describes its body.
TEST_F(ObjectMotion, SimulationStartsAndStopsOnThePhysicsWorld) {
  EGenericObject* box = Box(VisVector_cl(0, 0, 0));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->EnablePhysicsSimulation(false, true)) << "no physics description";
  EXPECT_FALSE(box->IsPhysicsObject());

  // In a game a prototype that enables its physics starts the simulation at once, outside a game it does not.
  EGenericObject* started = Create(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(-500, 0, kFlat));
  ASSERT_NE(started, nullptr);
  EXPECT_TRUE(started->IsPhysicsObject());
  FakeGame::Mode() = -1;
  EGenericObject* resting = Create(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(-900, 0, kFlat));
  FakeGame::Mode() = 0;
  ASSERT_NE(resting, nullptr);
  EXPECT_FALSE(resting->IsPhysicsObject());
  // The ambulance keeps its body switched off, so that it drives where it is sent.
  EGenericObject* rtw = Create(u"mod:Prototypes/Vehicles/Ambulance/rtw.z4p", VisVector_cl(500, 0, kFlat));
  ASSERT_NE(rtw, nullptr);
  EXPECT_FALSE(rtw->IsPhysicsObject());
  EXPECT_NE(rtw->PushActionFindPath(ACTION_APPEND, 0, 0, 0), nullptr);
  rtw->ClearActions();
  ASSERT_NE(rtw->mPrototype->mPhysicsTemplate, nullptr);
  rtw->PushActionWait(ACTION_APPEND, 3.0f);
  ASSERT_TRUE(rtw->EnablePhysicsSimulation(false, true));
  ASSERT_TRUE(rtw->IsPhysicsObject());
  EXPECT_TRUE(rtw->IsIdle()) << "clear actions";
  EXPECT_EQ(rtw->mPhysicsObject->GetOwner(), rtw);
  PHControl* control = PHControl::GetInstance();
  ASSERT_NE(control, nullptr);
  EXPECT_GE(control->GetWorld()->GetPhysicsObjectIndex(static_cast<PHPhysicsObject*>(rtw->mPhysicsObject)), 0);
  EXPECT_TRUE(rtw->EnablePhysicsSimulation(false, false)) << "a rigid body already";
  EXPECT_EQ(rtw->PushActionFindPath(ACTION_APPEND, 0, 0, 0), nullptr);
  // A body number out of range applies nothing.
  const int bodies = static_cast<PHPhysicsObject*>(rtw->mPhysicsObject)->GetNumBodies();
  rtw->ApplyForce(bodies, VisVector_cl(0, 0, 100), rtw->mPosition);
  EXPECT_TRUE(console.Printed("?EGenericObject::ApplyForce: Parameter bodyNum out of range."));
  // Steps of the physics reach the object through the scene's step handler.
  control->StepOnce();
  // Back to a collision object built from the entity, frozen, and movable again.
  EXPECT_TRUE(rtw->DisablePhysicsSimulation(false));
  EXPECT_FALSE(rtw->IsPhysicsObject());
  EXPECT_TRUE(rtw->IsPhysicsFreezed());
  ASSERT_NE(rtw->mPhysicsObject, nullptr);
  EXPECT_EQ(rtw->mPhysicsObject->GetKind(), PHObject::kCollisionObject);
  EXPECT_EQ(rtw->mPhysicsObject->GetOwner(), rtw);
  // Without force, a collision object only refreshes and stays.
  PHObject* collision = rtw->mPhysicsObject;
  EXPECT_TRUE(rtw->DisablePhysicsSimulation(false));
  EXPECT_EQ(rtw->mPhysicsObject, collision);
  EXPECT_NE(rtw->PushActionFindPath(ACTION_APPEND, 0, 0, 0), nullptr);
}

}  // namespace

namespace {

// The open house below a point is the first one a trace down from above it meets, past every
// other object it meets first: across a shop, its walls and the boxes in and around it, the
// search answers as tracing object by object does.
TEST_F(ObjectMotion, TheOpenHouseBelowAPointIsTheOneTheTraceMeetsPastOtherObjects) {
  EGenericObject* shop = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p", VisVector_cl(3000, 3000, kFlat));
  ASSERT_NE(shop, nullptr);
  for (const VisVector_cl& at : {VisVector_cl(3000, 3000, kFlat + 10.0f), VisVector_cl(3150, 2900, kFlat + 10.0f),
                                 VisVector_cl(2200, 3000, kFlat + 10.0f)})
    ASSERT_NE(Box(at), nullptr);
  auto traced = [](const VisVector_cl& point) -> EGenericObject* {
    std::vector<EGenericObject*> passed;
    for (;;) {
      EGenericObject* hit = TraceObjects(VisVector_cl(point.x, point.y, point.z + 50.0f),
                                         VisVector_cl(point.x, point.y, point.z - 100.0f), passed);
      if (hit == nullptr || hit->mType == ACTOR_OPEN_HOUSE) return hit;
      passed.push_back(hit);
    }
  };
  int inside = 0, outside = 0;
  for (float x = 2000.0f; x <= 4000.0f; x += 37.0f)
    for (float y = 2300.0f; y <= 3700.0f; y += 41.0f)
      for (float z : {kFlat + 10.0f, kFlat + 120.0f}) {
        const VisVector_cl point(x, y, z);
        EGenericObject* found = FindOpenHouseAt(point, nullptr);
        ASSERT_EQ(static_cast<EGenericObject*>(found), traced(point)) << x << " " << y << " " << z;
        ++(found == shop ? inside : outside);
      }
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);
}

TEST_F(ObjectMotion, HousesUnderObjectsAndTheirContentsInTheEditor) {
  EGenericObject* shop = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p", VisVector_cl(3000, 3000, kFlat));
  ASSERT_NE(shop, nullptr);
  EGenericObject* box = Box(VisVector_cl(3000, 3000, kFlat + 10.0f));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(static_cast<EGenericObject*>(box->GetOpenHouseAt(VisVector_cl(3000, 3000, kFlat + 10.0f))), shop);
  EXPECT_EQ(box->GetOpenHouseAt(VisVector_cl(-3000, 3000, kFlat + 10.0f)), nullptr);

  // The editor carries an open house's unselected contents with it.
  FakeGame::Mode() = -1;
  FakeGame::Editor() = true;
  EGenericObject* selected = Box(VisVector_cl(3020, 3000, kFlat + 10.0f));
  box->mPlacement = selected->mPlacement = PLACEMENT_NONE;
  box->mHeight = selected->mHeight = kFlat + 10.0f;
  shop->mContents.Add(box->mID);
  shop->mContents.Add(selected->mID);
  selected->mSelectionBits = 1;
  box->SetPositionXYZ(3000, 3000, kFlat + 10.0f);  // its refresh lists it in the house once more
  shop->SetPositionXYZ(3100, 3000, kFlat);
  EXPECT_EQ(box->mPosition.x, 3100.0f) << "listed twice, moved once";
  EXPECT_EQ(selected->mPosition.x, 3020.0f) << "a selected member moves by itself";
  FakeGame::Editor() = false;
}

TEST_F(ObjectMotion, TheMapBoundaryDecidesInside) {
  EGenericObject* box = Box(VisVector_cl(100, 100, 0));
  EXPECT_TRUE(box->IsInsideMap()) << "no boundary lets every position in";
  for (auto [x, y] : {std::pair{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})
    gScene->mMapOuterBoundaries.AddVertex(float(x), float(y), 0);
  EXPECT_TRUE(box->IsInsideMap());
  box->SetPositionXYZ(2000, 100, 0);
  EXPECT_FALSE(box->IsInsideMap());
  for (auto [x, y] : {std::pair{1500, 0}, {2500, 0}, {2500, 500}}) gScene->mMapInnerBoundaries.AddVertex(float(x), float(y), 0);
  EXPECT_TRUE(box->IsInsideMap()) << "an inner boundary of three points counts instead";
}

}  // namespace

namespace {

TEST_F(ObjectMotion, AClientFollowsTheHostsRouteAndTransform) {
  EGenericObject* box = Box(VisVector_cl(0, 0, kFlat));
  ASSERT_NE(box, nullptr);
  box->mPlacement = PLACEMENT_NONE;
  box->mHeight = kFlat;
  box->PlaceAt(VisVector_cl(0, 0, kFlat), VisMatrix3x3_cl());
  EGenericObject twin(ACTOR_OBJECT);
  box->mStateTwin = &twin;
  struct Case {
    float speed;
    float hostX;
    float expectedX;
  };
  // Slow or far: a jump to the host; else a step of speed x step x 50 towards it.
  for (const Case& c : {Case{0.0f, 100.0f, 100.0f}, Case{1.0f, 200.0f, 102.5f}, Case{1.0f, 800.0f, 800.0f}}) {
    twin.mPosition.Set(c.hostX, 0, kFlat);
    twin.mRotation = box->mRotation;
    box->mCurrentSpeed = c.speed;
    box->FollowObjectPath();
    EXPECT_NEAR(box->mPosition.x, c.expectedX, 1e-3f) << c.hostX;
  }
  // Along the route the host sent.
  box->mRoutePath->SetType(ERouterPath::kForwardPolyline);
  box->mRoutePath->AddNode(VisVector_cl(800, 0, kFlat), 0.0f, 0);
  box->mRoutePath->AddNode(VisVector_cl(800, 1000, kFlat), 1.5707964f, 0);
  box->mRouteMoving = true;
  box->mRoutePosition = 0.0f;
  box->mCurrentSpeed = 10.0f;
  box->FollowObjectPath();
  EXPECT_NEAR(box->mPosition.y, 25.0f, 0.5f);
  EXPECT_EQ(twin.mPosition, box->mPosition) << "the twin takes the new transform";
  box->mStateTwin = nullptr;
}

// A host in a session repeats each physics operation on its clients; a client repeats none.
TEST_F(ObjectMotion, AHostsPhysicsOperationsQueueTheirEventsAndAClientsDoNot) {
  FakeGame::Mode() = 3;
  EGenericObject* rtw = Create(u"mod:Prototypes/Vehicles/Ambulance/rtw.z4p", VisVector_cl(500, 0, kFlat));
  ASSERT_NE(rtw, nullptr);
  rtw->DisablePhysicsSimulation(true);
  FakeGame::Queued().clear();
  // The events queued since the last look, without the body's own sleep and wake notices (32, 33).
  auto types = [] {
    std::vector<int> out;
    for (const auto& event : FakeGame::Queued())
      if (event->GetType() != 32 && event->GetType() != 33) out.push_back(event->GetType());
    FakeGame::Queued().clear();
    return out;
  };
  ASSERT_TRUE(rtw->EnablePhysicsSimulation(true, false));
  ASSERT_EQ(types(), std::vector<int>{28});
  rtw->EnablePhysics(false);
  rtw->EnablePhysics(true);  // without an event
  rtw->DisablePhysics(false);
  EXPECT_EQ(types(), (std::vector<int>{30, 31}));
  rtw->ApplyForceToObject(VisVector_cl(0, 0, 10));
  rtw->ApplyForce(0, VisVector_cl(0, 0, 10), rtw->mPosition);
  const int bodies = static_cast<PHPhysicsObject*>(rtw->mPhysicsObject)->GetNumBodies();
  rtw->ApplyForce(bodies, VisVector_cl(0, 0, 10), rtw->mPosition);  // refused: no event either
  EXPECT_EQ(types(), (std::vector<int>{34, 35}));
  rtw->ClearFrozenState();
  rtw->OnPhysicsFrozen();
  rtw->OnPhysicsFrozen();  // frozen already: said once
  rtw->OnPhysicsUnfrozen();
  ASSERT_EQ(FakeGame::Queued().size(), 2u);
  auto* frozen = dynamic_cast<MPFreezePhysicsEvent*>(FakeGame::Queued()[0].get());
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(frozen->mObjectId, rtw->mID);
  EXPECT_EQ(frozen->mPosition, rtw->mPosition);
  EXPECT_EQ(FakeGame::Queued()[1]->GetType(), 33);
  FakeGame::Queued().clear();
  rtw->DisablePhysicsSimulation(false);
  EXPECT_EQ(types(), std::vector<int>{29});

  FakeGame::Mode() = 6;
  rtw->EnablePhysicsSimulation(false, false);
  rtw->EnablePhysics(false);
  rtw->ApplyForceToObject(VisVector_cl(0, 0, 10));
  rtw->DisablePhysicsSimulation(false);
  EXPECT_TRUE(FakeGame::Queued().empty());
}

// A client freezes its copy at the host's pose and lets it go by clearing the frozen state.
TEST_F(ObjectMotion, AClientFreezesAtTheHostsPoseAndUnfreezesByItsState) {
  FakeGame::Mode() = 6;
  EGenericObject* rtw = Create(u"mod:Prototypes/Vehicles/Ambulance/rtw.z4p", VisVector_cl(500, 0, kFlat));
  ASSERT_NE(rtw, nullptr);
  rtw->EnablePhysicsSimulation(false, false);
  rtw->ClearFrozenState();
  MPFreezePhysicsEvent freeze(rtw->mID);
  freeze.mPosition = VisVector_cl(700, 20, kFlat);
  freeze.mRotation = Quaternion{0.0f, 0.0f, 0.70710678f, 0.70710678f};  // a quarter turn
  freeze.Execute(MPEvent::kHost);
  EXPECT_TRUE(rtw->IsPhysicsFreezed());
  EXPECT_NEAR(rtw->mPosition.x, 700.0f, 0.01f);
  EXPECT_NEAR(rtw->mPosition.y, 20.0f, 0.01f);
  MPUnfreezePhysicsEvent unfreeze(rtw->mID);
  unfreeze.Execute(MPEvent::kHost);
  EXPECT_FALSE(rtw->IsPhysicsFreezed());
  EXPECT_TRUE(rtw->IsPhysicsObject()) << "the simulation stays as it was";
  EXPECT_TRUE(FakeGame::Queued().empty());
}

}  // namespace
