/*
 * Holds a triangle mesh for collision and finds its triangles around a box, around a sphere or
 * along a ray. Triangles come from AddTriangle, which fills a fixed room and merges equal corners
 * once it is full, or are fetched on demand from a source callback, which then takes precedence.
 * BuildModel makes a bounding volume tree over them; the box, sphere and ray queries need it and
 * find nothing without it. A mesh with a query callback has no tree and is asked through
 * QueryTriangles. Fetched corners and query results sit in buffers of the mesh that later calls
 * overwrite, so one mesh does not serve several threads at once.
 */
#include "physics/phcollisionmesh.h"

#include <algorithm>
#include <cmath>

#include "baselib/console/console.h"
#include "engine/scene/visbvh.h"
#include "physics/phbody.h"
#include "physics/phgeom.h"
#include "physics/phlimits.h"
#include "physics/phoverflowlog.h"
#include "physics/phphysicsobject.h"
#include "physics/phprimitives.h"
#include "physics/phtext.h"

namespace {

// The placement of a mesh from its matrix: world = rotation . local + translation.
struct Placement {
  VisMatrix3x3_cl rotation;
  VisVector_cl translation;
};

Placement PlacementOf(const float* m) {
  Placement p;
  // Without a matrix the placement is left as constructed, which is meant as mesh space equal to
  // world space.
  if (m == nullptr) return p;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) p.rotation(i, j) = m[j * 4 + i];
  p.translation.Set(m[12], m[13], m[14]);
  return p;
}

// The squared distance from the point to the nearest point of the triangle.
float SquaredDistanceToTriangle(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b,
                                const VisVector_cl& c) {
  // Finds which part of the triangle is nearest: a corner, an edge or the inside, in that order,
  // and returns at the first that fits. The dot products are shared between the cases.
  const VisVector_cl ab = b - a, ac = c - a, ap = p - a;
  const float d1 = ab.Dot(ap), d2 = ac.Dot(ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return ap.GetLengthSqr();
  const VisVector_cl bp = p - b;
  const float d3 = ab.Dot(bp), d4 = ac.Dot(bp);
  if (d3 >= 0.0f && d4 <= d3) return bp.GetLengthSqr();
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
    // For a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (2, -3, 0), d1 is 8 and d3 is -8, so
    // v = 0.5, the nearest point is (2, 0, 0) and the result 9.
    const float v = d1 / (d1 - d3);
    return (p - (a + ab * v)).GetLengthSqr();
  }
  const VisVector_cl cp = p - c;
  const float d5 = ab.Dot(cp), d6 = ac.Dot(cp);
  if (d6 >= 0.0f && d5 <= d6) return cp.GetLengthSqr();
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
    const float w = d2 / (d2 - d6);
    return (p - (a + ac * w)).GetLengthSqr();
  }
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
    const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return (p - (b + (c - b) * w)).GetLengthSqr();
  }
  const float sum = va + vb + vc;
  // A triangle without area can get here with a sum of 0, or NaN, which the negated test also
  // catches; the distance to a is returned instead of dividing by it.
  if (!(std::fabs(sum) > 0.0f)) return ap.GetLengthSqr();
  // The three values weigh the corners. With the same triangle and p = (1, 1, 3), va = 128 and vb
  // = vc = 64, so v = w = 0.25, the nearest point is (1, 1, 0) and the result 9.
  const float v = vb / sum, w = vc / sum;
  return (p - (a + ab * v + ac * w)).GetLengthSqr();
}

// One bad coordinate rejects the whole triangle.
bool CornersInRange(const float* nine) {
  for (int i = 0; i < 9; ++i)
    if (!PHInRange(nine[i])) return false;
  return true;
}

}  // namespace

