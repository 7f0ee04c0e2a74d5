// The world's ODE side of objects: masses and centres, shapes, joints,
// damping, the capsule switch, and what never reaches ODE.
#include <ode/ode.h>

#include <gtest/gtest.h>

#include <cmath>

#include "physics/phcollisionobject.h"
#include "physics/phjoint.h"
#include "tests/physics/physicsfixture.h"

namespace {

using WorldOde = PhysicsTest;

// Wraps one geom in a body and an object. The geom keeps its own local position and mass, and the
// object is returned without being added to the world, so the caller can still change it first.
PHPhysicsObject* OneGeom(PHGeom* geom, const VisVector_cl& at) {
  PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
  PHBody* body = PHWorld::CreateBody();
  body->AddGeom(geom);
  body->SetPosition(at);
  object->AddBody(body);
  return object;
}

// With a single body, adding the object moves the geom so that the centre of mass lies at the
// body's origin, and the model translation keeps the offset. The sphere sits 10 above the origin,
// so it goes to zero and the translation becomes (0, 0, 10).
TEST_F(WorldOde, AOneBodyObjectMovesItsGeomsToTheCentreOfMass) {
  PHSphereGeom* sphere = PHWorld::CreateSphereGeom();
  sphere->SetRadius(2);
  sphere->SetMass(50);
  sphere->SetLocalPosition(VisVector_cl(0, 0, 10));
  PHPhysicsObject* object = OneGeom(sphere, VisVector_cl(0, 0, 100));
  world->AddPhysicsObject(object);
  EXPECT_TRUE(sphere->GetLocalPosition().IsEqual(VisVector_cl(), 1e-5f));
  EXPECT_TRUE(object->GetModelTranslation().IsEqual(VisVector_cl(0, 0, 10), 1e-5f));
  // The ODE mass is a hundredth of the geom's mass: 50 becomes 0.5.
  EXPECT_FLOAT_EQ(PHWorld::GetBodyOdeMass(object->GetBody(0)), 0.5f);
  // Added again, nothing moves twice.
  world->RemovePhysicsObject(object);
  // The geom is already centred by now, so the second adding has to leave the stored translation
  // at 10 instead of replacing or adding to it.
  world->AddPhysicsObject(object);
  EXPECT_TRUE(object->GetModelTranslation().IsEqual(VisVector_cl(0, 0, 10), 1e-5f));
}

TEST_F(WorldOde, AMultiBodyMassIsHeldAtTheBodyOrigin) {
  // Geoms off the origin: ODE (with its checks on) needs the centre at the origin.
  PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
  // The bodies stand 50 apart, far more than their size of 2, so no contact between them disturbs
  // the result.
  for (int i = 0; i < 2; ++i) {
    PHBody* body = PHWorld::CreateBody();
    PHBoxGeom* box = PHWorld::CreateBoxGeom();
    box->SetSize(2, 2, 2);
    box->SetMass(30);
    box->SetLocalPosition(VisVector_cl(5, 3, 1));
    body->AddGeom(box);
    body->SetPosition(VisVector_cl(50.0f * i, 0, 100));
    object->AddBody(body);
  }
  world->AddPhysicsObject(object);
  // Stepping makes ODE work with the masses, which would bring out a centre it does not accept.
  Steps(2);
  EXPECT_FLOAT_EQ(PHWorld::GetBodyOdeMass(object->GetBody(1)), 0.3f);
  // Unlike in an object with one body, the geoms stay where they were set; only the mass given to
  // ODE is centred.
  EXPECT_TRUE(object->GetBody(1)->GetGeom(0)->GetLocalPosition().IsEqual(VisVector_cl(5, 3, 1), 1e-6f));
  EXPECT_EQ(object->GetModelTranslation(), VisVector_cl()) << "no drift from the centres of several bodies";
}

TEST_F(WorldOde, ACylinderCollidesAsItsBoundingBox) {
  PHCylinderGeom* cylinder = PHWorld::CreateCylinderGeom();
  cylinder->SetSize(1, 4);
  cylinder->SetMass(10);
  PHPhysicsObject* object = OneGeom(cylinder, VisVector_cl(0, 0, 0));
  world->AddPhysicsObject(object);
  float box[6];
  world->GetPhysicsObjectBox(object, box);
  // Minimum corner, then maximum corner. Radius 1 and half the length of 4 give half sizes of 1, 1
  // and 2, and the box reaches 30 further on each side: 31, 31 and 32.
  const float expected[6] = {-31, -31, -32, 31, 31, 32};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(box[i], expected[i], 1e-4f) << i;
  dMass mass;
  dBodyGetMass(object->GetBody(0)->GetOdeBody(), &mass);
  // ODE stores the inertia in rows of four, so index 10 is the zz element. The ODE mass is 10 /
  // 100 = 0.1, and m r r / 2 gives 0.05. The bounding box of 2 x 2 x 4 would give about 0.067, so
  // the box serves for collision and not for the mass.
  EXPECT_NEAR(mass.I[10], 0.1 * 1 * 1 / 2.0, 1e-6) << "the inertia of a cylinder along z";
}

TEST_F(WorldOde, ASecondJointBetweenTwoBodiesReplacesTheFirst) {
  PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
  for (int i = 0; i < 2; ++i) {
    PHBody* body = PHWorld::CreateBody();
    PHBoxGeom* box = PHWorld::CreateBoxGeom();
    box->SetSize(2, 2, 2);
    body->AddGeom(box);
    // Boxes of size 2 placed 3 apart leave a gap of 1, and the anchor at x = 1.5 lies in the
    // middle of it.
    body->SetPosition(VisVector_cl(3.0f * i, 0, 100));
    object->AddBody(body);
  }
  world->AddPhysicsObject(object);
  PHBody* a = object->GetBody(0);
  PHBody* b = object->GetBody(1);
  PHJoint* first = PHWorld::CreateBallJoint();
  first->SetBodies(a, b);
  first->SetAnchor(VisVector_cl(1.5f, 0, 100));
  EXPECT_TRUE(world->AddJoint(first));
  EXPECT_NE(first->GetOdeJoint(), nullptr);
  PHJoint* second = PHWorld::CreateHingeJoint();
  second->SetBodies(a, b);
  second->SetAxis(VisVector_cl(0, 0, 1));
  second->SetAnchor(VisVector_cl(1.5f, 0, 100));
  // Adding the hinge pushes the ball joint out of both bodies. The test does not touch the first
  // joint after this.
  EXPECT_TRUE(world->AddJoint(second));
  ASSERT_EQ(a->GetNumJoints(), 1);
  ASSERT_EQ(b->GetNumJoints(), 1);
  EXPECT_EQ(a->GetJoint(0), second);
  EXPECT_EQ(dJointGetType(second->GetOdeJoint()), dJointTypeHinge);
  // ODE's own count is checked too: the first joint has to be gone there and not just from the
  // lists of the bodies. No step has run, so no contact joints are counted.
  EXPECT_EQ(dBodyGetNumJoints(a->GetOdeBody()), 1);
}

// The limits of the second axis are held by a separate ODE joint, an angular motor beside the
// hinge-2 joint, and the test reads them back from that motor.
TEST_F(WorldOde, AHinge2JointCarriesItsMotor) {
  PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
  for (int i = 0; i < 2; ++i) {
    PHBody* body = PHWorld::CreateBody();
    PHBoxGeom* box = PHWorld::CreateBoxGeom();
    box->SetSize(2, 2, 2);
    body->AddGeom(box);
    body->SetPosition(VisVector_cl(3.0f * i, 0, 100));
    object->AddBody(body);
  }
  world->AddPhysicsObject(object);
  PHJoint* wheel = PHWorld::CreateHinge2Joint();
  wheel->SetBodies(object->GetBody(0), object->GetBody(1));
  wheel->SetAnchor(VisVector_cl(3, 0, 100));
  wheel->SetAxis(VisVector_cl(0, 0, 1));
  wheel->SetAxis2(VisVector_cl(0, 1, 0));
  // The limits are set before the joint is added, since they are read back from the motor right
  // after AddJoint.
  wheel->stopLo2 = -0.3f;
  wheel->stopHi2 = 0.4f;
  ASSERT_TRUE(world->AddJoint(wheel));
  dJointID motor = wheel->GetOdeMotor();
  ASSERT_NE(motor, nullptr);
  EXPECT_EQ(dJointGetType(motor), dJointTypeAMotor);
  EXPECT_FLOAT_EQ(static_cast<float>(dJointGetAMotorParam(motor, dParamLoStop)), -0.3f);
  EXPECT_FLOAT_EQ(static_cast<float>(dJointGetAMotorParam(motor, dParamHiStop)), 0.4f);
  // With no target speed and no force the motor only holds the limits and does not drive the
  // wheel.
  EXPECT_EQ(dJointGetAMotorParam(motor, dParamVel), 0.0);
  EXPECT_EQ(dJointGetAMotorParam(motor, dParamFMax), 0.0);
  EXPECT_EQ(dJointGetAMotorParam(motor, dParamBounce), 0.0);
  Steps(5);
}

TEST_F(WorldOde, DampingForcesFollowTheOdeMass) {
  PHBoxGeom* box = PHWorld::CreateBoxGeom();
  box->SetSize(2, 2, 2);
  box->SetMass(200);  // an ODE mass of 2
  PHPhysicsObject* object = OneGeom(box, VisVector_cl(0, 0, 100));
  world->AddPhysicsObject(object);
  PHBody* body = object->GetBody(0);
  body->SetLinearVelocity(VisVector_cl(10, 0, 0));
  // Clears the force so that the value read below comes from the damping alone. No step may come
  // between, as ODE clears the forces after one.
  body->SetForce(VisVector_cl());
  PHWorld::DampBody(body, 100.0f, 0.0f);
  // The force points against the motion along x and is 100 x the ODE mass of 2. Reckoned with the
  // geom's mass of 200 it would be a hundred times larger.
  EXPECT_TRUE(body->GetForce().IsEqual(VisVector_cl(-200, 0, 0), 1e-3f));
  body->SetAngularVelocity(VisVector_cl(0, 0, 4));
  PHWorld::DampBodySpin(body, 1.0f);
  dMass mass;
  dBodyGetMass(body->GetOdeBody(), &mass);
  const dReal* torque = dBodyGetTorque(body->GetOdeBody());
  // The torque is the factor 1 x the spin of 4 x the inertia about z, with its sign turned against
  // the spin. Only the zz element matters because the spin is about z alone.
  EXPECT_NEAR(torque[2], -4.0 * mass.I[10], 1e-6);
}

// dz is the new half height minus the old one, so the bottom stays in place. Modes 0 and 2 count
// half the length, mode 1 half the old box height or, as the new mode, the new radius. From 0 to
// 2: 100/2 - 200/2 = -50; from 0 to 1: 10 - 100 = -90; from 1 to 0: 50 - 40/2 = 30. With the mode
// unchanged nothing moves.
TEST_F(WorldOde, AShapeSwitchKeepsTheObjectsBottom) {
  struct Case {
    int oldMode, newMode;
    float oldLength, oldHeight, newHeight, newRadius, dz;
  } cases[] = {{0, 2, 200, 40, 100, 10, -50}, {2, 0, 200, 40, 100, 10, -50}, {0, 1, 200, 40, 100, 10, -90},
               {1, 0, 200, 40, 100, 10, 30},  {1, 2, 200, 40, 60, 10, 10},   {2, 2, 200, 40, 100, 10, 0}};
  for (const Case& c : cases) {
    PHCollisionObject* object = PHWorld::CreateCollisionObject();
    object->SetCapsule(0, 10, 200, c.oldMode);
    object->SetCapsule(1, c.newRadius, c.newHeight, c.newMode);
    object->SetBox(20, c.oldHeight, c.oldLength);
    object->SetPosition(VisVector_cl(0, 0, 500));
    world->AddObject(object);
    object->SetBox(20, c.oldHeight, c.oldLength);  // the first shape set its own box when added
    object->SetPosition(VisVector_cl(0, 0, 500));
    ASSERT_TRUE(world->SetCollisionShape(object, 1, true));
    EXPECT_FLOAT_EQ(object->GetPosition().z, 500 + c.dz) << c.oldMode << " -> " << c.newMode;
    // The box takes the new shape's height as its length in each case, even where the position
    // does not change.
    EXPECT_FLOAT_EQ(object->GetBoxLength(), c.newHeight);
  }
}

TEST_F(WorldOde, ACapsuleShapeBuildsACapsuleBody) {
  PHCollisionObject* person = PHWorld::CreateCollisionObject();
  person->SetCapsule(0, 5, 30, 0);
  // The type of the record, set before the object is added, is what makes the world build a
  // capsule body for it.
  person->GetCapsule(0).type = PHCapsuleRecord::kCapsule;
  person->SetPosition(VisVector_cl(10, 20, 30));
  world->AddObject(person);
  PHCapsuleBody* capsule = person->GetCapsuleBody();
  ASSERT_NE(capsule, nullptr);
  dMass mass;
  dBodyGetMass(capsule->body, &mass);
  EXPECT_NEAR(mass.mass, 10.0, 1e-9);
  EXPECT_EQ(capsule->info.kind, PHGeomInfo::kCapsuleBody);
  person->SetPosition(VisVector_cl(40, 20, 30));
  // Carries the object's new position over to the ODE body, which is then read directly.
  world->SyncCollisionBody(person);
  const dReal* at = dBodyGetPosition(capsule->body);
  EXPECT_NEAR(at[0], 40.0, 1e-4);
  // Removing the object takes its capsule body away, so the pointer held above must not be used
  // from here on. The object itself stays with the test, which deletes it.
  world->RemoveCollisionObject(person);
  EXPECT_EQ(person->GetCapsuleBody(), nullptr);
  delete person;
}

// Damaged or impossible values stop at the world with a log line: ODE would abort.
TEST_F(WorldOde, ValuesTheSimulationCannotHoldNeverReachIt) {
  // size is only the first side of the box; the other two stay 1, so one bad side is enough for a
  // refusal.
  struct GeomCase {
    const char* what;
    float size, mass;
  } geoms[] = {{"zero size", 0, 1}, {"negative size", -1, 1}, {"NaN size", NAN, 1},
               {"zero mass", 1, 0}, {"NaN mass", 1, NAN},     {"huge size", 1e30f, 1}};
  for (const GeomCase& c : geoms) {
    console.printed.clear();
    PHBoxGeom* box = PHWorld::CreateBoxGeom();
    box->SetSize(c.size, 1, 1);
    box->SetMass(c.mass);
    PHPhysicsObject* object = OneGeom(box, VisVector_cl(0, 0, 100));
    world->AddPhysicsObject(object);
    // The object itself is still added; only its geom gets no counterpart in ODE.
    EXPECT_EQ(box->GetOdeGeom(), nullptr) << c.what;
    EXPECT_TRUE(console.Mentions("cannot hold")) << c.what;
  }
  // A body without geoms has no mass to give. Nothing is checked here directly, but it stays in
  // the world for the steps at the end.
  PHPhysicsObject* empty = PHWorld::CreatePhysicsObject();
  empty->AddBody(PHWorld::CreateBody());
  world->AddPhysicsObject(empty);

  PHPhysicsObject* pair = PHWorld::CreatePhysicsObject();
  for (int i = 0; i < 2; ++i) {
    PHBody* body = PHWorld::CreateBody();
    PHBoxGeom* box = PHWorld::CreateBoxGeom();
    box->SetSize(2, 2, 2);
    body->AddGeom(box);
    body->SetPosition(VisVector_cl(3.0f * i, 0, 100));
    pair->AddBody(body);
  }
  world->AddPhysicsObject(pair);
  PHBody* a = pair->GetBody(0);
  PHBody* b = pair->GetBody(1);
  // toWorld leaves the second body null, which joins the first body to the world itself.
  struct JointCase {
    const char* what;
    PHJoint* joint;
    bool toWorld;
  } joints[] = {{"hinge without axis", PHWorld::CreateHingeJoint(), false},
                {"hinge-2 to the world", PHWorld::CreateHinge2Joint(), true},
                {"hinge-2 with parallel axes", PHWorld::CreateHinge2Joint(), false}};
  // The axes point in opposite directions and differ in length but lie on one line, so the check
  // has to go by direction and not by equal values.
  joints[2].joint->SetAxis(VisVector_cl(0, 0, 1));
  joints[2].joint->SetAxis2(VisVector_cl(0, 0, -2));
  for (const JointCase& c : joints) {
    console.printed.clear();
    // SetBodies accepts these pairs, including the null body; the refusal comes only when the
    // joint is added.
    ASSERT_TRUE(c.joint->SetBodies(a, c.toWorld ? nullptr : b));
    c.joint->SetAnchor(VisVector_cl(1.5f, 0, 100));
    EXPECT_FALSE(world->AddJoint(c.joint)) << c.what;
    EXPECT_EQ(c.joint->GetOdeJoint(), nullptr) << c.what;
    EXPECT_TRUE(console.Mentions("cannot be simulated")) << c.what;
  }
  console.printed.clear();
  // This body is already in the world, and the line has to appear with the call itself, before any
  // step.
  a->SetPosition(VisVector_cl(NAN, 0, 0));
  EXPECT_TRUE(console.Mentions("out of range"));
  // The order is minimum x, y, z, then maximum x, y, z, so the NaN is the upper x bound.
  const float bad[6] = {0, 0, 0, NAN, 10, 10};
  world->SetBounds(false, bad);
  EXPECT_TRUE(console.Mentions("invalid bounds"));
  // A sound box joins all that was refused above, and the steps show that the world still runs
  // with the leftovers in it.
  world->AddPhysicsObject(Box(VisVector_cl(0, 0, 100)));
  Steps(3);
}

}  // namespace
