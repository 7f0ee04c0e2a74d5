/*
 * Builds collision objects and meshes out of the engine's geometry. For an entity,
 * CreateCollisionObjectForEntity picks the source by collision mode, bones and the caller's flags:
 * a mesh the world already has, a physics object, the engine's collision mesh or the model's own
 * triangles, with a bounding box when no triangle results. A mesh buffer becomes an object of its
 * own, and the last two functions append engine primitives to a mesh the caller holds. Both object
 * builders move their source to the origin while reading it and put it back afterwards, so no
 * return may come between.
 */
#include "physics/phentitycollision.h"

#include <vector>

#include "app/gameentity.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "engine/model/vismodel.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phlimits.h"
#include "physics/phprimitives.h"
#include "physics/phworld.h"

namespace {

// The engine classes whose entities carry model properties, asked once per run (again while
// the engine does not know a class yet).
struct EntityClasses {
  // Indexed like kNames in HasModelProperties; both arrays here and that list must keep the same
  // length.
  const VType* types[3] = {nullptr, nullptr, nullptr};
  bool asked[3] = {false, false, false};
};

EntityClasses gClasses;

bool HasModelProperties(const VisBaseEntity_cl* entity) {
  static const char* const kNames[3] = {"GameEntity_cl", "PhysicsGameEntity_cl", "StaticAnimation_cl"};
  for (int i = 0; i < 3; ++i) {
    if (!gClasses.asked[i]) {
      gClasses.types[i] = Vision::Game.GetClassID(kNames[i]);
      // Only a class that was found counts as asked, so a lookup that came too early is repeated
      // on the next call instead of fixing a null for the whole run.
      gClasses.asked[i] = gClasses.types[i] != nullptr;
    }
    // The type must be equal: an entity of a class derived from one of the three does not match
    // through its base.
    if (gClasses.types[i] != nullptr && entity->GetTypeId() == gClasses.types[i]) return true;
  }
  return false;
}

// Gives an empty string instead of null, so the result can go straight into a BLString or a %s.
const char* ModelName(const VisBaseEntity_cl* entity) {
  const VisModelInterface_cl* model = entity->GetModel();
  const char* name = model != nullptr ? model->GetModelFileName() : nullptr;
  return name != nullptr ? name : "";
}

// The stride counts bytes, not elements: index 3 with stride 16 lies 48 bytes after the base. Both
// factors are widened first, so a large product does not overflow int.
template <class T>
const T* At(const void* base, int index, int stride) {
  return reinterpret_cast<const T*>(static_cast<const char*>(base) +
                                    static_cast<size_t>(index) * static_cast<size_t>(stride));
}

void Nine(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, float* out) {
  const VisVector_cl v[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    out[k * 3] = v[k].x;
    out[k * 3 + 1] = v[k].y;
    out[k * 3 + 2] = v[k].z;
  }
}

// Adds the triangle wound to agree with the stored normal, and its reverse when double-sided.
void AddOriented(PHCollisionMesh* mesh, VisVector_cl a, const VisVector_cl& b, VisVector_cl c,
                 const VisVector_cl& stored, bool doubleSided, int material) {
  VisVector_cl n;
  // Swapping two corners reverses the winding. When TriangleNormal returns false there is nothing
  // to compare and the given order stays. The corners a and c are taken by value because of this
  // swap.
  if (TriangleNormal(a, b, c, n) && n.Dot(stored) < 0.0f) std::swap(a, c);
  float nine[9];
  Nine(a, b, c, nine);
  mesh->AddTriangle(nine, material);
  if (doubleSided) {
    Nine(c, b, a, nine);
    mesh->AddTriangle(nine, material);
  }
}

// Bit 1 marks a double-sided triangle, as the mesh builder below reads it. A triangle with flags 1
// is left out by mode 3 but kept by modes 4 and 5; one with flags 3 is left out by all three.
// Other modes, including the -1 used without properties, keep everything.
bool Skipped(int mode, uint8_t flags) {
  switch (mode) {
    case 3: return (flags & 1) != 0;
    case 4: return (flags & 2) != 0;
    case 5: return (flags & 3) == 3;
    default: return false;
  }
}

// The bounding-box object's size and centre from the entity's model box.
bool EntityBox(const VisBaseEntity_cl* entity, float* bounds) {
  VisBoundingBox_cl box;
  // On failure the bounds are left untouched, so the caller's starting values stand.
  if (!Vision::Physics.GetEntityBoundingBox(entity, box)) return false;
  for (int k = 0; k < 3; ++k) {
    bounds[k] = box.m_vMin[k];
    bounds[3 + k] = box.m_vMax[k];
  }
  return true;
}

}  // namespace

