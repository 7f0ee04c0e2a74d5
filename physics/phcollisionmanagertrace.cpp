// The collision manager's segment and volume queries: a segment against a mesh (with the trace
// filter), a callback mesh's faces, a box, a sphere, a collision object and a physics object;
// the faces that block a box or a capsule's box.
#include <cmath>

#include "physics/phbody.h"
#include "physics/phcollisioninfo.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"

namespace {

// Stands for "no hit" in the squared distances. It is still a finite float, so a plain less-than
// tells a real hit from a miss.
constexpr float kFar = 1e38f;

// The mesh-matrix layout of a rotation and translation.
void MatrixOf(const VisMatrix3x3_cl& r, const VisVector_cl& t, float* m) {
  // Each column of r fills three consecutive floats, so r(1, 0) lands in m[1] and the translation
  // in m[12] to m[14]. TracePlace and the mesh's PlacementOf read the same layout; the three have
  // to change together.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i * 4 + j] = r(j, i);
    m[i * 4 + 3] = 0.0f;
  }
  m[12] = t.x;
  m[13] = t.y;
  m[14] = t.z;
  m[15] = 1.0f;
}

// Takes a point from mesh space to world space; a null matrix means the mesh already lies in world
// space.
VisVector_cl TracePlace(const float* m, const VisVector_cl& v) {
  if (m == nullptr) return v;
  return VisVector_cl(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                      m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]);
}

// Lets callers pass null for a distance they do not want.
void Set(float* out, float value) {
  if (out != nullptr) *out = value;
}

// A shape trace's miss: both distances far, and false.
bool Miss(float* outDistSq, float* outMeshDistSq) {
  Set(outDistSq, kFar);
  Set(outMeshDistSq, kFar);
  return false;
}

}  // namespace

// CastRay calls this for a face the ray has already hit; false makes the ray pass through it. user
// is the manager, and mRayMesh must be the mesh being cast against, which TraceMesh sees to.
bool PHCollisionManager::RayFaceFilter(int face, void* user) {
  const auto* manager = static_cast<const PHCollisionManager*>(user);
  const PHCollisionMesh* mesh = manager->mRayMesh;
  const int value = mesh != nullptr ? mesh->GetTriangleMaterial(face) : -1;
  const int m = mesh != nullptr && mesh->HasMaterials() ? manager->GetFaceCollisionMode(mesh, value) : -1;
  // A face without a collision mode, as in a mesh without materials, stops the ray whatever the
  // filter flags say.
  if (m < 0) return true;
  // This has to come before the two rejections below, because it lets trace-only faces count even
  // when those flags would drop them.
  if (manager->mTraceFilter[2] && m == kModeTraceOnly) return true;
  // With flags 0 and 1 both set, mode 0 is the one non-negative mode that still stops the ray,
  // apart from trace-only faces admitted above. With no flag set every face does.
  if (manager->mTraceFilter[1] && (m == 1 || m >= 3)) return false;
  if (manager->mTraceFilter[0] && (m == 2 || m >= 3)) return false;
  return true;
}

