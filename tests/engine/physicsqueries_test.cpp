// The physics layer's view of the engine: each world primitive's collision form with its
// normals and flags, and the collision mesh of an entity's model.
#include <gtest/gtest.h>

#include "engine/scene/visphysics.h"
#include "enginetestenv.h"

namespace {

class PhysicsQueries : public EngineTest {};

TEST_F(PhysicsQueries, EveryWorldPrimitiveIsATriangleArrayWithItsNormalsAndSides) {
  // Before a world is loaded there are no primitives, and a query for one is refused.
  EXPECT_EQ(Vision::Physics.GetNumOfPrimitives(), 0);
  VisColMeshTriArray_t array;
  EXPECT_FALSE(Vision::Physics.GetCollisionMeshTriangleArray(0, array));
  ASSERT_TRUE(Vision::LoadWorld("ground"));
  ASSERT_EQ(Vision::Physics.GetNumOfPrimitives(), 2);
  EXPECT_EQ(Vision::Physics.GetPrimitiveColMeshType(0), VIS_COLMESH_TRIANGLEARRAY);
  // The world has two primitives, so index 2 is one past the end. Type and flags answer such an
  // index with a neutral value.
  EXPECT_EQ(Vision::Physics.GetPrimitiveColMeshType(2), VIS_COLMESH_NONE);
  EXPECT_EQ(Vision::World.GetPrimitiveCollisionFlags(0) & 1u, 1u);
  EXPECT_EQ(Vision::World.GetPrimitiveCollisionFlags(5), 0u);
  VisColMeshPolygon_t polygon;
  EXPECT_FALSE(Vision::Physics.GetCollisionMeshPolygon(0, polygon));

  ASSERT_TRUE(Vision::Physics.GetCollisionMeshTriangleArray(0, array));
  EXPECT_EQ(array.m_iTriangleCount, 32);
  EXPECT_EQ(array.m_iFlags, 0);
  // Strides are counted in bytes, so the pointers step as char before they are read as floats.
  // There is one normal for each triangle.
  for (int t = 0; t < array.m_iTriangleCount; ++t) {
    const float* n =
        reinterpret_cast<const float*>(reinterpret_cast<const char*>(array.m_pNormals) + t * array.m_iNormalStride);
    EXPECT_FLOAT_EQ(n[2], 1.0f);
    const float* v =
        reinterpret_cast<const float*>(reinterpret_cast<const char*>(array.m_pTriangles) + t * array.m_iTriangleStride);
    // The z values of the three corners lie at 2, 5 and 8, and the floor lies at height zero.
    EXPECT_FLOAT_EQ(v[2] + v[5] + v[8], 0.0f);
  }
  // The wall is double-sided and faces -x.
  ASSERT_TRUE(Vision::Physics.GetCollisionMeshTriangleArray(1, array));
  EXPECT_EQ(array.m_iTriangleCount, 2);
  EXPECT_EQ(array.m_iFlags, 1);
  EXPECT_FLOAT_EQ(array.m_pNormals[0], -1.0f);
  EXPECT_FLOAT_EQ(array.m_pTriangles[0], 300.0f);
}

TEST_F(PhysicsQueries, AnEntitysCollisionMeshIsItsModelInModelSpace) {
  // The entity stands at x = 500, yet the bounds found below are centred on x = 0, which shows
  // that the vertices are given in model space.
  VisBaseEntity_cl* box = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(500, 0, 0), nullptr, "box.v3o");
  VisBaseEntity_cl* bare = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  ASSERT_NE(box, nullptr);
  VisColMeshIndexedTriSet_t set;
  // An entity without a model is refused and the set stays empty.
  EXPECT_FALSE(Vision::Physics.GetCollisionMeshEntity(bare, set));
  EXPECT_EQ(set.m_iTriangleCount, 0);
  ASSERT_TRUE(Vision::Physics.GetCollisionMeshEntity(box, set));
  ASSERT_EQ(set.m_iTriangleCount, 12);
  VisBoundingBox_cl bounds;
  for (int t = 0; t < set.m_iTriangleCount; ++t) {
    EXPECT_EQ(set.m_pFlags[t * set.m_iFlagStride], 0);
    const uint32_t* i =
        reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(set.m_pIndices) + t * set.m_iIndexStride);
    for (int k = 0; k < 3; ++k) {
      // Fatal, as the index is used to read a vertex right after.
      ASSERT_LT(int(i[k]), set.m_iVertexCount);
      const float* v =
          reinterpret_cast<const float*>(reinterpret_cast<const char*>(set.m_pVertices) + i[k] * set.m_iVertexStride);
      bounds.ExpandToInclude(VisVector_cl(v[0], v[1], v[2]));
    }
    // Each normal is a unit axis pointing out of the box.
    const float* n = set.m_pNormals + t * 3;
    // The squared length is enough here, since it is 1 exactly when the length is 1.
    EXPECT_FLOAT_EQ(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f);
  }
  EXPECT_TRUE(bounds.m_vMin.IsEqual(VisVector_cl(-50, -50, 0), 1e-4f));
  EXPECT_TRUE(bounds.m_vMax.IsEqual(VisVector_cl(50, 50, 100), 1e-4f));
}

}  // namespace