// room is the fixed number of triangles the mesh can take. With an object it is worked out
// instead, at 12 triangles per geom, so two geoms give 24 and the last triangle added finishes the
// mesh.
PHCollisionMesh::PHCollisionMesh(int room, const char* name, bool keepMaterials, bool directPointer,
                                 PHPhysicsObject* object)
    : mName(name != nullptr ? name : ""), mDirectPointer(directPointer), mKeepMaterials(keepMaterials) {
  if (object != nullptr) {
    room = 0;
    for (int b = 0; b < object->GetNumBodies(); ++b) room += 12 * object->GetBody(b)->GetNumGeoms();
  }
  if (room < 0 || room > kMaxRoom) {
    LogPrintf("?PHCollisionMesh \"%s\": a room of %d triangles is out of range; the mesh stays empty", PHText(mName),
              room);
    room = 0;
  }
  mRoom = room;
  if (mDirectPointer)
    mCornerPointer.reserve(static_cast<size_t>(room) * 3);
  else
    mCornerIndex.reserve(static_cast<size_t>(room) * 3);
  if (!mDirectPointer) mUnwelded.reserve(static_cast<size_t>(room) * 3);
  if (mKeepMaterials) mMaterials.reserve(static_cast<size_t>(room));
  if (object != nullptr) BuildFromPhysicsObject(object);
}

PHCollisionMesh::~PHCollisionMesh() = default;

// Both comparisons are needed for every value: in a cleared box the first corner has to become
// minimum and maximum at once.
void PHCollisionMesh::ExtendBounds(const float* v) {
  for (int i = 0; i < 3; ++i) {
    if (v[i] < mBox[i]) mBox[i] = v[i];
    if (v[i] > mBox[3 + i]) mBox[3 + i] = v[i];
  }
}

// Does nothing while a source is set. A triangle that is refused takes no number, so the ones
// after it are numbered one lower than in the caller's list.
void PHCollisionMesh::AddTriangle(const float* nine, int material) {
  if (nine == nullptr || mSource != nullptr) return;
  if (mFinished || mTriangleCount >= mRoom) {
    PHReportOverflow(kPHOverflowMeshRoom, "?PHCollisionMesh \"%s\": no room for another triangle (room %d)",
                     PHText(mName), mRoom);
    return;
  }
  if (!CornersInRange(nine)) {
    PHReportOverflow(kPHOverflowBadTriangle,
                     "?PHCollisionMesh \"%s\": a triangle with a corner out of range is left out", PHText(mName));
    return;
  }
  for (int c = 0; c < 3; ++c) {
    const float* v = nine + 3 * c;
    if (mDirectPointer) {
      // Only the pointer is kept, so in this mode the caller's floats must stay in place and
      // unchanged as long as the mesh uses them.
      mCornerPointer.push_back(v);
    } else {
      // Until Finish the index is the corner's place in mUnwelded; triangle and corner are stored
      // with it so that Finish can find this entry again after sorting.
      mCornerIndex.push_back(static_cast<uint32_t>(mUnwelded.size()));
      mUnwelded.push_back({{v[0], v[1], v[2]}, mTriangleCount, static_cast<uint8_t>(c)});
    }
    ExtendBounds(v);
  }
  mVertexCount += 3;
  if (mKeepMaterials) {
    // Pushed only for an accepted triangle, which keeps the materials in step with the triangle
    // numbers.
    mMaterials.push_back(material);
    if (mMaterialMode == kMaterialModeDirect && material == 6) mMaterial6 = true;
  }
  // The triangle that fills the room finishes the mesh. With fewer triangles the corners stay
  // unmerged until Finish is called.
  if (++mTriangleCount == mRoom) Finish();
}

// Orders by x, then y, then z, with exact comparison and no tolerance; 0.0 and -0.0 count as
// equal.
int PHCollisionMesh::CompareVertexPositions(const float* a, const float* b) {
  for (int k = 0; k < 3; ++k) {
    if (a[k] < b[k]) return -1;
    if (a[k] > b[k]) return 1;
  }
  return 0;
}

