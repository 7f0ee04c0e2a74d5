// The collision manager's frame: settings, the dispatch of geoms by class, the face pipeline
// the shape checks share, face modes and surfaces, water faces and the inside test.
#include "physics/phcollisionmanager.h"

#include <cmath>

#include "app/vworld.h"
#include "physics/phbody.h"
#include "physics/phcollisioninfo.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phgeom.h"
#include "physics/phlimits.h"
#include "physics/phoverflowlog.h"
#include "physics/phphysicsobject.h"
#include "physics/phsettings.h"
#include "physics/phworld.h"

namespace {

// Asks whether the world is destroyed before it asks for the instance. A missing world and a
// primitive without a surface both end at the same null test, before the first output is written.
bool EngineSurface(int primitive, PHFaceSurface& surface, int& mode) {
  if (VWorld::IsDestroyed()) return false;
  const VWorld* world = VWorld::GetInstance();
  const VSurfaceData* data = world != nullptr ? world->GetSurfaces().GetByPrimitive(primitive) : nullptr;
  if (data == nullptr) return false;
  // Friction is kept at a tenth of the surface's value, the same scale the constructor gives the
  // default: a surface friction of 8 is stored as 0.8.
  surface.friction = data->friction * 0.1f;
  surface.bounce = data->bounce;
  surface.bounceVelocity = data->bounceVelocity;
  mode = data->collisionMode;
  return true;
}

// A null partner counts as one that responds, so callers can pass either partner of an info
// without testing it.
bool NoResponse(const PHObject* o) {
  return o != nullptr && (o->GetCollisionMode() & PHYSIC_COLLISION_NORESPONSE) != 0;
}

}  // namespace

PHCollisionManager::PHCollisionManager() : mLookup(EngineSurface) {
  mDefault.friction = phsettings::DefaultFriction() * 0.1f;
  mDefault.bounce = 0.2f;
  mDefault.bounceVelocity = 0.1f;
  // The order must stay -x, +x, -y, +y, -z, +z. With normal . p + d = 0 and d = -1 each plane
  // starts one unit out along its normal, the first at x = -1.
  const VisVector_cl normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (int i = 0; i < 6; ++i) {
    mBoxPlanes[i].normal = normals[i];
    mBoxPlanes[i].d = -1.0f;
  }
  mCandidates.reserve(1024);
  mBoxFaces.reserve(kCandidateCapacity);
  mCylinderFaces.reserve(kCandidateCapacity);
}

PHCollisionManager::~PHCollisionManager() = default;

// Takes the friction as given, without the factor of a tenth that the constructor and the surface
// lookup apply, so the caller passes the already scaled value.
void PHCollisionManager::SetDefaultSurface(float friction, float bounce, float bounceVelocity) {
  mDefault.friction = friction;
  mDefault.bounce = bounce;
  mDefault.bounceVelocity = bounceVelocity;
}

void PHCollisionManager::SetTraceFilter(bool first, bool second, bool third) {
  mTraceFilter[0] = first;
  mTraceFilter[1] = second;
  mTraceFilter[2] = third;
}

void PHCollisionManager::SetSurfaceLookup(SurfaceLookup lookup) {
  mLookup = lookup != nullptr ? lookup : EngineSurface;
}

// ---------------------------------------------------------------- faces

int PHCollisionManager::GetFaceCollisionMode(const PHCollisionMesh* mesh, int value) const {
  // Only a non-null mesh in direct mode holds final modes. With a null mesh the value is looked up
  // as a primitive.
  if (mesh != nullptr && mesh->GetMaterialMode() == PHCollisionMesh::kMaterialModeDirect) return value;
  PHFaceSurface surface;
  int mode = 0;
  return mLookup(value, surface, mode) ? mode : 0;
}

PHFaceSurface PHCollisionManager::GetFaceSurface(const PHCollisionMesh* mesh, int value) const {
  // Starting from the defaults matters: a failed lookup leaves its outputs unchanged, so a
  // primitive without a surface ends with the default friction and bounce.
  PHFaceSurface surface = mDefault;
  if (mesh == nullptr || mesh->GetMaterialMode() == PHCollisionMesh::kMaterialModeDirect) return surface;
  int mode = 0;
  mLookup(value, surface, mode);
  return surface;
}

