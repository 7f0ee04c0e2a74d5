/*
 * Stateless calculations whose results come back by value or through the caller's reference and
 * array arguments. The signed triangle area carries the segment test, and the heading functions
 * convert between matrices, vectors and radians. A zero vector, a matrix column along z or a line
 * parallel to a plane gives a fixed result instead of a division by zero.
 */
#include "baselib/core/geometry.h"

#include <cmath>

double TriangleArea2D(double x1, double y1, double x2, double y2, double x3, double y3) {
  return (x1 - x3) * (y2 - y3) - (x2 - x3) * (y1 - y3);
}

bool IntersectSegments2D(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                         double& t, double& x, double& y) {
  const double c = TriangleArea2D(ax, ay, bx, by, cx, cy);
  const double d = TriangleArea2D(ax, ay, bx, by, dx, dy);
  // Opposite signs mean that C and D lie on different sides of A-B. Written as a negated test, it
  // also turns away NaN. The outputs stay untouched on a false return.
  if (!(c * d < 0)) return false;
  const double a = TriangleArea2D(cx, cy, dx, dy, ax, ay);
  // The area of C, D, B follows from the other three without another call. For A(0,0), B(2,2),
  // C(0,2), D(2,0): c = 4, d = -4, a = -4, so b = 4, t = 0.5 and the crossing is (1,1).
  const double b = a + c - d;
  if (!(a * b < 0)) return false;
  t = a / (a - b);
  x = ax + t * (bx - ax);
  y = ay + t * (by - ay);
  return true;
}

void IntersectLines2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
                      double& y) {
  const double m1 = (x2 - x1) != 0 ? (y2 - y1) / (x2 - x1) : 1e10;
  const double m2 = (x4 - x3) != 0 ? (y4 - y3) / (x4 - x3) : 1e10;
  const double c1 = y1 - m1 * x1;
  const double c2 = y3 - m2 * x3;
  x = (c1 - c2) / (m2 - m1);
  y = (m2 * c1 - m1 * c2) / (m2 - m1);
}

namespace {
constexpr float kTwoPi = 6.2831855f;
}  // namespace

float MatrixHeading(const VisMatrix3x3_cl& m) {
  const float c = std::sqrt(m.m[3] * m.m[3] + m.m[0] * m.m[0]);
  if (c < 0.0001f) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos would give NaN. As acos covers just 0
  // to pi, the sign of m[3] then selects the other half: m[0] = 0, m[3] = -1 gives 3/2 pi.
  float ratio = m.m[0] / c;
  if (ratio > 1.0f) ratio = 1.0f;
  if (ratio < -1.0f) ratio = -1.0f;
  const float a = std::acos(ratio);
  return m.m[3] < 0.0f ? kTwoPi - a : a;
}

float VectorToAngle(const VisVector_cl& v) {
  float a = std::atan2(v.y, v.x);
  if (a < 0.0f) a += kTwoPi;
  return a;
}

VisVector_cl AngleToVector(float angle) { return VisVector_cl(std::cos(angle), std::sin(angle), 0.0f); }

VisMatrix3x3_cl HeadingRotation(float heading) {
  const float c = std::cos(heading), s = std::sin(heading);
  return VisMatrix3x3_cl(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

VisVector_cl UnitVector(const VisVector_cl& v) {
  const float l = v.GetLength();
  return l > 0.0f ? v * (1.0f / l) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

float DistanceXY(const VisVector_cl& a, const VisVector_cl& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Expects angles at most one turn apart, as two headings in [0, 2 pi) are. For 0.1 and 6.2 the
// difference 6.1 exceeds pi, so the result is about 0.18.
float AngleDifference(float a, float b) {
  const float d = std::fabs(a - b);
  return d > 3.1415927f ? kTwoPi - d : d;
}

float WrapAngle180(float degrees) {
  // Subtracting 360 from infinity changes nothing, so the loops below would not end.
  if (!std::isfinite(degrees)) return degrees;
  // Far out of range, stepping by 360 would take long or never end.
  if (degrees > 1e6f || degrees < -1e6f) degrees = std::fmod(degrees, 360.0f);
  while (degrees < -180.0f) degrees += 360.0f;
  while (degrees > 180.0f) degrees -= 360.0f;
  return degrees;
}

void MatrixFromAxisAngle(float m[9], float x, float y, float z, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float t = 1.0f - c;
  m[0] = t * x * x + c;
  m[1] = t * x * y - s * z;
  m[2] = t * x * z + s * y;
  m[3] = t * x * y + s * z;
  m[4] = t * y * y + c;
  m[5] = t * y * z - s * x;
  m[6] = t * x * z - s * y;
  m[7] = t * y * z + s * x;
  m[8] = t * z * z + c;
}

void MatrixFromAxisAngleDeg(float m[9], float x, float y, float z, float degrees) {
  const float length = std::sqrt(x * x + y * y + z * z);
  if (length < 0.0001f) {
    for (int i = 0; i < 9; ++i) m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    return;
  }
  MatrixFromAxisAngle(m, x / length, y / length, z / length, degrees * 0.017453292f);
}

float Orientation2D(float ax, float ay, float bx, float by, float cx, float cy) {
  return (cy - ay) * (bx - ax) - (by - ay) * (cx - ax);
}

bool IntersectLinePlaneD(const BLPlaneD& plane, const BLLineD& line, BLVec3D& out) {
  const BLVec3D& n = plane.normal;
  const BLVec3D& p = line.point;
  const BLVec3D& d = line.direction;
  // s is the plane equation's value at the line's point and t its change per unit of direction, so
  // moving back by s / t brings it to 0. With s = 3 and t = 1, the crossing lies three directions
  // behind the point.
  const double s = n.x * p.x + n.y * p.y + n.z * p.z + plane.distance;
  const double t = n.x * d.x + n.y * d.y + n.z * d.z;
  out = p;
  if (t == 0) return false;
  if (s != 0) {
    const double k = s / t;
    out.x = p.x - d.x * k;
    out.y = p.y - d.y * k;
    out.z = p.z - d.z * k;
  }
  return true;
}