// Finds the nearest front face on the segment through the mesh's query model, so a mesh without a
// built model gives no hit. The material is reset on entry, but the triangle, hit point and
// distance are written on a hit alone; callers that read them after a miss must preset them.
bool PHCollisionManager::TraceMesh(const VisVector_cl& start, const VisVector_cl& end, PHCollisionMesh* mesh,
                                   const float* meshMatrix, PHTraceTriangle* outTriangle, VisVector_cl* outHit,
                                   float* outDistSq, PHTraceMaterial* outMaterial) {
  if (outMaterial != nullptr) *outMaterial = PHTraceMaterial();
  if (mesh == nullptr) return false;
  const VisVector_cl segment = end - start;
  const float length = segment.GetLength();
  // A segment shorter than 1e-6 gets a zero direction. CastRay then finds no face pointing against
  // the ray, so such a segment misses.
  const VisVector_cl direction = length < 1e-6f ? VisVector_cl() : segment / length;
  // RayFaceFilter reads the mesh from this member, since its only argument besides the face is the
  // manager. It is set just for the length of the cast, so one manager cannot run two casts at the
  // same time.
  mRayMesh = mesh;
  int face = -1;
  float t = 0.0f;
  const bool hit = mesh->CastRay(start, direction, length, meshMatrix, RayFaceFilter, this, face, t);
  mRayMesh = nullptr;
  if (!hit) return false;
  if (outMaterial != nullptr) outMaterial->value = mesh->GetTriangleMaterial(face);
  // The direction has unit length, so t is the distance from start in world units and its square
  // compares directly with the shape distances.
  Set(outDistSq, t * t);
  if (outTriangle != nullptr) {
    VisVector_cl local[3];
    mesh->GetTriangle(face, local);
    // The corners come back in mesh space and are placed in the world before the plane is built
    // from them, so triangle and plane share one frame.
    for (int c = 0; c < 3; ++c) outTriangle->corners[c] = TracePlace(meshMatrix, local[c]);
    PlaneFromTriangle(outTriangle->plane, outTriangle->corners[0], outTriangle->corners[1], outTriangle->corners[2]);
  }
  if (outHit != nullptr) *outHit = start + direction * t;
  return true;
}

// The counterpart of TraceMesh for meshes that answer queries through a callback; without one
// QueryTriangles returns 0 and this misses. It tests the faces the callback gives for queryBox one
// by one, with no mesh matrix and no RayFaceFilter, so corners are taken as world positions and
// collision modes play no part.
bool PHCollisionManager::TraceMeshFaces(const VisVector_cl& start, const VisVector_cl& end, PHCollisionMesh* mesh,
                                        const float* queryBox, PHTraceTriangle* outTriangle, VisVector_cl* outHit,
                                        float* outDistSq) {
  if (mesh == nullptr) return false;
  const int* faces = nullptr;
  const int count = mesh->QueryTriangles(queryBox, &faces, 0, nullptr, nullptr);
  float best = kFar;
  PHTraceTriangle bestTriangle;
  VisVector_cl bestHit;
  for (int i = 0; i < count; ++i) {
    PHTraceTriangle t;
    if (!mesh->GetTriangle(faces[i], t.corners)) continue;
    PlaneFromTriangle(t.plane, t.corners[0], t.corners[1], t.corners[2]);
    VisVector_cl hit;
    if (IntersectSegmentTriangle(start, end, t.corners[0], t.corners[1], t.corners[2], t.plane.normal, hit) != 1)
      continue;
    const float d = (hit - start).GetLengthSqr();
    // The strict comparison keeps the first face in the list when two are hit at the same
    // distance.
    if (d < best) {
      best = d;
      bestTriangle = t;
      bestHit = hit;
    }
  }
  // Nothing has been written to the outputs up to here, so a miss leaves them as the caller had
  // them.
  if (!(best < kFar)) return false;
  if (outHit != nullptr) *outHit = bestHit;
  Set(outDistSq, best);
  if (outTriangle != nullptr) *outTriangle = bestTriangle;
  return true;
}

