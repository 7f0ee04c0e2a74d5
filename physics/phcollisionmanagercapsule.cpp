// The capsule check: a segment with a radius against the faces of each collision info, as end
// spheres on the face, then edges and corners against the straight part and the end spheres.
// Rigid-body capsules (geom mode) and collision objects' own capsules (object mode, with the
// reported faces, water depth and first contacts).
#include <cmath>

#include "engine/core/vision.h"
#include "physics/phcheckgeometry.h"
#include "physics/phcollisioninfo.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phdebugdraw.h"

namespace {

using phcheck::EdgeShared;
using phcheck::OnEdge;
using phcheck::Perpendicular;
using phcheck::SameStrictSign;
using phcheck::Unit;

// True when no point of the triangle comes within r of the segment from a to b (judged by the
// triangle's centroid and the farthest corner from it).
bool OutOfReach(const VisVector_cl* v, const VisVector_cl& a, const VisVector_cl& b, float r) {
  // Works with a sphere around the centroid that holds all three corners. With a spread of 2, a
  // distance of 5 to the segment and r = 2, 5 - 2 = 3 exceeds 2.003 and the face is skipped.
  const VisVector_cl c = (v[0] + v[1] + v[2]) * (1.0f / 3.0f);
  float spread = 0.0f;
  for (int k = 0; k < 3; ++k) spread = std::fmax(spread, (v[k] - c).GetLength());
  const VisVector_cl ab = b - a;
  const float length2 = ab.GetLengthSqr();
  float t = length2 > 0.0f ? (c - a).Dot(ab) / length2 : 0.0f;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  // A little margin keeps rounding on the side of testing the face.
  return (c - (a + ab * t)).GetLength() - spread > r * 1.001f + 1e-3f;
}

void DrawContact(const VisVector_cl& p, const VisVector_cl& n, float length) {
  DrawAxisCross(p.x, p.y, p.z, 5.0f, 255, 155, 0);
  const VisVector_cl e = p + n * length;
  AddDebugLine(p.x, p.y, p.z, e.x, e.y, e.z, 255, 0, 0, 3.0f);
}

}  // namespace

PHCollisionManager::Volume PHCollisionManager::CapsuleVolume(const VisVector_cl& p, const VisMatrix3x3_cl& R, float r,
                                                             float L, const float* geomBox) {
  Volume volume;
  volume.centre = p;
  // L is the distance between the two sphere centres, so the end spheres add r along the axis: r =
  // 1 and L = 4 give a half length of 3.
  volume.half.Set(r, r, L / 2.0f + r);
  volume.axes = R.GetTransposed();
  volume.geomBox = geomBox;
  volume.filter = true;
  for (int k = 0; k < 3; ++k) {
    const float e = k < 2 ? r : L / 2.0f;
    volume.filterBox[k] = p[k] - e;
    volume.filterBox[3 + k] = p[k] + e;
  }
  volume.filterAxes = R.GetTransposed();
  return volume;
}

