// Collision objects and meshes from engine models: the collision modes 0 to 5 of the model
// properties, shared and new meshes, bounding boxes, a mode that leaves no triangle, boned
// models; the world's static mesh from the engine's world primitives (triangle arrays and
// polygons); bodies along a skeleton and the physics generator.
#include <gtest/gtest.h>

#include "app/gameenginemodule.h"
#include "app/gameentity.h"
#include "engine/core/vision.h"
#include "engine/core/vtypemanager.h"
#include "engine/model/visbone.h"
#include "engine/model/vismodel.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "physics/phbody.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phentitycollision.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phphysicsobject.h"
#include "physics/phskeletonbodies.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "tests/engine/enginetestenv.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

namespace {

// The engine on the null backend reading the physics fixtures, and the physics world.
class EntityCollision : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KV4_VIDEO", "null", 1);
    VFileSystemManager::Init(SourcePath("tests/physics/data").c_str());
    ASSERT_TRUE(Vision::Init());
    RegisterGameEngineClasses();
    Vision::GetTypeManager()->RegisterModule(GetGameEngineModule());
    world = PHControl::GetInstance()->GetWorld();
    world->Clear();
    const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
    world->SetBounds(false, bounds);
  }
  void TearDown() override {
    // Objects the world holds go with it; the others are the test's.
    for (PHCollisionObject* o : objects) {
      if (o->GetWorld() != nullptr) continue;
      PHCollisionMesh* m = o->GetCollisionMesh();
      o->SetCollisionMesh(nullptr);
      if (m != nullptr && m->Release() == 0) delete m;
      delete o;
    }
    world->Clear();
    Vision::GetTypeManager()->UnregisterModule(GetGameEngineModule());
    Vision::DeInit();
    Vision::File.Reset();
  }
  VisBaseEntity_cl* Entity(const char* className, const char* model, const VisVector_cl& at = VisVector_cl()) {
    VisBaseEntity_cl* e = Vision::Game.CreateEntity(className, at, nullptr, model);
    EXPECT_NE(e, nullptr) << model;
    return e;
  }
  // A game entity of the model with its properties' collision mode.
  VisBaseEntity_cl* GameEntity(const char* model, int mode) {
    VisBaseEntity_cl* e = Entity("GameEntity_cl", model);
    auto* game = dynamic_cast<GameEntity_cl*>(e);
    EXPECT_NE(game, nullptr);
    if (game != nullptr && game->GetModelProperties() != nullptr)
      game->GetModelProperties()->physics.collisionMode = mode;
    return e;
  }
  PHCollisionObject* Object(VisBaseEntity_cl* e, bool fallback = false, bool boxOnly = false, bool newMesh = false) {
    PHCollisionObject* o = nullptr;
    CreateCollisionObjectForEntity(world, e, &o, fallback, boxOnly, nullptr, newMesh);
    if (o != nullptr) objects.push_back(o);
    return o;
  }
  int Triangles(PHCollisionObject* o) {
    return o != nullptr && o->GetCollisionMesh() != nullptr ? o->GetCollisionMesh()->GetNumTriangles() : -1;
  }
  PHWorld* world = nullptr;
  std::vector<PHCollisionObject*> objects;
};

TEST_F(EntityCollision, CollisionModesChooseTheMesh) {
  // 10 triangles: plain, double-sided, see-through, both, and plain with its normals turned down.
  struct Row {
    int mode;
    int triangles;  // -1: no mesh
  } rows[] = {{1, 10}, {2, -1}, {3, 6}, {4, 8}, {5, 10}, {6, 14}};
  for (const Row& row : rows) {
    PHCollisionObject* o = Object(GameEntity("surfaces.v3o", row.mode), false, false, true);
    ASSERT_NE(o, nullptr) << row.mode;
    EXPECT_EQ(Triangles(o), row.triangles) << row.mode;
    EXPECT_EQ(o->UsesMeshCollision(), row.triangles > 0) << row.mode;
    EXPECT_TRUE(o->HasReferenceTransform());
    // The surface values of the properties.
    EXPECT_FLOAT_EQ(o->GetSurface()[0], 300.0f);
  }
  // Mode 0: nothing, or with fallback a box without reference transform.
  EXPECT_EQ(Object(GameEntity("surfaces.v3o", 0)), nullptr);
  PHCollisionObject* box = Object(GameEntity("surfaces.v3o", 0), true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetCollisionMesh(), nullptr);
  EXPECT_FALSE(box->HasReferenceTransform());
  EXPECT_FLOAT_EQ(box->GetBoxWidth(), 90.0f);
}

