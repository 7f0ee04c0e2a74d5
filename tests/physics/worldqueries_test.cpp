// The world's queries: line traces over the grid and the world mesh (the trace filter against
// the face modes, back faces, objects that are ignored or not traced, mesh-required physics
// objects, vertical segments and their pre-test, callback meshes, long sight lines over them), the move test against one object, and the
// penetration depth of a physics object.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phtraceresult.h"
#include "tests/physics/meshfixture.h"
#include "tests/physics/physicsfixture.h"

namespace {

class WorldQueries : public PhysicsTest {
 protected:
  // The world mesh of the triangles (material values as face modes).
  void WorldMesh(const std::vector<MeshTriangle>& triangles) {
    world->SetWorldCollisionMesh(MakeMesh(triangles), true);
  }
  // A box-shaped collision object without mesh, moved once so that traces see it.
  PHCollisionObject* Block(const VisVector_cl& at, float size) {
    PHCollisionObject* block = PHWorld::CreateCollisionObject();
    block->SetBox(size, size, size);
    block->SetStatic(true);
    block->SetPosition(at);
    world->AddObject(block);
    block->NotifyMoved();
    return block;
  }
  bool Trace(const VisVector_cl& a, const VisVector_cl& b, bool f1 = false, bool f2 = true, bool f3 = false,
             PHCollisionObject* ignore = nullptr) {
    result = PHTraceResult();
    return world->TraceLine(a, b, false, result, ignore, nullptr, 3, f1, f2, f3);
  }
  PHTraceResult result;
};

TEST_F(WorldQueries, ATraceDownFindsTheGroundAndItsFace) {
  WorldMesh(Ground(0.0f, 0));
  ASSERT_TRUE(Trace(VisVector_cl(10, 20, 50), VisVector_cl(10, 20, -50)));
  EXPECT_TRUE(result.hitPoint.IsEqual(VisVector_cl(10, 20, 0), 1e-3f));
  EXPECT_TRUE(result.triangle.plane.normal.IsEqual(VisVector_cl(0, 0, 1), 1e-5f));
  EXPECT_EQ(result.material.value, 0);
  EXPECT_EQ(result.hitObject, nullptr);
  // From below the face is a back face: no hit.
  EXPECT_FALSE(Trace(VisVector_cl(10, 20, -50), VisVector_cl(10, 20, 50)));
  EXPECT_EQ(result.material.value, -1);
}

TEST_F(WorldQueries, TheTraceFilterPassesFacesByTheirMode) {
  struct Row {
    int mode;
    bool f1, f2, f3;
    bool hitsUpper;
  } rows[] = {
      {0, true, true, true, true},    {1, false, true, false, false}, {1, true, false, false, true},
      {1, false, false, false, true}, {2, true, false, false, false}, {2, false, true, false, true},
      {3, true, false, false, false}, {4, false, true, false, false}, {5, false, false, false, true},
      {6, true, false, false, false}, {7, true, false, false, false}, {7, false, true, false, false},
      {7, true, false, true, true},   {7, false, true, true, true},   {7, false, false, false, true},
  };
  for (const Row& row : rows) {
    world->Clear();
    const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
    world->SetBounds(false, bounds);
    std::vector<MeshTriangle> faces = Ground(10.0f, row.mode);
    faces.push_back(Ground(0.0f, 0)[0]);
    WorldMesh(faces);
    ASSERT_TRUE(Trace(VisVector_cl(0, 0, 50), VisVector_cl(0, 0, -50), row.f1, row.f2, row.f3)) << row.mode;
    EXPECT_FLOAT_EQ(result.hitPoint.z, row.hitsUpper ? 10.0f : 0.0f)
        << "mode " << row.mode << " filters " << row.f1 << row.f2 << row.f3;
  }
}

TEST_F(WorldQueries, TracesSkipIgnoredAndUntracedObjects) {
  PHCollisionObject* near = Block(VisVector_cl(0, 0, 0), 20);
  PHCollisionObject* far = Block(VisVector_cl(100, 0, 0), 20);
  ASSERT_TRUE(Trace(VisVector_cl(-50, 0, 0), VisVector_cl(200, 0, 0)));
  EXPECT_EQ(result.hitObject, near);
  EXPECT_TRUE(result.hitPoint.IsEqual(VisVector_cl(-10, 0, 0), 1e-3f));
  // Starting inside the object it ignores: the next one behind.
  ASSERT_TRUE(Trace(VisVector_cl(0, 0, 0), VisVector_cl(200, 0, 0), false, true, false, near));
  EXPECT_EQ(result.hitObject, far);
  EXPECT_TRUE(result.hitPoint.IsEqual(VisVector_cl(90, 0, 0), 1e-3f));
  far->SetCollisionMode(PHYSIC_COLLISION_NOTRACELINE);
  EXPECT_FALSE(Trace(VisVector_cl(0, 0, 0), VisVector_cl(200, 0, 0), false, true, false, near));
}

TEST_F(WorldQueries, AVerticalTraceTestsOnlyTheCellUnderIt) {
  PHCollisionObject* under = Block(VisVector_cl(250, 250, 0), 20);
  Block(VisVector_cl(350, 250, 0), 20);  // the next cell along x
  ASSERT_TRUE(Trace(VisVector_cl(250, 250, 100), VisVector_cl(250, 250, -100)));
  EXPECT_EQ(result.hitObject, under);
  EXPECT_TRUE(result.hitPoint.IsEqual(VisVector_cl(250, 250, 10), 1e-3f));
  EXPECT_FALSE(Trace(VisVector_cl(320, 250, 100), VisVector_cl(320, 250, -100)));
}

int gMarkedOwner = 0;
bool Marked(const PHObject* object) { return object->GetOwner() == &gMarkedOwner; }

// The pre-test of a vertical trace looks at the one cell the trace crosses: true when an object
// filed there passes the test; false otherwise, with the trace filter as the trace leaves it and
// no such object hit by the trace itself.
TEST_F(WorldQueries, AVerticalTracePreTestLooksAtTheCellItCrosses) {
  PHCollisionObject* marked = Block(VisVector_cl(250, 250, 0), 20);
  marked->SetOwner(&gMarkedOwner);
  Block(VisVector_cl(350, 250, 0), 20);  // the next cell along x, not marked
  PHPhysicsObject* crate = Box(VisVector_cl(-450, -450, 0), 20);
  crate->SetOwner(&gMarkedOwner);
  world->AddPhysicsObject(crate);
  const float nan = std::nanf("");
  struct Row {
    const char* what;
    VisVector_cl from, to;
    bool may;
  } rows[] = {
      {"over the marked block", {250, 250, 100}, {250, 250, -100}, true},
      {"over the marked body", {-450, -450, 100}, {-450, -450, -100}, true},
      {"over the other block", {350, 250, 100}, {350, 250, -100}, false},
      {"in the other block's cell", {320, 250, 100}, {320, 250, -100}, false},
      {"over an empty cell", {0, 0, 100}, {0, 0, -100}, false},
      {"beside the grid", {5000, 250, 100}, {5000, 250, -100}, false},
      {"not along the z axis", {0, 0, 100}, {250, 250, -100}, true},
  };
  PHCollisionManager* manager = world->GetCollisionManager();
  for (const Row& row : rows) {
    manager->SetTraceFilter(true, false, true);
    EXPECT_EQ(world->VerticalTraceMayHit(row.from, row.to, Marked), row.may) << row.what;
    if (row.may) continue;
    EXPECT_FALSE(manager->GetTraceFilter(0)) << row.what;
    EXPECT_TRUE(manager->GetTraceFilter(1)) << row.what;
    EXPECT_FALSE(manager->GetTraceFilter(2)) << row.what;
    result = PHTraceResult();
    if (world->TraceLine(row.from, row.to, false, result, nullptr, nullptr, 1)) {
      EXPECT_TRUE(result.hitObject == nullptr || !Marked(result.hitObject)) << row.what;
    }
  }
  // A segment out of range is no hit before the filters are touched.
  manager->SetTraceFilter(true, false, true);
  EXPECT_FALSE(world->VerticalTraceMayHit(VisVector_cl(nan, 0, 100), VisVector_cl(nan, 0, -100), Marked));
  EXPECT_TRUE(manager->GetTraceFilter(0));
  EXPECT_FALSE(manager->GetTraceFilter(1));
  EXPECT_TRUE(manager->GetTraceFilter(2));
}

TEST_F(WorldQueries, AMeshRequiredTraceNeedsAPhysicsObjectsOwnMesh) {
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 0), 20);
  // Its mesh is a small plate inside the box's upper half.
  PHCollisionMesh* plate = MakeMesh({{{-2, -2, 5, 2, -2, 5, 2, 2, 5}, 0}}, false);
  plate->AddRef();
  crate->SetCollisionMesh(plate);
  world->AddPhysicsObject(crate);
  result = PHTraceResult();
  ASSERT_TRUE(world->TraceLine(VisVector_cl(8, 8, 50), VisVector_cl(8, 8, -50), false, result));
  EXPECT_EQ(result.meshFlag, 0);
  EXPECT_NE(result.hitGeom, nullptr);
  EXPECT_NEAR(result.hitPoint.z, 10.0f, 1e-3f);
  EXPECT_FALSE(world->TraceLine(VisVector_cl(8, 8, 50), VisVector_cl(8, 8, -50), true, result));
  ASSERT_TRUE(world->TraceLine(VisVector_cl(0, 0, 50), VisVector_cl(0, 0, -50), true, result));
  EXPECT_EQ(result.meshFlag, 1);
  EXPECT_NEAR(result.hitPoint.z, 5.0f, 1e-3f);
}

