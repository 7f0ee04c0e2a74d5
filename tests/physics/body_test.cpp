// Geoms, rigid bodies and joints as plain data, outside the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "baselib/core/blerror.h"
#include "physics/phbody.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"

namespace {

// Holds only the latest message, so a test that expects a particular error has to look before the
// next one is reported.
std::string gError;
void Remember(const BLError& error) { gError = error.GetMessage(); }

// Sends reported errors to gError for as long as it lives, then puts the previous hook back, so a
// test that returns early through an ASSERT does not leave its hook behind.
class ErrorHook {
 public:
  ErrorHook() : mPrevious(BLError::SetReportHook(Remember)) { gError.clear(); }
  ~ErrorHook() { BLError::SetReportHook(mPrevious); }

 private:
  BLError::ReportHook mPrevious;
};

TEST(Geom, ExtentsVolumesAndCornersByClass) {
  PHBoxGeom box;
  box.SetSize(2, 1, 1);
  // The minimum is half the shortest side, 1 / 2, while the maximum is the full longest side.
  EXPECT_FLOAT_EQ(box.GetMinExtent(), 0.5f);
  EXPECT_FLOAT_EQ(box.GetMaxExtent(), 2.0f);
  EXPECT_FLOAT_EQ(box.GetVolume(), 2.0f);
  EXPECT_EQ(box.GetLocalCorner(0), VisVector_cl(-1, -0.5f, -0.5f));
  // Corner numbers are not a binary code of the axes: 2 is at (+x, -y, +z) and 7 at (-x, +y, +z).
  // Code that picks a corner by number depends on this order.
  EXPECT_EQ(box.GetLocalCorner(2), VisVector_cl(1, -0.5f, 0.5f));
  EXPECT_EQ(box.GetLocalCorner(7), VisVector_cl(-1, 0.5f, 0.5f));

  PHSphereGeom sphere;
  sphere.SetRadius(1);
  EXPECT_FLOAT_EQ(sphere.GetVolume(), 4.18879f);
  EXPECT_FLOAT_EQ(sphere.GetMinExtent(), 2.0f);
  EXPECT_FLOAT_EQ(sphere.GetMaxExtent(), 2.0f);

  PHCapsuleGeom capsule;
  capsule.SetSize(1, 2);
  EXPECT_FLOAT_EQ(capsule.GetLocalCorner(6).z, 3.0f);
  // The length 2 does not include the round ends: the cylinder part has 2 pi = 6.28319, and the
  // two half spheres add 4.18879.
  EXPECT_NEAR(capsule.GetVolume(), 10.47197f, 1e-5f);
  EXPECT_FLOAT_EQ(capsule.GetMinExtent(), 1.0f);

  PHCylinderGeom cylinder;
  cylinder.SetSize(1, 4);
  EXPECT_FLOAT_EQ(cylinder.GetMinExtent(), 1.0f);
  EXPECT_FLOAT_EQ(cylinder.GetMaxExtent(), 4.0f);
  // The corner belongs to the box around the cylinder: the radius 1 in x and y, and half the
  // length, 4 / 2, in z.
  EXPECT_EQ(cylinder.GetLocalCorner(6), VisVector_cl(1, 1, 2));
}

TEST(Geom, DeepestContactOfAStep) {
  PHBoxGeom geom;
  PHCollisionContact a, b;
  a.depth = 0.5f;
  a.position.Set(1, 0, 0);
  b.depth = 0.5f;
  b.position.Set(2, 0, 0);
  geom.OfferContact(a, nullptr);
  geom.OfferContact(b, nullptr);  // equal depth keeps the earlier
  PHCollisionContact out;
  dxJoint* joint;
  geom.GetDeepestContact(out, joint);
  EXPECT_EQ(out.position.x, 1.0f);
  // Takes the deepest contact offered since the last commit as the geom's contact depth and starts
  // a new collection.
  geom.CommitContact();
  EXPECT_FLOAT_EQ(geom.GetContactDepth(), 0.5f);
  geom.CommitContact();  // a step without contacts
  // A depth of -1 stands for "no contact", which keeps it apart from a touch of depth 0.
  EXPECT_FLOAT_EQ(geom.GetContactDepth(), -1.0f);
}

TEST(Geom, CloneKeepsValuesAndTheAnglesForm) {
  PHCapsuleGeom geom;
  geom.SetSize(2, 5);
  // Sets the rotation as angles. The clone must keep both the matrix and the mark that it came
  // from angles.
  geom.SetAngles(0.1f, 0.2f, 0.3f);
  geom.SetMass(7);
  geom.SetDensity(3);
  geom.SetFriction(11);
  geom.SetBounce(0.4f);
  geom.SetLocalPosition(VisVector_cl(1, 2, 3));
  std::unique_ptr<PHGeom> clone(geom.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetClass(), PHGeom::kCapsule);
  EXPECT_TRUE(clone->HasAngles());
  EXPECT_EQ(clone->GetLocalRotation(), geom.GetLocalRotation());
  // Parameter 1 is the second argument of SetSize, the length.
  EXPECT_EQ(clone->GetSizeParameter(1), 5.0f);
  EXPECT_EQ(clone->GetMass(), 7.0f);
  EXPECT_EQ(clone->GetFriction(), 11.0f);
  EXPECT_EQ(clone->GetLocalPosition(), VisVector_cl(1, 2, 3));
}

TEST(Body, WithoutAnOdeBodyItKeepsItsOwnValues) {
  PHBody body;
  body.SetLinearVelocity(VisVector_cl(1, 2, 3));
  body.SetForce(VisVector_cl(0, 0, 5));
  EXPECT_EQ(body.GetLinearVelocity(), VisVector_cl(1, 2, 3));
  EXPECT_EQ(body.GetForce(), VisVector_cl(0, 0, 5));
  // A body without an ODE body counts as resting even though a velocity is stored in it.
  EXPECT_TRUE(body.IsResting());
  // Sets the resting flag and also clears the stored force.
  body.Rest();
  EXPECT_TRUE(body.GetRestingFlag());
  EXPECT_EQ(body.GetForce(), VisVector_cl());
  // With no ODE body the quaternion has w = 0, which is not the identity, so it is no usable
  // orientation.
  EXPECT_EQ(PHWorld::GetBodyQuaternion(&body).w, 0.0f);
  // Interpolation falls back to the body's own orientation, never to a zero matrix.
  EXPECT_EQ(body.GetInterpolatedRotation(), VisMatrix3x3_cl());
}

TEST(Body, GeomsSumMassVolumeAndSmallestExtent) {
  PHBody body;
  auto* a = new PHBoxGeom;
  a->SetSize(4, 4, 4);
  a->SetMass(10);
  auto* b = new PHSphereGeom;
  b->SetRadius(1);
  b->SetMass(30);
  body.AddGeom(a);
  body.AddGeom(b);
  EXPECT_FLOAT_EQ(body.GetMass(), 40.0f);
  // The box gives 4 / 2 and the sphere its diameter, so both come to 2.
  EXPECT_FLOAT_EQ(body.GetSmallestExtent(), 2.0f);
  EXPECT_FLOAT_EQ(body.GetVolume(), 64.0f + 4.18879f);
  // The total volume divided by the volume of each geom, summed: 68.18879 / 64 + 68.18879 /
  // 4.18879, about 17.34.
  EXPECT_NEAR(body.GetDensityFigure(), (64.0f + 4.18879f) / 64.0f + (64.0f + 4.18879f) / 4.18879f, 1e-3f);
  body.SetPosition(VisVector_cl(10, 0, 0));
  const float* bounds = body.GetBounds();
  // Index 0 is the lowest x and index 3 the highest: 10 - 2 and 10 + 2. The box reaches further
  // than the sphere of radius 1.
  EXPECT_FLOAT_EQ(bounds[0], 8.0f);
  EXPECT_FLOAT_EQ(bounds[3], 12.0f);
}

TEST(Body, RestTestOfTheAverages) {
  // The limits depend on the number of bodies and on the load. Averages of 5 and 0.05 keep a
  // single body awake but let one of three rest; a loaded single body may rest at 7.5; with six
  // bodies 19 passes and 21 does not.
  struct Case {
    int bodies;
    bool loaded;
    float speed, spin;
    bool ready;
  } cases[] = {{1, false, 5.0f, 0.05f, false}, {3, false, 5.0f, 0.05f, true}, {1, false, 3.9f, 0.09f, true},
               {1, true, 7.5f, 0.15f, true},   {6, false, 19.0f, 0.45f, true}, {6, false, 21.0f, 0.45f, false},
               {2, false, 6.5f, 0.3f, false}};
  for (const Case& c : cases) {
    PHPhysicsObject object;
    for (int i = 0; i < c.bodies; ++i) object.AddBody(new PHBody);
    object.SetLoad(0, c.loaded ? 1 : 0);
    PHBody* body = object.GetBody(0);
    // Without an ODE body the samples are the stored velocities.
    body->SetLinearVelocity(VisVector_cl(c.speed, 0, 0));
    body->SetAngularVelocity(VisVector_cl(0, 0, c.spin));
    // One more than the period, because exactly as many samples as the period are not yet enough.
    const int samples = body->GetRestPeriod() + 1;
    // The velocities stay the same throughout, so the averages are just the values of the case.
    for (int i = 0; i < samples; ++i) body->UpdateRestState(0.1f, 0.1f, 1);
    const uint32_t period = static_cast<uint32_t>(2 * body->GetRestPeriod());
    EXPECT_EQ(body->ReadyToRest(period), c.ready) << c.bodies << " bodies, " << c.speed << ", " << c.spin;
    EXPECT_FALSE(body->ReadyToRest(period + 1)) << "only at multiples of twice the period";
  }
}

TEST(Body, RestStatisticsRestartOnFastSamplesAndAfterAThousand) {
  PHPhysicsObject object;
  object.AddBody(new PHBody);
  PHBody* body = object.GetBody(0);
  for (int i = 0; i < 30; ++i) body->UpdateRestState(0.1f, 0.1f, 1);
  EXPECT_FALSE(body->ReadyToRest(60)) << "30 samples are not more than the period";
  // The 31st sample exceeds the period of 30, and 60 is twice that period, so both conditions hold
  // now.
  body->UpdateRestState(0.1f, 0.1f, 1);
  EXPECT_TRUE(body->ReadyToRest(60));
  // A single sample this fast throws away the statistics gathered so far, so a body has to be slow
  // for a whole period again.
  body->SetLinearVelocity(VisVector_cl(31, 0, 0));
  body->UpdateRestState(0.1f, 0.1f, 1);
  EXPECT_EQ(body->GetRestSampleCount(), 0);
  body->SetLinearVelocity(VisVector_cl());
  // The count restarts once it goes past 1000, so it is back at 0 after the last of these samples.
  for (int i = 0; i < 1001; ++i) body->UpdateRestState(0.1f, 0.1f, 1);
  EXPECT_EQ(body->GetRestSampleCount(), 0);
  // A load shortens the period from 30 samples to 10, so a loaded body can come to rest sooner.
  object.SetLoad(0, 1);
  EXPECT_EQ(body->GetRestPeriod(), 10);
}

TEST(Body, BoneJointsAndGeomPlacement) {
  PHBody body;
  // Setting slot 2 raises the count to 3, and the slots skipped below it read as zero vectors.
  body.SetBoneJoint(2, VisVector_cl(1, 2, 3));
  EXPECT_EQ(body.GetNumBoneJoints(), 3);
  EXPECT_EQ(body.GetBoneJoint(0), VisVector_cl());
  body.SetBoneJoint(8, VisVector_cl(1, 1, 1));  // beyond the eight slots
  EXPECT_EQ(body.GetNumBoneJoints(), 3);
  VisMatrix3x3_cl quarter = EulerToMatrix3(0, 0, 1.5707964f);
  body.SetRotation(quarter);
  body.SetPosition(VisVector_cl(10, 0, 0));
  // World points are stored in the body's frame: (10, 5, 0) minus the position leaves (0, 5, 0),
  // and the transposed rotation, which is its inverse, turns that into the frame.
  body.SetBoneJointWorld(0, VisVector_cl(10, 5, 0));
  EXPECT_TRUE(body.GetBoneJoint(0).IsEqual(quarter.TransposedMul(VisVector_cl(0, 5, 0)), 1e-5f));
  EXPECT_TRUE(body.GetBoneJointWorld(0).IsEqual(VisVector_cl(10, 5, 0), 1e-5f));
  auto* geom = new PHBoxGeom;
  geom->SetSize(2, 2, 2);
  geom->SetLocalPosition(VisVector_cl(3, 0, 0));
  body.AddGeom(geom);
  EXPECT_TRUE(body.GetGeomWorldPosition(0).IsEqual(body.GetPosition() + quarter * VisVector_cl(3, 0, 0), 1e-5f));
}

TEST(Body, RemovingAJointTwiceIsRefused) {
  ErrorHook hook;
  PHBody a, b;
  PHJoint* joint = PHWorld::CreateBallJoint();
  ASSERT_TRUE(joint->SetBodies(&a, &b));
  // Only this body lists the joint; SetBodies alone does not enter it there.
  a.AddJoint(joint);
  EXPECT_TRUE(a.RemoveJoint(joint));
  EXPECT_FALSE(a.RemoveJoint(joint));
  EXPECT_EQ(gError, "The joint can't be removed because it is not attached to this body.");
  // RemoveJoint only takes the joint off the body's list, so the test still has to delete it.
  delete joint;
}

TEST(Joint, MisuseIsRefusedWithTheErrorLine) {
  ErrorHook hook;
  std::unique_ptr<PHJoint> joint(PHWorld::CreateHingeJoint());
  // Two null bodies count as the same body, which is why the message speaks of connecting a body
  // to itself.
  EXPECT_FALSE(joint->SetBodies(nullptr, nullptr));
  EXPECT_EQ(gError, "Can't connect a body to itself.");
  EXPECT_FALSE(joint->SetAnchor(VisVector_cl(1, 2, 3)));
  // rfind with position 0 tests whether the message starts with this text; whatever follows it is
  // left open.
  EXPECT_EQ(gError.rfind("No bodies for the joint are set.", 0), 0u);
  PHBody body;
  EXPECT_FALSE(joint->SetBodies(&body, &body));
  PHWorld world;
  // Cleared so that the next message must come from AddJoint. The refused SetBodies calls have
  // left the joint without bodies.
  gError.clear();
  EXPECT_FALSE(world.AddJoint(joint.get()));
  EXPECT_EQ(gError, "The bodies have to be set in the joint first. Only parameter 2 can be NULL");
}

TEST(Joint, AnchorsInTheBodyFrames) {
  PHBody a, b;
  a.SetPosition(VisVector_cl(10, 0, 0));
  a.SetRotation(EulerToMatrix3(0, 0, 1.5707964f));
  b.SetPosition(VisVector_cl(0, 0, 5));
  PHJoint* toWorld = PHWorld::CreateBallJoint();
  // A null second body ties the joint to the world, whose side then reads as position zero, the
  // identity rotation and a zero local anchor.
  ASSERT_TRUE(toWorld->SetBodies(&a, nullptr));
  ASSERT_TRUE(toWorld->SetAnchor(VisVector_cl(10, 3, 0)));
  EXPECT_TRUE(toWorld->GetLocalAnchor(0).IsEqual(a.GetRotation().TransposedMul(VisVector_cl(0, 3, 0)), 1e-5f));
  EXPECT_EQ(toWorld->GetLocalAnchor(1), VisVector_cl());
  EXPECT_EQ(toWorld->GetSecondPosition(), VisVector_cl());
  EXPECT_EQ(toWorld->GetSecondRotation(), VisMatrix3x3_cl());
  PHJoint* between = PHWorld::CreateBallJoint();
  ASSERT_TRUE(between->SetBodies(&a, &b));
  ASSERT_TRUE(between->SetAnchor(VisVector_cl(0, 0, 0)));
  // This body is not turned, so the local anchor is just the difference: (0, 0, 0) minus (0, 0,
  // 5).
  EXPECT_EQ(between->GetLocalAnchor(1), VisVector_cl(0, 0, -5));
  EXPECT_EQ(between->GetSecondPosition(), VisVector_cl(0, 0, 5));
  delete toWorld;
  delete between;
}

TEST(Joint, BallJointsBetweenBonesAreReused) {
  PHPhysicsObject object;
  auto* a = new PHBody;
  auto* b = new PHBody;
  a->SetBoneJoint(0, VisVector_cl(0, 0, 1));
  object.AddBody(a);
  object.AddBody(b);
  EXPECT_FALSE(PHJoint::ConnectBodiesWithBallJoint(&object, a, b));  // outside a world: listed only
  ASSERT_EQ(a->GetNumJoints(), 1);
  PHJoint* first = a->GetJoint(0);
  // The second call finds the joint that already links the two bodies, so neither list grows and
  // the pointer stays the same.
  PHJoint::ConnectBodiesWithBallJoint(&object, a, b);
  EXPECT_EQ(a->GetNumJoints(), 1);
  EXPECT_EQ(b->GetNumJoints(), 1);
  EXPECT_EQ(a->GetJoint(0), first);
  // The bodies are entered in reverse: the second one passed becomes the joint's first body.
  EXPECT_EQ(first->GetFirstBody(), b);
  // The anchor is the bone joint set on a. That body has been neither moved nor turned, so local
  // and world coordinates agree.
  EXPECT_EQ(first->GetAnchor(), VisVector_cl(0, 0, 1));
}

}  // namespace
