// Collision-object motion against meshes: spheres probing and sliding, capsules walking into
// walls, climbing a kerb and stopping at a step, the support and standing flags, a vehicle's
// capsule returning to its saved pose, and the fit probe.
#include <gtest/gtest.h>

#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "tests/physics/meshfixture.h"
#include "tests/physics/physicsfixture.h"

namespace {

// A step up from z 0 to z height along x = at: a riser facing -x and a top from there on.
std::vector<MeshTriangle> Step(float at, float height) {
  const float h = height;
  return {{{-1000, -1000, 0, at, -1000, 0, at, 1000, 0}, 0},  {{-1000, -1000, 0, at, 1000, 0, -1000, 1000, 0}, 0},
          {{at, -1000, 0, at, 1000, h, at, 1000, 0}, 0},      {{at, -1000, 0, at, -1000, h, at, 1000, h}, 0},
          {{at, -1000, h, 1000, -1000, h, 1000, 1000, h}, 0}, {{at, -1000, h, 1000, 1000, h, at, 1000, h}, 0}};
}

class Motion : public PhysicsTest {
 protected:
  void WorldMesh(const std::vector<MeshTriangle>& triangles) {
    world->SetWorldCollisionMesh(MakeMesh(triangles), true);
  }
  // A walking person: an upright capsule of radius 15 and height 170, falling under gravity.
  PHCollisionObject* Person(const VisVector_cl& at, float radius = 15.0f, float height = 170.0f) {
    PHCollisionObject* person = PHWorld::CreateCollisionObject();
    person->SetCapsuleShape(0, radius, height, 0);
    person->SetGravity(true);
    person->SetPosition(at);
    world->AddObject(person);
    person->NotifyMoved();
    return person;
  }
  // Steps with the object walking at the speed (units per second) in x and y.
  void Walk(PHCollisionObject* o, float vx, float vy, int steps) {
    for (int i = 0; i < steps; ++i) {
      VisVector_cl v = o->GetStepVelocity();
      v.x = vx * world->GetStepSize();
      v.y = vy * world->GetStepSize();
      o->AssignStepVelocity(v);
      Steps(1);
    }
  }
};

TEST_F(Motion, ACapsulePersonLandsAndStaysOnTheGround) {
  WorldMesh(Ground());
  PHCollisionObject* person = Person(VisVector_cl(0, 0, 85));
  ASSERT_EQ(person->GetCurrentCapsule().type, PHCapsuleRecord::kCapsule);
  ASSERT_NE(person->GetCapsuleBody(), nullptr);
  // The first step's gravity sinks it into the ground: pushed out, standing and supported.
  Steps(1);
  EXPECT_TRUE(person->IsStanding());
  EXPECT_TRUE(person->IsSupported());
  EXPECT_TRUE(person->IsOnGround());
  EXPECT_NEAR(person->GetPosition().z, 85.0f, 1e-3f);
  Steps(40);
  EXPECT_NEAR(person->GetPosition().z, 85.0f, 0.5f);
  EXPECT_TRUE(person->IsOnGround());
}

TEST_F(Motion, APersonWalkingIntoAWallSlidesAlongIt) {
  std::vector<MeshTriangle> faces = Ground();
  const std::vector<MeshTriangle> wall = Wall(100.0f, 500.0f, 300.0f);
  faces.insert(faces.end(), wall.begin(), wall.end());
  WorldMesh(faces);
  PHCollisionObject* person = Person(VisVector_cl(0, 0, 86));
  Steps(10);
  Walk(person, 150.0f, 80.0f, 60);
  const VisVector_cl p = person->GetPosition();
  EXPECT_LT(p.x, 100.0f - 14.0f);  // never through the wall
  EXPECT_GT(p.x, 60.0f);           // but up against it
  EXPECT_GT(p.y, 100.0f);          // sliding along it
  EXPECT_NEAR(p.z, 85.0f, 2.0f);
}

TEST_F(Motion, APersonClimbsAKerbOfTenAndStopsAtAStepOfTwenty) {
  for (float height : {10.0f, 20.0f}) {
    world->Clear();
    const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
    world->SetBounds(false, bounds);
    WorldMesh(Step(50.0f, height));
    PHCollisionObject* person = Person(VisVector_cl(0, 0, 86));
    Steps(10);
    Walk(person, 120.0f, 0.0f, 60);
    const VisVector_cl p = person->GetPosition();
    if (height == 10.0f) {
      EXPECT_GT(p.x, 80.0f);
      EXPECT_NEAR(p.z - 85.0f, 10.0f, 2.0f);
    } else {
      EXPECT_LT(p.x, 50.0f - 14.0f);
      EXPECT_NEAR(p.z, 85.0f, 2.0f);
    }
  }
}

TEST_F(Motion, ASphereMovingIntoAWallStopsAtTheFirstProbeAndSlides) {
  WorldMesh(Wall(10.0f, 100.0f, 100.0f));
  PHCollisionObject* ball = PHWorld::CreateCollisionObject();
  ball->SetCapsule(0, 2.0f, 4.0f, 0);
  ball->SetPosition(VisVector_cl(6.5f, 0, 50));
  world->AddObject(ball);
  ball->NotifyMoved();
  ASSERT_EQ(ball->GetCurrentCapsule().type, PHCapsuleRecord::kSphere);
  // A move of 3 along x with a little y: the probe at 2.0 is the first to meet the wall at x 10.
  ball->AssignStepVelocity(VisVector_cl(3, 0.6f, 0));
  ball->Step();
  world->MoveCollisionObject(ball, false);
  EXPECT_LT(ball->GetPosition().x, 8.01f);
  EXPECT_GT(ball->GetPosition().y, 0.0f);
  EXPECT_TRUE(ball->IsTouched());
  EXPECT_TRUE(ball->IsOnGround());
  EXPECT_TRUE(ball->GetStepVelocity().IsEqual(VisVector_cl(3, 0.6f, 0), 1e-6f));
  // A move of 0.5 or less is not probed: the sphere is pushed out where it ends.
  ball->SetPosition(VisVector_cl(7.7f, 0, 50));
  ball->AssignStepVelocity(VisVector_cl(0.5f, 0, 0));
  ball->Step();
  world->MoveCollisionObject(ball, false);
  EXPECT_NEAR(ball->GetPosition().x, 8.0f, 1e-3f);
}

TEST_F(Motion, AnObjectOfNoShapeKeepsThePositionItsUpdateGave) {
  WorldMesh(Ground());
  PHCollisionObject* box = PHWorld::CreateCollisionObject();
  box->SetBox(10, 10, 10);
  box->SetPosition(VisVector_cl(0, 0, 2));
  world->AddObject(box);
  box->NotifyMoved();
  box->AssignStepVelocity(VisVector_cl(0, 0, -5));
  Steps(1);
  EXPECT_FLOAT_EQ(box->GetPosition().z, -3.0f);
  EXPECT_FALSE(box->IsTouched());
}

TEST_F(Motion, ASteepSlopeNeitherSupportsNorGroundsTheCapsule) {
  // A 60 degree slope rising along x: its normal has a z of 0.5.
  const float t = 1.7320508f;
  WorldMesh({{{-100, -500, -100 * t, 100, -500, 100 * t, 100, 500, 100 * t}, 0},
             {{-100, -500, -100 * t, 100, 500, 100 * t, -100, 500, -100 * t}, 0}});
  // The lower end sphere (centre 70 below the middle) sunk 0.5 into the slope.
  const float d = 15.0f - 0.5f;
  PHCollisionObject* person = Person(VisVector_cl(-d * 0.8660254f, 0, 70 + d * 0.5f));
  person->SetGravity(false);
  Steps(1);
  EXPECT_TRUE(person->IsOnSteepSlope());
  EXPECT_FALSE(person->IsSupported());
}

TEST_F(Motion, AVehicleCapsuleDeepInAMeshReturnsToItsSavedPose) {
  WorldMesh(Ground());
  PHCollisionObject* car = PHWorld::CreateCollisionObject();
  car->SetCapsuleShape(0, 20.0f, 100.0f, 1);
  car->SetPosition(VisVector_cl(0, 0, 21));
  world->AddObject(car);
  car->NotifyMoved();
  Steps(5);
  const VisVector_cl saved = car->GetSavedPosition();
  // Thrown deep into the ground.
  car->MovePosition(VisVector_cl(0, 0, 10));
  car->AssignStepVelocity(VisVector_cl(0, 0, 0));
  world->MoveCollisionObject(car, false);
  EXPECT_TRUE(car->IsTurnPending());
  EXPECT_TRUE(car->GetPosition().IsEqual(saved, 1e-3f));
  EXPECT_EQ(car->GetStepVelocity(), VisVector_cl());
}

TEST_F(Motion, TheFitProbe) {
  WorldMesh(Ground());
  PHCollisionObject* person = Person(VisVector_cl(0, 0, 85));
  EXPECT_TRUE(world->TestCollisionObjectFit(person, 0.2f));
  person->MovePosition(VisVector_cl(0, 0, 60));  // 25 into the ground
  EXPECT_FALSE(world->TestCollisionObjectFit(person, 0.2f));
  EXPECT_TRUE(world->TestCollisionObjectFit(person, 30.0f));
  person->SetStatic(true);
  EXPECT_FALSE(world->TestCollisionObjectFit(person, 30.0f));
}

}  // namespace
