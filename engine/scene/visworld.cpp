/*
 * Holds the loaded world and builds it from a world file. Vision::LoadWorld parses the file into a
 * temporary result, unloads the old world, then BuildGeometry moves the mesh into a
 * VisWorldGeometry_t with surfaces, handles, a triangle tree and collision forms, and VisWorld_cl
 * takes ownership of it. Lights and entities from the file's nodes follow once the geometry
 * stands. The sub-mesh index serves as the primitive id, so the per-primitive lists must keep the
 * length and order of the mesh's sub-meshes. The geometry queries answer with zero, -1 or null
 * when no world is loaded.
 */
#include "engine/scene/visworld.h"

#include <algorithm>

#include "engine/scene/visbaseentity.h"
#include "engine/core/viscore.h"
#include "engine/scene/visgame.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visgltfloader.h"
#include "engine/scene/vislightsource.h"
#include "engine/internal/vismaterialutil.h"
#include "engine/internal/vistraceprimitives.h"
#include "engine/internal/visstringutil.h"
#include "engine/scene/visworldgeometry.h"

VisWorld_cl::VisWorld_cl() = default;
VisWorld_cl::~VisWorld_cl() = default;

void VisWorld_cl::GetWorldExtensions(float& x1, float& y1, float& z1, float& x2, float& y2, float& z2) const {
  VisBoundingBox_cl b;
  GetWorldExtensions(b);
  x1 = b.m_vMin.x; y1 = b.m_vMin.y; z1 = b.m_vMin.z;
  x2 = b.m_vMax.x; y2 = b.m_vMax.y; z2 = b.m_vMax.z;
}

void VisWorld_cl::GetWorldExtensions(VisBoundingBox_cl& box) const {
  // A mesh whose box is invalid gives the same zero box as no world, so callers don't see the
  // empty box's huge inverted limits.
  if (m_pGeometry && m_pGeometry->mesh.m_Box.IsValid()) box = m_pGeometry->mesh.m_Box;
  else box.Set(VisVector_cl(), VisVector_cl());
}

int VisWorld_cl::GetPrimitiveCount() const { return m_pGeometry ? int(m_pGeometry->mesh.m_SubMeshes.size()) : 0; }

int VisWorld_cl::GetSurfaceIDFromPrimitiveID(int primitiveId) const {
  if (!m_pGeometry || primitiveId < 0 || primitiveId >= GetPrimitiveCount()) return -1;
  return m_pGeometry->mesh.m_SubMeshes[size_t(primitiveId)].m_iSurface;
}

uint32_t VisWorld_cl::GetPrimitiveCollisionFlags(int primitiveId) const {
  if (!m_pGeometry || primitiveId < 0 || primitiveId >= GetPrimitiveCount()) return 0;
  return m_pGeometry->primitiveMask[size_t(primitiveId)];
}

int VisWorld_cl::GetSurfaceCount() const { return m_pGeometry ? int(m_pGeometry->handles.size()) : 0; }

VisSurfaceHandle_cl* VisWorld_cl::GetSurfaceHandle(const char* name) const {
  if (!m_pGeometry) return nullptr;
  for (const auto& h : m_pGeometry->handles)
    if (VisStrEqualNoCase(h->GetName(), name)) return h.get();
  return nullptr;
}

VisSurfaceHandle_cl* VisWorld_cl::GetSurfaceHandleByIndex(int i) const {
  if (!m_pGeometry || i < 0 || i >= GetSurfaceCount()) return nullptr;
  return m_pGeometry->handles[size_t(i)].get();
}

int VisWorld_cl::GetTriangleCount() const { return m_pGeometry ? m_pGeometry->mesh.GetTriangleCount() : 0; }

void VisWorld_cl::EnableLinearDepthFog(float start, float end, const VColorRef& color) {
  m_iFogMode = VIS_FOG_LINEAR;
  m_fFogStart = start;
  m_fFogEnd = end;
  m_FogColor = color;
}

void VisWorld_cl::EnableExpDepthFog(float density, const VColorRef& color) {
  m_iFogMode = VIS_FOG_EXP;
  m_fFogDensity = density;
  m_FogColor = color;
}

void VisWorld_cl::EnableExp2DepthFog(float density, const VColorRef& color) {
  m_iFogMode = VIS_FOG_EXP2;
  m_fFogDensity = density;
  m_FogColor = color;
}

void VisWorld_cl::DisableDepthFog() { m_iFogMode = VIS_FOG_NONE; }

// Hands back the stored values whatever the mode: an Enable call sets just its own parameters and
// DisableDepthFog none, so GetDepthFogMode tells which of them apply.
void VisWorld_cl::GetDepthFog(float& start, float& end, float& density, VColorRef& color) const {
  start = m_fFogStart;
  end = m_fFogEnd;
  density = m_fFogDensity;
  color = m_FogColor;
}

void VisWorld_cl::SetGeometry(std::unique_ptr<VisWorldGeometry_t> geometry, const char* fileName) {
  // Clear also empties m_sFileName, so the new name has to be stored after it.
  Clear();
  m_pGeometry = std::move(geometry);
  m_sFileName = fileName ? fileName : "";
}

