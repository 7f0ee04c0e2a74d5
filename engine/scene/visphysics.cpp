/*
 * Describes collision geometry to callers as pointers, strides and counts, without copying
 * vertices or indices. Entity queries read the model's mesh and add normals and flags per
 * triangle, built in member buffers. World queries look a primitive up by its id and point into
 * the world's stored data. The mesh queries reset their output first, so a false return leaves a
 * default description.
 */
#include "engine/scene/visphysics.h"

#include "engine/core/visglobals.h"
#include "engine/internal/vismodeldata.h"
#include "engine/model/vismodel.h"
#include "engine/render/vissurface.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visworld.h"
#include "engine/scene/visworldgeometry.h"

bool VisPhysics_cl::GetEntityBoundingBox(const VisBaseEntity_cl* entity, VisBoundingBox_cl& box) const {
  box = VisBoundingBox_cl();
  if (!entity || !entity->GetModel()) return false;
  return entity->GetModel()->GetModelBoundingBox(box);
}

bool VisPhysics_cl::GetCollisionMeshEntity(const VisBaseEntity_cl* entity, VisColMeshIndexedTriSet_t& out) {
  out = VisColMeshIndexedTriSet_t();
  const VisModelInterface_cl* model = entity ? entity->GetModel() : nullptr;
  const VisMeshData_t* mesh = model ? model->GetMeshData() : nullptr;
  if (!mesh || mesh->GetTriangleCount() == 0 || mesh->m_Positions.empty()) return false;
  const size_t triangles = size_t(mesh->GetTriangleCount());
  // These buffers serve every entity queried through this object: the next call overwrites, and
  // may reallocate, what an earlier result points to.
  m_EntityNormals.assign(triangles * 3, 0.0f);
  m_EntityFlags.assign(triangles, 0);
  for (const VisSubMesh_t& sm : mesh->m_SubMeshes) {
    const VisSurface_cl* surface =
        sm.m_iSurface >= 0 && sm.m_iSurface < model->GetSurfaceCount() ? model->GetSurface(sm.m_iSurface) : nullptr;
    // Bit 1 marks double-sided, bit 2 any transparency, so a surface with both gives 3. A submesh
    // without a valid surface keeps 0.
    uint8_t flags = 0;
    if (surface && surface->IsDoubleSided()) flags |= 1;
    if (surface && surface->GetTransparencyType() != VIS_TRANSP_NONE) flags |= 2;
    // Index positions become triangle numbers: first index 6 with count 9 covers triangles 2 to 4.
    // The second bound keeps writes inside m_EntityFlags.
    for (size_t t = sm.m_iFirstIndex / 3; t < (sm.m_iFirstIndex + sm.m_iIndexCount) / 3 && t < triangles; ++t)
      m_EntityFlags[t] = flags;
  }
  const bool haveNormals = mesh->m_Normals.size() == mesh->m_Positions.size();
  for (size_t t = 0; t < triangles; ++t) {
    const uint32_t* i = &mesh->m_Indices[t * 3];
    VisVector_cl n;
    if (haveNormals)
      n = VisGetVec3(mesh->m_Normals, i[0]) + VisGetVec3(mesh->m_Normals, i[1]) + VisGetVec3(mesh->m_Normals, i[2]);
    // Missing vertex normals, or ones that cancel out, fall back to the cross product of two
    // edges, whose direction follows the winding.
    if (n.GetLength() < 1e-6f) {
      const VisVector_cl a = VisGetVec3(mesh->m_Positions, i[0]), b = VisGetVec3(mesh->m_Positions, i[1]),
                         c = VisGetVec3(mesh->m_Positions, i[2]);
      n = (b - a).Cross(c - a);
    }
    const float length = n.GetLength();
    // A degenerate triangle keeps its near-zero normal, which avoids dividing by zero.
    if (length >= 1e-6f) n = n / length;
    m_EntityNormals[t * 3] = n.x;
    m_EntityNormals[t * 3 + 1] = n.y;
    m_EntityNormals[t * 3 + 2] = n.z;
  }
  out.m_pVertices = mesh->m_Positions.data();
  out.m_iVertexStride = 3 * sizeof(float);
  out.m_iVertexCount = mesh->GetVertexCount();
  out.m_pIndices = mesh->m_Indices.data();
  // One stride step spans a whole triangle, three indices.
  out.m_iIndexStride = 3 * sizeof(uint32_t);
  out.m_iTriangleCount = int(triangles);
  out.m_pNormals = m_EntityNormals.data();
  out.m_iNormalStride = 3 * sizeof(float);
  out.m_pFlags = m_EntityFlags.data();
  out.m_iFlagStride = 1;
  return true;
}

namespace {

// Null without world geometry or for an id out of range; callers still check the type themselves.
const VisWorldCollisionPrimitive_t* Primitive(int primitiveId) {
  const VisWorldGeometry_t* g = Vision::World.GetGeometry();
  if (!g || primitiveId < 0 || size_t(primitiveId) >= g->collision.size()) return nullptr;
  return &g->collision[size_t(primitiveId)];
}

}  // namespace

int VisPhysics_cl::GetNumOfPrimitives() const { return Vision::World.GetPrimitiveCount(); }

int VisPhysics_cl::GetPrimitiveColMeshType(int primitiveId) const {
  const VisWorldCollisionPrimitive_t* p = Primitive(primitiveId);
  return p ? p->type : VIS_COLMESH_NONE;
}

bool VisPhysics_cl::GetCollisionMeshPolygon(int primitiveId, VisColMeshPolygon_t& out) const {
  out = VisColMeshPolygon_t();
  const VisWorldCollisionPrimitive_t* p = Primitive(primitiveId);
  if (!p || p->type != VIS_COLMESH_POLYGON) return false;
  out.m_pVertices = Vision::World.GetGeometry()->mesh.m_Positions.data();
  out.m_iVertexStride = 3 * sizeof(float);
  out.m_pIndices = p->polygon.data();
  // Counts the polygon's corners, not the vertices in the shared world array that its indices
  // point into.
  out.m_iVertexCount = int(p->polygon.size());
  out.m_pNormal = p->polygonNormal;
  out.m_iFlags = p->flags;
  return true;
}

bool VisPhysics_cl::GetCollisionMeshTriangleArray(int primitiveId, VisColMeshTriArray_t& out) const {
  out = VisColMeshTriArray_t();
  const VisWorldCollisionPrimitive_t* p = Primitive(primitiveId);
  if (!p || p->type != VIS_COLMESH_TRIANGLEARRAY) return false;
  out.m_pTriangles = p->triangles.data();
  out.m_iTriangleStride = 9 * sizeof(float);
  // Nine floats make a triangle, three corners of x, y and z, so 18 floats give 2.
  out.m_iTriangleCount = int(p->triangles.size() / 9);
  out.m_pNormals = p->normals.data();
  out.m_iNormalStride = 3 * sizeof(float);
  out.m_iFlags = p->flags;
  return true;
}
