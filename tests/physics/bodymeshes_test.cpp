// Rigid bodies against collision meshes: the swept sub-steps of fast bodies, contact joints and
// the pushes of floating volumes, buoyancy of immersed geoms, and bodies resting on and falling
// onto a mesh in the world step.
#include <gtest/gtest.h>

#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "tests/physics/meshfixture.h"
#include "tests/physics/physicsfixture.h"

namespace {

class BodyMeshes : public PhysicsTest {
 protected:
  void WorldMesh(const std::vector<MeshTriangle>& triangles) {
    world->SetWorldCollisionMesh(MakeMesh(triangles), true);
  }
  // A sphere body of radius 5 and mass 10 in the world.
  PHPhysicsObject* Ball(const VisVector_cl& at) {
    PHPhysicsObject* ball = PHWorld::CreatePhysicsObject();
    PHBody* body = PHWorld::CreateBody();
    PHSphereGeom* sphere = PHWorld::CreateSphereGeom();
    sphere->SetRadius(5.0f);
    sphere->SetMass(10.0f);
    body->AddGeom(sphere);
    body->SetPosition(at);
    ball->AddBody(body);
    ball->SetFreezed(false);
    world->AddPhysicsObject(ball);
    return ball;
  }
  // The body moved by the simulation from where it stood to the point in one step.
  void MovedTo(PHBody* body, const VisVector_cl& to) { PHWorld::SetBodyPosition(body, to); }
  VisVector_cl OdePosition(PHBody* body) {
    PHWorld::PullBodyPose(body);
    return body->GetPosition();
  }
};

TEST_F(BodyMeshes, AFastBodyIsSetBackToTheFirstSubStepThatMeetsAWall) {
  WorldMesh(Wall(18.0f, 100.0f, 100.0f));
  PHPhysicsObject* ball = Ball(VisVector_cl(0, 0, 50));
  PHBody* body = ball->GetBody(0);
  // 30 in one step, extent 10: three sub-steps at 7.5, 15 and 22.5; at 15 the sphere, shrunk
  // by the margin to radius 4, reaches 19 beyond the wall.
  MovedTo(body, VisVector_cl(30, 0, 50));
  world->CollideObjectWithMeshes(ball);
  EXPECT_TRUE(OdePosition(body).IsEqual(VisVector_cl(15, 0, 50), 1e-3f));
  EXPECT_TRUE(body->GetStoredPosition().IsEqual(VisVector_cl(15, 0, 50), 1e-3f));
  EXPECT_FALSE(body->HasDeepContact());
}

TEST_F(BodyMeshes, AMoveOfExactlyTheSmallestExtentIsNotSubStepped) {
  WorldMesh(Wall(8.5f, 100.0f, 100.0f));
  PHPhysicsObject* ball = Ball(VisVector_cl(0, 0, 50));
  PHBody* body = ball->GetBody(0);
  MovedTo(body, VisVector_cl(10, 0, 50));
  world->CollideObjectWithMeshes(ball);
  EXPECT_TRUE(OdePosition(body).IsEqual(VisVector_cl(10, 0, 50), 1e-3f));
  // A little more: one sub-step halfway, where the shrunk sphere meets the wall.
  body->SetPosition(VisVector_cl(0, 0, 50));
  MovedTo(body, VisVector_cl(10.5f, 0, 50));
  world->CollideObjectWithMeshes(ball);
  EXPECT_TRUE(OdePosition(body).IsEqual(VisVector_cl(5.25f, 0, 50), 1e-3f));
}

TEST_F(BodyMeshes, AFloatingVolumePushesInsteadOfHolding) {
  for (float factor : {0.0f, 0.5f}) {
    world->Clear();
    const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
    world->SetBounds(false, bounds);
    world->SetGravity(VisVector_cl(0, 0, 0));
    PHCollisionObject* volume = PHWorld::CreateCollisionObject();
    PHCollisionMesh* floor = MakeMesh(Ground(), false);
    floor->AddRef();
    volume->SetCollisionMesh(floor);
    volume->SetFloatageFactor(factor);
    volume->SetStatic(true);
    volume->SetPosition(VisVector_cl(0, 0, -50));
    world->AddObject(volume);
    // The mesh lies in the volume's frame: its ground sits at z -50; the ball 0.5 into it.
    PHPhysicsObject* ball = Ball(VisVector_cl(0, 0, -45.5f));
    ball->AddCollisionInfo(volume, nullptr, floor);
    PHWorld::SetBodyForce(ball->GetBody(0), VisVector_cl());
    const int before = world->GetStepContacts();
    world->CollideObjectWithMeshes(ball);
    const VisVector_cl force = PHWorld::GetBodyForce(ball->GetBody(0));
    if (factor == 0.0f) {
      EXPECT_EQ(world->GetStepContacts(), before + 1);
      EXPECT_EQ(force, VisVector_cl());
    } else {
      // 10 x 0.5 x (normal + direction from the volume up to the ball) x depth 0.5.
      EXPECT_EQ(world->GetStepContacts(), before);
      EXPECT_TRUE(force.IsEqual(VisVector_cl(0, 0, 5.0f), 1e-3f)) << force.z;
      EXPECT_EQ(ball->GetBody(0)->GetDampingSteps(), 10);
    }
    world->SetGravity(VisVector_cl(0, 0, -9.81f));
  }
}

TEST_F(BodyMeshes, AnImmersedGeomIsLiftedAndSlowed) {
  WorldMesh(Ground(0.0f, 6));
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 0), 2.0f, 2.0f);  // z from -1 to 1: half immersed
  world->AddPhysicsObject(crate);
  PHBody* body = crate->GetBody(0);
  body->SetLinearVelocity(VisVector_cl(10, 0, 0));
  PHWorld::SetBodyForce(body, VisVector_cl());
  int calls = 0;
  crate->SetWaterCallback([](void* user, PHGeom*, float, float) { ++*static_cast<int*>(user); }, &calls);
  world->CollideObjectWithMeshes(crate);
  const float ratio = body->GetGeom(0)->GetImmersionRatio();
  EXPECT_FLOAT_EQ(ratio, 0.5f);
  EXPECT_EQ(calls, 1);
  // 1000 x 0.5 x (8 x 0.00005) / (2 x 1) at the body, and 0.5 x 0.5 x 2 at the lowest corner.
  EXPECT_NEAR(PHWorld::GetBodyForce(body).z, 0.1f + 0.5f, 1e-4f);
  EXPECT_NEAR(PHWorld::GetBodyLinearVelocity(body).x, 9.9f, 1e-4f);
  // Without floating the water only tells.
  crate->SetFloatingSuppression(1);
  PHWorld::SetBodyForce(body, VisVector_cl());
  world->CollideObjectWithMeshes(crate);
  EXPECT_FLOAT_EQ(PHWorld::GetBodyForce(body).z, 0.0f);
}