void VisWorld_cl::Clear() {
  // The backend's cache is keyed by the geometry's address. It must be released while the object
  // still exists, or a later geometry at the same address could match stale data.
  if (m_pGeometry && VisCore::Get().Backend()) VisCore::Get().Backend()->ReleaseCache(m_pGeometry.get());
  m_pGeometry.reset();
  m_sFileName.clear();
}

// --- loading (Vision::LoadWorld) ---

namespace {

// The mean of the vertex normals of triangle t, or its face normal where they cancel out.
VisVector_cl TriangleNormalOf(const VisMeshData_t& m, size_t t) {
  const uint32_t* i = &m.m_Indices[t * 3];
  VisVector_cl n;
  if (m.m_Normals.size() == m.m_Positions.size())
    n = VisGetVec3(m.m_Normals, i[0]) + VisGetVec3(m.m_Normals, i[1]) + VisGetVec3(m.m_Normals, i[2]);
  // A sum shorter than 1e-6 has no usable direction: (0,0,1), (0,0,-1) and a zero normal cancel
  // out, and a mesh without one normal per position leaves n at zero. Both cases take the cross
  // product of two edges, whose sign follows the corner order.
  if (n.GetLength() < 1e-6f) {
    const VisVector_cl a = VisGetVec3(m.m_Positions, i[0]), b = VisGetVec3(m.m_Positions, i[1]),
                       c = VisGetVec3(m.m_Positions, i[2]);
    n = (b - a).Cross(c - a);
  }
  const float length = n.GetLength();
  // A triangle with no area gives the zero vector, so callers can't count on unit length.
  return length >= 1e-6f ? n / length : VisVector_cl();
}

// The collision form of each primitive: a fan becomes its polygon (the fan's centre, then the
// outer vertices in order), any other primitive a triangle array.
void BuildCollisionPrimitives(VisWorldGeometry_t& g, const std::vector<uint8_t>& fans) {
  const VisMeshData_t& m = g.mesh;
  g.collision.resize(m.m_SubMeshes.size());
  for (size_t s = 0; s < m.m_SubMeshes.size(); ++s) {
    const VisSubMesh_t& sm = m.m_SubMeshes[s];
    VisWorldCollisionPrimitive_t& c = g.collision[s];
    const size_t surface = size_t(sm.m_iSurface);
    // A surface id of -1 becomes a huge size_t and fails the range test, which leaves the
    // primitive single-sided.
    c.flags = surface < g.surfaces.size() && g.surfaces[surface] && g.surfaces[surface]->IsDoubleSided() ? 1 : 0;
    const size_t first = sm.m_iFirstIndex / 3, count = sm.m_iIndexCount / 3;
    if (s < fans.size() && fans[s] != 0 && count > 0) {
      c.type = 1;
      // A fan of triangles (c,v1,v2), (c,v2,v3), (c,v3,v4) gives c and v1 here, then the third
      // corners v2, v3 and v4: count + 2 vertices, so five for three triangles. The first
      // triangle's normal stands for the whole polygon.
      c.polygon.push_back(m.m_Indices[first * 3]);
      c.polygon.push_back(m.m_Indices[first * 3 + 1]);
      for (size_t t = first; t < first + count; ++t) c.polygon.push_back(m.m_Indices[t * 3 + 2]);
      const VisVector_cl n = TriangleNormalOf(m, first);
      c.polygonNormal[0] = n.x;
      c.polygonNormal[1] = n.y;
      c.polygonNormal[2] = n.z;
      continue;
    }
    c.type = 2;
    c.triangles.reserve(count * 9);
    c.normals.reserve(count * 3);
    for (size_t t = first; t < first + count; ++t) {
      for (int k = 0; k < 3; ++k) {
        const VisVector_cl v = VisGetVec3(m.m_Positions, m.m_Indices[t * 3 + size_t(k)]);
        c.triangles.insert(c.triangles.end(), {v.x, v.y, v.z});
      }
      const VisVector_cl n = TriangleNormalOf(m, t);
      c.normals.insert(c.normals.end(), {n.x, n.y, n.z});
    }
  }
}

std::unique_ptr<VisWorldGeometry_t> BuildGeometry(VisGltfResult_t& r, const char* fileName) {
  auto g = std::make_unique<VisWorldGeometry_t>();
  g->mesh = std::move(r.mesh);
  g->mesh.m_Joints.clear();
  g->mesh.m_Weights.clear();
  g->mesh.m_MorphDeltas.clear();
  VisMakeSurfaces(r.materials, fileName, g->surfaces);
  for (size_t i = 0; i < r.materials.size(); ++i) {
    auto h = std::make_unique<VisSurfaceHandle_cl>();
    h->m_iId = int(i);
    h->m_sName = r.materials[i].name;
    h->m_sUserData = r.materials[i].userData;
    g->handles.push_back(std::move(h));
  }
  // All bits are set, bit 0 among them, so each primitive starts out taking part in collisions.
  g->primitiveMask.assign(g->mesh.m_SubMeshes.size(), 0xffffffffu);
  const size_t tris = g->mesh.m_Indices.size() / 3;
  g->trianglePrimitive.assign(tris, 0);
  std::vector<VisBoundingBox_cl> boxes(tris);
  const std::vector<float>& p = g->mesh.m_Positions;
  for (size_t s = 0; s < g->mesh.m_SubMeshes.size(); ++s) {
    const VisSubMesh_t& sm = g->mesh.m_SubMeshes[s];
    // Index ranges become triangle numbers: first index 6 with 9 indices covers triangles 2, 3 and
    // 4.
    for (uint32_t t = sm.m_iFirstIndex / 3; t < (sm.m_iFirstIndex + sm.m_iIndexCount) / 3; ++t) {
      g->trianglePrimitive[t] = uint32_t(s);
      for (int k = 0; k < 3; ++k) {
        uint32_t v = g->mesh.m_Indices[size_t(t) * 3 + size_t(k)];
        boxes[t].ExpandToInclude(VisGetVec3(p, v));
      }
    }
  }
  for (VisBoundingBox_cl& box : boxes) box = VisTraceTreeBox(box);
  g->bvh.Build(boxes);
  BuildCollisionPrimitives(*g, r.fanSubMeshes);
  return g;
}

// The rotation of a placed node with its scale taken out (unit axes).
VisMatrix3x3_cl UnitRotation(const VisMatrix4x4_cl& world) {
  VisMatrix3x3_cl rot = world.GetRotation();
  for (int c = 0; c < 3; ++c) rot.SetColumn(c, rot.GetColumn(c).GetNormalized());
  return rot;
}

}  // namespace