// Brings the segment into the box's frame, finds where it first meets the box, and then lets
// TraceShapeMesh decide with the mesh. box holds the three minimums and then the three maximums,
// about position plus modelTranslation. outHit is written before the mesh is asked, so it can hold
// the box hit even when the result is false.
bool PHCollisionManager::TraceBox(const VisVector_cl& start, const VisVector_cl& end, const float* box,
                                  const VisVector_cl& modelTranslation, const VisVector_cl& position,
                                  const VisMatrix3x3_cl& rotation, PHCollisionMesh* mesh, const float* meshMatrix,
                                  bool meshRequired, PHTraceTriangle* outTriangle, VisVector_cl* outHit,
                                  VisVector_cl* outMeshHit, float* outDistSq, float* outMeshDistSq,
                                  PHTraceMaterial* outMaterial) {
  if (outMaterial != nullptr) *outMaterial = PHTraceMaterial();
  // Only the distances are set; the normals must already point out of the box. With n . p + d = 0,
  // a minimum of x = -2 gives d = -2 for the normal -x, and a maximum of 3 gives d = -3 for +x.
  // The planes are shared by all box traces of this manager and hold the last box.
  mBoxPlanes[0].d = box[0];
  mBoxPlanes[1].d = -box[3];
  mBoxPlanes[2].d = box[1];
  mBoxPlanes[3].d = -box[4];
  mBoxPlanes[4].d = box[2];
  mBoxPlanes[5].d = -box[5];
  const VisVector_cl origin = position + modelTranslation;
  // The transposed rotation undoes the rotation, which holds only while the matrix has no scale.
  const VisVector_cl s = rotation.TransposedMul(start - origin), e = rotation.TransposedMul(end - origin);
  // The 0.001 margin keeps a point computed on one of the planes from failing the test against
  // that same plane through rounding.
  auto inside = [box](const VisVector_cl& q) {
    for (int k = 0; k < 3; ++k)
      if (q[k] < box[k] - 0.001f || q[k] > box[3 + k] + 0.001f) return false;
    return true;
  };
  float best = kFar;
  VisVector_cl hit;
  // A start inside the box is a hit at distance 0, without looking for the place where the segment
  // leaves.
  if (inside(s)) {
    best = 0.0f;
    hit = start;
  } else {
    for (const PHPlane& plane : mBoxPlanes) {
      VisVector_cl q;
      // The planes have no edges, so a crossing counts only if it also lies within the box's other
      // sides.
      if (!IntersectSegmentPlane(s, e, plane, q) || !inside(q)) continue;
      const float d = (q - s).GetLengthSqr();
      if (d < best) {
        best = d;
        // Distances are compared in the box's frame, as rotation and translation keep lengths;
        // only the point has to go back to the world.
        hit = rotation * q + origin;
      }
    }
    if (!(best < kFar)) return Miss(outDistSq, outMeshDistSq);
  }
  Set(outDistSq, best);
  if (outHit != nullptr) *outHit = hit;
  return TraceShapeMesh(start, end, mesh, meshMatrix, meshRequired, outTriangle, outMeshHit, outDistSq, outMeshDistSq,
                        outMaterial);
}

// The shared last step of the box and sphere traces, reached once the shape is hit. A required
// mesh that is missed turns the result into a miss and sets the shape's distance far again. A null
// mesh, or a missed one that is not required, keeps the shape's hit; outMeshDistSq is then left
// alone, so callers preset it.
bool PHCollisionManager::TraceShapeMesh(const VisVector_cl& start, const VisVector_cl& end, PHCollisionMesh* mesh,
                                        const float* meshMatrix, bool meshRequired, PHTraceTriangle* outTriangle,
                                        VisVector_cl* outMeshHit, float* outDistSq, float* outMeshDistSq,
                                        PHTraceMaterial* outMaterial) {
  if (mesh == nullptr) return true;
  const bool meshHit = TraceMesh(start, end, mesh, meshMatrix, outTriangle, outMeshHit, outMeshDistSq, outMaterial);
  if (meshRequired && !meshHit) return Miss(outDistSq, outMeshDistSq);
  return true;
}

