// Collision objects: their pose, box, suspension and pitch, and their own
// motion step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "baselib/core/blerror.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "tests/physics/physicsfixture.h"

namespace {

// A moving object in the default world, not yet stepped.
PHCollisionObject* Mover(PHWorld* world, bool gravity) {
  // The box measures 10 on each side and starts at height 100, so tests read any change in z
  // against 100. The world keeps the pointer after AddObject, so an object has to be taken out
  // with RemoveCollisionObject before it is deleted.
  PHCollisionObject* c = PHWorld::CreateCollisionObject();
  c->SetBox(10, 10, 10);
  c->SetPosition(VisVector_cl(0, 0, 100));
  c->SetGravity(gravity);
  world->AddObject(c);
  return c;
}

using CollisionObject = PhysicsTest;

// Both getters answer through their return value, so the test leaves the array unset and never
// reads it.
TEST_F(CollisionObject, ANewObjectsSecondBoxIsOff) {
  PHCollisionObject c;
  float box[6];
  EXPECT_FALSE(c.GetSecondBox(box));
  EXPECT_FALSE(c.GetSecondBoxBounds(box));
}

TEST_F(CollisionObject, TheBoxFollowsPoseAndModelOffset) {
  PHCollisionObject c;
  // The offset is set before the box because SetBox works out the local corners with the offset in
  // force at that moment: here local z runs from -3 - 5 = -8 to 3 - 5 = -2.
  c.SetModelOffset(VisVector_cl(0, 0, 5));
  c.SetBox(2, 4, 6);
  c.SetStatic(true);
  c.SetPosition(VisVector_cl(10, 0, 0));
  c.SetRotation(EulerToMatrix3(0, 0, 1.5707964f));
  // Width 2 lies along x and height 4 along y, and the quarter turn swaps them: x spans 10 - 2 to
  // 10 + 2, and y spans -1 to 1. In z, the local -8 plus the origin's 5 gives -3. The array holds
  // the three least values first, then the three greatest.
  const float* bounds = c.GetBounds();
  // The corners lose the offset locally and get it back in the world: turned by 90 degrees about z.
  EXPECT_NEAR(bounds[0], 10 - 2.0f, 1e-5f);
  EXPECT_NEAR(bounds[3], 10 + 2.0f, 1e-5f);
  EXPECT_NEAR(bounds[1], -1.0f, 1e-5f);
  EXPECT_NEAR(bounds[2], -3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(c.GetSmallestSide(), 2.0f);
  // Forward is the local x axis, which the quarter turn carries onto y.
  EXPECT_TRUE(c.GetForward().IsEqual(VisVector_cl(0, 1, 0), 1e-6f));
}

// Each world corner is the rotation times the local corner plus the origin,
// bit for bit, and the bounds are the corners' least and greatest values.
TEST_F(CollisionObject, TheWorldCornersAreTheTurnedLocalCornersExactly) {
  struct Case {
    float width, height, length;
    VisVector_cl offset, position;
    float roll, pitch, yaw;
  };
  // The rows mix large and tiny sizes, far positions, turns about all three axes, negative zeros
  // and a box of no size, so that a sum grouped in another order is likely to round differently
  // and show up.
  const Case cases[] = {
      {2, 4, 6, VisVector_cl(0, 0, 5), VisVector_cl(10, 0, 0), 0, 0, 1.5707964f},
      {61.3f, 37.9f, 180.2f, VisVector_cl(0.3f, -1.7f, 90.1f), VisVector_cl(-6421.37f, 9013.11f, 12.5f), 0.01f,
       -0.02f, 2.7182817f},
      {480.5f, 190.25f, 230.75f, VisVector_cl(), VisVector_cl(13999.9f, -8999.1f, -0.5f), 0.2f, 0.3f, -3.1f},
      {0.001f, 1e4f, 3.0f, VisVector_cl(7, 7, 7), VisVector_cl(1e-3f, 1e5f, -1e5f), -1.0f, 2.0f, 0.7f},
      {0, 0, 0, VisVector_cl(-0.0f, 0, 0), VisVector_cl(-0.0f, 3.3f, 1e-30f), 0, 0, 0},
      {35.0f, 35.0f, 180.0f, VisVector_cl(0, 0, 90), VisVector_cl(-5872.5f, -3120.25f, 0), 0, 0, -3.1415927f},
  };
  for (const Case& k : cases) {
    PHCollisionObject c;
    c.SetModelOffset(k.offset);
    c.SetBox(k.width, k.height, k.length);
    const VisMatrix3x3_cl rotation = EulerToMatrix3(k.roll, k.pitch, k.yaw);
    c.SetRotation(rotation);
    c.SetPosition(k.position);
    const VisVector_cl& o = k.offset;
    // Half the side is taken first and the offset subtracted after it. Another grouping could
    // round differently and fail the exact comparisons below.
    const float x[2] = {-k.width / 2 - o.x, k.width / 2 - o.x};
    const float y[2] = {-k.height / 2 - o.y, k.height / 2 - o.y};
    const float z[2] = {-k.length / 2 - o.z, k.length / 2 - o.z};
    // Corners 0 to 3 go round the face at low y: low x and low z, high x and low z, high x and
    // high z, low x and high z. Corners 4 to 7 repeat this at high y. The comparison goes index by
    // index, so the object has to keep this order.
    const int xs[8] = {0, 1, 1, 0, 0, 1, 1, 0}, ys[8] = {0, 0, 0, 0, 1, 1, 1, 1}, zs[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    const VisVector_cl origin = k.position + k.offset;
    const VisVector_cl* world = c.GetWorldBoxCorners();
    // The search starts from corner 0 and not from zero, since a zero start would pull the world
    // origin into the bounds of a box that lies wholly to one side of it.
    float low[3] = {world[0].x, world[0].y, world[0].z}, high[3] = {low[0], low[1], low[2]};
    for (int i = 0; i < 8; ++i) {
      const VisVector_cl expected = rotation * VisVector_cl(x[xs[i]], y[ys[i]], z[zs[i]]) + origin;
      EXPECT_EQ(world[i].x, expected.x) << i;
      EXPECT_EQ(world[i].y, expected.y) << i;
      EXPECT_EQ(world[i].z, expected.z) << i;
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], world[i][a]);
        high[a] = std::max(high[a], world[i][a]);
      }
    }
    const float* bounds = c.GetBounds();
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(bounds[a], low[a]);
      EXPECT_EQ(bounds[3 + a], high[a]);
    }
  }
}

