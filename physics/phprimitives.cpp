/*
 * Supplies the stateless geometry and rotation arithmetic for collision tests: planes, lines,
 * triangles, boxes, spheres, quaternions and flat circle problems. Planes hold the points where
 * normal·p + d is 0, and the line helpers express a hit as a parameter that is 0 at the first
 * point and 1 at the second. The box overlap tests look for a separating axis and stop at the
 * first one found, so touching shapes count as overlapping. Results come back through reference
 * parameters, and several functions leave these untouched when they return false.
 */
#include "physics/phprimitives.h"

#include <algorithm>
#include <cmath>

namespace {

float Len(const VisVector_cl& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

// ---------------------------------------------------------------- comparisons

bool NearlyEqual(float a, float b) { return b - kPHNearly < a && a < b + kPHNearly; }

// Both bounds are exclusive, so a tolerance of 0 rejects even equal values, and NaN fails.
bool WithinTolerance(float x, float a, float tolerance) { return a - tolerance < x && x < a + tolerance; }

bool VectorsNearlyEqual(const VisVector_cl& u, const VisVector_cl& v) {
  return NearlyEqual(u.x, v.x) && NearlyEqual(u.y, v.y) && NearlyEqual(u.z, v.z);
}

bool VectorsWithinTolerance(const VisVector_cl& u, const VisVector_cl& v, float tolerance) {
  return WithinTolerance(u.x, v.x, tolerance) && WithinTolerance(u.y, v.y, tolerance) &&
         WithinTolerance(u.z, v.z, tolerance);
}

float Max2(float a, float b) { return a >= b ? a : b; }

float Min3(float a, float b, float c) {
  float m = a < b ? a : b;
  return m < c ? m : c;
}

float Max3(float a, float b, float c) {
  float m = a > b ? a : b;
  return m > c ? m : c;
}

void CopyVector(VisVector_cl& out, const VisVector_cl& v) { out.Set(v.x, v.y, v.z); }

bool NormalizeVector(const VisVector_cl& v, VisVector_cl& out) {
  const float length = Len(v);
  // Just an exact zero length is refused, and out then keeps its old value; PlaneFromTriangle
  // relies on the false result to put in a zero normal.
  if (length == 0.0f) return false;
  const float inverse = 1.0f / length;
  out.Set(v.x * inverse, v.y * inverse, v.z * inverse);
  return true;
}

// ---------------------------------------------------------------- boxes

bool PointInBox(const VisVector_cl& p, const float* box, float margin) {
  // The box holds the three minima followed by the three maxima. Points on the widened border are
  // inside.
  for (int i = 0; i < 3; ++i)
    if (p[i] < box[i] - margin || p[i] > box[3 + i] + margin) return false;
  return true;
}

// ---------------------------------------------------------------- planes and lines

void PlaneFromPointAndNormal(PHPlane& out, const VisVector_cl& point, const VisVector_cl& normal) {
  out.normal = normal;
  // Chosen so that the point itself gives 0. For normal (0,0,1) and a point at z 5, d is -5, and
  // PlaneDistance of a point at z 8 is 3.
  out.d = -normal.Dot(point);
}

void PlaneFromTriangle(PHPlane& out, const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  VisVector_cl n;
  // A triangle without area gets a zero normal and d 0: PlaneDistance is then 0 everywhere and no
  // point lies in front.
  if (!TriangleNormal(a, b, c, n)) n.SetZero();
  out.normal = n;
  out.d = -n.Dot(a);
}

bool PointInFrontOfPlane(const PHPlane& plane, const VisVector_cl& p) { return plane.normal.Dot(p) + plane.d > 0.0f; }

// Signed, positive on the side the normal points to. It is a true length for a unit normal;
// otherwise it is scaled by the normal's length.
float PlaneDistance(const VisVector_cl& p, const PHPlane& plane) { return plane.normal.Dot(p) + plane.d; }

namespace {

// The line parameter of the crossing; false when the line runs parallel.
bool LinePlaneParameter(const VisVector_cl& p0, const VisVector_cl& p1, const PHPlane& plane, float& t) {
  const VisVector_cl d = p1 - p0;
  const float e = plane.normal.Dot(d);
  if (std::fabs(e) < kPHParallel) return false;
  // For p0 at z 10, p1 at z 0 and the plane z = 4 (d -4), e is -10 and t is -(10 - 4) / -10 = 0.6,
  // which lands on z 4. The parallel limit above is compared with e, which grows with the lengths
  // of both line and normal.
  t = -(plane.normal.Dot(p0) + plane.d) / e;
  return true;
}

}  // namespace

bool IntersectLinePlane(const VisVector_cl& p0, const VisVector_cl& p1, const PHPlane& plane, VisVector_cl& out) {
  float t;
  if (!LinePlaneParameter(p0, p1, plane, t)) return false;
  out = p0 + (p1 - p0) * t;
  return true;
}

bool IntersectSegmentPlane(const VisVector_cl& p0, const VisVector_cl& p1, const PHPlane& plane, VisVector_cl& out) {
  float t;
  if (!LinePlaneParameter(p0, p1, plane, t)) return false;
  out = p0 + (p1 - p0) * t;
  // The crossing has already been written, so out also changes when it lies beyond the segment's
  // ends; it stays untouched for a parallel segment.
  return t >= 0.0f && t <= 1.0f;
}

bool IntersectPlanes(const PHPlane& first, const PHPlane& second, VisVector_cl& point, VisVector_cl& direction) {
  const VisVector_cl& n = first.normal;
  const VisVector_cl& m = second.normal;
  const float a = n.Dot(n), b = m.Dot(m), c = n.Dot(m);
  // Equals the squared length of the normals' cross product, so it approaches 0 as the planes
  // become parallel; the outputs are then left alone.
  const float det = a * b - c * c;
  if (std::fabs(det) < 1e-6f) return false;
  const float k = (b * first.d - c * second.d) / det;
  const float l = (a * second.d - c * first.d) / det;
  point = n * k + m * l;
  direction = n.Cross(m);
  return true;
}

float ClosestPointsOfLines(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& q0,
                           const VisVector_cl& q1, VisVector_cl& outP, VisVector_cl& outQ) {
  const VisVector_cl u = p1 - p0, v = q1 - q0, w = p0 - q0;
  const float a = u.Dot(u), b = u.Dot(v), c = v.Dot(v), e = w.Dot(u), f = w.Dot(v);
  // Grows with the angle between the lines and is 0 for parallel ones. Both lines are endless: s
  // and t are not clamped to the given points.
  const float den = a * c - b * b;
  float s, t;
  if (den >= kPHParallel) {
    s = (b * f - c * e) / den;
    t = (a * f - b * e) / den;
  } else {
    // Parallel lines have no single closest pair, so p0 is fixed and its partner on the other line
    // is found. Dividing by the larger of b and c keeps the quotient steadier.
    s = 0.0f;
    t = b <= c ? f / c : e / b;
  }
  outP = p0 + u * s;
  outQ = q0 + v * t;
  return (outP - outQ).GetLengthSqr();
}

void PerpendicularToLine(VisVector_cl& out, const VisVector_cl& p, const VisVector_cl& d, const VisVector_cl& q) {
  const VisVector_cl v = q - p;
  // Removes from v its part along d, leaving the vector from the line to q. Dividing by d·d lets d
  // have any length but zero: for p at the origin, d (2,0,0) and q (3,4,0), the factor is 6/4 and
  // the result (0,4,0).
  out = v - d * (v.Dot(d) / d.Dot(d));
}

// ---------------------------------------------------------------- triangles

bool TriangleNormal(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, VisVector_cl& out) {
  // Corners running counter-clockwise as seen by the viewer give a normal towards the viewer.
  const VisVector_cl n = (c - b).Cross(a - b);
  return NormalizeVector(n, out);
}

float TriangleArea(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  const float la = Len(b - c), lb = Len(c - a), lc = Len(a - b);
  const float s = (la + lb + lc) / 2.0f;
  // Heron's formula: sides 3, 4 and 5 give s 6, q 36 and area 6. Rounding can push q slightly
  // below 0 for a very thin triangle, hence the test before the root.
  const float q = s * (s - la) * (s - lb) * (s - lc);
  return q > 0.0f ? std::sqrt(q) : 0.0f;
}

bool PointInTriangleByArea(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b,
                           const VisVector_cl& c) {
  // The three partial areas add up to the whole for a point in the triangle and exceed it for one
  // outside or off its plane. The allowance of 10 is in area units and does not scale with the
  // triangle.
  const float sum = TriangleArea(p, a, b) + TriangleArea(p, b, c) + TriangleArea(p, c, a);
  const float area = TriangleArea(a, b, c);
  return area - 10.0f <= sum && sum <= area + 10.0f;
}

bool SegmentTriangleBoxesDisjoint(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& a,
                                  const VisVector_cl& b, const VisVector_cl& c) {
  static const int kOrder[3] = {2, 0, 1};
  for (int i : kOrder) {
    const float segMin = p0[i] < p1[i] ? p0[i] : p1[i];
    const float segMax = Max2(p0[i], p1[i]);
    const float triMin = Min3(a[i], b[i], c[i]);
    const float triMax = Max3(a[i], b[i], c[i]);
    // True proves that the two cannot meet; false proves nothing, since boxes may overlap where
    // the shapes do not.
    if (segMax < triMin || triMax < segMin) return true;
  }
  return false;
}

int IntersectSegmentTriangle(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& a,
                             const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& normal,
                             VisVector_cl& out) {
  if (SegmentTriangleBoxesDisjoint(p0, p1, a, b, c)) return 0;
  const float e = normal.Dot(p1 - p0);
  const float g = normal.Dot(p0 - a);
  // The segment runs parallel to the plane. 2 means that it lies in the plane and the boxes
  // overlap; out is not written then.
  if (e == 0.0f) return g == 0.0f ? 2 : 0;
  const float t = -g / e;
  if (t < 0.0f || t > 1.0f) return 0;
  const VisVector_cl h = p0 + (p1 - p0) * t;
  // Written before the inside test, so out holds the plane crossing even if the result is 0. The
  // length of the normal cancels out in t, so it need not be a unit vector.
  out = h;
  const VisVector_cl u = b - a, v = c - a, w = h - a;
  const float uu = u.Dot(u), uv = u.Dot(v), vv = v.Dot(v), wu = w.Dot(u), wv = w.Dot(v);
  const float den = uv * uv - uu * vv;
  if (den == 0.0f) return 0;
  // s and r are the shares of b - a and c - a in the hit. For a at the origin, b (4,0,0), c
  // (0,4,0) and a hit at (1,1,0), den is -256 and both come to 0.25, which is inside. The small
  // allowance below keeps a hit on an edge from being lost to rounding.
  const float s = (wv * uv - wu * vv) / den;
  const float r = (wu * uv - wv * uu) / den;
  return (s >= -kPHNearly && s <= 1.0f + kPHNearly && r >= -kPHNearly && s + r <= 1.0f + kPHNearly) ? 1 : 0;
}

void ProjectTriangle(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& axis,
                     float& minimum, float& maximum) {
  const float pa = a.Dot(axis), pb = b.Dot(axis), pc = c.Dot(axis);
  minimum = Min3(pa, pb, pc);
  maximum = Max3(pa, pb, pc);
}

void ProjectOrientedBox(const VisVector_cl& axis, const VisVector_cl& centre, const VisMatrix3x3_cl& axes, float e0,
                        float e1, float e2, float& minimum, float& maximum) {
  const float c = centre.Dot(axis);
  // Half the box's width along the axis, with the box axes in the matrix rows. The axis need not
  // be a unit vector, but the range scales with its length, so compare it just with ranges on the
  // same axis.
  const float r = std::fabs(axis.Dot(axes.GetRow(0))) * e0 + std::fabs(axis.Dot(axes.GetRow(1))) * e1 +
                  std::fabs(axis.Dot(axes.GetRow(2))) * e2;
  minimum = c - r;
  maximum = c + r;
}

bool TriangleOverlapsOrientedBox(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c,
                                 const VisVector_cl& centre, const VisVector_cl& halfExtents,
                                 const VisMatrix3x3_cl& axes) {
  const VisVector_cl edges[3] = {b - a, c - b, a - c};
  const VisVector_cl n = (b - a).Cross(c - a);
  float boxMin, boxMax, triMin, triMax;
  ProjectOrientedBox(n, centre, axes, halfExtents.x, halfExtents.y, halfExtents.z, boxMin, boxMax);
  // All three corners project to the same value on the triangle's normal, so one stands for them.
  const float na = n.Dot(a);
  if (na > boxMax || na < boxMin) return false;
  for (int i = 0; i < 3; ++i) {
    const VisVector_cl axis = axes.GetRow(i);
    const float cc = centre.Dot(axis);
    // Relies on the rows being unit vectors at right angles, so that the box's reach along its own
    // axis is the half extent.
    boxMin = cc - halfExtents[i];
    boxMax = cc + halfExtents[i];
    ProjectTriangle(a, b, c, axis, triMin, triMax);
    if (triMax < boxMin || triMin > boxMax) return false;
  }
  for (const VisVector_cl& edge : edges) {
    for (int i = 0; i < 3; ++i) {
      // An edge parallel to the box axis gives a zero vector; both ranges shrink to 0 and the axis
      // separates nothing.
      const VisVector_cl axis = edge.Cross(axes.GetRow(i));
      ProjectOrientedBox(axis, centre, axes, halfExtents.x, halfExtents.y, halfExtents.z, boxMin, boxMax);
      ProjectTriangle(a, b, c, axis, triMin, triMax);
      if (boxMax < triMin || triMax < boxMin) return false;
    }
  }
  return true;
}

float AngleBetweenVectors(const VisVector_cl& u, const VisVector_cl& v) {
  float cosine = u.Dot(v) / (Len(u) * Len(v));
  if (cosine > 1.0f) cosine = 1.0f;
  return std::acos(cosine);
}

// ---------------------------------------------------------------- spheres and boxes

bool IntersectSegmentSphere(const VisVector_cl& centre, float radius, const VisVector_cl& p0, const VisVector_cl& p1,
                            int& count, VisVector_cl* points) {
  const VisVector_cl d = p1 - p0, f = p0 - centre;
  const float a = d.Dot(d), b = f.Dot(d);
  // The quadratic is solved with half its linear term. For a segment from x -2 to 2 and a unit
  // sphere at the origin, a is 16, b -8 and disc 16, so t1 is 0.25 and t2 0.75: the hits are at x
  // -1 and 1.
  const float disc = b * b - (f.Dot(f) - radius * radius) * a;
  count = 0;
  if (disc < 0.0f) return false;
  if (disc == 0.0f) {
    const float t = -b / a;
    if (t < 0.0f || t > 1.0f) return false;
    points[0] = p0 + d * t;
    count = 1;
    return true;
  }
  const float root = std::sqrt(disc);
  const float t1 = (-b - root) / a, t2 = (root - b) / a;
  // t1 is the entry and t2 the exit, so these two checks cover a sphere wholly beyond either end
  // of the segment.
  if (t1 > 1.0f || t2 < 0.0f) return false;
  if (t1 < 0.0f) {
    points[0] = p0 + d * t2;
    count = 1;
  } else if (t2 <= 1.0f) {
    points[0] = p0 + d * t1;
    points[1] = p0 + d * t2;
    count = 2;
  } else {
    // The segment ends inside the sphere, so just the entry is reported.
    points[0] = p0 + d * t1;
    count = 1;
  }
  return true;
}

bool OrientedBoxesOverlap(const VisVector_cl& position1, const VisMatrix3x3_cl& rotation1,
                          const VisVector_cl& halfExtents1, const VisVector_cl& position2,
                          const VisMatrix3x3_cl& rotation2, const VisVector_cl& halfExtents2) {
  VisVector_cl axisA[3], axisB[3];
  for (int i = 0; i < 3; ++i) {
    // The box axes are the matrix columns here, unlike the rows that ProjectOrientedBox reads.
    axisA[i] = rotation1.GetColumn(i);
    axisB[i] = rotation2.GetColumn(i);
  }
  const VisVector_cl tw = position2 - position1;
  float r[3][3], ar[3][3], t[3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Expresses the second box's axes, and below the centre offset, in the first box's frame, so
      // the 15 axis tests that follow need just these tables.
      r[i][j] = axisA[i].Dot(axisB[j]);
      ar[i][j] = std::fabs(r[i][j]);
    }
    t[i] = tw.Dot(axisA[i]);
  }
  const float a[3] = {halfExtents1.x, halfExtents1.y, halfExtents1.z};
  const float b[3] = {halfExtents2.x, halfExtents2.y, halfExtents2.z};
  for (int i = 0; i < 3; ++i) {
    const float rb = b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2];
    // Separated when both reaches together fall short of the centre distance. Two aligned boxes
    // with half extents of 1 are apart at distance 3 (1 + 1 < 3) and overlap at distance 2.
    if (a[i] + rb < std::fabs(t[i])) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j];
    const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (ra + b[j] < std::fabs(dist)) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is the cross product of edge i of the first box and edge j of the second. An edge
      // has no reach along an axis at right angles to it, so just the other two extents of each
      // box enter.
      const float ra = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
      const float rb = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (ra + rb < std::fabs(dist)) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- rotations

void MatrixFromEulerAngles(VisMatrix3x3_cl& out, float x, float y, float z) {
  const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
              sz = std::sin(z);
  // For column vectors this is the turn by z, then by -y, then by x, in radians: y turns the
  // opposite way to x and z. An x of a quarter turn alone gives rows (1,0,0), (0,0,-1) and
  // (0,1,0).
  out = VisMatrix3x3_cl(cz * cy, -cy * sz, -sy,                                 //
                        sz * cx - cz * sx * sy, sz * sx * sy + cz * cx, -sx * cy,  //
                        cz * sy * cx + sx * sz, sx * cz - sz * sy * cx, cy * cx);
}

void EulerAnglesFromMatrix(const VisMatrix3x3_cl& m, float& x, float& y, float& z) {
  // Row 0 is (cz cy, -cy sz, -sy), row 1 (.., .., -sx cy), row 2 (.., sx cz - sz sy cx, cy cx).
  const float sy = std::clamp(-m(0, 2), -1.0f, 1.0f);
  // The clamp above keeps asin from returning NaN when rounding lifts the entry past 1. y comes
  // back between minus and plus a quarter turn.
  y = std::asin(sy);
  const float cy = std::sqrt(m(0, 0) * m(0, 0) + m(0, 1) * m(0, 1));
  if (cy > 1e-6f) {
    z = std::atan2(-m(0, 1), m(0, 0));
    x = std::atan2(-m(1, 2), m(2, 2));
  } else {
    // With y at a quarter turn, x and z turn about the same line and cannot be told apart, so z is
    // set to 0 and x takes up the whole turn. Angles of x 50, y 90 and z 20 degrees come back as
    // 30, 90 and 0, which give the same matrix.
    z = 0.0f;
    x = std::atan2(m(2, 1), m(1, 1));
  }
}

VisMatrix3x3_cl EulerToMatrix3(float a, float b, float c) {
  VisMatrix3x3_cl m;
  MatrixFromEulerAngles(m, a, b, c);
  return m;
}

void MatrixFromQuaternion(VisMatrix3x3_cl& out, const PHQuaternion& q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  // Gives a rotation just for a quaternion of length 1; the length is not checked.
  out = VisMatrix3x3_cl(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y),  //
                        2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x),  //
                        2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y));
}