// Merges corners at exactly the same position and closes the mesh to further triangles. Two
// triangles sharing an edge go from 6 corners to 4 vertices. Calling it again has no effect;
// direct pointer and source meshes are only marked finished, as they hold no corners of their own
// to merge.
void PHCollisionMesh::Finish() {
  if (mFinished) return;
  mFinished = true;
  if (mDirectPointer || mSource != nullptr) return;
  std::vector<uint32_t> order(mUnwelded.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  // Sorting puts equal positions next to each other, so the loop below needs to compare each
  // corner only with the last vertex written.
  std::sort(order.begin(), order.end(),
            [this](uint32_t a, uint32_t b) { return CompareVertexPositions(mUnwelded[a].p, mUnwelded[b].p) < 0; });
  mVertices.clear();
  mVertices.reserve(order.size() * 3);
  for (uint32_t r : order) {
    const Unwelded& record = mUnwelded[r];
    const size_t n = mVertices.size();
    const bool same =
        n >= 3 && mVertices[n - 3] == record.p[0] && mVertices[n - 2] == record.p[1] && mVertices[n - 1] == record.p[2];
    if (!same) mVertices.insert(mVertices.end(), record.p, record.p + 3);
    // Turns the entry from a place in mUnwelded into a vertex number. The vertex just written or
    // matched is the last one, hence the size divided by 3, less 1.
    mCornerIndex[static_cast<size_t>(record.triangle) * 3 + record.corner] =
        static_cast<uint32_t>(mVertices.size() / 3 - 1);
  }
  mVertexCount = static_cast<int>(mVertices.size() / 3);
  // No index points here any more, and mFinished makes GetTriangleVertex read mVertices instead.
  mUnwelded.clear();
  mUnwelded.shrink_to_fit();
}

// Empties the mesh so that it can be filled again up to the same room. The name, the source and
// the query callback stay.
void PHCollisionMesh::ClearTriangles() {
  mTriangleCount = 0;
  mVertexCount = 0;
  mCornerIndex.clear();
  mCornerPointer.clear();
  mUnwelded.clear();
  mVertices.clear();
  mMaterials.clear();
  mMaterial6 = false;
  mFinished = false;
  // The tree refers to triangles by number, so it cannot outlive them.
  mModel.reset();
  for (int i = 0; i < 3; ++i) {
    // An inside-out box, which the first corner added replaces completely.
    mBox[i] = 1e38f;
    mBox[3 + i] = -1e38f;
  }
}

int PHCollisionMesh::GetNumTriangles() const { return mSource != nullptr ? mSourceCount : mTriangleCount; }

int PHCollisionMesh::GetNumVertices() const { return mSource != nullptr ? 0 : mVertexCount; }

// The result points into the mesh's storage. With a source it points into mFetch, which the next
// fetch overwrites, so copy the values before asking for another triangle; a pointer got before
// Finish is no longer valid after it.
const float* PHCollisionMesh::GetTriangleVertex(int triangle, int corner) const {
  if (triangle < 0 || corner < 0 || corner > 2 || triangle >= GetNumTriangles()) return nullptr;
  const size_t entry = static_cast<size_t>(triangle) * 3 + static_cast<size_t>(corner);
  if (mSource != nullptr) {
    mSource(mSourceUser, triangle, mFetch);
    return &mFetch[corner * 3];
  }
  if (mDirectPointer) return mCornerPointer[entry];
  const uint32_t index = mCornerIndex[entry];
  if (!mFinished) return mUnwelded[index].p;
  return &mVertices[static_cast<size_t>(index) * 3];
}

bool PHCollisionMesh::GetTriangle(int triangle, VisVector_cl* corners) const {
  if (triangle < 0 || triangle >= GetNumTriangles()) return false;
  // Fetches the triangle once for all three corners, and checks the range here because source
  // triangles do not pass through AddTriangle. corners is untouched when the check fails.
  if (mSource != nullptr) {
    mSource(mSourceUser, triangle, mFetch);
    if (!CornersInRange(mFetch)) return false;
    for (int c = 0; c < 3; ++c) corners[c].Set(mFetch[c * 3], mFetch[c * 3 + 1], mFetch[c * 3 + 2]);
    return true;
  }
  for (int c = 0; c < 3; ++c) {
    const float* v = GetTriangleVertex(triangle, c);
    if (v == nullptr) return false;
    corners[c].Set(v[0], v[1], v[2]);
  }
  return true;
}

// Returns -1 when no material is known, which the trace code treats as a face without a collision
// mode.
int PHCollisionMesh::GetTriangleMaterial(int triangle) const {
  if (!mKeepMaterials || triangle < 0 || static_cast<size_t>(triangle) >= mMaterials.size()) return -1;
  return mMaterials[static_cast<size_t>(triangle)];
}

// A non-null source replaces the mesh's own triangles in all lookups, and null brings them back. A
// tree built earlier keeps its old boxes until BuildModel runs again.
void PHCollisionMesh::SetTriangleSource(TriangleSource source, void* user, int count) {
  mSource = source;
  mSourceUser = user;
  if (count < 0 || count > kMaxRoom) {
    if (source != nullptr)
      LogPrintf("?PHCollisionMesh \"%s\": a source of %d triangles is out of range; it gives none", PHText(mName),
                count);
    count = 0;
  }
  mSourceCount = source != nullptr ? count : 0;
}

void PHCollisionMesh::SetQueryCallback(QueryCallback callback, void* user) {
  mQuery = callback;
  mQueryUser = user;
  // A mesh with a callback has no tree, and BuildModel will not make one while the callback is
  // set.
  if (callback != nullptr) mModel.reset();
}

// A source mesh has no known bounds: the result is false and out is not written.
bool PHCollisionMesh::GetBounds(float* out) const {
  if (mSource != nullptr) return false;
  for (int i = 0; i < 6; ++i) out[i] = mBox[i];
  return true;
}

// Asks the callback for the faces around box. The list handed back is the mesh's own buffer, valid
// until the next query. Filtering takes place only in mode 1 with both a filter box and its axes;
// otherwise the faces are copied as delivered.
int PHCollisionMesh::QueryTriangles(const float* box, const int** list, int mode, const float* filterBox,
                                    const VisMatrix3x3_cl* filterAxes) {
  *list = mResults;
  if (mQuery == nullptr) return 0;
  const int* delivered = nullptr;
  // Tells the callback how much room there is, and then receives how many faces it delivered.
  int count = kResultCapacity;
  mQuery(mQueryUser, box, &delivered, &count);
  if (delivered == nullptr || count <= 0) return 0;
  if (count > kResultCapacity) {
    PHReportOverflow(kPHOverflowQueryResults,
                     "?PHCollisionMesh \"%s\": %d faces around a query, only the first %d are tested", PHText(mName),
                     count, kResultCapacity);
    count = kResultCapacity;
  }
  if (mode != 1 || filterBox == nullptr || filterAxes == nullptr) {
    std::copy(delivered, delivered + count, mResults);
    return count;
  }
  const VisVector_cl p(filterBox[0], filterBox[1], filterBox[2]), q(filterBox[3], filterBox[4], filterBox[5]);
  const VisVector_cl centre = (p + q) * 0.5f, half = q - p;
  // The delivered list may be the caller's own buffer: filter from a copy.
  int kept = 0;
  int faces[kResultCapacity];
  std::copy(delivered, delivered + count, faces);
  for (int i = 0; i < count; ++i) {
    VisVector_cl t[3];
    if (!GetTriangle(faces[i], t)) continue;
    // A face with its corners well inside the box overlaps it; the others take the full test.
    bool inside = true;
    for (int c = 0; c < 3 && inside; ++c) {
      const VisVector_cl d = t[c] - centre;
      for (int k = 0; k < 3 && inside; ++k) inside = std::fabs(d.Dot(filterAxes->GetRow(k))) < half[k] * 0.999f;
    }
    if (inside || TriangleOverlapsOrientedBox(t[0], t[1], t[2], centre, half, *filterAxes)) mResults[kept++] = faces[i];
  }
  return kept;
}

// Turns every geom into a box of 12 triangles through its eight corners, whatever its class. The
// corners are in the object's model space: the geom's own placement and the model translation are
// applied, the body's position is not.
void PHCollisionMesh::BuildFromPhysicsObject(PHPhysicsObject* object) {
  // Two rows cover one side, such as {0, 1, 3} and {3, 1, 2} for the corners 0, 1, 2, 3. The order
  // within a row sets which way the face looks, and CastRay hits a face from its front only.
  static const int kFaces[12][3] = {{0, 1, 3}, {4, 7, 5}, {3, 1, 2}, {7, 6, 5}, {1, 5, 2}, {0, 3, 4},
                                    {2, 5, 6}, {3, 7, 4}, {3, 2, 7}, {0, 4, 1}, {7, 2, 6}, {4, 5, 1}};
  const VisVector_cl translation = object->GetModelTranslation();
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    PHBody* body = object->GetBody(b);
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      const PHGeom* geom = body->GetGeom(g);
      VisVector_cl corners[8];
      for (int i = 0; i < 8; ++i)
        corners[i] = geom->GetLocalRotation() * geom->GetLocalCorner(i) + geom->GetLocalPosition() + translation;
      for (const int* f : kFaces) {
        float nine[9];
        for (int c = 0; c < 3; ++c) {
          nine[c * 3] = corners[f[c]].x;
          nine[c * 3 + 1] = corners[f[c]].y;
          nine[c * 3 + 2] = corners[f[c]].z;
        }
        AddTriangle(nine, 0);
      }
    }
  }
}