namespace {

// The placement of a partner's mesh in the mesh-matrix layout; null for the world mesh.
const float* PartnerMatrix(PHObject* partner, float* scratch) {
  // Null means the mesh is already in world coordinates; Place then returns its vertices as they
  // are.
  if (partner == nullptr) return nullptr;
  if (partner->GetKind() == PHObject::kCollisionObject) {
    const auto* c = static_cast<PHCollisionObject*>(partner);
    const VisMatrix3x3_cl r = c->GetRotation();
    const VisVector_cl t = c->GetPosition() + c->GetModelOffset();
    for (int i = 0; i < 3; ++i) {
      // Each group of four floats holds one column of the rotation, so that Place, which reads
      // m[0], m[4], m[8] for x, computes r times v plus the translation. The result lives in the
      // caller's scratch array, which must outlast the returned pointer.
      for (int j = 0; j < 3; ++j) scratch[i * 4 + j] = r(j, i);
      scratch[i * 4 + 3] = 0.0f;
    }
    scratch[12] = t.x;
    scratch[13] = t.y;
    scratch[14] = t.z;
    scratch[15] = 1.0f;
    return scratch;
  }
  return partner->GetMeshMatrix();
}

VisVector_cl Place(const float* m, const VisVector_cl& v) {
  if (m == nullptr) return v;
  return VisVector_cl(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                      m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]);
}

}  // namespace

// A callback mesh is asked with a world-axis box and supplies its own face list; other meshes are
// asked with the sphere or oriented box and the partner's placement, and fill mCandidates. That
// list is overwritten by the next such query, so the faces must be used before then.
int PHCollisionManager::Candidates(PHCollisionInfo& info, const Volume& volume, const int** faces) {
  PHCollisionMesh* mesh = info.mesh;
  if (mesh->IsCallbackMesh()) {
    float box[6];
    if (volume.geomBox != nullptr) {
      for (int i = 0; i < 6; ++i) box[i] = volume.geomBox[i];
    } else {
      // Without a geom box the query is a cube around the centre. The half diagonal makes it large
      // enough for the box at any rotation: half sizes 3, 4, 12 give 13.
      const float r = volume.sphere ? volume.radius : volume.half.GetLength();
      for (int i = 0; i < 3; ++i) {
        box[i] = volume.centre[i] - r;
        box[3 + i] = volume.centre[i] + r;
      }
    }
    return mesh->QueryTriangles(box, faces, volume.filter ? 1 : 0, volume.filter ? volume.filterBox : nullptr,
                                volume.filter ? &volume.filterAxes : nullptr);
  }
  float scratch[16];
  const float* matrix = PartnerMatrix(info.collisionPartner, scratch);
  const int n = volume.sphere ? mesh->QuerySphere(volume.centre, volume.radius, matrix, mCandidates)
                              : mesh->QueryOrientedBox(volume.centre, volume.half, volume.axes, matrix, mCandidates);
  *faces = mCandidates.data();
  return n;
}

void PHCollisionManager::Touch(PHCollisionInfo& info) const {
  if (!suppressTouched) info.touched = true;
}

bool PHCollisionManager::BeginInfo(PHCollisionInfo& info, int candidates, const VisVector_cl& centre,
                                   bool touchOnCandidates) {
  bool inside = false;
  // With no face near the volume it is either clear of the mesh or wholly inside it, and only the
  // inside test can tell these apart. Being inside touches the info and is noted on the body, but
  // still gives no faces to test.
  if (candidates == 0) {
    inside = CheckInside(info.collisionPartner, info.mesh, centre);
    if (inside) {
      Touch(info);
      if (mCurrentBody != nullptr) mCurrentBody->SetInsideObject(info.collisionPartner);
    }
  } else if (touchOnCandidates) {
    Touch(info);
  }
  // A partner that does not respond is marked as touched even when the caller did not ask for
  // touch on candidates, and its faces are then skipped, so it reports the meeting without
  // producing contacts.
  if ((candidates > 0 || inside) && (NoResponse(info.collisionPartner) || NoResponse(info.physicsPartner))) {
    Touch(info);
    return false;
  }
  return candidates > 0;
}

