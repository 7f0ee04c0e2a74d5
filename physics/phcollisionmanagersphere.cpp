// The sphere check: each face in front of the centre and within the radius gives contacts at
// its corners inside the sphere, else at the middle of its edges through the sphere, and at the
// centre's foot on the face.
#include <cmath>

#include "engine/core/vision.h"
#include "physics/phcollisioninfo.h"
#include "physics/phcollisionmanager.h"
#include "physics/phdebugdraw.h"

namespace {

// v / length, or v itself for a length below 1e-6.
VisVector_cl UnitOrAsIs(const VisVector_cl& v, float length) { return length < 1e-6f ? v : v / length; }

// Draws in opaque white; CheckSphere calls this only with mDebugDraw on.
void Line(const VisVector_cl& a, const VisVector_cl& b, float width) {
  Vision::Game.DrawSingleLine(a, b, VColorRef(255, 255, 255, 255), width);
}

}  // namespace

// Each face goes through up to three stages: corners, then edges, then the foot. An Emit that
// returns false sets full, which ends every loop; contacts stored before that stay and are
// counted. The count goes out twice, in outCount and as the result.
int PHCollisionManager::CheckSphere(PHCollisionInfo* infos, int count, const VisVector_cl& c, float r,
                                    PHCollisionContact* contacts, int capacity, int& outCount, const float* geomBox) {
  int n = 0;
  outCount = 0;
  // The negated comparison also turns away a NaN radius. outCount is already 0 here, so an early
  // return leaves it valid.
  if (infos == nullptr || count <= 0 || !(r > 0.0f) || !std::isfinite(r)) return 0;
  const bool geomMode = mCurrentGeom != nullptr;
  Volume volume;
  volume.sphere = true;
  volume.centre = c;
  volume.radius = r;
  volume.geomBox = geomBox;
  bool full = false;
  for (int i = 0; i < count && !full; ++i) {
    PHCollisionInfo& info = infos[i];
    if (info.mesh == nullptr) continue;
    const int* faces = nullptr;
    const int candidates = Candidates(info, volume, &faces);
    if (!BeginInfo(info, candidates, c, false)) continue;
    const int infoStart = n;
    for (int f = 0; f < candidates && !full; ++f) {
      Face face;
      if (!LoadFace(info, faces[f], face)) continue;
      face.info = i;
      // A face with a negative mode skips this filter and is tested.
      if (face.mode >= 0) {
        if (geomMode) {
          if (!AcceptGeomFace(info, face)) continue;
        } else if (face.mode > kModeSolid) {
          continue;
        }
      }
      const VisVector_cl& nf = face.plane.normal;
      const float dist = std::fabs((face.v[0] - c).Dot(nf));
      // With r = 5, a centre 3 in front of the plane goes on; one behind the plane or exactly 5
      // away does not.
      if (nf.Dot(c) + face.plane.d < 0.0f || dist >= r) continue;
      if (mDebugDraw) {
        const VisVector_cl shift = nf * 4.0f;
        for (int e = 0; e < 3; ++e) Line(face.v[e] + shift, face.v[(e + 1) % 3] + shift, 4.0f);
        char text[16];
        std::snprintf(text, sizeof(text), "%d", face.index);
        Vision::Game.DrawMessage3D(text, (face.v[0] + face.v[1] + face.v[2]) * (1.0f / 3.0f));
      }
      bool vertexContact = false;
      for (int k = 0; k < 3 && !full; ++k) {
        const VisVector_cl& x = face.v[k];
        const VisVector_cl d = c - x;
        const float length = d.GetLength();
        // A corner with a contact already near it is passed over without setting vertexContact, so
        // a face whose inside corners were all reported before still reaches the edge and foot
        // stages.
        if (!(length < r) || AnyContactNear(contacts, n, x)) continue;
        full = !Emit(contacts, capacity, n, face, i, x, UnitOrAsIs(d, length), r - length);
        vertexContact = true;
      }
      if (vertexContact) continue;
      bool edgeContact = false;
      float lastEdgeDepth = 0.0f;
      for (int k = 0; k < 3 && !full; ++k) {
        int crossings = 0;
        VisVector_cl points[2];
        if (!IntersectSegmentSphere(c, r, face.v[k], face.v[(k + 1) % 3], crossings, points) || crossings != 2)
          continue;
        // The middle of the chord is the edge's nearest point to the centre. With r = 5 and
        // crossings 8 apart it lies 3 from the centre, so the depth is 2.
        const VisVector_cl m = (points[0] + points[1]) * 0.5f;
        if (AnyContactNear(contacts, n, m)) continue;
        const VisVector_cl d = c - m;
        const float length = d.GetLength();
        full = !Emit(contacts, capacity, n, face, i, m, UnitOrAsIs(d, length), r - length);
        edgeContact = true;
        lastEdgeDepth = r - length;
      }
      const VisVector_cl foot = c - nf * dist;
      if (!full && PointInTriangleByArea(foot, face.v[0], face.v[1], face.v[2]) &&
          (!edgeContact || r - dist >= lastEdgeDepth))
        full = !Emit(contacts, capacity, n, face, i, foot, UnitOrAsIs(nf, nf.GetLength()), r - dist);
    }
    // n is past infoStart only when this info gained a contact, so infos without one are not
    // touched.
    if (n > infoStart) Touch(info);
  }
  outCount = n;
  return n;
}