// Works like TraceBox with the sphere's surface as the shape: the nearer crossing is the hit, and
// the mesh, if given, has its say afterwards.
bool PHCollisionManager::TraceSphere(const VisVector_cl& start, const VisVector_cl& end, const VisVector_cl& centre,
                                     float radius, PHCollisionMesh* mesh, const float* meshMatrix, bool meshRequired,
                                     PHTraceTriangle* outTriangle, VisVector_cl* outHit, VisVector_cl* outMeshHit,
                                     float* outDistSq, float* outMeshDistSq, PHTraceMaterial* outMaterial) {
  if (outMaterial != nullptr) *outMaterial = PHTraceMaterial();
  int count = 0;
  VisVector_cl points[2];
  if (!IntersectSegmentSphere(centre, radius, start, end, count, points) || count == 0)
    return Miss(outDistSq, outMeshDistSq);
  VisVector_cl hit = points[0];
  // points is not taken to be in order from the start, so both distances are compared; on a tie
  // the second one is used.
  if (count == 2 && !((points[0] - start).GetLengthSqr() < (points[1] - start).GetLengthSqr())) hit = points[1];
  if (outHit != nullptr) *outHit = hit;
  Set(outDistSq, (hit - start).GetLengthSqr());
  return TraceShapeMesh(start, end, mesh, meshMatrix, meshRequired, outTriangle, outMeshHit, outDistSq, outMeshDistSq,
                        outMaterial);
}

// Tests the object's box first and then its mesh, which must be hit too when there is one. The
// point and distance returned are the mesh's, or the box's for an object without a mesh.
bool PHCollisionManager::TraceCollisionObject(const VisVector_cl& start, const VisVector_cl& end,
                                              PHCollisionObject* object, PHTraceTriangle* outTriangle,
                                              VisVector_cl* outHit, float* outMeshDistSq,
                                              PHTraceMaterial* outMaterial) {
  if (object == nullptr) return false;
  // The box in the object's frame: its box corners less the model offset.
  const VisVector_cl offset = object->GetModelOffset();
  // TraceBox adds the offset to the position again. With width 4, offset.x = 1 and no rotation,
  // the box runs from -3 to 1 about an origin moved by 1, which is -2 to 2 about the position. Box
  // and mesh so use one origin.
  const float box[6] = {-object->GetBoxWidth() / 2 - offset.x,  -object->GetBoxHeight() / 2 - offset.y,
                        -object->GetBoxLength() / 2 - offset.z, object->GetBoxWidth() / 2 - offset.x,
                        object->GetBoxHeight() / 2 - offset.y,  object->GetBoxLength() / 2 - offset.z};
  PHCollisionMesh* mesh = object->GetCollisionMesh();
  float matrix[16];
  MatrixOf(object->GetRotation(), object->GetPosition() + offset, matrix);
  VisVector_cl boxHit, meshHit;
  float boxDistSq = kFar, meshDistSq = kFar;
  const bool hit = TraceBox(start, end, box, offset, object->GetPosition(), object->GetRotation(), mesh, matrix, true,
                            outTriangle, &boxHit, &meshHit, &boxDistSq, &meshDistSq, outMaterial);
  if (!hit) {
    Set(outMeshDistSq, kFar);
    return false;
  }
  // Without a mesh TraceBox leaves meshHit and meshDistSq as they were, so the box's values are
  // put in their place.
  if (mesh == nullptr) {
    meshHit = boxHit;
    meshDistSq = boxDistSq;
  }
  if (outHit != nullptr) *outHit = meshHit;
  Set(outMeshDistSq, meshDistSq);
  return true;
}