// ---------------------------------------------------------------- query model

void PHCollisionMesh::BuildModel() {
  mModel.reset();
  if (mQuery != nullptr) return;
  const int count = GetNumTriangles();
  // One box per triangle, at the triangle's own number, since the tree hands that number back as
  // the item. A triangle that cannot be read must keep its place, or later numbers would shift.
  std::vector<VisBoundingBox_cl> boxes(static_cast<size_t>(count));
  for (int t = 0; t < count; ++t) {
    VisVector_cl c[3];
    if (!GetTriangle(t, c)) continue;  // an empty box: never a candidate
    for (const VisVector_cl& v : c) boxes[static_cast<size_t>(t)].ExpandToInclude(v);
  }
  mModel = std::make_unique<VisBVH>();
  mModel->Build(boxes);
}

void BuildCollisionMeshModel(PHCollisionMesh* mesh) {
  if (mesh != nullptr) mesh->BuildModel();
}

// Moves the query box into mesh space instead of moving the triangles to the world, which assumes
// a matrix without scale. The tree gives candidates from an upright box around it, and each is
// then tested exactly.
int PHCollisionMesh::QueryOrientedBox(const VisVector_cl& centre, const VisVector_cl& halfExtents,
                                      const VisMatrix3x3_cl& axes, const float* meshMatrix,
                                      std::vector<int>& out) const {
  out.clear();
  if (mModel == nullptr) return 0;
  const Placement place = PlacementOf(meshMatrix);
  const VisVector_cl c = place.rotation.TransposedMul(centre - place.translation);
  VisMatrix3x3_cl local;
  for (int i = 0; i < 3; ++i) local.SetRow(i, place.rotation.TransposedMul(axes.GetRow(i)));
  VisVector_cl reach;
  for (int k = 0; k < 3; ++k)
    reach[k] = std::fabs(local(0, k)) * halfExtents.x + std::fabs(local(1, k)) * halfExtents.y +
               std::fabs(local(2, k)) * halfExtents.z;
  mModel->WalkBox(c - reach, c + reach, [&](uint32_t item) {
    VisVector_cl t[3];
    if (GetTriangle(static_cast<int>(item), t) && TriangleOverlapsOrientedBox(t[0], t[1], t[2], c, halfExtents, local))
      out.push_back(static_cast<int>(item));
  });
  // Ascending numbers make the result independent of the order in which the tree is walked.
  std::sort(out.begin(), out.end());
  return static_cast<int>(out.size());
}