void QuaternionFromMatrix(PHQuaternion& out, const VisMatrix3x3_cl& m) {
  const float trace = m(0, 0) + m(1, 1) + m(2, 2);
  if (trace > 0.0f) {
    // The trace plus 1 is 4w², so s is 2w and at least 1, and the divisions below are well
    // conditioned.
    const float s = std::sqrt(trace + 1.0f);
    out.w = s / 2.0f;
    out.x = (m(2, 1) - m(1, 2)) * 0.5f / s;
    out.y = (m(0, 2) - m(2, 0)) * 0.5f / s;
    out.z = (m(1, 0) - m(0, 1)) * 0.5f / s;
    return;
  }
  // Here w may be near 0, so the largest diagonal entry picks the largest of x, y and z to divide
  // by. For a half turn about z the diagonal is (-1,-1,1): i is 2, r is 2, z becomes 1 and the
  // rest 0.
  int i = 0;
  if (m(1, 1) > m(0, 0)) i = 1;
  if (m(2, 2) > m(i, i)) i = 2;
  const int j = (i + 1) % 3, k = (j + 1) % 3;
  const float r = std::sqrt(m(i, i) - m(j, j) - m(k, k) + 1.0f);
  // Written as a negation so that NaN, from the root of a negative number, also ends in the
  // default quaternion.
  if (!(r >= 0.0001f)) {
    out = PHQuaternion();
    return;
  }
  float q[3];
  q[i] = r / 2.0f;
  q[j] = (m(i, j) + m(j, i)) * 0.5f / r;
  q[k] = (m(i, k) + m(k, i)) * 0.5f / r;
  out.x = q[0];
  out.y = q[1];
  out.z = q[2];
  out.w = (m(k, j) - m(j, k)) * 0.5f / r;
}