// The box is worked out again at the same pose when what it is made of changed:
// a new box, a new model offset, the mesh switched on or another mesh.
TEST_F(CollisionObject, TheSamePoseWorksTheBoxOutAgainAfterTheShapeChanged) {
  const VisVector_cl at(40, -20, 7);
  const VisMatrix3x3_cl turn = EulerToMatrix3(0, 0, 0.5f);
  PHCollisionObject c;
  c.SetBox(10, 10, 10);
  c.SetRotation(turn);
  c.SetPosition(at);
  const float before = c.GetBounds()[3];
  c.SetPosition(at);
  EXPECT_EQ(c.GetBounds()[3], before) << "the same pose leaves the box";
  c.SetBox(30, 10, 10);
  c.SetPosition(at);
  // Half the width grows from 5 to 15, and at a turn of 0.5 that moves the greatest x by 10 *
  // cos(0.5), about 8.8, which is clear of the 5 asked for.
  EXPECT_GT(c.GetBounds()[3], before + 5.0f) << "a new box at the same pose";
  const float wide = c.GetBounds()[5];
  // Only the origin moves here. SetBox fixed the local corners while the offset was still zero, so
  // the top goes from 7 + 5 = 12 to 7 + 4 + 5 = 16. Had the offset been set before the box, the
  // two shifts would cancel and the top would stay at 12.
  c.SetModelOffset(VisVector_cl(0, 0, 4));
  c.SetPosition(at);
  EXPECT_EQ(c.GetBounds()[5], wide + 4.0f) << "a new offset moves the origin";
  PHCollisionMesh* mesh = PHWorld::CreateCollisionMesh("m", 1, false, nullptr);
  const float triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  // SetMeshCollision refuses a mesh without triangles, so one has to be added before the switch
  // below.
  mesh->AddTriangle(triangle, 0);
  c.SetCollisionMesh(mesh);
  c.SetPosition(at);
  EXPECT_EQ(c.GetMeshMatrix(), nullptr) << "the mesh is off";
  ASSERT_TRUE(c.SetMeshCollision(true));
  c.SetPosition(at);
  ASSERT_NE(c.GetMeshMatrix(), nullptr) << "switched on at the same pose";
  // Elements 12 and 14 are the x and z of the translation, which is the position plus the model
  // offset: 40 and 7 + 4 = 11.
  EXPECT_EQ(c.GetMeshMatrix()[12], at.x);
  EXPECT_EQ(c.GetMeshMatrix()[14], at.z + 4.0f);
  // The object lives until the end of the scope and the mesh does not, so the object lets go of
  // the pointer first.
  c.SetCollisionMesh(nullptr);
  delete mesh;
}