TEST_F(WorldQueries, ACallbackWorldMeshIsTracedCellByCell) {
  HeightfieldTerrain terrain(40, 40, 50.0f, [](float x, float) { return x * 0.1f; });
  world->SetWorldCollisionMesh(terrain.GetMesh(), true);
  ASSERT_TRUE(Trace(VisVector_cl(500, 400, 300), VisVector_cl(500, 400, -300)));
  EXPECT_NEAR(result.hitPoint.z, 50.0f, 1e-2f);
  // A slanting trace from one cell into the next.
  ASSERT_TRUE(Trace(VisVector_cl(100, 100, 100), VisVector_cl(300, 300, 0)));
  EXPECT_LT(result.hitPoint.z, 100.0f);
  EXPECT_NEAR(result.hitPoint.z, result.hitPoint.x * 0.1f, 1e-2f);
  world->SetWorldCollisionMesh(nullptr, false);
}

// A long line of sight over a callback mesh: each cell asks the mesh only for the faces around its
// own piece of the segment, so a face met far from the start is found although the faces under the
// whole segment are many more than one query holds.
TEST_F(WorldQueries, ALongSightLineOverACallbackMeshMeetsTheFarRidge) {
  HeightfieldTerrain terrain(40, 40, 50.0f, [](float x, float) { return x > 1500.0f ? (x - 1500.0f) * 0.5f : 0.0f; });
  ASSERT_GT(terrain.GetTriangleCount(), PHCollisionMesh::kResultCapacity);
  const float bounds[6] = {0, 0, -100, 2000, 2000, 1000};
  world->SetBounds(false, bounds);
  world->SetWorldCollisionMesh(terrain.GetMesh(), true);
  for (const float y : {100.0f, 1000.0f}) {
    SCOPED_TRACE(y);
    ASSERT_TRUE(Trace(VisVector_cl(100, y, 30), VisVector_cl(1900, y + 800, 30)));
    EXPECT_NEAR(result.hitPoint.x, 1560.0f, 1e-2f);
    EXPECT_NEAR(result.hitPoint.z, 30.0f, 1e-2f);
  }
  world->SetWorldCollisionMesh(nullptr, false);
}