int PHCollisionMesh::QuerySphere(const VisVector_cl& centre, float radius, const float* meshMatrix,
                                 std::vector<int>& out) const {
  out.clear();
  // A negative or NaN radius finds nothing; a radius of 0 is allowed.
  if (mModel == nullptr || !(radius >= 0.0f)) return 0;
  const Placement place = PlacementOf(meshMatrix);
  const VisVector_cl c = place.rotation.TransposedMul(centre - place.translation);
  const float r2 = radius * radius;
  mModel->WalkSphere(c, radius, [&](uint32_t item) {
    // The tree compares boxes only, so the true distance to the triangle decides; one that just
    // touches the sphere counts.
    VisVector_cl t[3];
    if (GetTriangle(static_cast<int>(item), t) && SquaredDistanceToTriangle(c, t[0], t[1], t[2]) <= r2)
      out.push_back(static_cast<int>(item));
  });
  std::sort(out.begin(), out.end());
  return static_cast<int>(out.size());
}

// Finds the nearest front face up to maxDistance that the filter accepts. distance is in multiples
// of direction's length, so it is a true distance for a unit direction. face and distance are
// written on a hit alone.
bool PHCollisionMesh::CastRay(const VisVector_cl& start, const VisVector_cl& direction, float maxDistance,
                              const float* meshMatrix, FaceFilter filter, void* user, int& face,
                              float& distance) const {
  if (mModel == nullptr || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
  const Placement place = PlacementOf(meshMatrix);
  const VisVector_cl o = place.rotation.TransposedMul(start - place.translation);
  const VisVector_cl d = place.rotation.TransposedMul(direction);
  int best = -1;
  float bestT = maxDistance;
  float tmax = maxDistance;
  mModel->Traverse(o, d, tmax, [&](uint32_t item, float& limit) {
    const int f = static_cast<int>(item);
    VisVector_cl t[3];
    if (!GetTriangle(f, t)) return;
    const VisVector_cl e1 = t[1] - t[0], e2 = t[2] - t[0];
    // Only faces whose normal points against the ray.
    if (!(e1.Cross(e2).Dot(d) < 0.0f)) return;
    // Solves for the hit point and its weights u and v. From (1, 1, 5) along (0, 0, -1) onto (0,
    // 0, 0), (4, 0, 0), (0, 4, 0), a is 16, u and v are 0.25 and hit is 5.
    const VisVector_cl h = d.Cross(e2);
    const float a = e1.Dot(h);
    if (!(std::fabs(a) > 1e-12f)) return;
    const float inv = 1.0f / a;
    const VisVector_cl s = o - t[0];
    const float u = inv * s.Dot(h);
    if (u < 0.0f || u > 1.0f) return;
    const VisVector_cl q = s.Cross(e1);
    const float v = inv * d.Dot(q);
    if (v < 0.0f || u + v > 1.0f) return;
    const float hit = inv * e2.Dot(q);
    // At equal distance the lower face number wins, so the answer does not depend on the order of
    // the walk. A hit at exactly maxDistance counts.
    if (!(hit >= 0.0f) || hit > bestT || (hit == bestT && best >= 0 && f > best)) return;
    // Asked only for a face that would be the new best, and before the limit shrinks, so a refused
    // face does not hide those behind it.
    if (filter != nullptr && !filter(f, user)) return;
    best = f;
    bestT = hit;
    // Shortens the ray so that the tree can pass over everything farther away.
    limit = hit;
  });
  if (best < 0) return false;
  face = best;
  distance = bestT;
  return true;
}