TEST_F(CollisionObject, KeepingTheMotionMovesTheStepStartWithIt) {
  PHCollisionObject c;
  c.SetPosition(VisVector_cl(0, 0, 0));
  c.SetStepVelocity(VisVector_cl(1, 0, 0));
  c.Step();
  c.SetInterpolation(0.5f);
  const VisVector_cl before = c.GetInterpolatedPosition();
  // With true as second argument both ends of the step move. The step ran from 0 to 1, so shifting
  // both by 100 shifts the point halfway by the full 100; shifting only the end would move it by
  // 50.
  c.SetPosition(c.GetPosition() + VisVector_cl(100, 0, 0), true);
  EXPECT_TRUE(c.GetInterpolatedPosition().IsEqual(before + VisVector_cl(100, 0, 0), 1e-5f));
  EXPECT_EQ(c.GetStepVelocity(), VisVector_cl(1, 0, 0));
  c.SetPosition(VisVector_cl(5, 5, 5));
  EXPECT_EQ(c.GetStepVelocity(), VisVector_cl()) << "without keeping the motion it is reset";
  EXPECT_EQ(c.GetInterpolatedPosition(), VisVector_cl(5, 5, 5));
}

TEST_F(CollisionObject, AStaticObjectNotesWhenTheGameMovesIt) {
  PHCollisionObject c;
  c.SetStatic(true);
  c.SetPosition(VisVector_cl(1, 2, 3));
  // A move by the game sets the mark to 2. ClearMovedFlag brings it back to 0, and a position
  // equal to the present one leaves it there.
  EXPECT_EQ(c.GetRepositioned(), 2);
  c.ClearMovedFlag();
  c.SetPosition(VisVector_cl(1, 2, 3));
  EXPECT_EQ(c.GetRepositioned(), 0) << "the same position";
  c.SetRotation(EulerToMatrix3(0, 0, 0.5f));
  EXPECT_EQ(c.GetRepositioned(), 2);
  // A static object keeps everything through its steps.
  c.SetStepVelocity(VisVector_cl(1, 1, 1));
  // At the velocity just set, a moving object would travel 5 units along each axis in these steps.
  for (int i = 0; i < 5; ++i) c.Step();
  EXPECT_EQ(c.GetPosition(), VisVector_cl(1, 2, 3));
  EXPECT_EQ(c.GetIdleSteps(), 0);
}

TEST_F(CollisionObject, GravityPerStep) {
  PHCollisionObject* c = Mover(world, true);
  c->Step();
  // One step adds a thirty-third of -9.81 to the velocity and only then moves the object, so the
  // first step from rest ends at 100 - 0.29727 = 99.70273.
  EXPECT_FLOAT_EQ(c->GetStepVelocity().z, -9.81f / 33.0f);
  EXPECT_NEAR(c->GetStepVelocity().z, -0.29727f, 1e-5f);
  EXPECT_FLOAT_EQ(c->GetPosition().z, 100.0f - 9.81f / 33.0f) << "the new velocity moves the object at once";
  EXPECT_EQ(c->GetIdleSteps(), 1);
}

TEST_F(CollisionObject, LosingSupportWhileFallingFast) {
  PHCollisionObject* c = Mover(world, true);
  c->SetStepVelocity(VisVector_cl(0, 0, -2));
  c->SetContactFlags(false, true, true, true);
  c->Step();  // on supporting ground without a touch: it moves by -2 and the counter is 0
  // The flags are not set again, so this step is the first without support. The fall speed of 3
  // does not survive it: the step ends at about 0.405 downwards, less than two steps of gravity
  // (0.595) would give from rest.
  c->SetStepVelocity(VisVector_cl(0, 0, -3));
  c->Step();
  EXPECT_NEAR(c->GetStepVelocity().z, -0.40545f, 1e-5f);
}