void SlerpQuaternion(PHQuaternion& out, const PHQuaternion& q1, const PHQuaternion& q2, float t) {
  PHQuaternion b = q2;
  float cosine = q1.x * b.x + q1.y * b.y + q1.z * b.z + q1.w * b.w;
  // A quaternion and its negative stand for the same rotation; flipping one makes the blend take
  // the shorter way round.
  if (cosine < 0.0f) {
    b.x = -b.x;
    b.y = -b.y;
    b.z = -b.z;
    b.w = -b.w;
    cosine = -cosine;
  }
  float k1 = 1.0f - t, k2 = t;
  // For nearly equal rotations the sine approaches 0, so the plain linear weights stay in use.
  // That also keeps a cosine rounded above 1 away from acos.
  if (1.0f - cosine > 0.0001f) {
    const float theta = std::acos(cosine);
    const float sine = std::sin(theta);
    k1 = std::sin((1.0f - t) * theta) / sine;
    k2 = std::sin(t * theta) / sine;
  }
  out.x = k1 * q1.x + k2 * b.x;
  out.y = k1 * q1.y + k2 * b.y;
  out.z = k1 * q1.z + k2 * b.z;
  out.w = k1 * q1.w + k2 * b.w;
}

void BasisFromDirection(VisMatrix3x3_cl& out, const VisVector_cl& direction, const VisVector_cl& up) {
  VisVector_cl f = direction;
  const float lf = Len(f);
  if (lf >= 1e-6) f = f / lf;
  // Columns are forward, side and corrected up: direction (1,0,0) with up (0,0,1) gives the
  // identity. Vectors shorter than 1e-6 are not divided, so an up along the direction leaves
  // columns 1 and 2 near zero.
  VisVector_cl s = up.Cross(f);
  const float ls = Len(s);
  if (ls >= 1e-6) s = s / ls;
  const VisVector_cl t = f.Cross(s);
  out.SetColumn(0, f);
  out.SetColumn(1, s);
  out.SetColumn(2, t);
}

