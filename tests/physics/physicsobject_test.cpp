// Physics objects and the partner bookkeeping of every object.
#include <gtest/gtest.h>

#include <memory>

#include "physics/phcollisionobject.h"
#include "physics/phjoint.h"
#include "tests/physics/physicsfixture.h"

namespace {

// A new object starts frozen, which is why scenes that want movement call SetFreezed(false)
// themselves.
TEST(PhysicsObject, Defaults) {
  PHPhysicsObject object;
  EXPECT_EQ(object.GetCollisionMode(), PHYSIC_COLLISION_NOINTERNALBODIES);
  EXPECT_TRUE(object.IsFreezed());
  EXPECT_TRUE(object.IsSimulated());
  EXPECT_EQ(object.GetRestPeriod(), 30);
  // Main body index 0 refers to no body yet, so the position falls back to the offset alone.
  object.SetMainBody(0, VisVector_cl(1, 2, 3));
  EXPECT_EQ(object.GetPosition(), VisVector_cl(1, 2, 3)) << "without bodies the offset";
  EXPECT_EQ(object.GetInterpolatedPosition(), VisVector_cl(1, 2, 3));
}

// AddCollisionInfo returns the slot of the partner's record, or -1 when it refuses. Partners of
// both kinds share one list: a takes slot 0, c takes slot 1, and adding a again gives slot 0
// without a new record.
TEST(PhysicsObject, PartnerRecordsAreKeptOncePerPartner) {
  PHPhysicsObject object, a, b;
  PHCollisionObject c;
  EXPECT_EQ(object.AddCollisionInfo(nullptr, &a, nullptr), 0);
  EXPECT_EQ(object.AddCollisionInfo(&c, nullptr, nullptr), 1);
  EXPECT_EQ(object.AddCollisionInfo(nullptr, &a, nullptr), 0) << "the same partner again";
  EXPECT_EQ(object.GetCollisionInfoCount(), 2);
  // Growing past the first five slots.
  PHPhysicsObject more[6];
  // Six more partners on top of two give eight records. They fill slots 2 to 7, so slot 3 touched
  // below belongs to more[1].
  for (PHPhysicsObject& m : more) object.AddCollisionInfo(nullptr, &m, nullptr);
  EXPECT_EQ(object.GetCollisionInfoCount(), 8);
  EXPECT_EQ(object.GetCollisionInfoCapacity(), 8);
  object.GetCollisionInfo(0).touched = true;
  object.GetCollisionInfo(3).touched = true;
  // Copies the touched records, here those of a and more[1], to the previous list. The current
  // list keeps all eight, as the count of 7 after one removal shows.
  object.KeepTouchedCollisionInfos();
  ASSERT_EQ(object.GetPreviousCollisionInfoCount(), 2);
  EXPECT_EQ(object.GetPreviousCollisionInfo(0).physicsPartner, &a);
  EXPECT_TRUE(object.FindPreviousCollisionInfo(PHCollisionInfo{nullptr, &a, nullptr, false, false}));
  // b was never added as a partner, so the search by partner finds nothing.
  EXPECT_FALSE(object.FindPreviousCollisionInfo(PHCollisionInfo{nullptr, &b, nullptr, false, false}));
  // Removal works on both lists: the current one drops from 8 to 7 and the previous one from 2 to
  // 1. The later records move up, so c is now in slot 0.
  object.RemoveCollisionInfos(&a);
  EXPECT_EQ(object.GetCollisionInfoCount(), 7);
  EXPECT_EQ(object.GetCollisionInfo(0).collisionPartner, &c) << "the others keep their order";
  EXPECT_EQ(object.GetPreviousCollisionInfoCount(), 1);
  PHPhysicsObject still;
  // A static object keeps no partner records.
  still.SetStatic(true);
  EXPECT_EQ(still.AddCollisionInfo(nullptr, &a, nullptr), -1);
  EXPECT_EQ(still.GetCollisionInfoCount(), 0);
}

// The radius is 10 and the full force 100. Falloff 0 gives the full force up to and including the
// radius, and nothing at 10.01. For falloff n of 1 or 2, with t = 1 - distance / radius and
// minimum m, the expected values fit 100 * t^n * (m + (1 - m) * t). At distance 5 with n = 2 and m
// = 0.5 that is 100 * 0.25 * 0.75 = 18.75.
TEST(PhysicsObject, ForceFieldFalloffs) {
  const VisVector_cl centre(0, 0, 0);
  struct Case {
    float distance;
    int falloff;
    float minimum, force;
  } cases[] = {{10, 0, 0, 100}, {10.01f, 0, 0, 0}, {10, 1, 0, 0},     {5, 1, 0, 25},
               {5, 1, 1, 50},   {5, 2, 0, 12.5f},  {5, 2, 0.5f, 18.75f}, {0, 1, 0, 100}};
  for (const Case& c : cases) {
    const VisVector_cl direction(1, 0, 0);
    const VisVector_cl f =
        PHObject::ComputeExplosionForce(centre, VisVector_cl(c.distance, 0, 0), 10, 100, c.falloff, c.minimum, &direction);
    EXPECT_NEAR(f.x, c.force, 1e-4f) << c.distance << " " << c.falloff << " " << c.minimum;
  }
  // Without a given direction the force points from the centre to the target. The offset (0, 3, 4)
  // has length 5, so its unit vector times 10 is (0, 6, 8).
  const VisVector_cl away = PHObject::ComputeExplosionForce(centre, VisVector_cl(0, 3, 4), 10, 10, 0, 0, nullptr);
  EXPECT_TRUE(away.IsEqual(VisVector_cl(0, 6, 8), 1e-5f));
}

using PhysicsObjectInWorld = PhysicsTest;

// Covers both levels of the rule: the ghost is skipped through the mode of the whole object, the
// second body of the pair through its own mode. That body is 40 from the centre of a field of
// radius 100, so its zero force is not a matter of range.
TEST_F(PhysicsObjectInWorld, ForceFieldsSkipObjectsAndBodiesWithoutResponse) {
  world->SetGravity(VisVector_cl());
  PHPhysicsObject* ghost = Box(VisVector_cl(0, 0, 100));
  PHPhysicsObject* pair = Box(VisVector_cl(20, 0, 100));
  PHBody* second = PHWorld::CreateBody();
  PHBoxGeom* geom = PHWorld::CreateBoxGeom();
  geom->SetSize(2, 2, 2);
  second->AddGeom(geom);
  second->SetPosition(VisVector_cl(40, 0, 100));
  second->SetCollisionMode(PHYSIC_COLLISION_NONE);
  pair->AddBody(second);
  ghost->SetCollisionMode(PHYSIC_COLLISION_NORESPONSE);
  world->AddPhysicsObject(ghost);
  world->AddPhysicsObject(pair);
  for (PHPhysicsObject* o : {ghost, pair}) o->ApplyForceField(VisVector_cl(0, 0, 100), 100, 50, 0, 0, nullptr);
  EXPECT_EQ(ghost->GetBody(0)->GetForce(), VisVector_cl());
  EXPECT_GT(pair->GetBody(0)->GetForce().x, 0.0f);
  EXPECT_EQ(second->GetForce(), VisVector_cl());
  // The world is shared by the tests and the fixture's SetUp sets no gravity, so the value is put
  // back here.
  world->SetGravity(VisVector_cl(0, 0, -9.81f));
}

// The second body starts 10 along x from the main body. The quarter turn leaves the main body in
// place and swings that offset onto the y axis, so the second body moves as well as turns.
TEST_F(PhysicsObjectInWorld, TurningTurnsAboutTheMainBody) {
  PHPhysicsObject* object = Box(VisVector_cl(10, 0, 0));
  PHBody* second = PHWorld::CreateBody();
  second->SetPosition(VisVector_cl(20, 0, 0));
  object->AddBody(second);
  const VisMatrix3x3_cl quarter = EulerToMatrix3(0, 0, 1.5707964f);
  object->SetRotation(quarter);
  EXPECT_TRUE(object->GetBody(0)->GetPosition().IsEqual(VisVector_cl(10, 0, 0), 1e-5f));
  EXPECT_TRUE(second->GetPosition().IsEqual(VisVector_cl(10, 0, 0) + quarter * VisVector_cl(10, 0, 0), 1e-4f));
  EXPECT_TRUE(second->GetRotation().IsEqual(quarter, 1e-6f));
  // Moving the object afterwards has to keep the turned offset, not return to the one the bodies
  // were added with.
  object->SetPosition(VisVector_cl(0, 0, 50));
  EXPECT_TRUE(second->GetPosition().IsEqual(VisVector_cl(0, 0, 50) + quarter * VisVector_cl(10, 0, 0), 1e-4f));
  // The object was never added to the world, so clearing the world would not free it.
  delete object;
}

// The original is two bodies of mass 10 and 20 joined by one hinge, which is registered with both.
// The clone needs a hinge of its own that points to its own bodies; a copy still tied to the
// original would let the two objects pull on each other.
TEST_F(PhysicsObjectInWorld, ACloneHasTheSameBodiesJointsAndPose) {
  PHPhysicsObject* door = Box(VisVector_cl(0, 0, 100));
  PHBody* leaf = PHWorld::CreateBody();
  PHBoxGeom* geom = PHWorld::CreateBoxGeom();
  geom->SetSize(10, 1, 20);
  geom->SetMass(20);
  leaf->AddGeom(geom);
  leaf->SetPosition(VisVector_cl(10, 0, 100));
  leaf->SetBoneJoint(1, VisVector_cl(0, 0, 7));
  door->AddBody(leaf);
  PHJoint* hinge = PHWorld::CreateHingeJoint();
  hinge->SetBodies(door->GetBody(0), leaf);
  hinge->SetAxis(VisVector_cl(0, 0, 1));
  hinge->SetAnchor(VisVector_cl(5, 0, 100));
  hinge->stopLo = -1;
  hinge->stopHi = 1;
  door->GetBody(0)->AddJoint(hinge);
  leaf->AddJoint(hinge);
  door->SetName("door");
  door->SetModelTranslation(VisVector_cl(1, 2, 3));
  std::unique_ptr<PHPhysicsObject> clone(door->CloneInto(nullptr));
  ASSERT_EQ(clone->GetNumBodies(), 2);
  EXPECT_EQ(clone->GetName(), BLString("door"));
  EXPECT_EQ(clone->GetModelTranslation(), VisVector_cl(1, 2, 3));
  EXPECT_FLOAT_EQ(clone->GetTotalMass(), 30.0f);
  ASSERT_EQ(clone->GetBody(0)->GetNumJoints(), 1);
  ASSERT_EQ(clone->GetBody(1)->GetNumJoints(), 1);
  const PHJoint* copy = clone->GetBody(1)->GetJoint(0);
  EXPECT_EQ(copy->GetKind(), PHJoint::kHinge);
  EXPECT_EQ(copy->GetFirstBody(), clone->GetBody(0));
  EXPECT_EQ(copy->GetAxis(), VisVector_cl(0, 0, 1));
  EXPECT_EQ(copy->GetAnchor(), VisVector_cl(5, 0, 100));
  EXPECT_EQ(copy->stopHi, 1.0f);
  EXPECT_EQ(clone->GetBody(1)->GetPosition(), VisVector_cl(10, 0, 100));
  EXPECT_EQ(clone->GetBody(1)->GetBoneJoint(1), VisVector_cl(0, 0, 7));
  // Ownership passes to the world here, hence the release. The steps that follow have no
  // expectations of their own: they run the solver over both objects and their joints.
  world->AddPhysicsObject(clone.release());
  world->AddPhysicsObject(door);
  Steps(5);
}

}  // namespace