TEST_F(WorldQueries, TheMoveTestAsksOneObject) {
  PHCollisionObject* block = Block(VisVector_cl(0, 0, 0), 20);
  PHPhysicsObject* crate = Box(VisVector_cl(100, 0, 0), 10);
  world->AddPhysicsObject(crate);
  ASSERT_TRUE(world->CheckObjectMove(VisVector_cl(-50, 0, 0), VisVector_cl(200, 0, 0), block, result));
  EXPECT_EQ(result.hitObject, block);
  EXPECT_NEAR(result.hitPoint.x, -10.0f, 1e-3f);
  ASSERT_TRUE(world->CheckObjectMove(VisVector_cl(-50, 0, 0), VisVector_cl(200, 0, 0), crate, result));
  EXPECT_EQ(result.hitObject, nullptr);
  EXPECT_EQ(result.hitGeom, crate->GetBody(0)->GetGeom(0));
  EXPECT_NEAR(result.hitPoint.x, 95.0f, 1e-3f);
  EXPECT_FALSE(world->CheckObjectMove(VisVector_cl(-50, 50, 0), VisVector_cl(200, 50, 0), crate, result));
}

TEST_F(WorldQueries, ThePenetrationTestMeasuresTheDeepestContact) {
  WorldMesh(Ground());
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 4.98f), 10);
  world->AddPhysicsObject(crate);
  float deepest = -1.0f;
  EXPECT_EQ(world->CheckObjectCollision(crate, deepest), 0);
  EXPECT_NEAR(deepest, 0.02f, 1e-4f);
  crate->SetPosition(VisVector_cl(0, 0, 30));
  EXPECT_EQ(world->CheckObjectCollision(crate, deepest), 0);
  EXPECT_FLOAT_EQ(deepest, 0.0f);
  // Another body overlapping it counts too.
  PHPhysicsObject* other = Box(VisVector_cl(9, 0, 30), 10);
  world->AddPhysicsObject(other);
  world->CheckObjectCollision(crate, deepest);
  EXPECT_NEAR(deepest, 1.0f, 1e-3f);
  // The world mesh it registered for the test is gone again.
  for (int i = 0; i < crate->GetCollisionInfoCount(); ++i)
    EXPECT_NE(crate->GetCollisionInfo(i).mesh, world->GetWorldCollisionMesh());
}

}  // namespace