TEST_F(EntityCollision, TheEngineMeshTurnsTrianglesToTheirStoredNormals) {
  PHCollisionObject* o = Object(GameEntity("surfaces.v3o", 3), false, false, true);
  ASSERT_EQ(Triangles(o), 6);
  // The last quad's normals point down: its triangles are stored turned round, facing down.
  const PHCollisionMesh* mesh = o->GetCollisionMesh();
  VisVector_cl v[3], n;
  mesh->GetTriangle(5, v);
  ASSERT_TRUE(TriangleNormal(v[0], v[1], v[2], n));
  EXPECT_FLOAT_EQ(n.z, -1.0f);
  mesh->GetTriangle(0, v);
  TriangleNormal(v[0], v[1], v[2], n);
  EXPECT_FLOAT_EQ(n.z, 1.0f);
}

TEST_F(EntityCollision, AModeThatLeavesNoTriangleGivesABoxWithoutMeshCollision) {
  RecordingConsole console;
  PHCollisionObject* o = Object(GameEntity("glass.v3o", 4));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetCollisionMesh(), nullptr);
  EXPECT_FALSE(o->UsesMeshCollision());
  EXPECT_FLOAT_EQ(o->GetBoxWidth(), 30.0f);
  EXPECT_TRUE(console.Mentions("collision mode 4 leaves no triangle"));
}

TEST_F(EntityCollision, EntitiesOfOneModelShareTheirMesh) {
  VisBaseEntity_cl* a = Entity("VisBaseEntity_cl", "surfaces.v3o", VisVector_cl(100, 0, 0));
  VisBaseEntity_cl* b = Entity("VisBaseEntity_cl", "surfaces.v3o", VisVector_cl(-100, 0, 0));
  PHCollisionObject* first = Object(a);
  ASSERT_NE(first, nullptr);
  world->AddObject(first);
  PHCollisionObject* second = Object(b);
  PHCollisionObject* third = Object(b, false, false, true);
  EXPECT_EQ(second->GetCollisionMesh(), first->GetCollisionMesh());
  EXPECT_EQ(first->GetCollisionMesh()->GetRefCount(), 2);
  EXPECT_NE(third->GetCollisionMesh(), first->GetCollisionMesh());
  // An entity of another class, without bones: the render triangles. The box centres on the
  // model's box (x 0 to 90, y 0 to 10) moved to the entity.
  EXPECT_EQ(Triangles(second), 10);
  EXPECT_TRUE(second->GetPosition().IsEqual(VisVector_cl(-55, 5, 0), 1e-4f));
  EXPECT_TRUE(second->GetModelOffset().IsEqual(VisVector_cl(-45, -5, 0), 1e-4f));
  EXPECT_TRUE(b->GetPosition().IsEqual(VisVector_cl(-100, 0, 0), 1e-4f));
  // Bounding box only.
  PHCollisionObject* box = Object(a, false, true);
  EXPECT_EQ(box->GetCollisionMesh(), nullptr);
  EXPECT_FLOAT_EQ(box->GetBoxLength(), 0.0f);
}