const ModelProperties* GetEntityModelProperties(VisBaseEntity_cl* entity) {
  if (entity == nullptr || !HasModelProperties(entity)) return nullptr;
  // The class check goes by registered name, the cast by C++ type. An entity that passes the first
  // but is no GameEntity_cl still gets null.
  const auto* game = dynamic_cast<const GameEntity_cl*>(entity);
  return game != nullptr ? game->GetModelProperties() : nullptr;
}

bool BuildMeshFromEngineCollisionMesh(PHCollisionMesh** out, VisBaseEntity_cl* entity,
                                      const ModelProperties* properties) {
  *out = nullptr;
  VisColMeshIndexedTriSet_t set;
  if (entity == nullptr || !Vision::Physics.GetCollisionMeshEntity(entity, set)) return false;
  const int mode = properties != nullptr ? properties->physics.collisionMode : -1;
  // The first pass only counts, since the mesh is created with its room. A double-sided triangle
  // is stored twice: ten kept triangles, four of them double-sided, need room for 14. Both passes
  // must apply the same filter, or the count no longer fits.
  int room = 0;
  for (int t = 0; t < set.m_iTriangleCount; ++t) {
    const uint8_t flags = *At<uint8_t>(set.m_pFlags, t, set.m_iFlagStride);
    if (Skipped(mode, flags)) continue;
    room += (flags & 1) != 0 ? 2 : 1;
  }
  PHCollisionMesh* mesh = PHWorld::CreateCollisionMesh(ModelName(entity), room, false, nullptr);
  for (int t = 0; t < set.m_iTriangleCount; ++t) {
    const uint8_t flags = *At<uint8_t>(set.m_pFlags, t, set.m_iFlagStride);
    if (Skipped(mode, flags)) continue;
    const uint32_t* index = At<uint32_t>(set.m_pIndices, t, set.m_iIndexStride);
    VisVector_cl v[3];
    for (int k = 0; k < 3; ++k) {
      // The index is checked before it is used to read a vertex. One bad triangle discards the
      // whole mesh, and the output stays null, as set on entry.
      if (index[k] >= static_cast<uint32_t>(set.m_iVertexCount)) {
        LogPrintf("?BuildMeshFromEngineCollisionMesh(\"%s\"): triangle %d names vertex %u of %d; no mesh",
                  ModelName(entity), t, index[k], set.m_iVertexCount);
        delete mesh;
        return false;
      }
      const float* p = At<float>(set.m_pVertices, static_cast<int>(index[k]), set.m_iVertexStride);
      v[k].Set(p[0], p[1], p[2]);
    }
    const float* n = At<float>(set.m_pNormals, t, set.m_iNormalStride);
    AddOriented(mesh, v[0], v[1], v[2], VisVector_cl(n[0], n[1], n[2]), (flags & 1) != 0, 0);
  }
  mesh->Finish();
  mesh->BuildModel();
  *out = mesh;
  // True does not promise triangles: the mode may have left out every one, which the caller has to
  // check.
  return true;
}