// Traces each geom as a simple shape and keeps the nearest, then tries the object's mesh, but only
// if some geom was hit. The geom outputs are written as nearer hits are found, so they can be set
// even when a required mesh is missed and the result is false.
bool PHCollisionManager::TracePhysicsObject(const VisVector_cl& start, const VisVector_cl& end, PHPhysicsObject* object,
                                            bool meshRequired, PHTraceTriangle* outTriangle, VisVector_cl* outGeomHit,
                                            float* outGeomDistSq, VisVector_cl* outMeshHit, float* outMeshDistSq,
                                            PHGeom** outHitGeom, unsigned char* outMeshFlag,
                                            PHTraceMaterial* outMaterial, bool useInterpolated) {
  if (outMaterial != nullptr) *outMaterial = PHTraceMaterial();
  if (outMeshFlag != nullptr) *outMeshFlag = 0;
  if (object == nullptr) return false;
  float best = kFar;
  bool any = false;
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    PHBody* body = object->GetBody(b);
    const VisVector_cl bodyPosition = useInterpolated ? body->GetInterpolatedPosition() : body->GetPosition();
    const VisMatrix3x3_cl bodyRotation = useInterpolated ? body->GetInterpolatedRotation() : body->GetRotation();
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      PHGeom* geom = body->GetGeom(g);
      // The geom's placement is given relative to its body, so both are combined into one world
      // position and rotation here.
      const VisVector_cl position = bodyPosition + bodyRotation * geom->GetLocalPosition();
      const VisMatrix3x3_cl rotation = bodyRotation * geom->GetLocalRotation();
      VisVector_cl hit;
      float distSq = kFar;
      bool hitGeom = false;
      float box[6];
      switch (geom->GetClass()) {
        case PHGeom::kBox: {
          float w, h, l;
          static_cast<PHBoxGeom*>(geom)->GetSize(w, h, l);
          const float e[6] = {-w / 2, -h / 2, -l / 2, w / 2, h / 2, l / 2};
          for (int k = 0; k < 6; ++k) box[k] = e[k];
          // No mesh is passed, so this tells only whether and where the segment meets the geom
          // itself.
          hitGeom = TraceBox(start, end, box, VisVector_cl(), position, rotation, nullptr, nullptr, false, nullptr,
                             &hit, nullptr, &distSq, nullptr, nullptr);
          break;
        }
        case PHGeom::kSphere:
          hitGeom = TraceSphere(start, end, position, static_cast<PHSphereGeom*>(geom)->GetRadius(), nullptr, nullptr,
                                false, nullptr, &hit, nullptr, &distSq, nullptr, nullptr);
          break;
        case PHGeom::kCylinder:
        case PHGeom::kCapsule: {
          float r, l;
          if (geom->GetClass() == PHGeom::kCylinder)
            static_cast<PHCylinderGeom*>(geom)->GetSize(r, l);
          else
            static_cast<PHCapsuleGeom*>(geom)->GetSize(r, l);
          // Cylinders and capsules are traced as their enclosing box, with the long axis along z.
          // For r = 1 and l = 4 half the height is 2 for a cylinder, but 3 for a capsule, whose
          // caps add a radius at each end. A segment that only cuts a box corner therefore counts
          // as a hit.
          const float z = geom->GetClass() == PHGeom::kCylinder ? l / 2 : (2 * r + l) / 2;
          const float e[6] = {-r, -r, -z, r, r, z};
          for (int k = 0; k < 6; ++k) box[k] = e[k];
          hitGeom = TraceBox(start, end, box, VisVector_cl(), position, rotation, nullptr, nullptr, false, nullptr,
                             &hit, nullptr, &distSq, nullptr, nullptr);
          break;
        }
        // Any other geom class leaves hitGeom false and cannot be hit.
        default: break;
      }
      if (!hitGeom) continue;
      any = true;
      if (distSq < best) {
        best = distSq;
        if (outGeomHit != nullptr) *outGeomHit = hit;
        Set(outGeomDistSq, distSq);
        if (outHitGeom != nullptr) *outHitGeom = geom;
      }
    }
  }
  if (any && object->GetCollisionMesh() != nullptr) {
    const VisMatrix3x3_cl r = useInterpolated ? object->GetInterpolatedRotation() : object->GetRotation();
    const VisVector_cl p = useInterpolated ? object->GetInterpolatedPosition() : object->GetPosition();
    float matrix[16];
    // The mesh's corners contain the model translation, as BuildFromPhysicsObject adds it. Taking
    // the rotated translation off the position cancels it, so a corner v lands at r * (v -
    // translation) + p.
    MatrixOf(r, p - r * object->GetModelTranslation(), matrix);
    if (TraceMesh(start, end, object->GetCollisionMesh(), matrix, outTriangle, outMeshHit, outMeshDistSq,
                  outMaterial)) {
      if (outMeshFlag != nullptr) *outMeshFlag = 1;
      // With a single body a mesh hit reports the body's first geom, even if another geom was
      // nearer; with several bodies the nearest geom found above stays.
      if (object->GetNumBodies() == 1 && object->GetBody(0)->GetNumGeoms() > 0 && outHitGeom != nullptr)
        *outHitGeom = object->GetBody(0)->GetGeom(0);
      return true;
    }
  }
  // A geom hit alone is enough only when the caller does not insist on the mesh.
  return any && !meshRequired;
}