TEST_F(EntityCollision, ABonedModelTakesTheEngineMeshAndItsBodiesFollowTheSkeleton) {
  VisBaseEntity_cl* e = Entity("VisBaseEntity_cl", "twobone.v3o");
  ASSERT_EQ(e->GetModel()->GetNumOfBones(), 2);
  EXPECT_EQ(Triangles(Object(e)), 12);

  PHPhysicsObject* doll = PHWorld::CreatePhysicsObject();
  std::vector<PHBody*> bodies;
  int counter = 0;
  BuildBodiesFromSkeleton(e, VisBone_cl(e, e->GetModel()->GetRootBoneName()), doll, bodies, 0, -1, nullptr, counter);
  ASSERT_EQ(bodies.size(), 2u);
  for (PHBody* body : bodies) doll->AddBody(body);
  // The root's body spans the bone distance between root and tip; the leaf's is 10 long.
  float w, h, l;
  static_cast<PHBoxGeom*>(bodies[0]->GetGeom(0))->GetSize(w, h, l);
  EXPECT_FLOAT_EQ(w, 20.0f);
  EXPECT_TRUE(bodies[0]->GetPosition().IsEqual(VisVector_cl(10, 0, 0), 1e-4f));
  static_cast<PHBoxGeom*>(bodies[1]->GetGeom(0))->GetSize(w, h, l);
  EXPECT_FLOAT_EQ(w, 10.0f);
  EXPECT_TRUE(bodies[1]->GetPosition().IsEqual(VisVector_cl(25, 0, 0), 1e-4f));
  EXPECT_STREQ(bodies[1]->GetName().c_str(), "tip");
  ASSERT_EQ(bodies[1]->GetNumJoints(), 1);
  EXPECT_TRUE(bodies[1]->GetBoneJointWorld(0).IsEqual(VisVector_cl(20, 0, 0), 1e-4f));
  EXPECT_EQ(bodies[1]->GetJoint(0)->GetKind(), PHJoint::kBall);

  // A second walk over an object that has bodies makes none and places them again.
  bodies[0]->SetPosition(VisVector_cl(500, 0, 0));
  std::vector<PHBody*> again;
  counter = 0;
  BuildBodiesFromSkeleton(e, VisBone_cl(e, e->GetModel()->GetRootBoneName()), doll, again, 0, -1, nullptr, counter);
  EXPECT_EQ(doll->GetNumBodies(), 2);
  EXPECT_EQ(again[0], doll->GetBody(0));
  EXPECT_TRUE(doll->GetBody(0)->GetPosition().IsEqual(VisVector_cl(10, 0, 0), 1e-4f));
  EXPECT_EQ(doll->GetBody(1)->GetNumJoints(), 1);
  delete doll;
}

// The physics editor's alignment: bodies placed as the walk places them, no joint made; one body
// alone is left where it is.
TEST_F(EntityCollision, AligningBodiesToTheBonesPlacesThemAndMakesNoJoint) {
  VisBaseEntity_cl* e = Entity("VisBaseEntity_cl", "twobone.v3o");
  const VisBone_cl root(e, e->GetModel()->GetRootBoneName());
  PHPhysicsObject* one = PHWorld::CreatePhysicsObject();
  one->AddBody(PHWorld::CreateBody());
  one->GetBody(0)->SetPosition(VisVector_cl(500, 0, 0));
  AlignBodiesToBones(e, root, one);
  EXPECT_TRUE(one->GetBody(0)->GetPosition().IsEqual(VisVector_cl(500, 0, 0), 1e-4f));
  delete one;

  PHPhysicsObject* two = PHWorld::CreatePhysicsObject();
  for (int i = 0; i < 2; ++i) {
    two->AddBody(PHWorld::CreateBody());
    two->GetBody(i)->SetPosition(VisVector_cl(500, float(i) * 100, 0));
  }
  AlignBodiesToBones(e, root, two);
  EXPECT_TRUE(two->GetBody(0)->GetPosition().IsEqual(VisVector_cl(10, 0, 0), 1e-4f));
  EXPECT_TRUE(two->GetBody(1)->GetPosition().IsEqual(VisVector_cl(25, 0, 0), 1e-4f));
  EXPECT_TRUE(two->GetBody(1)->GetBoneJointWorld(0).IsEqual(VisVector_cl(20, 0, 0), 1e-4f));
  EXPECT_EQ(two->GetBody(0)->GetNumJoints(), 0);
  EXPECT_EQ(two->GetBody(1)->GetNumJoints(), 0);
  EXPECT_EQ(two->GetBody(0)->GetNumGeoms(), 0);
  delete two;
}