// Returns the contact count, the same as outCount. While mCurrentGeom is set, AcceptGeomFace
// decides about faces that have a mode; otherwise the mode makes a face solid, reported, water or
// ignored. A face with a negative mode is treated as solid in both cases.
int PHCollisionManager::CheckCapsule(PHCollisionInfo* infos, int count, const VisVector_cl& p, const VisMatrix3x3_cl& R,
                                     float r, float L, PHCollisionContact* contacts, int capacity, int& outCount,
                                     int* reportedMaterial, const float* geomBox, float* waterDepth,
                                     bool firstContact) {
  int n = 0;
  // Set ahead of the argument checks, so the caller finds -1 and 0 even when the call is refused.
  if (reportedMaterial != nullptr) *reportedMaterial = -1;
  if (waterDepth != nullptr) *waterDepth = 0.0f;
  outCount = 0;
  // The negated comparisons also refuse NaN. L = 0 is let through and leaves a plain sphere.
  if (!(r > 0.0f) || !(L >= 0.0f) || !std::isfinite(r) || !std::isfinite(L) || infos == nullptr) return 0;
  const bool geomMode = mCurrentGeom != nullptr;
  const VisVector_cl half = R * VisVector_cl(0.0f, 0.0f, L / 2.0f);
  const VisVector_cl ends[2] = {p - half, p + half};  // bottom, top
  VisVector_cl a = ends[1] - p;
  if (a.GetLength() >= 1e-6f) a = a / a.GetLength();
  // Both cap planes face outward, so a point between the ends has a negative distance to both:
  // with L = 4, a point 1 above the bottom centre has -1 and -3. No point is in front of both, so
  // an equal strict sign below means between the ends.
  PHPlane caps[2];
  PlaneFromPointAndNormal(caps[0], ends[0], -a);
  PlaneFromPointAndNormal(caps[1], ends[1], a);

  const Volume volume = CapsuleVolume(p, R, r, L, geomBox);

  bool full = false;
  for (int i = 0; i < count && !full; ++i) {
    PHCollisionInfo& info = infos[i];
    if (info.mesh == nullptr) continue;
    const int* faces = nullptr;
    const int candidates = Candidates(info, volume, &faces);
    if (!BeginInfo(info, candidates, p, false)) continue;
    const int infoStart = n;
    for (int f = 0; f < candidates && !full; ++f) {
      if (n > kCapsuleContactStop) break;
      Face face;
      if (!LoadFace(info, faces[f], face)) continue;
      face.info = i;
      // Marks where this face's contacts begin, for the rollback of reported faces and for
      // EdgeShared, which is thus not given the contacts this face itself adds.
      const int faceStart = n;
      bool remember = false, water = false;
      if (face.mode >= 0) {
        if (geomMode) {
          if (!AcceptGeomFace(info, face)) continue;
        } else if (face.mode == kModeReported) {
          remember = true;
        } else if (face.mode == kModeWater) {
          water = true;
        } else if (face.mode > kModeSolid) {
          continue;
        }
      }
      const VisVector_cl& nf = face.plane.normal;
      const float df = face.plane.d;
      if (water) {
        const VisVector_cl w = ends[0] - VisVector_cl(0.0f, 0.0f, r);
        // w is the lowest point of the bottom sphere. For a level surface at z = 10 facing up, a
        // bottom centre at 8 and r = 1, w is at 7 and the depth is 3. A later water face
        // overwrites the value.
        if (waterDepth != nullptr) *waterDepth = -(nf.Dot(w) + df);
        continue;
      }
      // A capsule whose centre is behind a face is not pushed by it. First contact goes without
      // this test, because the axis may already have passed through.
      if (!remember && !firstContact && !(nf.Dot(p) + df > 0.0f)) continue;
      const float sBottom = nf.Dot(ends[0]) + df, sTop = nf.Dot(ends[1]) + df;
      const bool crossing = (sTop > 0.0f && sBottom < 0.0f) || (sTop < 0.0f && sBottom > 0.0f);
      bool done = !crossing && sTop > r && sBottom > r;
      // Every contact below lies within r of the axis: a face wholly farther away gives none.
      if (!done) done = OutOfReach(face.v, ends[0], ends[1], r);

      // First contact: where the axis pierces the face.
      if (!done && firstContact && crossing) {
        VisVector_cl hit;
        if (IntersectSegmentTriangle(ends[1], ends[0], face.v[0], face.v[1], face.v[2], nf, hit) == 1) {
          // The end nearer to the hit is taken as the part that went through. A bottom centre 1
          // below a floor gives an upward normal and depth 1, which brings that centre back to the
          // plane.
          const VisVector_cl e = (hit - ends[1]).GetLength() < (hit - ends[0]).GetLength() ? ends[1] : ends[0];
          const VisVector_cl d = hit - e;
          const float depth = d.GetLength();
          full = !Emit(contacts, capacity, n, face, i, hit, Unit(d, depth), depth);
          done = true;
        }
      }

      // End spheres on the face.
      bool clear[2] = {false, false};
      if (!done) {
        bool endContact = false;
        for (int e = 0; e < 2 && !full; ++e) {
          // A centre just behind the plane passes this test too, but the segment to q then leads
          // away from the face and finds no hit.
          const float dist = std::fabs(nf.Dot(ends[e]) + df);
          if (dist >= r) {
            clear[e] = true;
            continue;
          }
          const VisVector_cl q = ends[e] - nf * r;
          VisVector_cl hit;
          // q must belong to the outer half of the end sphere. A capsule lying flat has q right on
          // the cap plane, and the 0.0005 keeps rounding from losing that contact.
          if (PlaneDistance(q, caps[e]) > -0.0005f &&
              IntersectSegmentTriangle(ends[e], q, face.v[0], face.v[1], face.v[2], nf, hit) == 1) {
            full = !Emit(contacts, capacity, n, face, i, q, nf, r - dist);
            endContact = true;
            if (mDebugDraw) DrawContact(q, nf, 10.0f);
          }
        }
        done = endContact;
      }

      // Edges and corners.
      for (int edge = 0; edge < 3 && !done && !full; ++edge) {
        const VisVector_cl& v = face.v[edge];
        const VisVector_cl& w = face.v[(edge + 1) % 3];
        if (EdgeShared(contacts, faceStart, v, w)) continue;
        VisVector_cl pA, pE;
        // The result is a squared distance. pA and pE may lie beyond the axis or the edge, so the
        // side case further down checks both before using them.
        if (!(ClosestPointsOfLines(ends[0], ends[1], v, w, pA, pE) < r * r)) continue;
        bool gave[2] = {false, false};
        const VisVector_cl corners[2] = {v, w};
        for (int c = 0; c < 2 && !full; ++c) {
          const VisVector_cl& x = corners[c];
          const int before = n;
          const bool near = AnyContactNear(contacts, n, x);
          if (!near && SameStrictSign(PlaneDistance(x, caps[0]), PlaneDistance(x, caps[1]))) {
            const VisVector_cl k = Perpendicular(x - ends[0], a);
            const float lk = k.GetLength();
            if (lk * lk < r * r) {
              // Points from the corner to the axis. A corner 0.6 from the axis with r = 1 gives
              // depth 0.4, and the contact is placed on the capsule's surface, 1 from the axis.
              const VisVector_cl normal = Unit(-k, lk);
              const float depth = r - lk;
              full = !Emit(contacts, capacity, n, face, i, x - normal * depth, normal, depth);
              if (mDebugDraw) DrawContact(x - normal * depth, normal, 10.0f);
            }
          } else {
            for (int e = 0; e < 2 && !full; ++e) {
              if (clear[e]) continue;
              const VisVector_cl d = ends[e] - x;
              const float dist = d.GetLength();
              if (!(dist < r)) continue;
              const VisVector_cl normal = Unit(d, dist);
              const float depth = r - dist;
              full = !Emit(contacts, capacity, n, face, i, x - normal * depth, normal, depth);
              if (mDebugDraw) DrawContact(x - normal * depth, normal, 10.0f);
            }
          }
          gave[c] = n > before;
        }
        bool edgeContact = false;
        // When both corners gave a contact, the edge is already held at its two ends, and the end
        // spheres are not tested against its inner part.
        if (!(gave[0] && gave[1])) {
          const VisVector_cl u = (v - w).GetNormalized();
          for (int e = 0; e < 2 && !full; ++e) {
            if (clear[e]) continue;
            const VisVector_cl k = Perpendicular(ends[e] - v, u);
            const float lk = k.GetLength();
            if (!(lk < r)) continue;
            const VisVector_cl m = Unit(k, lk);
            // The point of the edge's line closest to the sphere centre. It counts when it is not
            // inside the cap plane and lies on the edge.
            const VisVector_cl foot = ends[e] - m * lk;
            if (PlaneDistance(foot, caps[e]) >= 0.0f && OnEdge(foot, v, w)) {
              full = !Emit(contacts, capacity, n, face, i, foot, m, r - lk);
              edgeContact = true;
              if (mDebugDraw) DrawContact(foot, m, 10.0f);
            }
          }
        }
        // Last comes the straight side against the inner part of the edge; an end sphere's contact
        // with that part takes its place.
        if (!edgeContact && !full && OnEdge(pE, v, w) &&
            SameStrictSign(PlaneDistance(pA, caps[0]), PlaneDistance(pA, caps[1]))) {
          const VisVector_cl d = pA - pE;
          const float ld = d.GetLength();
          const VisVector_cl m = Unit(d, ld);
          full = !Emit(contacts, capacity, n, face, i, pA - m * r, m, r - ld);
          if (mDebugDraw) DrawContact(pA - m * r, m, r - ld);
        }
      }

      // A reported face is told instead of collided.
      if (remember) {
        // Drops whatever this face added, so a reported face neither pushes the capsule nor leads
        // to Touch by itself.
        n = faceStart;
        if (reportedMaterial != nullptr) *reportedMaterial = face.value;
      }
    }
    if (n > infoStart) Touch(info);
  }
  outCount = n;
  return n;
}
