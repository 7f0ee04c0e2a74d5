// The cylinder check: the flat end disks on each face (squarely or by their deepest rim
// point), then edges and corners pushed out through the shallowest of the side and the two
// ends. A cylinder resting on an end has its rotation damped.
#include <cmath>

#include "physics/phbody.h"
#include "physics/phcheckgeometry.h"
#include "physics/phcollisioninfo.h"
#include "physics/phcollisionmanager.h"
#include "physics/phoverflowlog.h"
#include "physics/phworld.h"

namespace {

using phcheck::EdgeShared;
using phcheck::OnEdge;
using phcheck::Perpendicular;
using phcheck::SameStrictSign;
using phcheck::Unit;

// A direction in the cylinder's frame as a unit 2-D direction (x and y); false when it has none.
bool Direction2D(const VisMatrix3x3_cl& Rt, const VisVector_cl& d, VisVector_cl& out) {
  const VisVector_cl l = Rt * d;
  const float length = std::sqrt(l.x * l.x + l.y * l.y);
  // A direction along the cylinder's axis has no x and y part left, so there is nothing to divide
  // by.
  if (!(length >= 1e-6f)) return false;
  out.Set(l.x / length, l.y / length, 0.0f);
  return true;
}

}  // namespace

// For each accepted face with the centre in front of it, the end disks come first, then its edges
// and corners. Unlike in the capsule check, a contact from an end does not finish the face.
int PHCollisionManager::CheckCylinder(PHCollisionInfo* infos, int count, const VisVector_cl& p,
                                      const VisMatrix3x3_cl& R, float r, float L, PHCollisionContact* contacts,
                                      int capacity, int& outCount, const float* geomBox) {
  int n = 0;
  outCount = 0;
  if (infos == nullptr || count <= 0 || !(r > 0.0f) || !(L >= 0.0f) || !std::isfinite(r) || !std::isfinite(L)) return 0;
  const VisMatrix3x3_cl Rt = R.GetTransposed();
  const VisVector_cl half = R * VisVector_cl(0.0f, 0.0f, L / 2.0f);
  // Top first, the other way round from the capsule check; outward and planes share this index.
  const VisVector_cl ends[2] = {p + half, p - half};  // top, bottom
  VisVector_cl a = ends[0] - p;
  if (a.GetLength() >= 1e-6f) a = a / a.GetLength();
  const VisVector_cl outward[2] = {a, -a};
  PHPlane planes[2];
  PlaneFromPointAndNormal(planes[0], ends[0], outward[0]);
  PlaneFromPointAndNormal(planes[1], ends[1], outward[1]);

  Volume volume;
  volume.centre = p;
  // No radius is added along the axis, as it is for the capsule, because the ends are flat.
  volume.half.Set(r, r, L / 2.0f);
  volume.axes = Rt;
  volume.geomBox = geomBox;
  volume.filter = true;
  for (int k = 0; k < 3; ++k) {
    volume.filterBox[k] = p[k] - volume.half[k];
    volume.filterBox[3 + k] = p[k] + volume.half[k];
  }
  volume.filterAxes = Rt;

  bool damped = false, full = false;
  for (int i = 0; i < count && !full; ++i) {
    PHCollisionInfo& info = infos[i];
    if (info.mesh == nullptr) continue;
    const int* faces = nullptr;
    int candidates = Candidates(info, volume, &faces);
    if (!BeginInfo(info, candidates, p, false)) continue;
    // This limit holds for each info separately, and the surplus is cut off before a face is
    // loaded.
    if (candidates > kCandidateCapacity) {
      PHReportOverflow(kPHOverflowCylinderTriangles,
                       "?PHCollisionManager: more than %d faces around a cylinder, the rest are not tested",
                       kCandidateCapacity);
      candidates = kCandidateCapacity;
    }
    mCylinderFaces.clear();
    const int infoStart = n;
    for (int f = 0; f < candidates && !full; ++f) {
      Face face;
      if (!LoadFace(info, faces[f], face) || !AcceptGeomFace(info, face)) continue;
      face.info = i;
      mCylinderFaces.push_back(face);
      const VisVector_cl& nf = face.plane.normal;
      if (!(nf.Dot(p) + face.plane.d > 0.0f)) continue;
      const int faceStart = n;

      // 1. The end disks.
      for (int e = 0; e < 2 && !full; ++e) {
        const VisVector_cl& C = ends[e];
        const VisVector_cl& m = outward[e];
        PHPlane endPlane, facePlane;
        // The planes as normal . p = value for the intersection.
        endPlane.normal = m;
        endPlane.d = m.Dot(C);
        facePlane.normal = nf;
        facePlane.d = -face.plane.d;
        VisVector_cl linePoint, lineDirection;
        if (!IntersectPlanes(endPlane, facePlane, linePoint, lineDirection)) {
          // Without a line of intersection the end is parallel to the face. It must also look at
          // it, so the far end, whose outward normal runs with nf, is left out.
          if (!VectorsWithinTolerance(-m, nf, 0.001f)) continue;
          // How far the disk is behind the face: with a floor at z = 0 and the disk's centre at
          // -0.2, h is 0.2. The whole disk then gets a single contact at its centre.
          const float h = (face.v[0] - C).Dot(nf);
          VisVector_cl hit;
          if (h > 0.0f && h < L / 2.0f &&
              IntersectSegmentTriangle(C, C + nf * (h + 0.01f), face.v[0], face.v[1], face.v[2], nf, hit) == 1)
            full = !Emit(contacts, capacity, n, face, i, C, nf, h);
          continue;
        }
        VisVector_cl d2;
        if (!Direction2D(Rt, lineDirection, d2)) continue;
        const VisVector_cl pLocal = Rt * (linePoint - p), cLocal = Rt * (C - p);
        // The rim points across the line, also when the line passes beyond the rim: a disk sunk
        // wholly behind a face it is not square to still touches with its deepest rim point.
        VisVector_cl rim[2];
        if (!CirclePointsAcrossLine2D(pLocal, d2, cLocal, r, rim[0], rim[1])) {
          // The two rim points at right angles to the line. With d2 = (1, 0) they are the centre
          // plus and minus r along y.
          rim[0].Set(cLocal.x - r * d2.y, cLocal.y + r * d2.x, cLocal.z);
          rim[1].Set(cLocal.x + r * d2.y, cLocal.y - r * d2.x, cLocal.z);
        }
        for (VisVector_cl& q : rim) q = R * q + p;
        const float h0 = (face.v[0] - rim[0]).Dot(nf), h1 = (face.v[0] - rim[1]).Dot(nf);
        // The deeper rim point is taken if it is behind the face by less than r; failing that,
        // rim[1] is taken if it is in that range. With r = 1, h0 = 0.3 and h1 = -0.5, it is
        // rim[0].
        int pick = -1;
        if (h0 > h1 && h0 > 0.0f && h0 < r)
          pick = 0;
        else if (h1 > 0.0f && h1 < r)
          pick = 1;
        if (pick < 0) continue;
        const VisVector_cl& q = rim[pick];
        const float h = pick == 0 ? h0 : h1;
        const VisVector_cl& other = ends[1 - e];
        VisVector_cl hit;
        if (IntersectSegmentTriangle(q, q + nf * (h + 0.01f), face.v[0], face.v[1], face.v[2], nf, hit) != 1) continue;
        // C - other leads outward along the axis by the full length. If that brings the point in
        // front of the face, this end looks away from it and is not the one touching.
        if (PointInFrontOfPlane(face.plane, q + (C - other))) continue;
        // The face must lie between the rim point and the axis a radius inside the end: a point
        // beyond the end (outside the body) would drop every end tilted less than 45 degrees.
        if (IntersectSegmentTriangle(q, C - m * r, face.v[0], face.v[1], face.v[2], nf, hit) != 1) continue;
        full = !Emit(contacts, capacity, n, face, i, q, nf, h);
        // 2. Rolling resistance: a rim contact whose normal runs along the axis.
        const float x = 1.0f - std::fabs(a.Dot(nf));
        // The flag keeps this to once per call, however many faces and ends touch.
        if (!damped && x < 0.1f) {
          damped = true;
          // Grows for a wide, short cylinder and for an upright axis: r = 1, L = 4 and x = 0.05
          // give 0.5 * 4 * 0.02 = 0.04. A zero L or x gives infinity, which the limit below turns
          // into 50.
          float k = (2.0f * r / L) * (0.2f / x) * 0.02f;
          if (!(k <= 50.0f)) k = 50.0f;
          if (mCurrentBody != nullptr) PHWorld::DampBodySpin(mCurrentBody, k);
        }
      }

      // 3. Edges and corners.
      for (int edge = 0; edge < 3 && !full; ++edge) {
        const VisVector_cl& v = face.v[edge];
        const VisVector_cl& w = face.v[(edge + 1) % 3];
        if (EdgeShared(contacts, faceStart, v, w)) continue;
        VisVector_cl pA, pE;
        if (!(ClosestPointsOfLines(ends[1], ends[0], v, w, pA, pE) < r * r)) continue;
        const VisVector_cl corners[2] = {v, w};
        bool gave[2] = {false, false};
        for (int c = 0; c < 2 && !full; ++c) {
          const VisVector_cl& x = corners[c];
          const float sTop = PlaneDistance(x, planes[0]), sBottom = PlaneDistance(x, planes[1]);
          if (!(sTop < 0.0f && sBottom < 0.0f)) continue;
          const VisVector_cl k = Perpendicular(x - ends[1], a);
          const float lk = k.GetLength();
          if (!(lk * lk < r * r)) continue;
          // Three ways out, and the shortest wins. With r = 1, a corner 0.7 from the axis and 0.1
          // below the top has 0.3 through the side and 0.1 through the top, so the cylinder is
          // pushed down by 0.1. On a tie an end goes before the side.
          const float radial = r - lk, topDepth = -sTop, bottomDepth = -sBottom;
          VisVector_cl normal;
          float depth;
          if (radial < topDepth && radial < bottomDepth) {
            normal = Unit(-k, lk);
            depth = radial;
          } else if (topDepth < bottomDepth) {
            normal = -outward[0];
            depth = topDepth;
          } else {
            normal = -outward[1];
            depth = bottomDepth;
          }
          const int before = n;
          full = !Emit(contacts, capacity, n, face, i, x - normal * depth, normal, depth);
          gave[c] = n > before;
        }
        bool diskContact = false;
        if (!(gave[0] && gave[1])) {
          for (int e = 0; e < 2 && !full; ++e) {
            const VisVector_cl& C = ends[e];
            VisVector_cl P;
            if (!IntersectSegmentPlane(v, w, planes[e], P) || !((P - C).GetLengthSqr() < r * r)) continue;
            int chosen = -1;
            // Takes the edge's corner on the inner side of this end, unless that corner already
            // gave a contact of its own.
            for (int c = 0; c < 2 && chosen < 0; ++c)
              if (PlaneDistance(corners[c], planes[e]) < 0.0f && !gave[c]) chosen = c;
            if (chosen < 0) continue;
            VisVector_cl d2;
            if (!Direction2D(Rt, w - v, d2)) continue;
            VisVector_cl rim[2];
            float distance;
            const VisVector_cl pLocal = Rt * (P - p), cLocal = Rt * (C - p);
            if (!IntersectLineCircle2D(pLocal, d2, cLocal, r, rim[0], rim[1], distance)) continue;
            for (VisVector_cl& q : rim) q = R * q + p;
            const VisVector_cl& x = corners[chosen];
            // Seen along the axis, the edge's line cuts the rim at two points; the one nearer to
            // the inner corner is used.
            const VisVector_cl& q = (rim[0] - x).GetLength() < (rim[1] - x).GetLength() ? rim[0] : rim[1];
            const float lc = (C - P).GetLength();
            const VisVector_cl u = Unit(C - P, lc);
            PHPlane rimPlane;
            PlaneFromPointAndNormal(rimPlane, q, u);
            VisVector_cl X;
            // Follows the edge's line to the plane through q square to u. Its distance from q
            // there, ex, is the other candidate for the push, next to moving P straight out to the
            // rim.
            const bool meets = IntersectLinePlane(x, x + (w - v), rimPlane, X);
            const float ex = meets ? (X - q).GetLength() : 0.0f;
            VisVector_cl position, normal;
            float depth;
            // The smaller push wins. With r = 1 and P 0.8 from the centre, the radial way is 0.2;
            // an ex below that pushes along X - q instead.
            if (!meets || r - lc <= ex) {
              depth = r - lc;
              normal = u;
              position = P - u * depth;
            } else {
              depth = ex;
              normal = Unit(X - q, ex);
              position = q;
            }
            if (!(depth > 0.0f)) continue;
            const int before = n;
            full = !Emit(contacts, capacity, n, face, i, position, normal, depth);
            diskContact = diskContact || n > before;
          }
        }
        // The side case needs the closest points to lie on the edge and strictly between the ends.
        // A disk contact of this edge rules it out, a corner contact does not.
        if (diskContact || full || !OnEdge(pE, v, w) ||
            !SameStrictSign(PlaneDistance(pA, planes[0]), PlaneDistance(pA, planes[1])))
          continue;
        const VisVector_cl d = pA - pE;
        const float ld = d.GetLength();
        // With r = 1, ld = 0.4 and pE 0.5 below the top, the side needs 0.6 and the top 0.5, so
        // the push goes through the top.
        const float radial = r - ld, topDepth = -PlaneDistance(pE, planes[0]),
                    bottomDepth = -PlaneDistance(pE, planes[1]);
        if (topDepth <= radial || bottomDepth <= radial) {
          const int e = bottomDepth <= topDepth ? 1 : 0;
          const VisVector_cl normal = -outward[e];
          const float depth = e == 1 ? bottomDepth : topDepth;
          full = !Emit(contacts, capacity, n, face, i, pE - normal * depth, normal, depth);
        } else {
          const VisVector_cl m = Unit(d, ld);
          full = !Emit(contacts, capacity, n, face, i, pA - m * r, m, radial);
        }
      }
    }
    if (n > infoStart) Touch(info);
  }
  outCount = n;
  return n;
}