bool PHCollisionManager::LoadFace(const PHCollisionInfo& info, int index, Face& out) const {
  const PHCollisionMesh* mesh = info.mesh;
  VisVector_cl local[3];
  if (!mesh->GetTriangle(index, local)) return false;
  out.index = index;
  out.value = mesh->GetTriangleMaterial(index);
  // Mode -1 marks a mesh without materials, which AcceptGeomFace takes as solid; such faces use
  // the default surface.
  out.mode = mesh->HasMaterials() ? GetFaceCollisionMode(mesh, out.value) : -1;
  out.surface = mesh->HasMaterials() ? GetFaceSurface(mesh, out.value) : mDefault;
  float scratch[16];
  const float* matrix = PartnerMatrix(info.collisionPartner, scratch);
  for (int c = 0; c < 3; ++c) out.v[c] = Place(matrix, local[c]);
  PlaneFromTriangle(out.plane, out.v[0], out.v[1], out.v[2]);
  // A degenerate face has no plane and gives no contact.
  return out.plane.normal.GetLengthSqr() > 0.5f && std::isfinite(out.plane.d);
}

// Of the faces with a mode, only 0 and 1 give contacts. A water face updates the geom's water
// values instead, and higher modes are ignored. The last material is recorded just for accepted
// faces that have a mode.
bool PHCollisionManager::AcceptGeomFace(const PHCollisionInfo&, const Face& face) {
  if (face.mode < 0) return true;
  if (face.mode == kModeWater) {
    HandleWaterFace(face);
    return false;
  }
  if (face.mode > kModeSolid) return false;
  if (mCurrentGeom != nullptr) mCurrentGeom->SetLastMaterial(face.value);
  return true;
}

void PHCollisionManager::HandleWaterFace(const Face& face) {
  if (mCurrentGeom == nullptr) return;
  mCurrentGeom->SetWaterPlane(face.plane.normal, face.plane.d);
  // Each water face sets the plane, but only one facing nearly straight up tells how deep the geom
  // is. The negated comparison also turns away a normal that is not a number.
  if (!(face.plane.normal.z > 0.9f)) return;
  const float* box = mCurrentGeom->GetBounds();
  const float height = box[5] - box[2];
  if (!(height > 0.0f)) return;
  // The face is almost level, so its first corner stands for the water height. Bounds from z = 2
  // to 6 and a corner at z = 5 give (5 - 2) / 4 = 0.75. The largest ratio is kept, so the order of
  // the faces does not matter.
  const float ratio = (face.v[0].z - box[2]) / height;
  if (std::isfinite(ratio) && ratio > mCurrentGeom->GetImmersionRatio()) mCurrentGeom->SetImmersionRatio(ratio);
}

bool PHCollisionManager::Emit(PHCollisionContact* contacts, int capacity, int& count, const Face& face, int info,
                              const VisVector_cl& position, const VisVector_cl& normal, float depth) {
  // A zero or broken normal, or a depth that is not finite, gives no contact.
  if (!(normal.GetLengthSqr() > 1e-12f) || !PHInRange(normal) || !PHInRange(position) || !std::isfinite(depth))
    return true;
  // False is returned only here, to tell the caller that there is no room left; an unusable
  // contact returns true, so the caller goes on with other faces.
  if (count >= capacity) {
    PHReportOverflow(kPHOverflowContacts,
                     "?PHCollisionManager: the contact array (%d) is full, further contacts are dropped", capacity);
    return false;
  }
  PHCollisionContact& c = contacts[count++];
  c.friction = face.surface.friction;
  c.bounceVelocity = face.surface.bounceVelocity;
  c.bounce = face.surface.bounce;
  for (int k = 0; k < 3; ++k) c.triangle[k] = face.v[k];
  c.planeNormal = face.plane.normal;
  c.planeDistance = face.plane.d;
  c.position = position;
  const float length = normal.GetLength();
  // Divides only when the length is off by more than 0.001: a normal of length 2 is scaled to 1,
  // one of length 1.0005 is stored as it is.
  c.normal = std::fabs(length - 1.0f) > 1e-3f ? normal / length : normal;
  c.depth = depth;
  c.infoIndex = info;
  return true;
}

bool PHCollisionManager::AnyContactNear(const PHCollisionContact* contacts, int count,
                                        const VisVector_cl& point) const {
  for (int i = 0; i < count; ++i)
    if (VectorsWithinTolerance(contacts[i].position, point, 0.001f)) return true;
  return false;
}

// ---------------------------------------------------------------- dispatch