TEST_F(CollisionObject, LandingOnSupport) {
  PHCollisionObject* c = Mover(world, true);
  c->SetStepVelocity(VisVector_cl(0, 0, -1));
  c->SetContactFlags(true, true, true, true);
  c->Step();
  EXPECT_TRUE(c->IsLanded());
  EXPECT_EQ(c->GetStepVelocity().z, 0.0f) << "supported, gravity adds nothing";
  EXPECT_FALSE(c->IsTouched()) << "the step's contact state is cleared";
  EXPECT_EQ(c->GetStepsSinceSupport(), 0);
  // Since the step before cleared the contact flags and nothing set them again, this one counts as
  // a step without support and without ground, and both counters go to 1.
  c->Step();
  EXPECT_EQ(c->GetStepsSinceSupport(), 1);
  EXPECT_EQ(c->GetStepsWithoutGround(), 1);
}

TEST_F(CollisionObject, PushesAndExtraDisplacementsActForOneStep) {
  PHCollisionObject* c = Mover(world, false);
  c->SetPush(VisVector_cl(2, 0, 0));
  c->SetExtraDisplacement(VisVector_cl(0, 3, 0));
  c->Step();
  EXPECT_EQ(c->GetPosition(), VisVector_cl(2, 3, 100));
  EXPECT_EQ(c->GetPreviousExtraDisplacement(), VisVector_cl(0, 3, 0));
  // Both the push and the extra displacement were used up, so nothing moves now. The last
  // displacement still reads (2, 3, 0), because a step that does not move the object leaves it as
  // it was.
  c->Step();
  EXPECT_EQ(c->GetPosition(), VisVector_cl(2, 3, 100));
  EXPECT_EQ(c->GetLastDisplacement(), VisVector_cl(2, 3, 0));
}

TEST_F(CollisionObject, ARememberedVelocityComesBackAfterTheStep) {
  PHCollisionObject* c = Mover(world, false);
  c->SetStepVelocity(VisVector_cl(1, 0, 0));
  // What comes back later is the velocity the object holds at this call, 1 along x, and not the
  // argument of 9. The call therefore has to come before the velocity is changed to 5.
  c->RememberVelocity(VisVector_cl(9, 9, 9));
  c->SetStepVelocity(VisVector_cl(5, 0, 0));
  c->Step();
  EXPECT_EQ(c->GetPosition().x, 5.0f) << "this step moved with the changed velocity";
  EXPECT_EQ(c->GetStepVelocity(), VisVector_cl(1, 0, 0));
}

TEST_F(CollisionObject, APendingTurnIsCompletedByOneStep) {
  PHCollisionObject* c = Mover(world, false);
  c->SetCapsule(0, 5, 30, 1);
  c->SetRotation(EulerToMatrix3(0, 0, 0.5f));
  c->Pitch(1);
  c->SavePose();
  c->SetTurnPending(true);
  c->Step();
  EXPECT_FALSE(c->IsTurnPending());
  // The order of the product matters: the pitch is applied in the object's own frame and the base
  // rotation turns the result. Swapped, the pitch would act about a world axis.
  EXPECT_TRUE(c->GetRotation().IsEqual(c->GetBaseRotation() * c->GetPitchMatrix(), 1e-6f));
}

TEST_F(CollisionObject, PitchRatesGrowAndRestartWhenReversed) {
  PHCollisionObject c;
  c.Pitch(1);
  c.Pitch(1);
  c.Pitch(1);
  // The rate grows by 0.002 with each call in the same direction, so the angle after three calls
  // is 0.002 + 0.004 + 0.006 = 0.012. Reversing starts the rate at 0.002 again, which takes the
  // angle back to 0.010.
  EXPECT_FLOAT_EQ(c.GetPitchRate(), 0.006f);
  EXPECT_NEAR(c.GetPitchAngle(), 0.012f, 1e-6f);
  c.Pitch(-1);
  EXPECT_FLOAT_EQ(c.GetPitchRate(), 0.002f);
  EXPECT_NEAR(c.GetPitchAngle(), 0.010f, 1e-6f);
  c.Pitch(0);
  // A direction of 0 does not hold the angle at 0.010; it leaves it at -0.002.
  EXPECT_FLOAT_EQ(c.GetPitchAngle(), -0.002f);
  for (int i = 0; i < 1000; ++i) c.Pitch(1);
  // However many calls follow, the angle stops at pi / 6, which is 30 degrees.
  EXPECT_FLOAT_EQ(c.GetPitchAngle(), 0.5235988f);
}

