// Carrying poses onto engine entities, posing a skeleton from bodies, and the
// debug line lists.
#include <gtest/gtest.h>

#include "engine/model/visbone.h"
#include "physics/phcollisionobject.h"
#include "physics/phdebugdraw.h"
#include "physics/phentityplacement.h"
#include "physics/phskeletonpose.h"
#include "tests/engine/enginetestenv.h"
#include "tests/physics/physicsfixture.h"

namespace {

// Needs a running engine for the entities, so it builds on the engine fixture and prepares the
// physics world itself. The engine is set up before the world is touched, and the world is emptied
// before the engine is torn down.
class Placement : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    world = PHControl::GetInstance()->GetWorld();
    world->Clear();
    const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
    world->SetBounds(false, bounds);
  }
  void TearDown() override {
    world->Clear();
    EngineTest::TearDown();
  }
  PHWorld* world = nullptr;
};

// The model translation is subtracted: 30 - 5 puts the entity at z = 25. It lies along the axis of
// the turn, so the rotation does not change it.
TEST_F(Placement, AOneBodyObjectPlacesItsEntityLessItsModelTranslation) {
  VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "box.v3o");
  ASSERT_NE(entity, nullptr);
  PHPhysicsObject* crate = PhysicsTest::Box(VisVector_cl(10, 20, 30));
  crate->SetModelTranslation(VisVector_cl(0, 0, 5));
  const VisMatrix3x3_cl quarter = EulerToMatrix3(0, 0, 1.5707964f);
  crate->SetRotation(quarter);
  world->AddPhysicsObject(crate);
  PlaceEntityFromObjectPose(entity, crate);
  EXPECT_TRUE(entity->GetPosition().IsEqual(VisVector_cl(10, 20, 25), 1e-4f));
  EXPECT_TRUE(entity->GetRotationMatrix().IsEqual(quarter, 1e-5f));
  crate->SetInterpolation(1.0f);
  // With the previous rotation equal to the current one, the blend has a single possible result,
  // and the interpolated placement must agree with the direct one.
  crate->GetBody(0)->SetPreviousQuaternion(PHWorld::GetBodyQuaternion(crate->GetBody(0)));
  PlaceEntityFromPhysicsObject(entity, crate);
  EXPECT_TRUE(entity->GetPosition().IsEqual(VisVector_cl(10, 20, 25), 1e-4f));
  EXPECT_TRUE(entity->GetRotationMatrix().IsEqual(quarter, 1e-4f));
}

// Here the offset is added, unlike the model translation of a physics object: 3 - 15 = -12.
TEST_F(Placement, ACollisionObjectPlacesItsEntityWithItsModelOffset) {
  VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  PHCollisionObject person;
  person.SetModelOffset(VisVector_cl(0, 0, -15));
  person.SetPosition(VisVector_cl(1, 2, 3));
  PlaceEntityFromCollisionObjectPose(entity, &person);
  EXPECT_EQ(entity->GetPosition(), VisVector_cl(1, 2, -12));
  // The step velocity is the distance covered in one step, so x goes from 1 to 11. An
  // interpolation of 0.5 then shows the entity halfway, at 6.
  person.SetStepVelocity(VisVector_cl(10, 0, 0));
  person.Step();
  person.SetInterpolation(0.5f);
  PlaceEntityFromCollisionObject(entity, &person);
  EXPECT_EQ(entity->GetPosition(), VisVector_cl(6, 2, -12));
}