// ---------------------------------------------------------------- 2-D

float LineDistanceSquared2D(const VisVector_cl& p, const VisVector_cl& d, const VisVector_cl& c) {
  const float vx = c.x - p.x, vy = c.y - p.y;
  // Dividing by the squared length of d lets the direction have any length but zero; z plays no
  // part.
  const float e = (vx * d.x + vy * d.y) / (d.x * d.x + d.y * d.y);
  const float rx = vx - e * d.x, ry = vy - e * d.y;
  return rx * rx + ry * ry;
}

bool CirclePointsAcrossLine2D(const VisVector_cl& p, const VisVector_cl& d, const VisVector_cl& c, float r,
                              VisVector_cl& out1, VisVector_cl& out2) {
  if (!(LineDistanceSquared2D(p, d, c) < r * r)) return false;
  // The ends of the diameter at right angles to the line, not the crossings. d must have length 1
  // for them to lie on the circle: with d (1,0), centre (5,5) and r 2 they are (5,7) and (5,3).
  out1.Set(c.x + r * -d.y, c.y + r * d.x, c.z);
  out2.Set(c.x - r * -d.y, c.y - r * d.x, c.z);
  return true;
}

bool IntersectLineCircle2D(const VisVector_cl& p, const VisVector_cl& d, const VisVector_cl& c, float r,
                           VisVector_cl& out1, VisVector_cl& out2, float& distance) {
  const float q = LineDistanceSquared2D(p, d, c);
  if (!(q < r * r)) return false;
  // Half the chord. With the line along x through the origin, centre (5,3) and r 5, q is 9, h 4
  // and dist 3, giving out1 (1,0) and out2 (9,0). d must have length 1, and out1 comes first along
  // it.
  const float h = std::sqrt(r * r - q);
  const float dist = std::sqrt(q);
  float nx, ny;
  // Tells on which side of the line the centre lies, so that the normal points from the centre to
  // the line.
  if ((c.x - p.x) * d.y <= (c.y - p.y) * d.x) {
    nx = d.y;
    ny = -d.x;
  } else {
    nx = -d.y;
    ny = d.x;
  }
  out1.Set(c.x - h * d.x + dist * nx, c.y - h * d.y + dist * ny, c.z);
  out2.Set(c.x + h * d.x + dist * nx, c.y + h * d.y + dist * ny, c.z);
  distance = dist;
  return true;
}