namespace Vision {

void UnloadWorld() {
  VisCore& core = VisCore::Get();
  // Entities go first because those placed by the file have the container as parent. LoadWorld
  // makes the container with new, so it is deleted by hand.
  Game.RemoveAllEntities();
  if (core.m_pContainer) {
    delete core.m_pContainer;
    core.m_pContainer = nullptr;
  }
  // Walks backwards so that taking a light out of the list doesn't shift the ones still to be
  // visited. Lights that didn't come from the file stay.
  for (size_t i = core.m_Lights.size(); i-- > 0;)
    if (core.m_Lights[i]->m_bFromWorld) Game.RemoveLight(core.m_Lights[i]);
  World.Clear();
  World.DisableDepthFog();
}

// Before initialisation the current world is left as it is; an empty name or an unreadable file
// still unloads it and returns false.
bool LoadWorld(const char* fileName) {
  VisCore& core = VisCore::Get();
  if (!core.m_bInitialized) {
    VisReportError("LoadWorld: the engine is not initialised");
    return false;
  }
  // The name is copied before UnloadWorld, which empties World's own file name, so passing
  // World.GetFileName() to reload works.
  std::string name = fileName ? fileName : "";
  if (name.empty()) {
    VisReportError("LoadWorld: no file name");
    UnloadWorld();
    return false;
  }
  if (!VisHasExtension(name)) name += ".v3d";
  VisGltfResult_t r;
  std::string err;
  const bool ok = VisLoadGltfFile(name.c_str(), VIS_GLTF_WORLD, r, err);
  UnloadWorld();
  if (!ok) {
    VisReportError("World '%s' cannot be loaded: %s", name.c_str(), err.c_str());
    return false;
  }
  World.SetGeometry(BuildGeometry(r, name.c_str()), name.c_str());
  core.m_pContainer = new VisBaseEntity_cl();
  core.m_pContainer->SetObjectKey("WorldContainer");
  for (const VisGltfNode_t& n : r.nodes) {
    if (!n.isLight) continue;
    // Without a range in the file a directed light gets 0 and other kinds get 500.
    VisLightSource_cl* l = Game.CreateLight(n.world.GetTranslation(), n.lightType,
                                            n.range > 0 ? n.range : (n.lightType == VIS_LIGHT_DIRECTED ? 0.0f : 500.0f));
    l->m_bFromWorld = true;
    l->SetRotationMatrix(UnitRotation(n.world));
    l->SetObjectKey(n.name.c_str());
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
    l->SetColor(VColorRef(uint8_t(n.color[0] * 255 + 0.5f), uint8_t(n.color[1] * 255 + 0.5f),
                          uint8_t(n.color[2] * 255 + 0.5f)));
    l->SetIntensity(n.intensity);
  }
  for (const VisGltfNode_t& n : r.nodes) {
    if (!n.isEntity) continue;
    VisBaseEntity_cl* e = Game.CreateEntity(n.entityClass.c_str(), n.world.GetTranslation(), core.m_pContainer,
                                            n.entityModel.empty() ? nullptr : n.entityModel.c_str(),
                                            n.entityParams.empty() ? nullptr : n.entityParams.c_str());
    // A failed entity is reported and skipped; the load still returns true.
    if (!e) {
      VisReportWarning("World '%s': entity '%s' cannot be created", name.c_str(), n.name.c_str());
      continue;
    }
    e->SetRotationMatrix(UnitRotation(n.world));
    e->SetObjectKey(n.entityKey.c_str());
  }
  return true;
}

}  // namespace Vision