// The counter is the index of the body in use: root takes body 0, and arm, reached next, takes
// body 1, which leaves the counter at 1.
TEST_F(Placement, ABonedModelIsPosedFromItsBodiesInDepthFirstOrder) {
  VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
  ASSERT_NE(entity, nullptr);
  PHPhysicsObject* doll = PHWorld::CreatePhysicsObject();
  for (int i = 0; i < 2; ++i) {
    PHBody* body = PHWorld::CreateBody();
    PHBoxGeom* box = PHWorld::CreateBoxGeom();
    box->SetSize(5, 5, 5);
    body->AddGeom(box);
    body->SetPosition(VisVector_cl(0, 0, 100.0f + 20.0f * i));
    body->SetBoneJoint(0, VisVector_cl(0, 0, -5));
    doll->AddBody(body);
  }
  doll->SetSkeletonScale(2.0f);
  world->AddPhysicsObject(doll);
  doll->SetInterpolation(1.0f);
  // Gives the interpolation a previous rotation that matches the current one, so the expected pose
  // is exact.
  for (int i = 0; i < 2; ++i) doll->GetBody(i)->SetPreviousQuaternion(PHWorld::GetBodyQuaternion(doll->GetBody(i)));
  VisBone_cl root(entity, "root");
  int counter = 0;
  PoseSkeletonFromBodies(entity, root, 0, doll, counter);
  EXPECT_EQ(counter, 1);
  VisBone_cl arm(entity, "arm");
  VisMatrix4x4_cl joint;
  ASSERT_TRUE(arm.GetJointMatrix(joint));
  EXPECT_EQ(arm.GetCustomMatrixUsage(), VisBone_cl::kCustomWorld);
  // Body 1 is at z = 120 and its bone joint lies 5 below, which gives 115. The skeleton scale of 2
  // does not stretch this offset; it appears only in the rotation part of the matrix.
  EXPECT_TRUE(joint.GetTranslation().IsEqual(VisVector_cl(0, 0, 115), 1e-4f));
  EXPECT_NEAR(joint.m[0], 2.0f, 1e-5f) << "the rotation carries the skeleton scale";
  PlaceEntityFromPhysicsObject(entity, doll);
  // A boned model's entity follows the first body's bone joint 0, at z = 100 - 5 = 95, and not the
  // centre of that body.
  EXPECT_TRUE(entity->GetPosition().IsEqual(doll->GetBody(0)->GetBoneJointWorld(0), 1e-4f));
}

TEST_F(Placement, ThePermanentLinesHoldAtMost2500) {
  PHControl* control = PHControl::GetInstance();
  // The list belongs to the shared control, so lines drawn earlier would spoil the counts.
  control->GetPermanentLines().clear();
  // The size is checked before each line is added. The 2501st call finds 2500 lines, which is not
  // over the limit, and appends. The next call finds 2501, empties the list and adds its own line.
  for (int i = 0; i < 2501; ++i) AddPermanentDebugLine(0, 0, 0, 1, 1, 1, 255, 0, 0, 1);
  EXPECT_EQ(control->GetPermanentLines().size(), 2501u) << "2500 lines simply grow";
  AddPermanentDebugLine(0, 0, 0, 1, 1, 1, 255, 0, 0, 1);
  EXPECT_EQ(control->GetPermanentLines().size(), 1u) << "more than 2500 are emptied first";
  control->GetPermanentLines().clear();
  // Boxes go to the permanent list when asked, one line per edge; the other classes draw at once.
  PHPhysicsObject* pair = PhysicsTest::Box(VisVector_cl());
  PHBody* second = PHWorld::CreateBody();
  PHSphereGeom* sphere = PHWorld::CreateSphereGeom();
  sphere->SetRadius(3);
  second->AddGeom(sphere);
  PHBoxGeom* box = PHWorld::CreateBoxGeom();
  box->SetSize(1, 1, 1);
  second->AddGeom(box);
  pair->AddBody(second);
  // An index of -1 selects all bodies or all geoms. The two boxes give 2 * 12 = 24 edges, and the
  // sphere adds nothing to the permanent list.
  DrawPhysicsObjectGeoms(pair, -1, -1, 255, 0, 0, 1, true);
  EXPECT_EQ(control->GetPermanentLines().size(), 24u);
  control->GetPermanentLines().clear();
  // Limits the drawing to body 1, so of its sphere and box only the 12 box edges are stored.
  DrawPhysicsObjectGeoms(pair, 1, -1, 255, 0, 0, 1, true);
  EXPECT_EQ(control->GetPermanentLines().size(), 12u);
  control->GetPermanentLines().clear();
  delete pair;
}

}  // namespace
