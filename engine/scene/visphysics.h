#pragma once
// Geometry queries on entities and the world's collision geometry, for the physics layer:
// bounding boxes, the collision mesh of an entity's model and the collision form of each world
// render primitive. The records point into data the engine keeps; see each query for how long.

#include <cstdint>
#include <vector>

class VisBaseEntity_cl;
class VisBoundingBox_cl;

// A world polygon: vertex positions (three floats at m_iVertexStride bytes apart), the vertex
// numbers in order around the polygon, its normal and flags (bit 0: double-sided).
struct VisColMeshPolygon_t {
  const float* m_pVertices = nullptr;
  int m_iVertexStride = 0;
  const uint32_t* m_pIndices = nullptr;
  int m_iVertexCount = 0;
  const float* m_pNormal = nullptr;
  int m_iFlags = 0;
};

// A world triangle array: nine floats (three corners) per triangle, a normal per triangle, and
// flags (bit 0: double-sided).
struct VisColMeshTriArray_t {
  const float* m_pTriangles = nullptr;
  int m_iTriangleStride = 0;
  int m_iTriangleCount = 0;
  const float* m_pNormals = nullptr;
  int m_iNormalStride = 0;
  int m_iFlags = 0;
};

// A model's collision mesh: vertex positions, three vertex numbers per triangle, a normal and a
// flag byte per triangle (bit 0: double-sided; bit 1: a see-through surface).
struct VisColMeshIndexedTriSet_t {
  const float* m_pVertices = nullptr;
  int m_iVertexStride = 0;
  int m_iVertexCount = 0;
  const uint32_t* m_pIndices = nullptr;
  int m_iIndexStride = 0;
  int m_iTriangleCount = 0;
  const float* m_pNormals = nullptr;
  int m_iNormalStride = 0;
  const uint8_t* m_pFlags = nullptr;
  int m_iFlagStride = 0;
};

enum VisColMeshType_e { VIS_COLMESH_NONE = 0, VIS_COLMESH_POLYGON = 1, VIS_COLMESH_TRIANGLEARRAY = 2 };

class VisPhysics_cl {
 public:
  // The model-space box of the entity's model; an empty box (minimum +3.4028235e38, maximum
  // -3.4028235e38) and false without a model or vertices.
  bool GetEntityBoundingBox(const VisBaseEntity_cl* entity, VisBoundingBox_cl& box) const;

  // The collision mesh of the entity's model in model space (the rest pose of a skinned model);
  // false without a model or triangles. The record stays valid until the next call.
  bool GetCollisionMeshEntity(const VisBaseEntity_cl* entity, VisColMeshIndexedTriSet_t& out);

  // The loaded world's render primitives, numbered 0 to GetNumOfPrimitives() - 1 (the ids of
  // VisWorld_cl); the records stay valid while the world stays loaded.
  int GetNumOfPrimitives() const;
  int GetPrimitiveColMeshType(int primitiveId) const;  // VisColMeshType_e
  bool GetCollisionMeshPolygon(int primitiveId, VisColMeshPolygon_t& out) const;
  bool GetCollisionMeshTriangleArray(int primitiveId, VisColMeshTriArray_t& out) const;

 private:
  std::vector<float> m_EntityNormals;
  std::vector<uint8_t> m_EntityFlags;
};