// ---------------------------------------------------------------- volumes

template <class Count>
int PHCollisionManager::CountCandidates(PHCollisionInfo* infos, int count, const Volume& volume, Count countFace) {
  // Adds up the faces in the volume over all infos. In a mesh without materials every candidate
  // counts and countFace is not asked; otherwise it decides by mode and material value. As a
  // template defined here, it would need an explicit instantiation to be used from another source
  // file.
  int total = 0;
  for (int i = 0; i < count; ++i) {
    PHCollisionInfo& info = infos[i];
    if (info.mesh == nullptr) continue;
    const int* faces = nullptr;
    const int n = Candidates(info, volume, &faces);
    if (!info.mesh->HasMaterials()) {
      total += n;
      continue;
    }
    for (int f = 0; f < n; ++f) {
      const int value = info.mesh->GetTriangleMaterial(faces[f]);
      if (countFace(GetFaceCollisionMode(info.mesh, value), value)) ++total;
    }
  }
  return total;
}

// The box from minimum to maximum is turned about its own middle: (0, 0, 0) to (4, 2, 6) gives the
// centre (2, 1, 3) and the half sizes (2, 1, 3).
bool PHCollisionManager::IsBoxBlocked(PHCollisionInfo* infos, int count, const VisVector_cl& minimum,
                                      const VisVector_cl& maximum, const float* filterBox,
                                      const VisMatrix3x3_cl& rotation) {
  Volume volume;
  volume.centre = (minimum + maximum) * 0.5f;
  volume.half = (maximum - minimum) * 0.5f;
  // The rows of the transposed matrix are the box's axes, the form the oriented box tests read
  // with GetRow.
  volume.axes = rotation.GetTransposed();
  float box[6] = {minimum.x, minimum.y, minimum.z, maximum.x, maximum.y, maximum.z};
  // Points at the local array, so volume must not be used after this function returns.
  volume.geomBox = box;
  volume.filter = filterBox != nullptr;
  if (filterBox != nullptr)
    for (int k = 0; k < 6; ++k) volume.filterBox[k] = filterBox[k];
  volume.filterAxes = rotation.GetTransposed();
  return CountCandidates(infos, count, volume,
                         [](int mode, int) { return mode == 0 || mode == 1 || mode == kModeWater; }) > 0;
}

// outMaterial receives the value of the last reported face in the order of counting, or -1 without
// one. Meshes without materials add to the count but cannot set it.
int PHCollisionManager::CountCapsuleBoxFaces(PHCollisionInfo* infos, int count, const VisVector_cl& position,
                                             const VisMatrix3x3_cl& rotation, float radius, float length,
                                             int* outMaterial, const float* filterBox) {
  if (outMaterial != nullptr) *outMaterial = -1;
  const Volume volume = CapsuleVolume(position, rotation, radius, length, filterBox);
  return CountCandidates(infos, count, volume, [outMaterial](int mode, int value) {
    if (mode == kModeReported && outMaterial != nullptr) *outMaterial = value;
    return mode == kModeReported || mode == 0 || mode == 1;
  });
}
