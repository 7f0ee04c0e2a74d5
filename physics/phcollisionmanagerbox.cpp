// The box check, in two passes over the candidate faces of every collision info: box corners
// that went through a face, then face edges that cut into the box.
#include <cmath>

#include "engine/core/vision.h"
#include "physics/phcollisioninfo.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phdebugdraw.h"
#include "physics/phoverflowlog.h"

namespace {

// Corner numbering: 0 (-,-,-), 1 (+,-,-), 2 (+,-,+), 3 (-,-,+), 4 (-,+,-), 5 (+,+,-), 6 (+,+,+), 7 (-,+,+).
constexpr int kNeighbours[8][3] = {{1, 3, 4}, {0, 2, 5}, {1, 3, 6}, {0, 2, 7},
                                   {0, 5, 7}, {1, 4, 6}, {2, 5, 7}, {3, 4, 6}};
// Each row holds the two corner numbers of a box edge, and its position is the edge number that
// kSharedEdge gives out. Edge 3 joins corners 3 and 0, both on -x and -y, and kSharedEdge[0][2] is
// 3.
constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                               {6, 7}, {7, 4}, {0, 4}, {3, 7}, {2, 6}, {1, 5}};
// The box edge two faces share (faces -x, +x, -y, +y, -z, +z); -1 for a face with itself or its opposite.
constexpr int kSharedEdge[6][6] = {{-1, -1, 3, 7, 8, 9}, {-1, -1, 1, 5, 11, 10}, {3, 1, -1, -1, 0, 2},
                                   {7, 5, -1, -1, 4, 6}, {8, 11, 0, 4, -1, -1},  {9, 10, 2, 6, -1, -1}};
// Outward normals in the box's frame. Face f lies on axis f / 2 and an odd f is the positive side;
// Nearest computes with this order.
const VisVector_cl kLocalNormals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

VisVector_cl Corner(const VisVector_cl& e, int k) {
  static const float kX[8] = {-1, 1, 1, -1, -1, 1, 1, -1}, kY[8] = {-1, -1, -1, -1, 1, 1, 1, 1},
                     kZ[8] = {-1, -1, 1, 1, -1, -1, 1, 1};
  return VisVector_cl(kX[k] * e.x, kY[k] * e.y, kZ[k] * e.z);
}

// The 0.001 margin is needed because q is often a computed crossing that lies on a box face:
// rounding may put it a hair outside, and an exact test would lose it.
bool InsideGrown(const VisVector_cl& q, const VisVector_cl& e) {
  for (int k = 0; k < 3; ++k)
    if (q[k] < -e[k] - 0.001f || q[k] > e[k] + 0.001f) return false;
  return true;
}

// A point of an edge cutting the box: a crossing of a box face, or an end point inside.
struct EdgePoint {
  VisVector_cl q;
  int crossFace = -1;  // -1 for an end point
  int nearFace = 0;
  float depth = 0.0f;
  int boxEdge = -1;
};

// The nearest box face of the point (leaving out its own crossing face's axis) and its depth.
void Nearest(EdgePoint& p, const VisVector_cl& e) {
  // A crossing lies on its own face, so its distance along that axis is about zero and would beat
  // the others. Faces 2 and 3 both give axis 1 here.
  const int skip = p.crossFace >= 0 ? p.crossFace / 2 : -1;
  float best = 3.4e38f;
  int axis = 0;
  for (int k = 0; k < 3; ++k) {
    if (k == skip) continue;
    // Distance to the face on the point's own side of the axis: with a half size of 2, both 1.5
    // and -1.5 give 0.5.
    const float d = std::fabs(p.q[k] <= 0.0f ? -e[k] - p.q[k] : e[k] - p.q[k]);
    if (d < best) {
      best = d;
      axis = k;
    }
  }
  p.nearFace = axis * 2 + (p.q[axis] < 0.0f ? 0 : 1);
  p.depth = best;
  p.boxEdge = p.crossFace >= 0 ? kSharedEdge[p.crossFace][p.nearFace] : -1;
}

}  // namespace