bool BuildMeshFromModelTriangles(PHCollisionMesh** out, VisBaseEntity_cl* entity) {
  *out = nullptr;
  const VisModelInterface_cl* model = entity != nullptr ? entity->GetModel() : nullptr;
  if (model == nullptr) return false;
  const int triangles = model->GetNumOfCompactTriangles();
  if (triangles < 1) return false;
  std::vector<int> indices(static_cast<size_t>(triangles) * 3);
  model->CopyCompactModelTriangles(indices.data(), triangles);
  const int count = model->GetNumOfCompactVertices();
  std::vector<VisVector_cl> vertices(static_cast<size_t>(count));
  model->CopyCompactModelVertices(vertices.data(), count);
  PHCollisionMesh* mesh = PHWorld::CreateCollisionMesh(ModelName(entity), triangles, false, nullptr);
  for (int t = 0; t < triangles; ++t) {
    const int* i = &indices[static_cast<size_t>(t) * 3];
    // These indices are signed, so both ends are checked. A model without vertices fails here at
    // its first triangle.
    if (i[0] < 0 || i[1] < 0 || i[2] < 0 || i[0] >= count || i[1] >= count || i[2] >= count) {
      LogPrintf("?BuildMeshFromModelTriangles(\"%s\"): triangle %d names a vertex beyond the %d vertices; no mesh",
                ModelName(entity), t, count);
      delete mesh;
      return false;
    }
    float nine[9];
    Nine(vertices[static_cast<size_t>(i[0])], vertices[static_cast<size_t>(i[1])], vertices[static_cast<size_t>(i[2])],
         nine);
    // The compact triangles come without normals or flags, so each is added once with the winding
    // the model gives it.
    mesh->AddTriangle(nine, 0);
  }
  mesh->Finish();
  mesh->BuildModel();
  *out = mesh;
  return true;
}