TEST_F(CollisionObject, SuspendingTwiceLeavesTheSteppedListOnce) {
  PHCollisionObject* a = Mover(world, false);
  PHCollisionObject* b = Mover(world, false);
  ASSERT_EQ(world->GetSteppedObjects().size(), 2u);
  a->SetSuspended(true);
  // The second call must find nothing to take out. If it removed an entry again, b would drop out
  // of the list and would no longer be stepped.
  a->SetSuspended(true);
  EXPECT_EQ(world->GetSteppedObjects().size(), 1u);
  EXPECT_EQ(world->GetSteppedObjects()[0], b);
  a->SetPosition(VisVector_cl(0, 0, 200));  // moving a suspended object resumes it
  EXPECT_FALSE(a->IsSuspended());
  EXPECT_EQ(world->GetSteppedObjects().size(), 2u);
}

// A rotation set on a suspended object resumes it when it differs, not when
// it is the same; on an object that is not suspended it leaves it stepped.
TEST_F(CollisionObject, ASuspendedObjectResumesOnlyForAnotherRotation) {
  const VisMatrix3x3_cl same = EulerToMatrix3(0.0f, 0.0f, 0.0f), turned = EulerToMatrix3(0.0f, 0.0f, 0.25f);
  struct Case {
    bool suspended;
    bool turn;
    bool suspendedAfter;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    PHCollisionObject* a = Mover(world, false);
    // The rotation is set before the suspension, so that the later call compares against a known
    // value and cannot resume the object by accident.
    a->SetRotation(same);
    a->SetSuspended(c.suspended);
    a->SetRotation(c.turn ? turned : same);
    EXPECT_EQ(a->IsSuspended(), c.suspendedAfter) << c.suspended << " " << c.turn;
    const auto& stepped = world->GetSteppedObjects();
    // The count has to be exactly 1 for a stepped object: a resume that added it a second time
    // would have it stepped twice.
    EXPECT_EQ(std::count(stepped.begin(), stepped.end(), a), c.suspendedAfter ? 0 : 1) << c.suspended << " " << c.turn;
    world->RemoveCollisionObject(a);
    delete a;
  }
}

TEST_F(CollisionObject, ActiveObjectsAreSteppedByTheWorld) {
  PHCollisionObject* c = Mover(world, false);
  c->SetVelocity(VisVector_cl(100, 0, 0));
  Steps(1);
  EXPECT_EQ(c->GetPosition().x, 0.0f) << "not active before it was moved";
  // Being in the world is not enough to be stepped; NotifyMoved makes the object active.
  // SetVelocity takes units per second, so 100 gives 3 units in a step of 0.03 seconds and 6 in
  // two steps.
  c->NotifyMoved();
  Steps(2);
  EXPECT_NEAR(c->GetPosition().x, 6.0f, 1e-5f);
  EXPECT_EQ(world->GetEnabledCollisionObjects(), 1);
}

// It stands outside the test so that the report hook can write to it without capturing anything.
std::string gCollisionError;

TEST_F(CollisionObject, MeshCollisionNeedsTriangles) {
  BLError::ReportHook previous = BLError::SetReportHook([](const BLError& e) { gCollisionError = e.GetMessage(); });
  PHCollisionObject c;
  EXPECT_TRUE(c.SetMeshCollision(true)) << "without a mesh the flag is stored";
  PHCollisionMesh* mesh = PHWorld::CreateCollisionMesh("m", 1, false, nullptr);
  c.SetCollisionMesh(mesh);
  // The flag stored above is still on, so it is switched off first; the next call is then a real
  // switch-on that has to look at the empty mesh.
  c.SetMeshCollision(false);
  EXPECT_FALSE(c.SetMeshCollision(true));
  EXPECT_FALSE(c.UsesMeshCollision());
  EXPECT_EQ(gCollisionError, "You must populate the collision mesh with model data first.");
  const float triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  mesh->AddTriangle(triangle, 0);
  EXPECT_TRUE(c.SetMeshCollision(true));
  c.SetPosition(VisVector_cl(1, 2, 3));
  ASSERT_NE(c.GetMeshMatrix(), nullptr);
  EXPECT_EQ(c.GetMeshMatrix()[12], 1.0f);
  BLError::SetReportHook(previous);
  c.SetCollisionMesh(nullptr);
  delete mesh;
}

}  // namespace