void PHCollisionManager::CollideGeom(PHCollisionInfo* infos, int count, PHGeom* geom, const VisVector_cl& position,
                                     const VisMatrix3x3_cl& rotation, PHCollisionContact* contacts, int capacity,
                                     int& outCount) {
  if (geom == nullptr) return;
  // The shared steps find the body and geom through these two members to record water, material
  // and the enclosing object. They are cleared at the end, and the steps skip that work while they
  // are null.
  mCurrentBody = geom->GetBody();
  mCurrentGeom = geom;
  // Must come before the checks, because water faces only ever raise the ratio; otherwise the
  // value of an earlier call would remain.
  geom->SetImmersionRatio(0.0f);
  const float* box = geom->GetBounds();
  int made = -1;
  switch (geom->GetClass()) {
    case PHGeom::kBox: {
      float w, h, l;
      static_cast<PHBoxGeom*>(geom)->GetSize(w, h, l);
      CheckBox(infos, count, position, VisVector_cl(w, h, l), rotation, geom->GetWorldCorners(), contacts, capacity,
               outCount, box);
      break;
    }
    case PHGeom::kSphere:
      made = CheckSphere(infos, count, position, static_cast<PHSphereGeom*>(geom)->GetRadius(), contacts, capacity,
                         outCount, box);
      break;
    case PHGeom::kCylinder: {
      float r, l;
      static_cast<PHCylinderGeom*>(geom)->GetSize(r, l);
      made = CheckCylinder(infos, count, position, rotation, r, l, contacts, capacity, outCount, box);
      break;
    }
    case PHGeom::kCapsule: {
      float r, l;
      static_cast<PHCapsuleGeom*>(geom)->GetSize(r, l);
      made = CheckCapsule(infos, count, position, rotation, r, l, contacts, capacity, outCount, nullptr, box, nullptr,
                          false);
      break;
    }
    default: break;
  }
  // Rolling friction applies to the round shapes once they made a contact. The box case does not
  // store its result, so made stays -1 and a box is not damped here.
  if (made > 0 && mCurrentBody != nullptr) PHWorld::DampBody(mCurrentBody, 0.0f, mCurrentBody->GetRollingFriction());
  mCurrentGeom = nullptr;
  mCurrentBody = nullptr;
}

// ---------------------------------------------------------------- inside test

bool PHCollisionManager::CheckInside(PHObject* partner, PHCollisionMesh* mesh, const VisVector_cl& point) {
  if (partner == nullptr || mesh == nullptr) return false;
  const bool floats = partner->GetFloatageFactor() > 0.0f;
  // The traces are run only for partners where being inside has a meaning; an ordinary solid
  // partner returns false at once.
  if (!NoResponse(partner) && !mesh->HasMaterial6() && !floats) return false;
  const bool inside = IsInsideMesh(partner, mesh, point);
  // Wholly inside, the geom has no water face nearby to measure against, so it is set to fully
  // immersed.
  if (inside && mesh->HasMaterial6() && mCurrentGeom != nullptr) mCurrentGeom->SetImmersionRatio(1.0f);
  return inside;
}

bool PHCollisionManager::IsInsideMesh(PHObject* partner, PHCollisionMesh* mesh, const VisVector_cl& point) {
  if (mesh == nullptr || mesh->GetNumTriangles() == 0) return false;
  VisVector_cl local[3];
  if (!mesh->GetTriangle(0, local)) return false;
  float scratch[16];
  const float* matrix = PartnerMatrix(partner, scratch);
  VisVector_cl v[3];
  for (int c = 0; c < 3; ++c) v[c] = Place(matrix, local[c]);
  VisVector_cl n;
  if (!TriangleNormal(v[0], v[1], v[2], n)) return false;
  // The target lies 0.1 behind the centre of the first triangle, so a segment coming from outside
  // has to enter through a face before it reaches it.
  const VisVector_cl target = (v[0] + v[1] + v[2]) * (1.0f / 3.0f) - n * 0.1f;
  // The caller's trace filter is replaced for both traces and put back afterwards. A return added
  // between these calls would leave it changed.
  const bool kept[3] = {mTraceFilter[0], mTraceFilter[1], mTraceFilter[2]};
  SetTraceFilter(false, false, false);
  VisVector_cl hit;
  float distSq;
  // Traces hit only faces that point against the segment, so a miss means the mesh was never
  // entered on the way and the point is inside.
  bool inside = !TraceMesh(point, target, mesh, matrix, nullptr, &hit, &distSq, nullptr);
  // In a concave mesh a segment from an inside point can leave and enter again. Tracing back from
  // that entry then meets the face it left through, which proves the point inside; from an outside
  // point nothing lies between.
  if (!inside) inside = TraceMesh(hit, point, mesh, matrix, nullptr, nullptr, &distSq, nullptr);
  SetTraceFilter(kept[0], kept[1], kept[2]);
  return inside;
}