void CreateCollisionObjectForEntity(PHWorld* world, VisBaseEntity_cl* entity, PHCollisionObject** out, bool fallback,
                                    bool boundingBoxOnly, PHPhysicsObject* physicsObject, bool forceNewMesh) {
  if (out == nullptr) return;
  *out = nullptr;
  if (entity == nullptr || entity->GetModel() == nullptr) return;
  const VisVector_cl keptPosition = entity->GetPosition();
  const VisMatrix3x3_cl keptRotation = entity->GetRotationMatrix();
  VisModelInterface_cl* model = entity->GetModel();
  if (model->GetNumOfCompactTriangles() < 1) return;
  const ModelProperties* properties = GetEntityModelProperties(entity);
  // An entity without properties is treated as mode 1, which prefers the model's own triangles.
  const int mode = properties != nullptr ? properties->physics.collisionMode : 1;
  bool fallbackBox = false;
  // Mode 0 yields an object only when the caller asks for the fallback. That object is a plain
  // box: it gets no mesh, no surface values and no reference transform.
  if (properties != nullptr && mode == 0) {
    if (!fallback) return;
    fallbackBox = true;
  }
  PHCollisionObject* object = PHWorld::CreateCollisionObject();
  if (properties != nullptr && mode != 0)
    object->SetSurface(properties->physics.friction, properties->physics.bounce, properties->physics.bounceVelocity);

  // With the entity at the origin and unrotated, the bounds are read in the model's own space; the
  // kept position is added once, further down. All early returns lie above this point.
  entity->SetPosition(VisVector_cl());
  entity->SetRotationMatrix(VisMatrix3x3_cl());
  float bounds[6] = {0, 0, 0, 0, 0, 0};
  PHCollisionMesh* mesh = nullptr;
  if (!fallbackBox && !boundingBoxOnly && mode != 2) {
    const BLString name(ModelName(entity));
    // A mesh found by model name is shared and gains a reference for this object. Without a world,
    // or when a new mesh is forced, the lookup is skipped.
    PHCollisionMesh* shared = world != nullptr && !forceNewMesh ? world->FindCollisionMesh(name) : nullptr;
    if (shared != nullptr) {
      mesh = shared;
      shared->AddRef();
    } else if (physicsObject != nullptr) {
      mesh = PHWorld::CreateCollisionMesh(name.c_str(), 0, false, physicsObject);
      mesh->BuildModel();
    } else if ((properties != nullptr && mode != 1) || model->GetNumOfBones() != 0) {
      BuildMeshFromEngineCollisionMesh(&mesh, entity, properties);
    } else {
      BuildMeshFromModelTriangles(&mesh, entity);
    }
    if (mesh != nullptr && mesh->GetNumTriangles() == 0) {
      // Every triangle left out: the object keeps its bounding box and no mesh.
      LogPrintf("!CreateCollisionObjectForEntity(\"%s\"): collision mode %d leaves no triangle; a bounding box is used",
                name.c_str(), mode);
      // Release gives up only this object's reference; the mesh is deleted when no other holder is
      // left.
      if (mesh->Release() == 0) delete mesh;
      mesh = nullptr;
    }
    if (mesh != nullptr) mesh->GetBounds(bounds);
  }
  if (mesh == nullptr) EntityBox(entity, bounds);
  VisVector_cl size(bounds[3] - bounds[0], bounds[4] - bounds[1], bounds[5] - bounds[2]);
  // Unusable bounds shrink to a box of size zero at the entity's position, so the object is still
  // created.
  if (!PHInRange(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    for (int k = 0; k < 6; ++k) bounds[k] = 0.0f;
    size.SetZero();
  }
  // Bounds from -1 to 3 on x and an entity at 10 give size 4 and centre -1 + 2 + 10 = 11. The
  // model offset set below is then 10 - 11 = -1, which leads from the centre back to the entity's
  // position.
  const VisVector_cl centre = VisVector_cl(bounds[0], bounds[1], bounds[2]) + size * 0.5f + keptPosition;

  object->SetCollisionMesh(mesh);
  object->SetEntity(entity);
  if (mesh != nullptr) object->SetMeshCollision(true);
  object->SetModelOffset(keptPosition - centre);
  object->SetBox(size.x, size.y, size.z);
  object->SetPosition(centre);
  object->SetRotation(keptRotation);
  object->UpdateBox();
  entity->SetPosition(keptPosition);
  entity->SetRotationMatrix(keptRotation);
  if (!fallbackBox) object->SetReferenceTransform(keptRotation, centre);
  *out = object;
}

void CreateCollisionObjectFromMeshBuffer(VisMeshBufferObject_cl* object, void* owner, int material,
                                         PHCollisionObject** out) {
  if (out == nullptr) return;
  *out = nullptr;
  VisMeshBuffer_cl* buffer = object != nullptr ? object->GetMeshBuffer() : nullptr;
  if (buffer == nullptr) return;
  const VisMBVertexDescriptor_t& desc = buffer->GetDescriptor();
  const int vertices = buffer->GetVertexCount();
  // Three floats must fit between the position offset and the end of the stride: with offset 12
  // the stride has to be at least 24. The check comes before the lock, so this return leaves no
  // buffer locked.
  if (desc.m_iPosOfs < 0 || desc.m_iStride < desc.m_iPosOfs + static_cast<int>(3 * sizeof(float)) || vertices < 0) {
    LogPrintf("?CreateCollisionObjectFromMeshBuffer: the buffer's vertices hold no positions; no object");
    return;
  }
  const VisVector_cl keptPosition = object->GetPosition();
  const VisMatrix3x3_cl keptRotation = object->GetRotationMatrix();
  const void* data = buffer->LockVertices();
  object->SetPosition(VisVector_cl());
  object->SetRotationMatrix(VisMatrix3x3_cl());
  PHCollisionObject* result = PHWorld::CreateCollisionObject();
  PHCollisionMesh* mesh = PHWorld::CreateCollisionMesh("", vertices / 3, true, nullptr);
  mesh->SetMaterialMode(PHCollisionMesh::kMaterialModeDirect);
  // Every three vertices in a row form one triangle, without an index list. Leftover vertices are
  // ignored: 8 vertices give 2 triangles.
  for (int t = 0; t + 2 < vertices; t += 3) {
    float nine[9];
    for (int k = 0; k < 3; ++k) {
      const float* p = At<float>(static_cast<const char*>(data) + desc.m_iPosOfs, t + k, desc.m_iStride);
      nine[k * 3] = p[0];
      nine[k * 3 + 1] = p[1];
      nine[k * 3 + 2] = p[2];
    }
    mesh->AddTriangle(nine, material);
  }
  // The corners have been copied through nine by now, so nothing below reads the locked data.
  buffer->UnLockVertices();
  mesh->Finish();
  mesh->BuildModel();
  float bounds[6] = {0, 0, 0, 0, 0, 0};
  // An empty buffer keeps the zero bounds: the object still gets its mesh, but has a box of size
  // zero and mesh collision is not switched on.
  if (mesh->GetNumTriangles() > 0) mesh->GetBounds(bounds);
  const VisVector_cl size(bounds[3] - bounds[0], bounds[4] - bounds[1], bounds[5] - bounds[2]);
  const VisVector_cl centre = VisVector_cl(bounds[0], bounds[1], bounds[2]) + size * 0.5f + keptPosition;
  result->SetCollisionMesh(mesh);
  result->SetOwner(owner);
  if (mesh->GetNumTriangles() > 0) result->SetMeshCollision(true);
  result->SetModelOffset(keptPosition - centre);
  result->SetBox(size.x, size.y, size.z);
  result->SetPosition(centre);
  result->SetRotation(keptRotation);
  result->UpdateBox();
  object->SetPosition(keptPosition);
  object->SetRotationMatrix(keptRotation);
  result->SetReferenceTransform(keptRotation, centre);
  *out = result;
}

void AddEngineCollisionPolygon(int primitive, PHCollisionMesh* mesh) {
  VisColMeshPolygon_t polygon;
  if (mesh == nullptr || !Vision::Physics.GetCollisionMeshPolygon(primitive, polygon) || polygon.m_iVertexCount < 3)
    return;
  const VisVector_cl normal(polygon.m_pNormal[0], polygon.m_pNormal[1], polygon.m_pNormal[2]);
  auto corner = [&polygon](int k) {
    const float* p = At<float>(polygon.m_pVertices, static_cast<int>(polygon.m_pIndices[k]), polygon.m_iVertexStride);
    return VisVector_cl(p[0], p[1], p[2]);
  };
  // A mesh that stores materials gets the primitive's number as the material, so a triangle can be
  // traced back to its source; otherwise it is 0.
  const int material = mesh->HasMaterials() ? primitive : 0;
  // Cuts the polygon into a fan around corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3,
  // 4). A fan covers exactly the polygon's area when the polygon is convex.
  for (int k = 1; k + 1 < polygon.m_iVertexCount; ++k)
    AddOriented(mesh, corner(0), corner(k), corner(k + 1), normal, (polygon.m_iFlags & 1) != 0, material);
}

void AddEngineCollisionTriangleArray(int primitive, PHCollisionMesh* mesh) {
  VisColMeshTriArray_t array;
  if (mesh == nullptr || !Vision::Physics.GetCollisionMeshTriangleArray(primitive, array)) return;
  const int material = mesh->HasMaterials() ? primitive : 0;
  // Each entry holds nine floats, its three corners in a row, with a normal of its own, while the
  // double-sided flag applies to the whole array. Finish is not called here, so the caller can add
  // further primitives first.
  for (int t = 0; t < array.m_iTriangleCount; ++t) {
    const float* v = At<float>(array.m_pTriangles, t, array.m_iTriangleStride);
    const float* n = At<float>(array.m_pNormals, t, array.m_iNormalStride);
    AddOriented(mesh, VisVector_cl(v[0], v[1], v[2]), VisVector_cl(v[3], v[4], v[5]), VisVector_cl(v[6], v[7], v[8]),
                VisVector_cl(n[0], n[1], n[2]), (array.m_iFlags & 1) != 0, material);
  }
}
