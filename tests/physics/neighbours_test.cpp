// Collision objects against the objects of their cells: bodies pushed by the push factor,
// yielding and lifted bodies, objects of one group met from one side, deep contacts eased, and
// objects that do not respond.
#include <gtest/gtest.h>

#include <ode/ode.h>

#include "physics/phcollisionobject.h"
#include "tests/physics/physicsfixture.h"

namespace {

class Neighbours : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    world->SetGravity(VisVector_cl(0, 0, 0));
  }
  void TearDown() override {
    world->SetGravity(VisVector_cl(0, 0, -9.81f));
    PhysicsTest::TearDown();
  }
  // An upright capsule object of radius 10 and height 60 at the point.
  PHCollisionObject* Capsule(const VisVector_cl& at) {
    PHCollisionObject* c = PHWorld::CreateCollisionObject();
    c->SetCapsuleShape(0, 10.0f, 60.0f, 0);
    c->SetPosition(at);
    world->AddObject(c);
    c->NotifyMoved();
    world->SyncCollisionBody(c);
    return c;
  }
  PHPhysicsObject* Crate(const VisVector_cl& at) {
    PHPhysicsObject* crate = Box(at, 10.0f, 10.0f);
    world->AddPhysicsObject(crate);
    PHWorld::SetBodyForce(crate->GetBody(0), VisVector_cl());
    return crate;
  }
  int Collide(PHCollisionObject* c, bool resolve = true) {
    return world->CollideCollisionObjectWithObjects(c, contacts, 512, false, false, resolve);
  }
  PHCollisionContact contacts[512];
};

TEST_F(Neighbours, APushableBodyAtRestIsPushedAwayFromTheMovingObject) {
  PHPhysicsObject* crate = Crate(VisVector_cl(14, 0, 0));  // 1 into the capsule's side
  PHCollisionObject* c = Capsule(VisVector_cl(0, 0, 0));
  c->SetVelocityPerSecond(VisVector_cl(100, 0, 0));
  const int n = Collide(c);
  ASSERT_GT(n, 0);
  // Q = |v| x 250 with v = 0.03 x 100 along x; the normal points from the crate towards the capsule.
  const VisVector_cl f = PHWorld::GetBodyForce(crate->GetBody(0));
  const float Q = 3.0f * 250.0f;
  EXPECT_NEAR(f.x, Q, 1.0f);
  EXPECT_NEAR(f.y, 0.0f, 1e-3f);
}

TEST_F(Neighbours, AYieldingBodyIsPushedAlongTheHeadingAndLeavesNoContacts) {
  PHPhysicsObject* crate = Crate(VisVector_cl(14, 0, 0));
  crate->SetYielding(1);
  PHCollisionObject* c = Capsule(VisVector_cl(0, 0, 0));
  EXPECT_EQ(Collide(c), 0);
  const VisVector_cl f = PHWorld::GetBodyForce(crate->GetBody(0));
  // Along (1, 0, 0.5) normalised, at least 4 times the body's mass.
  EXPECT_GE(f.GetLength(), 4.0f * 10.0f - 1e-3f);
  EXPECT_NEAR(f.z / f.x, 0.5f, 1e-4f);
}

TEST_F(Neighbours, ALiftedBodyGetsHalfThePushFactorPerGeomAndNoContactForce) {
  PHPhysicsObject* crate = Crate(VisVector_cl(14, 0, 0));
  crate->SetLifted(1);
  PHCollisionObject* c = Capsule(VisVector_cl(0, 0, 0));
  c->SetVelocityPerSecond(VisVector_cl(100, 0, 0));
  EXPECT_GT(Collide(c), 0);
  const VisVector_cl f = PHWorld::GetBodyForce(crate->GetBody(0));
  EXPECT_NEAR(f.GetLength(), 250.0f * 0.5f, 1e-2f);
}

TEST_F(Neighbours, ObjectsOfOneGroupMeetFromOneSide) {
  PHCollisionObject* a = Capsule(VisVector_cl(0, 0, 0));
  PHCollisionObject* b = Capsule(VisVector_cl(19, 0, 0));
  // Neither has moved: while resolving, neither handles the pair.
  EXPECT_EQ(Collide(a), 0);
  EXPECT_EQ(Collide(b), 0);
  // Not resolving (the fit probe), each does.
  EXPECT_GT(Collide(a, false), 0);
  // Equal displacements: exactly one of them.
  a->AssignStepVelocity(VisVector_cl(1, 0, 0));
  b->AssignStepVelocity(VisVector_cl(-1, 0, 0));
  a->Step();
  b->Step();
  a->Step();
  b->Step();
  world->SyncCollisionBody(a);
  world->SyncCollisionBody(b);
  ASSERT_EQ(a->GetLastDisplacement().GetLengthSqr(), b->GetLastDisplacement().GetLengthSqr());
  EXPECT_EQ((Collide(a) > 0) + (Collide(b) > 0), 1);
}

TEST_F(Neighbours, ADeepContactOfOneGroupIsEasedWhileResolving) {
  PHCollisionObject* a = Capsule(VisVector_cl(0, 0, 0));
  Capsule(VisVector_cl(16, 0, 0));  // 4 deep
  a->AssignStepVelocity(VisVector_cl(1, 0, 0));
  a->Step();
  a->Step();  // a displacement shows from the update after the move
  world->SyncCollisionBody(a);
  const int n = Collide(a);
  ASSERT_GT(n, 0);
  // The capsule moved 2 towards the other: 6 deep, eased to 3 - 1/6.
  EXPECT_NEAR(contacts[0].depth, 3.0f - 1.0f / 6.0f, 1e-3f);
}

TEST_F(Neighbours, AnObjectThatDoesNotRespondRecordsContactsOnly) {
  PHPhysicsObject* crate = Crate(VisVector_cl(14, 0, 0));
  PHCollisionObject* c = Capsule(VisVector_cl(0, 0, 0));
  c->SetVelocityPerSecond(VisVector_cl(100, 0, 0));
  c->SetCollisionMode(PHYSIC_COLLISION_NORESPONSE);
  EXPECT_GT(Collide(c), 0);
  EXPECT_EQ(PHWorld::GetBodyForce(crate->GetBody(0)), VisVector_cl());
}

}  // namespace