TEST_F(BodyMeshes, CratesFallOntoAMeshAndRestOnIt) {
  WorldMesh(Ground());
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 40));
  world->AddPhysicsObject(crate);
  Steps(150);
  EXPECT_NEAR(crate->GetPosition().z, 5.0f, 0.1f);
  EXPECT_GE(crate->GetBody(0)->GetGeom(0)->GetLastMaterial(), -1);
}

// A barrel (cylinder of radius 4, length 12) standing on its end.
PHPhysicsObject* Barrel(const VisVector_cl& at) {
  PHPhysicsObject* barrel = PHWorld::CreatePhysicsObject();
  PHBody* body = PHWorld::CreateBody();
  PHCylinderGeom* cylinder = PHWorld::CreateCylinderGeom();
  cylinder->SetSize(4, 12);
  cylinder->SetMass(8);
  body->AddGeom(cylinder);
  body->SetPosition(at);
  barrel->AddBody(body);
  barrel->SetFreezed(false);
  return barrel;
}

TEST_F(BodyMeshes, BodiesRestOnATerrainOfLargeCells) {
  struct Case {
    const char* name;
    float slope;  // height per unit along x
  };
  for (const Case& c : {Case{"flat", 0.0f}, Case{"sloped", 0.1f}}) {
    SCOPED_TRACE(c.name);
    HeightfieldTerrain terrain(8, 8, 128.0f, [&](float x, float) { return 20.0f + c.slope * x; });
    world->SetWorldCollisionMesh(terrain.GetMesh(), true);
    PHPhysicsObject* crate = Box(VisVector_cl(300, 300, 60 + c.slope * 300));
    PHPhysicsObject* barrel = Barrel(VisVector_cl(500, 500, 60 + c.slope * 500));
    world->AddPhysicsObject(crate);
    world->AddPhysicsObject(barrel);
    Steps(150);
    EXPECT_NEAR(crate->GetPosition().z, 25.0f + c.slope * crate->GetPosition().x, 1.0f);
    EXPECT_NEAR(barrel->GetPosition().z, 26.0f + c.slope * barrel->GetPosition().x, 1.0f);
    world->RemoveObject(crate);
    world->RemoveObject(barrel);
    Steps(1);
    world->SetWorldCollisionMesh(nullptr, false);
  }
}

}  // namespace