TEST_F(EntityCollision, TheGeneratorMakesARagdollOrABox) {
  VisBaseEntity_cl* e = Entity("VisBaseEntity_cl", "twobone.v3o", VisVector_cl(100, 0, 0));
  PHPhysicsObject* doll = PHWorld::CreatePhysicsObject();
  ASSERT_TRUE(GeneratePhysicsObjectForEntity(world, e, "nowhere.xml", doll, true));
  ASSERT_EQ(doll->GetNumBodies(), 2);
  EXPECT_TRUE(doll->GetBody(0)->GetPosition().IsEqual(VisVector_cl(110, 0, 0), 1e-3f));
  delete doll;

  VisBaseEntity_cl* plain = Entity("VisBaseEntity_cl", "surfaces.v3o", VisVector_cl(0, 0, 50));
  PHPhysicsObject* box = PHWorld::CreatePhysicsObject();
  ASSERT_TRUE(GeneratePhysicsObjectForEntity(world, plain, "nowhere.xml", box, false));
  ASSERT_EQ(box->GetNumBodies(), 1);
  float w, h, l;
  static_cast<PHBoxGeom*>(box->GetBody(0)->GetGeom(0))->GetSize(w, h, l);
  EXPECT_FLOAT_EQ(w, 90.0f);
  EXPECT_FLOAT_EQ(box->GetBody(0)->GetGeom(0)->GetMass(), 10.0f);
  EXPECT_TRUE(box->GetModelTranslation().IsEqual(VisVector_cl(45, 5, 0), 1e-4f));
  ASSERT_NE(box->GetCollisionMesh(), nullptr);
  EXPECT_EQ(box->GetCollisionMesh()->GetNumTriangles(), 10);
  PHCollisionMesh* m = box->GetCollisionMesh();
  box->SetCollisionMesh(nullptr);
  if (m->Release() == 0) delete m;
  delete box;
}

TEST_F(EntityCollision, AMeshBufferBecomesAWaterAreaOfItsMaterial) {
  VisMBVertexDescriptor_t desc;
  desc.m_iStride = 12;
  desc.m_iPosOfs = 0;
  auto* buffer = new VisMeshBuffer_cl(desc, 6, VIS_MB_TRIANGLELIST);
  float* v = static_cast<float*>(buffer->LockVertices());
  const float corners[18] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 0, 0, 10, 10, 0, 0, 10, 0};
  for (int i = 0; i < 18; ++i) v[i] = corners[i];
  buffer->UnLockVertices();
  VisMeshBufferObject_cl* object = new VisMeshBufferObject_cl(buffer);
  object->SetPosition(VisVector_cl(100, 100, 0));
  PHCollisionObject* area = nullptr;
  CreateCollisionObjectFromMeshBuffer(object, nullptr, 6, &area);
  ASSERT_NE(area, nullptr);
  objects.push_back(area);
  ASSERT_EQ(Triangles(area), 2);
  EXPECT_TRUE(area->GetCollisionMesh()->HasMaterial6());
  EXPECT_EQ(area->GetCollisionMesh()->GetMaterialMode(), PHCollisionMesh::kMaterialModeDirect);
  EXPECT_TRUE(area->GetPosition().IsEqual(VisVector_cl(105, 105, 0), 1e-4f));
  EXPECT_TRUE(object->GetPosition().IsEqual(VisVector_cl(100, 100, 0), 1e-4f));
  object->Release();
}

TEST_F(EntityCollision, TheWorldMeshHoldsTheEnginesStaticPrimitives) {
  ASSERT_TRUE(Vision::LoadWorld("collision"));
  // Ground 2 + 2, wall 2, ramp fan 2, the double-sided pane fan 2 x 2, water box 12.
  EXPECT_EQ(CountStaticCollisionTriangles(), 24);
  const float bounds[6] = {-500, -500, -100, 500, 500, 200};
  world->SetBounds(true, bounds);
  PHCollisionMesh* mesh = world->GetWorldCollisionMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_STREQ(mesh->GetName().c_str(), PHWorld::kWorldMeshName);
  EXPECT_EQ(mesh->GetNumTriangles(), 24);
  EXPECT_TRUE(mesh->HasModel());
  // Materials are primitive numbers: the road is primitive 1.
  PHTraceResult hit;
  ASSERT_TRUE(world->TraceLine(VisVector_cl(100, 0, 50), VisVector_cl(100, 0, -50), false, hit));
  EXPECT_EQ(hit.material.value, 1);
  // The ramp polygon rises to 57.7 at y 100.
  ASSERT_TRUE(world->TraceLine(VisVector_cl(-250, 50, 200), VisVector_cl(-250, 50, -10), false, hit));
  EXPECT_NEAR(hit.hitPoint.z, 50.0f * 0.57735f, 1e-2f);
  // The double-sided pane stops traces from both sides.
  EXPECT_TRUE(world->TraceLine(VisVector_cl(0, 100, 25), VisVector_cl(0, 300, 25), false, hit));
  EXPECT_TRUE(world->TraceLine(VisVector_cl(0, 300, 25), VisVector_cl(0, 100, 25), false, hit));
}

}  // namespace