// Returns the number of contacts, the same as outCount. Normals point the way the box has to move.
// If corners is given, it must follow the corner numbering above, since kNeighbours and kEdges
// index it.
int PHCollisionManager::CheckBox(PHCollisionInfo* infos, int count, const VisVector_cl& p, const VisVector_cl& sizes,
                                 const VisMatrix3x3_cl& R, const VisVector_cl* corners, PHCollisionContact* contacts,
                                 int capacity, int& outCount, const float* geomBox) {
  outCount = 0;
  if (infos == nullptr || count <= 0) return 0;
  for (int k = 0; k < 3; ++k)
    if (!(sizes[k] > 0.0f) || !std::isfinite(sizes[k])) return 0;
  const VisVector_cl e = sizes * 0.5f;
  // The transpose of a rotation is its inverse, so Rt * (v - p) takes a world point into the box's
  // frame and R * q + p takes it back.
  const VisMatrix3x3_cl Rt = R.GetTransposed();
  VisVector_cl world[8];
  for (int k = 0; k < 8; ++k) world[k] = corners != nullptr ? corners[k] : R * Corner(e, k) + p;

  // Pass 1: gather the candidate faces of every info.
  Volume volume;
  volume.centre = p;
  volume.half = e;
  volume.axes = Rt;
  volume.geomBox = geomBox;
  volume.filter = true;
  for (int k = 0; k < 3; ++k) {
    volume.filterBox[k] = p[k] - e[k];
    volume.filterBox[3 + k] = p[k] + e[k];
  }
  volume.filterAxes = Rt;
  mBoxFaces.clear();
  bool bufferFull = false;
  for (int i = 0; i < count && !bufferFull; ++i) {
    PHCollisionInfo& info = infos[i];
    if (info.mesh == nullptr) continue;
    const int* faces = nullptr;
    const int candidates = Candidates(info, volume, &faces);
    if (!BeginInfo(info, candidates, p, true)) continue;
    for (int f = 0; f < candidates; ++f) {
      // The limit counts accepted faces over all infos together, so bufferFull has to end the
      // outer loop too. The faces gathered so far are still checked.
      if (static_cast<int>(mBoxFaces.size()) >= kCandidateCapacity) {
        PHReportOverflow(kPHOverflowBoxCandidates,
                         "?PHCollisionManager: more than %d faces around a box, the rest are not tested",
                         kCandidateCapacity);
        bufferFull = true;
        break;
      }
      Face face;
      if (!LoadFace(info, faces[f], face) || !AcceptGeomFace(info, face)) continue;
      face.info = i;
      for (int c = 0; c < 3; ++c) face.local[c] = Rt * (face.v[c] - p);
      mBoxFaces.push_back(face);
      if (mDebugDraw) {
        for (int c = 0; c < 3; ++c) {
          const VisVector_cl& a = face.v[c];
          Vision::Game.DrawSingleLine(a, face.v[(c + 1) % 3], VColorRef(255, 255, 255, 255), 1.0f);
          Vision::Game.DrawSingleLine(a, a + face.plane.normal * 3.0f, VColorRef(55, 155, 255, 255), 3.0f);
        }
        char text[16];
        std::snprintf(text, sizeof(text), "%d", face.index);
        Vision::Game.DrawMessage3D(text, (face.v[0] + face.v[1] + face.v[2]) * (1.0f / 3.0f));
      }
    }
  }
  if (mBoxFaces.empty()) return 0;

  // The box: its local planes, its world face planes and each corner's inner point.
  mBoxPlanes[0].d = mBoxPlanes[1].d = -e.x;
  mBoxPlanes[2].d = mBoxPlanes[3].d = -e.y;
  mBoxPlanes[4].d = mBoxPlanes[5].d = -e.z;
  VisVector_cl worldNormals[6];
  for (int f = 0; f < 6; ++f) worldNormals[f] = R * kLocalNormals[f];
  // From each corner a line runs inward, along the mean direction of its three box edges, to the
  // plane through its neighbours. In a cube of half size 1, corner (-1, -1, -1) gets the inner
  // point (-1/3, -1/3, -1/3).
  VisVector_cl inner[8];
  for (int k = 0; k < 8; ++k) {
    VisVector_cl d;
    for (int j : kNeighbours[k]) d += (world[j] - world[k]).GetNormalized();
    d = d.GetNormalized();
    PHPlane plane;
    PlaneFromTriangle(plane, world[kNeighbours[k][0]], world[kNeighbours[k][1]], world[kNeighbours[k][2]]);
    if (!IntersectLinePlane(world[k], world[k] + d, plane, inner[k])) inner[k] = p;
  }
  const int limit = capacity < kContactCapacity ? capacity : kContactCapacity;
  int n = 0;
  // A contact that fills the check's room is not counted.
  auto Write = [&](const Face& face, const VisVector_cl& position, const VisVector_cl& normal, float depth) {
    if (!Emit(contacts, capacity, n, face, face.info, position, normal, depth)) return false;
    // With a limit of 16, the sixteenth contact is emitted and then taken back by the decrement:
    // 15 are returned, and false tells the caller to stop.
    if (n >= limit) {
      PHReportOverflow(kPHOverflowContacts, "?PHCollisionManager: a box has %d contacts, the rest are dropped",
                       limit - 1);
      --n;
      return false;
    }
    return true;
  };

  // Pass 2: corners that went through a face keep the shallowest face.
  int bestFace[8];
  float bestDepth[8];
  for (int k = 0; k < 8; ++k) {
    bestFace[k] = -1;
    bestDepth[k] = 1e38f;
  }
  for (size_t t = 0; t < mBoxFaces.size(); ++t) {
    const Face& face = mBoxFaces[t];
    for (int k = 0; k < 8; ++k) {
      const float s = PlaneDistance(world[k], face.plane);
      if (!(s < 0.0f)) continue;
      VisVector_cl hit;
      // The face must lie between the corner and the inside of the box; being behind its plane
      // says nothing yet about the triangle's extent.
      if (IntersectSegmentTriangle(world[k], inner[k], face.v[0], face.v[1], face.v[2], face.plane.normal, hit) != 1)
        continue;
      // The corner must also come out through this triangle when pushed straight along the normal.
      // At s = -0.2 the segment is 0.2005 long, the extra 0.0005 carrying its end just past the
      // plane.
      if (IntersectSegmentTriangle(world[k], world[k] + face.plane.normal * (-s + 0.0005f), face.v[0], face.v[1],
                                   face.v[2], face.plane.normal, hit) != 1)
        continue;
      // A corner behind several faces keeps the one that needs the smallest push; on equal depth
      // the earlier face stays.
      if (-s < bestDepth[k]) {
        bestDepth[k] = -s;
        bestFace[k] = static_cast<int>(t);
      }
    }
  }
  for (int k = 0; k < 8; ++k) {
    if (bestFace[k] < 0) continue;
    const Face& face = mBoxFaces[static_cast<size_t>(bestFace[k])];
    if (!Write(face, world[k], face.plane.normal, bestDepth[k])) {
      outCount = n;
      return n;
    }
    if (mDebugDraw) {
      const VisVector_cl shift = face.plane.normal * 0.5f;
      for (int c = 0; c < 3; ++c)
        Vision::Game.DrawSingleLine(face.v[c] + shift, face.v[(c + 1) % 3] + shift, VColorRef(255, 255, 0, 255), 1.0f);
      Vision::Game.DrawSingleLine(world[k], world[k] + face.plane.normal * 5.0f, VColorRef(128, 255, 128, 255), 3.0f);
    }
  }

  // Pass 3: face edges cutting into the box.
  for (const Face& face : mBoxFaces) {
    for (int edge = 0; edge < 3; ++edge) {
      const VisVector_cl& a = face.local[edge];
      const VisVector_cl& b = face.local[(edge + 1) % 3];
      EdgePoint points[2];
      int found = 0;
      // Each slot looks for one crossing, the second leaving out the face found by the first. A
      // slot that finds nothing ends the search, so the entries fill in order.
      for (int slot = 0; slot < 2; ++slot) {
        for (int f = 0; f < 6; ++f) {
          if (slot == 1 && found == 1 && f == points[0].crossFace) continue;
          VisVector_cl q;
          if (!IntersectSegmentPlane(a, b, mBoxPlanes[f], q) || !InsideGrown(q, e)) continue;
          points[found].q = q;
          points[found].crossFace = f;
          ++found;
          break;
        }
        if (found == slot) break;
      }
      const bool aInside = InsideGrown(a, e);
      if (found == 0) {
        // Without a crossing the edge is wholly inside or wholly outside, so one end decides for
        // both.
        if (!aInside) continue;
        points[0].q = a;
        points[1].q = b;
      } else if (found == 1) {
        points[1].q = aInside ? a : b;
      }
      for (EdgePoint& point : points) Nearest(point, e);
      bool use[2] = {true, true};
      const bool anyEnd = points[0].crossFace < 0 || points[1].crossFace < 0;
      // Two crossings with different near faces would push in different directions, so the
      // shallower alone is kept. With the same near face both stay and hold the edge at two
      // points.
      if (!anyEnd && points[0].nearFace != points[1].nearFace) {
        if (points[0].depth < points[1].depth)
          use[1] = false;
        else
          use[0] = false;
      } else if (anyEnd) {
        // With an end point inside, both points take the shallower one's face and depth and so
        // push the same way. If that face lies on the crossing's own axis, kSharedEdge gives -1
        // and the plain face normal is used below.
        const EdgePoint& shallow = points[0].depth < points[1].depth ? points[0] : points[1];
        const int nearFace = shallow.nearFace;
        const float depth = shallow.depth;
        for (EdgePoint& point : points) {
          point.nearFace = nearFace;
          point.depth = depth;
          point.boxEdge = point.crossFace >= 0 ? kSharedEdge[point.crossFace][nearFace] : -1;
        }
      }
      for (int u = 0; u < 2; ++u) {
        if (!use[u]) continue;
        const EdgePoint& point = points[u];
        const VisVector_cl P = R * point.q + p;
        VisVector_cl normal;
        if (point.crossFace < 0 || point.boxEdge < 0) {
          if (point.crossFace >= 0 && !(point.depth > 0.0f)) continue;
          normal = -worldNormals[point.nearFace];
        } else {
          if (!(point.depth > 0.0f)) continue;
          const VisVector_cl& va = face.v[edge];
          const VisVector_cl& vb = face.v[(edge + 1) % 3];
          const VisVector_cl& c1 = world[kEdges[point.boxEdge][0]];
          const VisVector_cl& c2 = world[kEdges[point.boxEdge][1]];
          // Picks the box edge's corner farther from the face edge, by summed distance to its two
          // ends, which gives a less narrow triangle for the normal.
          const VisVector_cl c =
              (c1 - vb).GetLength() + (c1 - va).GetLength() <= (c2 - vb).GetLength() + (c2 - va).GetLength() ? c2 : c1;
          VisVector_cl m;
          if (!TriangleNormal(va, vb, c, m)) continue;
          // The sign of a triangle's normal depends on its corner order; this turns it into the
          // box, against the two outward normals.
          if (m.Dot(worldNormals[point.crossFace] + worldNormals[point.nearFace]) > 0.0f) m = -m;
          normal = m;
        }
        // Drops contacts that push along the face's own normal, and places where a contact already
        // is, those of pass 2 included.
        if (VectorsWithinTolerance(normal, face.plane.normal, 0.01f) || AnyContactNear(contacts, n, P)) continue;
        if (!Write(face, P, normal, point.depth)) {
          outCount = n;
          return n;
        }
        if (mDebugDraw) Vision::Game.DrawSingleLine(P, P + normal * 5.0f, VColorRef(128, 255, 128, 255), 3.0f);
      }
    }
  }
  outCount = n;
  return n;
}
